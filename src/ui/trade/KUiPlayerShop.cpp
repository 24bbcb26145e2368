/*
 * Prices the player's own bag items, sets the advertisement that can start a stall, and shows
 * another player's stall or item container. The windows send the player's choices to the core as
 * requests, and the advertisement and the viewed wares are read from it. In the stall view, two
 * static flags outlive the window and decide which scheme file Layout reads, so OpenWindow settles
 * them before it fills the item box. The room number then steers the title, the taps and the way
 * the view closes. A tapped ware is priced by the core and handed to the confirm window.
 */
#include "ui/trade/KUiPlayerShop.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/item/KUiItem.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/shell/ChatFilter.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"

#include <algorithm>

// ---- The price of a bag item

KUiSetPrice::KUiSetPrice() : KGameWindow({.file = "SetPrice.ini"})
{
    AddControl(m_ItemName, "ObjectName");
    AddControl(m_Priced, "PriceInput");
    AddButton(m_OkBtn, "OkBtn", [this] { SetPrice(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] {
        // The item loses its price, whatever it had.
        Price(0);
        Hide();
    });
    On(WND_N_EDIT_CHANGE, m_Priced, [this](intptr_t) { TidyPrice(); });
}

KUiSetPrice* KUiSetPrice::OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo)
{
    if (!pObj || !pPriceInfo)
        return nullptr;
    KUiSetPrice* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // Both records are copied, so the caller's pointers are not kept. Show reads the name and the
    // price from the copies, so they must be in place before it runs.
    pSelf->m_ItemInfo = *pObj;
    pSelf->m_PriceInfo = *pPriceInfo;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiSetPrice::Show()
{
    m_ItemName.SetText(FieldText(m_PriceInfo.szItemName));
    m_Priced.SetIntText(m_PriceInfo.nPrice);
    KWndImage::Show();
}

void KUiSetPrice::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

int KUiSetPrice::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The base class still gets the message, but its result is dropped and the caller receives 1
    // for each one.
    KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    return 1;
}

int KUiSetPrice::TidyPrice()
{
    // The box holds no more than the core takes, so that what it shows is the price that is set.
    const int nPrice = std::clamp(trade::ReadAmount(m_Priced, true), 0, kMaxStallPrice);
    // If the box yields -5, both the box and the caller get 0; kMaxStallPrice + 1 gives
    // kMaxStallPrice.
    trade::WriteAmount(m_Priced, nPrice);
    return nPrice;
}

// Both buttons end here: OK sends the tidied price and Cancel sends 0. A bag window that does not
// exist is simply skipped.
void KUiSetPrice::Price(int nPrice)
{
    trade::Request(GOI_INPUT_ITEM_PRICED, ParamOf(m_ItemInfo), nPrice);
    // The bag shows which items carry a price.
    if (KUiItem* pBag = KUiItem::GetSelf())
        pBag->GetItemBox().m_bVisualReady = false;
}

void KUiSetPrice::SetPrice()
{
    // The price is read afresh from the box, because m_PriceInfo keeps the one that the window was
    // opened with.
    Price(TidyPrice());
    Hide();
}

// ---- The advertisement

KUiSaleTitle::KUiSaleTitle() : KGameWindow({.file = "Promote.ini"})
{
    AddControl(m_String, "AdvEditor");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [] { CloseWindow(true); });
    // Typing triggers nothing here: the length limit and the word filter are applied in OnOk.
    On(WND_N_EDIT_CHANGE, m_String, [](intptr_t) {});
}

KUiSaleTitle* KUiSaleTitle::OpenWindow(KWndWindow* pRequester, unsigned uParam, KWndWindow* /*pAdvBtn*/)
{
    KUiSaleTitle* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->m_Requester = {pRequester, uParam};
    std::string advertisement;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADV_STRING, ParamOf(advertisement), 0);
    // The box starts from the advertisement that the core holds. Without a core shell the string
    // is still empty, which clears any earlier text.
    pSelf->m_String.SetText(advertisement);
    pSelf->Show();
    Wnd_SetFocusWnd(&pSelf->m_String);
    // Hide and OnDestroy both undo this, so the hold ends whichever way the window goes.
    Wnd_SetExclusive(pSelf);
    pSelf->BringToTop();
    return pSelf;
}

