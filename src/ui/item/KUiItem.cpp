/*
 * Runs the bag as a view of the core's state: reported changes update the grid, the money and the
 * potion count, while the buttons send requests or switch a UI status shared with other windows.
 * Stacking, throwing away and pricing are such statuses, and pressing the same button again
 * returns to idle. Pricing also stops items from being picked up, so leaving it has to allow that
 * again. Closing the bag undoes these statuses, then closes the windows that work on it, and is
 * guarded because some of them close the bag in turn.
 */
#include "ui/item/KUiItem.h"

#include "base/text/Format.h"
#include "core/item/KItem.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/UiGive.h"
#include "ui/game/VUiRPS.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/TradeSupport.h"
#include "ui/trade/UiMarket.h"

namespace {

constexpr int kScriptMedicineFirstDetail = 8;
constexpr int kScriptMedicineLastDetail = 13;
constexpr int kScriptMedicineParticular = 4970;
constexpr size_t kMedCountSize = 64;

/// A close of the bag that is asked for while it closes, by a window that it closes, is done by the first.
bool s_bClosing = false;
bool s_bDestroyAsked = false;

} // namespace

KUiItem::KUiItem() : KGameWindow({.file = "UiItem.ini", .bSound = true})
{
    AddControl(m_Money, "Money");
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(true); });
    AddControl(m_ItemBox, "ItemBox");
    AddButton(m_AdvTitleBtn, "MakeAdvBtn", [this] { OnAdvTitle(); });
    AddButton(m_SetPriceBtn, "MarkPriceBtn", [this] { OnSetPrice(); });
    AddButton(m_ActiveSaleBtn, "MakeStallBtn", [this] { OnSale(); });
    AddButton(m_BtnItemEx, "ItemExBtn", [] {
        if (UiEquipEx::GetIfVisible())
            UiEquipEx::CloseWindow(false);
        else
            UiEquipEx::OpenWindow();
    });
    AddControl(m_MedicLimit, "MedicLimit");
    // This button and ThrowItemBtn each pass the other as the one to release, so the two never
    // stay pressed together.
    AddButton(m_StackItem, "StackItem", [this] { OnStatusButton(m_StackItem, UIS_S_STACK_ITEM, m_ThrowItemBtn); });
    AddButton(m_SortItem, "SortItem", [] {
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 0);
    });
    AddButton(m_ThrowItemBtn, "ThrowItemBtn",
              [this] { OnStatusButton(m_ThrowItemBtn, UIS_S_THROW_ITEM, m_StackItem); });
    m_ItemBox.SetContainerId(UOC_ITEM_TAKE_WITH);
}

void KUiItem::Initialize()
{
    m_ItemBox.EnableTracePutPos(true);
}

KUiItem* KUiItem::OpenWindow()
{
    if (KUiTrade::GetIfVisible() || VUiRPS::GetIfVisible())
        return nullptr;
    // Created before it is shown, so that the grid can be set up for the current status first.
    KUiItem* pSelf = Create();
    if (!pSelf)
        return nullptr;
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    // While the UI is locking or unlocking items, the bag opens with picking up switched off.
    if (eStatus == UIS_S_LOCK_ITEM || eStatus == UIS_S_UNLOCK_ITEM)
        pSelf->m_ItemBox.EnablePickPut(false);
    // The opening can still give null, so the money is filled in only after a second check.
    pSelf = KGameWindow::OpenWindow();
    if (pSelf && g_pCoreShell)
        pSelf->SetMoney(static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0)));
    return pSelf;
}

void KUiItem::OpenBeside()
{
    if (GetIfVisible())
        UiSoundPlay(UI_SI_WND_OPENCLOSE);
    else
        OpenWindow();
}

