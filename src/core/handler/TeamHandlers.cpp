// The player's team and trade. A team message that does not fit what the client holds makes it ask for the team again.
#include "core/handler/HandlerSupport.h"
#include "core/player/KPlayerSet.h"
#include "net/protocol/TeamSyncRecords.h"

namespace handler {
namespace {

// Keeps the client's picture of the player's team, and passes trade messages on to the player. The
// picture lies in two places: g_Team holds the captain, members, levels and names, while Role()
// holds the local player's own part in it. Level and name slot 0 belong to the captain and slot i
// + 1 to m_nMember[i], a pairing that any handler moving people about must keep.
KPlayerTeam& Role()
{
    return LocalPlayer().m_cTeam;
}

void RefreshTeam()
{
    LocalPlayer().ApplySelfTeamInfo();
}

bool IsCaptainId(uint32_t dwNpcID)
{
    return static_cast<uint32_t>(g_Team.m_nCaptain) == dwNpcID;
}

void SetLeadExp(uint32_t dwExp)
{
    KPlayer& player = LocalPlayer();
    player.m_dwLeadExp = dwExp;
    player.m_dwLeadLevel = PlayerSet.m_cLeadExp.GetLevel(dwExp);
    const uint32_t dwNext = PlayerSet.m_cLeadExp.GetLevelExp(player.m_dwLeadLevel);
    player.m_dwNextLevelLeadExp = dwNext != 0 ? dwNext : static_cast<uint32_t>(player.m_dwLeadLevel);
}

void s2cUpdataSelfTeamInfo(const PLAYER_SEND_SELF_TEAM_INFO& sync)
{
    const auto ids = sync.m_dwNpcID.Get();
    // Without a captain the message describes no team, and what the client holds is left as it is.
    if (ids[0] == 0)
        return;
    SetLeadExp(sync.m_dwLeadExp);
    g_Team.m_nCaptain = ids[0];
    Role().m_nFlag = true;
    Role().m_nFigure = IsCaptainId(Me().m_dwID) ? TEAM_CAPTAIN : TEAM_MEMBER;
    if (!Role().IsCaptain())
        Role().ReleaseList();
    sync.m_btState ? g_Team.SetTeamOpen() : g_Team.SetTeamClose();
    g_Team.m_nTeamServerID = sync.nTeamServerID;

    g_Team.m_nMemNum = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Empty places are written too, which wipes whoever stood there before. Ids 7, 0, 9 make 7
        // the captain, leave m_nMember[0] at kNobody, put 9 in m_nMember[1] and count one member,
        // as the captain is not counted.
        const bool bTaken = ids[i] != 0;
        g_Team.m_nMemLevel[i] = bTaken ? sync.m_btLevel[i] : 0;
        g_Team.m_szMemName[i] = bTaken ? FieldText(sync.m_szNpcName[i]) : "";
        if (i > 0) {
            g_Team.m_nMember[i - 1] = bTaken ? ids[i] : KTeam::kNobody;
            g_Team.m_nMemNum += bTaken;
        }
    }
    Role().UpdateInterface();
}

void s2cCreateTeam(const PLAYER_SEND_CREATE_TEAM_SUCCESS& sync)
{
    KNpc& me = Me();
    g_Team.CreateTeam(me.m_dwID, me.Name, me.m_Level, sync.nTeamServerID);
    Role().Release();
    // Set after Release, so that nothing it clears can undo the flag and the figure.
    Role().m_nFlag = true;
    Role().m_nFigure = TEAM_CAPTAIN;
    me.RestoreCurrentCamp();
    const auto text = "Bạn đã lập một tổ đội mới"_tcvn;
    ShowSystemNotice(text);
    ShowSystemNotice(text, SMT_TEAM, SMCT_CLICK, 1);
    me.SetInstantSpr(enumINSTANT_STATE_CREATE_TEAM);
}

void s2cApplyCreateTeamFalse(const PLAYER_SEND_CREATE_TEAM_FALSE& sync)
{
    enum Error { kAlreadyInTeam = 0, kRestricted = 4 };
    switch (sync.m_btErrorID) {
    // The server counts the player as in a team already, so the client's picture may be out of
    // date and is fetched again without a notice.
    case kAlreadyInTeam: RefreshTeam(); break;
    case kRestricted: ShowSystemNotice("Bạn bị hạn chế thao tác tổ đội!"_tcvn); break;
    default: ShowSystemNotice("Lập tổ đội thất bại."_tcvn); break;
    }
}

void s2cSetTeamState(const PLAYER_TEAM_OPEN_CLOSE& sync)
{
    // The message is meant for a captain; if the client does not hold that role, its picture of
    // the team is taken to be stale.
    if (!Role().IsCaptain())
        return RefreshTeam();
    Role().ReleaseList();
    if (sync.m_btOpenClose) {
        g_Team.SetTeamOpen();
        ShowSystemNotice("Nhóm của bạn được phép tiếp nhận thành viên mới"_tcvn);
    } else {
        g_Team.SetTeamClose();
        ShowSystemNotice("Nhóm của bạn hiện giờ không được phép tiếp nhận thành viên mới"_tcvn);
    }
}

void s2cTeamAddMember(const PLAYER_TEAM_ADD_MEMBER& sync)
{
    if (!Role().m_nFlag)
        return RefreshTeam();
    const std::string_view name = FieldText(sync.m_szName);
    // A member that g_Team does not take changes nothing: the application stays and no notice
    // appears.
    if (!g_Team.AddMember(sync.m_dwNpcID, sync.m_btLevel, name))
        return;
    Role().DeleteOneFromApplyList(sync.m_dwNpcID);
    Role().UpdateInterface();
    ShowSystemNotice(FormatText("%s trở thành bằng hữu của nhóm bạn"_tcvn, name));
}

void s2cLeaveTeam(const PLAYER_LEAVE_TEAM& sync)
{
    // When the local player leaves, the whole team is dropped and the flag falls; when another
    // leaves, only that member goes.
    if (Role().m_nFlag && sync.m_dwNpcID == Me().m_dwID) {
        Role().m_nFlag = false;
        Role().m_nApplyCaptainID = 0;
        g_Team.Release();
        Me().SetMenuStateTeamOpen(false);
    } else if (Role().m_nFlag) {
        g_Team.DeleteMember(sync.m_dwNpcID);
    }
    Role().UpdateInterface();
}

void s2cTeamChangeCaptain(const PLAYER_TEAM_CHANGE_CAPTAIN& sync)
{
    const int nSlot = g_Team.FindMemberID(sync.m_dwCaptainID);
    // The new captain must be a known member and the old one the captain held here, or the swap
    // below would exchange the wrong people.
    if (!Role().m_nFlag || nSlot < 0 || !IsCaptainId(sync.m_dwMemberID))
        return RefreshTeam();

    const bool bPromoted = sync.m_dwCaptainID == Me().m_dwID;
    // Shown before the swap, while slot 0 still has the old captain's name and slot nSlot + 1 the
    // new one's.
    ShowSystemNotice(bPromoted ? FormatText("%s đã bổ nhiệm bạn làm đội trưởng"_tcvn, g_Team.m_szMemName[0])
                               : FormatText("%s được bổ nhiệm làm đội trưởng"_tcvn, g_Team.m_szMemName[nSlot + 1]),
                     SMT_TEAM, SMCT_UI_TEAM, 3);
    // Id, level and name must move together. With captain 7 and 9 in m_nMember[1], nSlot is 1:
    // slots 0 and 2 of levels and names change places, 9 becomes captain and 7 ends up in
    // m_nMember[1].
    std::swap(g_Team.m_nCaptain, g_Team.m_nMember[nSlot]);
    std::swap(g_Team.m_nMemLevel[0], g_Team.m_nMemLevel[nSlot + 1]);
    std::swap(g_Team.m_szMemName[0], g_Team.m_szMemName[nSlot + 1]);
    if (bPromoted || sync.m_dwMemberID == Me().m_dwID) {
        Role().m_nFigure = bPromoted ? TEAM_CAPTAIN : TEAM_MEMBER;
        Role().ReleaseList();
    }
    Role().UpdateInterface();
}

// The captain is tested apart from the members, as his level has its own slot. An id found in
// neither place is ignored.
void s2cGetTeammateLevel(const PLAYER_TEAMMATE_LEVEL_SYNC& sync)
{
    if (!Role().m_nFlag)
        RefreshTeam();
    else if (IsCaptainId(sync.m_dwTeammateID))
        g_Team.m_nMemLevel[0] = sync.m_btLevel;
    else if (const int nSlot = g_Team.FindMemberID(sync.m_dwTeammateID); nSlot >= 0)
        g_Team.m_nMemLevel[nSlot + 1] = sync.m_btLevel;
}

void s2cTradePressOkSync(const TRADE_STATE_SYNC& sync)
{
    LocalPlayer().m_cTrade.SetTradeState(sync.m_btSelfLock, sync.m_btDestLock, sync.m_btSelfOk, sync.m_btDestOk,
                                         sync.m_nTradeMoney);
}

} // namespace

