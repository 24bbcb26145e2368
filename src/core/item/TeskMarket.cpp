/*
 * Holds the mall's goods by tab while they arrive in several records. BeginSync empties a tab and
 * marks it as awaited, ClientInit appends each record's entries, and the last record lifts the
 * mark and notifies the interface. The getters answer from whatever has arrived so far.
 */
#include "core/item/TeskMarket.h"

#include "core/item/KItemGenerator.h"
#include "core/shell/CoreListeners.h"
#include "net/protocol/ItemRecords.h"

TeskMarket SuperMarket;

namespace {

constexpr bool IsTab(int nTab)
{
    return nTab >= 0 && nTab < MAX_MARKET_TABS;
}

TeskItem MakeEntry(const MarketSync_Items& sync)
{
    TeskItem entry{.nCoinPrice = sync.m_Price,
                   .nOldPrice = sync.m_VPrice,
                   .uDate = sync.m_MinTime,
                   .nMarketIdx = sync.m_MarketIdx};
    const ItemMagicNumbers magic = sync.m_MagicLevel.Get();
    // Magic numbers are passed for gold goods only. Goods that can't be generated become a
    // placeholder, so the entry keeps its position, prices and market index.
    if (!ItemGen.Gen_Goods(sync.m_Genre, sync.m_Detail, sync.m_Particur, sync.m_Series, sync.m_Level,
                           sync.m_Genre == GOODS_GENRE_GOLD ? &magic : nullptr, entry.item))
        entry.item.CreateUnAvailableItem();
    entry.item.m_shExpDate = {sync.nYear, sync.nMon, sync.nDay};
    return entry;
}

} // namespace

bool TeskMarket::BeginSync(int nTab)
{
    if (!IsTab(nTab) || m_Tabs[nTab].m_bAwait)
        return false;
    // Refuses further loads of this tab until the last record arrives or Init resets the tabs.
    m_Tabs[nTab].m_bAwait = true;
    m_Tabs[nTab].m_SellItem.clear();
    return true;
}

bool TeskMarket::ClientInit(const MARKET_ITEM_SYNC& sync)
{
    if (!IsTab(sync.nPageType))
        return false;
    Tab& tab = m_Tabs[sync.nPageType];
    // With 88 entries stored there is room for 2, however many the record names.
    const int nRoom = MAX_MARKET_TAB_ITEMS - GetCount(sync.nPageType);
    for (int i = 0; i < std::min({int{sync.nCount}, ITEMS_PER_RECORD, nRoom}); ++i)
        tab.m_SellItem.push_back(MakeEntry(sync.m_Item[i]));

    // Checked even if nothing was added, so a full tab still finishes its load.
    if (sync.nTime == LAST_GOODS_RECORD) {
        tab.m_bAwait = false;
        CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_MARKET_TAB, sync.nPageType);
    }
    // Uses the room from before the entries were added: a record that fits only in part still
    // answers true.
    return nRoom > 0 || sync.nCount == 0;
}

int TeskMarket::GetCount(int nTab) const
{
    return IsTab(nTab) ? static_cast<int>(m_Tabs[nTab].m_SellItem.size()) : 0;
}

KItem* TeskMarket::GetItem(int nIndex, int nTab)
{
    // HasEntry covers a bad tab as well, since GetCount answers 0 for it and no index is below 0.
    // The getters below rely on the same test.
    return HasEntry(nIndex, nTab) ? &m_Tabs[nTab].m_SellItem[nIndex].item : nullptr;
}

int TeskMarket::GetItemPrice(int nIndex, int nTab) const
{
    return HasEntry(nIndex, nTab) ? m_Tabs[nTab].m_SellItem[nIndex].nCoinPrice : 0;
}

int TeskMarket::GetOldPrice(int nIndex, int nTab) const
{
    return HasEntry(nIndex, nTab) ? m_Tabs[nTab].m_SellItem[nIndex].nOldPrice : 0;
}

uint32_t TeskMarket::GetItemDate(int nIndex, int nTab) const
{
    return HasEntry(nIndex, nTab) ? m_Tabs[nTab].m_SellItem[nIndex].uDate : 0;
}

int TeskMarket::GetMarketIdx(int nIndex, int nTab) const
{
    return HasEntry(nIndex, nTab) ? m_Tabs[nTab].m_SellItem[nIndex].nMarketIdx : 0;
}
