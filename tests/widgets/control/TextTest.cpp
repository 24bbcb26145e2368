/*
 * Checks how text widgets store, colour, align and format text, and how edit boxes take typed
 * input. Stored text and drawn text are looked at separately, through GetText and the quads or
 * bounds of m_TextRoot, because the two may differ. An edit box opens an input bar when tapped,
 * and the typed text passes through that bar into the box, which then tells m_parent. Several
 * tests follow that bar until it is gone.
 */
#include "base/text/Text.h"
#include "base/text/Literals.h"
#include "host/input/Input.h"
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndEdit.h"

using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class TextTest : public WindowFixture {
protected:
    // The input bar is found by its node name in the scene; null means that none is open.
    static host::Node* InputDialog() { return Scene().FindChild("KWndEdit_InputDialog"); }
};

} // namespace

TEST_F(TextTest, CodesAreResolvedAndOnlyTheStoredTextIsCut)
{
    KWndText32 text;
    Mount(text, "Width=900 Height=40 Font=20 Color=0,255,0");
    // The colour code covers b alone, and neither \x02 nor the z behind it reaches the stored
    // text.
    text.SetText(TEncodeTextCopy("a<color=0xFF0000>b<color><pic=0>c") + "\x02z");
    EXPECT_EQ(text.GetText().substr(0, 2), "ab");
    EXPECT_EQ(text.GetText().back(), 'c');
    EXPECT_EQ(text.m_TextRoot->m_quads[1].color, host::kRed);
    EXPECT_EQ(text.m_TextRoot->m_quads.back().color, host::kGreen);

    text.SetText(TEncodeTextCopy("<color=0xFF0000>same"));
    // The letters are the same as before, but the red has to go, so comparing plain texts is not
    // reason enough to skip the redraw.
    text.SetText("same");
    EXPECT_EQ(text.m_TextRoot->getPrimaryColor(), host::kGreen);

    text.SetText(std::string(40, 'x'));
    // 40 letters are drawn while 30 are stored. Recolouring has to keep the drawn ones; a rebuild
    // from the stored text would lose ten.
    text.SetTextColor(0x0000FF);
    EXPECT_THAT(text.GetText(), SizeIs(30));
    EXPECT_THAT(text.m_TextRoot->m_quads, SizeIs(40));
    EXPECT_EQ(text.m_TextRoot->getPrimaryColor(), host::kBlue);

    text.SetText("");
    EXPECT_FALSE(text.m_TextRoot->IsVisible());
}

TEST_F(TextTest, BlockIsAlignedAndWrapped)
{
    KWndText text;
    Mount(text, "Width=300 Height=100 Font=20 HAlign=2 VAlign=2 Text=Hi");
    EXPECT_EQ(text.m_TextRoot->GetBoundingBox().MaxX(), 300);
    // y counts upwards from the bottom of the box, so 0 is the lower edge and 100, checked below,
    // the upper one.
    EXPECT_EQ(text.m_TextRoot->GetBoundingBox().y, 0);

    // Mounting the same widget again without VAlign must also undo the earlier alignment.
    Mount(text, "Width=60 Height=100 Font=20 MultiLine=1 Label=one~two~six");
    EXPECT_EQ(text.m_TextRoot->GetBoundingBox().MaxY(), 100);
    EXPECT_GE(text.GetLineCount(), 2);
}

TEST_F(TextTest, ACloneTakesTheSchemesFontColoursAndRowSpacingButNotTheLayout)
{
    KWndText text;
    Mount(text, "Width=300 Height=100 Font=16 Color=0,0,255 RowSpacing=6 Text=Hi");
    const float nLineHeight = text.m_TextRoot->GetBoundingBox().height;
    // Never mounted, so the values checked below come from Clone.
    KWndText copy;
    text.Clone(copy);
    EXPECT_EQ(copy.m_nFontSize, 16);
    EXPECT_EQ(copy.GetTextColor(), text.GetTextColor());
    EXPECT_EQ(copy.m_nRowSpacing, 6);

    // The spacing is kept for the scheme's sake; a line keeps the font's own height.
    Mount(text, "Width=300 Height=100 Font=16 Text=Hi");
    EXPECT_EQ(text.m_nRowSpacing, 0);
    EXPECT_EQ(text.m_TextRoot->GetBoundingBox().height, nLineHeight);
}

TEST_F(TextTest, NumbersAreFormattedAndReadBack)
{
    // Money and coins split at 10,000: 25000 gives 2 and 5000, and 30000 leaves out its empty
    // remainder. A negative coin count reads as 0.
    const std::pair<void (*)(KWndText&), std::string> cases[] = {
        {[](KWndText& t) { t.SetMoneyText(25000, "L"); }, "2V5000L"},
        {[](KWndText& t) { t.SetMoneyText(30000, "L"); }, "3VL"},
        {[](KWndText& t) { t.SetCoinText(-5); }, "0 xu"},
        {[](KWndText& t) { t.SetCoinText(10001); }, "1 v?n 1 xu"},
        {[](KWndText& t) { t.SetStackText(1234567); }, "1234567 c?i"},
        {[](KWndText& t) { t.SetAttackText(3, 9); }, "3/9"},
        {[](KWndText& t) { t.SetWorldText(0); }, "?"},
        {[](KWndText& t) { t.SetIntText(40, '%'); }, "40%"},
        {[](KWndText& t) { t.SetTongText(""); }, "Chưa vào bang"_tcvn},
    };
    KWndText text;
    for (const auto& [format, expected] : cases) {
        format(text);
        EXPECT_EQ(text.GetText(), expected);
    }
    // Reading stops at 2,000,000,000, so digits too large for a 32-bit int do not wrap around.
    for (const auto& [digits, nValue] :
         {std::pair{"3000000000", 2000000000}, {"1999999999", 1999999999}, {"-123456789", -123456789}}) {
        text.SetText(digits);
        EXPECT_EQ(text.GetIntNumber(), nValue);
    }
}

