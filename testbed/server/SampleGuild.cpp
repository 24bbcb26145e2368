/*
 * Runs the sample world's one guild: its members, money, camp, notice and records, and the answers
 * to the guild window's commands. Receive reads a command's number, checks the sender's figure and
 * hands it to a method that changes the state, notes most changes in the affairs and replies.
 * Players' rows stand first in m_Members, and m_Players holds their ids at the same indexes; the
 * rows behind are the guild's own made-up members. Whatever inserts or erases a row must keep the
 * two in step. Players are recognised by name, while their ids serve to reach them.
 */
#include "testbed/server/SampleGuild.h"

#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuildMessages.h"
#include "testbed/server/WorldMessages.h"

#include <algorithm>
#include <chrono>

namespace testbed {
namespace {

constexpr int kRecruits = 29;
// The member rows in one packet of a page; SendPage splits a longer page into several.
constexpr int kPerPacket = 5;
constexpr int32_t kCampFee = 100000;
// Follows on from the kinds below, but names the list of applicants, which Receive hands to
// SendApplicants and not to SendRecords.
constexpr uint8_t kApplicantRecords = 4;
enum RecordKind : uint8_t { kAffairRecords = 1, kHistoryRecords, kNoticeRecords };
/// The most lines of each kind kept; the oldest go first.
constexpr size_t kMaxRecords = 100;
constexpr size_t kRecordsPerPacket = 20;
// In bytes of game text; SetNotice cuts off what is beyond.
constexpr size_t kMaxNotice = 255;
// Years are counted from 2000, as in Note, so 26 is 2026.
const SampleGuild::Record kFoundingDay{.btDay = 1, .btMon = 1, .btYear = 26};

std::string_view CampName(uint8_t btCamp)
{
    switch (btCamp) {
    case 1: return "Chánh phái"_tcvn;
    case 2: return "Tà phái"_tcvn;
    default: return "Trung lập"_tcvn;
    }
}

// Makes up a member from his index alone, so the same index gives the same row at every start.
// Index 7 joined on day 8 of month 8, has offered 7 * 7919 % 50000 = 5433 in all and 259 this
// week, and is online, since 7 % 3 is 1. Index 0, the leader, has offered nothing and is offline.
VTMemInfomation Member(std::string_view name, uint8_t btFigure, int nIndex)
{
    VTMemInfomation member{};
    member.JoinDay = static_cast<uint8_t>(1 + nIndex % 28);
    member.JoinMon = static_cast<uint8_t>(1 + nIndex % 12);
    member.JoinYear = 26;
    member.MemberClass = btFigure;
    member.btSex = static_cast<uint8_t>(nIndex % 2);
    member.nOffer = (nIndex * 7919) % 50000;
    member.wWeeklyOffer = static_cast<uint16_t>((nIndex * 37) % 500);
    member.wCurTaskOffer = static_cast<uint16_t>(nIndex % 9);
    // Only the lowest bit is set here, for indexes 0, 11 and 22; GiveRights keeps that bit when it
    // replaces the others.
    member.dwParam = nIndex % 11 == 0 ? 1 : 0;
    member.m_bOnline = nIndex % 3 != 0;
    member.m_dwLogMin = static_cast<uint32_t>(nIndex * 97);
    SetField(member.szName, name);
    return member;
}

/// A player who has just come in: nothing given yet, in the game now.
VTMemInfomation Newcomer(const Hero& hero)
{
    VTMemInfomation member{};
    member.JoinDay = 1;
    member.JoinMon = 1;
    member.JoinYear = 26;
    member.MemberClass = kMember;
    member.m_bOnline = 1;
    member.btSex = hero.setting == kFemaleBody;
    SetField(member.szName, hero.name);
    return member;
}

/// The title over the heads of the players by their figure.
std::string_view FigureTitle(uint8_t btFigure)
{
    switch (btFigure) {
    case kMember: return "Môn đệ"_tcvn;
    case kManager: return "Đội trưởng"_tcvn;
    case kDirector: return "Trưởng lão"_tcvn;
    case kMaster: return "Bang chủ"_tcvn;
    // An empty title for one outside the guild, which TitleOf sends along with figure 0.
    default: return {};
    }
}

} // namespace

// m_Players starts with a single 0, the slot beside row 0, which says that the guild's own leader
// holds that row. Every player's id comes after it or replaces it, so the index of an id is the
// index of its row.
SampleGuild::SampleGuild(PlayerFinder findPlayer, Announcer announce)
    : m_FindPlayer(std::move(findPlayer)), m_Announce(std::move(announce)), m_Name(kGuildName), m_Players{0}
{
    m_Members.push_back(Member(kGuildLeaderName, kMaster, 0));
    for (int i = 1; i <= kRecruits; ++i) {
        // Recruits 1 and 2 are directors, 3 to 6 managers and 7 to 29 plain members, which with
        // the leader makes 30 rows.
        const uint8_t btFigure = i <= 2 ? kDirector : i <= 6 ? kManager : kMember;
        m_Members.push_back(Member(FormatText("Hiệp Khách %02d"_tcvn, i), btFigure, i));
    }
    Record founded = kFoundingDay;
    founded.text = FormatText("%s lập nên bang %s."_tcvn, kGuildLeaderName, m_Name);
    m_History.push_back(std::move(founded));
    m_Notice = "Chào mừng hiệp khách đến với bang. Tối nào cũng cùng săn boss ở rừng, ai mới vào cứ hỏi Trần Vũ."_tcvn;
    m_NoticeDate = kFoundingDay;
    m_Board = Notice{.words = "Chiêu mộ hiệp khách đã xuất sư, cùng săn boss và ra trận."_tcvn};
    TurnWeek();
}

// Dates the text with today's day by the system clock, which counts in UTC, so the date turns at
// midnight UTC and not at local midnight. The year is kept in one byte, 2026 as 26.
void SampleGuild::Note(std::vector<Record>& records, std::string text)
{
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    records.push_back({.btDay = static_cast<uint8_t>(unsigned{today.day()}),
                       .btMon = static_cast<uint8_t>(unsigned{today.month()}),
                       .btYear = static_cast<uint8_t>(int{today.year()} - 2000),
                       .text = std::move(text)});
    // Records come in one at a time through here, so dropping a single one keeps the list at 100.
    if (records.size() > kMaxRecords)
        records.erase(records.begin());
}

// Searches only the rows that have an id in m_Players, and leaves out row 0 while no player leads.
// The pointer goes into m_Members, so it holds only until a row is inserted or erased; callers
// that change the list turn it into an index or a copy first.
const VTMemInfomation* SampleGuild::FindPlayer(std::string_view name) const
{
    // The guild's own leader, and those who never play, are nobody's rows, whatever a player is called.
    for (size_t i = PlayerLeads() ? 0 : 1; i < m_Players.size(); ++i)
        if (SameName(FieldText(m_Members[i].szName), name))
            return &m_Members[i];
    return nullptr;
}

// A copy, which stays good whatever happens to the list afterwards.
std::optional<VTMemInfomation> SampleGuild::PlayerRow(std::string_view name) const
{
    const VTMemInfomation* pMember = FindPlayer(name);
    return pMember ? std::optional(*pMember) : std::nullopt;
}

bool SampleGuild::Leads(std::string_view name) const
{
    return PlayerLeads() && SameName(FieldText(m_Members.front().szName), name);
}

// Puts a player into row 0 and moves the leader who held it, now a director, to the first place
// behind the players. The number of players' slots stays the same: with ids {0, 7, 9} and a new
// leader 5 they become {5, 7, 9}, and the old leader's row goes in at index 3. It is meant for row
// 0 held by the guild's own leader, which both callers check.
void SampleGuild::PutFirst(uint32_t id, VTMemInfomation row)
{
    VTMemInfomation own = m_Members.front();
    own.MemberClass = kDirector;
    row.MemberClass = kMaster;
    m_Members.front() = row;
    m_Players.front() = id;
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), own);
}

