/*
 * Fills the window from the server's records and turns the player's clicks into numbered commands.
 * UpdateData writes the full state, and UpdateInterfacePri changes single amounts in between. A
 * turn result is held back: UpdateData keeps the old and new amounts and sets m_nRunImg, then
 * Breathe rolls the dice, shows the result and starts the count-ups by setting the m_nRunNumber
 * steps, where 0 means idle. Clicks that need a number go through AskNumber, and the dialog's
 * reply reaches OnAnswer, which checks the range before sending.
 */
#include "ui/game/VBottleGame.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "host/app/Clock.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr unsigned kLeaveTable = 16;
constexpr unsigned kStopOwner = 24;
// These numbers go out with the dialog and come back to OnAnswer. A bet is kFirstBet plus the
// slot, so slots 0 to 5 use 4 to 9 and kLastBet must follow kSlots.
enum Request : int { kTurns = 0, kPutIn = 1, kTakeOut = 2, kStop = 3, kFirstBet = 4, kLastBet = 9 };
/// Amounts that change by more than this count up over 49 heartbeats.
constexpr int kShownAtOnce = 99;
constexpr int kCountSteps = 50;
// m_nRunImg runs from 1 to 39; the heartbeat that makes it 40 ends the roll.
constexpr int kDiceSteps = 39;

struct Range {
    int nMin, nMax;
    unsigned uCommand;
    const char* message;
};

/// The requests that send a number, with their ranges and what an invalid number says.
Range RangeOf(uintptr_t uRequest)
{
    switch (uRequest) {
    case kTurns: return {1, 500, 14, "Số lượt nhập vào không hợp lệ."_tcvn};
    case kPutIn: return {1, 50000, 15, "Số Xu nạp vào không hợp lệ."_tcvn};
    case kTakeOut: return {1, 50000, 23, "Số Xu rút ra không hợp lệ."_tcvn};
    // OnAnswer has already handled kStop and refused numbers above 9, so 4 to 9 remain. A bet on
    // slot 2 is request 6 and goes out as command 19.
    default: return {1, 10000, static_cast<unsigned>(uRequest + 13), "Số Xu đặt cược không hợp lệ."_tcvn};
    }
}

void SendWord(unsigned uCommand, int nValue)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, uCommand, nValue);
}

std::string Xu(int nValue)
{
    return FormatText("%d Xu", nValue);
}

} // namespace

VBottleGame::VBottleGame() : KGameWindow({.file = R"(\Ui\Ui3\bottlegame.ini)"})
{
    AddButton(m_Close, "CloseBtn", [] { CloseWindow(false); });
    const std::pair<KWndText32*, const char*> texts[] = {
        {&m_TimeCountTxt, "TimeCountTxt"},   {&m_OwnerTxt, "OwnerTxt"},       {&m_OwnerMoneyTxt, "OwnerMoneyTxt"},
        {&m_RemainTurnTxt, "RemainTurnTxt"}, {&m_BetLimitTxt, "BetLimitTxt"}, {&m_PrevSumTxt, "PrevSumTxt"},
        {&m_MoneyAccTxt, "MoneyAccTxt"},     {&m_MyMoneyTxt, "MyMoneyTxt"}};
    for (const auto& [pText, section] : texts)
        AddControl(*pText, section);
    AddButton(m_WithdrawBtn, "WithdrawBtn", [this] { AskNumber(kTakeOut, "Rút Xu"_tcvn); });
    AddButton(m_SendToBtn, "SendToBtn", [this] { AskNumber(kPutIn, "Nạp Xu"_tcvn); });
    for (int n = 0; n < kDice; ++n)
        AddControl(m_DealImage[n], fmt::format("DealImage_{}", n));
    for (int n = 0; n < kSlots; ++n) {
        AddControl(m_TotalBetTxt[n], fmt::format("TotalBet_{}", n));
        AddControl(m_MyBetTxt[n], fmt::format("MyBet_{}", n));
        AddButton(m_AddBetBtn[n], fmt::format("AddBet_{}", n),
                  [this, n] { AskNumber(kFirstBet + n, "Đặt cược"_tcvn); });
    }
    AddControl(m_InfoText, "InfoTxt");
    AddButton(m_SignBtn, "SignBtn", [this] { AskNumber(kTurns, "Số lượt làm chủ phòng"_tcvn); });
    AddButton(m_StopBtn, "StopBtn", [this] {
        UIMessageBox("Bạn thật sự muốn dừng cuộc chơi và lấy lại số lượt làm chủ phòng?"_tcvn, this, "Đồng ý"_tcvn,
                     "Không"_tcvn, kStop);
    });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnAnswer(uParam, nParam); });
}

