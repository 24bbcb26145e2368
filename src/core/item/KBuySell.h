/// The goods of the NPC shop that is open. They are not in the pool. Engine thread.
#pragma once

#include "core/item/KInventory.h"
#include "core/item/KItem.h"

struct SALE_BOX_ITEM_SYNC;

struct BuyStoneParam {
    int16_t nGenre = 0;
    int16_t nDetail = 0;
    int16_t nParti = 0;
};

class KBuySell {
public:
    /// Makes the two grids.
    void Init();
    /// Drops the last shop's goods and opens the window.
    void OpenSale(int nShop, uint8_t nPriceType, uint8_t nRate, uint8_t bNewShop, uint16_t wItemCount,
                  std::string_view priceName);
    /// Appends goods, up to the count of OpenSale. False while no shop is open.
    bool ClientInit(const SALE_BOX_ITEM_SYNC& sync);

    int GetMaxItem() const { return static_cast<int>(m_Goods.size()); }
    /// Null, or 0, for an index out of range. An item is valid until the next message of the shop.
    KItem* GetItem(int nIndex);
    int GetItemPrice(int nIndex) const;
    int GetMinTime(int nIndex) const;
    void PaintItem(int nIdx, int nX, int nY);

    BuyStoneParam m_StoneParam; ///< The item that a shop of pricetype_stone takes as payment.
    KInventory m_pShopRoom;     ///< For laying out a page.
    KInventory m_pShopRoomNew;  ///< The same in the wide layout.

private:
    struct Goods {
        KItem item;
        int nPrice = 0;
        int nMinTime = 0;
    };

    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < GetMaxItem(); }

    std::vector<Goods> m_Goods;
    std::optional<int> m_nAnnounced; ///< Nothing until the first shop opens.
};

extern KBuySell BuySell;
