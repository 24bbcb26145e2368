// A pak archive from outside, mounted behind nothing and read through every door: by name, by index, as sprites.
#include "base/file/IFile.h"
#include "base/file/KPakList.h"
#include "base/file/XPackFile.h"
#include "fuzz/FuzzStage.h"
#include "host/device/FileUtils.h"
#include "tests/support/ScratchStore.h"

namespace {

/// The names under which the seeds store their elements.
constexpr std::string_view kNames[] = {"0", "1", "2", "3", "4", R"(\a.txt)", R"(\spr\a.spr)"};
constexpr int kMaxIndexRead = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchStore& store = Stage<ScratchStore>();
    static const host::Path path = store.Root() / "fuzzed.pak";
    if (!host::SaveFile(path, FuzzBytes(data, size)))
        return 0;

    g_ClearPackageFiles();
    g_pPakList->AppendOrReplacePak(path.string());
    for (const std::string_view name : kNames) {
        g_ReadFile(name);
        if (const auto file = g_OpenFile(name)) {
            Bytes buffer(std::min<size_t>(file->Size(), 1 << 20));
            file->Read(buffer);
        }
        if (const auto sprite = SprGetHeader(name)) {
            for (int frame = -1; frame <= std::min<int>(sprite->head.Frames, 16); ++frame)
                SprGetFrame(*sprite, frame);
        }
    }

    XPackFile archive;
    if (archive.Open(path.string(), 0)) {
        for (int nElem = 0; nElem < kMaxIndexRead; ++nElem) {
            archive.IsGitObjectEntry(nElem);
            archive.XElemGetFragmentCount(nElem);
            archive.ReadElemFile(nElem);
        }
    }
    return 0;
}
