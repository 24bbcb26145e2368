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
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/WorldMessages.h"

#include <algorithm>
#include <chrono>

namespace testbed {
namespace {

constexpr int kRecruits = 29;
constexpr int kPerPacket = 5;
constexpr int32_t kCampFee = 100000;
constexpr uint8_t kGuildLevel = 3;
// The recruitment notice on the board: what it cost, the time that it has left in minutes, its trend and activities
// (of the texts that the windows hold) and its words.
constexpr int32_t kNoticeCost = 5000000;
constexpr uint32_t kNoticeMinutes = 6 * 1440 + 12 * 60;
constexpr uint8_t kNoticeTrend = 6;                   // all sorts
constexpr uint8_t kNoticeActivities[] = {4, 1, 5, 0}; // the boss, the battle, the errands
constexpr uint8_t kApplicantRecords = 4;
enum RecordKind : uint8_t { kAffairRecords = 1, kHistoryRecords, kNoticeRecords };
/// The most lines of each kind kept; the oldest go first.
constexpr size_t kMaxRecords = 100;
constexpr size_t kRecordsPerPacket = 20;
constexpr size_t kMaxNotice = 255;
constexpr SampleGuild::Record kFoundingDay{.btDay = 1, .btMon = 1, .btYear = 26};

std::string_view CampName(uint8_t btCamp)
{
    switch (btCamp) {
    case 1: return "Chánh phái"_tcvn;
    case 2: return "Tà phái"_tcvn;
    default: return "Trung lập"_tcvn;
    }
}

enum Figure : uint8_t { kOutside, kMember, kManager, kDirector, kMaster };

Bytes TongMessage(uint8_t btMsgId, ByteSpan body)
{
    return Message(S2C_TONG_HEAD{.m_btMsgId = btMsgId}, body);
}

template <PlainRecord Record>
Bytes TongMessage(uint8_t btMsgId, const Record& record)
{
    return TongMessage(btMsgId, ByteWriter().Write(record).Take());
}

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
    member.dwParam = nIndex % 11 == 0 ? 1 : 0;
    member.m_bOnline = nIndex % 3 != 0;
    member.m_dwLogMin = static_cast<uint32_t>(nIndex * 97);
    SetField(member.szName, name);
    return member;
}

/// A player who has just come in: nothing given yet, in the game now.
VTMemInfomation Newcomer(std::string_view name)
{
    VTMemInfomation member{};
    member.JoinDay = 1;
    member.JoinMon = 1;
    member.JoinYear = 26;
    member.MemberClass = kMember;
    member.m_bOnline = 1;
    SetField(member.szName, name);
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
    default: return {};
    }
}

} // namespace

SampleGuild::SampleGuild(PlayerFinder findPlayer, Announcer announce)
    : m_FindPlayer(std::move(findPlayer)), m_Announce(std::move(announce)), m_Name(kGuildName), m_Players{0}
{
    m_Members.push_back(Member(kGuildLeaderName, kMaster, 0));
    for (int i = 1; i <= kRecruits; ++i) {
        const uint8_t btFigure = i <= 2 ? kDirector : i <= 6 ? kManager : kMember;
        m_Members.push_back(Member(FormatText("Hiệp Khách %02d"_tcvn, i), btFigure, i));
    }
    Record founded = kFoundingDay;
    founded.text = FormatText("%s lập nên bang %s."_tcvn, kGuildLeaderName, m_Name);
    m_History.push_back(std::move(founded));
    m_Notice = "Chào mừng hiệp khách đến với bang. Tối nào cũng cùng săn boss ở rừng, ai mới vào cứ hỏi Trần Vũ."_tcvn;
    m_NoticeDate = kFoundingDay;
}

void SampleGuild::Note(std::vector<Record>& records, std::string text)
{
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    records.push_back({.btDay = static_cast<uint8_t>(unsigned{today.day()}),
                       .btMon = static_cast<uint8_t>(unsigned{today.month()}),
                       .btYear = static_cast<uint8_t>(int{today.year()} - 2000),
                       .text = std::move(text)});
    if (records.size() > kMaxRecords)
        records.erase(records.begin());
}

const VTMemInfomation* SampleGuild::FindPlayer(std::string_view name) const
{
    // The guild's own leader, and those who never play, are nobody's rows, whatever a player is called.
    for (size_t i = PlayerLeads() ? 0 : 1; i < m_Players.size(); ++i)
        if (SameName(FieldText(m_Members[i].szName), name))
            return &m_Members[i];
    return nullptr;
}