// Makes the hero the guild's master, unless a player leads already. One who is a member keeps his
// row, with its join date and offers; another gets a newcomer's.
void SampleGuild::HandLead(const Hero& hero)
{
    if (PlayerLeads())
        return;
    VTMemInfomation row = Newcomer(hero);
    if (const VTMemInfomation* pMember = FindPlayer(hero.name)) {
        // Index and row are taken before the erase, which leaves pMember dangling. Row and id go
        // together, and PutFirst then sets both in the first slot, so he is not listed twice. No
        // player leads here, so the index is at least 1 and row 0 stays where it is.
        const auto nRow = pMember - m_Members.data();
        row = *pMember;
        m_Members.erase(m_Members.begin() + nRow);
        m_Players.erase(m_Players.begin() + nRow);
    }
    row.m_bOnline = 1;
    PutFirst(hero.id, row);
    Note(m_History, FormatText("%s trao chức bang chủ cho %s."_tcvn, kGuildLeaderName, hero.name));
    SendSelf(hero);
    ShowTitle(hero);
}

// Brings back a player's saved row, offline until Welcome sees him enter. A name that already has
// a player's row is left as it is.
void SampleGuild::Restore(uint32_t id, VTMemInfomation row, bool bLeads)
{
    if (FindPlayer(FieldText(row.szName)))
        return;
    row.m_bOnline = 0;
    // The saved lead counts only while no player holds it. Otherwise the figure is held between
    // member and director, so a second saved master comes back as a director and the guild keeps
    // one master.
    if (bLeads && !PlayerLeads()) {
        PutFirst(id, row);
        return;
    }
    // The row goes in at the index that its id is about to take, so the insert has to come before
    // the push_back.
    row.MemberClass = std::clamp<uint8_t>(row.MemberClass, kMember, kDirector);
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), row);
    m_Players.push_back(id);
}

// Takes every trace of the name out of the applicants and the players' rows. A leading player is
// handled apart, because row 0 must not be erased: it is overwritten with the guild's own leader
// and its id set back to 0.
void SampleGuild::Forget(std::string_view name)
{
    std::erase_if(m_Applicants, [&](const Applicant& each) { return SameName(each.name, name); });
    if (Leads(name)) {
        // The guild's own leader, who stood behind the players, leads again.
        const auto own =
            std::ranges::find_if(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), m_Members.end(),
                                 [](const auto& m) { return FieldText(m.szName) == kGuildLeaderName; });
        VTMemInfomation row = own != m_Members.end() ? *own : Member(kGuildLeaderName, kMaster, 0);
        if (own != m_Members.end())
            m_Members.erase(own);
        row.MemberClass = kMaster;
        m_Members.front() = row;
        m_Players.front() = 0;
        Note(m_History, FormatText("%s lại làm bang chủ."_tcvn, kGuildLeaderName));
        return;
    }
    if (const VTMemInfomation* pMember = FindPlayer(name))
        Remove(m_Members.begin() + (pMember - m_Members.data()));
}

