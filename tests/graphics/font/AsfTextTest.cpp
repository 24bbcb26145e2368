/*
 * These tests check how text is laid out, cached in the glyph atlas and drawn, first with fonts
 * whose sizes are known exactly and then with the sample fonts. The block fonts let origins, slots
 * and pixels be written as plain numbers. The sample fonts are judged by what lands on the
 * captured screen. The tests set the shared `g_asfTune` directly, and call `AsfTuneFlush` where
 * later glyphs must go to a new page.
 */
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/AsfMeasure.h"
#include "graphics/font/AsfTuneOverlay.h"
#include "graphics/font/TextRawFont.h"
#include "host/render/Renderer.h"
#include "host/scene/ColorLayer.h"
#include "testbed/writer/FontWriter.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SampleFonts.h"

namespace {

// Makes one entry per byte, so Vietnamese text must already be in its one-byte code page; UTF-8
// would come out as several glyphs per letter.
std::vector<AsfChar> Colored(std::string_view text, host::Color color = host::kWhite)
{
    std::vector<AsfChar> chars;
    for (const char ch : text)
        chars.push_back({static_cast<uint8_t>(ch), color});
    return chars;
}

/// At size 8, 'a' is a block 9 wide that advances 10, and a space advances 6.
class BlockText : public HostFixture {
protected:
    BlockText() : HostFixture(1600, 200)
    {
        const testbed::GlyphRows block(12, "#########");
        m_scratch.WriteAsset(kAsfFontPath12, testbed::WriteAsfFont({12, 12, {{'a', block}, {'b', block}}}));
        m_scratch.WriteAsset(kAsfFontPath14, testbed::WriteAsfFont({14, 256, {{'a', block}}}));
        g_pRawFont = std::make_unique<TextRawFont>();
    }
};

class SampleText : public HostFixture {
protected:
    SampleText() : HostFixture(1600, 700) { Scene().CreateChild<host::ColorLayer>(kBackground); }

    /// The first and last column in which something is drawn between two heights.
    static std::pair<int, int> InkColumns(const host::Image& screen, int bottom, int top)
    {
        // With nothing drawn the pair stays inverted, the first column being the screen's width
        // and the last -1.
        std::pair ink{screen.width, -1};
        for (int y = bottom; y < top; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                // Heights count up from the bottom while image rows count down from the top, so
                // height 0 reads the last row.
                if (screen.At(x, screen.height - 1 - y) != kBackground)
                    ink = {std::min(ink.first, x), std::max(ink.second, x)};
            }
        }
        return ink;
    }

    // Neither the black of the outline nor a text colour used here, so every glyph pixel differs
    // from it.
    static constexpr host::Color kBackground{60, 80, 110};
    SampleFonts m_fonts;
};

} // namespace