// The order matters: the bag's own status is left first, the dependent windows close next, and the
// bag itself goes last.
void KUiItem::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    if (s_bClosing) {
        // One request to destroy is enough: a later plain close does not take it back.
        s_bDestroyAsked = s_bDestroyAsked || bDestroy;
        return;
    }
    s_bClosing = true;
    s_bDestroyAsked = bDestroy;

    KUiItem& self = *m_pSelf;
    // Only the three statuses that the bag's buttons set are undone. Another one, such as locking
    // items, outlives the bag.
    switch (g_UiBase.GetStatus()) {
    case UIS_S_THROW_ITEM:
        g_UiBase.SetStatus(UIS_S_IDLE);
        self.m_ThrowItemBtn.CheckButton(false);
        self.m_ItemBox.EnablePickPut(true);
        break;
    case UIS_S_STACK_ITEM:
        g_UiBase.SetStatus(UIS_S_IDLE);
        self.m_StackItem.CheckButton(false);
        self.m_ItemBox.EnablePickPut(true);
        break;
    case UIS_S_SET_PRICE:
        g_UiBase.SetStatus(UIS_S_IDLE);
        self.m_ItemBox.EnablePickPut(true);
        break;
    default: break;
    }

    // The windows that work on the bag. Some close the bag in turn, which the first close does for them.
    if (KUiEnchase::GetIfVisible())
        KUiEnchase::CloseWindow(true);
    if (KUiSmelt::GetIfVisible())
        KUiSmelt::CloseWindow(true);
    if (UiMarket::GetIfVisible())
        UiMarket::CloseWindow(false);
    // Closed through its cancel button's handler rather than by a plain close.
    if (UiGive* pGive = UiGive::GetIfVisible())
        pGive->OnClickMsg(UiGive::kCancel);
    if (KUiStoreBox::GetIfVisible())
        KUiStoreBox::CloseWindow(false);
    if (UIAnchemy::GetIfVisible())
        UIAnchemy::CloseWindow(true);
    if (KUiShop::GetIfVisible()) {
        // The status window goes along only when the shop is open; otherwise closing the bag
        // leaves it alone.
        if (KUiStatus::GetIfVisible())
            KUiStatus::CloseWindow(false);
        KUiShop::CloseWindow(false);
    }
    if (KUiSaleTitle::GetIfVisible())
        KUiSaleTitle::CloseWindow(true);
    if (UiEquipEx::GetIfVisible())
        UiEquipEx::CloseWindow(false);

    // The flag is read only now, after the other windows have closed: a plain close becomes a
    // destroying one if any of them asked for that.
    if (m_pSelf)
        KGameWindow::CloseWindow(s_bDestroyAsked);
    g_UiBase.SavePrivateConfig();
    // Cleared last, so that a close requested during the steps above is noted instead of starting
    // again.
    s_bClosing = false;
}

void KUiItem::OnNpcTradeMode(bool bTrue)
{
    if (m_pSelf)
        m_pSelf->m_ItemBox.EnablePickPut(!bTrue);
}

void KUiItem::OnObjectChanged(const KUiObjAtRegion& object, bool bAdd)
{
    if (KUiItem* pSelf = GetIfVisible())
        pSelf->UpdateItem(&object, bAdd);
}

void KUiItem::OnBagChanged()
{
    if (KUiItem* pSelf = GetIfVisible())
        pSelf->UpdateData();
}

void KUiItem::OnRingToChoose(int nX, int nY)
{
    if (GetIfVisible())
        PopupSelRing(nX, nY);
}

// Besides the medicine genre, script items count when their detail type is 8 to 13 and their
// particular type is 4970: detail 9 passes, detail 14 does not.
bool KUiItem::IsMedicine(const KItem& item)
{
    if (item.GetGenre() == item_medicine)
        return true;
    return item.GetGenre() == item_magicscript && item.GetDetailType() >= kScriptMedicineFirstDetail &&
           item.GetDetailType() <= kScriptMedicineLastDetail && item.GetParticular() == kScriptMedicineParticular;
}

// Counts from the core's list and not from the grid, so the result does not depend on what the
// grid holds. Stacks of 20 and 5 give 25.
int KUiItem::CountMedicine()
{
    int nCount = 0;
    for (const KUiObjAtRegion& record : trade::ListRoom(GDI_ITEM_TAKEN_WITH)) {
        const uint32_t uItem = record.Obj.uId;
        // The id indexes Item, so it is checked against the array's bounds before use.
        if (uItem >= 1 && uItem < MAX_ITEM && IsMedicine(Item[uItem]))
            nCount += Item[uItem].GetCount();
    }
    return nCount;
}

void KUiItem::UpdateData()
{
    item::FillGrid(m_ItemBox, GDI_ITEM_TAKEN_WITH);
    OnGetMedicine();
}

