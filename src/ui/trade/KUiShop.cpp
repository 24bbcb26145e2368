/*
 * Shows an NPC's goods page by page and buys them singly or in a paced run. OpenWindow picks the
 * layout, sets the trade status and brings up the bag; UpdateData loads the whole list and SetPage
 * draws one page of it. The UI status serves as the mode: the mode buttons write it, Breathe
 * mirrors it on them, and OnTapWare reads it to choose between buying at once and asking first.
 * The auto-play takes a ware from Pri_GetEndItem and buys with Pri_BuyItem.
 */
#include "ui/trade/KUiShop.h"

#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"

namespace {

constexpr const char* kSchemeFile = R"(\Ui\Ui3\UiShop.ini)";
constexpr size_t kMaxWaresOnPage = 80;
/// GOI_AUTOPLAY_STEP's question whether the shop sells the auto-play's potions first.
constexpr unsigned kAutoPlayPotionShop = 55;

// Section names of one layout in the scheme file. The buttons must stand in the order of
// KUiShop::LayoutButtons, since Layout pairs the two by index.
struct LayoutSections {
    const char* main;
    const char* itemBox;
    std::array<const char*, 5> buttons;
    const char* close;
    const char* page;
};

constexpr LayoutSections kOldLayout{
    "Main", "ItemBox", {"BuyBtn", "SellBtn", "RepairBtn", "LeftBtn", "RightBtn"}, "CloseBtn", "CurPage"};
constexpr LayoutSections kNewLayout{
    "MainNew", "ItemBoxN", {"BuyBtnN", "SellBtnN", "RepairBtnN", "LeftBtnN", "RightBtnN"}, "CloseBtnN", "CurPageTxt"};

// The container set here is the one that the price query needs. Before a purchase, the callers
// overwrite nContainer with the surcharge rate.
KUiObjAtContRegion WareRecord(const KUiDraggedObject& object)
{
    KUiObjAtContRegion record;
    record.Obj = {object.uGenre, object.uId, 0};
    record.Region = {object.DataX, object.DataY, object.DataW, object.DataH};
    record.nContainer = UOC_NPC_SHOP;
    return record;
}

} // namespace

KUiShop::KUiShop() : KGameWindow({})
{
    // The buttons of both layouts are attached once; Layout then hides the set that is not in use.
    for (KWndWindow* pChild : std::initializer_list<KWndWindow*>{
             &m_ItemsBox, &m_TitleImg, &m_PageText, &m_BuyBtn, &m_SellBtn, &m_RepairBtn, &m_PreBtn, &m_NextBtn,
             &m_BuyBtnN, &m_SellBtnN, &m_RepairBtnN, &m_PreBtnN, &m_NextBtnN, &m_CloseBtn})
        AddChild(pChild);

    for (const bool bNew : {false, true}) {
        const auto buttons = LayoutButtons(bNew);
        On(WND_N_BUTTON_CLICK, *buttons[0], [this](intptr_t) { OnModeButton(UIS_S_TRADE_BUY); });
        On(WND_N_BUTTON_CLICK, *buttons[1], [this](intptr_t) { OnModeButton(UIS_S_TRADE_SALE); });
        On(WND_N_BUTTON_CLICK, *buttons[2], [this](intptr_t) { OnModeButton(UIS_S_TRADE_REPAIR); });
        // No range test is needed here, because SetPage ignores an index outside the pages:
        // "previous" on page 0 does nothing.
        On(WND_N_BUTTON_CLICK, *buttons[3], [this](intptr_t) { SetPage(m_nCurrentPage - 1); });
        On(WND_N_BUTTON_CLICK, *buttons[4], [this](intptr_t) { SetPage(m_nCurrentPage + 1); });
    }
    On(WND_N_BUTTON_CLICK, m_CloseBtn, [](intptr_t) { CloseWindow(false); });
    On(WND_N_OBJECT_OPERATE, [this](uintptr_t uParam, intptr_t, int) {
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam))
            OnTapWare(*pObject);
    });
    On(WND_N_OBJECT_ACTIVATE, [](uintptr_t, intptr_t, int) {});
}

// The constructor, Layout and Breathe rely on these positions, so a change of order must be made
// in all of them.
std::array<KWndButton*, 5> KUiShop::LayoutButtons(bool bNew)
{
    if (bNew)
        return {&m_BuyBtnN, &m_SellBtnN, &m_RepairBtnN, &m_PreBtnN, &m_NextBtnN};
    return {&m_BuyBtn, &m_SellBtn, &m_RepairBtn, &m_PreBtn, &m_NextBtn};
}

void KUiShop::Initialize()
{
    m_ItemsBox.SetContainerId(UOC_NPC_SHOP);
    Layout();
}

