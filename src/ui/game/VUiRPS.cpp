/*
 * Leads one player through a duel of stakes and hands, with m_nStep telling OnOk what the main
 * button means: 0 proposes stakes, 1 accepts the rival's, 2 plays the chosen hand. OnOk checks
 * locally and sends a request, and the server's answers arrive through OnSetting, which moves the
 * duel on. SelfDoneBet shows the agreed figures, SelfFinalBegin opens the hands to both, and
 * SelfFinalResult shows the outcome and returns to step 0. An optional cost item is looked up in
 * the bag before a request goes out.
 */
#include "ui/game/VUiRPS.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/GameEnums.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/game/GameItems.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

// These values serve both as the dialog's request number and as the kind of money asked of the
// core, so they cannot be renumbered for one use alone.
enum Stake : int { kSilver = 0, kXu = 1 };
enum Duel : uintptr_t { kPropose = 4, kAccept = 5, kPlay = 6 };
// Equal to 50,000 times 10,000, the limit that the message in OnAnswer names.
constexpr int kMaxSilver = 500000000;
/// A bag holds at most this much silver.
constexpr int64_t kBagLimit = 2000000000;
constexpr int kTenThousand = 10000;

void Request(uintptr_t uCommand, intptr_t nParam)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, uCommand, nParam);
}

} // namespace

VUiRPS::VUiRPS() : KGameWindow({.file = "uiRPS.ini"})
{
    AddButton(m_OkBtn, "btnPlay", [this] { OnOk(); });
    AddButton(m_CancelBtn, "btnClose", [this] { OnCancel(); });
    AddControl(m_InfoText, "InfoTxt");
    AddControl(m_ErrorText, "ErrorText");
    AddControl(m_RivalName, "RivalName");
    AddControl(m_MoneyIcon, "MoneyIcon");
    AddControl(m_CoinIcon, "CoinIcon");
    AddControl(m_MoneyText, "MoneyTxt");
    AddButton(m_MoneyInputBtn, "MoneyInput", [this] { AskNumber(kSilver); });
    AddControl(m_CoinText, "CoinText");
    AddButton(m_CoinInputBtn, "CoinInput", [this] { AskNumber(kXu); });
    AddControl(m_myMoneyIcon, "myMoneyIcon");
    AddControl(m_myCoinIcon, "myCoinIcon");
    AddControl(m_myMoneyText, "myMoneyText");
    AddControl(m_myCoinText, "myCoinText");
    AddButton(m_RockBtn, "RockBtn", [this] { SelectHand(1); });
    AddButton(m_PaperBtn, "PaperBtn", [this] { SelectHand(2); });
    AddButton(m_ScissorsBtn, "ScissorsBtn", [this] { SelectHand(3); });
    AddControl(m_Result, "RetImg");
    AddControl(m_CostItemBox, "CostItemBox");
    game::Accept(m_CostItemBox);
    AddControl(m_CostItemText, "CostItemText");
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnAnswer(uParam, nParam); });
}

std::unique_ptr<KIniFile> VUiRPS::OpenScheme(std::string_view /*folder*/) const
{
    return Wnd_OpenScheme({}, "uiRPS.ini");
}

void VUiRPS::OnSchemeLoaded(const KIniFile& ini)
{
    // The order must match the hand numbers 1, 2 and 3, because SelfFinalResult looks a picture up
    // by hand minus one.
    m_szRetImg = {ini.GetString("RockBtn", "Image", "", 51), ini.GetString("PaperBtn", "Image", "", 51),
                  ini.GetString("ScissorsBtn", "Image", "", 51)};
    ShowStakes();
    ShowOwnMoney(false);
}

std::string VUiRPS::SilverText(int nSilver)
{
    // 9999 is written plainly, 30000 as 3 vạn, and 25000 as 2 vạn 5000. Negative amounts also end
    // here and are written plainly.
    if (nSilver < kTenThousand)
        return FormatText("%d lượng"_tcvn, nSilver);
    if (nSilver % kTenThousand == 0)
        return FormatText("%d vạn lượng"_tcvn, nSilver / kTenThousand);
    return FormatText("%d vạn %d lượng"_tcvn, nSilver / kTenThousand, nSilver % kTenThousand);
}