void KUiItem::UpdateItem(const KUiObjAtRegion* pItem, bool bAdd)
{
    if (!pItem)
        return UpdateData();
    // Money is not an object of the grid and must be turned aside before ApplyChange, which would
    // add or remove it there.
    if (pItem->Obj.uGenre == CGOG_MONEY)
        return SetMoney(pItem->Region.v);
    item::ApplyChange(m_ItemBox, *pItem, bAdd);
    OnGetMedicine();
}

void KUiItem::SetMoney(int nMoney)
{
    m_nMoney = nMoney;
    m_Money.SetText(trade::SilverText(nMoney));
}

void KUiItem::OnGetMedicine()
{
    // The format comes from data: a wrong one shows as it stands.
    const std::string format = item::EncodeTextUi("KUiItem", "MedCount", kMedCountSize);
    m_MedicLimit.SetText(FormatTextLimited(kMedCountSize, format, CountMedicine()));
}

// Polls instead of waiting for reports, so the stall and price buttons follow changes made
// elsewhere, such as a status that another window has reset.
void KUiItem::Breathe()
{
    OnGetMedicine();
    m_ActiveSaleBtn.CheckButton(g_pCoreShell && g_pCoreShell->GetGameData(GDI_SALE_IS_ACTIVED, 1, 1) != 0);
    m_SetPriceBtn.SetFrame(g_UiBase.GetStatus() == UIS_S_SET_PRICE ? 1 : 0);
}

// Works as a switch between idle and one status. Pressing throw while stacking goes straight from
// one status to the other, without passing through idle.
void KUiItem::OnStatusButton(KWndButton& button, UISYS_STATUS eStatus, KWndButton& other)
{
    if (g_UiBase.GetStatus() == eStatus) {
        g_UiBase.SetStatus(UIS_S_IDLE);
        button.CheckButton(false);
        return;
    }
    other.CheckButton(false);
    g_UiBase.SetStatus(eStatus);
    button.CheckButton(true);
}

void KUiItem::OnAdvTitle()
{
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (!g_pCoreShell || g_pCoreShell->GetGameData(GDI_IS_FIGHTING, 0, 0))
        return;
    // The sign may be edited when idle or while pricing. The parameter 0 sets this call apart from
    // the one in OnSale.
    if (eStatus == UIS_S_IDLE || eStatus == UIS_S_SET_PRICE)
        KUiSaleTitle::OpenWindow(this, 0, &m_AdvTitleBtn);
}

void KUiItem::OnSetPrice()
{
    if (!g_pCoreShell || g_pCoreShell->GetGameData(GDI_IS_FIGHTING, 0, 0) || KUiStoreBox::GetIfVisible())
        return;
    // The status and the grid's picking change as a pair here, and CloseWindow undoes the same
    // pair. Under any other status the press is ignored, so a lock or a throw in progress is not
    // replaced.
    switch (g_UiBase.GetStatus()) {
    case UIS_S_SET_PRICE:
        m_ItemBox.EnablePickPut(true);
        g_UiBase.SetStatus(UIS_S_IDLE);
        break;
    case UIS_S_IDLE:
        m_ItemBox.EnablePickPut(false);
        g_UiBase.SetStatus(UIS_S_SET_PRICE);
        break;
    default: return;
    }
    m_ItemBox.m_bVisualReady = false;
}

void KUiItem::OnSale()
{
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (!g_pCoreShell || KUiStoreBox::GetIfVisible() ||
        (eStatus != UIS_S_IDLE && eStatus != UIS_S_SET_PRICE && eStatus != UIS_S_SITDOWN_SALE))
        return;
    // The core fills the string through the parameter; if it writes nothing, the string stays
    // empty and the dialog opens.
    std::string advertisement;
    g_pCoreShell->GetGameData(GDI_ADV_STRING, ParamOf(advertisement), 0);
    // Without a sign the title dialog asks for one, and starts the stall itself.
    if (advertisement.empty()) {
        KUiSaleTitle::OpenWindow(this, kSaleTitleParam, &m_ActiveSaleBtn);
    } else {
        g_pCoreShell->OperationRequest(GOI_ACTIVE_PLAYER_SALE, 0, 0);
        // Pricing may have switched picking off, and the stall can be started from there. The UI
        // status itself is not changed here.
        m_ItemBox.EnablePickPut(true);
    }
    m_ItemBox.m_bVisualReady = false;
}
