// A text with tags from outside, as chat and scripts send them: encoded into control codes, measured, cut, and laid
// out both as a wrapped text and in the world's painting.
#include "base/text/Text.h"
#include "fuzz/FuzzStage.h"
#include "graphics/font/AsfEncodedText.h"
#include "graphics/font/AsfLayout.h"
#include "tests/support/SceneFixture.h"

namespace {

// The using-declaration names SceneFixture's Paint in the stage itself, so that the input function
// can call it from outside the class.
ORVO_FUZZ_STAGE(TextStage, SceneFixture, using SceneFixture::Paint;);

constexpr int kFontSize = 16;
constexpr int kWrapColumns = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextStage& stage = Stage<TextStage>();
    std::string text(AsText(FuzzBytes(data, size)));
    TEncodeText(text);
    // Filtering edits its argument in place, so it works on a copy; the encoded text stays as it
    // was for the removers at the end.
    std::string filtered = text;
    TFilterEncodedText(filtered);

    int nMaxLineLen = 0;
    const int nLines = TGetEncodedTextLineCount(filtered, kWrapColumns, nMaxLineLen, kFontSize, 0, 0, true);
    int nLine = 0;
    TFindCharPosInLine(filtered, kWrapColumns, nMaxLineLen, kFontSize, 0, 0, false, 0x2020, nLine);
    // The bound is inclusive, so the line just past the last is asked for too: a text of 3 lines
    // is asked for 0 to 3, and a long one stops at 8.
    for (int line = 0; line <= std::min(nLines, 8); ++line)
        TGetEncodeStringLineHeadPos(filtered, line, kWrapColumns, kFontSize);
    int nLen = kWrapColumns;
    TGetEncodedTextOutputLenPos(filtered, nLen, true, kFontSize);
    // The cut is counted in bytes, so it may fall inside a letter or a control code: 7 bytes are
    // cut at 3.
    TSplitEncodedString(filtered, static_cast<int>(filtered.size() / 2));
    TGetLimitLenEncodedString(filtered, kFontSize, kWrapColumns, 40, 2);
    KTP_CTRL color{};
    KTP_CTRL border{};
    TGetEncodedTextEffectCtrls(filtered, static_cast<int>(filtered.size() / 3), color, border);

    const std::vector<AsfChar> resolved = AsfResolveCodes(filtered, host::kWhite);
    AsfLayoutText(resolved, kFontSize, 120, true, [](const AsfGlyphInfo&, host::Vec2, host::Color) {});
    AsfCreateEncodedTextNode(filtered, kFontSize, host::kWhite);
    stage.Paint([&] { g_W9Client->OutputText(kFontSize, filtered, 800, 900, 0xFFFF00, 3, true, true); });

    // Both removers start from the unfiltered text, so they also meet codes that the filter would
    // have taken out, and each edits a copy of its own.
    std::string plain = text;
    TRemoveCtrlInEncodedText(plain);
    std::string colours = text;
    _TRemoveCtrlInEncodedText(colours);
    return 0;
}
