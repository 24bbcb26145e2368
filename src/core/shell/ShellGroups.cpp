// What the guild and team windows ask for.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpcSet.h"
#include "core/shell/ShellSupport.h"

using namespace shell;

namespace {

// Turns the requests of the guild and team windows into calls on the local player's guild and team
// state. TongOperation and TeamOperation are the entry points: each takes an operation code and
// two untyped parameters, which the code alone shows to be an id, an amount, a text or a pointer
// to a record. Guild actions go on to TongAction, and those that carry a member record from there
// to TongMemberAction; team requests about one player go to TeamMemberOperation. Queries return
// their answer, while commands and unknown codes return 0.
enum TongInfoKind { kHeadInfo, kMemberList, kUnionList, kUnionMembers, kTongList, kWorkshop };
// The values count from 0 in this order and go as the first argument to ApplyActionMoney and
// ApplyDistribute, so a reordering changes what those calls receive.
enum TongFund { kMoney, kOffer, kBuildFund };
// The record kind asked for by GTOI_REQUEST_JOINMEM; GTOI_REQUEST_RECORD takes its kind from the
// window instead.
constexpr int kApplicantRecords = 4;

// Each action reads its own part of the record, so the same byte fields mean different things from
// case to case. The actions here must also stand in the shared case group of TongAction, or they
// never arrive.
void TongMemberAction(intptr_t nAction, const VTongParam& param)
{
    KPlayerTong& tong = LocalPlayer().m_cTong;
    const std::string_view name = FieldText(param.szName);
    switch (nAction) {
    case TONG_ACTION_KICK: tong.ApplyKick(param); break;
    case TONG_ACTION_DISTRIBRIGHT: tong.ApplyGiveRight(param); break;
    case TONG_ACTION_ASSIGN: tong.ApplyInstate(param.btParam, param.btValue, param.dwID); break;
    case TONG_ACTION_SET_TITLE: tong.ApplySetTitle(param.dwID, param.btParam, param.btValue, name); break;
    case TONG_ACTION_SETALL_TITLE: tong.ApplySetAllTitle(param.btParam, name); break;
    case TONG_ACTION_DISPENSE_OFF: tong.ApplyDispenseOffer(param.dwID, param.dwParam); break;
    case TONG_ACTION_FORCE_RETIRE: tong.ApplyForceRetire(param.dwID, param.btParam, param.btValue); break;
    case TONG_ACTION_JOIN_PRECRUIT: tong.ApplyJoinPublicRecruit(param.dwID, name); break;
    case TONG_ACTION_JOINR_ACCEPT: tong.ApplyAcceptJoinMem(param.dwID, param.btParam, param.btValue); break;
    default: break;
    }
}

// A missing payout record sends nothing. Both callers name the fund, so the record holds only the
// three costs.
void Distribute(TongFund eFund, const VTongDistribute* pPayout)
{
    if (pPayout)
        LocalPlayer().m_cTong.ApplyDistribute(eFund, pPayout->nDirectCost, pPayout->nManagerCost, pPayout->nMemberCost);
}

void TongAction(intptr_t nAction, uintptr_t uParam)
{
    // The id and the amount are taken from uParam before the action is known. Where uParam is
    // really a text or a record pointer they are meaningless, and those cases don't read them.
    KPlayerTong& tong = LocalPlayer().m_cTong;
    const auto dwId = static_cast<uint32_t>(uParam);
    const auto nValue = static_cast<int>(uParam);

    switch (nAction) {
    case TONG_ACTION_DEMISE: tong.ApplyChangeMaster(dwId); break;
    case TONG_ACTION_LEAVE: tong.ApplyLeave(); break;
    case TONG_ACTION_CHANGECAMP: tong.ApplyChangeCamp(nValue); break;
    // The flag gives the direction: true pays in, false takes out. Only money can be taken out
    // here.
    case TONG_ACTION_STOREMONEY: tong.ApplyActionMoney(kMoney, true, nValue); break;
    case TONG_ACTION_WITHDRMONEY: tong.ApplyActionMoney(kMoney, false, nValue); break;
    case TONG_ACTION_STOREOFFER: tong.ApplyActionMoney(kOffer, true, nValue); break;
    case TONG_ACTION_STOREBFUND: tong.ApplyActionMoney(kBuildFund, true, nValue); break;
    case TONG_ACTION_DISTR_MONEY: Distribute(kMoney, ParamAs<const VTongDistribute>(uParam)); break;
    case TONG_ACTION_DISTR_OFFER: Distribute(kOffer, ParamAs<const VTongDistribute>(uParam)); break;
    case TONG_ACTION_CREATE_UNION: tong.ApplyCreateUnion(ParamText(uParam)); break;
    case TONG_ACTION_JOIN_UNION: tong.ApplyJoinUnion(dwId); break;
    case TONG_ACTION_ACCEPT_UNION: tong.ApplyAcceptUnion(dwId); break;
    case TONG_ACTION_KICK_UNION: tong.ApplyKickUnion(dwId); break;
    case TONG_ACTION_LEAVE_UNION: tong.ApplyLeaveUnion(); break;
    case TONG_ACTION_ANNOUNCE: tong.ApplyAnnounce(ParamText(uParam)); break;
    case TONG_ACTION_PUBLIC_RECRUIT:
        WithRecord<const VTRecruitContent>(uParam, [&](auto& content) { tong.ApplyPublicRecruit(content); });
        break;
    case TONG_ACTION_DELETE_RECRUIT: tong.ApplyDelRecruitInfo(); break;
    case TONG_ACTION_FINDMEMNAME: tong.ApplyFindName(ParamText(uParam)); break;
    case TONG_ACTION_CHALLENGE: tong.ApplyChallenge(dwId); break;
    // For these actions uParam points to a VTongParam. The list must match the switch in
    // TongMemberAction, whose default drops an action without a word.
    case TONG_ACTION_KICK:
    case TONG_ACTION_DISTRIBRIGHT:
    case TONG_ACTION_ASSIGN:
    case TONG_ACTION_SET_TITLE:
    case TONG_ACTION_SETALL_TITLE:
    case TONG_ACTION_DISPENSE_OFF:
    case TONG_ACTION_FORCE_RETIRE:
    case TONG_ACTION_JOIN_PRECRUIT:
    case TONG_ACTION_JOINR_ACCEPT:
        WithRecord<const VTongParam>(uParam, [&](auto& param) { TongMemberAction(nAction, param); });
        break;
    default: break;
    }
}

void RequestPage(TongInfoKind eKind, uint32_t dwTongId, const VTongPageRequest* pPage)
{
    // A request without a page record is dropped. Only the member list also needs CanGetMemberInfo
    // to agree for that guild.
    if (pPage && (eKind != kMemberList || LocalPlayer().m_cTong.CanGetMemberInfo(dwTongId)))
        LocalPlayer().m_cTong.ApplyInfo(eKind, dwTongId, pPage->btPage, pPage->btFeedback);
}

/// The player's own character when U is 0, else the NPC in slot N, if that is a slot.
const KNpc* Subject(uintptr_t uParam, intptr_t nParam)
{
    // The player's own NPC comes back by address and is never null, but a slot can yield null, so
    // users of the result test it first.
    return uParam == 0 ? &MyNpc() : NpcAt(nParam);
}

// Applying to a team and answering an invitation name the other player by NPC slot; the other
// operations use the id.
void TeamMemberOperation(unsigned uOper, const KUiPlayerItem& player, intptr_t nParam)
{
    switch (uOper) {
    case TEAM_OI_APPLY: LocalPlayer().ApplyAddTeam(player.nIndex); break;
    case TEAM_OI_APPOINT: LocalPlayer().ApplyTeamChangeCaptain(player.uId); break;
    case TEAM_OI_INVITE:
        // The notice follows at once and does not depend on what became of the invitation.
        LocalPlayer().TeamInviteAdd(player.uId);
        ShowSystemNotice(FormatText("Bạn gửi lời mời %s gia nhập tổ đội"_tcvn, FieldText(player.Name)));
        break;
    case TEAM_OI_KICK: LocalPlayer().TeamKickMember(player.uId); break;
    case TEAM_OI_APPLY_RESPONSE:
        // Any non-zero answer accepts; zero only strikes the applicant off the apply list.
        if (nParam != 0)
            LocalPlayer().AcceptTeamMember(player.uId);
        else
            LocalPlayer().m_cTeam.DeleteOneFromApplyList(player.uId);
        break;
    // The answer goes as it came: the invitation takes 0 or 1 and sends nothing for any other.
    case TEAM_OI_INVITE_RESPONSE: LocalPlayer().m_cTeam.ReplyInvite(player.nIndex, static_cast<int>(nParam)); break;
    default: break;
    }
}

} // namespace

