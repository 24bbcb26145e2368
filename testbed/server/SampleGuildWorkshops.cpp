// The guild's workshops and buildings, and the two-number requests of its pages.
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleGuildMessages.h"

#include <algorithm>

namespace testbed {
namespace {

// Runs the guild's workshops and its building level, paid for from the guild's money or the
// building fund. ReceiveWord takes a pair of numbers, where the second is the action and the first
// a workshop's index or an amount, checks the sender's figure and hands the work on. Each action
// tests its conditions before it takes money, so a refusal changes nothing. After a change to a
// workshop the whole list is sent again; after one to the building, the guild's head.
enum WorkshopState : uint8_t { kNotLearnt, kOpen, kClosed };
enum Effect : uint8_t { kNoEffect, kOpened, kClosedDown, kRaised };
/// What the second number asks.
enum WordCode : uint32_t {
    // Counted from 0 in this order up to 11 for kFundBuilding, and compared with the number in the
    // request, so a new code belongs at the end.
    kEnterMap,
    kMakeMap,
    kSetUpMap,
    kStunt,
    kLearn,
    kOpenWorkshop,
    kCloseWorkshop,
    kRaiseWorkshop,
    kSetUseLevel,
    kDropWorkshop,
    kRaiseBuilding,
    kFundBuilding,
};
constexpr int32_t kLearnCost = 500'000;         ///< Out of the guild's money.
constexpr int32_t kRaiseCostPerLevel = 200'000; ///< Out of the building fund, by the level reached.
// Times the level to be reached, out of the building fund: going from 4 to 5 costs 5,000,000.
constexpr int32_t kBuildingCostPerLevel = 1'000'000;
constexpr uint8_t kMostBuildLevel = 10;
constexpr uint8_t kUseLevelStep = 10;
constexpr uint8_t kMostUseLevel = 50;
constexpr uint32_t kServiceFee = 5'000;
constexpr uint32_t kMostFunding = 1'000'000'000;
constexpr int32_t kMostBuildFund = 2'000'000'000;
// Read by the same index as m_Workshops, so it needs a name for each workshop there, in the same
// order.
constexpr std::string_view kWorkshopNames[] = {"Lò rèn"_tcvn,  "Dược phòng"_tcvn, "Thư viện"_tcvn, "Chuồng ngựa"_tcvn,
                                               "Kho báu"_tcvn, "Võ đường"_tcvn,   "Tửu lâu"_tcvn};

} // namespace

// The head counts only the workshops learnt, but one message follows for each workshop, learnt or
// not, so the unlearnt ones can show what they cost.
void SampleGuild::SendWorkshops(const Hero& hero) const
{
    VTWorkShopHead head{.btCount = static_cast<uint8_t>(std::ranges::count_if(
                            m_Workshops, [](const Workshop& w) { return w.btState != kNotLearnt; })),
                        .btMaxCount = static_cast<uint8_t>(m_Workshops.size()),
                        .btMaxRank = static_cast<uint8_t>(m_btBuildLevel + 1),
                        .dwServiceFee = kServiceFee};
    hero.send(WholeTongMessage(head, s2c_tong_workshop_head));
    for (size_t i = 0; i < m_Workshops.size(); ++i)
        SendWorkshop(hero, i);
}

// Does not check nIndex: callers must pass one inside m_Workshops. btEffect tells what has just
// happened to the workshop.
void SampleGuild::SendWorkshop(const Hero& hero, size_t nIndex, uint8_t btEffect) const
{
    const Workshop& workshop = m_Workshops[nIndex];
    const std::string_view name = kWorkshopNames[nIndex];
    // What the hover shows; the sample's workshops change nothing else in the game.
    const std::string description =
        workshop.btState == kNotLearnt
            ? FormatText("%s: bang chưa học. Học tốn %d lượng ngân quỹ."_tcvn, name, kLearnCost)
            : FormatText("%s cấp %d, %s. Thành viên từ cấp %d được dùng. Nâng cấp tốn %d lượng quỹ xây dựng."_tcvn,
                         name, +workshop.btLevel, workshop.btState == kOpen ? "đang mở"_tcvn : "đang đóng"_tcvn,
                         +workshop.btUseLevel, kRaiseCostPerLevel * (workshop.btLevel + 1));
    hero.send(TongMessage(s2c_tong_one_workshop, ByteWriter()
                                                     .Write(static_cast<uint8_t>(nIndex))
                                                     .Write(workshop.btState)
                                                     .Write(workshop.btLevel)
                                                     .Write(btEffect)
                                                     .WriteText(description)
                                                     .Write(uint8_t{0})
                                                     .Take()));
}

// Any member may ask about the map or the stunt, which are only refused. The codes that spend or
// change something need a director or the master; from others they are dropped without an answer.
void SampleGuild::ReceiveWord(const Hero& hero, uint32_t dwFirst, uint32_t dwSecond)
{
    const uint8_t btFigure = FigureOf(hero);
    if (btFigure == kOutside)
        return;
    switch (dwSecond) {
    case kEnterMap:
    case kMakeMap:
    case kSetUpMap: return AnswerOnTop(hero, "Bang chưa có lãnh địa riêng."_tcvn);
    case kStunt: return AnswerOnTop(hero, "Bang chưa luyện tuyệt kỹ nào."_tcvn);
    case kLearn:
    case kOpenWorkshop:
    case kCloseWorkshop:
    case kRaiseWorkshop:
    case kSetUseLevel:
    case kDropWorkshop:
        if (btFigure >= kDirector)
            WorkOnWorkshop(hero, dwFirst, dwSecond);
        return;
    case kRaiseBuilding:
        if (btFigure >= kDirector)
            RaiseBuildLevel(hero);
        return;
    case kFundBuilding:
        if (btFigure >= kDirector)
            FundBuilding(hero, dwFirst);
        return;
    default: return;
    }
}

void SampleGuild::WorkOnWorkshop(const Hero& hero, uint32_t dwIndex, uint32_t dwCode)
{
    // The index comes straight from the request, so this guards both the workshop and its name
    // below.
    if (dwIndex >= m_Workshops.size())
        return;
    Workshop& workshop = m_Workshops[dwIndex];
    const std::string_view name = kWorkshopNames[dwIndex];
    const bool bLearnt = workshop.btState != kNotLearnt;
    uint8_t btEffect = kNoEffect;
    std::string done;
    const auto refuse = [&](std::string_view why) { AnswerOnTop(hero, why); };
    switch (dwCode) {
    case kLearn:
        if (bLearnt)
            return refuse(FormatText("Bang đã học %s."_tcvn, name));
        if (m_nMoney < kLearnCost)
            return refuse(FormatText("Học %s cần %d lượng ngân quỹ."_tcvn, name, kLearnCost));
        m_nMoney -= kLearnCost;
        // A new workshop starts closed at level 1, so opening it takes a request of its own.
        workshop = {.btState = kClosed, .btLevel = 1};
        done = FormatText("%s học %s."_tcvn, hero.name, name);
        break;
    case kOpenWorkshop:
    case kCloseWorkshop: {
        const bool bOpen = dwCode == kOpenWorkshop;
        if (!bLearnt)
            return refuse(FormatText("Bang chưa học %s."_tcvn, name));
        // Asking for the state it is already in is refused, so no second line is noted for it.
        if ((workshop.btState == kOpen) == bOpen)
            return refuse(FormatText(bOpen ? "%s đang mở."_tcvn : "%s đang đóng."_tcvn, name));
        workshop.btState = bOpen ? kOpen : kClosed;
        btEffect = bOpen ? kOpened : kClosedDown;
        done = FormatText(bOpen ? "%s mở %s."_tcvn : "%s đóng %s."_tcvn, hero.name, name);
        break;
    }
    case kRaiseWorkshop: {
        if (!bLearnt)
            return refuse(FormatText("Bang chưa học %s."_tcvn, name));
        // A workshop may stand one level above the building, the same limit that SendWorkshops
        // sends as btMaxRank. With the building at 3, a workshop at 3 can rise to 4, but one at 4
        // is refused.
        if (workshop.btLevel > m_btBuildLevel)
            return refuse(FormatText("Tác phường chỉ nâng đến cấp %d khi xây dựng cấp %d."_tcvn, m_btBuildLevel + 1,
                                     +m_btBuildLevel));
        // Priced by the level to be reached: from 3 to 4 costs 200,000 * 4 = 800,000.
        const int32_t nCost = kRaiseCostPerLevel * (workshop.btLevel + 1);
        if (m_nBuildFund < nCost)
            return refuse(FormatText("Nâng cấp %s cần %d lượng quỹ xây dựng."_tcvn, name, nCost));
        m_nBuildFund -= nCost;
        ++workshop.btLevel;
        btEffect = kRaised;
        done = FormatText("%s nâng %s lên cấp %d."_tcvn, hero.name, name, +workshop.btLevel);
        break;
    }
    // Steps through 0, 10, 20, 30, 40, 50 and back to 0. It leaves done empty, as the answer is
    // sent here and the guild's record gets no line.
    case kSetUseLevel:
        if (!bLearnt)
            return refuse(FormatText("Bang chưa học %s."_tcvn, name));
        // The button asks nothing more: each press steps to the next level, and past the last back to all.
        workshop.btUseLevel = workshop.btUseLevel >= kMostUseLevel
                                  ? uint8_t{0}
                                  : static_cast<uint8_t>(workshop.btUseLevel + kUseLevelStep);
        AnswerOnTop(hero, FormatText("Thành viên từ cấp %d được dùng %s."_tcvn, +workshop.btUseLevel, name));
        break;
    case kDropWorkshop:
        if (!bLearnt)
            return refuse(FormatText("Bang chưa học %s."_tcvn, name));
        // Back to a workshop never learnt: its level is lost, nothing is paid back, and learning
        // it again costs the full price.
        workshop = {};
        done = FormatText("%s bỏ %s."_tcvn, hero.name, name);
        break;
    default: return;
    }
    if (!done.empty()) {
        Note(m_Affairs, done);
        AnswerOnTop(hero, done);
    }
    // The list goes first, then the changed workshop once more with its effect. Learning, dropping
    // and setting the use level have no effect to show, so they send the list alone.
    SendWorkshops(hero);
    if (btEffect != kNoEffect)
        SendWorkshop(hero, dwIndex, btEffect);
}

void SampleGuild::RaiseBuildLevel(const Hero& hero)
{
    if (m_btBuildLevel >= kMostBuildLevel)
        return AnswerOnTop(hero, "Xây dựng của bang đã ở cấp cao nhất."_tcvn);
    // The level is below 10 here, so the cost is at most 10,000,000 and cannot overflow.
    const int32_t nCost = kBuildingCostPerLevel * (m_btBuildLevel + 1);
    if (m_nBuildFund < nCost)
        return AnswerOnTop(
            hero, FormatText("Nâng xây dựng lên cấp %d cần %d lượng quỹ xây dựng."_tcvn, m_btBuildLevel + 1, nCost));
    m_nBuildFund -= nCost;
    ++m_btBuildLevel;
    const std::string done = FormatText("%s nâng xây dựng của bang lên cấp %d."_tcvn, hero.name, +m_btBuildLevel);
    Note(m_Affairs, done);
    AnswerOnTop(hero, done);
    SendHead(hero, 0);
}

void SampleGuild::FundBuilding(const Hero& hero, uint32_t dwAmount)
{
    // The upper limit is tested before the cast, since an amount above the range of int32_t would
    // turn negative and pass as less than the guild's money. Zero gets the same answer as too
    // much.
    if (dwAmount < 1 || dwAmount > kMostFunding || static_cast<int32_t>(dwAmount) > m_nMoney)
        return AnswerOnTop(hero, FormatText("Ngân quỹ bang chỉ còn %d lượng."_tcvn, m_nMoney));
    const auto nAmount = static_cast<int32_t>(dwAmount);
    // Subtracts rather than adds, so that a nearly full fund cannot overflow the sum. It stands
    // before both changes, so money never leaves one fund without reaching the other.
    if (m_nBuildFund > kMostBuildFund - nAmount)
        return AnswerOnTop(hero, "Quỹ xây dựng không thể chứa thêm ngần ấy ngân lượng."_tcvn);
    m_nMoney -= nAmount;
    m_nBuildFund += nAmount;
    const std::string done = FormatText("%s chuyển %d lượng ngân quỹ vào quỹ xây dựng."_tcvn, hero.name, nAmount);
    Note(m_Affairs, done);
    AnswerOnTop(hero, done);
    SendHead(hero, 0);
}

} // namespace testbed
