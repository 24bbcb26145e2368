/*
 * Drives the market window: it picks a mode, tab and page, asks the server for that page, and acts
 * on the selected row. A change of tab or page goes through ReloadList, which empties the rows,
 * shows the loading indicator and marks a request as due. SendPendingRequest sends it once the
 * pacing interval has passed and the connection is up, and Breathe keeps trying until then. Rows
 * hold display items borrowed from the core, which have to be given back before the row data is
 * dropped. Selection, the row buttons and the detail popup are reset together whenever the rows
 * change.
 */
#include "ui/market/KUiChoTroi.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/KTimer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/Send.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/MarketTexts.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiPostMsgItem.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndMessage.h"

namespace {

// The constructor walks m_HisTabBtn up to this count, so it must not exceed that array's five
// buttons.
constexpr int kHistoryTabs = mkt_his_count;
constexpr int kBarZOrder = 1;
constexpr int kEdgeZOrder = 2;
constexpr host::Color kBadgeColor{38, 138, 64, 255};
constexpr host::Color kBarColor{120, 120, 120, 210};
constexpr host::Color kEdgeColor{255, 208, 48, 255};

bool HasCore()
{
    return g_pCoreShell != nullptr;
}

bool IsConnected()
{
    return CanSendToServer();
}

/// Stores tab n of the set and checks its button alone; false for a tab that the set does not have.
bool ChooseTab(std::span<KWndButton> buttons, int n, int& nTab)
{
    // Checked before anything changes, so a bad index leaves the stored tab, the buttons and the
    // popup alone.
    if (n < 0 || n >= static_cast<int>(buttons.size()))
        return false;
    KUiPostMsgItem::CloseWindow();
    nTab = n;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        buttons[i].CheckButton(i == n);
    return true;
}

} // namespace

// The scope comes from the static that OpenWindow fills just before creating the window, as the
// constructor takes no arguments. The button handlers capture their index by value, since the loop
// variable is gone when they run.
KUiChoTroi::KUiChoTroi() : KGameWindow({.file = kChoTroiScheme, .layer = WL_TOPMOST}), m_nScope(ms_nCreateScope)
{
    for (int n = 0; n < kTabs; ++n)
        AddButton(m_TabBtn[n], "Tab" + std::to_string(n), [this, n] { SelectTab(n); });
    for (int n = 0; n < kHistoryTabs; ++n)
        AddButton(m_HisTabBtn[n], "HisTab" + std::to_string(n), [this, n] { SelectHistoryTab(n); });
    AddControl(m_EditName, "EditName");
    AddControl(m_EditPrice, "EditPrice");
    for (int n = 0; n < kFilters; ++n)
        AddButton(m_FilterBtn[n], "Filter" + std::to_string(n), [this, n] { PopupFilter(n); });
    AddButton(m_SortBtn, "Sort", [this] { PopupSort(); });
    AddButton(m_AttrBtn, "AttrFilter", [this] { PopupAttr(); });
    AddControl(m_EditAttrMin, "EditAttrMin");
    AddControl(m_PageText, "PageText");
    AddButton(m_BtnPrev, "BtnPrev", [this] { ChangePage(-1); });
    AddButton(m_BtnNext, "BtnNext", [this] { ChangePage(1); });
    AddButton(m_BtnRefresh, "BtnRefresh", [this] {
        m_nPage = 0;
        UpdatePageText();
        ReloadList();
    });
    AddButton(m_BtnHistory, "BtnHistory", [this] { SetHistoryMode(true); });
    AddButton(m_BtnBump, "BtnBump", [this] { Bump(); });
    AddButton(m_BtnSell, "BtnSell", [] { KUiChoTroiSell::OpenWindow(); });
    AddButton(m_BtnBuy, "BtnBuy", [this] { Buy(); });
    AddButton(m_BtnUnlist, "BtnUnlist", [this] { Cancel(); });
    AddButton(m_BtnClose, "BtnClose", [this] { OnClose(); });
    for (KWndEdit* pEdit : {&m_EditName, &m_EditPrice, &m_EditAttrMin})
        On(WND_N_EDIT_CHANGE, *pEdit, [this](intptr_t) { RestartSearch(); });
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // The menu's number is in the high word and the choice in the low one, read as signed:
        // 0x0002FFFF means menu 2, choice -1. The first parameter is compared with this window's
        // address as a KWndWindow, so menus opened for other windows are ignored.
        if (uParam == reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(this)))
            OnMenuSelected(static_cast<int>(nParam >> 16 & 0xFFFF), static_cast<int16_t>(nParam & 0xFFFF));
    });
    On(WND_N_OBJECT_OPERATE,
       [this](uintptr_t, intptr_t nParam, int) { OnItemClick(reinterpret_cast<KWndWindow*>(nParam)); });
    // Builds all kRowSlots slots, more than the five that VisibleRows reports, so the cells exist
    // before any page arrives.
    for (int j = 0; j < kRowSlots; ++j)
        MakeRowSlot(j);
    for (KWndText& head : m_ColHead) {
        AddChild(&head);
        head.Hide();
    }
}