// Goes by the name and not the id, so it also holds for a player whose row was restored before he
// entered. A player without a row is outside.
uint8_t SampleGuild::FigureOf(const Hero& hero) const
{
    const VTMemInfomation* pMember = FindPlayer(hero.name);
    return pMember ? pMember->MemberClass : uint8_t{kOutside};
}

// Without an announcer the message goes to the hero alone.
void SampleGuild::Announce(const Hero& hero, ByteSpan message) const
{
    m_Announce ? m_Announce(hero, message) : hero.send(message);
}

// A title of the member's own, from his row, stands in place of the one for his figure. For one
// outside, figure, guild id and text are all empty, and so the same message serves to take a title
// away.
Bytes SampleGuild::TitleOf(const Hero& hero) const
{
    const uint8_t btFigure = FigureOf(hero);
    // Figures are known by the body's title; figure 0 takes it away.
    const NPC_TITLE_SYNC title{.m_dwNpcID = hero.id,
                               .m_Type = NPC_TITLE_TONG,
                               .m_btFigure = btFigure,
                               .m_dwTongNameID = btFigure ? g_FileName2Id(m_Name) : 0};
    const VTMemInfomation* pMember = FindPlayer(hero.name);
    const std::string_view own = pMember ? FieldText(pMember->szTitle) : std::string_view{};
    return Message(title, AsBytes(own.empty() ? FigureTitle(btFigure) : own));
}

void SampleGuild::ShowTitle(const Hero& hero) const
{
    Announce(hero, TitleOf(hero));
}

// Tells the client that its player is in the guild, with his figure and the camp. It always sets
// the join flag, so it is for members; Remove sends the message for one who is out.
void SampleGuild::SendSelf(const Hero& hero) const
{
    const VTMemInfomation* pMember = FindPlayer(hero.name);
    TONG_SELF_INFO_SYNC self{.m_btMsgId = s2c_tong_self_info,
                             .m_btJoinFlag = 1,
                             .m_btFigure = FigureOf(hero),
                             .m_btCamp = m_btCamp,
                             .m_wWeeklyOffer = pMember ? uint16_t{pMember->wWeeklyOffer} : uint16_t{0}};
    SetField(self.m_szTongName, m_Name);
    hero.send(Message(self));
}

// Called as a hero enters: marks his row online and tells him his guild and title. Only he is told
// here; another who sees him learns the title through Introduce.
void SampleGuild::Welcome(const Hero& hero)
{
    // One who applied from the board is listed by the id that he comes back with.
    for (Applicant& each : m_Applicants) {
        if (SameName(each.name, hero.name)) {
            each.id = hero.id;
            each.bOnline = true;
        }
    }
    VTMemInfomation* pMember = FindPlayer(hero.name);
    if (!pMember)
        return;
    pMember->m_bOnline = 1;
    SendSelf(hero);
    hero.send(TitleOf(hero));
}

// The row stays, marked offline, and so does an application from the board. Applications made
// through a player are dropped on either side, whether he was the one asking or the one asked,
// since they hold ids of players in the game.
void SampleGuild::Leave(const Hero& hero)
{
    if (VTMemInfomation* pMember = FindPlayer(hero.name))
        pMember->m_bOnline = 0;
    for (Applicant& each : m_Applicants)
        each.bOnline = each.bOnline && !SameName(each.name, hero.name);
    std::erase_if(m_Applications,
                  [&](const Application& each) { return each.applicant == hero.id || each.through == hero.id; });
}

// Someone outside the guild needs no message, as he has no title to show.
void SampleGuild::Introduce(const Hero& viewer, const Hero& other) const
{
    if (FigureOf(other) != kOutside)
        viewer.send(TitleOf(other));
}

