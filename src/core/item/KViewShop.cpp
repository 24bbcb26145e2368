/*
 * Turns the server's answer about a stall or a room into items in pool slots and tells the
 * interface to show them. Both message handlers read the head first, then empty the old view
 * through DeleteAll and fill m_ItemId from the front. An entry that gets no slot is skipped
 * without leaving a gap. DeleteAll is what returns the slots to ItemSet.
 */
#include "core/item/KViewShop.h"

#include "base/text/FixedField.h"
#include "core/item/ItemSyncFields.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/PlayerShop.h"
#include "core/shell/CoreListeners.h"

KViewShop g_cViewShop;

namespace {

/// Answers the slot, or 0.
int AddStallItem(const PlayerShopItem& entry, bool bCoinsAllowed)
{
    const int nIdx = ItemSet.AddMaybeDamaged(entry.m_btGenre, entry.m_btSeries, entry.m_btLevel, entry.m_btLuck,
                                             entry.m_btDetail, entry.m_btParticur, entry.m_btMagicLevel.Get(),
                                             entry.m_btKind.Low(), entry.m_MagicExpand.Get());
    if (nIdx == 0)
        return 0;
    KItem& item = Item[nIdx];
    item.m_dwID = entry.m_nID;
    ReadItemCondition(item, entry);
    ReadItemExtras(item, entry, entry.m_btKind, true);
    ReadItemMask(item, entry);

    // A negative price marks coins, but only where the stall deals in them.
    const bool bCoins = bCoinsAllowed && entry.m_Priced < 0;
    // Masking drops the sign bit and is not the same as negating: -2147483648 + 500 becomes 500.
    if (bCoins)
        item.SetPriced(entry.m_Priced & INT32_MAX);
    // Called for both outcomes, because slots are reused and the flag belongs to the slot.
    PShopSetItemXu(nIdx, bCoins);
    return nIdx;
}

} // namespace

void KViewShop::DeleteAll()
{
    m_nDestId = 0;
    m_szName.clear();
    // The list is emptied before its slots are given back, so no entry is left pointing to a freed
    // slot.
    for (const PlayerShItem& entry : std::exchange(m_ItemId, {})) {
        if (entry.nIdx == 0)
            continue;
        PShopSetItemXu(entry.nIdx, false);
        ItemSet.Remove(entry.nIdx);
    }
}

void KViewShop::GetData(ByteReader message)
{
    const auto head = message.Read<PLAYER_SHOP_ITEM>();
    if (!head)
        return;
    DeleteAll();
    m_nDestId = head->m_nPID;
    const int nOwner = NpcSet.SearchID(head->m_dwNpcID);
    // With an unknown owner the view stays empty and nobody is notified, though m_nDestId already
    // names the stall.
    if (!IsNpcSlot(nOwner))
        return;
    m_szName = Npc[nOwner].Name;

    size_t nStored = 0;
    for (const PlayerShopItem& entry : ReadViewEntries<PlayerShopItem>(message, head->nCount)) {
        // A negative stall id is what allows prices in coins.
        if (const int nIdx = AddStallItem(entry, m_nDestId < 0))
            m_ItemId[nStored++] = {nIdx, entry.RegionH, entry.RegionV};
    }
    // The owner's view is told even when nothing arrived; another player's stall opens only with
    // at least one item.
    if (PShopIsOwnerView(m_nDestId))
        PShopOwnerItemsArrived();
    else if (nStored > 0)
        CoreDataChanged(GDCNI_SHOW_PLAYER_SHOP, 0, 0);
}

void KViewShop::RecvQueryItem(ByteReader message)
{
    const auto head = message.Read<QUERY_ITEM_SYNC>();
    if (!head)
        return;
    DeleteAll();
    m_szName = FieldText(head->szName);

    size_t nStored = 0;
    for (const ITEM_SYNC& entry : ReadViewEntries<ITEM_SYNC>(message, head->nCount)) {
        if (const int nIdx = ItemSet.Add(entry))
            m_ItemId[nStored++] = {nIdx, entry.m_btX, entry.m_btY};
    }
    // Sent even without items. m_nDestId stays 0 here, as DeleteAll left it.
    CoreDataChanged(GDCNI_SHOW_PLAYER_SHOP, 1, head->nRoom);
}
