// The notification list with the sample's scheme, on every screen: the news of a level gained reads whole, since a tap
// on a row takes it away and the player never sees the rest.
#include "base/text/Literals.h"
#include "net/protocol/PlayerRecords.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/social/KUiNotify.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"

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

} // namespace
