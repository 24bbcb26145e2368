/*
 * Shows the goods of one mall tab in pages of six slots and starts purchases from them. Choosing a
 * tab forgets the old list and asks for the new one; the goods appear later, when UpdateItems is
 * called for that same tab, copies the records and shows the first page. m_ShopIndex links each
 * slot to its record in m_pObjsList, and the purchase and button code goes through it. Buy hands a
 * record to the confirm window, and while m_BuyTime is set, Breathe makes that window send its buy
 * commands at a steady pace.
 */
#include "ui/trade/UiMarket.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/TeskMarket.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr const char* kSchemeFile = R"(\Ui\Ui3\Market.ini)";
/// GOI_SEND_WORD's code that asks for a tab of the item mall.
constexpr unsigned kAskTabWord = 5;
constexpr int kLockedCoins = 6;

// Money type 1 is locked coins, anything else ordinary coins. Without a core the balance is 0, so
// Buy refuses every ware with a price above zero.
int64_t Coins(int nMoneyType)
{
    if (!g_pCoreShell)
        return 0;
    return nMoneyType == 1 ? g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, kLockedCoins)
                           : g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 1, 0);
}

// Nothing is sent when BeginSync declines the tab. The goods do not come back from this call; they
// are announced later through UpdateItems.
void AskForTab(int nTab)
{
    if (SuperMarket.BeginSync(nTab) && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, kAskTabWord, nTab);
}

} // namespace

UiMarket::UiMarket() : KGameWindow({})
{
    AddChild(&m_PreBtn);
    AddChild(&m_PageInfo);
    AddChild(&m_PlayerCoin);
    AddChild(&m_PlayerCoinLock);
    AddChild(&m_NextBtn);
    AddChild(&m_CloseBtn);
    for (int i = 0; i < kSlots; ++i) {
        for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
                 &m_ItemBackground[i], &m_BuyBtn[i], &m_BuyCoinLockBtn[i], &m_GoodsName[i], &m_OriginalPrice[i],
                 &m_Price[i], &m_OriginalPriceNo[i], &m_PriceNo[i], &m_ItemsBox[i]})
            AddChild(pWnd);
        m_ItemsBox[i].SetObjectGenre(CGOG_ITEM);
        m_ItemsBox[i].SetContainerId(UOC_SUPER_SHOP);
        // The slot number is captured by value, since the loop variable is gone by the time of a
        // click. The last argument of Buy is the money type, 0 for coins and 1 for locked coins.
        On(WND_N_BUTTON_CLICK, m_BuyBtn[i], [this, i](intptr_t) { Buy(i, 0); });
        On(WND_N_BUTTON_CLICK, m_BuyCoinLockBtn[i], [this, i](intptr_t) { Buy(i, 1); });
    }
    for (int t = 0; t < kTabs; ++t) {
        AddChild(&m_SellTypeBtn[t]);
        On(WND_N_BUTTON_CLICK, m_SellTypeBtn[t], [this, t](intptr_t) { ShowTab(t); });
    }
    // No bounds are checked here, because SetPage ignores an index before the first page or after
    // the last.
    On(WND_N_BUTTON_CLICK, m_PreBtn, [this](intptr_t) { SetPage(m_nCurrentPage - 1); });
    On(WND_N_BUTTON_CLICK, m_NextBtn, [this](intptr_t) { SetPage(m_nCurrentPage + 1); });
    On(WND_N_BUTTON_CLICK, m_CloseBtn, [](intptr_t) { CloseWindow(false); });
}

void UiMarket::Initialize()
{
    Layout();
}

// The scheme's name is not used: Layout always opens kSchemeFile. With no window created there is
// nothing to lay out, and Initialize does it later.
void UiMarket::LoadScheme(const char* /*pScheme*/)
{
    if (m_pSelf)
        m_pSelf->Layout();
}

