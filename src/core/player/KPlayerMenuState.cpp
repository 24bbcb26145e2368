/*
 * Keeps the menu state within its valid range and loads, by state, the names of the sprites that
 * go with it; Init must succeed before GetStateSpr can answer with a name.
 */
#include "core/player/KPlayerMenuState.h"

#include "base/settings/KTabFile.h"
#include "base/text/Literals.h"

#include <utility>

void KPlayerMenuState::SetState(int nState)
{
    if (nState >= 0 && nState < PLAYER_MENU_STATE_NUM)
        m_nState = nState;
}

bool KPlayerMenuStateGraph::Init()
{
    constexpr int kFileColumn = 2;
    constexpr size_t kPathSize = 80;

    const auto table = g_OpenTabFile("\\settings\\npcres\\界面状态与图形对照表.txt"_gbk);
    if (!table)
        return false;
    // State n stands in row n + 1, so states 1 to 6 come from rows 2 to 7. State 0 is not read and
    // keeps an empty name.
    for (size_t nState = 1; nState < m_szName.size(); ++nState)
        m_szName[nState] = table->GetString(nState + 1, kFileColumn, "", kPathSize);
    return true;
}

std::string_view KPlayerMenuStateGraph::GetStateSpr(int nState) const
{
    return nState >= 0 && std::cmp_less(nState, m_szName.size()) ? m_szName[nState] : std::string_view();
}
