// All that the widgets ask of the user interface above them. Engine thread only.
//
// The UI shell derives from IWndShell and installs itself with Wnd_SetShell. Each default describes a user interface
// that lacks the window concerned, and holds while no shell is installed.
#pragma once

#include "core/shell/GameEnums.h"
#include "host/scene/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {
class Node;
}
class KWndObjectBox;
class KWndWindow;
struct GetMovePos;
struct ITEM_PICKDROP_PLACE;
struct KUiDraggedObject;

/// Where the player has put a control. Zeros stand for "not saved".
struct SEC_SAVE {
    std::string szKey;
    int32_t nLeft = 0;
    int32_t nTop = 0;
    float ScaleX = 0;
    float ScaleY = 0;
};

class IWndShell {
public:
    virtual ~IWndShell() = default;

    /// The folder of the current scheme, without a separator at its end.
    virtual std::string GetSchemeFolder() const { return {}; }
    virtual UISYS_STATUS GetStatus() const { return UIS_S_IDLE; }
    virtual void PlayButtonSound() {}
    virtual void PlayWindowSound() {}
    /// A button was pressed that does not keep the player's target.
    virtual void HideSelectedTarget() {}
    /// A position link in a message was pressed. The small map walks there, if it is shown.
    virtual void MoveToLinkedPosition(const GetMovePos& /*position*/) {}

    // ---- Controls that the player may rearrange

    virtual bool IsEditingLayout() const { return false; }
    /// Nothing while no account's file can be opened.
    virtual std::optional<SEC_SAVE> LoadCustomPos(std::string_view /*section*/) { return std::nullopt; }
    virtual void SaveCustomPos(const SEC_SAVE& /*place*/) {}
    virtual void OpenLayoutEditor() {}
    virtual void SelectInLayoutEditor(KWndWindow& /*control*/) {}

    // ---- Windows that act on a tapped item

    virtual void OpenItemActions(KWndWindow& /*caller*/, const KUiDraggedObject& /*object*/, int /*nContainer*/) {}
    /// Lays the action popup out beside the description panel, if the popup exists, shown or not.
    virtual void PlaceItemActions(host::Node* /*pPanel*/, int /*x*/, int /*y*/, bool /*bShow*/) {}
    /// The width that the action popup takes beside the description panel.
    virtual int ItemActionsWidth() const { return 0; }
    /// Whether the NPC's item dialogue took a tap at this point of the box.
    virtual bool TryHandleItemBoxClick(KWndObjectBox& /*box*/, host::Vec2 /*point*/) { return false; }
    virtual bool IsSignetOpen() const { return false; }
    virtual void EngraveItem(const KUiDraggedObject& /*object*/) {}
    /// Puts a bag item on quick-use slot 0 to 3, if the slots are shown.
    virtual void SetImmediItem(const ITEM_PICKDROP_PLACE& /*place*/, int /*nSlot*/) {}
    /// The last step of every Wnd_RenderWindows.
    virtual void DrawLinkedItemPreview() {}
};

/// Null removes the shell.
void Wnd_SetShell(IWndShell* pShell);
IWndShell& Wnd_Shell();
