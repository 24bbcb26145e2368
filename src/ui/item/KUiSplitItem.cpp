/*
 * Two small dialogs, one that splits a stack and one that asks for an amount of money. The split
 * window copies the item's records when it opens and sends the request to the core itself. The
 * money window keeps the window that asked as a requester and hands it the amount, or -1 on
 * cancel.
 */
#include "ui/item/KUiSplitItem.h"

#include "base/text/FixedField.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/item/ItemGrid.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/window/WndStation.h"

// ---- Splitting a stack

KUiSplitItem::KUiSplitItem() : KGameWindow({.file = "UiSplit.ini", .bSound = true})
{
    AddControl(m_ItemName, "ItemName");
    AddControl(m_ItemCount, "BuyNumber");
    AddControl(m_CheckBtn, "CheckBtn");
    AddButton(m_OkBtn, "OkBtn", [this] { OnSplit(); });
    AddButton(m_CancelBtn, "CancelBtn", [] { CloseWindow(true); });
    AddButton(m_IncBtn, "Increase", [this] { Step(1); });
    AddButton(m_DecBtn, "Decrease", [this] { Step(-1); });
    // The check button keeps what its tap gave it, and a typed count is taken as it stands.
    On(WND_N_BUTTON_CLICK, m_CheckBtn, [](intptr_t) {});
    On(WND_N_EDIT_CHANGE, m_ItemCount, [](intptr_t) {});
}

KUiSplitItem* KUiSplitItem::OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo)
{
    if (!pObj || !pPriceInfo)
        return nullptr;
    KUiSplitItem* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // Copied before the window opens, because Show takes the name from m_PriceInfo. The caller's
    // records may be locals that end soon after.
    pSelf->m_ItemInfo = *pObj;
    pSelf->m_PriceInfo = *pPriceInfo;
    return KGameWindow::OpenWindow();
}

void KUiSplitItem::Show()
{
    m_ItemName.SetText(FieldText(m_PriceInfo.szItemName));
    KWndImage::Show();
    m_ItemCount.SetIntText(1);
    Wnd_SetFocusWnd(&m_ItemCount);
    Wnd_SetExclusive(this);
}

void KUiSplitItem::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

void KUiSplitItem::OnDestroy()
{
    // Show took the exclusive hold, and a window destroyed without being hidden must give it up as
    // well.
    Wnd_ReleaseExclusive(this);
    KGameWindow::OnDestroy();
}

void KUiSplitItem::Step(int nDelta)
{
    const int nCount = m_ItemCount.GetIntNumber();
    // Here nPrice is the highest count, not a price: with 5 the plus button stops at 5, and the
    // minus button stops at 1.
    if ((nDelta > 0 && nCount < m_PriceInfo.nPrice) || (nDelta < 0 && nCount >= 2))
        m_ItemCount.SetIntText(nCount + nDelta);
}

void KUiSplitItem::OnSplit()
{
    const KUiItemSplitInfo split{.nNum = m_ItemCount.GetIntNumber(), .bAuto = m_CheckBtn.IsButtonChecked() ? 1 : 0};
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SPLIT_ITEM, ParamOf(m_ItemInfo), ParamOf(split));
    CloseWindow(true);
}

// ---- An amount of money

KUiGetMoney::KUiGetMoney() : KGameWindow({.file = "UiGetMoney.ini", .bSound = true})
{
    AddControl(m_Money, "MoneyInput");
    AddButton(m_OkBtn, "OkBtn", [this] { Finish(OnCheckInput()); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { Finish(-1); });
    On(WND_N_EDIT_CHANGE, m_Money, [this](intptr_t) { OnCheckInput(); });
    // Nothing else reaches the base.
    On(WND_N_BUTTON_CLICK, [](uintptr_t, intptr_t, int) {});
}

KUiGetMoney* KUiGetMoney::OpenWindow(int /*nMoney*/, int nMaxMoney, KWndWindow* pRequester, uintptr_t uParam,
                                     KWndWindow* /*pMoneyWnd*/)
{
    KUiGetMoney* pSelf = KGameWindow::OpenWindow();
    if (!pSelf)
        return nullptr;
    pSelf->m_Requester = {pRequester, uParam};
    // A negative maximum becomes 0, since the clamp in OnCheckInput needs an upper bound no lower
    // than 0.
    pSelf->m_nMaxMoney = std::max(nMaxMoney, 0);
    pSelf->m_Money.SetText({});
    return pSelf;
}

void KUiGetMoney::CloseWindow(bool bDestroy)
{
    // Closing from outside drops the requester, so it gets no answer.
    if (KUiGetMoney* pSelf = GetSelf())
        pSelf->m_Requester.Forget();
    KGameWindow::CloseWindow(bDestroy);
}

int KUiGetMoney::OnCheckInput()
{
    const std::string text = m_Money.GetTrimmedText();
    // Clamped in 64 bits before narrowing, so a large number ends at the maximum instead of
    // wrapping. With a maximum of 500, 700 becomes 500.
    const auto nValue = static_cast<int>(std::clamp<int64_t>(trade::ReadNumber(text), 0, m_nMaxMoney));
    // Text is rewritten only when it differs, so a change message caused by the rewrite finds
    // matching text and goes no further.
    if (text != std::to_string(nValue))
        m_Money.SetIntText(nValue);
    return nValue;
}

void KUiGetMoney::Finish(intptr_t nAnswer)
{
    // The requester is moved out first because closing destroys the window. The answer then goes
    // through the local copy, without touching a member.
    KWndRequester requester = std::exchange(m_Requester, {});
    KGameWindow::CloseWindow(true);
    requester.Answer(nAnswer);
}
