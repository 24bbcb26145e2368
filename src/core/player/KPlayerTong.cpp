/*
 * Puts the player's guild requests through the checks the client can make itself and sends the
 * ones that pass, and takes over membership as the server reports it. A request method tests
 * membership, figure and values, then ends in Send or in a plain false; Refuse shows a reason on
 * the way out. The request methods are const and leave the membership as it is, so a sent request
 * changes nothing here until an answer arrives. Create, AddTong and SetSelfInfo take those answers
 * in, and share Join to write the fields that later checks read.
 */
#include "core/player/KPlayerTong.h"

#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "core/player/PlayerSupport.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"

namespace {

// Of the names of guilds and unions, and of titles
constexpr size_t kMinNameLength = 3;
// Lengths count bytes. A longer name is cut to this size before sending, while one below the
// minimum is refused.
constexpr size_t kMaxNameLength = 10;

// Limits a single amount and also the money carried after a withdrawal, see CheckMoney.
constexpr int kMaxAmount = KInventory::kMaxMoney;
constexpr int kMinOffer = 40;

// The values are those of `btMType`. kBuildFund has to stay last, because ApplyActionMoney rejects
// whatever lies above it.
enum Fund : uint8_t { kMoney, kOffer, kBuildFund };

/// Rows of the string resources.
enum Text {
    kNameTooShort = 30,
    kNoGuildChosen = 35,
    kNoRight = 38,
    kSameCamp = 386,
    kNotEnoughMoney = 390,
    kNotEnoughOffer = 391,
    kTooLittleMoney = 392,
    kTooLittleOffer = 397,
    kUnionNameTooShort = 408,
    kApplicationSent = 419,
};

/// Fills in the length, and sends the record with a text behind it.
template <typename Record>
bool Send(Record record, std::string_view text = {})
{
    // The length leaves out one byte of the message: a record of 10 bytes with 4 bytes of text
    // gives 13. The field has 16 bits, so callers cut their text to a fixed limit first.
    record.Head.m_wLength = static_cast<uint16_t>(sizeof record + text.size() - 1);
    SendBytesToServer(ByteWriter().Write(record).WriteText(text).View());
    // True means that the request was handed over for sending, not that the server agreed. The
    // constant result lets callers write their checks and the sending as one && chain.
    return true;
}

// The constant false lets a check end in `|| Refuse(...)`: the box appears just when the condition
// before it fails, and the whole expression is then false.
bool Refuse(std::string_view reason)
{
    KPlayer::MsgSystemBox(reason);
    return false;
}

bool Refuse(Text eReason, std::string_view replacement = {})
{
    KPlayer::MsgSystemBox(eReason, replacement);
    return false;
}

// A range test, so it depends on the guild camps lying next to each other in the enum, from
// camp_justice to camp_balance.
bool IsGuildCamp(int nCamp)
{
    return nCamp >= camp_justice && nCamp <= camp_balance;
}

std::string_view CampName(int nCamp)
{
    if (nCamp == camp_justice)
        return "Chánh phái"_tcvn;
    if (nCamp == camp_evil)
        return "Tà phái"_tcvn;
    return "Trung lập"_tcvn;
}

// Two limits with two messages. With bounds of 1 and 50000, an offer of 0 or 50001 is called
// invalid, 39 is within the bounds but gets the message about the minimum of 40, and 40 passes.
bool CheckOffer(int nOffer, int nLeast, int nMost)
{
    if (nOffer < nLeast || nOffer > nMost)
        return Refuse("Số điểm không hợp lệ hoặc quá hạn mức!"_tcvn);
    return nOffer >= kMinOffer || Refuse(kTooLittleOffer, std::to_string(kMinOffer));
}

// The action travels in nData; the rest of the record keeps its defaults.
void NotifyResult(TONG_ACTION_TYPE eAction)
{
    CoreDataChanged(GDCNI_TONG_ACTION_RESULT, ParamOf(KUiGameObjectWithName{.nData = eAction}));
}

} // namespace

// ---- The server's answers

