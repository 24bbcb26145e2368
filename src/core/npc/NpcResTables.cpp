/*
 * Reads the tab files below \settings\npcres and answers look-ups by number or name. Row 1 is
 * skipped as a heading, so the first record stands in row 2. The action and state tables copy
 * their rows into vectors, while CAniTable keeps the loaded file and reads a cell for each
 * question. A look-up that misses gets -1, false, an empty name or a blank entry.
 */
#include "core/npc/NpcResTables.h"

#include "base/file/KFilePath.h"
#include "base/text/Literals.h"
#include "core/npc/KSprControl.h"

#include <algorithm>

namespace {

// Actions from this number on get a name but no animation ids, so m_dwNameIdORVO2 can be shorter
// than m_szName.
constexpr int kAnimatedActions = 50;
constexpr size_t kMaxAnimationName = 35;

STATE_MAGIC_TYPE StateTypeOf(std::string_view text)
{
    return text == "Head" ? STATE_MAGIC_HEAD : text == "Foot" ? STATE_MAGIC_FOOT : STATE_MAGIC_BODY;
}

} // namespace

std::string NpcResFile(std::string_view name)
{
    return std::string(R"(\settings\npcres\)").append(name);
}

bool CActionName::Init(std::string_view fileName, bool bPlayer)
{
    KTabFile table;
    // The old contents are dropped only after the load succeeds, so a missing file leaves the
    // table as it was.
    if (fileName.empty() || !table.Load(NpcResFile(fileName)))
        return false;
    *this = {};
    for (int nNo = 0; nNo < std::min(table.GetHeight() - 1, kMaxActions); ++nNo) {
        const int nRow = nNo + 2;
        m_szName.push_back(table.GetString(nRow, 1, "", SPR_NAME_SIZE));
        if (bPlayer || nNo >= kAnimatedActions)
            continue;
        // A second cell that begins with '0' stands for no second animation and is stored as 0,
        // not as the hash of its text.
        const std::string_view second = table.GetCell(nRow, 3);
        m_dwNameIdORVO2.push_back(
            {g_Name2IdLow(table.GetCell(nRow, 2)), second.starts_with('0') ? 0 : g_Name2IdLow(second)});
    }
    return !m_szName.empty();
}

int CActionName::GetActionNo(std::string_view name) const
{
    const auto found = std::ranges::find(m_szName, name);
    // Of two equal names the first row wins.
    return name.empty() || found == m_szName.end() ? -1 : static_cast<int>(found - m_szName.begin());
}

std::string_view CActionName::GetActionName(int nNo) const
{
    return nNo >= 0 && nNo < GetActionCount() ? m_szName[nNo] : std::string_view();
}

bool CActionName::HasAnimation(int nNo, uint32_t dwAnimationId) const
{
    // The bound is the id list, not the action count: a player table has no ids at all.
    return nNo >= 0 && nNo < std::ssize(m_dwNameIdORVO2) && std::ranges::count(m_dwNameIdORVO2[nNo], dwAnimationId) > 0;
}

bool CStateMagicTable::Init()
{
    KTabFile table;
    if (!table.Load(NpcResFile("状态图形对照表.txt"_gbk)))
        return false;
    m_Entries.clear();
    for (int nRow = 2; nRow <= std::min(table.GetHeight(), kEntries + 1); ++nRow) {
        m_Entries.push_back({.szName = table.GetString(nRow, 2, "", SPR_NAME_SIZE),
                             .nType = StateTypeOf(table.GetCell(nRow, 3)),
                             .nPlayType = table.GetCell(nRow, 4) == "Loop" ? 0 : 1,
                             .nBackStart = table.GetInteger(nRow, 5, 0),
                             .nBackEnd = table.GetInteger(nRow, 6, 0),
                             .nTotalFrame = table.GetInteger(nRow, 7, 1),
                             .nTotalDir = table.GetInteger(nRow, 8, 1),
                             .nInterVal = table.GetInteger(nRow, 9, 1)});
    }
    return true;
}

const CStateMagicTable::Entry& CStateMagicTable::GetInfo(int nNo) const
{
    static const Entry kUnknown{};
    return nNo >= 1 && nNo <= std::ssize(m_Entries) ? m_Entries[nNo - 1] : kUnknown;
}

bool CAniTable::Init(bool bHorse)
{
    return m_Table.Load(NpcResFile(bHorse ? "有坐骑行为关联表.txt"_gbk : "无坐骑行为关联表.txt"_gbk));
}

std::string_view CAniTable::GetName(int nDoing, int nStyle) const
{
    // Column 1 and row 1 are headings: action 0 with style 0 reads row 2, column 2.
    if (nDoing < 0 || nDoing >= m_Table.GetWidth() - 1 || nStyle < 0 || nStyle >= m_Table.GetHeight() - 1)
        return {};
    return m_Table.GetCell(nStyle + 2, nDoing + 2).substr(0, kMaxAnimationName);
}