intptr_t KCoreShell::TongOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    KPlayerTong& tong = LocalPlayer().m_cTong;
    const auto dwId = static_cast<uint32_t>(uParam);
    const auto nValue = static_cast<int>(nParam);
    // Only the list requests use this reading of nParam, and RequestPage tests it for null before
    // it reads a field.
    const auto* pPage = ParamAs<const VTongPageRequest>(nParam);
    // Looked up for every code, though only the two NPC queries read it. For other codes nParam
    // may be an amount or a pointer, so the lookup has to bear values that are no slot.
    const KNpc* pSubject = Subject(uParam, nParam);

    switch (uOper) {
    case GTOI_TONG_CREATE: tong.ApplyCreateTong(nValue, ParamText(uParam)); break;
    case GTOI_TONG_GET_NPC_NAMEID:
        // The player's own guild id comes from the guild state, not from the NPC's flag; an empty
        // slot answers 0.
        if (uParam == 0)
            return tong.GetTongNameID();
        return pSubject ? pSubject->m_nTongFlag : 0;
    case GTOI_TONG_GET_NPC_FIGURE: return pSubject ? pSubject->m_btTFigure : 0;
    case GTOI_TONG_RECRUIT: tong.ApplyActiveRecruit(); break;
    case GTOI_TONG_ACTION_APPLY: tong.ApplyAddTong(dwId); break;
    case GTOI_TONG_ACTION: TongAction(nParam, uParam); break;
    case GTOI_TONG_JOIN_REPLY:
        WithRecord<const KUiPlayerItem>(uParam, [&](auto& player) {
            // The applicant is named by slot and by an id computed from the name in the record.
            tong.AcceptMember(player.nIndex, g_FileName2Id(FieldText(player.Name)), nParam != 0);
        });
        break;
    case GTOI_REQUEST_PLAYER_TONG:
        // Guild id 0 asks for nothing. Head information has no pages, hence the two zeros.
        if (dwId != 0)
            tong.ApplyInfo(kHeadInfo, dwId, 0, 0);
        break;
    case GTOI_REQUEST_TONG_DATA: RequestPage(kMemberList, dwId, pPage); break;
    case GTOI_REQUEST_UNION_LIST: RequestPage(kUnionList, dwId, pPage); break;
    case GTOI_REQUEST_UNION_MEM: RequestPage(kUnionMembers, dwId, pPage); break;
    case GTOI_REQUEST_TONG_LIST: RequestPage(kTongList, dwId, pPage); break;
    case GTOI_REQUEST_RECORD: tong.ApplyGetRecord(static_cast<int>(uParam), nValue, 0); break;
    // Here uParam becomes the third argument, whereas for GTOI_REQUEST_RECORD it is the kind and
    // the third argument is 0.
    case GTOI_REQUEST_JOINMEM: tong.ApplyGetRecord(kApplicantRecords, nValue, static_cast<int>(uParam)); break;
    case GTOI_REQUEST_TASKOFFER: tong.ApplyRequestTaskOffer(); break;
    case GTOI_REQUEST_WORKSHOP: tong.ApplyInfo(kWorkshop, dwId, 0, 0); break;
    default: break;
    }
    return 0;
}