void KUiChoTroi::MakeRowSlot(int j)
{
    KWndObjectBox& box = m_ItemBox[j];
    AddChild(&box);
    box.SetSize(std::max(CtScheme().nSlotSize, 1), std::max(CtScheme().nSlotSize, 1));
    box.SetContainerId(UOC_ORTHER);
    box.EnablePickPut(false);
    // Together with the touch listener below, this lets a click on the box reach OnItemClick,
    // which finds the row by comparing box addresses.
    box.m_bParentClick = true;
    box.m_bFitImageToBox = true;
    box.EnsureTouchListener();
    box.Hide();
    for (KWndText* pText : {static_cast<KWndText*>(&m_RowName[j]), static_cast<KWndText*>(&m_RowSeller[j]),
                            static_cast<KWndText*>(&m_RowOrigin[j]), static_cast<KWndText*>(&m_RowPrice[j]),
                            static_cast<KWndText*>(&m_RowTime[j]), static_cast<KWndText*>(&m_RowBadge[j])}) {
        AddChild(pText);
        pText->Hide();
    }
    m_BadgeBg[j] = host::MakeRef<host::ColorLayer>(kBadgeColor, host::Size{1, 1});
    m_BadgeBg[j]->SetAnchor({0, 0});
    // A z order of -1 keeps the coloured ground behind the badge's text, and as a child it moves
    // and hides with it.
    m_RowBadge[j].AttachChild(m_BadgeBg[j], -1);

    m_RowBar[j] = host::MakeRef<host::ColorLayer>(kBarColor, host::Size{4, 4});
    m_RowBar[j]->SetAnchor({0, 0});
    m_RowBar[j]->SetVisible(false);
    AttachChild(m_RowBar[j], kBarZOrder);
    host::TouchListener* pListener = m_RowBar[j]->AddTouchListener();
    // A touch is taken only if OnBarTouch accepts its start. The row is selected on release, and
    // only if the finger is still over the bar, so sliding off cancels the choice.
    pListener->onBegan = [this, j](const host::Touch& touch) { return OnBarTouch(j, touch.location); };
    pListener->onEnded = [this, j](const host::Touch& touch) {
        const host::ColorLayer& bar = *m_RowBar[j];
        const host::Vec2 local = bar.ToNodeSpace(touch.location);
        const host::Size size = bar.GetContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
            SelectRow(j);
    };
    pListener->SetSwallow(true);
    for (auto& pEdge : m_RowEdge[j]) {
        pEdge = host::MakeRef<host::ColorLayer>(kEdgeColor, host::Size{1, 1});
        pEdge->SetAnchor({0, 0});
        pEdge->SetVisible(false);
        // The edges hang on the bar, so they follow its position and visibility without being
        // handled apart.
        m_RowBar[j]->AttachChild(pEdge, kEdgeZOrder);
    }
}

