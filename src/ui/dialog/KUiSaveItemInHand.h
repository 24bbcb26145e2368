// Shows the item that the player holds in the hand, and offers to put it away or to throw it away. It comes and goes
// with that item. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

class KUiSaveItemInHand : public KGameWindow<KUiSaveItemInHand, KWndImage> {
public:
    KUiSaveItemInHand();

    /// For when the hand has changed.
    static void UpdateHandItemState();
    static void CloseWindow(bool bDestroy = false);

    void RefreshHandItem();
    void UpdateStatusBtn();
    /// These two only ask the server.
    static void OnSaveItem();
    static void OnThrowItem();
    void OnClickItem(const KUiDraggedObject* pItem);

    void UpdateData() override { RefreshHandItem(); }
    void Breathe() override;

    KWndObjectBox m_ItemBox;
    KWndButton m_ThrowBtn;
    KWndButton m_SaveBtn;

private:
    void Initialize() override;

    KWndText m_TitleText;
};
