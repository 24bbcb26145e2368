/*
 * Sends system messages to the notification list, taps its rows and checks how requests are kept,
 * refreshed, dropped and answered. Arrive hands over a message with its player record, Tap opens a
 * row's request, and the tests then send the box's result straight to the window. Answers to team
 * requests reach the recording core shell, whose TeamOperation adds them to the vector that the
 * tests compare. Requests can arrive before the window is opened, but Tap and List need it open.
 */
#include "ui/social/KUiNotify.h"

#include "base/text/FixedField.h"
#include "core/shell/OperationIds.h"
#include "host/app/Clock.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/window/WndMessage.h"

using namespace std::chrono_literals;
using testing::_;

namespace {

class NotifyList : public WindowFixture {
protected:
    NotifyList()
    {
        m_store.Put(R"(\Settings\EncodeTextUi.ini)", "[UiNotify]\nTeamInvite=%s invites you\nTeamApply=%s asks to "
                                                     "join\nTrade=%s would trade\nBtnAgree=Yes\nBtnReject=No\n"
                                                     "BtnAccept=Take\nRenascence=Fallen\nBackToTown=Home\n");
        // MaxMsgCount is above the 100 requests that can wait, so it is not what sets that limit.
        PutScheme("UiNotify.ini", "[Main] Width=400 Height=400 Breathe=1 [NotifyList] Width=380 Height=300 "
                                  "BtnImg=btn.png BtnImgW=300 BtnImgH=40 MaxMsgCount=120");
        PutSprite("btn.png", {host::kWhite});
        // Reads the second argument as a KUiPlayerItem whatever the operation is, so it suits only
        // operations that pass one.
        ON_CALL(core, TeamOperation(_, _, _)).WillByDefault([this](unsigned uOper, uintptr_t uParam, intptr_t nParam) {
            team.push_back({uOper, FieldText(reinterpret_cast<const KUiPlayerItem*>(uParam)->Name), nParam});
            return 1;
        });
    }
    // The body runs before core and team are destroyed, so an answer given while closing still
    // finds both.
    ~NotifyList() override { KUiNotify::CloseWindow(true); }

    // One TeamOperation call: the operation, the name in its player record and the last argument,
    // 1 for an accepted request and 0 for a refused one.
    struct TeamAnswer {
        unsigned uOper;
        std::string_view name;
        intptr_t accept;
        bool operator==(const TeamAnswer&) const = default;
    };

    // Returns 1 when the message is taken and 0 when it is refused. Both records die on return, so
    // the list has to keep its own copy of what it needs for the answer. byParamSize is only the
    // size announced; the player record passed is always whole.
    static int Arrive(unsigned uConfirm, std::string_view name, uint8_t byParamSize = sizeof(KUiPlayerItem),
                      uint8_t eType = SMT_TEAM)
    {
        KSystemMessage message;
        SetField(message.szMessage, "text");
        message.eType = eType;
        message.byConfirmType = static_cast<uint8_t>(uConfirm);
        message.byParamSize = byParamSize;
        KUiPlayerItem player;
        SetField(player.Name, name);
        return KUiNotify::OnSystemMessageArrival(&message, &player);
    }

    // Sends the message of a chosen row, with the list box as its sender. Row 0 is the newest
    // request.
    static void Tap(int nRow)
    {
        KUiNotify& list = *KUiNotify::GetSelf();
        list.WndProc(WND_N_LIST_SELECT, reinterpret_cast<uintptr_t>(List()), nRow, 0);
    }
    static KWndMessageListBox* List()
    {
        for (KWndWindow* pChild = KUiNotify::GetSelf()->GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            if (auto* pList = dynamic_cast<KWndMessageListBox*>(pChild))
                return pList;
        }
        return nullptr;
    }

