/*
 * Shows the player's team beside the idle players nearby and turns clicks into team operations on
 * the core. UpdateData clears the window, reads the team record, sets the buttons by the player's
 * role and schedules two short delayed fills, one for each list. A list's selection is used
 * directly as an index into the record vector behind it, so the two must be cleared and filled
 * together. The button handlers only send requests; m_Info and the records change when UpdateData,
 * Clear or a fill runs.
 */
#include "ui/social/KUiTeamManage.h"

#include "base/text/FixedField.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/social/PlayerActions.h"
#include "widgets/window/WndMessage.h"

namespace {

/// The list's selection, when it names a record.
const KUiPlayerItem* Chosen(const KWndMessageListBox& list, const std::vector<KUiPlayerItem>& records)
{
    // Both bounds are tested, so neither a negative selection nor one past the records becomes an
    // index. The pointer goes into the vector and is good only until the next fill or clear.
    const int nSel = list.GetCurSel();
    return nSel >= 0 && nSel < static_cast<int>(records.size()) ? &records[nSel] : nullptr;
}

// The core takes a record as an integer holding its address, so the record must stay in place
// during the call.
uintptr_t Of(const KUiPlayerItem& player)
{
    return reinterpret_cast<uintptr_t>(&player);
}

// Rows follow the order of the records, because Chosen looks a record up by the list's selection.
void AddRows(KWndMessageListBox& list, const std::vector<KUiPlayerItem>& records)
{
    for (size_t i = 0; i < records.size(); ++i) {
        if (!list.AddLabelBtn(FieldText(records[i].Name), static_cast<int>(i)))
            list.Clear();
    }
}

} // namespace

KUiTeamManage::KUiTeamManage() : KGameWindow({.file = "UiTeamManage.ini", .bSound = true})
{
    AddControl(m_LeaderAbility, "LeaderAbility");
    AddControl(m_TeamMember, "MemberList");
    AddControl(m_NearbyList, "NearbyList");
    AddButton(m_btnInvite, "Invite", [this] { OnInvite(); });
    AddButton(m_btnKick, "Kick", [this] { OnKick(); });
    AddButton(m_btnAppoint, "Appoint", [this] { OnAppoint(); });
    AddButton(m_btnLeave, "Leave", [this] { OnLeave(); });
    // A leader's dismissal sends the same TEAM_OI_LEAVE as a member's departure; only the create
    // button's check mark is handled besides.
    AddButton(m_btnDismiss, "Dismiss", [this] {
        m_btnCreateTeam.CheckButton(false);
        OnLeave();
    });
    AddButton(m_btnRefresh, "Refresh", [this] { OnRefresh(); });
    AddButton(m_btnCreateTeam, "CloseTeam", [this] {
        m_btnCreateTeam.CheckButton(true);
        if (g_pCoreShell)
            g_pCoreShell->TeamOperation(TEAM_OI_CREATE, 0, 0);
    });
    AddButton(m_btnClose, "Cancel", [] { CloseWindow(); });
    // Both lists send the same notification, so the sender's address in uParam tells them apart.
    On(WND_N_MSGLIST_CLICK, [this](uintptr_t uParam, intptr_t nRow, int) {
        if (uParam == reinterpret_cast<uintptr_t>(&m_TeamMember))
            OnSelTeamMember(static_cast<int>(nRow));
        else if (uParam == reinterpret_cast<uintptr_t>(&m_NearbyList))
            OnSelNearby(static_cast<int>(nRow));
    });
}

KUiTeamManage* KUiTeamManage::OpenWindow()
{
    KUiTeamManage* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // Null makes UpdateData ask the core for the team record itself.
    pSelf->UpdateData(nullptr);
    return KGameWindow::OpenWindow();
}

void KUiTeamManage::CloseWindow()
{
    if (KUiTeamManage* pSelf = GetSelf()) {
        pSelf->Clear();
        pSelf->Destroy();
    }
}

void KUiTeamManage::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    m_TeamMember.SetClipToView(true);
    m_NearbyList.SetClipToView(true);
}

void KUiTeamManage::OnDestroy()
{
    // The fills capture this window, so none may outlive it. Unscheduling here also covers a
    // destruction that did not pass through Clear.
    Unschedule(kMemberFill);
    Unschedule(kNearbyFill);
    KGameWindow::OnDestroy();
}

void KUiTeamManage::Clear()
{
    // A fill that waits for the next frame would bring back what is cleared here.
    Unschedule(kMemberFill);
    Unschedule(kNearbyFill);
    m_TeamMember.Clear();
    m_NearbyList.Clear();
    // These three depend on a chosen row, which is now gone; only the row handlers enable them
    // again.
    m_btnInvite.Enable(false);
    m_btnKick.Enable(false);
    m_btnAppoint.Enable(false);
    for (KWndButton* pButton : {&m_btnLeave, &m_btnDismiss}) {
        pButton->Enable(false);
        pButton->Hide();
    }
    m_Info = {};
    m_pPlayersList.clear();
    m_pNearbyPlayersList.clear();
}

