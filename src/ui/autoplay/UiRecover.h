// The recovery page of the auto-play window: potions under thresholds, the ways home, consumables, healing, team buffs,
// revival and repair. Its tick turns the settings into requests to the core. Engine thread only.
//
// | keys of [AutoPlayer] | what                                                   |
// |----------------------|--------------------------------------------------------|
// | R0..R34              | one per setting; R30 the chat line, R33 its channel    |
#pragma once

#include "base/settings/KIniFile.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/window/KWndForm.h"

#include <array>

class UiRecover : public KWndForm<KWndPage> {
public:
    UiRecover();

    void SBreathe();
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    void ResetDefaultSettings();
    /// Non-zero: the first life threshold becomes half the life; zero: the first mana threshold half the mana.
    void SetUpLifeDefault(unsigned char bLife);
    void InsertTalkText(std::string_view text);

    KWndButton m_LifeChecker;
    std::array<KWndEdit32, 3> m_LifeEdit; ///< Two thresholds and the interval in ms.
    KWndButton m_ManaChecker;
    std::array<KWndEdit32, 3> m_ManaEdit;
    KWndButton m_TPLifeLessChecker;
    KWndEdit32 m_TPLifeEdit;
    KWndButton m_TPManaLessChecker;
    KWndEdit32 m_TPManaEdit;
    KWndButton m_TPLifeNoLongerChecker, m_TPManaNoLongerChecker;
    KWndButton m_TPMoneyChecker;
    KWndEdit32 m_TPMoneyEdit; ///< In ten thousands.
    KWndButton m_TPEquipDurChecker;
    KWndEdit32 m_TPEquipDurEdit;
    KWndButton m_TPRoomChecker;
    KWndText64 m_TPRoomText;
    KWndShadow m_TPRoomShadow;
    KWndButton m_TPRoomPopupBtn;
    KWndButton m_OtherPoisonChecker, m_OtherExpX2Checker, m_OtherBackHomeChecker, m_OtherEatLifeChecker;
    KWndButton m_RepairChecker;
    KWndButton m_OtherNgamyCK;
    KWndEdit32 m_OtherNgamyEdit;
    KWndButton m_OtherTellWhenRevengeCK, m_OpenLifeCK, m_TalkCK;
    KWndEdit128 m_TalkEdit;
    KWndButton m_OtherConLonCK, m_EatSkillChecker;
    std::array<KWndButton, 3> m_TalkChannelCK;
    KWndButton m_OtherLuckyChecker;

    int16_t m_TPFullRoomSel = 0;
    uint32_t m_uLoop = 0;
    uint32_t m_uLifeTime1 = 0, m_uLifeTime2 = 0, m_uManaTime1 = 0, m_uManaTime2 = 0;
    int m_CLBuffLoop = 0;
    /// This page cast a heal or a team buff in the current 8-tick period: the fight holds back.
    bool m_bAuraAct = false;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void PopupTownPortal_CheckRoom();
    void SelectRoom(int nEntry);
    void CheckChannel(int nBox);
    void DrinkPotions(bool bLife, int nCurrent, int nFull);
    void EverySecond();
    void EveryEightTicks();
    void SendTalkLine();
};
