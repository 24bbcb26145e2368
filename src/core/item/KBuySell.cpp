/*
 * Holds the open shop's goods as items outside the pool. OpenSale empties the list and stores the
 * announced count, then the shop's messages reach ClientInit, which builds each item through
 * ItemGen and appends it. The getters and PaintItem read that list by index.
 */
#include "core/item/KBuySell.h"

#include "core/item/KItemGenerator.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "net/protocol/ItemRecords.h"

KBuySell BuySell;

void KBuySell::Init()
{
    m_pShopRoom.Init(5, 6);
    m_pShopRoomNew.Init(10, 6);
}

void KBuySell::OpenSale(int nShop, uint8_t nPriceType, uint8_t nRate, uint8_t bNewShop, uint16_t wItemCount,
                        std::string_view priceName)
{
    constexpr size_t kMaxPriceName = 23;
    m_Goods.clear();
    m_nAnnounced = wItemCount;

    auto& buyInfo = LocalPlayer().m_BuyInfo;
    buyInfo.m_nBuyIdx = nShop;
    buyInfo.m_btPriceType = nPriceType;
    buyInfo.m_szPrice = priceName.substr(0, kMaxPriceName);
    CoreDataChanged(GDCNI_NPC_TRADE, 1, ParamOf(KUiNpcShopInfo{nRate, bNewShop}));
}

bool KBuySell::ClientInit(const SALE_BOX_ITEM_SYNC& sync)
{
    // This tests for a count, not for its size: an announced 0 passes, takes nothing and returns
    // true.
    if (!m_nAnnounced)
        return false;
    // The array bounds the message's count. GetMaxItem grows with each push, so the announced
    // total is tested again for each entry.
    for (int i = 0; i < std::min<int>(sync.nCount, ITEMS_PER_RECORD) && GetMaxItem() < *m_nAnnounced; ++i) {
        const SaleBox_Items& entry = sync.m_Item[i];
        const ItemMagicNumbers magic = entry.m_MagicLevel.Get();
        Goods goods{.nPrice = entry.m_Price, .nMinTime = entry.m_MinTime};
        if (!ItemGen.Gen_Goods(entry.m_Genre, entry.m_Detail, entry.m_Particur, entry.m_Series, entry.m_Level, &magic,
                               goods.item))
            continue;
        // Gen_Goods is not given these two values, so they are copied once it has built the item.
        goods.item.m_RichValue = entry.m_RichValue;
        goods.item.m_ReqTransLife = entry.m_nTransLife;
        m_Goods.push_back(std::move(goods));
    }
    if (sync.nTime == LAST_GOODS_RECORD)
        CoreDataChanged(GDCNI_NPC_TRADE_ITEM, 1);
    return true;
}

KItem* KBuySell::GetItem(int nIndex)
{
    return IsValid(nIndex) ? &m_Goods[nIndex].item : nullptr;
}

int KBuySell::GetItemPrice(int nIndex) const
{
    return IsValid(nIndex) ? m_Goods[nIndex].nPrice : 0;
}

int KBuySell::GetMinTime(int nIndex) const
{
    return IsValid(nIndex) ? m_Goods[nIndex].nMinTime : 0;
}

void KBuySell::PaintItem(int nIdx, int nX, int nY)
{
    if (KItem* pItem = GetItem(nIdx))
        pItem->Paint(nX, nY);
}
