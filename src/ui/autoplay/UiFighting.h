// The fight page of the auto-play window: targets, ranges, series order, support buffs, auras, alternate and special
// skills, debuffs and the horse. Its tick keeps auras and buffs up and hands the core one fight request. Engine thread
// only.
//
// | keys of [AutoPlayer] | what                                                  |
// |----------------------|-------------------------------------------------------|
// | F0..F21              | one per setting; the key's number is also its sync id |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/AutoPlayDef.h"
#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/window/KWndForm.h"

#include <array>
#include <vector>

class UiFighting : public KWndForm<KWndPage> {
public:
    /// One skill choice: its row of controls, what it was chosen from and what was chosen.
    struct SkillChoice {
        KWndShadow shadow;
        KWndText32 edit;
        KWndButton popup;
        int16_t nSel = 0; ///< The menu's index, 0 for none.
        int32_t nSkillId = 0;
        std::vector<TeskUiSkillData> skills; ///< As last asked for.
    };
    enum Choice {
        kSupport1,
        kSupport2,
        kSupport3,
        kSupportP,
        kSupportB,
        kAura1,
        kAura2,
        k30Mana,
        kCast1,
        kCast2,
        kCast3,
        kChoices
    };

    /// The choice of the player-skill menu that is no skill: go home by portal.
    static constexpr int kPortalId = 1;

    UiFighting();

    void SBreathe(bool bStopFight, int nTGX, int nTGY, int bDTProc);
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    void ResetDefaultSettings();

    bool IsSpace() const { return m_FightUseSBChecker.IsButtonChecked(); }
    void AutoFightMonster();
    void AutoFightPlayer();

    void EnableAuraState();
    void BeginPendingSupportBuff();
    /// 1 while the buff cycle keeps the fight waiting.
    int RunPendingSupportBuff();
    /// The ids of the three support buffs that are not yet on the player; 715 always counts as on.
    bool IsSupportBuffStillNeeded() const;
    void SchedulePostSyncBuffCheck();
    void TryPostSyncSupportBuff();
    /// The fight request as the tick would send it now.
    TeskAutoStruct BuildFightRequest(int nTGX, int nTGY, int bDTProc) const;

    KWndButton m_FightUseSBChecker;
    KWndShadow m_UpDownHorseShadow;
    KWndText32 m_UpDownHorseTxt;
    KWndButton m_UpDownHorsePopupBtn;
    KWndEdit32 m_RadiusEdit;
    KWndButton m_FightFollowChecker, m_FightNearChecker;
    KWndEdit32 m_FightNearEdit;
    KWndButton m_KillNpcChecker, m_KillPlayerChecker, m_SeriesChecker;
    KWndButton m_SeriesBtn;
    std::array<SkillChoice, kChoices> m_Choices;
    KWndEdit32 m_ChangeSkillEdit;
    KWndButton m_PassBossChecker;

    uint32_t m_uLoop = 0;
    int16_t m_DownUpHorseSel = 0;
    int16_t m_bAuraChange = 0;
    bool m_bAuraAct = false;
    bool m_bWasFighting = false;
    uint32_t m_dwAuraNextTime = 0;
    uint32_t m_dwSupportBuffDeadline = 0;
    uint32_t m_dwAuraCastHoldUntil = 0;
    uint32_t m_dwFishingNextTime = 0;
    uint32_t m_dwPostSyncBuffDue = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void AddChoice(Choice choice, std::string_view shadow, std::string_view edit, std::string_view popup);
    void SelectHorse(int nSel);
    void ClearChoice(SkillChoice& choice) const;
    void FetchSkills(Choice choice);
    void PopUpSkills(Choice choice);
    void OnMenuChoice(intptr_t nParam);
    void PopUp_DownUpHorse();
    void PopUp_SeriesList();
    void MatchStoredSkill(Choice choice);
    bool IsSupportPresent(int nSkillId) const;
    void RotateAura();
};
