// archive-read: opening and reading whole elements that are stored packed, against the decoder alone on the same
// streams. More elements take turns than the archives' cache of unpacked elements holds, so every open decodes.
#include "base/file/IFile.h"
#include "bench/Bench.h"
#include "testbed/writer/ArchiveWriter.h"
#include "tests/support/ScratchStore.h"

#include <fmt/format.h>
#include <ucl/ucl.h>

#include <random>

namespace bench {
namespace {

constexpr size_t kElementSize = 256 * 1024;
constexpr int kElements = 16;

/// Sprite-like bytes: runs of one value and stretches of a few colours, which pack to about a third.
Bytes SampleElement(unsigned seed)
{
    std::minstd_rand dice(seed);
    Bytes content;
    while (content.size() < kElementSize) {
        const size_t length = 1 + dice() % 48;
        if (dice() % 3 == 0)
            content.insert(content.end(), length, static_cast<uint8_t>(dice()));
        else
            for (size_t i = 0; i < length; ++i)
                content.push_back(static_cast<uint8_t>(dice() % 24));
    }
    content.resize(kElementSize);
    return content;
}

std::string ElementName(int index)
{
    return fmt::format(R"(\bench\element{:02}.bin)", index);
}

} // namespace

void ArchiveGroup()
{
    static ScratchStore store;
    static std::vector<Bytes> packed;
    for (int i = 0; i < kElements; ++i) {
        const Bytes content = SampleElement(static_cast<unsigned>(i + 1));
        store.Put(ElementName(i), content, testbed::Storage::Nrv2b);
        packed.push_back(testbed::PackNrv2b(content));
    }
    ucl_init();

    Measure(
        "archive-read/client",
        [](benchmark::State& state) {
            Bytes buffer(kElementSize);
            int next = 0;
            for (auto _ : state) {
                const std::unique_ptr<IFile> file = g_OpenFile(ElementName(next));
                if (!file || file->Read(buffer) != kElementSize) {
                    state.SkipWithError("an element cannot be read");
                    return;
                }
                benchmark::DoNotOptimize(buffer.data());
                next = (next + 1) % kElements;
            }
        },
        Clock::Thread);
    Measure(
        "archive-read/decoder",
        [](benchmark::State& state) {
            Bytes buffer(kElementSize);
            int next = 0;
            for (auto _ : state) {
                const Bytes& stream = packed[static_cast<size_t>(next)];
                auto written = static_cast<ucl_uint>(buffer.size());
                if (ucl_nrv2b_decompress_safe_8(stream.data(), static_cast<ucl_uint>(stream.size()), buffer.data(),
                                                &written, nullptr) != UCL_E_OK) {
                    state.SkipWithError("the decoder refuses its stream");
                    return;
                }
                benchmark::DoNotOptimize(buffer.data());
                next = (next + 1) % kElements;
            }
        },
        Clock::Thread);
    RatioRow("archive-read", "archive-read/client", "archive-read/decoder", 1.25);
}

} // namespace bench