bool KUiChoTroi::OnBarTouch(int j, host::Vec2 point) const
{
    const host::ColorLayer* pBar = m_RowBar[j];
    // The bars exist for every slot, so a slot past the page's rows, or one without a display
    // item, must refuse the touch.
    if (!IsVisible() || !pBar || !pBar->CanBeSeen() || j >= m_nRowCount || m_Rows[j].nItemIdx == 0)
        return false;
    // Leaves the item box's area to the box itself, whose click also opens the item's details.
    if (m_ItemBox[j].CanBeSeen() && m_ItemBox[j].ContainsWorldPoint(point))
        return false;
    const host::Vec2 local = pBar->ToNodeSpace(point);
    const host::Size size = pBar->GetContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void KUiChoTroi::Initialize()
{
    m_PageText.Show();
    m_BtnUnlist.Hide();
    m_LoadText.Hide();
    AddChild(&m_LoadText);
    m_LoadText.Hide();
    Hide();
    m_bBreathe = true;
    m_bInitialized = true;
    // Also issues the first page request, by way of SelectTab and ReloadList. The window stays
    // hidden until OpenWindow shows it.
    SetHistoryMode(false);
}

void KUiChoTroi::OnDestroy()
{
    StopSearch();
    KGameWindow::OnDestroy();
}

// ---- Opening and closing

KUiChoTroi* KUiChoTroi::OpenWindow(int nScope)
{
    // Any value other than 1 counts as all servers.
    const int nWanted = nScope == 1 ? 1 : 0;
    if (KUiChoTroi* pSelf = m_pSelf) {
        // A window already showing the wanted scope skips the reload and is merely raised. A
        // hidden one needs fresh rows, because CloseWindow gave its display items back.
        if (!pSelf->IsVisible() || nWanted != pSelf->m_nScope) {
            if (nWanted != pSelf->m_nScope) {
                pSelf->m_nScope = nWanted;
                // A page number belongs to one scope's listing, so it is kept only when the scope
                // is the same.
                pSelf->m_nPage = 0;
            }
            pSelf->m_nCurrentSpeed = 0;
            pSelf->m_AppearRange = pSelf->m_DisappearRange = {};
            pSelf->LayoutFrame();
            pSelf->m_bRequestDirty = true;
            // May send nothing yet if the last request was too recent; the flag stays set and
            // Breathe sends it later.
            pSelf->SendPendingRequest();
        }
    } else {
        // The scope is known before the first page is asked for.
        ms_nCreateScope = nWanted;
        if (!Create())
            return nullptr;
    }
    KUiChoTroi& self = *m_pSelf;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    self.BringToTop();
    self.Show();
    return &self;
}

bool KUiChoTroi::OpenIfAlive()
{
    if (!m_pSelf || m_pSelf->IsVisible())
        return false;
    OpenWindow(m_pSelf->m_nScope);
    return true;
}

void KUiChoTroi::CloseWindow(bool bDestroy)
{
    // The popup and dialogs are closed before the window is looked up, so this works even when no
    // market window exists.
    KUiPostMsgItem::CloseWindow();
    KUiChoTroiSell::CloseWindow(bDestroy);
    KUiPostMsgItem::CloseWindow();
    KUiChoTroiBuy::CloseWindow(bDestroy);
    KPopupMenu::Cancel();
    KUiChoTroi* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->StopSearch();
    pSelf->HideListLoading();
    // Gives back the display items only. The other row data, the page and the tabs stay for the
    // next opening.
    pSelf->ClearRowItems();
    pSelf->m_nCurrentSpeed = 0;
    pSelf->m_AppearRange = pSelf->m_DisappearRange = {};
    if (bDestroy)
        pSelf->Destroy();
    else
        pSelf->Hide();
}

// ---- Modes, tabs and pages

void KUiChoTroi::SetHistoryMode(bool bHistory)
{
    // Set before the tab is selected below, because the page request is built from this flag.
    m_bHistory = bHistory;
    const std::string& image = bHistory ? CtScheme().historySpr : CtScheme().mainSpr;
    if (!image.empty())
        SetImage(image);
    const auto showMarket = [bHistory](KWndWindow& control) { control.SetShown(!bHistory); };
    for (KWndButton& tab : m_TabBtn)
        showMarket(tab);
    for (KWndLabeledButton& filter : m_FilterBtn)
        showMarket(filter);
    for (KWndWindow* pControl :
         std::initializer_list<KWndWindow*>{&m_EditName, &m_EditPrice, &m_SortBtn, &m_AttrBtn, &m_EditAttrMin,
                                            &m_BtnRefresh, &m_BtnHistory, &m_BtnBump, &m_BtnSell, &m_BtnBuy})
        showMarket(*pControl);
    for (KWndButton& tab : m_HisTabBtn)
        tab.SetShown(bHistory);
    // Selecting the remembered tab again goes back to its first page and reloads the list.
    if (bHistory)
        SelectHistoryTab(m_nHisTab);
    else
        SelectTab(m_nTab);
    LayoutFrame();
    // Runs last because the Bump button, hidden above in history mode, is shown again on the
    // selling tab.
    UpdateUnlistBtn();
}

void KUiChoTroi::SelectTab(int n)
{
    if (!ChooseTab(m_TabBtn, n, m_nTab))
        return;
    m_nPage = 0;
    ReloadList();
}

void KUiChoTroi::SelectHistoryTab(int n)
{
    if (!ChooseTab(m_HisTabBtn, n, m_nHisTab))
        return;
    m_nPage = 0;
    UpdateUnlistBtn();
    ReloadList();
}

void KUiChoTroi::ChangePage(int nDelta)
{
    const int nPage = m_nPage + nDelta;
    // The limit is the page count known so far, which starts at 1, so neither direction does
    // anything until more pages are known.
    if (nPage < 0 || nPage >= m_nPageCount)
        return;
    m_nPage = nPage;
    UpdatePageText();
    ReloadList();
}

void KUiChoTroi::UpdatePageText()
{
    // Pages count from 0 inside and from 1 on the screen: page 0 of 3 reads "1/3", with the back
    // button disabled.
    m_PageText.SetText(std::to_string(m_nPage + 1) + "/" + std::to_string(m_nPageCount));
    m_BtnPrev.Enable(m_nPage > 0);
    m_BtnNext.Enable(m_nPage + 1 < m_nPageCount);
}

void KUiChoTroi::ReloadList()
{
    // A pending search is stopped first, since this reload already covers it. The old rows go
    // before the request leaves, so none can be selected or bought while the new page is awaited.
    StopSearch();
    ClearShownRows();
    KUiPostMsgItem::CloseWindow();
    ShowListLoading();
    RequestPage();
}

void KUiChoTroi::RequestPage()
{
    m_bRequestDirty = true;
    SendPendingRequest();
}

void KUiChoTroi::SendPendingRequest()
{
    if (!m_bRequestDirty)
        return;
    const uint32_t uNow = g_timeGetTime();
    // The unsigned difference survives the clock's wrap: from 0xFFFFFF00 to 0x64 it is 356 ms,
    // enough to send. Before the first request the stored time means nothing, so it is not
    // compared. On either refusal the flag stays set for the next try.
    if ((m_bEverRequested && uNow - m_dwLastRequest < kPacingMs) || !IsConnected())
        return;
    m_bRequestDirty = false;

    MKT_UI_C2S request;
    // Filled from the current state at sending time, so several changes made during the wait end
    // up in one request.
    request.wPage = static_cast<uint16_t>(m_nPage);
    if (m_bHistory) {
        request.byAct = mkt_ui_act_history;
        request.byTab = static_cast<uint8_t>(m_nHisTab);
    } else {
        request.byAct = mkt_ui_act_query;
        request.byTab = static_cast<uint8_t>(m_nTab);
        request.byQuality = static_cast<uint8_t>(m_nFilterSel[0]);
        request.byLevel = static_cast<uint8_t>(m_nFilterSel[1]);
        request.bySeries = static_cast<uint8_t>(m_nFilterSel[2]);
        request.bySex = static_cast<uint8_t>(m_nFilterSel[3]);
        request.byKind = static_cast<uint8_t>(m_nFilterSel[4]);
        request.bySort = static_cast<uint8_t>(m_nSortSel);
        // A negative number would turn into a huge unsigned price, so it is raised to 0.
        request.dwPrice = static_cast<uint32_t>(std::max(m_EditPrice.GetIntNumber(), 0));
        SetField(request.szSearch, m_EditName.GetText());
        // Choice 0 stands for no attribute, so choice n reads entry n - 1 of the table.
        if (m_nAttrSel >= 1 && m_nAttrSel <= CtAttrCount()) {
            request.wAttrib = CtAttr(m_nAttrSel - 1).nMagic;
            request.nAttrMin = m_EditAttrMin.GetIntNumber();
        }
        request.byScope = static_cast<uint8_t>(m_nScope);
    }
    SendNow(request);
}

// Does not wait for the pacing itself, so bumps and cancellations leave at once, but each one
// restarts the interval that the next page request has to wait out.
void KUiChoTroi::SendNow(const MKT_UI_C2S& request)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_CHOTROI_CMD, ParamOf(request), 0);
    m_dwLastRequest = g_timeGetTime();
    m_bEverRequested = true;
}