int64_t VUiRPS::OwnMoney(int nKind) const
{
    return g_pCoreShell ? g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, static_cast<uintptr_t>(nKind), 0) : 0;
}

void VUiRPS::ShowStakes()
{
    m_MoneyText.SetText(SilverText(m_nCurBetMoney));
    m_CoinText.SetText(FormatText("%d Xu", m_nCurBetCoin));
}

void VUiRPS::ShowOwnMoney(bool bLessStakes)
{
    // The stakes are taken off for display alone, while they are on the table; the core's figures
    // are not touched.
    const int64_t nSilver = OwnMoney(kSilver) - (bLessStakes ? m_nCurBetMoney : 0);
    const int64_t nXu = OwnMoney(kXu) - (bLessStakes ? m_nCurBetCoin : 0);
    m_myMoneyText.SetText(SilverText(static_cast<int>(nSilver)));
    m_myCoinText.SetText(FormatText("%d Xu", static_cast<int>(nXu)));
}

bool VUiRPS::HasCostItem() const
{
    // Index 0 means the duel has no cost item, so there is nothing to own.
    return m_nCostItemIdx == 0 || game::CountInBag(m_sCostItem) > 0;
}

void VUiRPS::ShowCostCount(int nLess)
{
    // nLess is 1 while hands are being chosen, which shows the item as already spent, and 0 once
    // the result is in.
    if (m_nCostItemIdx != 0)
        m_CostItemText.SetText(FormatText("%d", game::CountInBag(m_sCostItem) - nLess));
}

void VUiRPS::EnableHands(bool bEnable)
{
    for (KWndButton* pHand : {&m_RockBtn, &m_PaperBtn, &m_ScissorsBtn})
        pHand->Enable(bEnable);
}

void VUiRPS::EnableStakes(bool bEnable)
{
    m_OkBtn.Enable(bEnable);
    m_MoneyInputBtn.Enable(bEnable);
    m_CoinInputBtn.Enable(bEnable);
}

VUiRPS* VUiRPS::OpenWindow(const V1Value1Name* pInfoSet, bool bActive)
{
    VUiRPS* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    // The Show(bool) of this class hides the base's Show without arguments, so the base one is
    // called by its full name.
    pSelf->KGameWindow::Show();
    pSelf->m_nStep = 0;
    pSelf->m_Result.Hide();
    pSelf->EnableHands(false);
    if (pInfoSet) {
        pSelf->m_RivalName.SetText(FieldText(pInfoSet->szName));
        // One 32-bit number packs the item: 4 bits of genre, 14 of detail, 14 of part. 0x60004012
        // gives genre 6, detail 1 and part 18. It is made unsigned first so that a set top bit is
        // not dragged along by the shift.
        const auto nValue = static_cast<uint32_t>(pInfoSet->nValue);
        pSelf->m_sCostItem = {.genre = static_cast<uint8_t>(nValue >> 28),
                              .detail = static_cast<int16_t>((nValue >> 14) & 0x3FFF),
                              .part = static_cast<int16_t>(nValue & 0x3FFF)};
        game::Release(pSelf->m_nCostItemIdx);
        pSelf->m_CostItemBox.HoldObject(0, 0);
        const VSampleItem& cost = pSelf->m_sCostItem;
        // A zero in any of the three numbers means no sample is made and no cost is shown.
        if (cost.genre != 0 && cost.detail != 0 && cost.part != 0) {
            pSelf->m_nCostItemIdx = game::MakeSample(cost);
            pSelf->m_szCostItemName = game::ItemName(pSelf->m_nCostItemIdx);
            game::Show(pSelf->m_CostItemBox, pSelf->m_nCostItemIdx);
            pSelf->ShowCostCount(0);
        }
    }
    pSelf->Show(bActive);
    return pSelf;
}

