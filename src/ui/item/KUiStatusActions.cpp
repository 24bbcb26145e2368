// What the player does in the status window: points, worn items, the character's lock and the items' locks.
#include "core/item/KItem.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/item/ItemLockDialog.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr int kNoticeLocked = 2;
constexpr uintptr_t kPasswordParam = 0;
constexpr int kMostPoints = 250;
constexpr int kMostPointDigits = 5;

} // namespace

int KUiStatus::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // Only a click carries a window in uParam. Other messages put a record or a dialog's number
    // there, so pSender is compared, never read, and only in the click branch.
    const auto* pSender = FromParam<KWndWindow>(uParam);
    switch (uMsg) {
    case WND_N_BUTTON_CLICK:
        if (pSender == &m_Close)
            CloseWindow(false);
        else if (pSender == &m_OpenItemPad)
            KShortcutKeyCentre::ExcuteScript("Open([[items]])");
        else if (pSender == &m_BtnLock)
            OnLockButton();
        else if (pSender == &m_BtnBind)
            OnItemLockMode(UIS_S_LOCK_ITEM);
        else if (pSender == &m_BtnUnBind)
            OnItemLockMode(UIS_S_UNLOCK_ITEM);
        else if (pSender == &m_ShowMaskBtn && g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_SEND_WORD, 7, 0);
        else if (pSender == &m_AddStrength)
            OnAddPoint(1);
        else if (pSender == &m_AddDexterity)
            OnAddPoint(2);
        else if (pSender == &m_AddVitality)
            OnAddPoint(3);
        else if (pSender == &m_AddEnergy)
            OnAddPoint(4);
        else
            break;
        return 0;
    case WND_N_DIALOG_RESULT: OnDialogResult(uParam, nParam); return 0;
    case WND_N_OBJECT_MOVE:
        if (!RefuseWhileLocked())
            OnEquiptChanged(FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                            FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
        return 0;
    case WND_N_OBJECT_OPERATE:
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam); pObject && !RefuseWhileLocked())
            OnOperate(*pObject, FromParam<KWndWindow>(static_cast<uintptr_t>(nParam)));
        return 0;
    case WND_N_OBJECT_ACTIVATE:
        // Taking a worn item off is allowed even while the character is locked.
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam);
            pObject && g_UiBase.GetStatus() == UIS_S_IDLE)
            trade::MoveItemTo(pObject->uId, item::kBoxBag);
        return 0;
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

// True means the caller must stop. Each refusal also asks the core for a notice to the player, so
// callers test for a missing object first and ask this last.
bool KUiStatus::RefuseWhileLocked() const
{
    if (m_bIsLock && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kNoticeLocked, 0);
    return m_bIsLock;
}

void KUiStatus::OnLockButton()
{
    // Only the core's report changes the button.
    m_BtnLock.CheckButton(m_bIsLock);
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (eStatus != UIS_S_IDLE && eStatus != UIS_S_LOCK_ITEM && eStatus != UIS_S_UNLOCK_ITEM)
        return;
    // Locking is requested at once, while unlocking first needs the password, whose answer arrives
    // in OnDialogResult. The flag lets CloseWindow close the dialog if the window is destroyed
    // before that.
    if (m_bIsLock) {
        KUiBoxPass::OpenWindow(this, kPasswordParam, &m_BtnLock);
        m_bAskedPassword = true;
    } else if (g_pCoreShell) {
        g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 0, 0);
    }
}

// Each button is a switch. From idle or from the other mode it enters its own, so pressing unlock
// during lock mode changes over directly; pressing the same button again returns to idle. During
// any other status, such as trading, nothing happens. Slots and bag change their mode together
// with the status.
void KUiStatus::OnItemLockMode(UISYS_STATUS eMode)
{
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_IS_FIGHTING, 0, 0))
        return;
    if (RefuseWhileLocked())
        return;
    const UISYS_STATUS eOther = eMode == UIS_S_LOCK_ITEM ? UIS_S_UNLOCK_ITEM : UIS_S_LOCK_ITEM;
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (eStatus == UIS_S_IDLE || eStatus == eOther) {
        OnNpcTradeMode(true);
        KUiItem::OnNpcTradeMode(true);
        g_UiBase.SetStatus(eMode);
    } else if (eStatus == eMode) {
        OnNpcTradeMode(false);
        KUiItem::OnNpcTradeMode(false);
        g_UiBase.SetStatus(UIS_S_IDLE);
    }
}

// nAttribute must be 1 to 4, since it indexes the titles less one: 3 gives "AddVitality". The
// dialog hands the same number back as uParam, and OnDialogResult passes it on to the core.
void KUiStatus::OnAddPoint(int nAttribute)
{
    static constexpr std::string_view kTitles[] = {"AddStrength", "AddDexterity", "AddVitality", "AddEnergy"};
    if (m_nRemainPoint <= 0 || g_UiBase.GetStatus() != UIS_S_IDLE)
        return;
    KUiGetString::OpenWindow(item::EncodeTextUi("AddPoint", kTitles[nAttribute - 1]), {}, this,
                             static_cast<uintptr_t>(nAttribute), 1, kMostPointDigits, false, kMostPoints, true);
}

