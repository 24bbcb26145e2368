/*
 * Answers the object widgets' questions about items, goods and skills straight from the core's
 * global pools. Lookups by id first turn it into a pointer, and a null one becomes an empty record
 * or empty text, so callers need no check of their own.
 */
#include "widgets/object/ObjectSource.h"

#include "base/text/FixedField.h"
#include "core/item/KBuySell.h"
#include "core/item/KItem.h"
#include "core/item/TeskMarket.h"
#include "core/player/KPlayer.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"

namespace {

constexpr int kFirstEngravableSignet = 2;

const KItem* FindItem(uint32_t uId)
{
    return IsItemSlot(uId) ? &Item[uId] : nullptr;
}

// The view points into the item's own record and copies nothing, so it must not outlive that
// record's contents.
std::string_view IconOf(const KItem* pItem)
{
    return pItem ? FieldText(pItem->m_Image.szImage) : std::string_view();
}

} // namespace

KItemFacts GetItemFacts(uint32_t uId)
{
    const KItem* pItem = FindItem(uId);
    if (!pItem)
        return {};
    const bool bSignet = pItem->GetDetailType() == equip_signet;
    // A signet whose particular is 0 or 1 counts as a signet but cannot be engraved; from 2 on it
    // can.
    return {.bStack = pItem->m_CommonAttrib.nStack != 0,
            .nCount = pItem->GetCount(),
            .bSignet = bSignet,
            .bEngravable = bSignet && pItem->GetParticular() >= kFirstEngravableSignet};
}

KItemMask GetItemMask(uint32_t uId)
{
    const KItem* pItem = FindItem(uId);
    // Only equipment with a mask level other than 0 goes on to the choice by type.
    if (!pItem || pItem->GetGenre() != item_equip || pItem->m_nMaskLevel == 0)
        return {};
    switch (pItem->GetDetailType()) {
    case equip_horse: return {KItemMask::Kind::Horse, pItem->m_nItemMaskType, pItem->m_nItemMaskTypeF};
    case equip_meleeweapon:
    case equip_rangeweapon: return {KItemMask::Kind::Weapon, pItem->m_nItemMaskType, pItem->m_nItemMaskTypeF};
    default: return {};
    }
}

std::string_view GetItemIcon(uint32_t uId)
{
    return IconOf(FindItem(uId));
}

std::string_view GetShopIcon(uint32_t uId)
{
    return IconOf(BuySell.GetItem(static_cast<int>(uId)));
}

std::string_view GetMarketIcon(uint32_t uId, int nTab)
{
    return IconOf(SuperMarket.GetItem(static_cast<int>(uId), nTab));
}

std::string_view GetSkillIcon(uint32_t uSkillId)
{
    // Asks for level 1 whatever level the player has.
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(static_cast<int>(uSkillId), 1);
    return pSkill ? pSkill->m_szSkillIcon : std::string_view();
}

void ThrowAwayBagItem(int nColumn, int nRow)
{
    LocalPlayer().ThrowAwayItem(nColumn, nRow);
}

int GetWorldTick()
{
    return g_SubWorldSet.m_nLoopRate;
}
