/// The look numbers that worn items give to a character's appearance. Engine thread.
#pragma once

#include "base/settings/KTabFile.h"

class KItemChangeRes {
public:
    /// Stops at the first table that is missing.
    bool Init();

    /// Level 0 is bare hands; otherwise -2 for a detail type that is no weapon.
    int GetWeaponRes(int nDetail, int nParti, int nLevel) const;
    int GetArmorRes(int nParti, int nLevel) const;
    int GetHelmRes(int nParti, int nLevel) const;
    /// -1, no horse, for level 0.
    int GetHorseRes(int nParti, int nLevel) const;
    /// By the record index in the gold table.
    int GetGoldRes(int nKind) const;

private:
    KTabFile m_MeleeWeapon;
    KTabFile m_RangeWeapon;
    KTabFile m_Armor;
    KTabFile m_Helm;
    KTabFile m_Horse;
    KTabFile m_GoldRes;
};

extern KItemChangeRes g_ItemChangeRes;
