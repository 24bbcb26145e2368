/*
 * Passes the core's notifications on to the storage, shop and trade windows, narrowing the integer
 * parameters to the types that the windows take. Nothing is stored here: a handler looks its
 * window up at the moment of the call, so news for a window that is not visible is usually
 * dropped. A few handlers open or close windows instead. Object changes are sorted by container
 * and settings by their code.
 */
#include "ui/trade/TradeNotify.h"

#include "core/shell/NotifyIds.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/UiMarket.h"

namespace trade {

// The answer tells whether the container belongs to these windows, not whether one was updated: a
// change in the storage box returns true even while that window is hidden.
bool OnObjectChanged(const KUiObjAtContRegion& object, bool bAdded)
{
    KUiTrade* pTrade = KUiTrade::GetIfVisible();
    switch (object.nContainer) {
    case UOC_STORE_BOX:
        if (KUiStoreBox* pBox = KUiStoreBox::GetIfVisible())
            pBox->UpdateItem(&object, bAdded);
        return true;
    case UOC_EXPAND_STORE_BOX:
    case UOC_EXPAND_STORE_BOX2:
    case UOC_EXPAND_STORE_BOX3:
        // The page is the container's numeric distance from UOC_STORE_BOX, so renumbering these
        // constants would send items to another page.
        if (KUiExpandWarehouse* pWarehouse = KUiExpandWarehouse::GetIfVisible())
            pWarehouse->UpdateItem(&object, bAdded, static_cast<unsigned short>(object.nContainer - UOC_STORE_BOX));
        return true;
    case UOC_ITEM_TRADE_TEMP:
        if (pTrade)
            pTrade->OnChangedTakewithItem(&object, bAdded);
        return true;
    case UOC_TO_BE_TRADE:
        if (pTrade) {
            pTrade->OnSelfChangedItem(&object, bAdded);
            pTrade->UpdateTakewithItems();
        }
        return true;
    case UOC_OTHER_TO_BE_TRADE:
        if (pTrade)
            pTrade->OnSelfChangedItem(&object, bAdded);
        return true;
    default: return false;
    }
}

void OnTradeStart(const KUiPlayerItem* pOther)
{
    if (pOther)
        KUiTrade::OpenWindow(pOther);
}

void OnTradeDesireItem(const KUiObjAtContRegion* pObject, bool bAdded)
{
    if (KUiTrade* pTrade = KUiTrade::GetIfVisible())
        pTrade->OnOppositeChangedItem(pObject, bAdded);
}

void OnTradeOperData(intptr_t nOtherMoney)
{
    if (KUiTrade* pTrade = KUiTrade::GetIfVisible())
        pTrade->UpdateOperData(static_cast<int>(nOtherMoney));
}

void OnTradeEnd(intptr_t nResult)
{
    if (KUiTrade* pTrade = KUiTrade::GetIfVisible())
        pTrade->UpdateTradeEnd(static_cast<int>(nResult));
}

void OnNpcTrade(uintptr_t uOpen, const KUiNpcShopInfo* pShop)
{
    // Opening needs the shop's record as well. A nonzero uOpen with a null pShop neither opens nor
    // closes anything.
    if (uOpen && pShop)
        KUiShop::OpenWindow(pShop->nRate, pShop->bNewShop);
    else if (!uOpen)
        KUiShop::CloseWindow(false);
}

void OnNpcTradeItem(uintptr_t uChanged)
{
    // Zero stops the pending purchase through a static call, whether or not the shop is visible;
    // nonzero only refreshes a visible shop.
    if (!uChanged)
        KUiShop::ClearBuyTime();
    else if (KUiShop* pShop = KUiShop::GetIfVisible())
        pShop->UpdateData();
}

void OnOpenStoreBox(uintptr_t uLocked, intptr_t nHavePass)
{
    KUiStoreBox::OpenWindow(static_cast<int>(uLocked), static_cast<int>(nHavePass));
}

void OnOpenWarehouse(uintptr_t uPages)
{
    // A warehouse that is already visible stays as it is, and uPages is then ignored.
    if (!KUiExpandWarehouse::GetIfVisible())
        KUiExpandWarehouse::OpenWindow(static_cast<unsigned char>(uPages));
}

void OnCheckLock(uintptr_t uLocked)
{
    KUiStoreBox::Lock(static_cast<int>(uLocked));
}

void OnSetting(uintptr_t uSetting, intptr_t nValue)
{
    switch (uSetting) {
    case UI_SETTING_EXPAND_BOXES:
        // Checked before the narrowing cast, which would otherwise turn 256 into 0.
        if (nValue >= 0 && nValue <= UINT8_MAX)
            KUiStoreBox::SetActiveExpand(static_cast<unsigned char>(nValue));
        break;
    case UI_SETTING_HAVE_PASS: KUiStoreBox::SetHavePass(nValue != 0); break;
    case UI_SETTING_MARKET_TAB:
        if (UiMarket::GetIfVisible())
            UiMarket::UpdateItems(static_cast<int>(nValue));
        break;
    }
}

void OnShowPlayerShop(uintptr_t uView, intptr_t nRoom)
{
    // The room number counts only when uView is nonzero; otherwise the window opens with 0.
    KUiItemSale::OpenWindow(uView ? static_cast<int>(nRoom) : 0);
}

void OnPlayerShopSold(uintptr_t uX, intptr_t nY)
{
    if (KUiItemSale* pSale = KUiItemSale::GetIfVisible())
        pSale->UpdateItem(static_cast<unsigned>(uX), static_cast<unsigned>(nY));
}

void OnSaleClosed()
{
    if (KUiItemSale::GetIfVisible())
        KUiItemSale::CloseWindow();
}

} // namespace trade
