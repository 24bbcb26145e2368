#include "testbed/server/SampleBattle.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/PlayerStateRecords.h"

#include <fmt/format.h>

namespace testbed {
namespace {

constexpr uint16_t kRawText = 36;
enum BattleNewsKind : uint8_t { kClearRanking, kMinutesLeft, kCampCounts };
constexpr int kKimCamp = 2;

Bytes BattleNews(BattleNewsKind kind, uint16_t first, uint16_t second)
{
    return Message(BATTLE_INFO_SYNC{.btKind = kind, .nValue = static_cast<int32_t>(first | second << 16)});
}

Bytes RankLine(int nIndex, std::string_view name, int nCamp, int nPoints)
{
    BATTLERANK_INFO line{.nIndex = static_cast<uint8_t>(nIndex), .NameLen = static_cast<uint8_t>(name.size())};
    const int32_t values[8] = {nCamp, nPoints, nPoints / 60, nPoints / 20, 1, 2, 0, 1};
    for (size_t i = 0; i < std::size(values); ++i)
        line.nParam.value[i] = values[i];
    return Message(line, AsBytes(name));
}

} // namespace

Bytes SystemText(std::string_view text)
{
    return Message(tagSHOW_MSG_SYNC{.m_wMsgID = kRawText}, AsBytes(text));
}

void SendTaxes(const Hero& hero)
{
    const char* const lords[] = {"Thiên Hạ"_tcvn, "Long Môn"_tcvn, "Thanh Vân"_tcvn};
    for (uint8_t city = 0; city < 7; ++city) {
        TAX_SYNC tax{.CityNo = city,
                     .NpcRate = static_cast<uint8_t>(100 + city * 5),
                     .PlayerRate = static_cast<uint8_t>(5 + city)};
        SetField(tax.TongName, lords[city % std::size(lords)]);
        SetField(tax.MasterName, city % 2 ? "Lan" : "Minh");
        hero.send(Message(tax));
    }
}

void SendBattleNews(const Hero& hero)
{
    hero.send(BattleNews(kCampCounts, 18, 16));
    hero.send(BattleNews(kMinutesLeft, 45, 0));
    BATTLESELF_INFO self;
    const int32_t values[13] = {1250, 1, 3, 4, 400, 12, 240, 3, 150, 1, 100, 2, 200};
    for (size_t i = 0; i < std::size(values); ++i)
        self.nParam.value[i] = values[i];
    hero.send(Message(self));
    hero.send(RankLine(0, "Minh", kKimCamp, 2400));
    hero.send(RankLine(1, "Lan", 1, 1800));
    hero.send(RankLine(2, hero.name, 1, 1250));

    hero.send(SystemText("#7CITY#TIME#1500"));
    hero.send(SystemText("#7CITY#1#Minh#38#9#"_tcvn + std::string("Nga My#Thiên Hạ"_tcvn)));
    hero.send(SystemText("#7CITY#2#Lan#31#6#"_tcvn + std::string("Võ Đang#Long Môn"_tcvn)));
    hero.send(SystemText(fmt::format("#7CITY#0#{}#12#2#{}", hero.name, "Thiếu Lâm#Thanh Vân"_tcvn)));
}

void SendKillCount(const Hero& hero)
{
    hero.send(SystemText(fmt::format("#KillNum#{}", hero.kills)));
}

} // namespace testbed