void KPlayerTong::Join(int nFigure, int nCamp, std::string_view name)
{
    // Also runs for a player who is already a member, and then overwrites the old values. The
    // weekly offer is not among them, so SetSelfInfo sets it separately.
    m_nFlag = true;
    m_nFigure = nFigure;
    // The camp is kept twice, here and on the character's body, and both have to change together.
    LocalPlayer().Body().m_Camp = m_nCamp = nCamp;
    // Cut to what the name field of the creation record holds beside a terminating zero.
    m_szName = name.substr(0, sizeof(TONG_CREATE_SYNC::m_szName) - 1);
    // Made from the stored name, after the cut, so the id and GetTongName agree. CanGetMemberInfo
    // compares against this id.
    m_dwTongNameID = g_FileName2Id(m_szName);
}

void KPlayerTong::Create(const TONG_CREATE_SYNC& sync)
{
    Join(enumTONG_FIGURE_MASTER, sync.m_btCamp, FieldText(sync.m_szName));
    ShowSystemNotice("Khai lập bang phái thành công!"_tcvn);
}

bool KPlayerTong::AddTong(int nCamp, std::string_view tongName)
{
    // Checked before Join, so an answer with a camp outside the range leaves the membership
    // untouched.
    if (!IsGuildCamp(nCamp))
        return false;
    Join(enumTONG_FIGURE_MEMBER, nCamp, tongName);
    ShowSystemNotice("Bạn đã gia nhập vào bang hội."_tcvn);
    return true;
}

void KPlayerTong::SetSelfInfo(const TONG_SELF_INFO_SYNC& sync)
{
    if (!sync.m_btJoinFlag) {
        // Just a player who was in a guild until now is told of leaving. A repeated message
        // without membership finds the flag already off and stays silent.
        if (m_nFlag) {
            NotifyResult(TONG_ACTION_LEAVE);
            // Clear resets this object alone, so the body's camp has to be put back here.
            LocalPlayer().Body().m_Camp = camp_free;
        }
        Clear();
        return;
    }
    // Compares with the old figure and so has to come before Join, which overwrites it. Without
    // the test of m_nFlag, the first report after joining would count as a change of figure.
    if (m_nFlag && m_nFigure != sync.m_btFigure) {
        NotifyResult(TONG_ACTION_ASSIGN);
        ShowSystemNotice("Chức vị trong bang hội của bạn đã thay đổi!"_tcvn);
    }
    Join(sync.m_btFigure, sync.m_btCamp, FieldText(sync.m_szTongName));
    m_wWeeklyOffer = sync.m_wWeeklyOffer;
}

// ---- Founding, joining and leaving

std::string_view KPlayerTong::FoundingObstacle(int nCamp, std::string_view tongName) const
{
    // The first obstacle found is the one reported, so the order decides what the player reads: a
    // guild member who gave no name is told about the name. An empty answer means that nothing
    // stands in the way.
    const KPlayer& me = LocalPlayer();
    if (tongName.empty())
        return "Chưa chọn tên bang hội!"_tcvn;
    if (!IsGuildCamp(nCamp))
        return "Chưa chọn phe phái bang hội!"_tcvn;
    if (m_nFlag)
        return "Người trong bang hội không thể lập bang khác!"_tcvn;
    // Reads the body's m_CurrentCamp, which is a different field from the m_Camp that Join writes.
    if (me.Body().m_CurrentCamp != camp_free)
        return "Nhân vật đã xuất sư mới có thể thành lập bang hội!"_tcvn;
    if (me.m_cTeam.m_nFlag)
        return "Đang trong tổ đội không thể thành lập bang hội."_tcvn;
    if (me.IsBusy())
        return "Trong lúc trao đổi không thể lập bang!"_tcvn;
    return {};
}

std::string_view KPlayerTong::JoiningObstacle(bool bTeamHinders) const
{
    // `bTeamHinders` separates the two ways in: ApplyAddTong passes true, while
    // ApplyJoinPublicRecruit passes false and so lets a player in a team apply.
    const KPlayer& me = LocalPlayer();
    if (m_nFlag)
        return "Thành viên bang hội này không thể gia nhập bang hội khác!"_tcvn;
    if (bTeamHinders && me.m_cTeam.m_nFlag)
        return "Đang trong tổ đội không thể gia nhập bang hội!"_tcvn;
    if (me.Body().m_CurrentCamp != camp_free)
        return "Nhân vật đã xuất sư mới có thể gia nhập bang hội."_tcvn;
    if (me.IsBusy())
        return "Trong lúc trao đổi không thể gia nhập bang hội!"_tcvn;
    return {};
}

