// The storage box that an NPC opens: the stored items and money, the lock and its password, the way to the expanded
// warehouse and the server's sort. Items move between it and the bag by double taps; while it is locked nothing moves
// inside it. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

class KUiStoreBox : public KGameWindow<KUiStoreBox, KWndMovingImage> {
public:
    /// The values that the dialogs of this window answer with.
    enum DialogRequest : uintptr_t {
        kWithdraw = 0,
        kUnlock = 1,
        kPassMismatch = 2, ///< Sent by the create and change dialogs whatever they were given.
        kPassCreated = 3,
        kDeposit = 4,
    };

    KUiStoreBox();

    static KUiStoreBox* OpenWindow(int bLock, int bHavePass);
    /// Also takes the expanded warehouse and the money dialog with it; destroying takes the password dialogs too.
    static void CloseWindow(bool bDestroy = false);

    static void Lock(int bLock);
    static bool IsLock() { return m_pSelf && m_pSelf->m_bLock; }
    /// Ignores 4 and more.
    static void SetActiveExpand(unsigned char nPages);
    static void SetHavePass(bool bHavePass);

    /// Null refreshes the whole box.
    void UpdateItem(const KUiObjAtRegion* pItem, int bAdd);
    void UpdateData() override;
    void Breathe() override {}

    bool m_bLock = false;
    bool m_bHavePass = false;
    unsigned char m_bActived = 0;
    int m_nMoney = 0;
    KWndText32 m_Money;
    KWndButton m_GetMoneyBtn;
    KWndButton m_AddMoneyBtn;
    KWndButton m_PassBtn;
    KWndButton m_CloseBtn;
    KWndObjectMatrix m_ItemBox;
    KWndButton m_ExpandBtn;
    KWndButton m_BtnLock;
    KWndButton m_SortItem;

private:
    void Initialize() override;
    void OnLockBtn();
    void OnPassBtn();
    void OnExpandBtn();
    void OnDialogResult(uintptr_t uRequest, intptr_t nValue);
    void OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);
    void OnActivate(const KUiDraggedObject& object);
};
