/*
 * Follows rich text from its tags to its encoded form and through the functions that read that
 * form. Encoding turns tags into control bytes, some with parameter bytes behind them; filtering,
 * searching, measuring and cutting then have to step over each code together with its parameters.
 * Parameters can look like text or like other codes, so many cases place an offset or a limit
 * right inside one.
 */
#include "base/text/Text.h"

#include "tests/support/ScratchStore.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

/// Picture 1 is 48 x 30 pixels: at font size 12, eight columns and two extra lines.
struct TextWithPictures : testing::Test, IInlinePicEngineSink {
    // The engine sink is registered globally for as long as the fixture lives, and the sizes and
    // numbers of pictures come from it.
    TextWithPictures() { AdviseEngine(this); }
    ~TextWithPictures() override { UnAdviseEngine(this); }

    bool GetPicSize(uint16_t index, int& width, int& height) override
    {
        width = 48;
        height = 30;
        return index == 1;
    }
    bool AddCustomInlinePic(uint16_t& index, std::string_view path) override
    {
        // Numbers start at 4096, so the first picture added is encoded as 00 10, low byte first.
        index = static_cast<uint16_t>(4096 + added.size());
        added.emplace_back(path);
        return true;
    }
    bool DrawPic(uint16_t, int, int) override { return true; }
    bool RemoveCustomInlinePic(uint16_t) override { return true; }
    std::string GetPicPath(uint16_t) override { return {}; }

    std::vector<std::string> added;
};

std::string EncodedHex(std::string_view text)
{
    return ToHex(AsBytes(TEncodeTextCopy(text)));
}

} // namespace

TEST(Text, TagsBecomeCodesStayOrVanish)
{
    // A colour is 02 with three bytes, closed by 03. Font size 2 is raised to 4 and 99 lowered to
    // 64, and picture 300 is stored as 2c 01. Recognised tags whose value is unknown or too long
    // vanish.
    const std::pair<const char*, const char*> encoded[] = {
        {"<color=Red>A<color>", "02ff00004103"},
        {"<color=0x00FF00><color=>", "0200ff0003"},
        {"<bclr=magicex><bclr>", "04e07bc705"},
        {"<fs=2><fs=99><fs>", "0704074008"},
        {"<pic=300><pic>", "062c01060000"},
        {"a\r\nb\r<enter=x>\n", "610a620a0a0a"},
        {"<<color>", "3c03"},
        {"A<color=Purple><color=0x1234567><pic=1234567890123456>", "41"}};
    for (const auto& [text, hex] : encoded)
        EXPECT_EQ(EncodedHex(text), hex) << text;
    // What is not a known, closed, lower-case tag stays as it was typed. The skill tag belongs
    // here because help tags are off unless a test allows them.
    for (const char* text : {"< a", "<abc=1>", "<Color=Red>", "<color=Red", "<skill=3>", "><", "<>"})
        EXPECT_EQ(TEncodeTextCopy(text), text);
}

TEST_F(TextWithPictures, HelpTagsAddTheirPictureOnce)
{
    ScratchStore store;
    // Entry 4 lies beyond Count and entry 2 is absent, so neither gives a picture.
    store.Put(R"(\Ui\SkillPics.ini)", "[Main]\nCount=3\n3=skill.spr\n4=beyond.spr\n");
    store.Put(R"(\Ui\ImgPics.ini)", "[Main]\nCount=1\n1=img.spr\n");
    TLoadSkillPics();
    TLoadImgPics();
    TSetAllowHelpInlineTags(true);
    EXPECT_EQ(EncodedHex("<skill=3><img=1><skill=3><skill=4><skill=2><img>"), "060010060110060010");
    // The switch is global, and other tests expect help tags to stay plain text.
    TSetAllowHelpInlineTags(false);

    EXPECT_EQ(added, (std::vector{"skill.spr"s, "img.spr"s}));
    EXPECT_TRUE(TIsImgInlinePic(4097));
    EXPECT_FALSE(TIsImgInlinePic(4096));
}

TEST(Text, FiltersAndSearchesStepOverWholeUnits)
{
    // 0xB5 must count as a unit of its own; if it took the 0x02 after it as a second byte, the
    // colour's parameters would be left in the text.
    std::string afterAccent = "\xB5\x02\xFF\x00\x00"s + "AB";
    TRemoveCtrlInEncodedText(afterAccent);
    EXPECT_EQ(afterAccent, "\xB5"s + "AB");

    std::string dirty = "x\x01\x7F\x80\t\x07\x10y\x02z";
    std::string lenient = dirty;
    TFilterEncodedText(dirty);
    _TFilterEncodedText(lenient);
    // The code 02 near the end lacks its three parameters. The strict filter drops everything from
    // there on, while the lenient one drops the code and keeps the z.
    EXPECT_EQ(dirty, "x\t\x07\x10y");
    EXPECT_EQ(lenient, "x\t\x07\x10yz");

    std::string text = TEncodeTextCopy("<color=0x0A0A0A>x<enter><color=Red>\xDCy<color>z");
    // Bytes 1 to 3 are also 0x0A, the value of a line break, but they are parameters of the
    // colour; the real break is at 5.
    EXPECT_EQ(TFindSpecialCtrlInEncodedText(text, 0, KTC_ENTER), 5);
    KTP_CTRL color;
    KTP_CTRL border;
    // Offset 7 lies inside the red code at 6 to 9, so the scan goes on to its end and the colour
    // counts.
    EXPECT_EQ(TGetEncodedTextEffectCtrls(text, 7, color, border), 10);
    EXPECT_EQ(color.cParam0, 255);
    TGetEncodedTextEffectCtrls(text, 99, color, border);
    // By the end red is closed, and the outer colour with its 0x0A applies again.
    EXPECT_EQ(color.cParam0, 10);
    EXPECT_EQ(border.cCtrl, 0);

    EXPECT_EQ(TClearSpecialCtrlInEncodedText(text, KTC_ENTER), 13);
    const auto characters = _TRemoveCtrlInEncodedText(text);
    EXPECT_EQ(text, "x yz");
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(std::tuple(characters[1].nIndex, characters[1].r, characters[1].g), std::tuple(2, 255, 0));
    // In this list a closed colour does not return to the outer one: z has green 255, not 10.
    EXPECT_EQ(characters[2].g, 255);
}