bool KPlayerTong::ApplyCreateTong(int nCamp, std::string_view tongName) const
{
    // Shown ahead of the checks, so a refused attempt displays it as well.
    ShowSystemNotice("Bạn gửi yêu cầu thành lập bang hội"_tcvn);
    // A name of one or two bytes stops here. An empty one goes on to FoundingObstacle, which has a
    // message of its own for it.
    if (!tongName.empty() && tongName.size() < kMinNameLength)
        return Refuse(kNameTooShort);
    if (const std::string_view obstacle = FoundingObstacle(nCamp, tongName); !obstacle.empty()) {
        // The precise reason goes to the notices, and the box then states the failure in general.
        ShowSystemNotice(obstacle);
        return Refuse("Thành lập bang hội thất bại!"_tcvn);
    }
    // A name of 12 bytes is sent as its first 10.
    return Send(TONG_APPLY_CREATE_COMMAND{.m_btCamp = static_cast<uint8_t>(nCamp)}, tongName.substr(0, kMaxNameLength));
}

bool KPlayerTong::ApplyAddTong(uint32_t dwNpcID) const
{
    // Id 0 stands for no character and is dropped without a message.
    if (dwNpcID == 0)
        return false;
    ShowSystemNotice("Bạn gửi yêu cầu xin gia nhập bang hội!"_tcvn);
    if (const std::string_view obstacle = JoiningObstacle(true); !obstacle.empty())
        return Refuse(obstacle);
    return Send(TONG_APPLY_ADD_COMMAND{.m_dwNpcID = dwNpcID});
}

bool KPlayerTong::ApplyJoinPublicRecruit(uint32_t dwTongID, std::string_view tongName) const
{
    if (dwTongID == 0 || tongName.empty())
        return Refuse(kNoGuildChosen);
    if (const std::string_view obstacle = JoiningObstacle(false); !obstacle.empty())
        return Refuse(obstacle);
    // The name serves this box alone; the request identifies the guild by its id.
    KPlayer::MsgSystemBox(kApplicationSent, tongName);
    return Send(TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = dwTongID});
}

bool KPlayerTong::ApplyLeave() const
{
    // Relies on the order of the figures: a director and whatever ranks above it cannot leave this
    // way, and get no message.
    if (!m_nFlag || m_nFigure >= enumTONG_FIGURE_DIRECTOR)
        return false;
    // Counts the money the player carries. With a cost of 100, 99 is refused and 100 is enough.
    // Nothing is deducted here.
    if (const int nCost = PlayerSet.m_nTLeaveMoney; LocalPlayer().m_ItemList.GetEquipmentMoney() < nCost)
        return Refuse(FormatText("Hành trang không đủ %d lượng để khấu trừ chi phí bang hội!"_tcvn, nCost));
    return Send(TONG_APPLY_LEAVE_COMMAND{});
}

// ---- Questions

bool KPlayerTong::ApplyInfo(uint8_t nInfoID, uint32_t dwTongID, uint8_t nPage, uint8_t bFeedBack) const
{
    constexpr uint8_t kLastPublicInfo = 1;
    constexpr uint8_t kLastInfo = 5;
    // Outside a guild the ids 0 and 1 may be asked for, inside one 0 to 5. Id 3 is therefore sent
    // for a member and answered with a silent false for anyone else.
    return nInfoID <= (m_nFlag ? kLastInfo : kLastPublicInfo) &&
           Send(TONG_APPLY_INFO_COMMAND{
               .m_btInfoID = nInfoID, .m_nParam1 = dwTongID, .m_nParam2 = nPage, .m_bFeedBack = bFeedBack});
}

bool KPlayerTong::ApplyGetRecord(uint8_t btType, int nVersion, uint8_t btPage) const
{
    constexpr uint8_t kRecruitingGuilds = 0;
    constexpr uint8_t kApplicants = 4;
    // Type 0 is open to players without a guild, type 4 to seniors, and the remaining types to
    // every member. The type itself has no upper limit here.
    const bool bAllowed = btType == kRecruitingGuilds ? !m_nFlag : btType == kApplicants ? IsSenior() : m_nFlag;
    return bAllowed &&
           Send(TONG_APPLY_GETREC_COMMAND{.m_btRecType = btType, .m_nVersion = nVersion, .m_btPage = btPage});
}

