/// The tables that turn the player's level and attributes into figures. Engine thread.
/// Each Init answers false when a file is missing. A series that is out of range has 0 of everything.
#pragma once

#include "core/npc/NpcDefs.h"

#include <array>
#include <cstdint>

inline constexpr int MAX_MERIDIAN = 12;
inline constexpr int MAX_MERIDIAN_LEVEL = 16;

/// One value for each of the five elements.
struct SeriesValues {
    int Of(int nSeries) const { return nSeries >= 0 && nSeries < series_num ? Values[nSeries] : 0; }

    int Values[series_num]{};
};

class KLevelAdd {
public:
    bool Init();

    int GetLifePerLevel(int nSeries) const { return m_nLifePerLevel.Of(nSeries); }
    int GetStaminaPerLevel(int nSeries) const { return m_nStaminaPerLevel.Of(nSeries); }
    int GetManaPerLevel(int nSeries) const { return m_nManaPerLevel.Of(nSeries); }
    int GetLifePerVitality(int nSeries) const { return m_nLifePerVitality.Of(nSeries); }
    int GetStaminaPerVitality(int nSeries) const { return m_nStaminaPerVitality.Of(nSeries); }
    int GetManaPerEnergy(int nSeries) const { return m_nManaPerEnergy.Of(nSeries); }
    int GetLeadExpShare(int nSeries) const { return m_nLeadExpShare.Of(nSeries); }

    int GetFireResist(int nSeries, int nLevel) const { return Resist(m_nFireResistPerLevel, nSeries, nLevel); }
    int GetColdResist(int nSeries, int nLevel) const { return Resist(m_nColdResistPerLevel, nSeries, nLevel); }
    int GetPoisonResist(int nSeries, int nLevel) const { return Resist(m_nPoisonResistPerLevel, nSeries, nLevel); }
    int GetLightResist(int nSeries, int nLevel) const { return Resist(m_nLightResistPerLevel, nSeries, nLevel); }
    int GetPhysicsResist(int nSeries, int nLevel) const { return Resist(m_nPhysicsResistPerLevel, nSeries, nLevel); }

private:
    static int Resist(const SeriesValues& hundredthsPerLevel, int nSeries, int nLevel);

    SeriesValues m_nLifePerLevel;
    SeriesValues m_nStaminaPerLevel;
    SeriesValues m_nManaPerLevel;
    SeriesValues m_nLifePerVitality;
    SeriesValues m_nStaminaPerVitality;
    SeriesValues m_nManaPerEnergy;
    SeriesValues m_nLeadExpShare;
    SeriesValues m_nFireResistPerLevel;
    SeriesValues m_nColdResistPerLevel;
    SeriesValues m_nPoisonResistPerLevel;
    SeriesValues m_nLightResistPerLevel;
    SeriesValues m_nPhysicsResistPerLevel;
};

/// The leadership levels, 1 to 100.
class KTeamLeadExp {
public:
    bool Init();
    /// A present level above 0 is kept while the experience is below its end; above 99 it is 100.
    int GetLevel(uint32_t dwExp, int nCurLeadLevel = 0) const;
    /// The experience at which the level ends.
    uint32_t GetLevelExp(int nLevel) const { return Level(nLevel).m_dwExp; }
    int GetMemNumFromLevel(int nLevel) const { return Level(nLevel).m_dwMemNum; }
    int GetMemNumFromExp(uint32_t dwExp) const { return GetMemNumFromLevel(GetLevel(dwExp)); }

private:
    static constexpr int kMaxLevel = 100;

    struct LEADLEVEL {
        uint32_t m_dwExp = 0;
        int m_dwMemNum = 1;
    };

    LEADLEVEL Level(int nLevel) const;

    LEADLEVEL m_sPerLevel[kMaxLevel];
};

/// What a new character starts with.
class KNewPlayerAttribute {
public:
    bool Init();

    SeriesValues m_nStrength;
    SeriesValues m_nDexterity;
    SeriesValues m_nVitality;
    SeriesValues m_nEngergy;
    SeriesValues m_nOriginLife;
    SeriesValues m_nOriginMana;
    SeriesValues m_nOriginStamina;
};

class KPlayerSet {
public:
    static constexpr int kMeridianKinds = 21;

    /// Also empties the player's record. Stops at the first table that is missing.
    bool Init();

    KLevelAdd m_cLevelAdd;
    KTeamLeadExp m_cLeadExp;
    KNewPlayerAttribute m_cNewPlayerAttribute;

    int m_nTLeaveMoney = 0;   ///< What leaving a guild costs.
    bool m_bHideInfo = false; ///< The names of other players are hidden.
    bool m_bInnerDmg = false; ///< Energy adds to the damage of skills that are not physical.
    bool m_bUseD = false;     ///< The second kind of resistances and speeds counts.

    int m_MerBaseMagic[kMeridianKinds]{};                ///< The MAGIC_ATTRIB of each kind of bonus.
    int m_MerLvType[MAX_MERIDIAN][MAX_MERIDIAN_LEVEL]{}; ///< The kind that each step of a meridian gives.
    int m_MerLvValue[MAX_MERIDIAN][MAX_MERIDIAN_LEVEL]{};

private:
    void LoadMeridians();
};

extern KPlayerSet PlayerSet;
