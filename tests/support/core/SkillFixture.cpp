/*
 * Builds skill and missile tables from short text rows and loads them into the core's global
 * managers, so that a test can cast and look at the missiles. A row is parsed into columns, joined
 * with the defaults, written out as a tab-separated table and read by the core's own loaders.
 * Level settings go through a small Lua script, which the constructor must put in the store before
 * SetUp starts the core.
 */
#include "tests/support/core/SkillFixture.h"

#include "core/shell/KCore.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <sstream>

namespace {

using Row = std::map<std::string, std::string>;

Row ParseRow(const std::string& text)
{
    Row row;
    int nSettings = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The first "=" divides the word, so a value may hold more of them but no space. A word
        // without one makes the next substr throw.
        const std::string column = word.substr(0, word.find('='));
        const std::string value = word.substr(column.size() + 1);
        if (column.starts_with('@')) {
            // Level settings are numbered in the order written: "@a=L0 @b=5" gives LvlSetting1=a,
            // LvlData1=L0, LvlSetting2=b and LvlData2=5. At level 3 the script turns L0 into 30.
            row[fmt::format("LvlSetting{}", ++nSettings)] = column.substr(1);
            row[fmt::format("LvlData{}", nSettings)] = value;
        } else {
            row[column] = value;
        }
    }
    return row;
}

// The header is the union of all rows' columns, and a row has an empty cell where it lacks one.
// Rows N=A X=1 and N=B Y=2 give the header N, X, Y and the lines A, 1, empty and B, empty, 2. The
// rows are taken by value because looking up a missing column adds it.
KTabFile MakeTable(const std::string& firstColumn, std::vector<Row> rows)
{
    std::set<std::string> columns;
    for (const Row& row : rows) {
        for (const auto& [column, value] : row)
            columns.insert(column);
    }
    columns.erase(firstColumn);

    std::string text = fmt::format("{}\t{}\n", firstColumn, fmt::join(columns, "\t"));
    for (Row& row : rows) {
        text += row[firstColumn];
        for (const std::string& column : columns)
            text += '\t' + row[column];
        text += '\n';
    }
    return KTabFile::FromText(text);
}

} // namespace

SkillFixture::SkillFixture()
{
    m_store.Put(R"(\script\loadscript.txt)", "\\script\\echo.lua\n");
    m_store.Put(R"(\script\echo.lua)", R"(
        function GetSkillLevelData(setting, data, level)
            if data == "fail" then missing() end
            local text = gsub(data, "L", level)
            return tonumber(text) or text
        end)");
}

void SkillFixture::SetUp()
{
    CoreFixture::SetUp();
    EnterWorld();
    UseMissle(1);
}

void SkillFixture::UseSkills(const std::vector<std::string>& rows)
{
    std::vector<Row> parsed;
    for (const std::string& row : rows) {
        // The defaults stand before the caller's row so that the latter overrides them.
        parsed.push_back(ParseRow(fmt::format("SkillName=S{0} SkillId={0} SkillStyle=0 TargetEnemy=1 BaseSkill=1 "
                                              "ChildSkillId=1 ChildSkillNum=1 MisslesForm=1 EventSkillLevel=1 "
                                              "LvlSetScript=\\script\\echo.lua {1}",
                                              parsed.size() + 1, row)));
    }
    g_OrdinSkillsSetting = MakeTable("SkillName", parsed);
    ASSERT_TRUE(g_SkillManager.Init());
}

void SkillFixture::UseMissle(int nId, const std::string& row)
{
    const Row parsed = ParseRow("MissleName=M MoveKind=1 Speed=10 LifeTime=20 MissleHeight=10 " + row);
    // Row 2 is the only data row, below the header.
    g_MisslesLib[nId].GetInfoFromTabFile(MakeTable("MissleName", {parsed}), 2);
}

bool SkillFixture::CastAt(int nSkillId, int dx, int dy)
{
    return Skill(nSkillId).Cast(Hero().m_Index, testbed::kArrival.x + dx, testbed::kArrival.y + dy);
}

KNpc& SkillFixture::AddEnemy(uint32_t dwID, int dx, int dy)
{
    KNpc& npc = AddNpc(testbed::kBoar, dwID, dx, dy);
    // The hero's camp is camp_justice, so this one differs from his. His fight mode stays on
    // afterwards.
    npc.m_Camp = npc.m_CurrentCamp = camp_animal;
    Hero().m_FightMode = true;
    return npc;
}

SkillFixture::Point SkillFixture::Offset(const KMissle& missle)
{
    const tagPOINT point = missle.GetMpsPos();
    return {point.x - testbed::kArrival.x, point.y - testbed::kArrival.y};
}

std::vector<KMissle*> SkillFixture::Missles()
{
    std::vector<KMissle*> missles;
    for (int nIdx = MissleSet.GetNextIdx(0); nIdx != 0; nIdx = MissleSet.GetNextIdx(nIdx))
        missles.push_back(&Missle[nIdx]);
    // The set's list runs from the newest to the oldest.
    std::ranges::reverse(missles);
    return missles;
}

void SkillFixture::RemoveMissles()
{
    // The walk starts from the head each time, since the removed missile can no longer lead to the
    // next.
    while (const int nIdx = MissleSet.GetNextIdx(0))
        MissleSet.Remove(nIdx);
}
