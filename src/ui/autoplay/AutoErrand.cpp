// The errand-quest runner: taking a quest at a city's errand NPC, handing it in and choosing the prize. The methods
// that work a quest off are in AutoErrandMethods.cpp and AutoErrandStalls.cpp. Times are game loops, 18 a second.
#include "net/login/KLoginLogic.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/shell/UiShell.h"

using namespace autoplay;

namespace {

void Notice(int nNotice)
{
    g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, nNotice, 0);
}

} // namespace

// ---- The record from the server

void KUiAutoPlay::PriUpdateTaskInfo(const int* npInfo)
{
    // The record is kept in the one live window. Without a window the message is dropped.
    if (!m_pSelf || !npInfo)
        return;
    VAuto_DTStruct& quest = m_pSelf->m_sDTInfo;
    const int nKind = npInfo[0];
    const int a = npInfo[1];
    const int b = npInfo[2];
    // Message -1 packs its head into decimal digits. For example 125003042 gives status 1, type 2,
    // free cancel 5, value 1 = 3 and giver index 42.
    if (nKind == -1) {
        quest.m_nStatus = a / 100000000;
        quest.m_nType = (a % 100000000) / 10000000;
        const int r = a % 10000000;
        quest.m_nFreeCancel = r / 1000000;
        quest.m_nValue1 = (r % 1000000) / 1000;
        quest.m_nGSIdx = r % 1000;
        // Only status 1 has details in b. For any other status the remaining values keep what they
        // held before.
        if (a < 100000000 || a > 199999999)
            return;
        // Types 1 and 3 replace the value 1 taken from the head, while types 4, 5 and 6 keep it.
        switch (quest.m_nType) {
        case 1: quest.m_nValue1 = b; break;
        case 2:
            quest.m_nValue8 = b / 1000;
            quest.m_nValue9 = b % 1000;
            break;
        case 3:
            // 12034056 splits into 12, 34 and 56.
            quest.m_nValue1 = b / 1000000;
            quest.m_nValue2 = (b % 1000000) / 1000;
            quest.m_nValue3 = b % 1000;
            break;
        case 4:
        case 6:
            quest.m_nValue2 = b;
            quest.m_nValue3 = 0;
            break;
        case 5:
            // 300000050 means kind 3 with an amount of 50. The kind later selects the option list
            // and the way progress is measured.
            quest.m_nValue2 = b % 100000000;
            quest.m_nValue3 = b / 100000000;
            break;
        }
        return;
    }
    if (nKind != -2)
        return;
    // Message -2 has no type of its own. It is unpacked by the type stored from the last -1
    // message, so that one has to come first.
    switch (quest.m_nType) {
    case 2:
        // An a of 6001147 gives 6, 1 and 147, and a b of 50203104 gives 5, 2, 3 and 104.
        // WantedItem reads them back in this order.
        quest.m_nValue1 = a / 1000000;
        quest.m_nValue2 = (a % 1000000) / 1000;
        quest.m_nValue3 = a % 1000;
        quest.m_nValue4 = b / 10000000;
        quest.m_nValue5 = (b % 10000000) / 100000;
        quest.m_nValue6 = (b % 100000) / 1000;
        quest.m_nValue7 = b % 1000;
        break;
    case 1:
        quest.m_nValue2 = a;
        quest.m_nValue3 = b;
        break;
    default:
        // For types 4, 5 and 6 these are the progress numbers that GoalMet compares.
        quest.m_nValue4 = a;
        quest.m_nValue5 = b;
        quest.m_nValue6 = quest.m_nValue7 = quest.m_nValue8 = quest.m_nValue9 = 0;
        break;
    }
}

int KUiAutoPlay::PriGetCurDTGSIdx()
{
    constexpr int kTravelStep = 14;
    return m_pSelf && m_pSelf->m_nDTStep == kTravelStep ? m_pSelf->m_sDTInfo.m_nGSIdx : -1;
}

