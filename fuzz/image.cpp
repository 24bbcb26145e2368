// The pictures of windows and models from outside: TGA textures, PNG and JPEG pictures, and sprites decoded whole and
// smoothed as windows take them. The first byte chooses the kind.
#include "fuzz/FuzzStage.h"
#include "graphics/image/KImageStore2.h"
#include "graphics/image/Kgetinidata.h"
#include "graphics/mesh/TgaImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ScratchStore.h"

namespace {

ORVO_FUZZ_STAGE(PictureStage, HostFixture);

constexpr std::string_view kNames[] = {R"(\ui\fuzzed.png)", R"(\ui\fuzzed.jpg)", R"(\ui\fuzzed.spr)"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage<PictureStage>();
    static ScratchStore store;
    if (size == 0)
        return 0;
    const ByteSpan file = FuzzBytes(data + 1, size - 1);
    const unsigned kind = data[0] % (std::size(kNames) + 1);
    if (kind == std::size(kNames)) {
        DecodeTga(file);
        return 0;
    }

    const std::string_view name = kNames[kind];
    store.Put(name, file, testbed::Storage::Raw);
    Kgetinidata pictures;
    if (kind < 2) {
        pictures.GetPicPath(name);
        return 0;
    }
    SPRFRAMSINFO info{};
    for (int frame = 0; frame < 8; ++frame)
        pictures.GetTexture(name, frame, &info);

    m_ImageStore.FreeImage(name);
    KImageParam param{};
    m_ImageStore.GetImageParam(name, ISI_T_SPR, &param);
    KRPosition2 offset{};
    KRPosition2 extent{};
    m_ImageStore.GetImageFrameParam(name, ISI_T_SPR, 1, &offset, &extent);
    for (int frame = 0; frame < 4; ++frame)
        m_ImageStore.GetImagePixelAlpha(name, ISI_T_SPR, frame, frame * 7, frame * 5);
    m_ImageStore.FreeImage(name);
    return 0;
}