void UiMarket::Layout()
{
    const auto pIni = Wnd_OpenScheme({}, kSchemeFile);
    // Without the scheme file the controls keep whatever layout they had.
    if (!pIni)
        return;
    const KIniFile& ini = *pIni;
    Init(ini, "Main");
    // Section names count from zero, with the slot number in front: slot 0 reads "0_MarketGoods"
    // and "0_GoodsName". The tabs below carry theirs at the end, as in "SellType0".
    for (int i = 0; i < kSlots; ++i) {
        m_ItemBackground[i].Init(ini, fmt::format("{}_MarketGoods", i));
        m_ItemsBox[i].Init(ini, fmt::format("{}_MarketGoods_ItemBox", i));
        m_ItemsBox[i].EnablePickPut(false);
        m_BuyBtn[i].Init(ini, fmt::format("{}_MarketGoods_Buy", i));
        m_BuyCoinLockBtn[i].Init(ini, fmt::format("{}_MarketGoods_BuyCoinLock", i));
        m_GoodsName[i].Init(ini, fmt::format("{}_GoodsName", i));
        m_OriginalPrice[i].Init(ini, fmt::format("{}_OriginalPrice", i));
        m_OriginalPrice[i].SetText("Giá gốc:"_tcvn);
        m_Price[i].Init(ini, fmt::format("{}_Price", i));
        m_Price[i].SetText("Giá thực:"_tcvn);
        m_OriginalPriceNo[i].Init(ini, fmt::format("{}_OriginalPrice_Number", i));
        m_PriceNo[i].Init(ini, fmt::format("{}_Price_Number", i));
    }
    m_Prepaid.Init(ini, "PrePaid");
    m_PreBtn.Init(ini, "LeftBtn");
    m_PageInfo.Init(ini, "PageInfo");
    m_NextBtn.Init(ini, "RightBtn");
    m_CloseBtn.Init(ini, "CloseBtn");
    m_PlayerCoin.Init(ini, "CoinPlayer");
    m_PlayerCoinLock.Init(ini, "CoinLockPlayer");
    for (int t = 0; t < kTabs; ++t)
        m_SellTypeBtn[t].Init(ini, fmt::format("SellType{}", t));
}