// Dispatches by the number in the command's head. Figures rise from outside through member,
// manager and director to master, so a check such as btFigure >= kDirector lets both of the
// highest in. A command that is too low in figure, unreadable or unknown is dropped without a
// reply, except where the method called answers by itself.
void SampleGuild::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    const auto head = reader.Peek<TONG_COMMAND_HEAD>();
    if (!head)
        return;
    // Worked out once, before the command acts, so the checks below go by the figure he had on
    // sending it.
    const uint8_t btFigure = FigureOf(hero);
    // One outside may only look at the guild and at the board of recruiting guilds, ask to join, and ask to found.
    constexpr uint8_t kOutsidersAsk[] = {1, 2, 3, 23, 27};
    if (btFigure == kOutside && std::ranges::find(kOutsidersAsk, head->m_btMsgId) == std::end(kOutsidersAsk))
        return;
    switch (head->m_btMsgId) {
    case 1: {
        // Nothing in the sample opens the founding sheet: the world keeps its one guild, and says so.
        constexpr uint8_t kCannotFound = 2;
        AnswerOnTop(hero, FormatText("Thế giới này chỉ có một bang: %s."_tcvn, m_Name));
        return hero.send(TongMessage(s2c_tong_create_fail, TONG_CREATE_FAIL_SYNC{.m_btFailId = kCannotFound}));
    }
    case 2:
        if (const auto info = reader.Peek<TONG_APPLY_INFO_COMMAND>()) {
            // Beyond the head data, its lists are the members'.
            if (info->m_btInfoID == 0)
                SendHead(hero, info->m_nParam1);
            else if (btFigure == kOutside)
                return;
            else if (info->m_btInfoID == 1)
                SendPage(hero, info->m_nParam2);
            else if (info->m_btInfoID == 2 || info->m_btInfoID == 3)
                SendUnions(hero, info->m_nParam2);
            else if (info->m_btInfoID == 4)
                SendGuildList(hero, info->m_nParam2);
            else if (info->m_btInfoID == 5)
                SendWorkshops(hero);
        }
        return;
    case 3:
        if (const auto apply = reader.Peek<TONG_APPLY_ADD_COMMAND>(); apply && btFigure == kOutside)
            Apply(hero, apply->m_dwNpcID);
        return;
    // No check of the figure here: Answer makes its own, together with the search for the
    // application.
    case 4:
        if (const auto answer = reader.Peek<TONG_ACCEPT_MEMBER_COMMAND>())
            Answer(hero, static_cast<uint32_t>(answer->m_nPlayerIdx), answer->m_dwNameID, answer->m_btFlag != 0);
        return;
    case 5:
        if (const auto assign = reader.Peek<TONG_APPLY_INSTATE_COMMAND>(); assign && btFigure >= kDirector)
            Assign(hero, assign->m_dwTargetID, assign->m_btCurFigure, assign->m_btNewFigure);
        return;
    case 6:
        if (const auto kick = reader.Peek<TONG_APPLY_KICK_COMMAND>(); kick && btFigure >= kDirector)
            Kick(hero, kick->m_dwTargetID);
        return;
    case 7:
        if (const auto demise = reader.Peek<TONG_APPLY_CHANGE_MASTER_COMMAND>(); demise && btFigure == kMaster)
            HandOver(hero, demise->m_dwTargetID);
        return;
    case 8:
        if (const auto right = reader.Peek<TONG_APPLY_RIGHT_COMMAND>(); right && btFigure == kMaster)
            GiveRights(hero, right->m_dwTargetID, right->m_dwRParam, right->m_btPage);
        return;
    // Directors and the master cannot quit, so Quit does not come to remove row 0.
    case 9:
        if (btFigure < kDirector)
            Quit(hero);
        return;
    case 10:
        if (btFigure >= kDirector)
            ToggleRecruiting(hero);
        return;
    case 11:
        if (const auto title = reader.Peek<TONG_APPLY_SETTITLE_COMMAND>(); title && btFigure >= kManager)
            SetTitle(hero, *title, TextAfter<TONG_APPLY_SETTITLE_COMMAND>(message));
        return;
    case 12:
        if (const auto all = reader.Peek<TONG_APPLY_ALL_TITLE_COMMAND>(); all && btFigure >= kDirector)
            SetAllTitles(hero, all->m_btSex, TextAfter<TONG_APPLY_ALL_TITLE_COMMAND>(message));
        return;
    case 13:
        if (const auto camp = reader.Peek<TONG_APPLY_CHANGECAMP_COMMAND>(); camp && btFigure >= kDirector)
            ChangeCamp(hero, camp->btCamp);
        return;
    case 14:
        if (const auto funds = reader.Peek<TONG_APPLY_ACTIONMONEY_COMMAND>())
            MoveFunds(hero, funds->m_btMType, funds->m_btMDetailType, funds->m_nMoney);
        return;
    case 15:
        if (const auto payout = reader.Peek<TONG_APPLY_DISTRIBUTE_COMMAND>(); payout && btFigure == kMaster)
            Distribute(hero, *payout);
        return;
    case 16:
        if (const auto gift = reader.Peek<TONG_APPLY_DISPENSE_COMMAND>(); gift && btFigure == kMaster)
            Dispense(hero, gift->m_dwTargetID, gift->m_nOffer);
        return;
    case 17:
        if (const auto retire = reader.Peek<TONG_APPLY_FRETIRE_COMMAND>(); retire && btFigure >= kDirector)
            Retire(hero, *retire);
        return;
    // The five union commands share one refusal, which gets the command's number to tell them
    // apart.
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        if (btFigure >= kDirector)
            RefuseUnion(hero, head->m_btMsgId);
        return;
    case 23:
        if (const auto records = reader.Peek<TONG_APPLY_GETREC_COMMAND>()) {
            // Type 0 is the board for those outside, type 4 the applicants for directors and the
            // master, and types 1 to 3 the guild's own records for its members. A type that does
            // not fit the figure gets nothing.
            if (records->m_btRecType == 0 && btFigure == kOutside)
                SendBoards(hero);
            else if (records->m_btRecType == kApplicantRecords && btFigure >= kDirector)
                SendApplicants(hero, records->m_btPage);
            else if (records->m_btRecType >= kAffairRecords && records->m_btRecType <= kNoticeRecords &&
                     btFigure != kOutside)
                SendRecords(hero, records->m_btRecType);
        }
        return;
    case 24:
        if (btFigure >= kDirector)
            SetNotice(hero, TextAfter<TONG_APPLY_ANNOUNCE_COMMAND>(message));
        return;
    case 25: return SendWeekGoal(hero);
    case 26:
        if (const auto post = reader.Peek<TONG_APPLY_PUBLIC_RECRUIT_COMMAND>(); post && btFigure >= kDirector)
            PostNotice(hero, *post, TextAfter<TONG_APPLY_PUBLIC_RECRUIT_COMMAND>(message));
        return;
    case 27:
        if (const auto join = reader.Peek<TONG_APPLY_JOINRECRUIT_COMMAND>())
            JoinFromBoard(hero, join->m_dwTongID);
        return;
    case 28:
        if (const auto answer = reader.Peek<TONG_APPLY_JOINR_ACCEPT_COMMAND>(); answer && btFigure >= kDirector)
            AnswerApplicant(hero, answer->m_dwDestID, answer->m_bRefuse != 0, answer->m_btPage);
        return;
    case 29:
        if (btFigure >= kDirector)
            TakeNoticeDown(hero);
        return;
    case 30:
        // The name follows the head directly, so the reader steps over the head before it takes
        // the text.
        reader.Skip(sizeof(TONG_COMMAND_HEAD));
        if (const auto name = reader.ReadText(32))
            FindByName(hero, FieldText(*name));
        return;
    case 31:
        if (const auto challenge = reader.Peek<TONG_APPLY_CHALLENGE_COMMAND>(); challenge && btFigure == kMaster)
            Challenge(hero, challenge->m_dwDesTongID);
        return;
    default: return;
    }
}

