/*
 * Ties the storage box's buttons, dialogs and item moves to requests to the core. A button opens a
 * dialog with this window as its requester and a DialogRequest value; the answer comes back as
 * WND_N_DIALOG_RESULT, and OnDialogResult turns it into a request. The handlers do not change the
 * stored lock, password or money state themselves. That state enters through Lock, SetHavePass,
 * SetActiveExpand and UpdateItem, which also draw or store what was reported.
 */
#include "ui/trade/KUiStoreBox.h"

#include "core/shell/CoreShell.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/TradeSupport.h"

namespace {

// The core's numbered notices that this window shows.
constexpr unsigned kNoticePassMismatch = 0;
constexpr unsigned kNoticeBoxLocked = 1;
constexpr unsigned kNoticeNoPages = 3;

// GOI_LOCK_STOREBOX's first word.
constexpr unsigned kLockNow = 0;
constexpr unsigned kCheckPass = 1;
constexpr unsigned kCreatePass = 2;

// GOI_MONEY_INOUT_STORE_BOX's first word.
constexpr unsigned kTakeOut = 0;
constexpr unsigned kPutIn = 1;

constexpr unsigned kSortWord = 6;

} // namespace

KUiStoreBox::KUiStoreBox() : KGameWindow({.file = "UiStoreBox.ini"})
{
    AddControl(m_Money, "Money");
    AddButton(m_GetMoneyBtn, "GetMoneyBtn", [this] { KUiGetMoney::OpenWindow(0, m_nMoney, this, kWithdraw); });
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(false); });
    AddControl(m_ItemBox, "ItemBox");
    AddButton(m_ExpandBtn, "ExpandBtn", [this] { OnExpandBtn(); });
    AddButton(m_PassBtn, "BtnPassword", [this] { OnPassBtn(); });
    AddButton(m_BtnLock, "BtnLock", [this] { OnLockBtn(); });
    // A deposit is based on the money that the player holds, so it is asked from the core at the
    // tap, while a withdrawal uses m_nMoney. With the bag hidden the button does nothing.
    AddButton(m_AddMoneyBtn, "BtnAddMoney", [this] {
        if (KUiItem::GetIfVisible() && g_pCoreShell)
            KUiGetMoney::OpenWindow(0, static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0)), this,
                                    kDeposit);
    });
    AddButton(m_SortItem, "SortItem", [] { trade::Request(GOI_SEND_WORD, kSortWord, 1); });

    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnDialogResult(uParam, nParam); });
    // Both words go to the core just as the dialog sent them; nothing is kept here.
    On(WND_N_PASSWORD_CHANGE,
       [](uintptr_t uParam, intptr_t nParam, int) { trade::Request(GOI_BOX_CHANGEPASS, uParam, nParam); });
    On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        // Each word carries a place record. If either is missing, the move is dropped.
        const auto* pPick = FromParam<const ITEM_PICKDROP_PLACE>(uParam);
        const auto* pDrop = FromParam<const ITEM_PICKDROP_PLACE>(nParam);
        if (pPick && pDrop)
            OnMove(*pPick, *pDrop);
    });
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t, int) {
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam))
            OnActivate(*pObject);
    });
    On(WND_N_OBJECT_OPERATE, [](uintptr_t, intptr_t, int) {});
}

void KUiStoreBox::Initialize()
{
    m_ItemBox.SetContainerId(UOC_STORE_BOX);
    m_ItemBox.EnableTracePutPos(true);
}

