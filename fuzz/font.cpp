// Font files from outside: the bitmap fonts with their glyphs rasterised, the scrambled outline font container, and a
// sprite font's metrics with a text drawn from them. The first byte chooses the kind.
#include "fuzz/FuzzStage.h"
#include "graphics/font/AsfRaster.h"
#include "graphics/font/AsfTune.h"
#include "graphics/font/KFontData.h"
#include "graphics/font/KFontEmbed.h"
#include "graphics/font/SprFont.h"
#include "tests/support/HostFixture.h"

namespace {

ORVO_FUZZ_STAGE(FontStage, HostFixture, using HostFixture::m_scratch;);

constexpr std::string_view kMetrics = "fonts/fuzzed.fnt";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FontStage& stage = Stage<FontStage>();
    if (size == 0)
        return 0;
    const ByteSpan file = FuzzBytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        KFontData font;
        if (!font.Load(file))
            return 0;
        for (int ch = 0; ch < 256; ++ch) {
            font.GetCharacterData(static_cast<uint8_t>(ch));
            asfRasterGlyph(font, static_cast<uint8_t>(ch), 1 + ch % 2, AsfTuneGet());
        }
        return 0;
    }
    case 1: DecodeQombKft(file); return 0;
    default: {
        stage.m_scratch.WriteAsset(kMetrics, file);
        SprFont font;
        if (font.LoadFnt(kMetrics)) {
            const uint8_t page[] = {0xFF, 0xFF, 0xFF, 0xFF};
            font.decodeSprPacked(std::array<uint8_t, 4>{4, 0, 0, 0}, page, 2, 2);
            font.GetRawText("Ab 9\xC3\xA0", 16, host::kWhite);
        }
        return 0;
    }
    }
}
