// The bag: every item the player carries in one grid, the money, the potions carried, and the buttons for the
// extra equipment box, sorting, splitting stacks, throwing away, pricing for the stall and the stall itself. A tap on
// an item means what the UI status says (the item actions are in KUiItemActions.cpp). The grid changes only when the
// core reports a change. Engine thread only.
//
// | file         | section           | keys                                                                   |
// |--------------|-------------------|------------------------------------------------------------------------|
// | UiItem.ini   | Main              | the window                                                             |
// |              | Money, CloseBtn, ItemBox, MakeAdvBtn, MarkPriceBtn, MakeStallBtn, ItemExBtn, MedicLimit,   |
// |              | StackItem, SortItem, ThrowItemBtn: a section for each control                              |
// | EncodeTextUi | KUiItem           | MedCount (a format with one number); RingTop, RingBottom; BtnNo,       |
// |              |                   | BtnConfirmLock, BtnContinueLock, BtnUnlock; LockForever, WaitUnlock,   |
// |              |                   | LockExplain, UnlockWait (messages with tags)                           |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

class KItem;

class KUiItem : public KGameWindow<KUiItem, KWndMovingImage> {
public:
    KUiItem();

    static KUiItem* OpenWindow();
    /// For a window that takes the bag's items: opens the bag beside it, or sounds as an opening window when the bag
    /// already shows.
    static void OpenBeside();
    /// Leaves the bag's own statuses and closes the windows that work on the bag.
    static void CloseWindow(bool bDestroy = false);
    static void OnNpcTradeMode(bool bTrue);
    static void PopupSelRing(int nX, int nY);
    // What the core reports, for the bag while it shows.
    static void OnObjectChanged(const KUiObjAtRegion& object, bool bAdd);
    static void OnBagChanged();
    static void OnRingToChoose(int nX, int nY);

    /// A healing potion, for the count that the bag shows.
    static bool IsMedicine(const KItem& item);
    /// The potions carried, stacks counted.
    static int CountMedicine();

    void UpdateData() override;
    /// Null refreshes all; money (genre 1) carries its amount in Region.v.
    void UpdateItem(const KUiObjAtRegion* pItem, bool bAdd);
    void SetMoney(int nMoney);

    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void PaintWindow() override {}
    void Breathe() override;

    KWndObjectMatrix& GetItemBox() { return m_ItemBox; }
    const std::string& GetMoneyText() const { return m_Money.GetText(); }
    const std::string& GetPotionText() const { return m_MedicLimit.GetText(); }

private:
    static constexpr uintptr_t kLockDialogParam = 3;
    static constexpr uintptr_t kSaleTitleParam = 1;

    void Initialize() override;
    void OnGetMedicine();
    void OnStatusButton(KWndButton& button, UISYS_STATUS eStatus, KWndButton& other);
    void OnAdvTitle();
    void OnSetPrice();
    void OnSale();

    // The item actions
    void OnOperate(const KUiDraggedObject& object);
    void OnClickItem(const KUiDraggedObject& object);
    /// Opens the confirmation of a sale or a repair when the core names a price.
    void OnConfirmTrade(const KUiDraggedObject& object, unsigned uPriceQuery, int nAction);
    void OnSetPrice(const KUiDraggedObject& object);
    void UseAndCount(const KUiObjAtContRegion& record);
    void OnItemPickDrop(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);
    void OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);
    void OnLockItem(const KUiDraggedObject& object, bool bLock);
    void OnLockAnswer(uintptr_t uParam, intptr_t nParam);
    void OnSplitItem(const KUiDraggedObject& object);
    void Popup_RingSelection();
    void OnRingChosen(uintptr_t uCaller, intptr_t nParam);

    int m_nMoney = 0;
    KWndText32 m_Money;
    KWndButton m_CloseBtn;
    KWndObjectMatrix m_ItemBox;
    KWndButton m_AdvTitleBtn;
    KWndButton m_SetPriceBtn;
    KWndButton m_ActiveSaleBtn;
    KWndButton m_BtnItemEx;
    KWndButton m_ThrowItemBtn;
    KWndText m_MedicLimit;
    KWndButton m_StackItem;
    KWndButton m_SortItem;
    int m_RingX = 0;
    int m_RingY = 0;
    KUiObjAtContRegion _ObjCheck;
};
