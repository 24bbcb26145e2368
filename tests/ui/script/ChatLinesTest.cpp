// The message list on the real core and the sample's faces.
#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/item/KItemSet.h"
#include "host/scene/Sprite.h"
#include "tests/support/ui/UiFixture.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/WndStation.h"

namespace {

// The list is a member of the fixture and is given to the window station by address, so it has to
// outlive the frames a test runs.
class ChatLines : public UiFixture {
protected:
    void SetUp() override
    {
        StartUi();
        EnterGame();
        Wnd_AddWindow(&m_list, WL_TOPMOST);
        m_list.m_bContentAlignTop = false;
        m_list.Init(KIniFile::FromText("[Chat]\nLeft=40\nTop=40\nWidth=620\nHeight=340\nFont=28\nMsgColor=240,235,215\n"
                                       "BackGround=1\nShadowColor=0,0,0\nShadowColorAlpha=170\n"),
                    "Chat");
    }

    static PostMsgItem Weapon()
    {
        PostMsgItem item;
        item.nLevel = 1;
        return item;
    }

    KWndMessageListBox m_list;
};

TEST_F(ChatLines, LinkedItemsGoBackToThePool)
{
    const int nBefore = ItemSet.GetCount();
    // Each message brings a pool item with it. Of 300 only 100 items remain, so items of dropped
    // messages must be released. Position 6 is the "<" after "look: ".
    for (int i = 0; i < 300; ++i)
        m_list.AddOneMessage("look: <sword>", {.sItem = Weapon(), .nPos = 6});
    EXPECT_EQ(ItemSet.GetCount(), nBefore + 100);

    m_list.SetSize(400, 340);
    // Laying the messages out again at a new width must neither copy nor lose their items:
    // removing one message afterwards leaves exactly 99.
    m_list.RelayoutMessages();
    StepFrames(30);
    m_list.RemoveAMessage(50);
    EXPECT_EQ(ItemSet.GetCount(), nBefore + 99);
    m_list.Clear();
    EXPECT_EQ(ItemSet.GetCount(), nBefore);
}

TEST_F(ChatLines, ShowsColoursLinksAndMovingFaces)
{
    for (const std::string_view line : {
             std::string_view(
                 "<pic=0><color=0x80C0FF>Lan:<color> chào cả nhà, tối nay có ai lên núi săn sói không?"_tcvn),
             std::string_view("<color=0xFFD060>Minh:<color> có mình <pic=1><pic=3> nhưng hết thuốc rồi <pic=2>"_tcvn),
             std::string_view("<color=0xFF6050><fs=32>Thông báo<fs><color><enter>Chợ phiên mở lúc bảy giờ."_tcvn),
         })
        m_list.AddOneMessage(TEncodeTextCopy(line));
    // The link positions count characters of the converted text, where each accented letter takes
    // one byte: "Bán " is 4 long, though its UTF-8 form has 5 bytes.
    m_list.AddOneMessage("Bán <Kiếm sắt> giá rẻ"_tcvn, {.sItem = Weapon(), .nPos = 4});
    m_list.AddOneMessage("Gặp ở [Đầu làng 12/40] nhé"_tcvn, {.sMove = GetMovePos(), .nPosMove = 6});
    SaveUiScreenshot("chat_lines");

    const auto* pFace = dynamic_cast<host::Sprite*>(FindDescendant(m_list, "chat_inlanim"));
    ASSERT_TRUE(pFace);
    // Kept as a copy, since the sprite's own rectangle changes as the face moves on.
    const host::Rect frame = pFace->GetTextureRect();
    Beat(8);
    EXPECT_NE(pFace->GetTextureRect(), frame);
}

} // namespace