std::optional<VTMemInfomation> SampleGuild::PlayerRow(std::string_view name) const
{
    const VTMemInfomation* pMember = FindPlayer(name);
    return pMember ? std::optional(*pMember) : std::nullopt;
}

bool SampleGuild::Leads(std::string_view name) const
{
    return PlayerLeads() && SameName(FieldText(m_Members.front().szName), name);
}

void SampleGuild::PutFirst(uint32_t id, VTMemInfomation row)
{
    VTMemInfomation own = m_Members.front();
    own.MemberClass = kDirector;
    row.MemberClass = kMaster;
    m_Members.front() = row;
    m_Players.front() = id;
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), own);
}

void SampleGuild::HandLead(const Hero& hero)
{
    if (PlayerLeads())
        return;
    VTMemInfomation row = Newcomer(hero.name);
    if (const VTMemInfomation* pMember = FindPlayer(hero.name)) {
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

void SampleGuild::Restore(uint32_t id, VTMemInfomation row, bool bLeads)
{
    if (FindPlayer(FieldText(row.szName)))
        return;
    row.m_bOnline = 0;
    if (bLeads && !PlayerLeads()) {
        PutFirst(id, row);
        return;
    }
    row.MemberClass = std::clamp<uint8_t>(row.MemberClass, kMember, kDirector);
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), row);
    m_Players.push_back(id);
}

