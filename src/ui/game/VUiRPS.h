// The rock-paper-scissors duel: two players stake silver and Xu, choose a hand each, and the server announces the
// result. A duel may cost one item of a kind that the server names. Engine thread only.
//
// How the core's reports reach it:
//
// | report                               | call                                                        |
// |--------------------------------------|-------------------------------------------------------------|
// | open interface 6 / 7 (V1Value1Name)  | OpenWindow(info, true) / OpenWindow(info, false)            |
// | open interface 8                     | the duel ended: CloseWindow(false)                          |
// | setting 6 / 7 (V2ValueInfo)          | SelfDoneBet(values, true) / SelfDoneBet(values, false)      |
// | setting 8                            | SelfFinalBegin()                                            |
// | setting 9 (V2ValueInfo)              | SelfFinalResult({value1 & 255, value2}, value1 >> 8)        |
// | setting 10 (V2ValueInfo)             | AddInformation(value1)                                      |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class VUiRPS : public KGameWindow<VUiRPS, KWndMovingImage> {
public:
    VUiRPS();

    static VUiRPS* OpenWindow(const V1Value1Name* pInfoSet, bool bActive);
    /// With bSendPak the player leaves the duel; the cost item goes back; the window is destroyed.
    static void CloseWindow(bool bSendPak);
    void OnCancel() { CloseWindow(true); }
    void Show(bool bActive);

    void SelfDoneBet(const V2ValueInfo* pInfo, bool bActive);
    void SelfFinalBegin();
    void SelfFinalResult(const V2ValueInfo* pInfo, unsigned char nResult);
    void AddInformation(int nMsg);
    /// The duel's steps as the core reports them (the table above).
    static void OnSetting(unsigned uStep, const V2ValueInfo* pValues);
    /// "%d lượng", "%d vạn lượng" or "%d vạn %d lượng".
    static std::string SilverText(int nSilver);

    KWndLabeledButton m_OkBtn;
    KWndButton m_CancelBtn;
    KWndText128 m_InfoText, m_ErrorText; ///< The longest message has 107 bytes.
    KWndText m_RivalName;
    KWndImage m_MoneyIcon, m_CoinIcon;
    KWndText m_MoneyText;
    KWndButton m_MoneyInputBtn;
    KWndText m_CoinText;
    KWndButton m_CoinInputBtn;
    KWndImage m_myMoneyIcon, m_myCoinIcon;
    KWndText m_myMoneyText, m_myCoinText;
    KWndButton m_RockBtn, m_PaperBtn, m_ScissorsBtn;
    KWndImage m_Result;
    KWndObjectBox m_CostItemBox;
    KWndText m_CostItemText;
    int m_nCurBetMoney = 0;
    int m_nCurBetCoin = 0;
    int m_nCostItemIdx = 0;
    VSampleItem m_sCostItem;
    int m_nStep = 0;
    std::string m_szCostItemName;
    std::array<std::string, 3> m_szRetImg;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    void OnOk();
    void OnAnswer(uintptr_t uRequest, intptr_t nNumber);
    void AskNumber(int nRequest);
    void SelectHand(int nHand);
    int SelectedHand() const;
    void EnableHands(bool bEnable);
    void EnableStakes(bool bEnable);
    void ShowStakes();
    /// Own silver and Xu, less the stakes when bLessStakes.
    void ShowOwnMoney(bool bLessStakes);
    void ShowCostCount(int nLess);
    bool HasCostItem() const;
    int64_t OwnMoney(int nKind) const;
};

/// How the in-game closers treat the duel: a shown one is left and destroyed, a hidden one is left alone.
struct VUiRPSPanel {
    static VUiRPS* GetIfVisible() { return VUiRPS::GetIfVisible(); }
    static void CloseWindow()
    {
        if (VUiRPS::GetIfVisible())
            VUiRPS::CloseWindow(true);
    }
};