void VUiRPS::Show(bool bActive)
{
    m_InfoText.SetText(bActive ? "Bạn cần đặt ngân lượng hoặc tiền xu, rồi nhấn 'Bắt Đầu'!"_tcvn
                               : "Đối thủ đang đặt tiền cược. Vui lòng đợi giây lát."_tcvn);
    EnableStakes(bActive);
}

void VUiRPS::CloseWindow(bool bSendPak)
{
    if (!m_pSelf)
        return;
    // The server is told of the cancel when the caller asks for it; the window is destroyed either
    // way.
    if (bSendPak && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, STATUS_CANCELRPS, 0);
    KGameWindow::CloseWindow(true);
}

void VUiRPS::OnDestroy()
{
    m_CostItemBox.HoldObject(0, 0);
    game::Release(m_nCostItemIdx);
    KGameWindow::OnDestroy();
}

void VUiRPS::AskNumber(int nRequest)
{
    // Both stakes share one dialog, so an open one is closed before the next question.
    KUiGetString::CloseWindow(true);
    KUiGetString::OpenWindow(nRequest == kSilver ? "Đặt ngân lượng"_tcvn : "Đặt tiền xu"_tcvn, "", this,
                             static_cast<uintptr_t>(nRequest), 1, 10, false, 0, true);
}

void VUiRPS::OnAnswer(uintptr_t uRequest, intptr_t nNumber)
{
    if (uRequest == kSilver) {
        // Zero is allowed and takes the stake back. A refused number leaves the earlier stake as
        // it was.
        if (nNumber < 0 || nNumber > kMaxSilver) {
            UIMessageBox("Số tiền bạn nhập vào không hợp lệ. Tối thiểu là 0; tối đa là 50.000 vạn lượng"_tcvn);
            return;
        }
        m_nCurBetMoney = static_cast<int>(nNumber);
    } else if (uRequest == kXu) {
        // intptr_t can be wider than int, so the upper bound is tested before the cast.
        if (nNumber < 0 || nNumber > INT32_MAX) {
            UIMessageBox("Số Xu bạn nhập vào không hợp lệ."_tcvn);
            return;
        }
        m_nCurBetCoin = static_cast<int>(nNumber);
    }
    ShowStakes();
}

void VUiRPS::SelectHand(int nHand)
{
    // The checked button is the sole record of the choice, and SelectedHand reads it back when the
    // player presses play. nHand must be 1 to 3, since it also indexes the texts below.
    m_RockBtn.CheckButton(nHand == 1);
    m_PaperBtn.CheckButton(nHand == 2);
    m_ScissorsBtn.CheckButton(nHand == 3);
    static const char* const kChosen[] = {"Bạn đã chọn Búa. Nhấn 'Chơi' để hoàn thành."_tcvn,
                                          "Bạn đã chọn Bao. Nhấn 'Chơi' để hoàn thành."_tcvn,
                                          "Bạn đã chọn Kéo. Nhấn 'Chơi' để hoàn thành."_tcvn};
    m_InfoText.SetText(kChosen[nHand - 1]);
}

int VUiRPS::SelectedHand() const
{
    return m_RockBtn.IsButtonChecked() ? 1 : m_PaperBtn.IsButtonChecked() ? 2 : m_ScissorsBtn.IsButtonChecked() ? 3 : 0;
}

