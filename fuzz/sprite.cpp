// A sprite file from outside, as the world's decoders take it: its frames located, decoded and packed on pages.
#include "base/file/KSprite.h"
#include "fuzz/FuzzStage.h"
#include "graphics/sprite/SprAtlas.h"
#include "graphics/sprite/SprPixels.h"
#include "graphics/sprite/SpriteFile.h"
#include "tests/support/ScratchStore.h"

namespace {

// The store lists the input under this name, and SprGetHeader asks for the same one, so the two
// must match.
constexpr std::string_view kName = R"(\spr\fuzzed.spr)";
// The frame count comes from the input's own header, so the walk is capped: a header that claims
// 200 frames has 64 read, one that claims 3 has 3.
constexpr int kMaxFramesDecoded = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScratchStore& store = Stage<ScratchStore>();
    store.Put(kName, FuzzBytes(data, size), testbed::Storage::Raw);
    auto header = SprGetHeader(kName);
    if (!header)
        return 0;

    // This reader gets a copy of the header, because the second reader below takes the original by
    // move.
    SpriteFile walked(*header);
    const std::vector<uint8_t> palette = walked.MakePalette();
    for (int index = 0; index < std::min<int>(walked.Head().Frames, kMaxFramesDecoded); ++index) {
        const auto frame = walked.ReadFrame(index, SpriteFile::LastRun::ByWalking);
        if (frame && frame->HasPixels())
            DecodeRunsRgba8888(frame->runs, frame->info.pFwidth, frame->info.pFheight, palette);
    }
    SpriteFile tabled(std::move(*header));
    BuildSprAtlas(tabled);
    return 0;
}
