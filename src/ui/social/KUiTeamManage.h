// The team window: the player's leadership, the members with the leader first, and the nearby players who may be
// invited. Every action goes to the core, whose team notification refreshes the window. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <vector>

class KUiTeamManage : public KGameWindow<KUiTeamManage, KWndMovingImage> {
public:
    static constexpr std::string_view kMemberFill = "KUiTeamManageUpdate";
    static constexpr std::string_view kNearbyFill = "KUiTeamManageRefresh";

    KUiTeamManage();

    static KUiTeamManage* OpenWindow();
    /// There is no closing that only hides.
    static void CloseWindow();

    /// From a notification's record, or from the core with null.
    void UpdateData(const KUiPlayerTeam* pInfo);
    void Clear();
    void OnRefresh();
    void OnInvite();
    void OnKick();
    void OnAppoint();
    void OnLeave();
    void OnSelTeamMember(int nRow);
    void OnSelNearby(int nRow);

    const KUiPlayerTeam& Info() const { return m_Info; }
    const std::vector<KUiPlayerItem>& Members() const { return m_pPlayersList; }
    const std::vector<KUiPlayerItem>& Nearby() const { return m_pNearbyPlayersList; }

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;

private:
    void FillMembers();
    void FillNearby();

    KWndMessageListBox m_TeamMember;
    KWndMessageListBox m_NearbyList;
    KWndText32 m_LeaderAbility;
    KWndButton m_btnInvite, m_btnKick, m_btnAppoint, m_btnLeave, m_btnDismiss, m_btnCreateTeam, m_btnRefresh,
        m_btnClose;
    KUiPlayerTeam m_Info{};
    std::vector<KUiPlayerItem> m_pPlayersList;
    std::vector<KUiPlayerItem> m_pNearbyPlayersList;
};