std::unique_ptr<KIniFile> VBottleGame::OpenScheme(std::string_view /*folder*/) const
{
    return Wnd_OpenScheme({}, R"(\Ui\Ui3\bottlegame.ini)");
}

VBottleGame* VBottleGame::OpenWindow(const ByteSpan* pPack)
{
    VBottleGame* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->UpdateData(pPack);
    return pSelf;
}

void VBottleGame::CloseWindow(bool bDestroy)
{
    VBottleGame* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // Read before the base call, because with bDestroy the object may be gone afterwards.
    const bool bShown = pSelf->IsVisible();
    KGameWindow::CloseWindow(bDestroy);
    if (bShown)
        SendWord(kLeaveTable, 0);
}

void VBottleGame::AskNumber(int nRequest, std::string_view title)
{
    // One number at a time: a bet closes whatever dialog is open before it asks.
    KUiGetString::CloseWindow(true);
    KUiGetString::OpenWindow(title, "", this, static_cast<uintptr_t>(nRequest), 1, 9, false, 0, true);
}

void VBottleGame::OnAnswer(uintptr_t uRequest, intptr_t nNumber)
{
    // For the confirmation box nNumber is the answer, not an amount: 0 sends the stop, anything
    // else drops it.
    if (uRequest == kStop) {
        if (nNumber == 0)
            SendWord(kStopOwner, 0);
        return;
    }
    if (uRequest > kLastBet)
        return;
    const Range range = RangeOf(uRequest);
    // Both ends are allowed. The test runs on the full intptr_t, so the cast to int below cannot
    // cut the number short.
    if (nNumber < range.nMin || nNumber > range.nMax) {
        UIMessageBox(range.message);
        return;
    }
    SendWord(range.uCommand, static_cast<int>(nNumber));
}

void VBottleGame::ShowOwnMoney()
{
    const intptr_t nXu = g_pCoreShell ? g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 1, 0) : 0;
    m_MyMoneyTxt.SetText(Xu(static_cast<int>(nXu)));
}

void VBottleGame::ShowDice(const std::array<uint8_t, kDice>& frames)
{
    for (int n = 0; n < kDice; ++n)
        m_DealImage[n].SetFrame(frames[n]);
}

void VBottleGame::UpdateData(const ByteSpan* pPack)
{
    if (!pPack)
        return;
    if (const auto sync = ByteReader(*pPack).Peek<BOTTLE_SYNC>())
        UpdateData(*sync);
}

