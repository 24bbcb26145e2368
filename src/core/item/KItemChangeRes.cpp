/*
 * Turns a worn item's type and level into the number of its look on the character. Init loads the
 * six tables and must succeed before the getters are used. Each getter picks a table, RowOf finds
 * the row and ReadLook takes off the bias.
 */
#include "core/item/KItemChangeRes.h"

#include "core/item/KItem.h"

KItemChangeRes g_ItemChangeRes;

namespace {

constexpr int kLookColumn = 2;
/// The tables hold each look number plus this.
constexpr int kLookBias = 2;
constexpr int kPlainRow = 2;
constexpr int kDefaultClothing = 17;

int ReadLook(const KTabFile& table, int64_t nRow, int nDefault = 0)
{
    // The default is biased too, so the subtraction gives back nDefault itself when the table
    // falls back on it.
    return static_cast<int>(int64_t{table.GetInteger(nRow, kLookColumn, nDefault + kLookBias)} - kLookBias);
}

int64_t RowOf(int nParti, int nLevel)
{
    // Each particular type has ten rows, for levels 1 to 10: type 3 at level 4 is row 3 * 10 + 4 +
    // 2 = 36. Level 0 ignores the type.
    return nLevel == 0 ? kPlainRow : int64_t{nParti} * 10 + nLevel + kPlainRow;
}

} // namespace

bool KItemChangeRes::Init()
{
    *this = KItemChangeRes();
    return m_MeleeWeapon.Load(R"(\settings\item\MeleeRes.txt)") &&
           m_RangeWeapon.Load(R"(\settings\item\RangeRes.txt)") && m_Armor.Load(R"(\settings\item\ArmorRes.txt)") &&
           m_Helm.Load(R"(\settings\item\HelmRes.txt)") && m_Horse.Load(R"(\settings\item\HorseRes.txt)") &&
           m_GoldRes.Load(R"(\settings\item\goldequipres.txt)");
}

int KItemChangeRes::GetWeaponRes(int nDetail, int nParti, int nLevel) const
{
    // Level 0 is caught here whatever the detail type, so the ranged lookup below runs only with a
    // real level.
    if (nLevel == 0 || nDetail == equip_meleeweapon)
        return ReadLook(m_MeleeWeapon, RowOf(nParti, nLevel));
    // This table has no row for bare hands.
    if (nDetail == equip_rangeweapon)
        return ReadLook(m_RangeWeapon, RowOf(nParti, nLevel) - 1);
    return -kLookBias;
}

int KItemChangeRes::GetArmorRes(int nParti, int nLevel) const
{
    return ReadLook(m_Armor, RowOf(nParti, nLevel), kDefaultClothing);
}

int KItemChangeRes::GetHelmRes(int nParti, int nLevel) const
{
    return ReadLook(m_Helm, RowOf(nParti, nLevel), kDefaultClothing);
}

int KItemChangeRes::GetHorseRes(int nParti, int nLevel) const
{
    return nLevel == 0 ? -1 : ReadLook(m_Horse, RowOf(nParti, nLevel));
}

int KItemChangeRes::GetGoldRes(int nKind) const
{
    return ReadLook(m_GoldRes, int64_t{nKind} + kPlainRow);
}
