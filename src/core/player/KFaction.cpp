/*
 * Fills a fixed table of schools from the settings and looks them up by number or by name. Init
 * has to run before the lookups, which until then find only empty names. A player's faction is
 * just an index into this table.
 */
#include "core/player/KFaction.h"

#include "base/settings/KIniFile.h"
#include "core/player/PlayerSupport.h"

KFaction g_Faction;

namespace {

bool IsFaction(int nFaction)
{
    return nFaction >= 0 && nFaction < MAX_FACTION;
}

} // namespace

bool KFaction::Init()
{
    const auto ini = g_OpenIniFile("\\settings\\faction\\门派设定.ini"_gbk);
    for (int i = 0; i < MAX_FACTION; ++i) {
        SFactionAttirbute& faction = m_sAttribute[i];
        faction = {};
        faction.m_nIndex = i;
        if (!ini)
            continue;
        const std::string section = std::to_string(i);
        // The default pairs the schools: 6 and 7 both get 3.
        faction.m_nSeries = ini->GetInteger(section, "Series", i / 2);
        faction.m_nCamp = ini->GetInteger(section, "Camp", camp_justice);
        faction.m_szName = player::CutName(ini->GetString(section, "Name"));
    }
    return ini != nullptr;
}

int KFaction::GetID(std::string_view name) const
{
    const auto found = std::ranges::find(m_sAttribute, name, &SFactionAttirbute::m_szName);
    // A record without a name holds an empty string, which an empty search would match.
    return name.empty() || found == m_sAttribute.end() ? NO_FACTION : found->m_nIndex;
}

std::string_view KFaction::GetFactName(int nFaction) const
{
    return IsFaction(nFaction) ? m_sAttribute[nFaction].m_szName : std::string_view();
}

void KPlayerFaction::AddFaction(int nFaction)
{
    if (IsFaction(nFaction))
        m_nCurFaction = nFaction;
}
