// The notification list with the sample's scheme, on every screen: the news of a level gained reads whole, since a tap
// on a row takes it away and the player never sees the rest.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/PlayerRecords.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/social/KUiNotify.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/WndMessage.h"

#include <map>

#include <gmock/gmock.h>

namespace {

class NotifyGallery : public OnScreens<UiFixture> {
protected:
    void TearDown() override
    {
        KUiNotify::CloseWindow(true);
        Beat(2);
        UiFixture::TearDown();
    }

    static const KWndMessageListBox* List()
    {
        for (KWndWindow* pChild = KUiNotify::GetSelf()->GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            if (const auto* pList = dynamic_cast<const KWndMessageListBox*>(pChild))
                return pList;
        }
        return nullptr;
    }
};
GALLERY_ON_SCREENS(NotifyGallery);

TEST_P(NotifyGallery, TheNewsOfALevelGainedReadsWhole)
{
    EnterGame();
    Beat(10);
    FeedRecord(PLAYER_LEVEL_UP_SYNC{.m_btLevel = 2, .m_nAttributePoint = 5, .m_nSkillPoint = 1, .m_nNextExp = 200});
    Beat(2);
    KUiNotify::OpenWindow(true);
    AwaitPictures();
    ShootWindow(Named("notify_level"), KUiNotify::GetSelf());

    const KWndMessageListBox* pList = List();
    ASSERT_NE(pList, nullptr);
    std::vector<std::string> shown;
    // A row's tag is its place in the list.
    for (int i = 0; i < KUiNotify::GetNotifyCount(); ++i) {
        const KWndMessageButton* pRow = pList->FindLabelBtn(i);
        ASSERT_NE(pRow, nullptr);
        std::string text;
        // A wrapped line keeps the blank that it broke at.
        for (const std::string& line : pRow->GetCaptionLines())
            text += (text.empty() || text.back() == ' ' ? "" : " ") + line;
        shown.push_back(text);
    }
    EXPECT_THAT(shown, testing::UnorderedElementsAre("Đẳng cấp của bạn được thăng lên 2 cấp"_tcvn,
                                                     "Bạn nhận được 5 điểm tiềm năng"_tcvn,
                                                     "Bạn nhận được 1 điểm kỹ năng"_tcvn));
}

using Invitations = UiFixture;

// The box that answers a request shows whose kind it is: a team's request never wears the friends' picture, and a
// request of a kind without a picture of its own would keep the one of the last box.
TEST_F(Invitations, EachKindOfRequestShowsAPictureOfItsOwn)
{
    EnterGame();
    Beat(10);
    KUiNotify::OpenWindow(true);
    std::map<std::string, std::vector<std::string>> kindsOfPicture;
    for (const auto& [uType, kind] : {std::pair{SMCT_UI_TEAM_INVITE, "team"},
                                      {SMCT_UI_TEAM_APPLY, "team"},
                                      {SMCT_UI_FRIEND_INVITE, "friend"},
                                      {SMCT_UI_TRADE, "trade"},
                                      {SMCT_UI_TONG_JOIN_APPLY, "guild"},
                                      {SMCT_UI_GAMEP2P, "game"}}) {
        KSystemMessage message;
        message.eType = SMT_TEAM;
        message.byConfirmType = static_cast<uint8_t>(uType);
        message.byParamSize = sizeof(KUiPlayerItem);
        KUiPlayerItem player;
        SetField(player.Name, "Minh Thư"_tcvn);
        ASSERT_EQ(KUiNotify::OnSystemMessageArrival(&message, &player), 1);
        Beat(2);
        KUiNotify& list = *KUiNotify::GetSelf();
        KWndWindow* pRows = list.GetFirstChild();
        while (pRows && !dynamic_cast<KWndMessageListBox*>(pRows))
            pRows = pRows->GetNextWnd();
        list.WndProc(WND_N_LIST_SELECT, reinterpret_cast<uintptr_t>(pRows), 0, 0);
        Beat(2);
        ASSERT_TRUE(g_UiInformation3.IsVisible()) << kind;
        if (uType == SMCT_UI_TEAM_INVITE) {
            AwaitPictures();
            SaveUiScreenshot("invitation_team");
        }
        const auto* pIcon = dynamic_cast<const KWndImage*>(g_UiInformation3.GetFirstChild());
        ASSERT_NE(pIcon, nullptr);
        EXPECT_FALSE(pIcon->GetImageName().empty()) << kind;
        std::vector<std::string>& kinds = kindsOfPicture[pIcon->GetImageName()];
        if (std::ranges::find(kinds, kind) == kinds.end())
            kinds.push_back(kind);
        g_UiInformation3.Hide(1);
        Beat(2);
    }
    for (const auto& [picture, kinds] : kindsOfPicture)
        EXPECT_EQ(kinds.size(), 1U) << picture << " is worn by " << testing::PrintToString(kinds);
    KUiNotify::CloseWindow(true);
}

} // namespace