TEST_F(TextWithPictures, LinesWrapAtTenColumns)
{
    const struct {
        const char* text;
        int skip, limit, lines, widest;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"0123456789012345678901234", 0, 0, 3, 10},
        {"0123456789012345678901234", 2, 0, 1, 5},
        {"0123456789012345678901234", 0, 2, 2, 10},
        {"<color=Red>ab<enter><enter>c<pic=2>", 0, 0, 3, 2},
        {"ab<pic=1>", 0, 0, 3, 10},
        {"abc<pic=1>", 0, 0, 4, 8},
        {"<pic=1><enter>a", 1, 0, 3, 8},
    };
    // With "ab" the picture exactly fills ten columns and adds two lines. With "abc" it would need
    // eleven, so it moves to a line of its own and makes four. Picture 2 has no size and takes no
    // room.
    for (const auto& [text, skip, limit, lines, widest] : cases) {
        int width = -1;
        EXPECT_EQ(TGetEncodedTextLineCount(TEncodeTextCopy(text), 10, width, 12, skip, limit), lines) << text;
        EXPECT_EQ(width, widest) << text;
    }

    const std::string text = TEncodeTextCopy("abc<pic=1>[]");
    int width = 0;
    int line = 0;
    // The two characters sought are packed low byte first. The bracket follows a picture of eight
    // columns at 6 pixels each, hence 48.
    EXPECT_EQ(TFindCharPosInLine(text, 10, width, 12, 0, 0, true, '[' | ']' << 8, line), 48);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(TFindCharPosInLine(text, 10, width, 12, 0, 0, true, 0xFFFF, line), -1);
    EXPECT_EQ(TGetEncodeStringLineHeadPos(text, 1, 10, 12), 3);
    int columns = 5;
    // Column 5 falls inside the picture, which is taken whole: 3 + 8 columns and 3 + 3 bytes.
    EXPECT_EQ(TGetEncodedTextOutputLenPos(text, columns, false, 12), 6);
    EXPECT_EQ(columns, 11);
}

TEST_F(TextWithPictures, CutsKeepUnitsWholeAndStayWithinTheirLimit)
{
    EXPECT_EQ(TGetLimitLenEncodedString("0123456789", 12, 10, 64, 1), "0123456789");
    // Two lines of ten hold 20 columns, of which the dots take two.
    EXPECT_EQ(TGetLimitLenEncodedString("0123456789abcdefghijk", 12, 10, 64, 2), "0123456789abcdefgh..");
    EXPECT_EQ(TGetLimitLenEncodedString("0123456789abcdefghijk", 12, 10, 6, 2), "0123..");
    // The last line is measured as it is drawn: a code before the cut stays, and picture widths add up unrounded.
    EXPECT_EQ(TGetLimitLenEncodedString(TEncodeTextCopy("aaaaaaaa<color=Red>bbbb"), 12, 10, 64, 1),
              "aaaaaaaa\x02\xFF\x00\x00.."s);
    // At font size 64 a column is 32 pixels, so each picture takes 1.5 columns. Two of them make
    // 3, which leaves exactly 2 of the 5 for the dots.
    EXPECT_EQ(TGetLimitLenEncodedString(TEncodeTextCopy("<pic=1><pic=1>abcd"), 64, 5, 64, 1),
              TEncodeTextCopy("<pic=1><pic=1>.."));
    EXPECT_EQ(TGetLimitLenString("0123456789", 6), "012..");
    EXPECT_EQ(TGetLimitLenString("01234", 6), "01234");

    const std::string text = TEncodeTextCopy("a<color=Red>bc<pic=1><fs=12>defghijklmnop<bclr=Blue>q");
    // The colour code occupies bytes 1 to 4, so a split at 4 moves back to its start.
    EXPECT_EQ(TSplitEncodedString(text, 4), 1);
    for (int limit = 0; limit < 40; ++limit) {
        for (int lines = 1; lines <= 4; ++lines) {
            const std::string cut = TGetLimitLenEncodedString(text, 12, 10, limit, lines);
            const int kept = static_cast<int>(cut.size()) - (cut.ends_with("..") ? 2 : 0);
            EXPECT_LE(std::ssize(cut), limit);
            // A kept length that splits at itself is on a unit boundary, so no code was cut in
            // two.
            EXPECT_EQ(TSplitEncodedString(text, kept), kept);
        }
    }
}