void VUiRPS::OnOk()
{
    if (m_nStep == 0) {
        const int64_t nSilver = OwnMoney(kSilver);
        // The first failed test gives the message. One stake above zero is enough. The bag test
        // counts held silver plus the stake in 64 bits: 1,600,000,000 with a stake of 500,000,000
        // is refused, while a sum of exactly 2,000,000,000 passes.
        if (m_nCurBetMoney <= 0 && m_nCurBetCoin <= 0)
            m_ErrorText.SetText("Bạn vẫn chưa đặt ngân lượng hoặc tiền xu! Không thể bắt đầu!"_tcvn);
        else if (nSilver < m_nCurBetMoney)
            m_ErrorText.SetText("Bạn không có đủ số ngân lượng! Vui lòng đặt lại!"_tcvn);
        else if (nSilver + m_nCurBetMoney >= kBagLimit + 1)
            m_ErrorText.SetText("Số tiền trong hành trang vượt hạn mức. Không thể bắt đầu."_tcvn);
        else if (OwnMoney(kXu) < m_nCurBetCoin)
            m_ErrorText.SetText("Bạn không có đủ số tiền xu! Vui lòng đặt lại!"_tcvn);
        else if (!HasCostItem())
            m_ErrorText.SetText(FormatText("Bạn không có %s! Không thể bắt đầu!"_tcvn, m_szCostItemName));
        else {
            const V2ValueInfo stakes{m_nCurBetMoney, m_nCurBetCoin};
            Request(kPropose, ParamOf(stakes));
        }
    } else if (m_nStep == 1) {
        if (!HasCostItem())
            m_ErrorText.SetText(FormatText("Bạn không có %s! Không thể tiếp tục!"_tcvn, m_szCostItemName));
        else
            Request(kAccept, 0);
    } else if (m_nStep == 2) {
        const int nHand = SelectedHand();
        if (nHand == 0)
            m_ErrorText.SetText("Bạn vẫn chưa chọn 1 hình thức: Búa hoặc Bao hoặc Kéo."_tcvn);
        else if (!HasCostItem())
            m_ErrorText.SetText(FormatText("Bạn không có %s! Không thể tiếp tục!"_tcvn, m_szCostItemName));
        else {
            // The buttons are locked before the request goes out, so the hand cannot be changed or
            // sent twice; the next message from the server opens them again as needed.
            m_InfoText.SetText("Bạn đã chọn xong. Vui lòng đợi đối thủ lựa chọn hình thức."_tcvn);
            m_OkBtn.Enable(false);
            EnableHands(false);
            Request(kPlay, nHand);
        }
    }
}

void VUiRPS::SelfDoneBet(const V2ValueInfo* pInfo, bool bActive)
{
    if (!pInfo)
        return;
    // The server's figures replace the local ones, so both sides show the same stakes.
    m_nCurBetMoney = pInfo->nValue1;
    m_nCurBetCoin = pInfo->nValue2;
    ShowStakes();
    if (bActive) {
        m_InfoText.SetText("Chờ đối thủ chấp nhận mức tiền cược của bạn."_tcvn);
        // The proposer stays at step 0 with the button off and waits for SelfFinalBegin.
        EnableStakes(false);
        ShowOwnMoney(true);
        return;
    }
    m_InfoText.SetText("Đối thủ đã chốt mức tiền cược. Nếu bạn đồng ý, nhấn 'Chấp nhận' để bắt đầu chơi."_tcvn);
    m_OkBtn.SetLabel("Chấp nhận"_tcvn);
    // Just the main button is turned on: the rival can accept these stakes but not edit them.
    m_OkBtn.Enable(true);
    m_nStep = 1;
}

void VUiRPS::SelfFinalBegin()
{
    m_InfoText.SetText("Bạn hãy chọn Búa hoặc Bao hoặc Kéo. Rồi nhấn 'Chơi' để hoàn thành."_tcvn);
    m_nStep = 2;
    m_OkBtn.SetLabel("Chơi"_tcvn);
    m_OkBtn.Enable(true);
    EnableHands(true);
    m_Result.Hide();
    m_ErrorText.SetText("");
    // Both players now have their stakes on the table, so the amounts are shown without them.
    ShowOwnMoney(true);
    ShowCostCount(1);
}