void KUiSaleTitle::CloseWindow(bool bDestroy)
{
    // The requester is forgotten before the window closes, so OnOk has to send its answer before
    // it calls this.
    if (m_pSelf)
        m_pSelf->m_Requester.Forget();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiSaleTitle::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

void KUiSaleTitle::OnDestroy()
{
    Wnd_ReleaseExclusive(this);
    KGameWindow::OnDestroy();
}

void KUiSaleTitle::OnOk()
{
    // The limit counts bytes, so a text of 20 bytes keeps its first 17. The filter below checks
    // the shortened text, which is also the one that is sent.
    const std::string text = m_String.GetText().substr(0, kMaxAdvertisement);
    // A refused text leaves the window open with its contents, so the player can change it. An
    // empty text skips the filter and is dealt with below.
    if (!text.empty() && !g_ChatFilter.IsTextPass(text)) {
        const std::string_view kRefused = "Xin bạn vui lòng không được sử dụng những từ ngữ không phù hợp"_tcvn;
        KUiMsgCentrePad::SystemMessageArrival(kRefused.data(), static_cast<unsigned short>(kRefused.size()));
        return;
    }
    // When a stall is to be started, an empty text does nothing and the window stays open.
    // Otherwise an empty text is sent like any other.
    if (m_Requester.GetParam() != 0) {
        if (text.empty())
            return;
        trade::Request(GOI_SET_ADV_STRING, TextParam(text), 0);
        // The sale is activated after its advertisement has been sent. A zero answer or a missing
        // core shell puts the UI back to idle; the requester is told in either case, and the
        // window closes.
        const bool bStarted = g_pCoreShell && g_pCoreShell->OperationRequest(GOI_ACTIVE_PLAYER_SALE, 0, 0) != 0;
        g_UiBase.SetStatus(bStarted ? UIS_S_SITDOWN_SALE : UIS_S_IDLE);
        m_Requester.Send(WND_N_DIALOG_RESULT, m_Requester.GetParam(), -1);
    } else {
        trade::Request(GOI_SET_ADV_STRING, TextParam(text), 0);
    }
    CloseWindow(true);
}

// ---- Another player's stall or items

KUiItemSale::KUiItemSale() : KGameWindow({})
{
    // The constructor names no scheme file, because the file depends on s_bPShopView. The children
    // are only attached here, and Layout reads their sections.
    AddChild(&m_CloseBtn);
    AddChild(&m_ItemBox);
    AddChild(&m_Name);
    AddChild(&m_Title);
    On(WND_N_BUTTON_CLICK, m_CloseBtn, [](intptr_t) { CloseWindow(); });
    On(WND_N_OBJECT_OPERATE, [this](uintptr_t uParam, intptr_t, int) {
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam))
            OnTapWare(*pObject);
    });
    for (const uint32_t uMsg : {WND_N_DIALOG_RESULT, WND_N_OBJECT_MOVE, WND_N_OBJECT_ACTIVATE})
        On(uMsg, [](uintptr_t, intptr_t, int) {});
}

void KUiItemSale::Initialize()
{
    Layout();
    m_ItemBox.SetContainerId(UOC_PLAYER_SHOP);
}

void KUiItemSale::LoadScheme(const char* /*pScheme*/)
{
    if (m_pSelf)
        m_pSelf->Layout();
}

void KUiItemSale::Layout()
{
    // Cleared first, so that the flag is true only if PShopView.ini was opened by this very call.
    // If that file is missing, a placed shop falls back to UiPlayerShop.ini with the flag false,
    // and OpenWindow then skips the fitting.
    s_bPShopIni = false;
    const std::string folder = Wnd_Shell().GetSchemeFolder();
    std::unique_ptr<KIniFile> pIni;
    if (s_bPShopView) {
        pIni = Wnd_OpenScheme(folder, "PShopView.ini");
        s_bPShopIni = pIni != nullptr;
    }
    if (!pIni)
        pIni = Wnd_OpenScheme(folder, "UiPlayerShop.ini");
    if (!pIni)
        return;
    Init(*pIni, "Main");
    m_CloseBtn.Init(*pIni, "CloseBtn");
    m_ItemBox.Init(*pIni, "ItemBox");
    m_Name.Init(*pIni, "Owner");
    m_Title.Init(*pIni, "Title");
}

KUiItemSale* KUiItemSale::OpenWindow(int nRoom)
{
    if (nRoom == 0)
        UiCloseWndsInGame2(false);
    KUiItemSale* pSelf = Create();
    if (!pSelf)
        return nullptr;
    KUiItemSale& self = *pSelf;
    // The core is asked about a placed shop for room 0 alone, so a container view always has
    // bPlaced false.
    const bool bPlaced = nRoom == 0 && g_pCoreShell && g_pCoreShell->GetGameData(GDI_PSHOP_VIEWING, 0, 0) != 0;
    // The flag is static and still holds the kind of the last view. After a placed shop, an
    // ordinary stall finds it true with bPlaced false, so the layout is read again from
    // UiPlayerShop.ini and the scale returns to 1.
    if (bPlaced != s_bPShopView) {
        s_bPShopView = bPlaced;
        self.Layout();
        if (!s_bPShopIni)
            self.SetScale(1.0f);
    }
    // Despite its prefix this holds the room number: 0 for a stall, otherwise the container.
    // UpdateData reads it for the title, so it is set before that call.
    self.m_bViewItem = nRoom;
    if (nRoom == 0) {
        g_UiBase.SetStatus(UIS_S_VIEW_SHOP);
        self.m_ItemBox.EnablePickPut(false);
    } else {
        self.m_ItemBox.EnablePickPut(true);
        self.m_AppearRange = {};
    }
    self.UpdateData();
    self.BringToTop();
    self.Show();
    // The position is read after the fitting, so that m_oFixPos holds the fitted place.
    if (s_bPShopView && s_bPShopIni) {
        PShopFitWnd(&self, "PShopView.ini");
        self.m_oFixPos = self.GetPosition();
    }
    // A stall needs the bag open, since Breathe closes the view once the bag is not visible. If
    // the bag has to be opened here, this window plays no sound itself.
    if (nRoom != 0 || KUiItem::GetIfVisible())
        UiSoundPlay(UI_SI_WND_OPENCLOSE);
    else
        KUiItem::OpenWindow();
    return pSelf;
}

