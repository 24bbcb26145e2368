/*
 * Loads the drawing orders of a character's parts and finds the most specific one for an action,
 * direction and frame. GetTable reads the default rows first, because ReadAction copies them for
 * an action that has only some directions of its own. GetSort then answers from memory through
 * ChooseRow.
 */
#include "core/npc/CSortTable.h"

#include "base/settings/KIniFile.h"
#include "core/npc/NpcResTables.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace {

constexpr std::string_view kNumberCharacters = "-0123456789";

/// Takes the next run of digits and minus signs off the text; -1 when there is none.
int TakeNumber(std::string_view& text)
{
    const size_t start = text.find_first_of(kNumberCharacters);
    if (start == text.npos)
        return -1;
    // At the end of the text the search gives npos, which the minimum turns into the text's
    // length.
    const size_t end = std::min(text.find_first_not_of(kNumberCharacters, start), text.size());
    int nValue = 0;
    std::from_chars(text.data() + start, text.data() + end, nValue);
    text.remove_prefix(end);
    return nValue;
}

std::string DirKey(int nDir)
{
    return fmt::format("Dir{}", nDir + 1);
}

} // namespace

bool CSortTable::GetTable(std::string_view fileName, const CActionName& actions, int nPartNum)
{
    KIniFile ini;
    return !fileName.empty() && ini.Load(NpcResFile(fileName)) && GetTable(ini, actions, nPartNum);
}

bool CSortTable::GetTable(const KIniFile& ini, const CActionName& actions, int nPartNum)
{
    *this = {};
    // Must be set before any row is read, as ParseRow takes only this many part numbers.
    m_nPartNum = std::clamp(nPartNum, 1, MAX_PART);
    if (actions.GetActionCount() == 0)
        return false;

    size_t nRows = 0;
    for (int nDir = 0; nDir < kDirections; ++nDir) {
        // A missing key still adds a row, with -1 throughout, so m_Default can be indexed by any
        // direction. Only keys that exist are counted.
        const auto value = ini.Find("DEFAULT", DirKey(nDir));
        m_Default.push_back(ParseRow(value.value_or("")));
        nRows += value.has_value();
    }
    for (int nAction = 0; nAction < actions.GetActionCount(); ++nAction) {
        // An action without a section gets an empty entry, which keeps the index in m_Actions
        // equal to the action number.
        const ActionRows& rows = m_Actions.emplace_back(ReadAction(ini, actions.GetActionName(nAction)));
        nRows += rows.directions.size() + rows.frames.size();
    }
    // With fewer than 16 rows counted everything is dropped, and GetSort answers false from then
    // on.
    if (nRows < kDirections)
        *this = {};
    return !m_Default.empty();
}

bool CSortTable::GetSort(int nActNo, int nDir, int nFrameNo, std::span<int> table) const
{
    if (m_Default.empty() || nDir < 0 || nDir >= kDirections || nActNo < 0 || nActNo >= CActionName::kMaxActions)
        return false;
    const Row& row = ChooseRow(nActNo, nDir, nFrameNo);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = i < row.parts.size() ? row.parts[i] : -1;
    return true;
}

CSortTable::Row CSortTable::ParseRow(std::string_view text) const
{
    // The frame number comes off the text first, then the parts. With two parts "5,3,1" becomes
    // frame 5 and parts 3, 1, -1 and so on.
    Row row{TakeNumber(text), {}};
    for (int i = 0; i < MAX_PART; ++i)
        row.parts[i] = i < m_nPartNum ? TakeNumber(text) : -1;
    return row;
}

CSortTable::ActionRows CSortTable::ReadAction(const KIniFile& ini, std::string_view action) const
{
    ActionRows rows;
    if (action.empty() || !ini.IsSectionExist(action))
        return rows;
    for (int nDir = 0; nDir < kDirections; ++nDir) {
        if (const auto value = ini.Find(action, DirKey(nDir))) {
            // The first direction found brings in all the defaults, so the list is either empty or
            // 16 long, and directions not named keep their default.
            if (rows.directions.empty())
                rows.directions = m_Default;
            rows.directions[nDir] = ParseRow(*value);
        }
    }
    // Stops at the first gap: without Line2, Line3 is not read.
    while (const auto value = ini.Find(action, fmt::format("Line{}", rows.frames.size() + 1)))
        rows.frames.push_back(ParseRow(*value));
    return rows;
}

const CSortTable::Row& CSortTable::ChooseRow(int nActNo, int nDir, int nFrameNo) const
{
    if (nActNo >= std::ssize(m_Actions))
        return m_Default[nDir];
    const ActionRows& rows = m_Actions[nActNo];
    // A row for the frame goes before the direction and holds for all directions. If two rows name
    // the same frame, the first wins.
    if (const auto found = std::ranges::find(rows.frames, nFrameNo, &Row::nFrame); found != rows.frames.end())
        return *found;
    return (rows.directions.empty() ? m_Default : rows.directions)[nDir];
}