void KUiAutoPlay::InitBeginDTTask(int nNextActTime, int nDOldChType, int nScanCity)
{
    // Puts the runner back to step 0. nDOldChType is the method position at which step 7 resumes
    // if the quest is still held; 0 means from the first.
    if (!m_pSelf)
        return;
    KUiAutoPlay& self = *m_pSelf;
    self.m_nDNextActTime = nNextActTime;
    self.m_nDOldChType = nDOldChType;
    self.m_nDTStep = 0;
    self.m_nNextDTime = 0;
    self.m_nDTSaveID = 0;
    // The argument is one more than the city to keep, so that 0 can mean a fresh scan. Passing 4
    // keeps city 3 together with the collected map, while 0 clears both.
    if (nScanCity < 1) {
        self.m_nScanCity = 0;
        self.m_DTSellPMap.clear();
    } else {
        self.m_nScanCity = nScanCity - 1;
    }
}

void KUiAutoPlay::Restart(int nNextActTime, int nOldType, int nScanCity)
{
    InitBeginDTTask(nNextActTime, nOldType, nScanCity);
}

// ---- Shared actions

KUiAutoPlay::Ending KUiAutoPlay::StopErrands()
{
    // Restart does not touch this flag, so the next pass through step 0 ends in StepStopped
    // instead of a new quest.
    m_bDTStop = true;
    Restart(0, 0, 0);
    Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::TurnOff(int nNotice, bool bEarlyStep)
{
    Notice(nNotice);
    // Unlike StopErrands this clears the player's check box and leaves m_bDTStop alone.
    m_OtherPad.m_DTChecker.CheckButton(false);
    Restart(0, 0, 0);
    return bEarlyStep ? Ending::Wait : Ending::EndOfTick;
}

KUiAutoPlay::Ending KUiAutoPlay::Done(int nNow)
{
    // One free cell is enough to go and hand in. If even that is missing, a larger 2 by 4 space is
    // asked for.
    if (HasRoom(1, 1)) {
        m_nDTStep = 8;
        m_nNextDTime = nNow + kWalkDeadline;
        return Ending::EndOfTick;
    }
    return NeedRoom(2, 4, nNow);
}

KUiAutoPlay::Ending KUiAutoPlay::NeedRoom(int nWidth, int nHeight, int nNow)
{
    // Step 15 reads the size from these fields. The hunt uses the same pair as map coordinates, so
    // they must be cleared before it starts.
    m_nDTempX = nWidth;
    m_nDTempY = nHeight;
    m_nDTStep = 15;
    m_nNextDTime = nNow + 6;
    return Ending::EndOfTick;
}

KUiAutoPlay::Ending KUiAutoPlay::NextMethod()
{
    // Step 7 looks at the new position and ends the errands when it is past the last one.
    ++m_nDCheckType;
    m_nDTStep = 7;
    return Ending::Wait;
}

void KUiAutoPlay::TalkToErrandNpc()
{
    // Here m_nNextDTime is a count of calls, not a time: the NPC is looked for on calls 0, 8, 16
    // and so on.
    if (m_nNextDTime % 8 == 0)
        FindNpc(AutoStr("NpcDaTau"));
    ++m_nNextDTime;
}

KUiAutoPlay::Ending KUiAutoPlay::TalkOrWalkAgain(int nNow, int nWalkStep)
{
    // Relies on the arriving step having set m_nNextDTime to 0. Once the tries are used up the
    // field becomes a deadline again for the walking step.
    if (m_nNextDTime < kTalkTicks) {
        TalkToErrandNpc();
        return Ending::Wait;
    }
    Step(AUTO_CANCEL_WAY);
    m_nDTStep = nWalkStep;
    m_nNextDTime = nNow + kRetryWalk;
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::AnswerOrNextMethod(std::string_view answer, int nNextStep, int nNow)
{
    const int nAnswer = FindAnswer(answer);
    // An answer that the dialogue does not offer rules this method out for the quest.
    if (nAnswer < 0)
        return NextMethod();
    AnswerDialog(nAnswer);
    m_nDTStep = nNextStep;
    // The next step counts its waiting calls from 0.
    m_nNextDTime = 0;
    m_nDNextActTime = nNow + 8;
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::WaitForDialogue()
{
    // Counts calls without a dialogue. At the limit the runner starts over and heads for the
    // giver's town.
    if (++m_nNextDTime >= kTalkTicks) {
        Restart(0, 0, 0);
        Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::WalkOrGiveUp(bool bArrived, int nNow, int nArrivedStep)
{
    // Until arrival m_nNextDTime is the deadline that the caller's earlier step has set. On
    // arrival it becomes a counter starting at 0.
    if (bArrived) {
        m_nDTStep = nArrivedStep;
        m_nNextDTime = 0;
        Step(AUTO_CANCEL_WAY);
    } else if (nNow > m_nNextDTime) {
        Restart(0, 0, 0);
        Step(AUTO_CANCEL_WAY);
        Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::WalkToErrandNpc(int nNow, int nArrivedStep)
{
    return WalkOrGiveUp(Step(AUTO_WALK_TO_ERRAND_NPC, m_sDTInfo.m_nGSIdx) != 0, nNow, nArrivedStep);
}

void KUiAutoPlay::ChoosePrize(int nNow)
{
    // The listed kinds are tried in order and the first one on offer wins. Experience or money
    // counts only if the player chose it, and otherwise the current loop number picks a button.
    int nButton = -1;
    for (const int nKind : {REWARD_STONE, REWARD_MEDICINE, REWARD_EQUIP, REWARD_VIOLET, REWARD_GOLD, REWARD_CLOUD}) {
        if ((nButton = UiShowPrize::GetPrizeIndex(nKind)) >= 0)
            break;
    }
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    const int nChoice = pTask ? pTask->m_PrizeTypeSel : 0;
    if (nButton < 0 && nChoice == 1)
        nButton = UiShowPrize::GetPrizeIndex(REWARD_EXP);
    if (nButton < 0 && nChoice == 2)
        nButton = UiShowPrize::GetPrizeIndex(REWARD_MONEY);
    if (nButton < 0)
        nButton = nNow % UiShowPrize::kRewardCount;
    UiShowPrize::CloseWindow();
    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nButton);
}

// ---- The quest cycle

KUiAutoPlay::Ending KUiAutoPlay::StepStopped()
{
    constexpr int kNoticeEvery = 50;
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    // Without a settings page the choice is 0, which keeps the character fighting.
    const int nChoice = pTask ? pTask->m_AfterStopSel : 0;
    if (nChoice == 1) {
        g_pCoreShell->OperationRequest(GOI_EXIT_GAME, 0, 0);
        g_LoginLogic.ReturnToIdle();
        // This destroys the window, its pages and the errand settings: nothing of them is touched after it.
        UiEndGame();
        UiPostQuitMsg();
        return Ending::EndOfTick;
    }
    // Restart left the counter at 0, so the notice comes on the 50th call and every 50 calls after
    // it.
    if (++m_nNextDTime % kNoticeEvery == 0)
        Notice(18);
    return nChoice == 0 ? Ending::FightOnly : Ending::Free;
}

bool KUiAutoPlay::InErrandTown()
{
    const auto nMap = static_cast<int>(Step(AUTO_IN_TOWN));
    if (nMap == 0)
        return false;
    // A held errand is worked off and handed in at the giver of the town that gave it. In any other town the runner
    // would walk for ever to a giver who stands elsewhere, so it travels there first, or says why it cannot.
    return m_sDTInfo.m_nStatus != 1 || nMap == ErrandTownMap(m_sDTInfo.m_nGSIdx);
}

KUiAutoPlay::Ending KUiAutoPlay::StepStart(int nNow)
{
    if (m_nDTStep == 0) {
        if (m_bDTStop)
            return StepStopped();
        // Outside a fighting map the home page goes first; the errand waits until its step number
        // reaches 2.
        if (!IsFighting() && m_HomePad.m_StepNo < 2)
            return Ending::Free;
        m_nDTStep = 1;
        return Ending::Wait;
    }
    // Allows 24 loops, a little over a second, for the journey that StepToTown then judges.
    m_nNextDTime = nNow + 24;
    if (!IsFighting()) {
        if (InErrandTown()) {
            // Already at the right place, so no portal is needed and the short limit gives way to
            // the one for walking.
            m_nDTStep = 4;
            m_nNextDTime = nNow + kWalkDeadline;
            return Ending::Wait;
        }
        // Step 3 leaves from a town and must end in the errand town. Step 2 leaves a fighting map
        // and has only to get out of it.
        m_nDTStep = 3;
    } else {
        m_nDTStep = 2;
    }
    if (Step(AUTO_FIND_TOWN_PORTAL) == 0)
        return TurnOff(14, true);
    Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StepToTown(int nNow)
{
    if (nNow < m_nNextDTime)
        return Ending::Wait;
    // Tested once, when the time is up. A journey that has not succeeded by then turns the errands
    // off.
    const bool bInTown = m_nDTStep == 2 ? !IsFighting() : InErrandTown();
    if (!bInTown)
        return TurnOff(15, true);
    m_nDTStep = 4;
    m_nNextDTime = nNow + kWalkDeadline;
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StepTakeQuest(int nNow)
{
    if (m_nDTStep == 4) {
        Step(AUTO_SET_GOTO, 1);
        // A quest already held skips the giver, and the method list resumes at the position handed
        // to Restart.
        if (m_sDTInfo.m_nStatus == 1) {
            m_nDCheckType = m_nDOldChType;
            m_nDTStep = 7;
            return Ending::Wait;
        }
        return WalkToErrandNpc(nNow, 5);
    }
    // Step 6 waits for the reply to the option chosen in step 5. A reply and a timeout both lead
    // back to step 0, where the status decides what follows.
    if (m_nDTStep == 6) {
        if (IsDialogOpen()) {
            AnswerDialog(0);
            Restart(0, 0, 0);
        } else if (nNow > m_nNextDTime) {
            Step(AUTO_CANCEL_WAY);
            Restart(0, 0, 0);
        }
        return Ending::Wait;
    }
    // Step 5: at the NPC.
    if (m_sDTInfo.m_nStatus == 1) {
        Step(AUTO_CANCEL_WAY);
        Restart(0, 0, 0);
        return Ending::Wait;
    }
    if (IsDialogOpen()) {
        // A question with this text stops the errands in the same way as StopErrands, but also
        // ends the tick.
        if (KUiMsgSel2::GetIfVisible() && QuestionHas(AutoStr("QuizChain"))) {
            KUiMsgSel2::CloseWindow(true);
            m_bDTStop = true;
            Restart(0, 0, 0);
            Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
            return Ending::EndOfTick;
        }
        CloseDialogs();
        if (Step(AUTO_DIALOG_OPTIONS) < 1)
            return StopErrands();
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, 0);
        m_nDTStep = 6;
        m_nDNextActTime = nNow + 8;
        m_nNextDTime = nNow + kDialogueWait;
        return Ending::Wait;
    }
    if (UiShowPrize::GetIfVisible()) {
        ChoosePrize(nNow);
        return Ending::EndOfTick;
    }
    // An information window here in place of a dialogue ends the errands with a notice.
    if (g_UiInformation2.IsVisible()) {
        g_UiInformation2.Hide();
        return TurnOff(17, false);
    }
    return TalkOrWalkAgain(nNow, 4);
}

KUiAutoPlay::Ending KUiAutoPlay::StepHandIn(int nNow)
{
    if (m_nDTStep == 8)
        return WalkToErrandNpc(nNow, 9);
    if (IsDialogOpen()) {
        AnswerDialog(1);
        // Types 1, 2 and 3 have to put an item into the give window first. The others go straight
        // to the prize.
        m_nDTStep = m_sDTInfo.m_nType == 1 ? 20 : m_sDTInfo.m_nType == 2 || m_sDTInfo.m_nType == 3 ? 22 : 10;
        m_nNextDTime = 0;
        m_nDNextActTime = nNow + 12;
        return Ending::Wait;
    }
    return TalkOrWalkAgain(nNow, 8);
}

KUiAutoPlay::Ending KUiAutoPlay::StepPrize(int nNow)
{
    if (!UiShowPrize::GetIfVisible()) {
        Restart(0, 0, 0);
        return Ending::Wait;
    }
    // Step 21 noted the type that was handed in. This has to run before Restart, which clears
    // m_nDTSaveID.
    if (m_nPassOldType == 3) {
        KAutoStoreRequest request{static_cast<uint32_t>(m_nDTSaveID)};
        if (const UiAutoDTask* pTask = UiAutoDTask::GetSelf()) {
            for (int i = 0; i < UiAutoDTask::kBoxes; ++i)
                request.bAllowed[i] = pTask->m_ItemBoxCK[i].IsButtonChecked();
        }
        StepWith(AUTO_STORE_OR_SELL, &request);
    }
    ChoosePrize(nNow);
    Restart(0, 0, 0);
    return Ending::EndOfTick;
}

KUiAutoPlay::Ending KUiAutoPlay::StepRoom(int nNow)
{
    constexpr int kReturnSteps = 5;
    // While the home page's return is enabled and still below step 5, it may run and perhaps make
    // room by itself.
    if (m_HomePad.m_StepNo < kReturnSteps && m_HomePad.m_ReturnCK.IsButtonChecked())
        return Ending::FreeNoFight;
    if (nNow < m_nNextDTime)
        return Ending::Wait;
    m_nNextDTime = nNow + 6;
    if (HasRoom(m_nDTempX, m_nDTempY)) {
        // Resumes at the same method position. The + 1 cancels the subtraction in InitBeginDTTask,
        // so the scanned city is kept.
        Restart(0, m_nDCheckType, m_nScanCity + 1);
        return Ending::EndOfTick;
    }
    // One potion is used on each try. The errands stop only when there is none left to use and the
    // space is still missing.
    if (Step(AUTO_USE_ANY_POTION) == 0 && !HasRoom(m_nDTempX, m_nDTempY)) {
        Notice(16);
        return StopErrands();
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StepGive(int nNow)
{
    m_nDNextActTime = nNow + 8;
    // The item went into the window on an earlier call. Now the give is confirmed with 0; the
    // cancel further down sends 1.
    if (m_nDTStep == 21) {
        if (!UiGive::GetIfVisible()) {
            Restart(0, 0, 0);
            return Ending::Wait;
        }
        UiGive::CloseWindow(false);
        CloseBag();
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, 0);
        m_nPassOldType = m_sDTInfo.m_nType;
        m_nDTStep = 10;
        m_nDNextActTime = nNow + 12;
        return Ending::Wait;
    }
    ++m_nNextDTime;
    // The window gets one more call to appear before the runner starts over.
    if (!UiGive::GetIfVisible()) {
        if (m_nNextDTime >= 2) {
            Restart(0, 0, 0);
            Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
        }
        return Ending::Wait;
    }
    int nSlot = 0;
    // Type 1 searches for the item that StepBuyFromShop noted in values 4 to 9. Types 2 and 3
    // search by what the server asked for.
    if (m_nDTStep == 20) {
        KAutoItemSearch search;
        search.nGenre = m_sDTInfo.m_nValue4;
        search.nDetail = m_sDTInfo.m_nValue5;
        search.nParticular = m_sDTInfo.m_nValue6;
        search.nLevel = m_sDTInfo.m_nValue7;
        search.nSeries = m_sDTInfo.m_nValue8;
        search.nCount = m_sDTInfo.m_nValue9;
        nSlot = static_cast<int>(StepWith(AUTO_FIND_EXACT_ITEM, &search));
    } else {
        KAutoItemSearch search = m_sDTInfo.m_nType == 3 ? MagicItem() : WantedItem();
        nSlot = FindQuestItem(search);
    }
    if (nSlot != 0) {
        Step(AUTO_USE_ITEM_IN_PLACE, nSlot);
        m_nDTStep = 21;
        return Ending::Wait;
    }
    // Nothing suitable is in the bag, so the give is cancelled and the quest begins again from
    // step 0.
    UiGive::CloseWindow(false);
    CloseBag();
    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, 1);
    Restart(0, 0, 0);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::RunErrandStep(int nNow)
{
    switch (m_nDTStep) {
    case 0:
    case 1: return StepStart(nNow);
    case 2:
    case 3: return StepToTown(nNow);
    case 4:
    case 5:
    case 6: return StepTakeQuest(nNow);
    case 7: return Dispatch(nNow);
    case 8:
    case 9: return StepHandIn(nNow);
    case 10: return StepPrize(nNow);
    case 11: return MethodStep11(nNow);
    case 12: return MethodStep12(nNow);
    case 13: return MethodStep13(nNow);
    case 14: return MethodStep14(nNow);
    case 15: return StepRoom(nNow);
    case 16:
    case 17:
    case 18:
    case 19: return StepShopTrip(nNow);
    case 20:
    case 21:
    case 22: return StepGive(nNow);
    case 23: return StallStep23(nNow);
    case 24: return StallStep24(nNow);
    case 25: return StallStep25(nNow);
    }
    // A step number without a handler returns to the start instead of leaving the runner stuck.
    Restart(0, 0, 0);
    return Ending::Wait;
}