UiMarket* UiMarket::OpenWindow()
{
    UiMarket* pSelf = Create();
    if (!pSelf)
        return nullptr;
    g_UiBase.SetStatus(UIS_S_OTHER);
    KUiItem::OpenBeside();
    // The window starts again on tab 0 with buying stopped, whatever it was left on. The tab must
    // be set before the request, because UpdateItems compares the answer with it.
    pSelf->m_nCurrentTab = 0;
    pSelf->m_BuyTime = false;
    for (int t = 0; t < kTabs; ++t)
        pSelf->m_SellTypeBtn[t].CheckButton(t == 0);
    pSelf->Forget();
    AskForTab(0);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void UiMarket::CloseWindow(bool bDestroy)
{
    // The confirm is destroyed rather than hidden, and goes before the shop window whose Breathe
    // drives it.
    KUiTradeConfirm3::CloseWindow(true);
    g_UiBase.SetStatus(UIS_S_IDLE);
    KGameWindow::CloseWindow(bDestroy);
    if (KUiItem::GetIfVisible())
        KUiItem::CloseWindow(false);
}

// With the counts at zero, SetPage and Buy refuse to act, so goods still drawn from the previous
// tab cannot be bought while the new list is on its way.
void UiMarket::Forget()
{
    Clear();
    m_nPageEndRemainObj = 0;
    m_nSupshopTutorialObjIndex = -1;
}

void UiMarket::Clear()
{
    m_pObjsList.clear();
    m_nObjCount = 0;
    m_nPageCount = 0;
}

void UiMarket::UpdateItems(int nTab)
{
    if (!m_pSelf)
        return;
    UiMarket& self = *m_pSelf;
    // A late answer for a tab that is no longer shown would fill the window under another tab.
    if (nTab != self.m_nCurrentTab)
        return;
    self.Forget();
    const auto nCount = static_cast<int>(g_pCoreShell ? g_pCoreShell->GetGameData(GDI_SUPER_MARKET_ITEM, 0, nTab) : 0);
    if (nCount <= 0) {
        self.ClearItem();
        self.m_PreBtn.Enable(false);
        self.m_NextBtn.Enable(false);
        self.m_PageInfo.SetText("Trang 1/1");
        return;
    }
    // 14 goods give 14 / 6 = 2 full pages, and the remainder of 2 adds a third page with
    // m_nPageEndRemainObj = 2. 12 goods give 2 pages and leave the remainder at 0. Fewer than 6
    // make one page.
    self.m_nPageCount = nCount > kSlots - 1 ? nCount / kSlots : 1;
    if (nCount > kSlots - 1 && nCount % kSlots != 0) {
        ++self.m_nPageCount;
        self.m_nPageEndRemainObj = nCount % kSlots;
    }
    self.m_pObjsList.resize(static_cast<size_t>(nCount));
    // The core is known to exist here, since nCount is positive only when it answered. The list
    // must already have its full size, because the records are written straight into it.
    g_pCoreShell->GetGameData(GDI_SUPER_MARKET_ITEM, ParamOf(self.m_pObjsList.data()), nTab);
    // Set before SetPage, which takes its limits from this count.
    self.m_nObjCount = nCount;
    self.SetPage(0);
    // Both buttons follow the number of pages, not the current page; at either end a click simply
    // has no effect.
    self.m_PreBtn.Enable(self.m_nPageCount > 1);
    self.m_NextBtn.Enable(self.m_nPageCount > 1);
}

void UiMarket::SetPage(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nPageCount || m_pObjsList.empty())
        return;
    // All slots are hidden first, so a short last page does not keep goods from the page before.
    ClearItem();
    int nFirst = 0;
    int nShown = m_nObjCount;
    if (m_nObjCount > kSlots) {
        // With 14 goods, index 2 starts at record 12 and shows the remaining 2. An exactly full
        // last page has a remainder of 0 and shows all 6 slots.
        nFirst = kSlots * nIndex;
        nShown = nIndex == m_nPageCount - 1 && m_nPageEndRemainObj >= 1 ? m_nPageEndRemainObj : kSlots;
    }
    for (int k = 0; k < nShown && nFirst + k < m_nObjCount; ++k) {
        const int g = nFirst + k;
        // The record's fields have other meanings here than in a grid: nContainer is the original
        // price, Region.v the price charged, Region.h the offer's number, and Region.Width goes
        // with the object's id to look up the name.
        const KUiObjAtContRegion& ware = m_pObjsList[g];
        std::string name;
        const int tabAndIndex[2] = {ware.Region.Width, static_cast<int>(ware.Obj.uId)};
        if (g_pCoreShell)
            g_pCoreShell->GetGameData(GDI_ITEM_NAME_MARKET, ParamOf(name), ParamOf(tabAndIndex));
        m_GoodsName[k].SetText(name.substr(0, 79));
        m_OriginalPriceNo[k].SetText(trade::CoinText(ware.nContainer));
        m_PriceNo[k].SetText(trade::CoinText(ware.Region.v));
        ShowSlot(k, true);
        // An offer that is already in the confirm cannot be chosen again. Asking on each page
        // change keeps the buttons right when the player leaves the page and returns; EnableBuyBtn
        // releases them.
        const bool bInConfirm = KUiTradeConfirm3::IsExist(ware.Region.h) != 0;
        m_BuyBtn[k].Enable(!bInConfirm);
        m_BuyCoinLockBtn[k].Enable(!bInConfirm);
        // Stores the position in m_pObjsList, not the offer's number. Slot 1 on the second page
        // holds 7.
        m_ShopIndex[k] = static_cast<int16_t>(g);
        m_ItemsBox[k].HoldObject(ware.Obj.uGenre, ware.Obj.uId, ware.Region.Width, 0);
    }
    m_nCurrentPage = nIndex;
    m_PageInfo.SetText(FormatText("Trang %d/%d"_tcvn, nIndex + 1, m_nPageCount));
}

