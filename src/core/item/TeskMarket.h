/// The goods of the item mall, which is paid in coins. They are not in the pool. Engine thread.
#pragma once

#include "core/item/KItem.h"

#include <vector>

struct MARKET_ITEM_SYNC;

inline constexpr int MAX_MARKET_TABS = 7;
inline constexpr int MAX_MARKET_TAB_ITEMS = 90;

struct TeskItem {
    KItem item;
    int32_t nCoinPrice = 0;
    int32_t nOldPrice = 0;
    uint32_t uDate = 0;
    uint16_t nMarketIdx = 0; ///< Names the entry to the server.
};

class TeskMarket {
public:
    /// Empties every tab.
    void Init() { m_Tabs = {}; }
    /// Empties a tab for its load. False while one is under way.
    bool BeginSync(int nTab);
    /// Appends entries. False for a tab that does not exist or is full.
    bool ClientInit(const MARKET_ITEM_SYNC& sync);

    int GetCount(int nTab) const;
    /// Null, or 0, for an entry that does not exist. An item is valid until its tab changes.
    KItem* GetItem(int nIndex, int nTab);
    int GetItemPrice(int nIndex, int nTab) const;
    int GetOldPrice(int nIndex, int nTab) const;
    uint32_t GetItemDate(int nIndex, int nTab) const;
    int GetMarketIdx(int nIndex, int nTab) const;

private:
    struct Tab {
        std::vector<TeskItem> m_SellItem;
        bool m_bAwait = false;
    };

    bool HasEntry(int nIndex, int nTab) const { return nIndex >= 0 && nIndex < GetCount(nTab); }

    std::array<Tab, MAX_MARKET_TABS> m_Tabs;
};

extern TeskMarket SuperMarket;