TEST_F(BlockText, LinesBreakAtSpacesLineFeedsAndInsideLongWords)
{
    struct Case {
        std::string_view text;
        int wrapWidth;
        host::Size size;
        std::vector<host::Vec2> origins;
    };
    // Origins count up from the bottom line. "aa aa" at 40 reaches 20 + 6 + 10 = 36, the last
    // letter would make 46, and so the second word moves down while the blank stays in the first
    // line's width of 26. Blanks that overflow, as in "aa   a", do not indent the next line. Byte
    // 0xD9 advances 6 like a blank but offers no break, so the split falls between the letters
    // after it; those are escaped because a hex escape would swallow a plain 'a'. A wrap width of
    // 7, below the size 8, wraps nothing.
    const Case cases[] = {
        {"", 50, {0, 12}, {}},
        {"a\n\na\n", 50, {10, 36}, {{0, 24}, {0, 0}}},
        {"aa aa", 40, {26, 24}, {{0, 12}, {10, 12}, {0, 0}, {10, 0}}},
        {"aa   a", 28, {26, 24}, {{0, 12}, {10, 12}, {0, 0}}},
        {"a\xD9\x61\x61", 30, {26, 24}, {{0, 12}, {16, 12}, {0, 0}}},
        {"aa", 8, {10, 24}, {{0, 12}, {0, 0}}},
        {"aa", 7, {20, 12}, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same layout fills either target: the batch node gets a quad per glyph, a plain node
        // a child per glyph. Blanks add to neither.
        AsfGlyphBatchNode batch;
        host::Node plain;
        EXPECT_EQ(AsfLayoutAndFill(&batch, Colored(c.text), 8, c.wrapWidth, true), c.size);
        EXPECT_EQ(AsfLayoutAndFill(&plain, Colored(c.text), 8, c.wrapWidth, true), c.size);
        ASSERT_EQ(batch.m_quads.size(), c.origins.size());
        ASSERT_EQ(plain.GetChildren().size(), c.origins.size());
        for (size_t i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(host::Vec2(batch.m_quads[i].x, batch.m_quads[i].y), c.origins[i]);
            EXPECT_EQ(plain.GetChildren()[i]->GetBoundingBox(), host::Rect(c.origins[i], {9, 12}));
        }
    }
    EXPECT_FALSE(CreateAsfTextSprite("", 8, host::kWhite));
    EXPECT_EQ(CreateAsfTextSprite("  ", 8, host::kWhite)->GetContentSize(), host::Size(12, 12));
}

// A glyph that gets no slot has no advance either: " a " is 28 wide from its two blanks alone. A
// line left without glyphs counts towards the height only if a line feed ends it, hence 28 for
// "a\na" and 56 with a second feed.
TEST_F(BlockText, AGlyphTooLargeForAPageTakesNoRoomAndHidesNothing)
{
    g_asfTune.atlasMul = 2;
    AsfGlyphBatchNode node;
    EXPECT_FALSE(AsfLockGlyph('a', 14));
    EXPECT_EQ(node.layoutAndFill(Colored(" a "), 14, 0, false).width, 28);
    EXPECT_EQ(node.layoutAndFill(Colored("a\na"), 14, 0, false), host::Size(0, 28));
    EXPECT_EQ(node.layoutAndFill(Colored("a\na\n"), 14, 0, false), host::Size(0, 56));
}

TEST_F(BlockText, AtlasFillsShelvesThenPagesAndKeepsRetiredOnes)
{
    const auto place = [](const AsfGlyphInfo& glyph) { return host::Vec2(glyph.x, glyph.y); };
    const AsfGlyphInfo first = AsfLockGlyph('a', 8).value();
    EXPECT_EQ(place(first), host::Vec2(1, 1));
    EXPECT_EQ(place(AsfLockGlyph('b', 8).value()), host::Vec2(12, 1));
    EXPECT_EQ(AsfGlyphUv(first), host::Rect(1 / 1024.f, 1 / 1024.f, 9 / 1024.f, 12 / 1024.f));
    // Counted here to show that neither a repeated lock nor a blank, which has no texture, uploads
    // anything.
    const uint64_t uploads = host::Renderer::Get().GetStats().textureUploads;
    EXPECT_EQ(place(AsfLockGlyph('a', 8).value()), place(first));
    EXPECT_EQ(AsfLockGlyph(' ', 8).value().tex, nullptr);
    EXPECT_EQ(host::Renderer::Get().GetStats().textureUploads, uploads);

    // Each size has a slot of its own: 36 x 48 pixels here, 27 to a shelf and 20 shelves to a page.
    g_asfTune.atlasMul = 4;
    // The flush makes the next lock start a new page. The old page must keep its storage, since
    // glyphs handed out earlier still point to it.
    AsfTuneFlush();
    std::vector<AsfGlyphInfo> slots;
    // Sizes 0 to -540 are 541 different keys for the same 9 x 12 block, one more than the 27 * 20
    // = 540 slots of a page. Slot 27 therefore opens the second shelf, at 1 + 48 + 1 = 50, and
    // slot 540 opens a second page.
    for (int size = 0; size > -541; --size)
        slots.push_back(AsfLockGlyph('a', size).value());
    EXPECT_NE(slots[0].tex, first.tex);
    EXPECT_TRUE(first.tex->HasStorage());
    EXPECT_EQ(std::tuple(slots[0].w, slots[0].h, slots[0].atlasW, slots[0].atlasH), std::tuple(9, 12, 36, 48));
    EXPECT_EQ(place(slots[27]), host::Vec2(1, 50));
    EXPECT_EQ(slots[539].tex, slots[0].tex);
    EXPECT_NE(slots[540].tex, slots[0].tex);
    EXPECT_EQ(place(slots[540]), host::Vec2(1, 1));
}

TEST_F(BlockText, MorePagesThanDrawSlotsAreAllDrawn)
{
    auto* node = Scene().CreateChild<AsfGlyphBatchNode>();
    const host::Color colors[] = {host::kRed, host::kGreen, host::kBlue, host::kYellow, host::kWhite, host::kRed};
    for (int i = 0; i < 6; ++i) {
        // A flush before each run puts each quad on a page of its own, so one node has to draw
        // from six textures.
        AsfTuneFlush();
        node->addRun("a", 8, colors[i], 20.f * i, 0);
    }
    const host::Image screen = Capture();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PixelAt(screen, {20 * i + 4, 6}), colors[i]) << i;

    // The source stops drawing but keeps its quads, so what shows at height 56 can only be the
    // copy shifted up by 50. Red at opacity 128 over black gives 128.
    node->m_skipDraw = true;
    auto* merged = Scene().CreateChild<AsfGlyphBatchNode>();
    merged->appendQuads(node, 0, 50);
    merged->SetOpacity(128);
    EXPECT_EQ(PixelAt({4, 6}), host::kBlack);
    EXPECT_TRUE(ColorNear(PixelAt({4, 56}), {128, 0, 0}));
}