void KUiChoTroi::SendCommand(const void* pRecord)
{
    if (g_pCoreShell && pRecord)
        g_pCoreShell->OperationRequest(GOI_CHOTROI_CMD, ParamOf(pRecord), 0);
    if (m_pSelf) {
        m_pSelf->m_dwLastRequest = g_timeGetTime();
        m_pSelf->m_bEverRequested = true;
    }
}

uint32_t KUiChoTroi::RowRemainSec(const KUiChoTroiRow& row) const
{
    // Signed: a listing that has ended shows as ended, not as decades left.
    const int64_t nPassed = static_cast<int64_t>(g_timeGetTime() - m_dwRowsTime) / 1000;
    // With 10 seconds left on arrival and 12500 ms gone by, 12 whole seconds are taken off, and
    // the -2 is raised to 0.
    return static_cast<uint32_t>(std::max<int64_t>(int64_t{row.dwRemainSec} - nPassed, 0));
}

// ---- Selection and actions

void KUiChoTroi::SelectRow(int n)
{
    KUiPostMsgItem::CloseWindow();
    // An index outside the page becomes -1, meaning no selection, and disables the row buttons.
    if (n < 0 || n >= m_nRowCount)
        n = -1;
    m_nSelRow = n;
    m_BtnBuy.Enable(n >= 0);
    m_BtnBump.Enable(n >= 0);
    UpdateUnlistBtn();
}

