// The two windows of a stall's owner. KUiPShopPlace offers to place the stall where the core's ghost of it stands, or
// to give up; KUiPShopOwner shows the stall's items, takings, time left, tax and fill, and puts bag items on sale,
// takes them back, reprices them, names the stall, withdraws the takings and pulls the stall down. Both open and close
// on the core's notices. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

struct KUiDraggedObject;

/// Scales a stall window to the screen from section Main of its scheme file ("Height", "MobileScale" in percent),
/// and places it 8 pixels from the left, centred up and down.
void PShopFitWnd(KWndWindow* pWnd, std::string_view file);
/// A line in the system channel of the chat.
void PShopMsg(std::string_view text);
/// 1234567 as "1.234.567"; below 0 as "0".
std::string PShopAmount(int64_t nAmount);

class KUiPShopOwner : public KGameWindow<KUiPShopOwner, KWndShowAnimate> {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 6;
    static constexpr int kMaxItems = 60;

    KUiPShopOwner();

    static KUiPShopOwner* OpenWindow();
    /// Destroys the panel; with bNotify the server hears first that it closed.
    static void CloseWindow(bool bNotify);
    static bool IsSelf(const KWndWindow* pWnd);
    static void LoadScheme(std::string_view folder);
    /// A notice of the core: 0 closes the panel, 1 opens it, 2 opens the placement panel, 3 closes that.
    static void OnSync(intptr_t nValue);
    static void AddItem(uint32_t uItem);
    static void TakeItem(uint32_t uItem);
    static void SelectItem(const KUiDraggedObject& object);

    /// The cell (row × 5 + column) of a stall item.
    bool FindSlotOf(uint32_t uItem, int& nCell) const;
    void SetCur(int nCur);
    void SendCmd(int nOp, int nA, int nB, uint32_t uItem, std::string_view text, int nCur);
    void Place();
    /// The take and reprice buttons: they need a selection, and a price of at least 1 to reprice.
    void Take();
    void Reprice();
    void UpdateData(bool bFirst);
    void UpdateData() override { UpdateData(false); }
    void ShowSel();

    uint32_t SelectedItem() const { return m_uSelItem; }
    const KWndText& InfoText() const { return m_Info; }
    const KWndText& TimeText() const { return m_Time; }
    const KWndText& SelText() const { return m_Sel; }

private:
    void Initialize() override;
    void Send(const struct PSHOP_C2S& request);

    KWndObjectMatrix m_ItemBox;
    KWndEdit32 m_TitleEdit;
    KWndEdit32 m_PriceEdit;
    KWndText80 m_Info;
    KWndText80 m_Time;
    KWndText80 m_Sel;
    KWndButton m_BtnTitle, m_BtnTake, m_BtnPrice, m_BtnWithdraw, m_BtnDestroy, m_BtnClose;
    KWndButton m_CurMoney, m_CurXu;
    int m_nCur = 0;
    int m_nShopId = 0;
    int m_nSelX = 0;
    int m_nSelY = 0;
    uint32_t m_uSelItem = 0;
};

class KUiPShopPlace : public KGameWindow<KUiPShopPlace, KWndShowAnimate> {
public:
    KUiPShopPlace();

    static KUiPShopPlace* OpenWindow();
    /// Destroys the panel when everything closes; a lesser close leaves it, as placing goes on.
    static void CloseWindow(bool bAll = true);

    void Refresh(bool bForce);
    void Breathe() override { Refresh(false); }
    int ShownState() const { return m_nState; }

private:
    void Initialize() override;
    void Confirm();
    bool OnTouch(host::Vec2 point) const;

    KWndLabeledButton m_BtnPlace, m_BtnCancel;
    int m_nState = -1;
};
