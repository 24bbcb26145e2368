/*
 * Holds what the client knows of the player's team and sends the player's team requests.
 * KPlayerTeam is the player's role, with the pending application or, for a captain, the list of
 * applicants; g_Team is the roster. The requests sent from here do not touch the roster, which
 * changes through KTeam's own methods. A change that the interface shows is followed by
 * UpdateInterface, which gathers both parts into one record.
 */
#include "core/player/KPlayerTeam.h"

#include "core/player/PlayerSupport.h"

// The captain is kept apart from m_nMember: index 0 of the level and name arrays is the captain's,
// and member slot n uses index n + 1. m_nMemNum does not count the captain.
KTeam g_Team;

// ---- The player's role

void KPlayerTeam::Active()
{
    // Each call takes one tick off the timers. Outside a team that is the player's own
    // application, for a captain the applicants; an ordinary member has nothing to age.
    if (!m_nFlag)
        AgeOwnApplication();
    else if (IsCaptain())
        AgeApplicants();
}

void KPlayerTeam::AgeOwnApplication()
{
    if (m_nApplyCaptainID == 0)
        return;
    // The application lapses when the time is up or the captain's body can no longer be found.
    if (m_dwApplyTimer > 0 && player::FindNpc(m_nApplyCaptainID))
        --m_dwApplyTimer;
    else
        m_nApplyCaptainID = m_dwApplyTimer = 0;
}

void KPlayerTeam::AgeApplicants()
{
    for (KTeamApplyList& applicant : m_sApplyList) {
        if (applicant.m_dwNpcID == 0)
            continue;
        // An applicant has to stay around the player while waiting. The interface is told when one
        // is dropped, not on each tick.
        if (applicant.m_dwTimer > 0 && LocalPlayer().Body().SearchAroundID(applicant.m_dwNpcID)) {
            --applicant.m_dwTimer;
        } else {
            applicant = {};
            UpdateInterface();
        }
    }
}

bool KPlayerTeam::ApplyCreate() const
{
    if (m_nFlag)
        return false;
    // True means that the request was sent; the team does not exist yet.
    SendToServer(PLAYER_APPLY_CREATE_TEAM{});
    return true;
}

void KPlayerTeam::InviteAdd(uint32_t dwNpcID)
{
    SendToServer(TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = dwNpcID});
}

void KPlayerTeam::ReceiveInvite(ByteReader message) const
{
    const auto invite = message.Read<TEAM_INVITE_ADD_SYNC>();
    // m_wLength leaves out one byte of the message, so a value of 29 means 30 bytes. A record that
    // could not be read gives 0 and fails the next test, which also keeps the subtraction for the
    // name's length from wrapping.
    const size_t nSize = invite ? invite->m_wLength + size_t{1} : 0;
    if (nSize < sizeof(TEAM_INVITE_ADD_SYNC) || nSize > message.Size())
        return;

    // Refuses with result 0 at once, without showing the invitation.
    if (m_bAutoRefuseInviteFlag) {
        ReplyInvite(invite->m_nIdx, 0);
        return;
    }
    const std::string_view name = FieldText(*message.ReadText(nSize - sizeof(TEAM_INVITE_ADD_SYNC)));
    player::ShowInvitation("%s mời bạn gia nhập tổ đội"_tcvn, SMT_TEAM, SMCT_UI_TEAM_INVITE, name, 0, invite->m_nIdx);
}

void KPlayerTeam::ReplyInvite(int nIdx, int nResult)
{
    if (nIdx > 0 && (nResult == 0 || nResult == 1))
        SendToServer(TEAM_REPLY_INVITE_COMMAND{.m_btResult = static_cast<uint8_t>(nResult), .m_nIndex = nIdx});
}

void KPlayerTeam::SetAutoRefuseInvite(bool bFlag)
{
    m_bAutoRefuseInviteFlag = bFlag;
    if (bFlag)
        ShowSystemNotice("Tự động từ chối lời mời gia nhập tổ đội."_tcvn);
    else
        ShowSystemNotice("Hủy bỏ tự động từ chối lời mời gia nhập tổ đội."_tcvn);
}

void KPlayerTeam::ReceiveApplication(uint32_t dwNpcID)
{
    const KNpc* pApplicant = dwNpcID ? player::FindNpc(dwNpcID) : nullptr;
    if (!pApplicant)
        return;
    auto entry = std::ranges::find(m_sApplyList, dwNpcID, &KTeamApplyList::m_dwNpcID);
    const bool bNew = entry == m_sApplyList.end();
    if (bNew)
        entry = std::ranges::find(m_sApplyList, 0u, &KTeamApplyList::m_dwNpcID);
    // Someone already listed gets the same entry again with a fresh timer and no second
    // invitation. A newcomer needs a free entry, marked by id 0, and is dropped when there is
    // none.
    if (entry == m_sApplyList.end())
        return;

    *entry = {dwNpcID, TEAM_APPLY_TICKS, pApplicant->m_Level, player::CutName(pApplicant->Name)};
    UpdateInterface();
    if (bNew)
        player::ShowInvitation("%s xin tham gia vào đội của bạn"_tcvn, SMT_TEAM, SMCT_UI_TEAM_APPLY, pApplicant->Name,
                               dwNpcID, 0);
}

