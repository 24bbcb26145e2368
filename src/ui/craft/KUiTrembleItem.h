// The gem assembling window: an item, one gem of each element, a level gem, a spirit gem and four further stones, all
// of the put-item room that the server fills. The assemble button shakes the window for fifty heartbeats, after which
// it closes and answers the server's pending question with 0; the close button answers 1. The server judges the
// materials. Engine thread only.
//
// | file                      | sections                                                                        |
// |---------------------------|---------------------------------------------------------------------------------|
// | \Ui\Ui3\UiTrembleItem.ini | Main, Item, GemGold, GemWood, GemWater, GemFire, GemEarth, GemLevel, GemSpirit, |
// |                           | Effect, Assemble, Close, Shadow_0 to Shadow_3, MoreBox_0 to MoreBox_3           |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KUiDraggedObject.h"

#include <array>

/// An animation that tells its frames.
class KCanGetNumImage : public KWndMovingImage {
public:
    int GetCurrentFrame() const { return GetFrame(); }
};

class KUiTrembleItem : public KGameWindow<KUiTrembleItem, KWndMovingImage> {
public:
    enum THIS_INTERFACE_STATUS {
        STATUS_WAITING_MATERIALS,
        STATUS_BEGIN_TREMBLE,
        STATUS_TREMBLING,
        STATUS_CHANGING_ITEM,
        STATUS_FINISH,
    };
    /// The answers to the server's question.
    enum Answer { kAssembled, kClosed };

    KUiTrembleItem();

    /// Makes the window if need be and readies it for materials; the boxes keep what they hold.
    static KUiTrembleItem* OpenWindow();
    /// Hides, or destroys; answers nothing.
    static void CloseWindow(bool bDestroy);
    /// A change of the put-item room, while the window shows.
    static void OnObjectChanged(const KUiObjAtRegion& item, bool bAdd);

    void UpdateItem(int h, int v, unsigned uGenre, unsigned uId, bool bAdd);
    void OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos);
    void Breathe() override;

    KWndObjectBox m_GemSpirit;
    KWndObjectBox m_GemWater;
    KWndObjectBox m_GemEarth;
    KWndObjectBox m_GemLevel;
    KWndObjectBox m_GemFire;
    KWndObjectBox m_GemGold;
    KWndObjectBox m_GemWood;
    KWndObjectBox m_Item;
    KWndButton m_Confirm;
    KWndButton m_Cancel;
    KCanGetNumImage m_TrembleEffect;
    std::array<KWndImage, 4> m_MoreBoxShadow;
    std::array<KWndObjectBox, 4> m_GemStone;
    int m_nStatus = STATUS_WAITING_MATERIALS;
    int m_Loop = 0; ///< Heartbeats of the shaking.

private:
    struct Cell {
        int h;
        int v;
    };

    void OnAssemble();
    void OnClose();
    /// Null for a cell without a box.
    KWndObjectBox* BoxAt(Cell cell);
    std::optional<Cell> CellOf(const KWndWindow* pBox);
    /// Every box with its cell of the room.
    std::array<std::pair<KWndObjectBox*, Cell>, 12> Boxes();
};