void KUiStatus::OnDialogResult(uintptr_t uParam, intptr_t nParam)
{
    if (!g_pCoreShell)
        return;
    // Each dialog answers with its own parameter, so a late answer cannot be taken for another one's.
    if (uParam == kPasswordParam) {
        // Cleared for a cancelled answer as well, so that CloseWindow does not later close a
        // password dialog of another window. A negative nParam sends nothing.
        m_bAskedPassword = false;
        if (nParam >= 0)
            g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 1, nParam);
    } else if (uParam >= 1 && uParam <= 4) {
        // The points are tested again because a new report may have arrived while the dialog was
        // open.
        if (m_nRemainPoint >= 1 && nParam >= 0)
            g_pCoreShell->OperationRequest(GOI_SEND_WORD, uParam, nParam);
    } else if (uParam == kLockBoxParam && nParam == 0 && _ObjCheck.Obj.uGenre == CGOG_ITEM) {
        // The status at the time of the answer decides between locking and unlocking. If the
        // player has left both modes by then, nothing is sent.
        const UISYS_STATUS eStatus = g_UiBase.GetStatus();
        if (eStatus == UIS_S_LOCK_ITEM || eStatus == UIS_S_UNLOCK_ITEM)
            g_pCoreShell->OperationRequest(GOI_LOCK_ITEM, ParamOf(_ObjCheck), eStatus == UIS_S_LOCK_ITEM);
    }
}

void KUiStatus::OnOperate(const KUiDraggedObject& object, KWndWindow* pBox)
{
    switch (g_UiBase.GetStatus()) {
    case UIS_S_TRADE_NPC:
    case UIS_S_TRADE_REPAIR: OnRepair(object); break;
    case UIS_S_LOCK_ITEM: OnLockItem(object, pBox, true); break;
    case UIS_S_UNLOCK_ITEM: OnLockItem(object, pBox, false); break;
    default: break;
    }
}

void KUiStatus::OnRepair(const KUiDraggedObject& object)
{
    const KUiObjAtContRegion record = item::RecordOf(object, UOC_EQUIPTMENT);
    KUiItemBuySelInfo info;
    // The core writes the price into info and answers 0 when it has none to give, in which case no
    // dialog opens.
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_REPAIR_ITEM_PRICE, ParamOf(record), ParamOf(info)))
        KUiTradeConfirm::OpenWindow(&record, &info, TCA_REPAIR);
}

int KUiStatus::SlotOf(const KWndWindow* pBox) const
{
    for (int nSlot = 0; nSlot < item::kEquipSlots; ++nSlot) {
        if (pBox == &m_EquipBox[nSlot])
            return nSlot;
    }
    return -1;
}

// pPick is the place an item is taken from and pDrop the place one is put into. Either may be null
// but not both; with both, the two items are exchanged.
void KUiStatus::OnEquiptChanged(const ITEM_PICKDROP_PLACE* pPick, const ITEM_PICKDROP_PLACE* pDrop)
{
    if (g_UiBase.GetStatus() != UIS_S_IDLE || !g_pCoreShell || (!pPick && !pDrop))
        return;
    KUiObjAtContRegion pick;
    if (pPick) {
        KUiDraggedObject object;
        if (pPick->pWnd)
            pPick->pWnd->GetObject(object);
        // While this check holds, a pick does not move anything. Request 2 goes out, then request
        // 3 with the item's id if it is an item, and the method ends before the switch.
        if (g_pCoreShell->GetGameData(GDI_CHECK_MANYTHING, 0, 0)) {
            g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 2, 0);
            if (object.uGenre == CGOG_ITEM)
                g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 3, object.uId);
            return;
        }
        pick = item::RecordOf({object.uGenre, object.uId, 0, 0, object.DataW, object.DataH}, UOC_EQUIPTMENT);
    }
    KUiObjAtContRegion drop;
    if (pDrop) {
        // The item being put down is the one the mouse holds, not one read from the place. With an
        // empty hand the record stays empty.
        const KUiDraggedObject held = Wnd_GetDragObj().value_or(KUiDraggedObject{});
        drop = item::RecordOf({held.uGenre, held.uId, 0, 0, held.DataW, held.DataH}, UOC_EQUIPTMENT);
    }
    const int nSlot = SlotOf(pPick ? pPick->pWnd : pDrop->pWnd);
    // Both records name the same slot, as a pick and a drop in one message concern one box.
    pick.Region.v = drop.Region.v = std::max(nSlot, 0);
    g_pCoreShell->OperationRequest(GOI_SWITCH_OBJECT, ParamOf(pPick ? &pick : nullptr),
                                   ParamOf(pDrop ? &drop : nullptr));
}

void KUiStatus::OnLockItem(const KUiDraggedObject& object, KWndWindow* pBox, bool bLock)
{
    // The id is used as an index into Item further down, so it is checked before anything is
    // stored.
    if (!g_pCoreShell || !IsItemSlot(static_cast<int>(object.uId)))
        return;
    const int nSlot = SlotOf(pBox);
    // Kept in a member because the answer comes later, in OnDialogResult under kLockBoxParam, when
    // the dragged object is gone. A box that is not one of the slots leaves the position to DataY.
    _ObjCheck = item::RecordOf(object, UOC_EQUIPTMENT);
    _ObjCheck.Region.v = nSlot >= 0 ? nSlot : object.DataY;
    g_MouseOver.CancelMouseHoverInfo();

    item::AskItemLock("OnLockItem", {.pending = "BtnContinue", .lock = "BtnConfirm", .unlock = "BtnConfirm"},
                      Item[object.uId], bLock, this, kLockBoxParam);
}
