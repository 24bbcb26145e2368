// The go-home page of the auto-play window. Back in a town it runs the errands one step at a time: revive, unlock the
// storage, sell and store by the pick-up filter, take money, buy potions, a town-portal scroll and a repair, put
// money away, and travel back through the mover or to a training place. Engine thread only.
//
// | keys of [AutoPlayer] | what                                                                    |
// |----------------------|-------------------------------------------------------------------------|
// | H0..H21              | one per setting; H18 and H20 texts; H19 always written empty            |
//
// The storage password is kept sealed in a file of its own in the account's folder (StoragePassword), never in the
// settings file, whose text also goes to the offline-training service.
#pragma once

#include "base/settings/KIniFile.h"
#include "ui/autoplay/UiMove.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KWndForm.h"

#include <array>
#include <optional>
#include <vector>

/// A town of the go-home page, from the scheme.
struct VAuto_ShopPos {
    int mapidx = 0;
    VAuto_Coord Potion;
    VAuto_Coord Shop;
    std::array<char, 32> szPotion{}, szShop{}, szMove{};
    int nMoveCount = 0;
    std::array<VAuto_Coord, 4> Move{};
};

class UiHome : public KWndForm<KWndPage> {
public:
    static constexpr int kTowns = 7;
    static constexpr int kUnlisted = kTowns;

    UiHome();

    void SBreathe();
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    /// The mover point of this town nearest to the player, or (0, 0).
    void FindNearestMover(int& x, int& y) const;
    void UnLockRole() const;

    std::array<KWndButton, 3> m_BuyCK;
    std::array<KWndShadow, 3> m_BuySdw;
    std::array<KWndText32, 3> m_BuyEdit;
    std::array<KWndButton, 3> m_BuyPopBtn;
    std::array<KWndEdit32, 3> m_BuyNum;
    KWndButton m_GoStationChecker;
    KWndShadow m_GoStationShadow;
    KWndText32 m_GoStationEdit;
    KWndButton m_GoStationPopupBtn;
    KWndButton m_GoChecker;
    KWndShadow m_GoShadow;
    KWndText32 m_GoEdit;
    KWndButton m_GoPopupBtn;
    KWndMessageListBox m_GoIndex;
    KWndButton m_BuyTDPChecker, m_SellItemCK, m_ReturnCK, m_HoldMoneyCK, m_GetMoneyCK;
    KWndEdit32 m_GetMoneyEdit;
    KWndEdit32 m_PassEdit; ///< Masked.
    KWndEdit32 m_HoldMoneyEdit;
    KWndButton m_TurnBackOldCK;

    std::array<int16_t, 3> m_BuySel{};
    int16_t m_GoStationSel = 0;
    int16_t m_GoSel = 0;
    std::array<VAuto_ShopPos, kTowns> m_sBuyPos{};
    VAuto_Coord m_PotionEx1, m_PotionEx2;

    uint32_t m_uLoop = 0;
    int16_t m_StepNo = 0;
    int16_t m_TDPLoop = 0;
    int16_t m_nMapNo = kUnlisted;
    int16_t m_nMoveNo = -1;
    int16_t m_nGoTime = 0;
    uint8_t m_FindDialogCount = 0;
    uint8_t m_bDoneClearAntiGL = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ReadTowns(const KIniFile& ini);
    void SelectBuy(int nEntry, int nSel);
    void SelectStation(int nSel);
    void SelectPlace(int nSel);
    void PopUpBuy(int nEntry);
    void PopUp_GotoStation();
    void TownStep();
    void RunStep(int nStep);
    void GoTo(int nStep, bool bReset = false);
    /// One walk of steps 6, 9 and 13; true on arrival.
    bool Walk(VAuto_Coord target, int nNext);
    void TalkTo(const std::array<char, 32>& name, int nWalkStep, int nUnlistedStep, int nNext, std::string_view answer);
    void TalkToMover();
    void Buy();
    VAuto_Coord NearestOf(std::span<const VAuto_Coord> points) const;
    int64_t EditNumber(const KWndEdit& edit) const;
    int64_t Password() const;
    /// The integer keys H0 to H17 in the order they are written and sent, with their values.
    std::vector<std::pair<int, int64_t>> NumberedValues() const;

    std::string m_LastPassword; ///< The last text of the password edit that was a password.
};