KUiShop* KUiShop::OpenWindow(int nRate, int bNewShop)
{
    // The static flag still holds the layout of the last opening. A window of the other layout has
    // to go before the flag changes, and m_pSelf is cleared so that Create does not find the old
    // one.
    if (m_pSelf && m_bNewShop != (bNewShop != 0)) {
        CloseWindow(true);
        m_pSelf = nullptr;
    }
    // Set before Create, because Layout, which Initialize calls, reads it to choose the sections
    // and buttons.
    m_bNewShop = bNewShop != 0;
    KUiShop* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_Rate = static_cast<int16_t>(nRate);
    g_UiBase.SetStatus(UIS_S_TRADE_NPC);
    // Only the old layout brings up the status window, yet the trade mode below is announced to it
    // for both.
    if (!m_bNewShop && !KUiStatus::GetIfVisible())
        KUiStatus::OpenWindow();
    KUiItem::OpenBeside();
    KUiItem::OnNpcTradeMode(true);
    KUiStatus::OnNpcTradeMode(true);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiShop::CloseWindow(bool bDestroy)
{
    // Without a window nothing is touched, so a needless close cannot reset a status that belongs
    // to something else.
    if (!m_pSelf)
        return;
    KUiItem::OnNpcTradeMode(false);
    KUiStatus::OnNpcTradeMode(false);
    g_UiBase.SetStatus(UIS_S_IDLE);
    KGameWindow::CloseWindow(bDestroy);
}

void KUiShop::LoadScheme(const char* /*pScheme*/)
{
    if (m_pSelf)
        m_pSelf->Layout();
}

void KUiShop::Layout()
{
    const auto pIni = Wnd_OpenScheme({}, kSchemeFile);
    if (!pIni)
        return;
    const LayoutSections& sections = m_bNewShop ? kNewLayout : kOldLayout;
    Init(*pIni, sections.main);
    if (m_bNewShop)
        m_TitleImg.Init(*pIni, "TitleImage");
    else
        m_TitleImg.Hide();
    m_ItemsBox.Init(*pIni, sections.itemBox);
    const auto shown = LayoutButtons(m_bNewShop);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->Init(*pIni, sections.buttons[i]);
    for (KWndButton* pHidden : LayoutButtons(!m_bNewShop))
        pHidden->Hide();
    m_CloseBtn.Init(*pIni, sections.close);
    m_PageText.Init(*pIni, sections.page);
    // Laying out again drops whatever is left of a paced purchase.
    m_BuyTime = 0;
    m_ItemsBox.EnablePickPut(false);
}

void KUiShop::ClearBuyTime()
{
    if (m_pSelf)
        m_pSelf->m_BuyTime = 0;
}

void KUiShop::SetBuyTime(const KUiObjAtContRegion* pObj, int nCount)
{
    if (!m_pSelf || !pObj || nCount < 1 || nCount > kMaxPaced)
        return;
    // The counter holds breaths, not units: 3 units give 30, and Breathe sends a request at 30, 20
    // and 10. The most, 60 units, gives 600, which fits the 16 bits.
    m_pSelf->m_BuyTime = static_cast<int16_t>(nCount * kBuyPace);
    // Breathe sends this copy unchanged, so nContainer must already hold what a purchase expects,
    // which in OnTapWare is the rate.
    m_pSelf->m_ItemInfo = *pObj;
}

void KUiShop::Clear()
{
    m_pObjsList.clear();
    m_nObjCount = 0;
    m_nPageCount = 0;
}

void KUiShop::UpdateData()
{
    Clear();
    if (!g_pCoreShell)
        return;
    // The first call returns the number of records, and the second fills a list of that size.
    const auto nCount = static_cast<int>(g_pCoreShell->GetGameData(GDI_TRADE_NPC_ITEM, 0, m_bNewShop));
    if (nCount <= 0)
        return;
    m_pObjsList.resize(static_cast<size_t>(nCount));
    g_pCoreShell->GetGameData(GDI_TRADE_NPC_ITEM, ParamOf(m_pObjsList.data()), m_bNewShop);
    m_nObjCount = nCount;
    // This relies on the last record being on the highest page: if its nContainer is 2, there are
    // 3 pages. SetPage checks against this count, so it is called afterwards.
    m_nPageCount = m_pObjsList.back().nContainer + 1;
    SetPage(0);
    // With several pages both buttons stay enabled, even on the first and last page.
    m_PreBtn.Enable(m_nPageCount > 1);
    m_NextBtn.Enable(m_nPageCount > 1);
}

void KUiShop::SetPage(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nPageCount || m_pObjsList.empty())
        return;
    m_ItemsBox.Clear();
    std::vector<KUiDraggedObject> wares;
    for (const KUiObjAtContRegion& record : m_pObjsList) {
        // Goods beyond the first 80 of a page are left out of the box.
        if (record.nContainer == nIndex && wares.size() < kMaxWaresOnPage)
            wares.push_back(trade::ObjectOf(record));
    }
    m_ItemsBox.AddObject(wares);
    m_nCurrentPage = nIndex;
    m_PageText.SetText(fmt::format("{}/{}", nIndex + 1, m_nPageCount));
}

