/*
 * Shows the extra storage pages as three stacked grids and turns drags and activations in them
 * into item moves. SetActiveExBox spreads the number of owned pages over the pages and their
 * buttons, and SwitchToPage then makes one page visible. An item move needs the UI to be idle, and
 * a drag also needs an owned page and an unlocked storage box. Breathe keeps the touch listening
 * in step with window and ownership. Closing takes ownership away, so OpenWindow sets it again
 * each time.
 */
#include "ui/trade/KUiExpandWarehouse.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/TradeSupport.h"

namespace {

constexpr unsigned kNoticeBoxLocked = 1;
constexpr int kToBag = 3;

// Indexed by page number less one: page 1 uses the first query.
constexpr unsigned kPageQueries[] = {GDI_ITEM_WIDE_EXPAND_STORE_BOX, GDI_ITEM_WIDE_EXPAND_STORE_BOX2,
                                     GDI_ITEM_WIDE_EXPAND_STORE_BOX3};

} // namespace

template <int N>
WareHouse<N>::WareHouse()
{
    AddControl(m_ExpItemBox, "ItemExBox");
    m_ExpItemBox.SetContainerId(kContainer);
    m_ExpItemBox.EnableTracePutPos(true);
    this->On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        const auto* pPick = FromParam<const ITEM_PICKDROP_PLACE>(uParam);
        const auto* pDrop = FromParam<const ITEM_PICKDROP_PLACE>(nParam);
        if (pPick && pDrop)
            OnMove(*pPick, *pDrop);
    });
    this->On(WND_N_OBJECT_ACTIVATE, [](uintptr_t uParam, intptr_t, int) {
        const auto* pObject = FromParam<const KUiDraggedObject>(uParam);
        if (pObject && g_UiBase.GetStatus() == UIS_S_IDLE)
            trade::MoveItemTo(pObject->uId, kToBag);
    });
    this->On(WND_N_OBJECT_OPERATE, [](uintptr_t, intptr_t, int) {});
}

template <int N>
void WareHouse<N>::UpdateData()
{
    trade::FillGrid(m_ExpItemBox, kPageQueries[N - 1], true);
}

template <int N>
void WareHouse<N>::Breathe()
{
    FollowTouches(KUiExpandWarehouse::GetIfVisible() != nullptr);
}

template <int N>
void WareHouse<N>::SetOwned(bool bOwned)
{
    m_bActive = bOwned;
    m_ExpItemBox.SetActived(bOwned);
}

template <int N>
void WareHouse<N>::FollowTouches(bool bWindowShown)
{
    // Both conditions change elsewhere, so this is checked again on every Breathe. The grid is
    // switched only when its state differs from the wanted one.
    const bool bListen = bWindowShown && m_bActive;
    if (m_ExpItemBox.IsTraceClick() != bListen)
        m_ExpItemBox.EnableTraceClick(bListen);
}

template <int N>
void WareHouse<N>::OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    // The order decides what the player is told: a page that is not owned ignores the drag
    // silently, a locked box sends a notice, and a busy UI drops the move without one.
    if (!m_bActive)
        return;
    if (KUiStoreBox::IsLock()) {
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kNoticeBoxLocked, 0);
        return;
    }
    if (g_UiBase.GetStatus() == UIS_S_IDLE)
        trade::MoveInRoom(kRoom, pick, drop);
}

// The members are defined in this file, so each page number in use is instantiated here. A fourth
// page would also need its own query in kPageQueries.
template class WareHouse<1>;
template class WareHouse<2>;
template class WareHouse<3>;

KUiExpandWarehouse::KUiExpandWarehouse() : KGameWindow({.file = "UiStoreBoxEx.ini"})
{
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(true); });
    AddButton(m_Expand[0], "WarehouseExBtn1", [] { SwitchToPage(1); });
    // With m_ActiveNum at 1 this press does nothing, as SwitchToPage itself would show the page
    // regardless.
    AddButton(m_Expand[1], "WarehouseExBtn2", [this] {
        if (m_ActiveNum > 1)
            SwitchToPage(2);
    });
    AddButton(m_Expand[2], "WarehouseExBtn3", [this] {
        if (m_ActiveNum > 2)
            SwitchToPage(3);
    });
    AddControl(m_PageInfo, "PageInfo");
    AddControl(m_ActiveInfo, "ActivedInfo");
}

