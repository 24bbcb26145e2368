/// The news that the sample server gives the map windows: the cities' taxes, a battlefield and a city war in the
/// forest, and the kill count of a hunter there. Any thread; the caller holds the game.
#pragma once

#include "testbed/server/SampleActors.h"

namespace testbed {

/// The gold boss that roams the forest, far east of the arrival and beyond the sight of its window from there: a
/// newcomer who hunts the boars north of the arrival, or the wolves south-east of it, does not come upon it.
inline constexpr Spot kBossSpot{kArrival.x + 1300, kArrival.y - 300};

/// A line of the client's system messages, in game text.
Bytes SystemText(std::string_view text);
/// What the world map asks for: the seven cities' rulers and rates.
void SendTaxes(const Hero& hero);
/// On arrival in the forest: both camps, the minutes left, the hero's own values, the ranking, and the city war.
void SendBattleNews(const Hero& hero);
/// After the hero's kill in the forest.
void SendKillCount(const Hero& hero);

} // namespace testbed