intptr_t KCoreShell::TeamOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    KPlayerTeam& team = LocalPlayer().m_cTeam;
    const KNpc* pSubject = Subject(uParam, nParam);

    switch (uOper) {
    // The test has to stand first, so that no reference is formed from a zero parameter.
    case TEAM_OI_GD_INFO: return uParam && team.GetInfo(ParamRef<KUiPlayerTeam>(uParam));
    // The window passes its own array in uParam and the number of its elements in nParam.
    case TEAM_OI_GD_MEMBER_LIST: return g_Team.GetMemberInfo(ParamArray<KUiPlayerItem>(uParam, nParam));
    case TEAM_OI_GD_REFUSE_INVITE_STATUS: return team.GetAutoRefuseState();
    case TEAM_OI_COLLECT_NEARBY_LIST: NpcSet.GetAroundOpenCaptain(MyNpc().m_Camp); break;
    case TEAM_OI_CREATE: LocalPlayer().ApplyCreateTeam(); break;
    case TEAM_OI_LEAVE: LocalPlayer().LeaveTeam(); break;
    case TEAM_OI_CLOSE: LocalPlayer().ApplyTeamOpenClose(nParam != 0); break;
    case TEAM_OI_REFUSE_INVITE: team.SetAutoRefuseInvite(nParam != 0); break;
    // An NPC that is not there counts as having no open team.
    case TEAM_OI_IS_OPEN: return pSubject && pSubject->IsTeamOpen();
    case TEAM_OI_APPLY:
    case TEAM_OI_APPOINT:
    case TEAM_OI_INVITE:
    case TEAM_OI_KICK:
    case TEAM_OI_APPLY_RESPONSE:
    case TEAM_OI_INVITE_RESPONSE:
        WithRecord<const KUiPlayerItem>(uParam, [&](auto& player) { TeamMemberOperation(uOper, player, nParam); });
        break;
    default: break;
    }
    return 0;
}