// The three pages are distinct types, so the action is a generic callable: one taking auto& can
// reach WareHouse members such as SetOwned, one taking KWndPage& only the common base. Callers
// count along with the calls, so the order 1, 2, 3 must stay.
void KUiExpandWarehouse::ForEachPage(const auto& action)
{
    action(m_WarePad1);
    action(m_WarePad2);
    action(m_WarePad3);
}

KWndObjectMatrix* KUiExpandWarehouse::GridOf(int nPage)
{
    switch (nPage) {
    case 1: return &m_WarePad1.m_ExpItemBox;
    case 2: return &m_WarePad2.m_ExpItemBox;
    case 3: return &m_WarePad3.m_ExpItemBox;
    default: return nullptr;
    }
}

void KUiExpandWarehouse::OnSchemeLoaded(const KIniFile& ini)
{
    // The three pages lie on top of each other.
    ForEachPage([&](KWndPage& page) { page.Init(ini, "ExpWarehouse"); });
    // The current page is applied again only once all three pages are in the set.
    if (GetPageNumber() == kPages)
        SwitchToPage(m_CurPage);
}

void KUiExpandWarehouse::Initialize()
{
    AddPage(&m_WarePad1, &m_Expand[0]);
    AddPage(&m_WarePad2, &m_Expand[1]);
    AddPage(&m_WarePad3, &m_Expand[2]);
    // Above the pages.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{&m_CloseBtn, &m_PageInfo, &m_ActiveInfo})
        AddChild(pWnd);
}

KUiExpandWarehouse* KUiExpandWarehouse::OpenWindow(unsigned char usNum)
{
    KUiExpandWarehouse* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    SetActiveExBox(usNum);
    SwitchToPage(1);
    pSelf->UpdateData();
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiExpandWarehouse::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    // Done before the base closes the window, because without bDestroy the object can live on, and
    // its pages must then no longer accept drags.
    m_pSelf->ForEachPage([](auto& page) { page.SetOwned(false); });
    KGameWindow::CloseWindow(bDestroy);
}

int KUiExpandWarehouse::GetCurVisibleBox()
{
    return GetIfVisible() ? m_pSelf->m_CurPage : 0;
}

void KUiExpandWarehouse::SetActiveExBox(unsigned char usWHNo)
{
    if (!m_pSelf)
        return;
    KUiExpandWarehouse& self = *m_pSelf;
    // A value of 2 makes pages 1 and 2 owned with their buttons enabled, and leaves page 3
    // disowned with its button disabled.
    self.m_ActiveNum = usWHNo;
    self.m_ActiveInfo.SetText(FormatText("Bạn đã mở rộng %d/3"_tcvn, usWHNo));
    int nPage = 1;
    self.ForEachPage([&](auto& page) {
        const bool bOwned = usWHNo >= nPage;
        page.SetOwned(bOwned);
        self.m_Expand[nPage - 1].Enable(bOwned);
        ++nPage;
    });
}

void KUiExpandWarehouse::SwitchToPage(unsigned char page)
{
    if (!m_pSelf)
        return;
    KUiExpandWarehouse& self = *m_pSelf;
    self.m_CurPage = page;
    int nPage = 1;
    self.ForEachPage([&](KWndPage& pad) {
        // Exactly one page matches for 1 to 3. Any other number would leave all three hidden and
        // no button checked.
        static_cast<host::Node&>(pad).SetVisible(nPage == page);
        self.m_Expand[nPage - 1].CheckButton(nPage == page);
        ++nPage;
    });
}

void KUiExpandWarehouse::UpdateData()
{
    ForEachPage([](KWndPage& page) { page.UpdateData(); });
}

void KUiExpandWarehouse::Breathe()
{
    m_PageInfo.SetText(FormatText("Rương số %d"_tcvn, m_CurPage));
    // Read once, so all pages follow the same window state in this pass.
    const bool bShown = IsVisible();
    ForEachPage([&](auto& page) {
        page.FollowTouches(bShown);
        page.Breathe();
    });
}

void KUiExpandWarehouse::UpdateItem(const KUiObjAtRegion* pItem, int bAdd, unsigned short usWHNo)
{
    // A page number outside 1 to 3 gives no grid, and the update is ignored.
    KWndObjectMatrix* pGrid = GridOf(usWHNo);
    if (!pGrid)
        return;
    if (!pItem) {
        ForEachPage([&](KWndPage& page) {
            // Picks the page by its grid's parent window, so only that page is queried again.
            if (&page == pGrid->GetParentWnd())
                page.UpdateData();
        });
        return;
    }
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    const KUiDraggedObject object = trade::ObjectOf(*pItem);
    bAdd ? pGrid->AddObject(object) : pGrid->RemoveObject(object);
}