void KUiChoTroi::OnItemClick(KWndWindow* pBox)
{
    for (int j = 0; j < kRowSlots; ++j) {
        if (pBox == &m_ItemBox[j]) {
            SelectRow(j);
            if (m_Rows[j].nItemIdx != 0)
                KUiPostMsgItem::OpenWindow(m_Rows[j].nItemIdx);
            return;
        }
    }
}

void KUiChoTroi::UpdateUnlistBtn()
{
    // Only the history's selling tab offers both Bump and Unlist. In market mode Bump is left as
    // it is and just Unlist is hidden; on the other history tabs both are.
    const bool bSelling = m_bHistory && m_nHisTab == mkt_his_selling;
    if (bSelling) {
        // Placing needs a fitted width and a design width, so it is skipped until the window has
        // been laid out.
        if (m_nFitW >= 1 && CtScheme().nDesignW >= 1) {
            if (const auto pIni = CtOpenScheme())
                PlaceBumpButtons(*pIni);
        }
        for (KWndButton* pButton : {&m_BtnBump, &m_BtnUnlist}) {
            pButton->SetZOrder(30);
            pButton->Show();
            pButton->Enable(m_nSelRow >= 0);
        }
        return;
    }
    m_BtnUnlist.Hide();
    m_BtnUnlist.Enable(false);
    if (m_bHistory) {
        m_BtnBump.Hide();
        m_BtnBump.Enable(false);
    }
}