bool KPlayerTeam::DeleteOneFromApplyList(uint32_t dwNpcID)
{
    // An id of 0 would match a free entry, so it is refused below.
    const auto entry = std::ranges::find(m_sApplyList, dwNpcID, &KTeamApplyList::m_dwNpcID);
    if (dwNpcID == 0 || entry == m_sApplyList.end())
        return false;
    *entry = {};
    return true;
}

bool KPlayerTeam::GetInfo(KUiPlayerTeam& team) const
{
    // Set before the team check, so this figure is filled in even when the answer is false.
    team.nCaptainPower = KTeam::CalcCaptainPower();
    if (!m_nFlag)
        return false;
    const auto nApplicants = std::ranges::count_if(m_sApplyList, &KTeamApplyList::m_dwNpcID);
    team.bTeamLeader = IsCaptain();
    team.cNumTojoin = static_cast<int8_t>(IsCaptain() ? nApplicants : 0);
    // The captain is added to the member count.
    team.cNumMember = static_cast<int8_t>(g_Team.m_nMemNum + 1);
    team.bOpened = g_Team.m_nState;
    team.nTeamServerID = static_cast<int32_t>(g_Team.m_nTeamServerID);
    return true;
}

void KPlayerTeam::UpdateInterface() const
{
    KUiPlayerTeam team;
    // Outside a team the interface gets null. The record is a local variable, so a receiver must
    // copy what it needs during the call.
    CoreDataChanged(GDCNI_TEAM, ParamOf(GetInfo(team) ? &team : nullptr));
}

// ---- The team

void KTeam::CreateTeam(uint32_t dwCaptainNpcID, std::string_view captainName, int nCaptainLevel, uint32_t nTeamServerID)
{
    Release();
    m_nCaptain = static_cast<int>(dwCaptainNpcID);
    m_nMemLevel[0] = nCaptainLevel;
    m_szMemName[0] = player::CutName(captainName);
    m_nTeamServerID = nTeamServerID;
}

bool KTeam::AddMember(uint32_t dwNpcID, int nLevel, std::string_view name)
{
    // Someone who is already a member counts as added, but the stored level and name are not
    // renewed.
    if (FindMemberID(dwNpcID) >= 0)
        return true;
    const int nSlot = FindFree();
    // A negative id would be counted, and leave its slot free.
    if (nSlot < 0 || static_cast<int>(dwNpcID) < 0)
        return false;
    m_nMember[nSlot] = static_cast<int>(dwNpcID);
    m_nMemLevel[nSlot + 1] = nLevel;
    m_szMemName[nSlot + 1] = player::CutName(name);
    ++m_nMemNum;
    return true;
}

void KTeam::DeleteMember(uint32_t dwNpcID)
{
    // Without its captain the team is gone, so the whole roster is released.
    if (static_cast<int>(dwNpcID) == m_nCaptain) {
        Release();
    } else if (const int nSlot = FindMemberID(dwNpcID); nSlot >= 0) {
        m_nMember[nSlot] = kNobody;
        m_nMemLevel[nSlot + 1] = 0;
        m_szMemName[nSlot + 1].clear();
        --m_nMemNum;
    }
}

void KTeam::SetTeamOpen()
{
    m_nState = true;
    LocalPlayer().m_cTeam.UpdateInterface();
}

void KTeam::SetTeamClose()
{
    m_nState = false;
    LocalPlayer().m_cTeam.UpdateInterface();
}

int KTeam::FindFree() const
{
    const auto slot = std::ranges::find_if(m_nMember, [](int nId) { return nId < 0; });
    return slot != m_nMember.end() ? static_cast<int>(slot - m_nMember.begin()) : -1;
}

int KTeam::FindMemberID(uint32_t dwNpcID) const
{
    const auto slot = std::ranges::find(m_nMember, static_cast<int>(dwNpcID));
    // A free slot holds a negative number, and a large id can turn into the same one when cast.
    // Accepting only positive entries keeps a free slot from passing for a member.
    return slot != m_nMember.end() && *slot > 0 ? static_cast<int>(slot - m_nMember.begin()) : -1;
}

