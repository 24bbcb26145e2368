// A grid of up to 10 by 10 square cells that shows game objects in the cells that its owner names. A tap describes an
// object and offers its actions, a second tap sends WND_N_OBJECT_ACTIVATE, and in the bag an item can be dragged out
// to be thrown away or put on a quick-use slot. Engine thread only.
#pragma once

#include "host/scene/DrawNode.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/ObjectLook.h"

#include <array>

class KWndObjectMatrix : public KWndMovingImage {
public:
    static constexpr int kMaxUnits = 10;

    /// Reads the base keys and its own, not those of an image.
    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void PaintWindow() override;

    /// A UIOBJECT_CONTAINER: it decides where the icons come from and what a touch does.
    void SetContainerId(int nContainer) { m_nContainerId = nContainer; }
    /// A grid that is not active lies under a shadow.
    void SetActived(bool bActive);
    void EnablePickPut(bool bEnable) { SetStyle(OBJCONT_S_DISABLE_PICKPUT, !bEnable); }
    void EnableTracePutPos(bool bEnable) { SetStyle(OBJCONT_S_TRACE_PUT_POS, bEnable); }
    /// Whether it takes touches. Only after Init.
    void EnableTraceClick(bool bEnable);
    bool IsTraceClick() const { return pTouchListener && pTouchListener->IsEnabled(); }

    /// Each goes to the cell (DataX, DataY), and is not drawn when there is no such cell. False when none has a genre.
    bool AddObject(std::span<const KUiDraggedObject> objects);
    bool AddObject(const KUiDraggedObject& object) { return AddObject({&object, 1}); }
    /// Removes what lies in that object's cell.
    bool RemoveObject(const KUiDraggedObject& object);
    void Clear();
    using KWndWindow::GetObject;
    bool GetObject(KUiDraggedObject& object, int x, int y) const override;
    /// The object's index, or -1.
    int GetObjectAt(int x, int y) const;
    /// Asks the parent, by WND_N_OBJECT_MOVE, to move the object that was touched last to another cell.
    bool DropObject(int x, int y);

    /// In the node's own space.
    host::Rect GetCellRect(int nColumn, int nRow) const;

    /// The bag and the NPC shop build their look once for each change; clear this to have it built again.
    bool m_bVisualReady = false;

protected:
    bool onTouchBegan(const host::Touch& touch) override;
    void onTouchMoved(const host::Touch& touch) override;
    void onTouchEnded(const host::Touch& touch) override;

private:
    struct Cell {
        std::string iconName;
        host::RefPtr<host::Sprite> pIcon;
        host::RefPtr<KWndText> pCount;
        host::RefPtr<host::Node> pBorder;
        host::RefPtr<host::Node> pDots;
    };

    void CreateDropLight();
    /// Null for an object outside the grid.
    Cell* FindCell(const KUiDraggedObject& object);
    void StripCell(Cell& cell);
    void StripCells();
    void PaintObject(const KUiDraggedObject& object, Cell& cell);
    uint32_t GetTint(const KUiDraggedObject& object) const;
    void DrawCount(const KUiDraggedObject& object, Cell& cell);
    void DrawImage(std::string_view name, Cell& cell, const host::Rect& rect);
    void DrawGlow(const KUiDraggedObject& object, Cell& cell, const host::Rect& rect);
    void RefreshStackLabels();

    std::optional<tagPOINT> FindCellAt(host::Vec2 point) const;
    void CancelDescription(int nIndex) const;
    void ShowExtraBoxes(bool bShow);
    void FollowDrag(host::Vec2 point);
    void CreateDragImage();
    void EndDrag();
    void OnTap(const KUiDraggedObject& object, int nIndex);
    /// Unless the tap's messages brought another window in front of `pFront`, the visible front of the layer before
    /// them.
    void Describe(const KUiDraggedObject& object, int nIndex, const KWndWindow* pFront);

    int m_nContainerId = 0;
    int m_nNumUnitHori = 1;
    int m_nNumUnitVert = 1;
    int m_nBoxSize = 1;
    std::vector<KUiDraggedObject> m_Objects;
    std::vector<Cell> m_Cells; ///< Row by row; none before Init.
    KQualityBorders m_Borders;
    host::RefPtr<host::DrawNode> m_pTints;

    host::RefPtr<host::TouchListener> pTouchListener;
    int m_nTouchId = 0; ///< Of the finger that came down last; the others are not followed.
    host::Vec2 m_TouchStartPoint;
    int m_nMouseOverObj = -1;
    KTapTimer m_Taps;
    host::RefPtr<host::Sprite> m_pDragImage;
    host::RefPtr<host::Sprite> m_BGLight;
    std::array<KWndImage, 5> m_ExtraBox; ///< Where a dragged item is thrown away, then the four quick-use slots.
};