void KUiTeamManage::UpdateData(const KUiPlayerTeam* pInfo)
{
    // Clear also empties m_Info, so pInfo must not point to the record that Info() returns.
    Clear();
    if (!g_pCoreShell)
        return;
    KUiPlayerLeaderShip leadership;
    g_pCoreShell->GetGameData(GDI_PLAYER_LEADERSHIP, reinterpret_cast<uintptr_t>(&leadership), 0);
    m_LeaderAbility.SetIntText(leadership.nLeaderShipLevel);
    // When the core's query gives 0, the record is reset, and the window then shows a player
    // without a team.
    if (pInfo)
        m_Info = *pInfo;
    else if (!g_pCoreShell->TeamOperation(TEAM_OI_GD_INFO, reinterpret_cast<uintptr_t>(&m_Info), 0))
        m_Info = {};

    const bool bLeader = m_Info.bTeamLeader;
    // With 3 members and bTeamLeader false, Leave is shown; with bTeamLeader true, Dismiss takes
    // its place. A player without a team sees neither and may create one.
    const bool bMember = !bLeader && m_Info.cNumMember != 0;
    m_btnCreateTeam.CheckButton(bLeader && m_Info.bOpened);
    // A team is made only by one who has none: inside one the server would refuse it.
    m_btnCreateTeam.Enable(m_Info.cNumMember == 0);
    m_btnDismiss.SetShown(bLeader);
    m_btnDismiss.Enable(bLeader);
    m_btnLeave.SetShown(bMember);
    m_btnLeave.Enable(bMember);
    if (m_Info.cNumMember >= 1)
        ScheduleOnce(kMemberFill, 0.01F, [this](float) { FillMembers(); });
    OnRefresh();
}

void KUiTeamManage::FillMembers()
{
    // This runs later than UpdateData, so the core is checked again. A count below 1 must not
    // reach the cast to size_t.
    if (!g_pCoreShell || m_Info.cNumMember < 1)
        return;
    // The vector gets its size first, because the core is handed its data pointer and the number
    // of records.
    m_pPlayersList.assign(static_cast<size_t>(m_Info.cNumMember), {});
    g_pCoreShell->TeamOperation(TEAM_OI_GD_MEMBER_LIST, reinterpret_cast<uintptr_t>(m_pPlayersList.data()),
                                m_Info.cNumMember);
    AddRows(m_TeamMember, m_pPlayersList);
}

void KUiTeamManage::OnRefresh()
{
    // Dropping the waiting fill first means that repeated presses leave one fill, not several.
    Unschedule(kNearbyFill);
    m_NearbyList.Clear();
    m_pNearbyPlayersList.clear();
    // The nearby list stays empty when this query is not 0, the state that AreIdentitiesHidden
    // also tests. Game masters get no exception here.
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_GET_NPC_MENUSTATE, 1, 0) == 0)
        ScheduleOnce(kNearbyFill, 0.01F, [this](float) { FillNearby(); });
}

void KUiTeamManage::FillNearby()
{
    if (!g_pCoreShell)
        return;
    // The first call passes no buffer and gives the count; the second fills a vector of that size.
    const auto n = static_cast<int>(g_pCoreShell->GetGameData(GDI_NEARBY_IDLE_PLAYER_LIST, 0, 0));
    if (n <= 0)
        return;
    m_pNearbyPlayersList.assign(static_cast<size_t>(n), {});
    g_pCoreShell->GetGameData(GDI_NEARBY_IDLE_PLAYER_LIST, reinterpret_cast<uintptr_t>(m_pNearbyPlayersList.data()), n);
    AddRows(m_NearbyList, m_pNearbyPlayersList);
}

void KUiTeamManage::OnSelTeamMember(int nRow)
{
    // The range test comes first, so the name is read only from an existing record. A leader
    // cannot kick or appoint himself, which is decided by comparing names.
    const bool bOther = nRow >= 0 && nRow < static_cast<int>(m_pPlayersList.size()) && m_Info.bTeamLeader &&
                        FieldText(m_pPlayersList[nRow].Name) != PlayerActions::SelfName();
    m_btnKick.Enable(bOther);
    m_btnAppoint.Enable(bOther);
    m_TeamMember.SetCurSel(nRow);
}

void KUiTeamManage::OnSelNearby(int nRow)
{
    // A player without a team may invite, since OnInvite makes one; an ordinary member may not.
    // The upper bound is left to Chosen.
    m_btnInvite.Enable(nRow >= 0 && (m_Info.cNumMember == 0 || m_Info.bTeamLeader));
    m_NearbyList.SetCurSel(nRow);
}

void KUiTeamManage::OnInvite()
{
    const KUiPlayerItem* pChosen = Chosen(m_NearbyList, m_pNearbyPlayersList);
    if (!pChosen || !g_pCoreShell)
        return;
    // The team must be requested before the invitation. The test uses the window's own copy of the
    // team record, not a new query.
    if (m_Info.cNumMember == 0)
        g_pCoreShell->TeamOperation(TEAM_OI_CREATE, 0, 0);
    g_pCoreShell->TeamOperation(TEAM_OI_INVITE, Of(*pChosen), 0);
}

void KUiTeamManage::OnKick()
{
    if (const KUiPlayerItem* pChosen = Chosen(m_TeamMember, m_pPlayersList); pChosen && g_pCoreShell)
        g_pCoreShell->TeamOperation(TEAM_OI_KICK, Of(*pChosen), 0);
}

void KUiTeamManage::OnAppoint()
{
    if (const KUiPlayerItem* pChosen = Chosen(m_TeamMember, m_pPlayersList); pChosen && g_pCoreShell)
        g_pCoreShell->TeamOperation(TEAM_OI_APPOINT, Of(*pChosen), 0);
}

void KUiTeamManage::OnLeave()
{
    if (g_pCoreShell)
        g_pCoreShell->TeamOperation(TEAM_OI_LEAVE, 0, 0);
}