TEST_F(TextTest, TypedVietnameseArrivesAsTcvn3)
{
    KWndEdit32 edit;
    Mount(edit, "Left=100 Top=300 Width=400 Height=50 Font=32 Color=255,255,255");
    Tap(edit);
    TypeText("Tiếng ");
    TypeText("Việt");
    // The two accented letters are stored as one byte each, 0xD5 and 0xD6.
    EXPECT_EQ(edit.GetText(), "Ti\xD5ng Vi\xD6t");
    SaveScreenshot("widgets-edit");

    PressKey(host::Key::Enter);
    // Ten characters were typed, so messages are not sent letter by letter.
    EXPECT_THAT(m_parent.messages, SizeIs(4));
    EXPECT_THAT(m_parent.messages, Each(Message{WND_N_EDIT_CHANGE, ToParam(&edit), 0}));
    EXPECT_EQ(host::Input::Get().GetTextReceiver(), nullptr);
    StepSeconds(0.3);
    EXPECT_EQ(InputDialog(), nullptr);
}

TEST_F(TextTest, NumericPasswordKeepsDigitsShowsStarsAndClosesAtATouchOutside)
{
    KWndEdit32 edit;
    Mount(edit, "Top=300 Width=400 Height=50 Password=1 NumKey=1 MaxLen=4");
    Tap(edit);
    TypeText("1a2b345");
    // The first touch, 50 below the upper edge of the screen, leaves the input bar open; the
    // second, far below, closes it.
    Tap(host::Vec2(800, 1150));
    EXPECT_TRUE(edit.IsInputDialogOpen());
    Tap(host::Vec2(800, 300));
    EXPECT_FALSE(edit.IsInputDialogOpen());

    // The letters are dropped and MaxLen=4 cuts off the last digit: 1a2b345 gives 1234.
    EXPECT_EQ(edit.GetIntNumber(), 1234);
    EXPECT_EQ(edit.m_EditText.GetText(), "****");
    edit.ViewInput(true);
    EXPECT_EQ(edit.m_EditText.GetText(), "1234");
}

TEST_F(TextTest, OpenInputBarGoesSilentlyWithItsBoxOrWithThePurge)
{
    // Held on the heap so that the box can be destroyed while its input bar is open.
    auto pEdit = std::make_unique<KWndEdit32>();
    Mount(*pEdit, "Top=300 Width=400 Height=50");
    Tap(*pEdit);
    KWndEdit::PurgeOrphanInputDialogs();
    EXPECT_EQ(InputDialog(), nullptr);

    Tap(*pEdit);
    ASSERT_NE(InputDialog(), nullptr);
    pEdit.reset();
    EXPECT_EQ(InputDialog(), nullptr);
    // Text typed after the box has gone must reach nobody.
    TypeText("late");
    EXPECT_THAT(m_parent.messages, IsEmpty());
}

TEST_F(TextTest, EditKeepsToItsLimitAndItsType)
{
    KWndEdit64 edit;
    Mount(edit, "Width=100 Height=30 Font=20 MaxLen=99");
    // A box of 64 takes 62 bytes even if MaxLen asks for more. The text below has 59 + 4 = 63, so
    // the ! is lost.
    EXPECT_EQ(edit.GetLimit(), 62);
    edit.SetText(std::string(59, 'a') + "xyz!");
    EXPECT_THAT(edit.m_EditText.GetText(), ::testing::EndsWith("axyz"));
    EXPECT_LE(edit.m_EditText.m_TextRoot->GetContentSize().width, 100);

    edit.SetMaxLen(6);
    // \xB5 forms a pair with the byte behind it, so the 2 is dropped along with it and 1 and 3
    // remain. The literal is split because a hex escape would swallow the digits that follow.
    EXPECT_TRUE(edit.InsertString("a1\xB5"
                                  "23"));
    EXPECT_EQ(edit.GetText(), "13");
    edit.SetType(2);
    edit.InsertString("\xB5"
                      "b\xB6"
                      "cd");
    // The first pair went in and the second was left out whole, not as half a letter; the d behind
    // it still got its place.
    EXPECT_EQ(edit.GetText(), "13\xB5"
                              "bd");

    edit.SetText(" ab  ");
    EXPECT_EQ(edit.GetTrimmedText(), "ab");
}

TEST_F(TextTest, CaretIsFollowedThroughLines)
{
    // Four bytes would cut the pair \xB5x in two, so the line ends at 3. In the next call a and
    // its line feed are the first line and bcde the second, 2 + 4 = 6.
    EXPECT_EQ(SplitStringLine("abc\xB5xde", 1, 4), 3);
    EXPECT_EQ(SplitStringLine("a\nbcdefg", 2, 4), 6);

    KWndEdit128 edit;
    Mount(edit, "Width=40 Height=50 Font=20 MultiLine=1");
    edit.SetText("abcdef\n");
    // With rows of 20 this is the third: the letters wrap onto two, and the line feed opens
    // another.
    EXPECT_EQ(edit.GetCaretPosition().y, 40);
    edit.ClearText();
    EXPECT_EQ(edit.GetCaretPosition(), (tagPOINT{0, 0}));
}