// An id of 0 stands for the guild as well as its own id does. Members get the full head, those
// outside the shorter one of SendOtherHead.
void SampleGuild::SendHead(const Hero& hero, uint32_t dwTongID) const
{
    // The sample has no other guild to tell of.
    if (dwTongID != 0 && dwTongID != g_FileName2Id(m_Name))
        return;
    if (FigureOf(hero) == kOutside)
        return SendOtherHead(hero);
    KTongInfo info{};
    info.m_TStruct.CreateDay = 1;
    info.m_TStruct.CreateMon = 1;
    info.m_TStruct.CreateYear = 26;
    info.m_TStruct.nCamp = m_btCamp;
    info.m_TStruct.nLevel = kLevel;
    info.m_TStruct.nMoney = m_nMoney;
    info.m_TStruct.nExp = 5200;
    info.m_TStruct.nTotalOffer = m_nTotalOffer;
    info.m_TStruct.nBuildLevel = m_btBuildLevel;
    info.m_TStruct.nBuildFund = m_nBuildFund;
    SetField(info.m_TStruct.szName, m_Name);
    info.MemNum = static_cast<uint16_t>(m_Members.size());
    const std::vector<const VTMemInfomation*> listed = Listed();
    // The head names at most the first eight by Listed, so the highest figures are among them,
    // while MemNum counts all.
    info.m_nCount = static_cast<uint8_t>(std::min<size_t>(listed.size(), 8));
    for (int i = 0; i < info.m_nCount; ++i) {
        info.m_sMember[i].m_bOnline = listed[i]->m_bOnline;
        info.m_sMember[i].m_Figure = listed[i]->MemberClass;
        SetField(info.m_sMember[i].m_szName, FieldText(listed[i]->szName));
    }
    hero.send(TongMessage(s2c_tong_head_info, info));
}

// The view for those outside: name, camp, level, money and the first members, without the offers
// and building figures that a member gets. The array's own size limits the names.
void SampleGuild::SendOtherHead(const Hero& hero) const
{
    VTHeadInfoWithMem info{.m_MemNum = static_cast<uint16_t>(m_Members.size()),
                           .m_btCamp = m_btCamp,
                           .m_btLevel = kLevel,
                           .m_nMoney = m_nMoney};
    SetField(info.m_szTongName, m_Name);
    const std::vector<const VTMemInfomation*> listed = Listed();
    info.m_nCount = static_cast<uint8_t>(std::min<size_t>(listed.size(), std::size(info.m_sMember)));
    for (int i = 0; i < info.m_nCount; ++i) {
        info.m_sMember[i].m_bOnline = listed[i]->m_bOnline;
        info.m_sMember[i].m_Figure = listed[i]->MemberClass;
        SetField(info.m_sMember[i].m_szName, FieldText(listed[i]->szName));
    }
    hero.send(TongMessage(s2c_tong_other_head_info, info));
}