    RecordingCoreShell core;
    std::vector<TeamAnswer> team;
};

TEST_F(NotifyList, AnEqualRequestRefreshesTheOneThatWaitsAndItGoesAfter45Seconds)
{
    EXPECT_EQ(Arrive(SMCT_UI_TEAM_INVITE, "Ann"), 1);
    KUiNotify::OpenWindow(true);
    // The second arrival at 40 s starts the 45 s afresh. At 80 s the request is 40 s old and
    // stays; at 86 s it is 46 s old and goes. Each Beat runs the frames in which old requests are
    // dropped.
    host::AdvanceClock(40s);
    EXPECT_EQ(Arrive(SMCT_UI_TEAM_INVITE, "Ann"), 1);
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 1);
    host::AdvanceClock(40s);
    Beat();
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 1);
    host::AdvanceClock(6s);
    Beat();
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 0);
}

TEST_F(NotifyList, TheHundredAndFirstWaitsForRoomAndShortRequestsAreDropped)
{
    // The names differ because equal requests would merge into one and never fill the list.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Arrive(SMCT_UI_TRADE, "P" + std::to_string(i)), 1);
    EXPECT_EQ(Arrive(SMCT_UI_TRADE, "late"), 0);
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 100);

    // A request whose player record is cut short could not be answered.
    KUiNotify::CloseWindow(true);
    // The list was emptied just before, so this refusal comes from the size and not from a lack of
    // room.
    EXPECT_EQ(Arrive(SMCT_UI_TEAM_INVITE, "Cut", 39), 0);
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 0);
}

TEST_F(NotifyList, TappingASecondRequestRefusesTheFirstAndClosingRefusesTheOneOpen)
{
    Arrive(SMCT_UI_TEAM_INVITE, "Ann");
    host::AdvanceClock(1s);
    Arrive(SMCT_UI_TEAM_APPLY, "Bob");
    KUiNotify::OpenWindow(true);
    // Newest first: Bob's application, then Ann's invitation.
    Tap(1);
    EXPECT_TRUE(g_UiInformation3.IsVisible());
    // Opening Bob's request answers Ann's with 0, since only one can be open at a time.
    Tap(0);
    EXPECT_EQ(team, (std::vector<TeamAnswer>{{TEAM_OI_INVITE_RESPONSE, "Ann", 0}}));

    // Result 0 is the agreeing button, and reaches TeamOperation as 1.
    KUiNotify::GetSelf()->WndProc(WND_N_DIALOG_RESULT, SMCT_UI_TEAM_APPLY, 0, 0);
    EXPECT_EQ(team.back(), (TeamAnswer{TEAM_OI_APPLY_RESPONSE, "Bob", 1}));
}

TEST_F(NotifyList, ARevivePromptLeavesAPendingInvitationAlone)
{
    Arrive(SMCT_UI_TEAM_INVITE, "Ann");
    KUiNotify::OpenWindow(true);
    Tap(0);
    // The prompt needs no player, so a parameter size of 0 is accepted here. It shows in
    // g_UiInformation, not in the box that holds the invitation.
    EXPECT_EQ(Arrive(SMCT_UI_RENASCENCE, "", 0, SMT_SYSTEM), 1);
    EXPECT_TRUE(g_UiInformation.IsVisible());
    KUiNotify::GetSelf()->WndProc(WND_N_DIALOG_RESULT, SMCT_UI_RENASCENCE, 0, 0);
    EXPECT_THAT(core.operations, testing::Contains(CoreCall{GOI_PLAYER_RENASCENCE, 0, 0}));

    // The invitation is still the one being answered.
    KUiNotify::GetSelf()->WndProc(WND_N_DIALOG_RESULT, SMCT_UI_TEAM_INVITE, 0, 0);
    // Exactly one answer: the prompt and its result neither refused nor accepted Ann's invitation.
    EXPECT_EQ(team, (std::vector<TeamAnswer>{{TEAM_OI_INVITE_RESPONSE, "Ann", 1}}));
}

TEST_F(NotifyList, PlainMessagesGoToTheChatUnlessTheyAskForABox)
{
    // 1 means that the message was handled, not that it was listed: the count stays 0.
    EXPECT_EQ(Arrive(SMCT_CLICK, "", 0, SMT_NORMAL), 1);
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 0);
    EXPECT_EQ(Arrive(SMCT_MSG_BOX, "", 0, SMT_NORMAL), 1);
    EXPECT_EQ(KUiNotify::GetNotifyCount(), 1);
}

} // namespace