void KUiItemSale::CloseWindow()
{
    KUiItemSale* pSelf = m_pSelf;
    // A container view leaves the UI status alone, because OpenWindow sets it only for a stall.
    // The other branch also runs when there is no window, and still resets the status and sends
    // the requests.
    if (pSelf && pSelf->m_bViewItem != 0) {
        trade::Request(GOI_VIEW_PLAYERITEM_END, 1, 0);
        pSelf->Destroy();
    } else {
        g_UiBase.SetStatus(UIS_S_IDLE);
        trade::Request(GOI_SET_GOTOSHOP, 0, 0);
        trade::Request(GOI_SET_SOME_STATUS, 0, 0);
        trade::Request(GOI_VIEW_PLAYERITEM_END, 1, 0);
        if (pSelf)
            pSelf->Destroy();
        // Breathe calls this when the bag is already hidden; closing the stall by its button takes
        // the bag along.
        if (KUiItem::GetIfVisible())
            KUiItem::CloseWindow(false);
    }
    if (KUiTradeConfirm::GetIfVisible())
        KUiTradeConfirm::CloseWindow(true);
}

void KUiItemSale::UpdateData()
{
    if (!g_pCoreShell)
        return;
    m_ItemBox.Clear();
    // The same query serves three purposes: with two zeros it gives the number of wares, with a
    // string the owner's name, and with a buffer and its size the records.
    const auto nCount = static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_SHOP, 0, 0));
    std::string owner;
    g_pCoreShell->GetGameData(GDI_PLAYER_SHOP, 0, ParamOf(owner));
    m_Name.SetText(owner);

    static const std::string_view kRoomTitles[] = {
        {}, "Hành trang"_tcvn, "Rương chứa đồ"_tcvn, "Mở rộng 1"_tcvn, "Mở rộng 2"_tcvn, "Mở rộng 3"_tcvn};
    if (m_bViewItem == 0) {
        m_Title.Hide();
    } else {
        // Entry 0 is blank because room 0 has no title. Room 5 picks the last entry, while 6 or -1
        // gets the general title.
        const bool bKnown = m_bViewItem > 0 && m_bViewItem < static_cast<int>(std::size(kRoomTitles));
        m_Title.SetText(bKnown ? kRoomTitles[m_bViewItem] : "Túi hành trang"_tcvn);
        m_Title.Show();
    }
    // A count outside 1 to kMaxWares leaves the box empty, with the owner and the title already
    // set.
    if (nCount < 1 || nCount > kMaxWares)
        return;
    std::vector<KUiObjAtRegion> records(static_cast<size_t>(nCount));
    const auto nFilled = static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_SHOP, ParamOf(records.data()), nCount));
    // The filling call may report another number than the first one. With 10 announced, 8 filled
    // keeps 8 records, -1 keeps none and 12 stays at 10.
    records.resize(static_cast<size_t>(std::clamp(nFilled, 0, nCount)));
    for (const KUiObjAtRegion& record : records) {
        KUiDraggedObject object = trade::ObjectOf(record);
        // On a placed shop every ware takes one cell.
        if (s_bPShopView)
            object.DataW = object.DataH = 1;
        m_ItemBox.AddObject(object);
    }
}

void KUiItemSale::Breathe()
{
    // A stall is browsed beside the bag, and ends with it.
    if (m_bViewItem == 0 && !KUiItem::GetIfVisible())
        CloseWindow();
}

void KUiItemSale::UpdateItem(unsigned X, unsigned Y)
{
    // Only the cell is filled in, so the ware is identified by its position and not by its id.
    KUiDraggedObject object;
    object.DataX = static_cast<int>(X);
    object.DataY = static_cast<int>(Y);
    m_ItemBox.RemoveObject(object);
}

void KUiItemSale::OnTapWare(const KUiDraggedObject& object)
{
    // Taps count only in a stall view, and only while the UI still has the status that OpenWindow
    // gave it.
    if (m_bViewItem != 0 || g_UiBase.GetStatus() != UIS_S_VIEW_SHOP || !g_pCoreShell)
        return;
    KUiObjAtContRegion record;
    record.Obj = {object.uGenre, object.uId, 0};
    record.Region = {object.DataX, object.DataY, object.DataW, object.DataH};
    record.nContainer = UOC_PLAYER_SHOP;
    KUiItemBuySelInfo info;
    // The price is asked for at each tap; if the core gives none, no confirm window opens.
    if (g_pCoreShell->GetGameData(GDI_TRADE_ITEM_PRICE, ParamOf(record), ParamOf(info)))
        KUiTradeConfirm::OpenWindow(&record, &info, TCA_PLAYERSH);
}