void KUiChoTroi::Bump()
{
    if (m_nSelRow < 0)
        return;
    const KUiChoTroiRow& row = m_Rows[m_nSelRow];
    // Only the player's own listings can be bumped; for others a message is shown and nothing is
    // sent.
    if (!row.byMine)
        return UIMessageBox(CtTx(CtText::MsgBumpOwn));
    MKT_UI_C2S request;
    request.byAct = mkt_ui_act_bump;
    request.nListingId = row.nListingId;
    SendNow(request);
}

void KUiChoTroi::Cancel()
{
    // Repeats the condition under which the button is shown, so a call from elsewhere can't cancel
    // on another tab. The row itself stays in the list here.
    if (!m_bHistory || m_nHisTab != mkt_his_selling || m_nSelRow < 0)
        return;
    MKT_UI_C2S request;
    request.byAct = mkt_ui_act_cancel;
    request.nListingId = m_Rows[m_nSelRow].nListingId;
    SendNow(request);
}

void KUiChoTroi::Buy()
{
    if (m_nSelRow < 0)
        return;
    const KUiChoTroiRow& row = m_Rows[m_nSelRow];
    // Passes the time left as of now, since the row's own field holds the value from when its page
    // arrived.
    KUiChoTroiBuy::OpenWindow(row, RowRemainSec(row));
}

void KUiChoTroi::OnClose()
{
    // In history mode the close button leads back to the market; pressed there, it hides the
    // window.
    if (m_bHistory)
        SetHistoryMode(false);
    else
        CloseWindow(false);
}

void KUiChoTroi::ClearRowItems()
{
    KUiPostMsgItem::CloseWindow();
    // Goes over every slot, not just the rows in use, so no display item stays behind.
    for (int j = 0; j < kRowSlots; ++j) {
        KUiChoTroiRow& row = m_Rows[j];
        if (row.nItemIdx != 0 && HasCore())
            g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, row.nItemIdx);
        // Zeroing the index makes a second call harmless: the same item is not given back twice.
        row.nItemIdx = 0;
        m_ItemBox[j].m_bForceItemGlow = false;
        m_ItemBox[j].HoldObject(CGOG_NOTHING, 0);
        m_ItemBox[j].Hide();
    }
}

void KUiChoTroi::ClearShownRows()
{
    // Must come before the rows are wiped, as they hold the only indexes by which the display
    // items can be given back.
    ClearRowItems();
    m_Rows = {};
    m_nRowCount = 0;
    KUiPostMsgItem::CloseWindow();
    // Cleared before UpdateUnlistBtn, which enables its buttons by this value.
    m_nSelRow = -1;
    m_BtnBuy.Enable(false);
    m_BtnBump.Enable(false);
    UpdateUnlistBtn();
    RefreshRowLabels();
}

void KUiChoTroi::AfterPage()
{
    // Binds the new page's items first, then drops the selection, because an old row number would
    // point at a different listing. Buy and Bump stay disabled until a row is chosen again.
    BindRowItems();
    KUiPostMsgItem::CloseWindow();
    m_nSelRow = -1;
    m_BtnBuy.Enable(false);
    m_BtnBump.Enable(false);
    UpdateUnlistBtn();
    UpdatePageText();
}
