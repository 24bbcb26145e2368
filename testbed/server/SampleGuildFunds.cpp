// The guild's money, contribution and building fund, and the goal of the week towards which its players give.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleGuildMessages.h"

#include <algorithm>
#include <chrono>

namespace testbed {
namespace {

using namespace std::chrono;

// Moves money and contribution between players' bags, the guild's funds and the members' rows, and
// keeps a weekly goal that gifts count towards. MoveFunds serves one player's gift or withdrawal
// and passes gifts of money to GiveTowardsGoal, which may pay a prize into the guild's money.
// Distribute pays many players at once; Dispense gives contribution to one member. m_Players and
// m_Members are read row for row, so both must keep the same order. TurnWeek must run before the
// goals are read, since it moves a finished week into m_LastWeek. Requests carry a Fund as a byte,
// so its values must stay put.
enum Fund : uint8_t { kMoney, kContribution, kBuildFund };
/// What a bag, and the guild's money, hold at most, as the client counts it.
constexpr int32_t kMostMoney = 2'000'000'000;
/// The least that the client lets a player give.
constexpr int32_t kLeastGift = 10'000;
constexpr uint32_t kMinutesPerWeek = 7 * 1440;
constexpr sys_days kFounded = 2026y / January / 1;
constexpr uint8_t kMonstersGoal = 1;
constexpr uint8_t kMoneyGoal = 2;

/// Since the guild's founding; 0 before it.
uint32_t ClockMinutes()
{
    // Rounded down to whole minutes on the system clock. A clock set before the founding gives a
    // negative count, which the next line turns into 0 instead of a huge unsigned number.
    const auto since = floor<minutes>(system_clock::now()) - kFounded;
    return since.count() > 0 ? static_cast<uint32_t>(since.count()) : 0;
}

// Whole weeks since the founding, counted from that day rather than from a Monday. Ten days in,
// 14400 / 10080 gives week 1.
uint16_t WeekNow()
{
    return static_cast<uint16_t>(ClockMinutes() / kMinutesPerWeek);
}

std::string MoneyText(int32_t nMoney)
{
    return FormatText("%d lượng"_tcvn, nMoney);
}

// Looks the name up without adding it, so that asking about someone who gave nothing leaves the
// map as it was.
int32_t GivenBy(const std::map<std::string, int32_t, std::less<>>& given, std::string_view name)
{
    const auto found = given.find(name);
    return found != given.end() ? found->second : 0;
}

// Clamps instead of just casting, since a cast would wrap: 70000 becomes 65535 here, where a bare
// cast would make it 4464.
uint16_t AsWord(int32_t nValue)
{
    return static_cast<uint16_t>(std::clamp<int32_t>(nValue, 0, UINT16_MAX));
}

} // namespace

// A fresh goal with nothing given yet. The guild's need and prize are counted in money, and so is
// wSelfNeed, but wSelfPrize is paid in points of contribution.
SampleGuild::WeekGoal SampleGuild::MoneyWeek(uint16_t wWeek)
{
    return {.wWeek = wWeek,
            .btType = kMoneyGoal,
            .nNeed = 1'000'000,
            .dwPrize = 200'000,
            .wSelfNeed = 50'000,
            .wSelfPrize = 100};
}

// Brings both goals up to the present week. It runs on demand, when a goal is shown or given to,
// and does nothing if the week has not changed. A btType of 0 marks a goal never set, which is how
// the first call is told apart.
void SampleGuild::TurnWeek()
{
    const uint16_t wWeek = WeekNow();
    if (m_ThisWeek.btType != 0 && m_ThisWeek.wWeek == wWeek)
        return;
    if (m_ThisWeek.btType == 0) {
        // The game starts in the middle of a week, towards which those who never play have already given; the week
        // before, the guild hunted.
        m_ThisWeek = MoneyWeek(wWeek);
        // Belongs to no player: the given map stays empty, so each player's own share starts at 0
        // while the guild still needs 580,000.
        m_ThisWeek.nValue = 420'000;
        m_LastWeek = {.wWeek = static_cast<uint16_t>(wWeek - 1),
                      .btType = kMonstersGoal,
                      .nNeed = 300,
                      .nValue = 312,
                      .dwPrize = 150'000,
                      .wSelfNeed = 20,
                      .wSelfPrize = 50};
        return;
    }
    // The old goal counts as last week's only if it is exactly one week old. From week 5 to week 6
    // it is kept, with the map of who gave what; from week 5 to week 8 nobody gave last week, so
    // an empty goal takes its place. The move leaves m_ThisWeek to be filled again by the next
    // line.
    m_LastWeek = m_ThisWeek.wWeek + 1 == wWeek ? std::move(m_ThisWeek) : WeekGoal{};
    m_ThisWeek = MoneyWeek(wWeek);
}

void SampleGuild::SendWeekGoal(const Hero& hero)
{
    // Comes before the record is filled, or after a quiet week the player would see the old goal
    // as the present one.
    TurnWeek();
    VTWeekGoalInfo goal{.wWeek = m_ThisWeek.wWeek,
                        .btGoalType = m_ThisWeek.btType,
                        .nTongNeed = m_ThisWeek.nNeed,
                        .nTongValue = m_ThisWeek.nValue,
                        .dwTongPrize = m_ThisWeek.dwPrize,
                        .wSelfNeed = m_ThisWeek.wSelfNeed,
                        .wSelfPrize = m_ThisWeek.wSelfPrize,
                        .btPrevGoalType = m_LastWeek.btType,
                        .nPrevTongNeed = m_LastWeek.nNeed,
                        .nPrevTongValue = m_LastWeek.nValue,
                        .dwPrevTongPrize = m_LastWeek.dwPrize,
                        .wPrevSelfNeed = m_LastWeek.wSelfNeed,
                        .wPrevSelfPrize = m_LastWeek.wSelfPrize,
                        .btTongLevel = kLevel,
                        .wSelfValue = AsWord(GivenBy(m_ThisWeek.given, hero.name)),
                        .wPrevSelfValue = AsWord(GivenBy(m_LastWeek.given, hero.name)),
                        .dwClockMinutes = ClockMinutes()};
    hero.send(WholeTongMessage(goal, s2c_tong_week_goal));
}

// Counts a gift towards two needs, the guild's and the giver's own, and pays each prize on the one
// gift that crosses its line. The money itself has already been moved by MoveFunds.
void SampleGuild::GiveTowardsGoal(const Hero& hero, int32_t nAmount)
{
    TurnWeek();
    WeekGoal& week = m_ThisWeek;
    if (week.btType != kMoneyGoal)
        return;
    // Taken before the gift is added, so that the prize is paid once. From 990,000 a gift of
    // 20,000 reaches 1,010,000 and crosses the need of 1,000,000; the next gift finds the guild no
    // longer short and pays nothing.
    const bool bGuildShort = week.nValue < week.nNeed;
    // Summed in 64 bits, since two amounts near the limit would overflow 32, and then held at
    // kMostMoney.
    week.nValue = static_cast<int32_t>(std::min<int64_t>(int64_t{week.nValue} + nAmount, kMostMoney));
    if (bGuildShort && week.nValue >= week.nNeed) {
        m_nMoney = static_cast<int32_t>(std::min<int64_t>(int64_t{m_nMoney} + week.dwPrize, kMostMoney));
        Note(m_Affairs, FormatText("Bang đạt mục tiêu tuần, ngân quỹ được thưởng %s."_tcvn, MoneyText(week.dwPrize)));
        AnswerOnTop(
            hero, FormatText("Bang đã đạt mục tiêu tuần này, ngân quỹ được thưởng %s."_tcvn, MoneyText(week.dwPrize)));
    }
    // Adds the name at 0 on a first gift. The reference writes straight into the map, so the new
    // sum below is stored without another lookup.
    int32_t& nGiven = week.given[hero.name];
    const bool bSelfShort = nGiven < week.wSelfNeed;
    nGiven = static_cast<int32_t>(std::min<int64_t>(int64_t{nGiven} + nAmount, kMostMoney));
    VTMemInfomation* pMember = FindPlayer(hero.name);
    // Goes on only for the gift that crosses the giver's own need: 40,000 and then 10,000 reach
    // 50,000 and earn the prize, while later gifts find him no longer short. Without a row in the
    // guild there is nowhere to put the points.
    if (!bSelfShort || nGiven < week.wSelfNeed || !pMember)
        return;
    pMember->nOffer += week.wSelfPrize;
    pMember->wWeeklyOffer = AsWord(pMember->wWeeklyOffer + week.wSelfPrize);
    AnswerOnTop(hero,
                FormatText("Bạn đã đạt mục tiêu tuần này, được thưởng %d điểm cống hiến."_tcvn, +week.wSelfPrize));
    SendSelf(hero);
}

void SampleGuild::MoveFunds(Hero& hero, uint8_t btType, uint8_t btDetail, int32_t nAmount)
{
    // Money is the one fund that can be taken out. For the building fund the detail byte makes no
    // difference: each request is a gift.
    const bool bWithdraw = btType == kMoney && btDetail == 0;
    TONG_ACTMONEY_SYNC sync{.m_dwTongID = g_FileName2Id(m_Name), .m_btMType = btType, .m_btMDetailType = btDetail};
    // Gives the reason and still sends the s2c_tong_money answer. The lambda holds sync by
    // reference, and m_bSuccess is set only at the end, after the checks have passed.
    const auto refuse = [&](std::string_view why) {
        AnswerOnTop(hero, why);
        hero.send(TongMessage(s2c_tong_money, sync));
    };
    if (btType > kBuildFund)
        return;
    if (btType == kContribution)
        return refuse("Bạn không có điểm cống hiến để nộp."_tcvn);
    // A reference, so the changes below reach the member itself.
    int32_t& nFund = btType == kBuildFund ? m_nBuildFund : m_nMoney;
    if (bWithdraw) {
        if (FigureOf(hero) < kDirector)
            return refuse("Chỉ trưởng lão và bang chủ được rút ngân lượng của bang."_tcvn);
        // Holds nAmount between 1 and the fund, so a negative amount cannot turn a withdrawal into
        // a gift, and the subtraction in the next check stays in range.
        if (nAmount < 1 || nAmount > nFund)
            return refuse(FormatText("Ngân quỹ bang chỉ còn %s."_tcvn, MoneyText(nFund)));
        // Compared by subtraction, as adding first could overflow. A bag of 1,999,995,000 against
        // 2,000,000,000 - 10,000 = 1,999,990,000 is too full for 10,000 more.
        if (hero.money > kMostMoney - nAmount)
            return refuse("Hành trang không thể chứa thêm ngần ấy ngân lượng."_tcvn);
        hero.money += nAmount;
        nFund -= nAmount;
        Note(m_Affairs, FormatText("%s rút %s từ ngân quỹ bang."_tcvn, hero.name, MoneyText(nAmount)));
    } else {
        // Also turns away zero and negative amounts, on which the two checks after it rely.
        if (nAmount < kLeastGift)
            return refuse(FormatText("Mỗi lần nộp ít nhất %s."_tcvn, MoneyText(kLeastGift)));
        if (nAmount > hero.money)
            return refuse("Hành trang không đủ ngân lượng."_tcvn);
        if (nFund > kMostMoney - nAmount)
            return refuse("Quỹ của bang không thể chứa thêm ngần ấy ngân lượng."_tcvn);
        hero.money -= nAmount;
        nFund += nAmount;
        Note(m_Affairs,
             FormatText(btType == kBuildFund ? "%s nộp %s vào quỹ xây dựng."_tcvn : "%s nộp %s vào ngân quỹ bang."_tcvn,
                        hero.name, MoneyText(nAmount)));
    }
    hero.SendPurse();
    if (btType == kMoney && !bWithdraw)
        GiveTowardsGoal(hero, nAmount);
    sync.m_bSuccess = 1;
    // Read after GiveTowardsGoal, and through the reference, so a weekly prize that this gift
    // earned is already in the balance sent.
    sync.m_nStoreVal = nFund;
    hero.send(TongMessage(s2c_tong_money, sync));
}

// Works in two passes: the first picks who gets what and adds it up, the second pays. The fund is
// compared with the whole sum in between, so either each one picked is paid or nobody is.
void SampleGuild::Distribute(const Hero& hero, const TONG_APPLY_DISTRIBUTE_COMMAND& request)
{
    const bool bMoney = request.m_btMType == kMoney;
    // Only money and contribution can be shared out, not the building fund. A negative share would
    // take from the members, so the whole request is dropped without an answer.
    if (request.m_btMType > kContribution || request.nDirectCost < 0 || request.nManagerCost < 0 ||
        request.nMemberCost < 0)
        return;
    // To the players of the guild in the game, each by his figure; the master pays, and takes nothing.
    struct Share {
        Hero* pPlayer;
        VTMemInfomation* pRow;
        int32_t nAmount;
    };
    std::vector<Share> shares;
    TONG_DISTRIBUTE_SYNC sync{.m_dwTongID = g_FileName2Id(m_Name),
                              .m_btMType = request.m_btMType,
                              .nDirectCost = request.nDirectCost,
                              .nManagerCost = request.nManagerCost,
                              .nMemberCost = request.nMemberCost};
    // In 64 bits, since many shares together can pass what an int32_t holds. Two directors at
    // 1,000, a manager at 500 and three members at 100 make 2,800.
    int64_t nTotal = 0;
    for (size_t i = 0; i < m_Players.size(); ++i) {
        // An id of 0 marks a row that no player holds; such rows, and players whom the lookup does
        // not find, get nothing.
        Hero* pPlayer = m_FindPlayer && m_Players[i] ? m_FindPlayer(m_Players[i]) : nullptr;
        const uint8_t btFigure = m_Members[i].MemberClass;
        if (!pPlayer || pPlayer->id == hero.id || btFigure >= kMaster)
            continue;
        const int32_t nAmount = btFigure == kDirector  ? request.nDirectCost
                                : btFigure == kManager ? request.nManagerCost
                                                       : request.nMemberCost;
        // A bag that cannot hold his share is passed over, rather than the money lost.
        if (nAmount == 0 || (bMoney && pPlayer->money > kMostMoney - nAmount))
            continue;
        // Keeps pointers into m_Members, which hold only because no row is added or removed before
        // the shares are paid.
        shares.push_back({pPlayer, &m_Members[i], nAmount});
        nTotal += nAmount;
        if (btFigure == kDirector)
            ++sync.nDirCount;
        else if (btFigure == kManager)
            ++sync.nMgrCount;
        else
            ++sync.nMemCount;
    }
    int32_t& nFund = bMoney ? m_nMoney : m_nTotalOffer;
    sync.bSuccess = nTotal <= nFund;
    if (sync.bSuccess) {
        // The cast loses nothing, as nTotal was just found to be no larger than nFund, an int32_t.
        nFund -= static_cast<int32_t>(nTotal);
        for (const Share& share : shares) {
            if (bMoney) {
                Hero& player = *share.pPlayer;
                player.money += share.nAmount;
                player.SendPurse();
                player.send(
                    SystemText(FormatText("Bạn nhận được %s từ ngân quỹ bang."_tcvn, MoneyText(share.nAmount))));
            } else {
                share.pRow->nOffer += share.nAmount;
                share.pPlayer->send(
                    SystemText(FormatText("Bạn nhận được %d điểm cống hiến của bang."_tcvn, share.nAmount)));
            }
        }
        // With nobody to pay the request still succeeds, but the guild's record gets no line for
        // it.
        if (nTotal > 0)
            Note(m_Affairs,
                 FormatText(bMoney ? "%s phát %s cho thành viên."_tcvn
                                   : "%s phát %s điểm cống hiến cho thành viên."_tcvn,
                            hero.name, bMoney ? MoneyText(static_cast<int32_t>(nTotal)) : std::to_string(nTotal)));
    }
    // What is left after paying, or the untouched fund when it was too small.
    sync.nReCost = nFund;
    hero.send(TongMessage(s2c_tong_distribute, sync));
}

void SampleGuild::Dispense(const Hero& hero, uint32_t dwTarget, int32_t nOffer)
{
    constexpr int32_t kLeastOffer = 40;
    constexpr int32_t kMostOffer = 50'000;
    // Searches from the first row, unlike FindMember, so the master can reward himself.
    const auto member = std::ranges::find_if(
        m_Members, [&](const VTMemInfomation& m) { return g_FileName2Id(FieldText(m.szName)) == dwTarget; });
    if (member == m_Members.end())
        return AnswerOnTop(hero, "Người này không ở trong bang."_tcvn);
    if (nOffer < kLeastOffer || nOffer > kMostOffer)
        return AnswerOnTop(hero,
                           FormatText("Mỗi lần thưởng từ %d đến %d điểm cống hiến."_tcvn, kLeastOffer, kMostOffer));
    // The limits above have made nOffer positive, so the guild's points can only go down here, and
    // not below 0.
    if (nOffer > m_nTotalOffer)
        return AnswerOnTop(hero, FormatText("Bang chỉ còn %d điểm cống hiến."_tcvn, m_nTotalOffer));
    m_nTotalOffer -= nOffer;
    member->nOffer += nOffer;
    const std::string name(FieldText(member->szName));
    Note(m_Affairs, FormatText("%s thưởng %s %d điểm cống hiến."_tcvn, hero.name, name, nOffer));
    // The row's place in m_Members finds the player behind it. He may be away: the points are his
    // already, and only the message is left out.
    const auto nRow = static_cast<size_t>(member - m_Members.begin());
    const Hero* pGiven =
        nRow < m_Players.size() && m_Players[nRow] && m_FindPlayer ? m_FindPlayer(m_Players[nRow]) : nullptr;
    // The one given it hears so too, the master himself among them.
    const TONG_DISPENSE_SYNC sync{.m_dwTongID = g_FileName2Id(m_Name), .m_nTotalOffer = m_nTotalOffer};
    const TONG_DISPENSE_SYNC told{.m_dwTongID = sync.m_dwTongID, .m_nTotalOffer = m_nTotalOffer, .m_bSelf = 1};
    // A master who rewards himself gets the one message marked m_bSelf; otherwise he gets the
    // plain one and the member the marked one.
    hero.send(TongMessage(s2c_tong_dispense, pGiven && pGiven->id == hero.id ? told : sync));
    if (pGiven && pGiven->id != hero.id)
        pGiven->send(TongMessage(s2c_tong_dispense, told));
}

} // namespace testbed