// Sends one kind of record in packets of up to 20. The notice is not kept as a list, so it is
// wrapped in a list of one, its date taken from m_NoticeDate and its words from m_Notice.
void SampleGuild::SendRecords(const Hero& hero, uint8_t btKind) const
{
    std::vector<Record> notice;
    if (btKind == kNoticeRecords) {
        notice.push_back(m_NoticeDate);
        notice.back().text = m_Notice;
    }
    const std::vector<Record>& records = btKind == kAffairRecords    ? m_Affairs
                                         : btKind == kHistoryRecords ? m_History
                                                                     : notice;
    // The whole list each time, the first packet clearing what the page held; the version is what it counts.
    const size_t nPackets = std::max<size_t>(1, (records.size() + kRecordsPerPacket - 1) / kRecordsPerPacket);
    for (size_t k = 0; k < nPackets; ++k) {
        const size_t nFirst = k * kRecordsPerPacket;
        // The inner min keeps the unsigned subtraction from going below zero.
        const size_t nCount = std::min(kRecordsPerPacket, records.size() - std::min(records.size(), nFirst));
        ByteWriter body;
        body.Write(TONG_RECORD_INFO_SYNC{.m_btRecType = btKind,
                                         .m_nVersion = static_cast<int32_t>(records.size()),
                                         .m_btStep = static_cast<uint8_t>(k),
                                         .wCount = static_cast<uint16_t>(nCount)});
        for (size_t i = nFirst; i < nFirst + nCount; ++i) {
            const Record& each = records[i];
            // Each record is followed by its text, whose length in bytes stands in the record.
            body.Write(VTRecordInfo{.btType = btKind,
                                    .btDay = each.btDay,
                                    .btMon = each.btMon,
                                    .btYear = each.btYear,
                                    .wStringLen1 = static_cast<uint16_t>(each.text.size())})
                .WriteText(each.text);
        }
        hero.send(TongMessage(s2c_tong_records, body.Take()));
    }
}

// Replaces the notice, notes who did it and sends the new one back to him.
void SampleGuild::SetNotice(const Hero& hero, std::string_view text)
{
    m_Notice = std::string(text.substr(0, kMaxNotice));
    Note(m_Affairs, FormatText("%s viết lại thông báo bang hội."_tcvn, hero.name));
    // Note has just added the record, so the last affair carries today's date. Its text is copied
    // too, but SendRecords puts m_Notice in its place.
    m_NoticeDate = m_Affairs.back();
    SendRecords(hero, kNoticeRecords);
}

// Gives the order in which pages, heads and searches show the members. The pointers go into
// m_Members, so the list is good only until a row is inserted or erased.
std::vector<const VTMemInfomation*> SampleGuild::Listed() const
{
    std::vector<const VTMemInfomation*> listed;
    for (const VTMemInfomation& member : m_Members)
        listed.push_back(&member);
    // By figure, and within one the players before the guild's own members, so that a newcomer finds himself and the
    // others who play on the first page; the players' rows stand first where they are kept, in the order they came.
    const auto played = [this](const VTMemInfomation* pMember) {
        const auto nRow = static_cast<size_t>(pMember - m_Members.data());
        return nRow < m_Players.size() && m_Players[nRow] != 0;
    };
    // The sort is stable, so rows that tie keep the order they are stored in. A player who is a
    // plain member comes after every manager, but before the recruits who are plain members.
    std::ranges::stable_sort(listed, [&](const VTMemInfomation* a, const VTMemInfomation* b) {
        if (a->MemberClass != b->MemberClass)
            return a->MemberClass > b->MemberClass;
        return played(a) && !played(b);
    });
    return listed;
}

// Sends one page, counted from 0, of the order that Listed gives. Each packet begins with the
// page, its own number, a flag on the last packet and the count of rows in it.
void SampleGuild::SendPage(const Hero& hero, uint8_t btPage) const
{
    const std::vector<const VTMemInfomation*> listed = Listed();
    const size_t nFirst = size_t{btPage} * kMembersPerPage;
    // A page past the end counts 0 members, and the test before the subtraction keeps it from
    // wrapping around.
    const size_t nCount = nFirst < listed.size() ? std::min<size_t>(kMembersPerPage, listed.size() - nFirst) : 0;
    // An empty page is one packet without members.
    const size_t nPackets = std::max<size_t>(1, (nCount + kPerPacket - 1) / kPerPacket);
    for (size_t k = 0; k < nPackets; ++k) {
        // With 7 members on the page, the first packet takes 5 and the second 2.
        const size_t nInPacket = std::min<size_t>(kPerPacket, nCount - std::min(nCount, k * kPerPacket));
        ByteWriter body;
        body.Write(btPage)
            .Write(static_cast<uint8_t>(k))
            .Write(static_cast<uint8_t>(k + 1 == nPackets))
            .Write(static_cast<uint8_t>(nInPacket));
        for (size_t i = 0; i < nInPacket; ++i)
            body.Write(*listed[nFirst + k * kPerPacket + i]);
        hero.send(TongMessage(s2c_tong_member_list, body.Take()));
    }
}

// Matches are gathered in Listed's order, so when there are more than 20, those sent are the ones
// of the highest figures.
void SampleGuild::FindByName(const Hero& hero, std::string_view name) const
{
    ByteWriter body;
    std::vector<VTMemInfomation> found;
    for (const VTMemInfomation* pMember : Listed())
        if (NameHolds(FieldText(pMember->szName), name))
            found.push_back(*pMember);
    body.Write(static_cast<uint8_t>(std::min<size_t>(found.size(), 20)));
    for (size_t i = 0; i < std::min<size_t>(found.size(), 20); ++i)
        body.Write(found[i]);
    hero.send(TongMessage(s2c_tong_found_member, body.Take()));
}