KUiStoreBox* KUiStoreBox::OpenWindow(int bLock, int bHavePass)
{
    KUiStoreBox* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // The bag opens beside the box, with the sound of a window that opens.
    KUiItem::OpenBeside();
    // Lock works through m_pSelf, so it can run only once Create has made the window.
    Lock(bLock);
    pSelf->m_bHavePass = bHavePass != 0;
    // The core follows with the number of warehouse pages, when there are any.
    pSelf->m_bActived = 0;
    pSelf->UpdateData();
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiStoreBox::CloseWindow(bool bDestroy)
{
    // The expanded warehouse and the money dialog go even when the box is merely hidden.
    KUiExpandWarehouse::CloseWindow(true);
    if (KUiGetMoney::GetIfVisible())
        KUiGetMoney::CloseWindow(true);
    if (bDestroy) {
        // They answer this window, which would no longer be there to act on the answer.
        KUiBoxPass::CloseWindow(true);
        UiCreatePass::CloseWindow(true);
        KUiBoxPass2::CloseWindow(true);
    }
    KGameWindow::CloseWindow(bDestroy);
}

void KUiStoreBox::Lock(int bLock)
{
    // A state reported while no window exists is not remembered; OpenWindow receives the lock and
    // password state anew.
    if (!m_pSelf)
        return;
    m_pSelf->m_bLock = bLock != 0;
    m_pSelf->m_BtnLock.CheckButton(m_pSelf->m_bLock);
}

void KUiStoreBox::SetActiveExpand(unsigned char nPages)
{
    // A value of 4 or more leaves the earlier page count as it was.
    if (m_pSelf && nPages < 4)
        m_pSelf->m_bActived = nPages;
}

void KUiStoreBox::SetHavePass(bool bHavePass)
{
    if (m_pSelf)
        m_pSelf->m_bHavePass = bHavePass;
}

void KUiStoreBox::UpdateData()
{
    m_ItemBox.Clear();
    // Every record takes the same path as a single update, so a money record in the list sets the
    // sum and does not land in the item box.
    for (const KUiObjAtRegion& record : trade::ListRoom(GDI_ITEM_IN_STORE_BOX))
        UpdateItem(&record, 1);
}

void KUiStoreBox::UpdateItem(const KUiObjAtRegion* pItem, int bAdd)
{
    // UpdateData passes only addresses of real records, so the two methods do not call each other
    // endlessly.
    if (!pItem)
        return UpdateData();
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    // For money the id field carries the amount: an id of 5000 sets the sum to 5000. It replaces
    // the old sum, and bAdd plays no part.
    if (pItem->Obj.uGenre == CGOG_MONEY) {
        m_nMoney = static_cast<int>(pItem->Obj.uId);
        m_Money.SetText(trade::SilverText(m_nMoney));
        return;
    }
    const KUiDraggedObject object = trade::ObjectOf(*pItem);
    bAdd ? m_ItemBox.AddObject(object) : m_ItemBox.RemoveObject(object);
}

void KUiStoreBox::OnLockBtn()
{
    // What shows is what the core last reported, whatever the tap did to the button.
    m_BtnLock.CheckButton(m_bLock);
    // Unlocking first asks for the password, while locking is requested at once. In both cases the
    // button changes only when Lock is called with the new state.
    if (m_bLock)
        KUiBoxPass::OpenWindow(this, kUnlock, &m_PassBtn);
    else
        trade::Request(GOI_LOCK_STOREBOX, kLockNow, 0);
}

void KUiStoreBox::OnPassBtn()
{
    // An existing password leads to the dialog that changes it; without one, the dialog that
    // creates it opens.
    if (m_bHavePass)
        KUiBoxPass2::OpenWindow(this, 0, &m_PassBtn);
    else
        UiCreatePass::OpenWindow(this, 0, &m_PassBtn);
}

void KUiStoreBox::OnExpandBtn()
{
    // A second tap closes the expanded warehouse again. With no pages reported, the player gets a
    // notice instead.
    if (KUiExpandWarehouse::GetIfVisible())
        KUiExpandWarehouse::CloseWindow(true);
    else if (m_bActived != 0)
        KUiExpandWarehouse::OpenWindow(m_bActived);
    else
        trade::Request(GOI_NOTICE_TO_PLAYER, kNoticeNoPages, 0);
}

void KUiStoreBox::OnDialogResult(uintptr_t uRequest, intptr_t nValue)
{
    switch (uRequest) {
    case kWithdraw:
        // Amounts below 1 are dropped, so an answer of 0 sends nothing.
        if (nValue >= 1)
            trade::Request(GOI_MONEY_INOUT_STORE_BOX, kTakeOut, nValue);
        break;
    case kUnlock:
        // Here 0 is a valid answer, unlike with money: it is sent to be checked as a password, and
        // only negative values are dropped.
        if (nValue >= 0)
            trade::Request(GOI_LOCK_STOREBOX, kCheckPass, nValue);
        break;
    case kPassMismatch: trade::Request(GOI_NOTICE_TO_PLAYER, kNoticePassMismatch, 0); break;
    case kPassCreated: trade::Request(GOI_LOCK_STOREBOX, kCreatePass, nValue); break;
    case kDeposit:
        if (nValue >= 1)
            trade::Request(GOI_MONEY_INOUT_STORE_BOX, kPutIn, nValue);
        break;
    }
}

void KUiStoreBox::OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    // The lock is tested first, so a move inside a locked box ends in a notice and never reaches
    // MoveInRoom.
    if (m_bLock)
        return trade::Request(GOI_NOTICE_TO_PLAYER, kNoticeBoxLocked, 0);
    trade::MoveInRoom(room_repository, pick, drop);
}

void KUiStoreBox::OnActivate(const KUiDraggedObject& object)
{
    constexpr int kToBag = 3;
    // In any status but idle, such as a trade mode, activating an item moves nothing. Otherwise
    // the item's id and the destination are enough for the request.
    if (g_UiBase.GetStatus() == UIS_S_IDLE)
        trade::MoveItemTo(object.uId, kToBag);
}