void AddTeamHandlers(HandlerTable& table)
{
    table.On(s2c_teamselfinfo, s2cUpdataSelfTeamInfo);
    table.On(s2c_teamcreatesuccess, s2cCreateTeam);
    table.On(s2c_teamcreatefalse, s2cApplyCreateTeamFalse);
    table.On(s2c_teamopenclose, s2cSetTeamState);
    table.On(s2c_teamgetapply, [](const PLAYER_APPLY_ADD_TEAM_SYNC& sync) { LocalPlayer().s2cApplyAddTeam(sync); });
    table.On(s2c_teamaddmember, s2cTeamAddMember);
    table.On(s2c_teamleave, s2cLeaveTeam);
    table.On(s2c_teamchangecaptain, s2cTeamChangeCaptain);
    table.On(s2c_teammatelevel, s2cGetTeammateLevel);
    table.On(s2c_teaminviteadd, [](ByteReader message) { Role().ReceiveInvite(message); });

    table.On(s2c_tradechangestate,
             [](const TRADE_CHANGE_STATE_SYNC& sync) { LocalPlayer().s2cTradeChangeState(sync); });
    table.On(s2c_tradedecision, [](const TRADE_DECISION_SYNC& sync) { LocalPlayer().s2cTradeDecision(sync); });
    table.On(s2c_tradepressoksync, s2cTradePressOkSync);
    table.On(s2c_tradeapplystart, KPlayer::s2cTradeApplyStart);
}

} // namespace handler