// Records the request and passes it on to the member asked; nothing is decided until his Answer. A
// request that fails the first check gets no reply, while closed recruiting is told to the
// applicant.
void SampleGuild::Apply(const Hero& hero, uint32_t dwThrough)
{
    // Through a player of the guild who may take members, in the game and on the applicant's map.
    const Hero* pThrough = m_FindPlayer ? m_FindPlayer(dwThrough) : nullptr;
    if (!pThrough || pThrough->mapId != hero.mapId || FigureOf(*pThrough) < kManager)
        return;
    if (m_bLockAdd)
        return AnswerOnTop(hero, kNotRecruiting);
    // An applicant has one request at a time: asking a second member drops the first request, and
    // the first member's answer then finds nothing.
    std::erase_if(m_Applications, [&](const Application& each) { return each.applicant == hero.id; });
    m_Applications.push_back({hero.id, dwThrough});
    pThrough->send(
        TongMessage(s2c_tong_apply_add, ByteWriter()
                                            .Write(TONG_APPLY_ADD_SYNC{.m_nPlayerIdx = static_cast<int32_t>(hero.id)})
                                            .WriteText(hero.name)
                                            .Take()));
}

void SampleGuild::Answer(const Hero& hero, uint32_t dwApplicant, uint32_t dwNameID, bool bAccept)
{
    // Only to one who asked him, and of that name.
    const auto application = std::ranges::find_if(m_Applications, [&](const Application& each) {
        return each.applicant == dwApplicant && each.through == hero.id;
    });
    // The figure is checked again, since he may have lost it after the request reached him.
    if (application == m_Applications.end() || FigureOf(hero) < kManager)
        return;
    // Used up by either answer, so the same request cannot be answered twice.
    m_Applications.erase(application);
    const Hero* pApplicant = m_FindPlayer ? m_FindPlayer(dwApplicant) : nullptr;
    // The applicant may have left or joined in the meantime, so he has to be in the game, bear the
    // name that the answer gives, and still be outside.
    if (!bAccept || !pApplicant || g_FileName2Id(pApplicant->name) != dwNameID || FigureOf(*pApplicant) != kOutside)
        return;
    if (m_bLockAdd)
        return AnswerOnTop(hero, kNotRecruiting);
    Admit(*pApplicant);
}

// Makes the hero a member, whichever way he asked: requests through a player and from the board
// are both cleared.
void SampleGuild::Admit(const Hero& hero)
{
    std::erase_if(m_Applications, [&](const Application& each) { return each.applicant == hero.id; });
    std::erase_if(m_Applicants, [&](const Applicant& each) { return SameName(each.name, hero.name); });
    // Row and id get the same index, the old m_Players.size(): with three slots taken, both land
    // at index 3. The insert must come first, as the push_back changes that size.
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), Newcomer(hero));
    m_Players.push_back(hero.id);
    Note(m_Affairs, FormatText("%s gia nhập bang hội."_tcvn, hero.name));
    hero.send(TongMessage(s2c_tong_add, ByteWriter()
                                            .Write(TONG_Add_SYNC{.m_btCamp = m_btCamp})
                                            .WriteField(m_Name, sizeof(TTongStructFirst::szName))
                                            .Take()));
    // The guild window that he joined from stays on the board until it opens again.
    AnswerOnTop(hero, "Mở lại cửa sổ Bang hội để xem bang của bạn."_tcvn);
    // Comes after the row is in, because TitleOf looks the figure up by name.
    ShowTitle(hero);
}

// Erases a row and, if it is a player's, his id, then tells him that he is out. The index is taken
// first, since the erase makes the iterator invalid. It is not for row 0, whose slot must stay;
// Forget overwrites that one instead.
void SampleGuild::Remove(std::vector<VTMemInfomation>::iterator member)
{
    const auto nRow = static_cast<size_t>(member - m_Members.begin());
    m_Members.erase(member);
    // One of the guild's own members has no id, and nobody to tell.
    if (nRow >= m_Players.size())
        return;
    const uint32_t id = m_Players[nRow];
    m_Players.erase(m_Players.begin() + static_cast<ptrdiff_t>(nRow));
    // A player who is away is only taken off the list. For one in the game the row is already
    // gone, so ShowTitle sends figure 0 and clears the title.
    if (const Hero* pPlayer = m_FindPlayer ? m_FindPlayer(id) : nullptr) {
        pPlayer->send(Message(TONG_SELF_INFO_SYNC{.m_btMsgId = s2c_tong_self_info}));
        ShowTitle(*pPlayer);
    }
}

void SampleGuild::Quit(const Hero& hero)
{
    const VTMemInfomation* pMember = FindPlayer(hero.name);
    if (!pMember)
        return;
    // Noted while the row still stands; after Remove the pointer would be invalid.
    Note(m_Affairs, FormatText("%s rời khỏi bang hội."_tcvn, hero.name));
    Remove(m_Members.begin() + (pMember - m_Members.data()));
}

