// The guild's notice on the board of recruiting guilds, and those who apply from it.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleGuildMessages.h"
#include "testbed/server/SampleNotices.h"

#include <algorithm>

namespace testbed {
namespace {

// Keeps one recruiting notice for the guild and the list of those who applied through it.
// PostNotice pays for the notice out of m_nMoney and puts it in m_Board, which SendBoards shows
// and JoinFromBoard reads for its two levels, so with m_Board empty nobody can apply. An
// application ends in Admit at once or waits in m_Applicants, which SendApplicants sends a page at
// a time and AnswerApplicant works through. Taking the notice down leaves those already waiting on
// the list.
constexpr uint8_t kApplicantRecords = 4;
/// As many as the window lists.
constexpr size_t kApplicantsPerPage = 23;
// Keeps the length of the words within the single byte that SendBoards writes as btMsgLen; past
// 255 the length sent would no longer match the text behind the record.
constexpr size_t kMostWords = 63;
/// The least that a notice costs, as the window asks it.
constexpr int32_t kLeastCost = 5'000'000;
constexpr uint32_t kNoticeMinutes = 7 * 1440;

} // namespace

void SampleGuild::SendBoards(const Hero& hero) const
{
    // The sample's guild is the only one: its notice, when it has one up, on the only page there is, whichever the
    // player asked for.
    ByteWriter body;
    // The last byte counts the records that follow, so it must agree with the branch below: 0 with
    // no notice up, 1 with one.
    body.Write(uint8_t{0}).Write(uint16_t{0}).Write(static_cast<uint8_t>(m_Board ? 1 : 0));
    if (m_Board) {
        VTRecruitInfoSync notice{.nCost = m_Board->nCost,
                                 .dwDate = m_Board->dwMinutes,
                                 .btRefuseLevel = m_Board->btRefuseLevel,
                                 .TrendSel = m_Board->btTrend,
                                 .btActSel1 = m_Board->activities[0],
                                 .btActSel2 = m_Board->activities[1],
                                 .btActSel3 = m_Board->activities[2],
                                 .btActSel4 = m_Board->activities[3],
                                 .btLevel = kLevel,
                                 .wMemNum = static_cast<uint16_t>(m_Members.size()),
                                 .btMsgLen = static_cast<uint8_t>(m_Board->words.size())};
        SetField(notice.szTong, m_Name);
        body.Write(notice).WriteText(m_Board->words);
    }
    hero.send(TongMessage(s2c_tong_recruit_list, body.Take()));
}

void SampleGuild::SendApplicants(const Hero& hero, uint8_t btPage) const
{
    // Clamped to the size of the list, so that the subtraction for nCount cannot wrap below zero.
    // With 30 applicants, page 1 starts at 23 and holds min(23, 30 - 23) = 7; page 2 starts at
    // min(30, 46) = 30 and holds none, which sends an empty page.
    const size_t nFirst = std::min(m_Applicants.size(), size_t{btPage} * kApplicantsPerPage);
    const size_t nCount = std::min(kApplicantsPerPage, m_Applicants.size() - nFirst);
    ByteWriter body;
    body.Write(TONG_RECORD_INFO_SYNC{
        .m_btRecType = kApplicantRecords, .m_btPage = btPage, .wCount = static_cast<uint16_t>(nCount)});
    for (size_t i = nFirst; i < nFirst + nCount; ++i) {
        const Applicant& each = m_Applicants[i];
        body.Write(uint64_t{each.id})
            .Write(each.btLevel)
            .Write(static_cast<uint8_t>(each.bOnline))
            .Write(static_cast<uint8_t>(each.name.size()))
            .WriteText(each.name);
    }
    hero.send(TongMessage(s2c_tong_records, body.Take()));
}

void SampleGuild::JoinFromBoard(const Hero& hero, uint32_t dwTongID)
{
    // A request that names another guild, or comes from someone already in this one, is dropped
    // without an answer.
    if (dwTongID != g_FileName2Id(m_Name) || FigureOf(hero) != kOutside)
        return;
    if (!m_Board)
        return AnswerOnTop(hero, "Bang không còn chiêu mộ trên bảng."_tcvn);
    if (hero.camp != kFreeCamp)
        return AnswerOnTop(hero, notices::kGuildWantsLeavers);
    if (hero.level < m_Board->btRefuseLevel)
        return AnswerOnTop(hero, FormatText(notices::kGuildLevel, +m_Board->btRefuseLevel));
    if (m_bLockAdd)
        return AnswerOnTop(hero, kNotRecruiting);
    // The refusing level was tested first, so it wins over this one. With levels 20 and 60, a hero
    // of 15 is turned away, one of 45 waits on the list and one of 60 is in at once. If the
    // accepting level is no higher than the refusing one, whoever gets this far is admitted and
    // nobody waits.
    if (hero.level >= m_Board->btAcceptLevel)
        return Admit(hero);
    // One application for each name; asking again changes nothing on the list.
    if (std::ranges::any_of(m_Applicants, [&](const Applicant& each) { return SameName(each.name, hero.name); }))
        return AnswerOnTop(hero, "Đơn xin gia nhập của bạn đang chờ bang xét."_tcvn);
    m_Applicants.push_back({hero.id, hero.name, static_cast<uint8_t>(hero.level), true});
    AnswerOnTop(hero, FormatText("Bang nhận ngay người từ cấp %d; đơn của bạn chờ trưởng lão hoặc bang chủ xét."_tcvn,
                                 +m_Board->btAcceptLevel));
    // Those who may answer hear of it at once, when they are in the game.
    for (size_t i = 0; i < m_Players.size(); ++i)
        if (const Hero* pPlayer = m_Members[i].MemberClass >= kDirector ? PlayerOfRow(i) : nullptr)
            pPlayer->send(SystemText(FormatText("%s xin gia nhập bang từ bảng chiêu mộ."_tcvn, hero.name)));
}

void SampleGuild::PostNotice(const Hero& hero, const TONG_APPLY_PUBLIC_RECRUIT_COMMAND& request, std::string_view words)
{
    // The floor comes before the look at the guild's money, so a zero or negative cost never
    // reaches the subtraction, where a negative one would add money.
    if (request.nCost < kLeastCost)
        return AnswerOnTop(hero, FormatText("Phí đăng chiêu mộ ít nhất %d lượng."_tcvn, kLeastCost));
    if (request.nCost > m_nMoney)
        return RefuseFee(hero, request.nCost);
    m_nMoney -= request.nCost;
    // Built whole before it replaces m_Board, so a new notice overwrites all of the old one. The
    // words are cut to 63 bytes and copied into a string of the notice's own, since the view
    // handed in does not own its text.
    Notice notice{.nCost = request.nCost,
                  .dwMinutes = kNoticeMinutes,
                  .btAcceptLevel = request.btAcceptLevel,
                  .btRefuseLevel = request.btRefuseLevel,
                  .btTrend = request.TrendSel,
                  .words = std::string(words.substr(0, kMostWords))};
    std::ranges::copy(request.ActSel, notice.activities.begin());
    m_Board = std::move(notice);
    Note(m_Affairs, FormatText("%s đăng thông báo chiêu mộ của bang, phí %d lượng."_tcvn, hero.name, request.nCost));
    AnswerOnTop(hero, "Thông báo chiêu mộ của bang đã lên bảng."_tcvn);
    // The guild's money as it stands now.
    SendHead(hero, 0);
}

void SampleGuild::TakeNoticeDown(const Hero& hero)
{
    if (!m_Board)
        return AnswerOnTop(hero, "Bang không có thông báo chiêu mộ nào trên bảng."_tcvn);
    // Only the notice goes: its cost is not paid back to the guild.
    m_Board.reset();
    Note(m_Affairs, FormatText("%s gỡ thông báo chiêu mộ của bang."_tcvn, hero.name));
    AnswerOnTop(hero, "Đã gỡ thông báo chiêu mộ của bang khỏi bảng."_tcvn);
}

void SampleGuild::AnswerApplicant(const Hero& hero, uint32_t dwApplicant, bool bRefuse, uint8_t btPage)
{
    // The list may have changed since the window was filled, so an id no longer on it just gets
    // the page sent afresh.
    const auto applicant = std::ranges::find(m_Applicants, dwApplicant, &Applicant::id);
    if (applicant == m_Applicants.end())
        return SendApplicants(hero, btPage);
    // Null when the applicant is marked as away, when no lookup is set, or when the lookup finds
    // nobody. A refusal works without him; admitting needs him here.
    Hero* pApplicant = applicant->bOnline && m_FindPlayer ? m_FindPlayer(applicant->id) : nullptr;
    if (bRefuse) {
        if (pApplicant)
            pApplicant->send(SystemText(FormatText("Bang %s từ chối đơn xin gia nhập của bạn."_tcvn, m_Name)));
        // The iterator is dead after this, so the message to the applicant goes out first and
        // nothing below the branches touches it.
        m_Applicants.erase(applicant);
    } else if (!pApplicant) {
        // One away from the game stays on the list, to be answered when he is in it.
        AnswerOnTop(hero, FormatText("%s đang không ở trong game."_tcvn, applicant->name));
    } else if (m_bLockAdd) {
        AnswerOnTop(hero, kNotRecruiting);
    } else if (FigureOf(*pApplicant) != kOutside || pApplicant->camp != kFreeCamp) {
        // He joined a guild or left the free camp while he waited, so the application can no
        // longer be granted and is dropped.
        m_Applicants.erase(applicant);
    } else {
        Admit(*pApplicant);
    }
    // Sent after whichever branch ran, so that the window shows the list as it now stands.
    SendApplicants(hero, btPage);
}

} // namespace testbed
