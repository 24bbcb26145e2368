// Guilds. A number that is shown as a box is a row of the string resource.
#include "base/text/Text.h"
#include "core/handler/HandlerSupport.h"
#include "core/player/PlayerSupport.h"
#include "net/protocol/TongInfoRecords.h"
#include "net/protocol/TongRecords.h"

namespace handler {
namespace {

// Limit that Joined gives TakeText for the name behind the record; titles and union names use the
// shorter one below.
constexpr size_t kTongNameField = 20;
/// Of a title, and of a union's name.
constexpr size_t kShortNameField = 12;

// ---- Lists

void Terminate(std::span<char> field)
{
    // A name that fills its whole field loses its last character here, instead of running on into
    // the bytes behind it. The field must have at least one element, because back() needs one.
    field.back() = '\0';
}

// ReadEntries picks one of these overloads by the entry's type. An overload for a new entry type
// belongs above that template, where ordinary name lookup finds it.
void TerminateNames(VTOneMem& member)
{
    Terminate(member.m_szName);
}

void TerminateNames(VTMemInfomation& member)
{
    Terminate(member.szName);
    Terminate(member.szTitle);
}

void TerminateNames(VUnionMember& guild)
{
    Terminate(guild.szName);
    Terminate(guild.szTSub);
}

void TerminateNames(VTongList& guild)
{
    Terminate(guild.szName);
}

/// Reads as many entries as the count says, the list holds and the message has, and corrects the count.
template <class Entry, size_t Capacity>
void ReadEntries(ByteReader& body, uint8_t& count, Entry (&entries)[Capacity])
{
    // The smallest of the three is never above the count that came in, so the cast back to a byte
    // loses nothing. With 12 announced, room for 10 and bytes for seven and a half entries, the
    // count becomes 7, and that is the number the windows see.
    count = static_cast<uint8_t>(std::min({size_t{count}, Capacity, body.Remaining() / sizeof(Entry)}));
    for (Entry& entry : std::span(entries).first(count)) {
        // The result is dereferenced without a test because the count was already limited to the
        // whole entries that remain.
        entry = *body.Read<Entry>();
        TerminateNames(entry);
    }
}

/// Reads a list's fields up to its entries, which come last.
template <class List>
std::optional<List> ReadListHead(ByteReader& body)
{
    // The difference is the size of the head because the entry array closes the record; a field
    // added behind the array would break this. The caller's reader moves on past the head, so
    // ReadEntries can continue with it. Without a full head the result is empty, and the list
    // handlers then drop the message without notifying the windows.
    const auto head = body.ReadBytes(sizeof(List) - sizeof(List::m_sMember));
    return head ? std::optional(ByteReader(*head).ReadPadded<List>()) : std::nullopt;
}

void OwnHeadInfo(ByteReader body)
{
    if (auto info = ReadListHead<KTongInfo>(body)) {
        Terminate(info->m_TStruct.szName);
        Terminate(info->m_TStruct.szUnion);
        ReadEntries(body, info->m_nCount, info->m_sMember);
        // The player's own guild goes in the first parameter. OtherHeadInfo uses the same
        // notification with 0 there and its record in the second, so a receiver has to look at
        // which one is set before it picks the record type.
        CoreDataChanged(GDCNI_TONG_INFO, ParamOf(*info));
    }
}

void OtherHeadInfo(ByteReader body)
{
    if (auto info = ReadListHead<VTHeadInfoWithMem>(body)) {
        Terminate(info->m_szTongName);
        Terminate(info->m_szUnion);
        ReadEntries(body, info->m_nCount, info->m_sMember);
        CoreDataChanged(GDCNI_TONG_INFO, 0, ParamOf(*info));
    }
}

// Serves the lists that name their fields m_btMemCount and m_sMember. Param goes along as the
// second parameter and separates messages that share a record and a notification:
// s2c_tong_all_unions sends 0 and s2c_tong_union_members sends 1.
template <class List, GAMEDATA_CHANGED_NOTIFY_INDEX Notification, int Param = 0>
void PagedList(ByteReader body)
{
    if (auto page = ReadListHead<List>(body)) {
        ReadEntries(body, page->m_btMemCount, page->m_sMember);
        CoreDataChanged(Notification, ParamOf(*page), Param);
    }
}

void TongList(const TONG_TONGLIST_INFO_SYNC& head, ByteReader entries)
{
    // This head arrives as a record of its own, so its fields are copied over instead of going
    // through ReadListHead. The count is the announced one until ReadEntries corrects it.
    VTongListInfo page{.m_nPage = head.m_nPage, .m_nTime = head.m_nTime, .m_btTCount = head.m_btTCount};
    ReadEntries(entries, page.m_btTCount, page.m_sTong);
    CoreDataChanged(GDCNI_TONG_TONGLISTARR, ParamOf(page));
}

/// Every raw message goes with its length, which the windows need to read nothing past its end.
template <GAMEDATA_CHANGED_NOTIFY_INDEX Notification>
void PassToWindows(ByteReader body)
{
    CoreDataChanged(Notification, ParamOf(body.Whole().data()), std::ssize(body.Whole()));
}

// ---- Membership

void Report(KUiGameObjectWithName result, std::string_view name = {})
{
    // The result comes by value, so a caller names just the fields its action needs and the rest
    // keep their initial values. The windows get one notification for all actions and tell them
    // apart by nData; the other fields change their meaning with it.
    SetField(result.szName, name);
    CoreDataChanged(GDCNI_TONG_ACTION_RESULT, ParamOf(result));
}

void CreateFailed(const TONG_CREATE_FAIL_SYNC& sync)
{
    // The notice appears for every failure id; id 2 opens a box in addition.
    ShowSystemNotice("Thành lập bang hội thất bại!"_tcvn);
    if (sync.m_btFailId == 2)
        KPlayer::MsgSystemBox(30);
}

void SelfInfo(ByteReader body)
{
    // A message too short for the record leaves the member data as it was.
    if (const auto sync = body.ReadAt<TONG_SELF_INFO_SYNC>(0))
        LocalPlayer().m_cTong.SetSelfInfo(*sync);
}

void Application(const TONG_APPLY_ADD_SYNC& sync, ByteReader name)
{
    player::ShowInvitation("%s Xin gia nhập bang hội"_tcvn, SMT_CLIQUE, SMCT_UI_TONG_JOIN_APPLY,
                           TakeText(name, kMaxName), 0, sync.m_nPlayerIdx);
}

void Joined(const TONG_Add_SYNC& sync, ByteReader name)
{
    LocalPlayer().m_cTong.AddTong(sync.m_btCamp, TakeText(name, kTongNameField));
}

void Kicked(const TONG_KICK_SYNC& sync)
{
    Report({.nData = TONG_ACTION_KICK, .nValue = sync.m_nMoney, .btParam = sync.m_btPage});
}

void RightGiven(const TONG_RIGHT_SYNC& sync)
{
    ShowSystemNotice("Phân quyền chức năng thành công!"_tcvn);
    // The target's id travels in the second field here and the right in the third, while TitleSet
    // and Retired put the target into dwParam.
    Report({TONG_ACTION_DISTRIBRIGHT, sync.m_dwTargetID, sync.m_dwRParam, sync.m_btPage});
}

void RecruitSet(const TONG_SETRECRUIT_SYNC& sync)
{
    KPlayer::MsgSystemBox(sync.m_btLockAdd ? 5 : 4);
    Report({.nData = TONG_ACTION_RECRUIT, .btParam = sync.m_btLockAdd});
}

void TitleSet(const TONG_SETTITLE_SYNC& sync, ByteReader title)
{
    Report({.nData = TONG_ACTION_SET_TITLE, .dwParam = sync.m_dwTargetID, .btParam = sync.m_btPage},
           TakeText(title, kShortNameField));
}

void AllTitlesSet(const TONG_SETALL_TITLE_SYNC& sync, ByteReader title)
{
    Report({.nData = TONG_ACTION_SETALL_TITLE, .btParam = sync.m_btSex}, TakeText(title, kShortNameField));
}

void CampChanged(const TONG_CHANGECAMP_SYNC& sync)
{
    // A camp other than justice and evil is named neutral in the box, even if the number is no
    // known camp. The report below carries the number unchanged.
    KPlayer::MsgSystemBox(389, sync.m_btCamp == camp_justice ? "Chánh phái"_tcvn
                               : sync.m_btCamp == camp_evil  ? "Tà phái"_tcvn
                                                             : "Trung lập"_tcvn);
    Report({TONG_ACTION_CHANGECAMP, sync.m_dwMoney, sync.m_dwTongNameID, sync.m_btCamp});
}

void Retired(const TONG_FRETIRE_SYNC& sync)
{
    KPlayer::MsgSystemBox(406);
    Report({.nData = TONG_ACTION_FORCE_RETIRE, .dwParam = sync.m_dwTargetID, .btParam = sync.m_btPage});
}

void ResultCode(const uint8_t& code, ByteReader rest)
{
    // This code has a notice of its own, so the fifth place in kBoxes is 0 and serves to keep the
    // later codes in step.
    constexpr int kFundsTooLow = 5;
    // Only these codes put the number into their box: 9, 10, 15 and 22 open 382, 383, 388 and 409.
    // The other boxes get an empty text, even if the message carries a number.
    constexpr int kCodesWithValue[] = {9, 10, 15, 22};
    /// By code, from 1.
    constexpr int kBoxes[] = {35,  36,  37,  10,  0,   379, 380, 381, 382, 383, 8,   385, 9,
                              387, 388, 7,   11,  402, 403, 405, 407, 409, 411, 412, 413, 414,
                              415, 417, 418, 396, 420, 421, 422, 423, 424, 425, 426, 38};
    // Read before the code is looked at, and with padding, so that a message may end right after
    // its code.
    const int nValue = rest.ReadPadded<int32_t>();
    // Has to be tested before the table, which would give box 0 for this code. The table is read
    // at code - 1: code 1 opens box 35 and code 38, the last, box 38. Code 0 and codes above 38
    // show nothing.
    if (code == kFundsTooLow)
        ShowSystemNotice(FormatText("Ngân quỹ không đủ %d lượng khấu trừ chi phí !"_tcvn, nValue));
    else if (code >= 1 && code <= std::size(kBoxes))
        KPlayer::MsgSystemBox(kBoxes[code - 1],
                              std::ranges::count(kCodesWithValue, code) ? std::to_string(nValue) : "");
}

// ---- Funds

void FundsMoved(const TONG_ACTMONEY_SYNC& sync)
{
    struct Outcome {
        int nFailureBox;
        int nSuccessBox;
        TONG_ACTION_TYPE eAction;
    };
    // Kept outside the table because a withdrawal shares type 0 with the first deposit.
    constexpr Outcome kWithdrawal{396, 395, TONG_ACTION_WITHDRMONEY};
    constexpr Outcome kDeposits[] = {
        {394, 393, TONG_ACTION_STOREMONEY}, {399, 398, TONG_ACTION_STOREOFFER}, {401, 400, TONG_ACTION_STOREBFUND}};
    // The type indexes kDeposits below, so 3 and above must leave here.
    if (sync.m_btMType >= std::size(kDeposits))
        return;

    // The detail matters for type 0 alone, where 0 means a withdrawal and anything else a deposit.
    // Type 0 with detail 1 and success shows box 393 and reports TONG_ACTION_STOREMONEY; type 0
    // with detail 0 and failure shows box 396 and reports nothing.
    const Outcome& outcome = sync.m_btMType == 0 && sync.m_btMDetailType == 0 ? kWithdrawal : kDeposits[sync.m_btMType];
    KPlayer::MsgSystemBox(sync.m_bSuccess ? outcome.nSuccessBox : outcome.nFailureBox);
    if (sync.m_bSuccess)
        Report({outcome.eAction, sync.m_nStoreVal, sync.m_dwTongID});
}

std::string DistributionText(const TONG_DISTRIBUTE_SYNC& sync)
{
    const bool bMoney = sync.m_btMType == 0;
    // The costs are widened first so that the products and their sum below are computed in 64
    // bits: 300 members at 10,000,000 each make 3,000,000,000, which a 32-bit int cannot hold.
    const int64_t nDirectCost = sync.nDirectCost;
    const int64_t nManagerCost = sync.nManagerCost;
    const int64_t nMemberCost = sync.nMemberCost;
    const int nMemCount = sync.nMemCount;

    // Only this opening depends on success. The shares and the total follow after a failure too.
    std::string text(sync.bSuccess ? (bMoney ? "Phát tiền thành công! "_tcvn : "Phát cống hiến thành công! "_tcvn)
                                   : (bMoney ? "Ngân quỹ không đủ! "_tcvn : "Cống hiến dự trữ không đủ! "_tcvn));
    text += FormatText("Trưởng lão:%d(%d người), Đội trưởng:%d(%d người), Đệ tử:%d(%d người). "_tcvn, nDirectCost,
                       sync.nDirCount, nManagerCost, sync.nMgrCount, nMemberCost, nMemCount);
    // The total is each rank's head count times its cost: 2 at 100, 3 at 50 and 10 at 20 give 200
    // + 150 + 200 = 550.
    text += FormatText(bMoney ? "Tổng ngân lượng phát ra:<color=red>%d lượng"_tcvn
                              : "Tổng cống hiến phát ra:<color=red>%d điểm"_tcvn,
                       sync.nDirCount * nDirectCost + sync.nMgrCount * nManagerCost + nMemCount * nMemberCost);
    return text;
}

void Distributed(const TONG_DISTRIBUTE_SYNC& sync)
{
    // Uses the same two actions as a deposit in FundsMoved, with nReCost as the value. After a
    // failure just the text below goes out.
    if (sync.bSuccess)
        Report({sync.m_btMType == 0 ? TONG_ACTION_STOREMONEY : TONG_ACTION_STOREOFFER, sync.nReCost, sync.m_dwTongID});
    KUiInformationParam information;
    // The length comes from copying the encoded text, since encoding may change the length that
    // DistributionText returned.
    information.nInforLen =
        static_cast<int16_t>(SetField(information.sInformation, TEncodeTextCopy(DistributionText(sync))));
    CoreDataChanged(GDCNI_INFORMATION, ParamOf(information));
}

void Dispensed(const TONG_DISPENSE_SYNC& sync)
{
    // The box is for m_bSelf alone, while the windows get the new total in either case.
    if (sync.m_bSelf)
        KPlayer::MsgSystemBox(404);
    Report({TONG_ACTION_STOREOFFER, sync.m_nTotalOffer, sync.m_dwTongID});
}

// ---- Unions

void UnionCreated(const TONG_CREATEUNION_SYNC_CORE& sync, ByteReader name)
{
    Report({.nData = TONG_ACTION_CREATE_UNION, .dwParam = sync.m_dwUnionID, .btParam = sync.m_btLevel},
           TakeText(name, kShortNameField));
}

void UnionUnknown(const TONG_GETUNION_INFO_FAIL& sync)
{
    Report({.nData = TONG_ACTION_GETUNI_INFO_FAIL, .dwParam = sync.m_dwUnionID});
}

void UnionAccepted(const TONG_BEACCEPTUNION_SYNC_CORE& sync, ByteReader name)
{
    // The guild's id takes the second field and the union's the third, whereas UnionCreated and
    // UnionUnknown put the union's id into dwParam.
    Report({TONG_ACTION_ACCEPT_UNION, sync.m_dwTongID, sync.m_dwUnionID}, TakeText(name, kShortNameField));
}

void UnionLeft(const TONG_LEAVEUNION_SYNC_CORE& sync)
{
    Report({.nData = TONG_ACTION_LEAVE_UNION, .dwParam = sync.m_dwTongID});
}

// A handler's parameters decide what it receives: a reader alone, as in OwnHeadInfo; a record
// alone, as in Kicked; a record and a reader for what follows it, as in Joined; or nothing, where
// the action itself is the whole news.
HandlerTable GuildHandlers()
{
    HandlerTable table;
    table.On(s2c_tong_create_fail, CreateFailed);
    table.On(s2c_tong_head_info, OwnHeadInfo);
    table.On(s2c_tong_other_head_info, OtherHeadInfo);
    table.On(s2c_tong_self_info, SelfInfo);
    table.On(s2c_tong_apply_add, Application);
    table.On(s2c_tong_add, Joined);
    table.On(s2c_tong_member_list, PagedList<VTongMemInfo, GDCNI_TONG_MEMBER_LIST>);
    table.On(s2c_tong_kick, Kicked);
    table.On(s2c_tong_result, ResultCode);
    table.On(s2c_tong_right, RightGiven);
    table.On(s2c_tong_assign, [] { Report({TONG_ACTION_ASSIGN}); });
    table.On(s2c_tong_set_recruit, RecruitSet);
    table.On(s2c_tong_set_title, TitleSet);
    table.On(s2c_tong_set_all_title, AllTitlesSet);
    table.On(s2c_tong_change_camp, CampChanged);
    table.On(s2c_tong_money, FundsMoved);
    table.On(s2c_tong_distribute, Distributed);
    table.On(s2c_tong_dispense, Dispensed);
    table.On(s2c_tong_force_retire, Retired);
    table.On(s2c_tong_all_unions, PagedList<VTongUnionMemInfo, GDCNI_TONG_UNION_LIST, 0>);
    table.On(s2c_tong_create_union, UnionCreated);
    table.On(s2c_tong_union_info_fail, UnionUnknown);
    table.On(s2c_tong_union_members, PagedList<VTongUnionMemInfo, GDCNI_TONG_UNION_LIST, 1>);
    table.On(s2c_tong_join_union, [] { Report({TONG_ACTION_JOIN_UNION}); });
    table.On(s2c_tong_accept_union, UnionAccepted);
    table.On(s2c_tong_leave_union, UnionLeft);
    table.On(s2c_tong_records, PassToWindows<GDCNI_TONG_RECORD_LIST>);
    table.On(s2c_tong_week_goal, PassToWindows<GDCNI_TONG_WEEKGOAL_INFO>);
    table.On(s2c_tong_recruit_list, PassToWindows<GDCNI_TONG_RECRUITLIST_INFO>);
    table.On(s2c_tong_found_member, PassToWindows<GDCNI_TONG_FINDMEM_RET>);
    table.On(s2c_tong_tong_list, TongList);
    table.On(s2c_tong_workshop_head, PassToWindows<GDCNI_TONG_WORKSHOPHEAD>);
    table.On(s2c_tong_one_workshop, PassToWindows<GDCNI_TONG_ONEWORKSHOP>);
    return table;
}

// Second stage of the dispatch. The outer table leads here for s2c_extendtong, and the id in the
// head then selects from the guild's own table, so a new guild message is added in GuildHandlers
// and not in AddTongHandlers.
void s2cExtendTong(const S2C_TONG_HEAD& head, ByteReader body)
{
    // Built once, on the first guild message, and kept for all later ones.
    static const HandlerTable guild = GuildHandlers();
    guild.Call(head.m_btMsgId, body);
}

} // namespace

void AddTongHandlers(HandlerTable& table)
{
    // Creation is a message of the outer table and does not pass through s2cExtendTong.
    table.On(s2c_tongcreate, [](const TONG_CREATE_SYNC& sync) { LocalPlayer().m_cTong.Create(sync); });
    table.On(s2c_extendtong, s2cExtendTong);
}

} // namespace handler
