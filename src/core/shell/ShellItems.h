/// How the parts of the facade look for and handle the player's items. For the Shell*.cpp files only; engine thread.
#pragma once

#include "core/item/KItemSet.h"
#include "core/shell/ShellSupport.h"
#include "net/protocol/ClientCommands.h"

#include <algorithm>
#include <array>

namespace shell {

/// The detail type of the medicines that restore both life and mana in a large dose.
inline constexpr int kGreatMedicine = 8;

/// Null outside the slots.
KItem* ItemAt(intptr_t nSlot);
/// Null unless the object is an item.
KItem* ItemOf(const KUiGameObject& object);
KItem* Equipped(ITEM_PART ePart);
KItem* HandItem();

inline bool IsLocked(const KItem& item)
{
    return item.m_bLock || item.m_RemainUnlockTime;
}

inline bool IsNormal(const KItem& item)
{
    return item.GetKind() == ITEM_NORMAL;
}

inline bool IsEquipment(const KItem& item)
{
    return item.GetGenre() == item_equip;
}

bool IsOfDetail(const KItem& item, ITEMGENRE eGenre, std::initializer_list<int> details);
bool IsScriptItem(const KItem& item, int nDetail, std::initializer_list<int> particulars);
bool IsOfType(const KItem& item, int nGenre, int nDetail, int nParticular);
/// A medicine for life, mana or both.
bool IsPotion(const KItem& item);
/// The item that takes the player to a town or along a guide.
bool IsTownPortal(const KItem& item);
/// Worn, but neither broken nor everlasting.
bool IsWorn(const KItem& item);

struct OwnedItem {
    KItem& Get() const { return Item[nSlot]; }

    int nSlot = 0;
    ItemPos Pos;
};

/// The items that lay at a place when it was made, in the order of the item list.
class ItemsAt {
public:
    explicit ItemsAt(ITEM_POSITION ePlace);

    const OwnedItem* begin() const { return m_Items.data(); }
    const OwnedItem* end() const { return m_Items.data() + m_nCount; }

private:
    std::array<OwnedItem, 64> m_Items; ///< More than any room has cells.
    size_t m_nCount = 0;
};

/// The first match, reading the room row by row.
template <typename Predicate>
std::optional<OwnedItem> FindAt(ITEM_POSITION ePlace, Predicate matches)
{
    std::optional<OwnedItem> first;
    for (const OwnedItem& owned : ItemsAt(ePlace)) {
        const bool bEarlier = !first || std::tie(owned.Pos.nY, owned.Pos.nX) < std::tie(first->Pos.nY, first->Pos.nX);
        if (bEarlier && matches(owned.Get()))
            first = owned;
    }
    return first;
}

template <typename Predicate>
std::optional<OwnedItem> FindInBag(Predicate matches)
{
    return FindAt(pos_equiproom, matches);
}

/// Answers whether the bag held such an item.
template <typename Predicate>
bool UseFirstInBag(Predicate matches)
{
    const auto found = FindInBag(matches);
    if (found)
        LocalPlayer().ApplyUseItem(found->nSlot, found->Pos);
    return found.has_value();
}

/// The slot of the town portal; without one the player is told, and it is 0.
int RequireTownPortal();

/// The first free area of a room, as its top left cell.
std::optional<tagPOINT> FindFreeCells(int nWidth, int nHeight, INVENTORY_ROOM eRoom);
bool Fits(const KItem& item, INVENTORY_ROOM eRoom);
/// Asks to put the item in the hand down in a room, if it fits there.
bool MoveHandItemTo(const KItem& item, INVENTORY_ROOM eRoom, ITEM_POSITION ePlace);
/// Asks the server to find the item a cell at that destination.
void AskToMoveItem(const KItem& item, int nDestination);

int CarriedMoney();
/// What the player has of a PRICETYPE; nothing for any other number.
std::optional<int64_t> Funds(intptr_t nPriceType);
/// Of a genre that stacks; a level below 1 is any.
int CountInBag(int nGenre, int nDetail, int nParticular, int nLevel = -1);

} // namespace shell
