// The Other page of the auto-play window: inviting and joining teams, and the switch of the errand quests with the
// button to their settings. Engine thread only.
//
// | keys of [AutoPlayer] | what                                                    |
// |----------------------|---------------------------------------------------------|
// | O0..O4               | invite, whom, join, from whom, the one inviter's name   |
// | O5, "O6_%d"          | the party names: count (at most 10), then each name     |
// | O7                   | errand quests on                                        |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/AutoPlayDef.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KWndForm.h"

#include <array>
#include <string>
#include <vector>

class UiOther : public KWndForm<KWndPage> {
public:
    static constexpr int kMaxNames = 10;

    UiOther();

    void SBreathe();
    /// The answer to a team invitation while automatic play runs; non-zero when it is or will be handled.
    int AddTeamInviteList(int nIndex, std::string_view name);
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    void ResetDefaultSettings();

    void AddPTName();
    void UpPTName();
    void DownPTName();
    void DelPTName();
    int NameCount() const { return static_cast<int>(m_Names.size()); }

    KWndButton m_PTChecker;
    KWndShadow m_PTShadow;
    KWndText32 m_PTEdit;
    KWndButton m_PTPopupBtn;
    KWndShadow m_NearShadow;
    KWndText32 m_NearEdit;
    KWndButton m_NearPopupBtn;
    KWndShadow m_PTLShadow;
    KWndMessageListBox m_PTList;
    KWndButton m_PTAddBtn, m_PTUpBtn, m_PTDownBtn, m_PTDelBtn, m_PTDelAllBtn;
    KWndButton m_PTInChecker;
    KWndShadow m_PTInShadow;
    KWndText32 m_PTInEdit;
    KWndButton m_PTInPopupBtn;
    KWndShadow m_DTShadow;
    KWndButton m_DTChecker;
    KWndButton m_DTSettingBtn;

    uint32_t m_uLoop = 0;
    uint8_t m_bTeamAll = 0;
    uint8_t m_bInTeamAll = 0;
    int m_nTeamIndex = 0;
    std::array<TeskNearNpcData, AUTO_NEAR_PLAYERS> m_NearName{};
    std::array<char, 32> m_szInTeamName{};

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnMenuChoice(intptr_t nParam);
    void PopUp_Team();
    void PopUp_TeamNearList();
    void PopUp_InTeamList();
    void SetTeamAll(bool bAll);
    void SetInTeamAll(bool bAll);
    void RefillList(int nSelect);
    bool KeepsErrandTeam() const;

    /// The party names in list order; the list shows them. An empty name is kept on a blank line.
    std::vector<std::string> m_Names;
};
