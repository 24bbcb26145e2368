// What the core's notifications mean to the storage, shop and trade windows. The UI shell's dispatcher calls these, one
// for each notification. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"

#include <cstdint>

namespace trade {

/// A change in one of the containers that these windows show; false for any other container.
bool OnObjectChanged(const KUiObjAtContRegion& object, bool bAdded);
void OnTradeStart(const KUiPlayerItem* pOther);
void OnTradeDesireItem(const KUiObjAtContRegion* pObject, bool bAdded);
void OnTradeOperData(intptr_t nOtherMoney);
void OnTradeEnd(intptr_t nResult);
void OnNpcTrade(uintptr_t uOpen, const KUiNpcShopInfo* pShop);
void OnNpcTradeItem(uintptr_t uChanged);
void OnOpenStoreBox(uintptr_t uLocked, intptr_t nHavePass);
void OnOpenWarehouse(uintptr_t uPages);
void OnCheckLock(uintptr_t uLocked);
/// For UI_SETTING_EXPAND_BOXES, UI_SETTING_HAVE_PASS and UI_SETTING_MARKET_TAB.
void OnSetting(uintptr_t uSetting, intptr_t nValue);
void OnShowPlayerShop(uintptr_t uView, intptr_t nRoom);
void OnPlayerShopSold(uintptr_t uX, intptr_t nY);
void OnSaleClosed();

} // namespace trade
