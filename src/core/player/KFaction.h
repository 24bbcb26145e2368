/// The schools that a character can join, and the one that the player has joined. Engine thread.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int MAX_FACTION = 11;
inline constexpr int NO_FACTION = -1;

struct SFactionAttirbute {
    int m_nIndex = 0;
    int m_nSeries = 0;
    int m_nCamp = 0;
    std::string m_szName;
};

class KFaction {
public:
    /// False when the file is missing.
    bool Init();
    /// NO_FACTION when none has that name.
    int GetID(std::string_view name) const;
    /// Empty for a number that is no faction.
    std::string_view GetFactName(int nFaction) const;

    std::array<SFactionAttirbute, MAX_FACTION> m_sAttribute;
};

extern KFaction g_Faction;

class KPlayerFaction {
public:
    /// Both ignore what is no faction.
    void AddFaction(int nFaction);
    void AddFaction(std::string_view name) { AddFaction(g_Faction.GetID(name)); }
    void LeaveFaction() { m_nCurFaction = NO_FACTION; }
    int GetCurFactionNo() const { return m_nCurFaction; }
    std::string_view GetCurFactionName() const { return g_Faction.GetFactName(m_nCurFaction); }

    int m_nCurFaction = NO_FACTION;
};