bool KPlayerTong::ApplyRequestTaskOffer() const
{
    return m_nFlag && Send(TONG_APPLY_TASKOFFER_INFO_COMMAND{});
}

bool KPlayerTong::ApplyFindName(std::string_view name) const
{
    TONG_APPLY_FINDNAME_COMMAND request;
    SetField(request.m_szName, name);
    // The record is filled before the membership is known, but without a guild the && stops before
    // Send.
    return m_nFlag && Send(request);
}

// ---- Members

bool KPlayerTong::AcceptMember(int nPlayerIdx, uint32_t dwNameID, bool bFlag)
{
    // Static, so it cannot look at the player's own figure; the index is the one thing tested.
    return nPlayerIdx >= 1 &&
           Send(TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = nPlayerIdx, .m_dwNameID = dwNameID, .m_btFlag = bFlag});
}

bool KPlayerTong::ApplyInstate(uint8_t nCurFigure, uint8_t nNewFigure, uint32_t dwNameID) const
{
    if (!IsSenior())
        return false;
    // Both the present and the new figure must lie below the player's own. Since an equal figure
    // does not pass Outranks, a director can neither appoint nor move another director.
    // `nCurFigure` is taken as the caller gives it.
    if (nCurFigure == nNewFigure || !Outranks(nCurFigure) || !Outranks(nNewFigure))
        return Refuse("Bạn không có quyền bổ nhiệm chức vị cho người này"_tcvn);
    return Send(
        TONG_APPLY_INSTATE_COMMAND{.m_dwTargetID = dwNameID, .m_btCurFigure = nCurFigure, .m_btNewFigure = nNewFigure});
}

bool KPlayerTong::ApplyKick(const VTongParam& member) const
{
    // Names the two figures instead of using Outranks, so not even the master can remove a
    // director with this request.
    return IsSenior() && (member.btParam == enumTONG_FIGURE_MEMBER || member.btParam == enumTONG_FIGURE_MANAGER) &&
           Send(TONG_APPLY_KICK_COMMAND{.m_dwTargetID = member.dwID, .m_btTargetFg = member.btParam});
}

bool KPlayerTong::ApplyChangeMaster(uint32_t dwTargetID) const
{
    return IsMaster() && dwTargetID != 0 && Send(TONG_APPLY_CHANGE_MASTER_COMMAND{.m_dwTargetID = dwTargetID});
}

bool KPlayerTong::ApplyGiveRight(const VTongParam& member) const
{
    // The target must be a manager or a director; a plain member is turned down without a message.
    return IsMaster() && (member.btParam == enumTONG_FIGURE_MANAGER || member.btParam == enumTONG_FIGURE_DIRECTOR) &&
           Send(TONG_APPLY_RIGHT_COMMAND{.m_dwTargetID = member.dwID,
                                         .m_btTargetFg = member.btParam,
                                         .m_dwRParam = member.dwParam,
                                         .m_btPage = member.btValue});
}

bool KPlayerTong::ApplySetTitle(uint32_t dwID, uint8_t btFigure, uint8_t btPage, std::string_view title) const
{
    // Outranks also shuts out a plain member, who has no figure below their own. A title that is
    // too short is refused silently here, unlike a guild name.
    return m_nFlag && m_nFigure <= enumTONG_FIGURE_MASTER && Outranks(btFigure) && title.size() >= kMinNameLength &&
           Send(TONG_APPLY_SETTITLE_COMMAND{.m_dwTargetID = dwID, .m_btFigure = btFigure, .m_btPage = btPage},
                title.substr(0, kMaxNameLength));
}

bool KPlayerTong::ApplySetAllTitle(uint8_t bSex, std::string_view title) const
{
    return IsSenior() && title.size() >= kMinNameLength &&
           Send(TONG_APPLY_ALL_TITLE_COMMAND{.m_btSex = bSex}, title.substr(0, kMaxNameLength));
}