TEST_F(SampleText, WrappedCentredColouredTextIsAsWideAsItMeasures)
{
    const std::string first = "Chào mừng đại hiệp"_tcvn;
    const std::string second = "đến Tương Dương"_tcvn;
    const int firstWidth = MeasureAsfTextWidth(first, 16);
    const int secondWidth = MeasureAsfTextWidth(second, 16);
    std::vector<AsfChar> text = Colored(first + " ", host::kYellow);
    std::ranges::copy(Colored(second, {200, 100, 50}), std::back_inserter(text));

    auto* node = Scene().CreateChild<AsfGlyphBatchNode>();
    // The blank after the first part is 16 wide, which leaves 14 of the spare 30 pixels, too few
    // for the next word. The blank still counts in the measured width.
    EXPECT_EQ(node->layoutAndFill(text, 16, firstWidth + 30, true), host::Size(firstWidth + 16, 64));
    node->centerLines();
    node->SetPosition(100, 100);
    const host::Image screen = Capture();
    SaveScreenshot("vietnamese-text");

    // The last advance ends with one empty column.
    for (const auto& [bottom, width] : {std::pair{132, firstWidth}, {100, secondWidth}}) {
        const auto [left, right] = InkColumns(screen, bottom, bottom + 32);
        // The ink spans right - left + 1 columns, and the empty column of the last advance makes
        // it + 2.
        EXPECT_EQ(right - left + 2, width);
        // Compares twice the centre of the ink with twice the centre of the box, which avoids
        // halves. The first line passes only if its trailing blank is left out of the centring.
        EXPECT_NEAR(left + right + 1, 2 * 100 + firstWidth + 16, 1);
    }
    // The second colour is expected as it appears on screen, not as it was passed in; black is the
    // outline.
    for (const host::Color color : {host::kYellow, host::Color{200, 70, 12}, host::kBlack})
        EXPECT_GT(std::ranges::count(screen.pixels, color), 100);
}

TEST_F(SampleText, SampleFontsHoldEveryPrintableByte)
{
    std::string all;
    for (int ch = '!'; ch < 256; ++ch) {
        // Blanks produce no quad, so they are left out to let the quad count equal the byte count.
        if (ch != 0x7F && !asfIsSpaceByte(static_cast<uint8_t>(ch)))
            all += static_cast<char>(ch);
    }
    float y = 20;
    for (const int size : {10, 12, 14, 16, 34}) {
        auto* node = Scene().CreateChild<AsfGlyphBatchNode>();
        node->SetPosition(20, y);
        y += node->layoutAndFill(Colored(all), size, 1500, true).height + 20;
        EXPECT_EQ(node->m_quads.size(), all.size()) << size;
    }
    SaveScreenshot("sample-fonts");
}