void UiMarket::ShowSlot(int nSlot, bool bShow)
{
    // The item box and the background are left out, so an empty slot keeps its frame; ClearItem
    // empties the box itself.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
             &m_BuyBtn[nSlot], &m_BuyCoinLockBtn[nSlot], &m_GoodsName[nSlot], &m_OriginalPrice[nSlot], &m_Price[nSlot],
             &m_OriginalPriceNo[nSlot], &m_PriceNo[nSlot]})
        pWnd->SetShown(bShow);
}

void UiMarket::ClearItem()
{
    for (int k = 0; k < kSlots; ++k) {
        m_ItemsBox[k].Clear();
        m_BuyBtn[k].Enable(true);
        m_BuyCoinLockBtn[k].Enable(true);
        ShowSlot(k, false);
        // -1 marks an empty slot, which both Buy and EnableBuyBtn skip.
        m_ShopIndex[k] = -1;
    }
}

void UiMarket::ShowTab(int nTab)
{
    g_MouseOver.CancelMouseHoverInfo();
    for (int t = 0; t < kTabs; ++t)
        m_SellTypeBtn[t].CheckButton(t == nTab);
    // Must change before the request, or UpdateItems would discard the answer as belonging to
    // another tab.
    m_nCurrentTab = nTab;
    Forget();
    AskForTab(nTab);
}

void UiMarket::Buy(int nSlot, int nMoneyType)
{
    g_MouseOver.CancelMouseHoverInfo();
    const int g = m_ShopIndex[nSlot];
    // Covers empty slots as well as a list that was forgotten after the slots were filled.
    if (g < 0 || g >= m_nObjCount)
        return;
    const KUiObjAtContRegion& ware = m_pObjsList[g];
    // Compares the balance with the price of a single unit; a balance equal to the price is
    // enough.
    if (Coins(nMoneyType) < ware.Region.v) {
        UIMessageBox2(nMoneyType == 1 ? "Xu khóa của Đại Hiệp hiện tại đang không đủ!!!"_tcvn
                                      : "Xu của Đại Hiệp hiện tại đang không đủ!!!"_tcvn);
        if (KUiTradeConfirm3::GetIfVisible())
            KUiTradeConfirm3::CloseWindow(false);
        return;
    }
    KUiTradeConfirm3::OpenWindow(&ware, nMoneyType);
    // Opening the confirm sends nothing by itself: Breathe stays idle until SetBuyTime is called.
    m_BuyTime = false;
}

void UiMarket::SetBuyTime()
{
    if (m_pSelf)
        m_pSelf->m_BuyTime = true;
}

void UiMarket::ClearBuyTime()
{
    if (m_pSelf)
        m_pSelf->m_BuyTime = false;
}

void UiMarket::EnableBuyBtn(short shIndex)
{
    if (!m_pSelf)
        return;
    UiMarket& self = *m_pSelf;
    for (int k = 0; k < kSlots; ++k) {
        const int g = self.m_ShopIndex[k];
        // Looks for the offer's number among the visible slots only. An offer on another page
        // needs nothing here, since SetPage sets its buttons when that page is shown.
        if (g >= 0 && g < self.m_nObjCount && self.m_pObjsList[g].Region.h == shIndex) {
            self.m_BuyBtn[k].Enable(true);
            self.m_BuyCoinLockBtn[k].Enable(true);
        }
    }
}

void UiMarket::Breathe()
{
    if (!m_BuyTime || !g_pCoreShell)
        return;
    // Paced by the game's clock, not by a count of breaths: ticks 20 and 30 send, tick 25 does
    // not.
    if (g_pCoreShell->GetGameData(GDI_GET_GAMETIME, 0, 0) % kBuyPace == 0)
        KUiTradeConfirm3::SendBuyCmd();
}