int KTeam::GetMemberInfo(std::span<KUiPlayerItem> list) const
{
    if (m_nCaptain < 0)
        return 0;
    // A list that is too small is left untouched and the needed size is returned: 3 members and
    // the captain need 4 entries. Passing an empty list is a way to ask for the size.
    if (list.empty() || std::ssize(list) <= m_nMemNum)
        return m_nMemNum + 1;

    size_t nCount = 0;
    const auto add = [&](int nId, std::string_view name) {
        list[nCount] = {.uId = static_cast<uint32_t>(nId)};
        SetField(list[nCount++].Name, name);
    };
    add(m_nCaptain, m_szMemName[0]);
    for (size_t nSlot = 0; nSlot < m_nMember.size() && nCount < list.size(); ++nSlot) {
        if (m_nMember[nSlot] > 0)
            add(m_nMember[nSlot], m_szMemName[nSlot + 1]);
    }
    return static_cast<int>(nCount);
}

int KTeam::CalcCaptainPower()
{
    // Uses the local player's own leadership level, so the figure fits g_Team only while the
    // player is its captain.
    return PlayerSet.m_cLeadExp.GetMemNumFromLevel(LocalPlayer().m_dwLeadLevel);
}

// ---- The player's requests

void KPlayer::ApplyTeamInfo(uint32_t dwNpcID)
{
    if (dwNpcID != 0)
        SendToServer(PLAYER_APPLY_TEAM_INFO{.m_dwNpcID = dwNpcID});
}

void KPlayer::ApplySelfTeamInfo() const
{
    ApplyTeamInfo(Body().m_dwID);
}

bool KPlayer::ApplyTeamOpenClose(bool bOpen) const
{
    // A full team cannot be opened, but it can be closed. With a power of 5, opening is refused
    // once there are 5 members besides the captain.
    if (!m_cTeam.IsCaptain() || (bOpen && g_Team.m_nMemNum >= KTeam::CalcCaptainPower()))
        return false;
    SendToServer(PLAYER_TEAM_OPEN_CLOSE{.m_btOpenClose = bOpen});
    return true;
}

void KPlayer::ApplyAddTeam(int nIdx)
{
    if (m_cTeam.m_nFlag || !IsNpcSlot(nIdx))
        return;
    const KNpc& captain = Npc[nIdx];
    // A captain still in camp_begin cannot be joined by a player who is in another camp.
    if (captain.m_Camp == camp_begin && Body().m_Camp != camp_begin) {
        ShowSystemNotice("Bạn không thể vào tổ đội của người mới!"_tcvn);
    } else if (captain.IsTeamOpen()) {
        // Recorded here so that AgeOwnApplication can let it lapse. A new application replaces an
        // earlier one.
        m_cTeam.m_nApplyCaptainID = captain.m_dwID;
        m_cTeam.m_dwApplyTimer = TEAM_APPLY_TICKS;
        SendToServer(PLAYER_APPLY_ADD_TEAM{.m_dwNpcID = captain.m_dwID});
        ShowSystemNotice(FormatText("Bạn xin gia nhập đội ngũ của %s"_tcvn, captain.Name));
    }
}

void KPlayer::AcceptTeamMember(uint32_t dwNpcID)
{
    if (!m_cTeam.IsCaptain()) {
        // A player who is not the captain has nobody to accept, so the team's state is asked for
        // again.
        ApplySelfTeamInfo();
    } else if (dwNpcID != 0) {
        // The entry goes at once, without waiting for the server. The acceptance is sent even if
        // the applicant has already lapsed from the list.
        if (m_cTeam.DeleteOneFromApplyList(dwNpcID))
            m_cTeam.UpdateInterface();
        SendToServer(PLAYER_ACCEPT_TEAM_MEMBER{.m_dwNpcID = dwNpcID});
    }
}

void KPlayer::LeaveTeam()
{
    SendToServer(PLAYER_APPLY_LEAVE_TEAM{});
}

void KPlayer::TeamKickMember(uint32_t dwNpcID) const
{
    if (m_cTeam.IsCaptain())
        SendToServer(PLAYER_TEAM_KICK_MEMBER{.m_dwNpcID = dwNpcID});
}

void KPlayer::ApplyTeamChangeCaptain(uint32_t dwNpcID) const
{
    if (m_cTeam.IsCaptain())
        SendToServer(PLAYER_APPLY_TEAM_CHANGE_CAPTAIN{.m_dwNpcID = dwNpcID});
}

void KPlayer::s2cApplyAddTeam(const PLAYER_APPLY_ADD_TEAM_SYNC& sync)
{
    // The server takes the player for a captain, so what we know of the team is stale.
    if (!m_cTeam.IsCaptain())
        ApplySelfTeamInfo();
    else
        m_cTeam.ReceiveApplication(sync.m_dwNpcID);
}