// Removes a member for a fee from the guild's money. The target comes as the id made from his
// name, which fits the guild's own members as well as players. The search skips row 0, so the
// leader cannot be removed.
void SampleGuild::Kick(const Hero& hero, uint32_t dwTarget)
{
    const auto member = std::ranges::find_if(m_Members.begin() + 1, m_Members.end(), [&](const auto& m) {
        return g_FileName2Id(FieldText(m.szName)) == dwTarget;
    });
    // Only those below him.
    if (member == m_Members.end() || member->MemberClass >= FigureOf(hero))
        return;
    // The fee that his window told him, out of the guild's money.
    const int32_t nFee = static_cast<int32_t>(std::clamp<int64_t>(int64_t{member->nOffer} * 9, 5'000, 2'500'000));
    if (nFee > m_nMoney)
        return RefuseFee(hero, nFee);
    const std::vector<const VTMemInfomation*> listed = Listed();
    // Page and name are read before Remove, which shifts the rows and makes both the listed
    // pointers and the iterator invalid.
    const auto btPage = static_cast<uint8_t>((std::ranges::find(listed, &*member) - listed.begin()) / kMembersPerPage);
    Note(m_Affairs, FormatText("%s bị %s trục xuất khỏi bang hội."_tcvn, FieldText(member->szName), hero.name));
    Remove(member);
    m_nMoney -= nFee;
    hero.send(TongMessage(s2c_tong_kick, TONG_KICK_SYNC{.m_btPage = btPage, .m_nMoney = m_nMoney}));
}

// Flips the lock that Apply and Answer both look at, so requests already waiting cannot be
// accepted while it is on.
void SampleGuild::ToggleRecruiting(const Hero& hero)
{
    m_bLockAdd = !m_bLockAdd;
    Note(m_Affairs,
         FormatText(m_bLockAdd ? "%s ngừng thu nhận thành viên."_tcvn : "%s mở lại thu nhận thành viên."_tcvn,
                    hero.name));
    hero.send(TongMessage(s2c_tong_set_recruit, TONG_SETRECRUIT_SYNC{.m_btLockAdd = m_bLockAdd}));
}

// Changes a member's figure. Since the new one must be below the giver's own, a director can name
// managers and plain members, the master directors too, and nobody becomes master this way.
void SampleGuild::Assign(const Hero& hero, uint32_t dwTarget, uint8_t btCurFigure, uint8_t btNewFigure)
{
    const uint8_t btOwn = FigureOf(hero);
    const auto member = std::ranges::find_if(m_Members.begin() + 1, m_Members.end(), [&](const auto& m) {
        return g_FileName2Id(FieldText(m.szName)) == dwTarget;
    });
    // Only one below him, still of the figure that his window showed, and to a figure below his own.
    if (member == m_Members.end() || member->MemberClass != btCurFigure || btCurFigure >= btOwn ||
        btNewFigure < kMember || btNewFigure >= btOwn || btNewFigure == btCurFigure)
        return AnswerOnTop(hero, "Bạn không có quyền bổ nhiệm chức vị cho người này"_tcvn);
    member->MemberClass = btNewFigure;
    const std::string name(FieldText(member->szName));
    Note(m_Affairs, FormatText("%s được %s bổ nhiệm làm %s."_tcvn, name, hero.name, FigureTitle(btNewFigure)));
    hero.send(TongMessage(s2c_tong_assign, ByteSpan{}));
    // No row has moved since the search, so the iterator still gives the index. Only a player's
    // row has an id there, and only one who is in the game gets his new figure and title.
    const auto nRow = static_cast<size_t>(member - m_Members.begin());
    if (const Hero* pPlayer = nRow < m_Players.size() && m_FindPlayer ? m_FindPlayer(m_Players[nRow]) : nullptr) {
        SendSelf(*pPlayer);
        ShowTitle(*pPlayer);
    }
}

// Replaces a member's rights but keeps the lowest bit of what he had: 1 with new rights of 6
// becomes 7, and with 0 stays 1. The reply repeats the target, rights and page of the command.
void SampleGuild::GiveRights(const Hero& hero, uint32_t dwTarget, uint32_t dwRights, uint8_t btPage)
{
    for (VTMemInfomation& member : m_Members)
        if (g_FileName2Id(FieldText(member.szName)) == dwTarget)
            member.dwParam = (member.dwParam & 1) | dwRights;
    hero.send(TongMessage(
        s2c_tong_right,
        TONG_RIGHT_SYNC{.m_dwTargetID = static_cast<int32_t>(dwTarget), .m_dwRParam = dwRights, .m_btPage = btPage}));
}

// Tells the hero that the guild's money does not cover the fee, with the amount. Callers return
// with it before they change anything.
void SampleGuild::RefuseFee(const Hero& hero, int32_t nFee) const
{
    constexpr uint8_t kFundsTooLow = 5;
    hero.send(TongMessage(s2c_tong_result, ByteWriter().Write(kFundsTooLow).Write(nFee).Take()));
}

// Moves the guild to another camp, 1 to 3, for a fee. Choosing the camp it already has does
// nothing and costs nothing.
void SampleGuild::ChangeCamp(const Hero& hero, uint8_t btCamp)
{
    if (btCamp < 1 || btCamp > 3 || btCamp == m_btCamp)
        return;
    // Money that just equals the fee is enough. From 250,000 the change leaves 150,000, which the
    // reply carries.
    if (kCampFee > m_nMoney)
        return RefuseFee(hero, kCampFee);
    m_btCamp = btCamp;
    m_nMoney -= kCampFee;
    Note(m_Affairs, FormatText("%s đổi phe của bang sang %s."_tcvn, hero.name, CampName(btCamp)));
    hero.send(TongMessage(
        s2c_tong_change_camp,
        TONG_CHANGECAMP_SYNC{.m_btCamp = btCamp, .m_dwTongNameID = g_FileName2Id(m_Name), .m_dwMoney = m_nMoney}));
}

} // namespace testbed