void VBottleGame::UpdateData(const BOTTLE_SYNC& sync)
{
    // The owner's name ends at 31 bytes: the last byte of its field is the update kind.
    const std::string_view owner = FieldText(std::span(sync.szOwner).first(sizeof sync.szOwner - 1));
    const uint8_t nKind = static_cast<uint8_t>(sync.szOwner[sizeof sync.szOwner - 1]);
    m_nSecTime = sync.wSecTime;
    m_TimeCountTxt.SetText(FormatText("%d", m_nSecTime));
    m_OwnerTxt.SetText(owner);
    m_RemainTurnTxt.SetText(FormatText("%d", sync.wRemainTurn));
    m_BetLimitTxt.SetText(FormatText("%d->%d Xu", sync.wLimitMin, sync.wLimitMax));
    // An update cuts short a running roll or count-up; the branches below either write the amounts
    // at once or leave them for the end of a new roll.
    m_nRunNumber1 = m_nRunNumber2 = m_nRunNumber3 = 0;
    m_nRunImg = 0;
    if (nKind == kTurnResult) {
        // The old amount is the last target, not the figure on screen, so a count that was cut
        // short does not falsify the next one. A change from 1000 to 1080 is written at once,
        // while 1000 to 1600 waits for the dice. The difference is taken in 64 bits because it may
        // not fit in an int.
        m_nOldOwnerMoney = m_nOwnerMoney;
        m_nOwnerMoney = sync.nOwnerMoney;
        if (std::abs(int64_t{m_nOwnerMoney} - m_nOldOwnerMoney) <= kShownAtOnce)
            m_OwnerMoneyTxt.SetText(Xu(m_nOwnerMoney));
        m_nPrevSum = sync.nPrevSum;
        if (std::abs(int64_t{m_nPrevSum}) <= kShownAtOnce)
            m_PrevSumTxt.SetText(Xu(m_nPrevSum));
        m_nOldMoneyAcc = m_nMoneyAcc;
        m_nMoneyAcc = sync.nMoneyAcc;
        if (std::abs(int64_t{m_nMoneyAcc} - m_nOldMoneyAcc) <= kShownAtOnce)
            m_MoneyAccTxt.SetText(Xu(m_nMoneyAcc));
        std::ranges::copy(sync.btResult, m_btResult.begin());
        m_nRunImg = 1;
        m_StopBtn.Enable(false);
    } else {
        // Old and new are made equal, so there is nothing to count. The stop button is turned on
        // here because a roll cut short by this update never reaches the line in Breathe that does
        // it.
        m_nOwnerMoney = m_nOldOwnerMoney = sync.nOwnerMoney;
        m_nPrevSum = sync.nPrevSum;
        m_nMoneyAcc = m_nOldMoneyAcc = sync.nMoneyAcc;
        m_OwnerMoneyTxt.SetText(Xu(m_nOwnerMoney));
        m_PrevSumTxt.SetText(Xu(m_nPrevSum));
        m_MoneyAccTxt.SetText(Xu(m_nMoneyAcc));
        m_StopBtn.Enable(true);
    }
    ShowOwnMoney();

    KUiPlayerBaseInfo self;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(self), 0);
    const bool bHasOwner = !owner.empty();
    // Ownership is decided by name. Without the bHasOwner test an empty own name would match an
    // empty owner.
    const bool bIsOwner = bHasOwner && owner == FieldText(std::span(self.Name).first(sizeof self.Name - 1));
    m_bShowMaster = (sync.btRest & 2) != 0;
    const bool bClosed = (sync.btRest & 1) != 0;
    for (int n = 0; n < kSlots; ++n) {
        m_TotalBetTxt[n].SetText(Xu(sync.wTotalBet[n]));
        m_MyBetTxt[n].SetText(Xu(sync.wMyBet[n]));
        m_AddBetBtn[n].Enable(!bIsOwner && !bClosed && bHasOwner);
    }
    // For a turn result the faces would give away the outcome before the roll, so Breathe shows
    // them at its end.
    if (nKind != kTurnResult) {
        std::array<uint8_t, kDice> frames;
        std::ranges::copy(sync.btResult, frames.begin());
        ShowDice(frames);
    }
    if (!bHasOwner) {
        m_StopBtn.Hide();
        m_SignBtn.Show();
        m_InfoText.SetText("Chưa có chủ phòng. Nhấn 'Đăng ký' để làm chủ phòng."_tcvn);
        return;
    }
    // Both buttons go first; the stop button comes back just for the owner while betting is
    // closed.
    m_SignBtn.Hide();
    m_StopBtn.Hide();
    if (!bIsOwner)
        m_InfoText.SetText(bClosed ? "Hãy đợi lượt mới bắt đầu để đặt cược."_tcvn
                                   : "Cuộc chơi đang diễn ra. Nhấn dấu cộng ở ô để đặt cược."_tcvn);
    else if (!bClosed)
        m_InfoText.SetText("Cuộc chơi đang diễn ra. Chủ phòng không thể đặt cược."_tcvn);
    else {
        m_StopBtn.Show();
        m_InfoText.SetText("Bạn là chủ phòng. Hãy đợi lượt mới."_tcvn);
    }
}

