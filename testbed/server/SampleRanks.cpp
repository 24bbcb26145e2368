/*
 * Answers queries for a world ranking board and works out a hero's place by level. Receive checks
 * the message, has Board build the sorted lines, and copies as many as fit into the reply. PlaceOf
 * searches the same lines, so its number agrees with what the level board shows. Nothing is
 * cached: lines are built anew from the heroes passed in, and the query counter is the only state.
 */
#include "testbed/server/SampleRanks.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/TeamSyncRecords.h"

namespace testbed {

bool SampleRanks::Receive(const Hero& hero, ByteSpan message, const std::deque<Hero>& heroes)
{
    const auto query = ByteReader(message).Read<LADDER_QUERY>();
    if (message.empty() || message[0] != c2s_ladderquery || !query)
        return false;
    // Counted before the board is checked, so a query for an unknown board raises the counter too.
    ++m_nQueries;
    const uint32_t board = query->dwLadderID & 0xFFFF;
    if (board < 1 || board > 3)
        return true;
    const std::vector<Line> lines = Board(board, heroes);
    // The board goes in the low 16 bits and the version above it: board 1 with version 7 gives
    // 0x70001.
    LADDER_DATA answer{.dwLadderID = board | uint32_t{kVersion} << 16};
    for (size_t i = 0; i < lines.size() && i < std::size(answer.StatData); ++i) {
        SetField(answer.StatData[i].Name, lines[i].first);
        answer.StatData[i].nValue = lines[i].second;
        answer.StatData[i].bySort = static_cast<uint8_t>(i + 1);
    }
    hero.send(Message(answer));
    return true;
}

std::vector<SampleRanks::Line> SampleRanks::Board(uint32_t board, const std::deque<Hero>& heroes)
{
    std::vector<Line> lines;
    for (const Hero& each : heroes) {
        // A negative score becomes 0 here; cast to unsigned as it is, it would sort to the top.
        const int score = board == kLevelBoard ? each.level : board == 2 ? each.kills : each.money;
        lines.emplace_back(each.name, static_cast<uint32_t>(std::max(score, 0)));
    }
    // Four famous lead every board; novices of the first level fill it to its ten lines beside a single player,
    // after the players of the same score.
    const std::pair<const char*, uint32_t> famous[] = {
        {"Độc Cô Kiếm"_tcvn, 90}, {"Vân Nhi"_tcvn, 75},     {"Thiết Thủ"_tcvn, 60},
        {"Lục Trúc"_tcvn, 44},    {"Mộ Dung Phục"_tcvn, 1}, {"Tiêu Phong"_tcvn, 1},
        {"Hư Trúc"_tcvn, 1},      {"Đoàn Dự"_tcvn, 1},      {"A Châu"_tcvn, 1}};
    for (const auto& [name, score] : famous)
        lines.emplace_back(name, board == 3 ? score * 123457 : score);
    std::ranges::stable_sort(lines, std::greater{}, &Line::second);
    return lines;
}

int SampleRanks::PlaceOf(const Hero& hero, const std::deque<Hero>& heroes)
{
    const std::vector<Line> lines = Board(kLevelBoard, heroes);
    // A name that is not on the board gives the number of lines plus one.
    return static_cast<int>(std::ranges::find(lines, hero.name, &Line::first) - lines.begin()) + 1;
}

} // namespace testbed