void SampleGuild::Forget(std::string_view name)
{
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

uint8_t SampleGuild::FigureOf(const Hero& hero) const
{
    const VTMemInfomation* pMember = FindPlayer(hero.name);
    return pMember ? pMember->MemberClass : uint8_t{kOutside};
}

void SampleGuild::Announce(const Hero& hero, ByteSpan message) const
{
    m_Announce ? m_Announce(hero, message) : hero.send(message);
}

Bytes SampleGuild::TitleOf(const Hero& hero) const
{
    const uint8_t btFigure = FigureOf(hero);
    // Figures are known by the body's title; figure 0 takes it away.
    const NPC_TITLE_SYNC title{.m_dwNpcID = hero.id,
                               .m_Type = NPC_TITLE_TONG,
                               .m_btFigure = btFigure,
                               .m_dwTongNameID = btFigure ? g_FileName2Id(m_Name) : 0};
    return Message(title, AsBytes(FigureTitle(btFigure)));
}

void SampleGuild::ShowTitle(const Hero& hero) const
{
    Announce(hero, TitleOf(hero));
}

void SampleGuild::SendSelf(const Hero& hero) const
{
    TONG_SELF_INFO_SYNC self{
        .m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 1, .m_btFigure = FigureOf(hero), .m_btCamp = m_btCamp};
    SetField(self.m_szTongName, m_Name);
    hero.send(Message(self));
}

void SampleGuild::Welcome(const Hero& hero)
{
    VTMemInfomation* pMember = FindPlayer(hero.name);
    if (!pMember)
        return;
    pMember->m_bOnline = 1;
    SendSelf(hero);
    hero.send(TitleOf(hero));
}

void SampleGuild::Leave(const Hero& hero)
{
    if (VTMemInfomation* pMember = FindPlayer(hero.name))
        pMember->m_bOnline = 0;
    std::erase_if(m_Applications,
                  [&](const Application& each) { return each.applicant == hero.id || each.through == hero.id; });
}

void SampleGuild::Introduce(const Hero& viewer, const Hero& other) const
{
    if (FigureOf(other) != kOutside)
        viewer.send(TitleOf(other));
}

void SampleGuild::Receive(const Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    const auto head = reader.Peek<TONG_COMMAND_HEAD>();
    if (!head)
        return;
    const uint8_t btFigure = FigureOf(hero);
    // One outside may only look at the guild and at the board of recruiting guilds, and ask to join.
    constexpr uint8_t kOutsidersAsk[] = {2, 3, 23, 27};
    if (btFigure == kOutside && std::ranges::find(kOutsidersAsk, head->m_btMsgId) == std::end(kOutsidersAsk))
        return;
    switch (head->m_btMsgId) {
    case 2:
        if (const auto info = reader.Peek<TONG_APPLY_INFO_COMMAND>()) {
            if (info->m_btInfoID == 0)
                SendHead(hero, info->m_nParam1);
            else if (info->m_btInfoID == 1 && btFigure != kOutside)
                SendPage(hero, info->m_nParam2);
        }
        return;
    case 3:
        if (const auto apply = reader.Peek<TONG_APPLY_ADD_COMMAND>(); apply && btFigure == kOutside)
            Apply(hero, apply->m_dwNpcID);
        return;
    case 4:
        if (const auto answer = reader.Peek<TONG_ACCEPT_MEMBER_COMMAND>())
            Answer(hero, static_cast<uint32_t>(answer->m_nPlayerIdx), answer->m_dwNameID, answer->m_btFlag != 0);
        return;
    case 6:
        if (const auto kick = reader.Peek<TONG_APPLY_KICK_COMMAND>(); kick && btFigure >= kDirector)
            Kick(hero, kick->m_dwTargetID);
        return;
    case 8:
        if (const auto right = reader.Peek<TONG_APPLY_RIGHT_COMMAND>(); right && btFigure == kMaster)
            GiveRights(hero, right->m_dwTargetID, right->m_dwRParam, right->m_btPage);
        return;
    case 9:
        if (btFigure < kDirector)
            Quit(hero);
        return;
    case 13:
        if (const auto camp = reader.Peek<TONG_APPLY_CHANGECAMP_COMMAND>(); camp && btFigure >= kDirector)
            ChangeCamp(hero, camp->btCamp);
        return;
    case 23:
        if (const auto records = reader.Peek<TONG_APPLY_GETREC_COMMAND>()) {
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
        if (btFigure >= kDirector) {
            // The notice is the rest of the message, as far as its length says.
            const size_t nEnd = std::min<size_t>(message.size(), size_t{head->m_wLength} + 1);
            const size_t nStart = std::min(nEnd, sizeof(TONG_COMMAND_HEAD));
            const std::string_view text = AsText(message.subspan(nStart, nEnd - nStart));
            SetNotice(hero, text.substr(0, text.find('\0')));
        }
        return;
    case 27:
        if (const auto join = reader.Peek<TONG_APPLY_JOINRECRUIT_COMMAND>())
            JoinFromBoard(hero, join->m_dwTongID);
        return;
    case 30:
        reader.Skip(sizeof(TONG_COMMAND_HEAD));
        if (const auto name = reader.ReadText(32))
            FindByName(hero, FieldText(*name));
        return;
    default: return;
    }
}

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
    info.m_TStruct.nLevel = kGuildLevel;
    info.m_TStruct.nMoney = m_nMoney;
    info.m_TStruct.nExp = 5200;
    info.m_TStruct.nTotalOffer = 123456;
    info.m_TStruct.nBuildLevel = 2;
    info.m_TStruct.nBuildFund = 250000;
    SetField(info.m_TStruct.szName, m_Name);
    info.MemNum = static_cast<uint16_t>(m_Members.size());
    info.m_nCount = static_cast<uint8_t>(std::min<size_t>(m_Members.size(), 8));
    for (int i = 0; i < info.m_nCount; ++i) {
        info.m_sMember[i].m_bOnline = m_Members[i].m_bOnline;
        info.m_sMember[i].m_Figure = m_Members[i].MemberClass;
        SetField(info.m_sMember[i].m_szName, FieldText(m_Members[i].szName));
    }
    hero.send(TongMessage(s2c_tong_head_info, info));
}

void SampleGuild::SendOtherHead(const Hero& hero) const
{
    VTHeadInfoWithMem info{.m_MemNum = static_cast<uint16_t>(m_Members.size()),
                           .m_btCamp = m_btCamp,
                           .m_btLevel = kGuildLevel,
                           .m_nMoney = m_nMoney};
    SetField(info.m_szTongName, m_Name);
    info.m_nCount = static_cast<uint8_t>(std::min<size_t>(m_Members.size(), std::size(info.m_sMember)));
    for (int i = 0; i < info.m_nCount; ++i) {
        info.m_sMember[i].m_bOnline = m_Members[i].m_bOnline;
        info.m_sMember[i].m_Figure = m_Members[i].MemberClass;
        SetField(info.m_sMember[i].m_szName, FieldText(m_Members[i].szName));
    }
    hero.send(TongMessage(s2c_tong_other_head_info, info));
}

void SampleGuild::SendBoards(const Hero& hero) const
{
    // One notice, the sample's, on the only page there is, whichever the player asked for.
    const std::string_view words = "Chiêu mộ hiệp khách đã xuất sư, cùng săn boss và ra trận."_tcvn;
    VTRecruitInfoSync notice{.nCost = kNoticeCost,
                             .dwDate = kNoticeMinutes,
                             .btRefuseLevel = kBoardLevel,
                             .TrendSel = kNoticeTrend,
                             .btActSel1 = kNoticeActivities[0],
                             .btActSel2 = kNoticeActivities[1],
                             .btActSel3 = kNoticeActivities[2],
                             .btActSel4 = kNoticeActivities[3],
                             .btLevel = kGuildLevel,
                             .wMemNum = static_cast<uint16_t>(m_Members.size()),
                             .btMsgLen = static_cast<uint8_t>(words.size())};
    SetField(notice.szTong, m_Name);
    const Bytes body = ByteWriter()
                           .Write(uint8_t{0})
                           .Write(uint16_t{0})
                           .Write(uint8_t{1})
                           .Write(notice)
                           .WriteBytes(AsBytes(words))
                           .Take();
    hero.send(TongMessage(s2c_tong_recruit_list, body));
}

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
        const size_t nCount = std::min(kRecordsPerPacket, records.size() - std::min(records.size(), nFirst));
        ByteWriter body;
        body.Write(TONG_RECORD_INFO_SYNC{.m_btRecType = btKind,
                                         .m_nVersion = static_cast<int32_t>(records.size()),
                                         .m_btStep = static_cast<uint8_t>(k),
                                         .wCount = static_cast<uint16_t>(nCount)});
        for (size_t i = nFirst; i < nFirst + nCount; ++i) {
            const Record& each = records[i];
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

void SampleGuild::SetNotice(const Hero& hero, std::string_view text)
{
    m_Notice = std::string(text.substr(0, kMaxNotice));
    Note(m_Affairs, FormatText("%s viết lại thông báo bang hội."_tcvn, hero.name));
    m_NoticeDate = m_Affairs.back();
    SendRecords(hero, kNoticeRecords);
}

void SampleGuild::SendApplicants(const Hero& hero, uint8_t btPage) const
{
    // Those who join from the board come in at once, and those who ask a player wait in his notices: nobody is left
    // for this list.
    hero.send(
        TongMessage(s2c_tong_records, TONG_RECORD_INFO_SYNC{.m_btRecType = kApplicantRecords, .m_btPage = btPage}));
}

void SampleGuild::JoinFromBoard(const Hero& hero, uint32_t dwTongID)
{
    if (dwTongID != g_FileName2Id(m_Name) || FigureOf(hero) != kOutside)
        return;
    if (hero.camp != kFreeCamp)
        return hero.send(SystemText(notices::kGuildWantsLeavers));
    if (hero.level < kBoardLevel)
        return hero.send(SystemText(FormatText(notices::kGuildLevel, kBoardLevel)));
    Admit(hero);
}

void SampleGuild::SendPage(const Hero& hero, uint8_t btPage) const
{
    const size_t nFirst = size_t{btPage} * kMembersPerPage;
    const size_t nCount = nFirst < m_Members.size() ? std::min<size_t>(kMembersPerPage, m_Members.size() - nFirst) : 0;
    // An empty page is one packet without members.
    const size_t nPackets = std::max<size_t>(1, (nCount + kPerPacket - 1) / kPerPacket);
    for (size_t k = 0; k < nPackets; ++k) {
        const size_t nInPacket = std::min<size_t>(kPerPacket, nCount - std::min(nCount, k * kPerPacket));
        ByteWriter body;
        body.Write(btPage)
            .Write(static_cast<uint8_t>(k))
            .Write(static_cast<uint8_t>(k + 1 == nPackets))
            .Write(static_cast<uint8_t>(nInPacket));
        for (size_t i = 0; i < nInPacket; ++i)
            body.Write(m_Members[nFirst + k * kPerPacket + i]);
        hero.send(TongMessage(s2c_tong_member_list, body.Take()));
    }
}

void SampleGuild::FindByName(const Hero& hero, std::string_view name) const
{
    ByteWriter body;
    std::vector<VTMemInfomation> found;
    for (const VTMemInfomation& member : m_Members)
        if (NameHolds(FieldText(member.szName), name))
            found.push_back(member);
    body.Write(static_cast<uint8_t>(std::min<size_t>(found.size(), 20)));
    for (size_t i = 0; i < std::min<size_t>(found.size(), 20); ++i)
        body.Write(found[i]);
    hero.send(TongMessage(s2c_tong_found_member, body.Take()));
}

void SampleGuild::Apply(const Hero& hero, uint32_t dwThrough)
{
    // Through a player of the guild who may take members, in the game and on the applicant's map.
    const Hero* pThrough = m_FindPlayer ? m_FindPlayer(dwThrough) : nullptr;
    if (!pThrough || pThrough->mapId != hero.mapId || FigureOf(*pThrough) < kManager)
        return;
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
    if (application == m_Applications.end() || FigureOf(hero) < kManager)
        return;
    m_Applications.erase(application);
    const Hero* pApplicant = m_FindPlayer ? m_FindPlayer(dwApplicant) : nullptr;
    if (!bAccept || !pApplicant || g_FileName2Id(pApplicant->name) != dwNameID || FigureOf(*pApplicant) != kOutside)
        return;
    Admit(*pApplicant);
}

void SampleGuild::Admit(const Hero& hero)
{
    std::erase_if(m_Applications, [&](const Application& each) { return each.applicant == hero.id; });
    m_Members.insert(m_Members.begin() + static_cast<ptrdiff_t>(m_Players.size()), Newcomer(hero.name));
    m_Players.push_back(hero.id);
    Note(m_Affairs, FormatText("%s gia nhập bang hội."_tcvn, hero.name));
    hero.send(TongMessage(s2c_tong_add, ByteWriter()
                                            .Write(TONG_Add_SYNC{.m_btCamp = m_btCamp})
                                            .WriteField(m_Name, sizeof(TTongStructFirst::szName))
                                            .Take()));
    ShowTitle(hero);
}

void SampleGuild::Remove(std::vector<VTMemInfomation>::iterator member)
{
    const auto nRow = static_cast<size_t>(member - m_Members.begin());
    m_Members.erase(member);
    if (nRow >= m_Players.size())
        return;
    const uint32_t id = m_Players[nRow];
    m_Players.erase(m_Players.begin() + static_cast<ptrdiff_t>(nRow));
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
    Note(m_Affairs, FormatText("%s rời khỏi bang hội."_tcvn, hero.name));
    Remove(m_Members.begin() + (pMember - m_Members.data()));
}

void SampleGuild::Kick(const Hero& hero, uint32_t dwTarget)
{
    const auto member = std::ranges::find_if(m_Members.begin() + 1, m_Members.end(), [&](const auto& m) {
        return g_FileName2Id(FieldText(m.szName)) == dwTarget;
    });
    // Only those below him.
    if (member == m_Members.end() || member->MemberClass >= FigureOf(hero))
        return;
    const auto btPage = static_cast<uint8_t>((member - m_Members.begin()) / kMembersPerPage);
    Note(m_Affairs, FormatText("%s bị %s trục xuất khỏi bang hội."_tcvn, FieldText(member->szName), hero.name));
    Remove(member);
    m_nMoney -= 5000;
    hero.send(TongMessage(s2c_tong_kick, TONG_KICK_SYNC{.m_btPage = btPage, .m_nMoney = m_nMoney}));
}

void SampleGuild::GiveRights(const Hero& hero, uint32_t dwTarget, uint32_t dwRights, uint8_t btPage)
{
    for (VTMemInfomation& member : m_Members)
        if (g_FileName2Id(FieldText(member.szName)) == dwTarget)
            member.dwParam = (member.dwParam & 1) | dwRights;
    hero.send(TongMessage(
        s2c_tong_right,
        TONG_RIGHT_SYNC{.m_dwTargetID = static_cast<int32_t>(dwTarget), .m_dwRParam = dwRights, .m_btPage = btPage}));
}

void SampleGuild::ChangeCamp(const Hero& hero, uint8_t btCamp)
{
    if (btCamp < 1 || btCamp > 3 || btCamp == m_btCamp)
        return;
    m_btCamp = btCamp;
    m_nMoney -= kCampFee;
    Note(m_Affairs, FormatText("%s đổi phe của bang sang %s."_tcvn, hero.name, CampName(btCamp)));
    hero.send(TongMessage(
        s2c_tong_change_camp,
        TONG_CHANGECAMP_SYNC{.m_btCamp = btCamp, .m_dwTongNameID = g_FileName2Id(m_Name), .m_dwMoney = m_nMoney}));
}

} // namespace testbed
