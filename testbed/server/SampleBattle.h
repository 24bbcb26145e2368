/// The news that the sample server gives the map windows: the cities' taxes, a battlefield and a city war in the
/// forest, and the kill count of a hunter there. Any thread; the caller holds the game.
#pragma once

#include "testbed/server/SampleActors.h"

#include <span>

namespace testbed {

/// The gold boss that roams the forest, far east of the arrival and beyond the sight of its window from there: a
/// newcomer who hunts the boars north of the arrival, or the wolves south-east of it, does not come upon it.
inline constexpr Spot kBossSpot{kArrival.x + 1300, kArrival.y - 300};

/// The server's ticks in a minute.
inline constexpr uint32_t kTicksPerMinute = 60 * 18;
/// The battlefield's rounds follow one another from the server's start, each of this many ticks: the battle panel
/// counts down what is left of the one under way.
inline constexpr uint32_t kBattleRoundTicks = 45 * kTicksPerMinute;

/// A line of the client's system messages, in game text.
Bytes SystemText(std::string_view text);
/// What the world map asks for: the seven cities' rulers and rates.
void SendTaxes(const Hero& hero);
/// The battle's points of a kill there.
int BattlePoints(const Actor& monster);
/// On arrival in the forest and after each kill there: both camps (the players on the battlefield, who all fight the
/// beasts for the one camp), the minutes left, the hero's own values, the ranking of those who scored there, best
/// first, and the city war with the hero's time there, his kills and his guild, empty for none. `now` is the server's
/// tick.
void SendBattleNews(const Hero& hero, int fighters, std::span<const Hero* const> ranking, uint32_t now,
                    std::string_view guild);
/// The minutes and seconds left of the round under way at the server's tick `now`.
void SendBattleTime(const Hero& hero, uint32_t now);
/// After the hero's kill in the forest.
void SendKillCount(const Hero& hero);

} // namespace testbed
