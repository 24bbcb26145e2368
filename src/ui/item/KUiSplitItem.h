// Two small dialogs of one number each. The split dialog asks how many items of a stack go into a new one and sends
// the split itself; the money dialog asks for an amount up to a maximum and answers the window that opened it. Both
// are destroyed when they close. Engine thread only.
//
// | file           | sections                                                                   |
// |----------------|----------------------------------------------------------------------------|
// | UiSplit.ini    | Main, ItemName, BuyNumber, CheckBtn, Increase, Decrease, OkBtn, CancelBtn   |
// | UiGetMoney.ini | Main, MoneyInput, OkBtn, CancelBtn                                         |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

class KUiSplitItem : public KGameWindow<KUiSplitItem, KWndImage> {
public:
    KUiSplitItem();

    /// Null without either record. `pPriceInfo` carries the name and, as its price, the size of the stack.
    static KUiSplitItem* OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo);

    /// Takes the input for itself while it shows.
    void Show() override;
    void Hide() override;
    int GetCount() const { return m_ItemCount.GetIntNumber(); }

private:
    void OnDestroy() override;
    void OnSplit();
    void Step(int nDelta);

    KWndText32 m_ItemName;
    KWndEdit32 m_ItemCount;
    KWndButton m_OkBtn, m_CancelBtn;
    KWndButton m_IncBtn, m_DecBtn;
    KWndButton m_CheckBtn;
    KUiObjAtContRegion m_ItemInfo;
    KUiItemBuySelInfo m_PriceInfo;
};

class KUiGetMoney : public KGameWindow<KUiGetMoney, KWndImage> {
public:
    KUiGetMoney();

    /// `nMoney` and `pMoneyWnd` are not used.
    static KUiGetMoney* OpenWindow(int nMoney, int nMaxMoney, KWndWindow* pRequester, uintptr_t uParam,
                                   KWndWindow* pMoneyWnd = nullptr);
    /// Sends no answer.
    static void CloseWindow(bool bDestroy = false);

private:
    /// The field as the number it may hold: 0 to the maximum.
    int OnCheckInput();
    void Finish(intptr_t nAnswer);

    KWndEdit32 m_Money;
    KWndButton m_OkBtn, m_CancelBtn;
    int m_nMaxMoney = 0;
    KWndRequester m_Requester;
};
