#include "testbed/server/SampleBattle.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/PlayerStateRecords.h"
#include "testbed/server/SampleGuild.h"

#include <fmt/format.h>

namespace testbed {
namespace {

constexpr uint16_t kRawText = 36;
enum BattleNewsKind : uint8_t { kClearRanking, kMinutesLeft, kCampCounts };
constexpr int kTongCamp = 1;
constexpr int kRankingLines = 10;
constexpr int kPointsPerKill = 10;
constexpr int kPointsPerBoss = 100;
constexpr uint32_t kTicksPerSecond = 18;

Bytes BattleNews(BattleNewsKind kind, uint16_t first, uint16_t second)
{
    return Message(BATTLE_INFO_SYNC{.btKind = kind, .nValue = static_cast<int32_t>(first | second << 16)});
}

Bytes RankLine(int nIndex, const Hero& hero)
{
    BATTLERANK_INFO line{.nIndex = static_cast<uint8_t>(nIndex), .NameLen = static_cast<uint8_t>(hero.name.size())};
    // Camp, points, players and beasts felled, deaths, the best streak, treasures and tasks.
    const int32_t values[8] = {kTongCamp,          hero.battle.points,     0, hero.kills,
                               hero.battle.deaths, hero.battle.bestStreak, 0, 0};
    for (size_t i = 0; i < std::size(values); ++i)
        line.nParam.value[i] = values[i];
    return Message(line, AsBytes(hero.name));
}

} // namespace

Bytes SystemText(std::string_view text)
{
    return Message(tagSHOW_MSG_SYNC{.m_wMsgID = kRawText}, AsBytes(text));
}

void SendTaxes(const Hero& hero)
{
    // The sample's one guild holds its one city, and its master governs there; no guild holds the others.
    constexpr uint8_t kLinAn = 3;
    for (uint8_t city = 0; city < 7; ++city) {
        TAX_SYNC tax{.CityNo = city,
                     .NpcRate = static_cast<uint8_t>(100 + city * 5),
                     .PlayerRate = static_cast<uint8_t>(5 + city)};
        SetField(tax.TongName, city == kLinAn ? kGuildName : std::string("chưa có"_tcvn));
        SetField(tax.MasterName, city == kLinAn ? kGuildLeaderName : std::string("chưa có"_tcvn));
        hero.send(Message(tax));
    }
}

int BattlePoints(const Actor& monster)
{
    return monster.boss != 0 ? kPointsPerBoss : kPointsPerKill;
}

void SendBattleTime(const Hero& hero, uint32_t now)
{
    const uint32_t left = kBattleRoundTicks - now % kBattleRoundTicks;
    hero.send(BattleNews(kMinutesLeft, static_cast<uint16_t>(left / kTicksPerMinute),
                         static_cast<uint16_t>(left % kTicksPerMinute / kTicksPerSecond)));
}

void SendBattleNews(const Hero& hero, int fighters, std::span<const Hero* const> ranking, uint32_t now,
                    std::string_view guild)
{
    hero.send(BattleNews(kCampCounts, static_cast<uint16_t>(fighters), 0));
    SendBattleTime(hero, now);
    const Hero::BattleRecord& record = hero.battle;
    BATTLESELF_INFO self;
    // Nobody fights players here, and the battle hides no treasures and sets no tasks.
    const int32_t values[13] = {record.points,
                                record.deaths,
                                record.bestStreak,
                                0,
                                0,
                                hero.kills,
                                record.points,
                                record.streak,
                                record.streakPoints,
                                0,
                                0,
                                0,
                                0};
    for (size_t i = 0; i < std::size(values); ++i)
        self.nParam.value[i] = values[i];
    hero.send(Message(self));
    // Lines of an earlier ranking that this one has no more would stay.
    hero.send(BattleNews(kClearRanking, 0, 0));
    for (int line = 0; line < std::min(std::ssize(ranking), std::ptrdiff_t{kRankingLines}); ++line)
        hero.send(RankLine(line, *ranking[line]));

    hero.send(SystemText("#7CITY#TIME#1500"));
    // The sample has one guild, which neither of the two who lead the war is of; the hero's line names his own.
    hero.send(SystemText("#7CITY#1#Minh#38#9#Nga My#"_tcvn));
    hero.send(SystemText("#7CITY#2#Lan#31#6#Võ Đang#"_tcvn));
    hero.send(SystemText(fmt::format("#7CITY#0#{}#{}#{}#{}#{}", hero.name, record.ticks / kTicksPerMinute, hero.kills,
                                     "Thiếu Lâm"_tcvn, guild)));
}

void SendKillCount(const Hero& hero)
{
    hero.send(SystemText(fmt::format("#KillNum#{}", hero.kills)));
}

} // namespace testbed
