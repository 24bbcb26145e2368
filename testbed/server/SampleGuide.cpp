/*
 * Works out which tasks a hero is offered and keeps the guide in his client in step by sending
 * only the differences. LinesOf builds the whole list afresh from the hero and the facts. Update
 * compares it, by tab, cell and id, with m_Told, the copy of what his client was last sent, and
 * Send writes each removal or addition as a script action. Enter clears that copy first, so that
 * the Update it calls sends everything.
 */
#include "testbed/server/SampleGuide.h"

#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleErrands.h"
#include "testbed/server/SampleSchool.h"

namespace testbed {

namespace {

enum Tab : uint8_t { kGoldTab = 1, kTaskTab = 2 };
enum GoldCell : uint8_t { kGoldBossCell = 1, kGuildCell, kBattleCell };
enum TaskCell : uint8_t { kMainCell = 1, kErrandCell, kSchoolCell, kBossCell = 6, kDailyCell };
/// A route of points in order, the kind of way guide that a tap on a line asks for.
constexpr int32_t kRoute = 1;
/// The script action's parameter carries the done flag in its fifth and sixth digits of nine, the id in its last three.
constexpr int32_t kDoneDigit = 1000;
/// The boars' levels are those that a pupil needs to leave his school.
constexpr int kFirstLevels = kSchoolLeavingLevel;

std::string Count(int count, int of)
{
    return fmt::format(" ({}/{})", count, of);
}

void Send(const Hero& hero, const SampleGuide::Line& line, bool bRemove)
{
    const std::string_view text = bRemove ? std::string_view{} : std::string_view(line.text);
    ByteWriter content;
    content.Write(static_cast<uint32_t>(text.size())).WriteBytes(AsBytes(text));
    const bool bRouted = line.mapId != 0;
    content.Write(int32_t{bRouted}).Write(bRouted ? kRoute : 0);
    if (bRouted)
        content.Write(int32_t{line.mapId}).Write(int32_t{line.at.x}).Write(int32_t{line.at.y});
    const Bytes bytes = content.Take();
    hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TASKGUIDE,
                                               .m_bOptionNum = line.tab,
                                               .m_bParam1 = line.cell,
                                               .m_nParam = (line.bDone ? kDoneDigit : 0) + line.id,
                                               .m_nBufferLen = static_cast<int32_t>(bytes.size())},
                      bytes));
}

} // namespace

std::vector<SampleGuide::Line> SampleGuide::LinesOf(const Hero& hero, const Facts& facts)
{
    const bool bLeftSchool = hero.camp == kFreeCamp;
    std::vector<Line> lines{
        {kGoldTab, kGoldBossCell, 1, "Sói Chúa, thủ lĩnh bầy sói, ở Rừng Trúc"_tcvn, false, kForest.id, kBossSpot},
        {kGoldTab, kGuildCell, 2, "Xuất sư rồi vào bang từ Bảng chiêu mộ"_tcvn, facts.bInGuild},
        {kGoldTab, kBattleCell, 3, "Chiến trường Rừng Trúc: hạ quái để ghi điểm"_tcvn, false, kForest.id, kArrival},
        {kTaskTab, kMainCell, 10, "Săn heo rừng ở Rừng Trúc đến cấp "_tcvn + std::to_string(kFirstLevels),
         hero.level >= kFirstLevels, kForest.id, kBoarMeadow},
        {kTaskTab, kMainCell, 11, "Săn sói ở Rừng Trúc đến cấp "_tcvn + std::to_string(kHuntLevel),
         hero.level >= kHuntLevel, kForest.id, kMeadow},
        {kTaskTab, kSchoolCell, 30,
         "Đạt cấp "_tcvn + std::to_string(kSchoolLeavingLevel) + " rồi gặp Võ Sư ở Làng Tre để xuất sư"_tcvn,
         bLeftSchool, kVillage.id, kSchoolMasterSpot},
        {kTaskTab, kBossCell, 60, "Sói Chúa ở Rừng Trúc, máu dày, nên đi cùng tổ đội"_tcvn, false, kForest.id,
         kBossSpot},
        {kTaskTab, kDailyCell, 70, "Trò chơi của Trưởng Làng ở Làng Tre: vòng quay, lật bài, bảo rương"_tcvn, false,
         kVillage.id, kElderSpot},
    };
    // The errand's three states have ids of their own, so passing from one to another changes the
    // key and Update takes the old line away. The hunt's count is part of its text, so a new count
    // replaces the line too.
    if (!facts.bErrandHeld)
        lines.push_back({kTaskTab, kErrandCell, 20, "Gặp Dã Tẩu ở Làng Tre nhận nhiệm vụ"_tcvn, false, kVillage.id,
                         kErrandGiverSpot});
    else if (facts.bHunt)
        lines.push_back({kTaskTab, kErrandCell, 22,
                         "Dã Tẩu: diệt Sói Xám ở Rừng Trúc"_tcvn + Count(facts.kills, kHuntKills),
                         facts.kills >= kHuntKills, kForest.id, kMeadow});
    else
        lines.push_back(
            {kTaskTab, kErrandCell, 21, "Dã Tẩu: tìm một nanh heo rừng"_tcvn, false, kForest.id, kBoarMeadow});
    return lines;
}

void SampleGuide::Enter(const Hero& hero, const Facts& facts)
{
    m_Told.erase(hero.id);
    Update(hero, facts);
}

void SampleGuide::Update(const Hero& hero, const Facts& facts)
{
    // Nothing is recorded for a hero who cannot be sent to, or m_Told would hold lines that no
    // client got.
    if (!hero.send)
        return;
    auto& told = m_Told[hero.id];
    std::map<Key, Line> now;
    // Key() has made its tuple by value before emplace moves the line into the map.
    for (Line& line : LinesOf(hero, facts))
        now.emplace(line.Key(), std::move(line));
    // Lines that are gone or reworded are taken away first and leave told as well, so the second
    // loop finds a reworded one missing and sends it as new.
    for (auto it = told.begin(); it != told.end();) {
        const auto kept = now.find(it->first);
        if (kept != now.end() && kept->second.text == it->second.text) {
            ++it;
            continue;
        }
        Send(hero, it->second, true);
        it = told.erase(it);
    }
    for (const auto& [key, line] : now) {
        // A line whose done flag alone changed is sent again without a removal before it.
        const auto was = told.find(key);
        if (was != told.end() && was->second.bDone == line.bDone)
            continue;
        Send(hero, line, false);
        told.insert_or_assign(key, line);
    }
}

} // namespace testbed