bool KPlayerTong::ApplyForceRetire(uint32_t dwID, uint8_t btFigure, uint8_t btPage) const
{
    // The range includes the director, so a director may name that figure here, which Outranks
    // would not allow.
    return IsSenior() && dwID != 0 && btFigure >= enumTONG_FIGURE_MEMBER && btFigure <= enumTONG_FIGURE_DIRECTOR &&
           Send(TONG_APPLY_FRETIRE_COMMAND{.m_dwTargetID = dwID, .m_btFigure = btFigure, .m_btPage = btPage});
}

// ---- Recruiting

bool KPlayerTong::ApplyActiveRecruit() const
{
    return IsSenior() && Send(TONG_APPLY_SETRECRUIT_COMMAND{});
}

bool KPlayerTong::ApplyPublicRecruit(const VTRecruitContent& content) const
{
    TONG_APPLY_PUBLIC_RECRUIT_COMMAND request{.nCost = content.nCost,
                                              .btAcceptLevel = content.btAcceptLevel,
                                              .btRefuseLevel = content.btRefuseLevel,
                                              .TrendSel = content.TrendSel};
    // An array member cannot be initialized from another array, so this one is copied afterwards.
    // The target has to be at least as long as the source.
    std::ranges::copy(content.ActSel, request.ActSel);
    // The text is cut to one byte less than its field, the room of the terminating zero. As in
    // ApplyFindName, the filled record goes nowhere when the check fails.
    return IsSenior() && Send(request, FieldText(content.szContent).substr(0, sizeof content.szContent - 1));
}

bool KPlayerTong::ApplyAcceptJoinMem(uint32_t dwDestID, uint8_t bRefuse, uint8_t btPage) const
{
    return IsSenior() &&
           Send(TONG_APPLY_JOINR_ACCEPT_COMMAND{.m_dwDestID = dwDestID, .m_bRefuse = bRefuse, .m_btPage = btPage});
}

bool KPlayerTong::ApplyDelRecruitInfo() const
{
    return IsSenior() && Send(TONG_APPLY_DELRECRUIT_COMMAND{});
}

// ---- Funds

bool KPlayerTong::CheckMoney(bool bPayIn, int nMoney) const
{
    // The message for kTooLittleMoney spells this amount out as "1 vạn", so the two have to change
    // together.
    constexpr int kMinMoney = 10000;
    const std::string_view invalid = "Số ngân lượng không hợp lệ hoặc quá hạn mức!"_tcvn;
    const int nCarried = LocalPlayer().m_ItemList.GetEquipmentMoney();

    // The order separates the messages: 0 is invalid, 1 to 9999 is too little, and 10000 goes on
    // to the checks of the purse.
    if (nMoney < 1 || nMoney > kMaxAmount)
        return Refuse(invalid);
    if (nMoney < kMinMoney)
        return Refuse(kTooLittleMoney, "1 vạn"_tcvn);
    // Paying in takes no rank, just enough carried money. The test for a senior below concerns
    // withdrawals.
    if (bPayIn)
        return nMoney <= nCarried || Refuse(kNotEnoughMoney);
    if (!IsSenior())
        return Refuse(kNoRight);
    // The withdrawal must still fit into the purse. Subtracting from the limit avoids an overflow
    // that adding could cause. If the limit were 1000000, a withdrawal of 300000 would pass with
    // up to 700000 carried.
    return nCarried <= kMaxAmount - nMoney || Refuse(invalid);
}

bool KPlayerTong::ApplyActionMoney(uint8_t btMType, uint8_t btMDetailType, int nCost) const
{
    if (!m_nFlag || btMType > kBuildFund)
        return false;
    // Contribution points have their own limits, and `btMDetailType` plays no part in their check.
    // The building fund is checked as a payment in whatever `btMDetailType` says, so 0 there does
    // not ask for a senior. For money, 0 is a withdrawal and does.
    const bool bSound = btMType == kOffer ? CheckOffer(nCost, 1, kMaxAmount) &&
                                                (nCost <= LocalPlayer().m_nOffer || Refuse(kNotEnoughOffer))
                                          : CheckMoney(btMType == kBuildFund || btMDetailType != 0, nCost);
    return bSound && Send(TONG_APPLY_ACTIONMONEY_COMMAND{
                         .m_btMType = btMType, .m_btMDetailType = btMDetailType, .m_nMoney = nCost});
}