void VUiRPS::SelfFinalResult(const V2ValueInfo* pInfo, unsigned char nResult)
{
    if (!pInfo)
        return;
    // Three pictures: a hand outside them shows none.
    if (pInfo->nValue1 >= 1 && pInfo->nValue1 <= 3 && !m_szRetImg[pInfo->nValue1 - 1].empty()) {
        m_Result.SetImage(m_szRetImg[pInfo->nValue1 - 1]);
        m_Result.SetFrame(1);
        m_Result.Show();
    } else {
        m_Result.Hide();
    }
    // Back to the stakes for another round. The current stakes are kept, so the next proposer can
    // start again without typing them.
    m_nStep = 0;
    m_OkBtn.SetLabel("Bắt Đầu"_tcvn);
    EnableHands(false);
    // A value other than 0 means this player proposes the next stakes; with 0 the stake buttons
    // stay off and the rival proposes.
    const bool bAgain = pInfo->nValue2 != 0;
    m_InfoText.SetText(bAgain ? "Hãy nhấn 'Bắt Đầu' để chơi lượt mới! Bạn có thể thay đổi mức tiền cược."_tcvn
                              : "Đối thủ đang đặt tiền cược cho lượt mới. Vui lòng đợi giây lát."_tcvn);
    EnableStakes(bAgain);
    m_ErrorText.SetText(nResult == 1 ? "Kết quả: Ván này hòa nhau! Bất phân thắng bại!"_tcvn
                        : nResult == 2 ? "Kết quả: Bạn thua ván này! Hy vọng bạn sẽ may mắn ở ván sau."_tcvn
                                       : "Kết quả: Chúc mừng bạn đã thắng!!! Bạn đã nhận được tiền thưởng!"_tcvn);
    ShowOwnMoney(false);
    ShowCostCount(0);
}

void VUiRPS::AddInformation(int nMsg)
{
    // Codes 0 to 2 and 5 concern the rival, 3 and 4 this player. Only the text changes; the step
    // and the buttons stay as they are, and other codes are ignored.
    switch (nMsg) {
    case 0: m_ErrorText.SetText("Xin lỗi! Đối phương không có đủ số ngân lượng"_tcvn); break;
    case 1: m_ErrorText.SetText("Xin lỗi! Số tiền trong hành trang đối phương vượt hạn mức"_tcvn); break;
    case 2: m_ErrorText.SetText("Xin lỗi! Đối phương không có đủ tiền Xu"_tcvn); break;
    case 3: m_ErrorText.SetText("Xin lỗi! Bạn không có đủ số ngân lượng"_tcvn); break;
    case 4: m_ErrorText.SetText("Xin lỗi! Bạn không có đủ tiền Xu"_tcvn); break;
    case 5: m_ErrorText.SetText(FormatText("Đối thủ không có %s. Không thể tiếp tục."_tcvn, m_szCostItemName)); break;
    }
}

void VUiRPS::OnSetting(unsigned uStep, const V2ValueInfo* pValues)
{
    // Messages that arrive while the window is closed or hidden are dropped.
    VUiRPS* pSelf = GetIfVisible();
    if (!pSelf)
        return;
    switch (uStep) {
    case UI_SETTING_DUEL_FIRST: pSelf->SelfDoneBet(pValues, true); break;
    case UI_SETTING_DUEL_FIRST + 1: pSelf->SelfDoneBet(pValues, false); break;
    case UI_SETTING_DUEL_FIRST + 2: pSelf->SelfFinalBegin(); break;
    case UI_SETTING_DUEL_FIRST + 3:
        if (pValues) {
            // The first value holds the hand in its low byte and the result in the next one.
            // 0x0203 is hand 3 with result 2, scissors and a loss. The hand is split off into a
            // copy, because the incoming record is const.
            const V2ValueInfo hand{pValues->nValue1 & 0xFF, pValues->nValue2};
            pSelf->SelfFinalResult(&hand, static_cast<unsigned char>(pValues->nValue1 >> 8));
        }
        break;
    case UI_SETTING_DUEL_FIRST + 4:
        if (pValues)
            pSelf->AddInformation(pValues->nValue1);
        break;
    }
}