int64_t KUiShop::WithSurcharge(int nPrice) const
{
    // The core adds the rate to prices in silver only and charges points as listed, so that is what is shown.
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_GET_SHOP_MONEY_TYPE, 0, 0) != pricetype_money)
        return nPrice;
    // A price of 1000 at a rate of 15 gives 1150. The division drops fractions, so 99 gives 99 +
    // 14 = 113. The product is taken in 64 bits, as 2000000000 times 15 would overflow an int.
    return nPrice + static_cast<int64_t>(nPrice) * m_Rate / 100;
}

void KUiShop::OnTapWare(const KUiDraggedObject& object)
{
    if (!g_pCoreShell)
        return;
    KUiObjAtContRegion record = WareRecord(object);
    if (g_UiBase.GetStatus() == UIS_S_TRADE_BUY) {
        record.nContainer = m_Rate;
        // The server takes a count of 0 as one.
        g_pCoreShell->OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(record), 0);
        return;
    }
    KUiItemBuySelInfo info;
    // The price is asked for while nContainer still names the shop; only then does the rate take
    // its place. Without a price no confirm window opens.
    if (!g_pCoreShell->GetGameData(GDI_TRADE_ITEM_PRICE, ParamOf(record), ParamOf(info)))
        return;
    record.nContainer = m_Rate;
    info.nPrice = trade::ShownAmount(WithSurcharge(info.nPrice));
    KUiTradeConfirm2::OpenWindow(&record, &info);
}

void KUiShop::OnModeButton(UISYS_STATUS eMode)
{
    // Tapping the active mode returns to plain trading, while tapping another switches straight to
    // it.
    g_UiBase.SetStatus(g_UiBase.GetStatus() == eMode ? UIS_S_TRADE_NPC : eMode);
}

void KUiShop::Breathe()
{
    // This stands before the visibility test, so a paced purchase goes on while the window is
    // hidden. From 20, requests go out at 20 and 10, and the counter then runs down to 0.
    if (m_BuyTime > 0) {
        if (m_BuyTime % kBuyPace == 0 && g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(m_ItemInfo), 1);
        --m_BuyTime;
    }
    if (!IsVisible())
        return;
    const auto buttons = LayoutButtons(m_bNewShop);
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    // The marks are taken from the status on each breath, so a mode changed elsewhere shows here
    // too.
    buttons[0]->CheckButton(eStatus == UIS_S_TRADE_BUY);
    buttons[1]->CheckButton(eStatus == UIS_S_TRADE_SALE);
    buttons[2]->CheckButton(eStatus == UIS_S_TRADE_REPAIR);
}

int KUiShop::Pri_GetEndItem(int& nPrice)
{
    constexpr size_t kAutoPlayWare = 2;
    nPrice = 0;
    if (m_pObjsList.empty())
        return -1;
    // The size is tested first, so the third ware is indexed only if it exists. Otherwise, or if
    // the core answers 0, the last ware is taken.
    const bool bThird = m_pObjsList.size() > kAutoPlayWare && g_pCoreShell &&
                        g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, kAutoPlayPotionShop, 0) != 0;
    const KUiObjAtContRegion& ware = bThird ? m_pObjsList[kAutoPlayWare] : m_pObjsList.back();
    KUiObjAtContRegion record;
    record.Obj = {CGOG_NPCSELLITEM, ware.Obj.uId, 0};
    record.nContainer = UOC_NPC_SHOP;
    KUiItemBuySelInfo info;
    // If the core gives no price, nPrice stays 0 although a ware id is still returned, so the
    // caller has to check both.
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_TRADE_ITEM_PRICE, ParamOf(record), ParamOf(info)))
        nPrice = trade::ShownAmount(WithSurcharge(info.nPrice));
    return static_cast<int>(ware.Obj.uId);
}

void KUiShop::Pri_BuyItem(int nBuyIdx)
{
    if (!g_pCoreShell)
        return;
    KUiObjAtContRegion record;
    // nBuyIdx is a ware id such as Pri_GetEndItem returns, not a position in m_pObjsList.
    record.Obj = {CGOG_NPCSELLITEM, static_cast<uint32_t>(nBuyIdx), 0};
    record.nContainer = m_Rate;
    g_pCoreShell->OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(record), 0);
}