TEST_F(SampleText, TuningOverlayEditsValuesAndSwallowsOnlyItsOwnTouches)
{
    int touchesBeneath = 0;
    // Claims every touch that gets to it, so the counter tells whether the overlay let a tap
    // through.
    Scene().AddTouchListener()->onBegan = [&](const host::Touch&) { return ++touchesBeneath > 0; };
    Scene().AttachChild(AsfCreateTuneOverlay());
    // The panel is 640 high and sits 16 from the left and top edges; the tap offsets below count
    // from its bottom-left corner.
    const host::Vec2 panel(16, 700 - 16 - 640);

    // Starts just under the limit, so that the tap has to end at exactly 255.
    g_asfTune.strokeAlpha = 253;
    Tap(panel + host::Vec2(400, 480));
    Tap(panel + host::Vec2(280, 440));
    Tap(panel + host::Vec2(400, 520));
    Tap(panel + host::Vec2(340, 400));
    EXPECT_EQ(std::tuple(g_asfTune.strokeAlpha, g_asfTune.atlasMul, g_asfTune.strokeDilate, g_asfTune.linear),
              std::tuple(255, 1, 1, 1));
    SaveScreenshot("glyph-tuning");
    Tap(panel + host::Vec2(220, 252));
    EXPECT_EQ(g_asfTune.strokeDilate + g_asfTune.linear, 0);

    // This spot changes no value but lies on the panel, so the tap is swallowed. After the next
    // tap closes the panel, the same spot lets the touch through.
    Tap(panel + host::Vec2(100, 100));
    Tap(panel + host::Vec2(80, 252));
    EXPECT_EQ(touchesBeneath, 0);
    Tap(panel + host::Vec2(100, 100));
    EXPECT_EQ(touchesBeneath, 1);
}

// A word with tone marks is drawn with the gaps of the same word without them, so that no mark parts it, and a blank
// still parts two words more widely than any two letters stand apart, at each size.
TEST_F(SampleText, WordsWithToneMarksKeepTheGapsOfTheirLetters)
{
    // Each word beside itself without tones, breves and circumflexes; the horn and the stroke of đ belong to the
    // letter.
    const std::pair<std::string, std::string> words[] = {
        {"bình", "binh"}, {"sẵn", "san"},     {"người", "ngươi"}, {"lũy", "luy"}, {"Ngỗ", "Ngo"},
        {"để", "đe"},     {"nghĩa", "nghia"}, {"Kiếm", "Kiem"},   {"Ẩn", "An"},   {"ỉu", "iu"},
    };
    for (const int size : {12, 14, 16}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto draw = [&](const std::string& text) {
            // Each word is drawn alone at the same position, so rows found in one capture hold for
            // the next. The background must be created before the text to lie behind it.
            Scene().RemoveAllChildren();
            Scene().CreateChild<host::ColorLayer>(kBackground);
            auto* node = Scene().CreateChild<AsfGlyphBatchNode>();
            node->layoutAndFill(Colored(Utf8ToTcvn3(text)), size, 0, false);
            node->SetPosition(20, 100);
            return Capture();
        };
        // The rows of the body of a small letter: marks above and below it lie outside them.
        const host::Image letter = draw("n");
        std::vector<int> rows;
        for (int row = 0; row < letter.height; ++row) {
            if (std::ranges::count(letter.pixels.begin() + row * letter.width,
                                   letter.pixels.begin() + (row + 1) * letter.width, host::kWhite) > 0)
                rows.push_back(row);
        }
        ASSERT_FALSE(rows.empty());
        // The widths of the runs of columns with no body pixel in those rows, between the first and the last that have.
        const auto gaps = [&](const std::string& text) {
            const host::Image screen = draw(text);
            std::vector<int> runs;
            // Stays -1 until the first body column, so the left margin is no gap; the right margin
            // is never pushed because no body column follows it. Body, two empty columns, body,
            // empty gives just {2}.
            int run = -1;
            for (int x = 0; x < screen.width; ++x) {
                const bool body = std::ranges::any_of(rows, [&](int row) { return screen.At(x, row) == host::kWhite; });
                if (body && run > 0)
                    runs.push_back(run);
                run = body ? 0 : run >= 0 ? run + 1 : run;
            }
            return runs;
        };
        const std::vector<int> blank = gaps("n n");
        // One gap only: the arch of the n joins its stems within the chosen rows, leaving the
        // blank between the letters.
        ASSERT_EQ(blank.size(), 1u);
        for (const auto& [word, bare] : words) {
            const std::vector<int> marked = gaps(word);
            const std::vector<int> plain = gaps(bare);
            EXPECT_EQ(marked, plain) << word << " beside " << bare;
            EXPECT_LT(std::ranges::max(marked), blank.front()) << word;
        }
    }
}