bool KPlayerTong::ApplyDistribute(uint8_t btMType, int nDirectCost, int nManagerCost, int nMemberCost) const
{
    // The list form of minmax returns values, not references, so both names stay valid. Testing
    // the extremes covers all three shares: 0, 0, 5 passes, while 0, 0, 0 and -1, 5, 5 fail.
    const auto [nLeast, nMost] = std::minmax({nDirectCost, nManagerCost, nMemberCost});
    return IsMaster() && nLeast >= 0 && nMost > 0 &&
           Send(TONG_APPLY_DISTRIBUTE_COMMAND{.m_btMType = btMType,
                                              .nDirectCost = nDirectCost,
                                              .nManagerCost = nManagerCost,
                                              .nMemberCost = nMemberCost});
}

bool KPlayerTong::ApplyDispenseOffer(uint32_t dwID, int nOffer) const
{
    constexpr int kMaxGift = 50000;
    // An offer of 0 is within these bounds but then fails the minimum in CheckOffer, so what can
    // be sent runs from 40 to 50000. The lower bound of 0 just decides which message appears.
    return IsMaster() && CheckOffer(nOffer, 0, kMaxGift) &&
           Send(TONG_APPLY_DISPENSE_COMMAND{.m_dwTargetID = dwID, .m_nOffer = nOffer});
}

// ---- The guild among others

bool KPlayerTong::ApplyChangeCamp(uint8_t nCamp) const
{
    // The windows may name one camp beyond those that the client knows.
    if (!IsSenior() || !(IsGuildCamp(nCamp) || (nCamp >= camp_fac_0 && nCamp <= camp_num)))
        return false;
    // Asking for the present camp is answered with a box and not sent. After a sent request
    // m_nCamp keeps its old value until Join stores a new one.
    if (nCamp == m_nCamp)
        return Refuse(kSameCamp, CampName(nCamp));
    return Send(TONG_APPLY_CHANGECAMP_COMMAND{.btCamp = nCamp});
}

bool KPlayerTong::ApplyAnnounce(std::string_view text) const
{
    constexpr size_t kMaxLength = 255;
    // A longer text loses its end without a message, and an empty one is sent as well.
    return IsSenior() && Send(TONG_APPLY_ANNOUNCE_COMMAND{}, text.substr(0, kMaxLength));
}

bool KPlayerTong::ApplyChallenge(uint32_t dwTongID) const
{
    return IsMaster() && Send(TONG_APPLY_CHALLENGE_COMMAND{.m_dwDesTongID = dwTongID});
}

bool KPlayerTong::ApplyCreateUnion(std::string_view name) const
{
    if (!IsSenior())
        return false;
    if (name.size() < kMinNameLength)
        return Refuse(kUnionNameTooShort);
    TONG_APPLY_CREATEUNION_COMMAND request;
    // The union's name sits in a field of the record, whereas a guild's name in ApplyCreateTong
    // follows the record as text. Send therefore gets no text here.
    SetField(request.m_szUnion, name.substr(0, kMaxNameLength));
    return Send(request);
}

bool KPlayerTong::ApplyJoinUnion(uint32_t dwUnionID) const
{
    // Id 0 stands for no union. As in the two requests below, it gives false without a box.
    return IsSenior() && dwUnionID != 0 && Send(TONG_APPLY_JOINUNION_COMMAND{.m_dwDstUnion = dwUnionID});
}

bool KPlayerTong::ApplyAcceptUnion(uint32_t dwTongID) const
{
    return IsSenior() && dwTongID != 0 && Send(TONG_APPLY_ACCEPTUNION_COMMAND{.m_dwTongID = dwTongID});
}

bool KPlayerTong::ApplyKickUnion(uint32_t dwTongID) const
{
    return IsSenior() && dwTongID != 0 && Send(TONG_APPLY_KICKUNION_COMMAND{.m_dwTongID = dwTongID});
}

bool KPlayerTong::ApplyLeaveUnion() const
{
    // No check for an existing union is made, since this class keeps no record of one.
    return IsSenior() && Send(TONG_APPLY_LEAVEUNION_COMMAND{});
}