void VBottleGame::UpdateInterfacePri(unsigned uParam, int nParam)
{
    // Both numbers set m_nMoneyAcc, and 0 also refreshes the player's own money. With old and new
    // equal, a waiting count-up does not start and a running one shows nParam from then on.
    if (uParam == 0 || uParam == 7) {
        m_nMoneyAcc = m_nOldMoneyAcc = nParam;
        m_MoneyAccTxt.SetText(Xu(nParam));
        if (uParam == 0) {
            ShowOwnMoney();
            UiSoundPlay(UI_SI_MONEY_CASH);
        }
    } else if (uParam >= 1 && uParam <= 6) {
        // Numbers 1 to 6 are the player's bets on slots 0 to 5; 8 to 13 below are the slots'
        // totals, so 10 writes slot 2.
        m_MyBetTxt[uParam - 1].SetText(Xu(nParam));
        UiSoundPlay(UI_SI_PICKPUT_ITEM);
    } else if (uParam >= 8 && uParam <= 13) {
        m_TotalBetTxt[uParam - 8].SetText(Xu(nParam));
        UiSoundPlay(UI_SI_PICKPUT_ITEM);
    }
}

bool VBottleGame::CountUp(int& nStep, KWndText32& text, int nFrom, int nTo, bool bMayTick)
{
    if (nStep < 1)
        return false;
    if (nStep >= kCountSteps - 1) {
        text.SetText(Xu(nTo));
        nStep = 0;
        return false;
    }
    // The division drops the remainder, so step 49 has to write nTo itself. From 1000 to 1620 a
    // step is 12: step 1 shows 1012, step 48 shows 1576, and step 49 jumps to 1620.
    text.SetText(Xu(nFrom + nStep * ((nTo - nFrom) / kCountSteps)));
    const bool bTick = bMayTick && (nStep % 2) == 1;
    if (bTick)
        UiSoundPlay(UI_SI_OVER_OUTGAME_WND_BTN);
    ++nStep;
    return bTick;
}

void VBottleGame::Breathe()
{
    // Eighteen heartbeats take one off the time, down to 0. m_nLoop runs on across updates, so the
    // first step after a new time comes within 1 to 18 heartbeats.
    if (++m_nLoop % 18 == 0 && m_nSecTime > 0)
        m_TimeCountTxt.SetText(FormatText("%d", --m_nSecTime));
    // Counts that run together tick on the same steps, so bTicked is passed on to keep it to one
    // sound a heartbeat. CountUp stands left of the || below so that the count moves even after a
    // tick.
    bool bTicked = CountUp(m_nRunNumber1, m_OwnerMoneyTxt, m_nOldOwnerMoney, m_nOwnerMoney, true);
    bTicked = CountUp(m_nRunNumber2, m_PrevSumTxt, 0, m_nPrevSum, !bTicked) || bTicked;
    CountUp(m_nRunNumber3, m_MoneyAccTxt, m_nOldMoneyAcc, m_nMoneyAcc, !bTicked);

    if (m_nRunImg < 1)
        return;
    if (m_nRunImg == 1) {
        // The dice start on separate pairs of frames: 0 or 1, 2 or 3, 4 or 5. Later they move on
        // even steps.
        for (int n = 0; n < kDice; ++n)
            m_DealImage[n].SetFrame(n * 2 + host::Random() % 2);
        UiSoundPlay(UI_SI_PIGEON_FLY);
    } else if (m_nRunImg % 2 == 0) {
        for (KWndImage& die : m_DealImage)
            die.NextFrame();
    }
    if (++m_nRunImg <= kDiceSteps)
        return;
    // The limits used in UpdateData pick out the amounts not yet written. Their first step shows
    // on the next heartbeat, because the CountUp calls above have already run.
    m_nRunImg = 0;
    ShowDice(m_btResult);
    if (std::abs(int64_t{m_nOwnerMoney} - m_nOldOwnerMoney) > kShownAtOnce)
        m_nRunNumber1 = 1;
    if (std::abs(int64_t{m_nPrevSum}) > kShownAtOnce)
        m_nRunNumber2 = 1;
    if (std::abs(int64_t{m_nMoneyAcc} - m_nOldMoneyAcc) > kShownAtOnce)
        m_nRunNumber3 = 1;
    UiSoundPlay(UI_SI_CHAT_MESSAGE);
    m_StopBtn.Enable(true);
}
