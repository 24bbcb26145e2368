// The messages that windows send each other through KWndWindow::WndProc.
//
// A message is an id, `uParam`, `nParam` and `nExtra`. Both parameters may carry an address: put it in with ToParam
// and take it out with FromParam. Unless a line below says otherwise, `uParam` is the window that reports.
#pragma once

#include <cstdint>

enum WND_MESSAGE : uint32_t {
    WND_M_WHEEL = 0x20A,
    WND_M_HOVER = 0x2A1,

    WND_N_DIALOG_RESULT = 0x501,           ///< The requester's own value; the answer, often -1 for "cancelled".
    WND_N_POPUPMENU_SELECT = 0x502,        ///< The caller; its value << 16 | the item's id.
    WND_N_POPUPMENU_ANCHOR_SELECT = 0x503, ///< The same, for a tap on a picture inside the item.
    WND_M_POINTER_LEAVE = 0x507,
    WND_M_SYSMSG_SHOW = 0x508,
    WND_M_SYSMSG_CLEAR = 0x509,
    WND_M_SETFOCUS = 0x50A,  ///< The former focus.
    WND_M_KILLFOCUS = 0x50B, ///< The new focus; the value given to Wnd_SetFocusWnd.
    WND_M_CAPTURE_CHANGED = 0x50C,
    WND_N_CHILD_EVENT = 0x50E,

    WND_N_OBJECT_MOVE = 0x511,     ///< Two ITEM_PICKDROP_PLACE*: from, to.
    WND_N_OBJECT_OPERATE = 0x512,  ///< A KUiDraggedObject* that lasts for the call; the box or grid.
    WND_N_OBJECT_ACTIVATE = 0x513, ///< The same. A quick-use box sends null and itself, a skill box itself and 0.
    WND_N_WND_MOVED = 0x514,       ///< nParam: dy << 16 | dx & 0xFFFF.
    WND_N_PASSWORD_CHANGE = 0x515, ///< The old number; the new one.

    WND_N_BUTTON_CLICK = 0x565, ///< nParam: WNDBTN_F_CHECKED or 0.
    WND_N_BUTTON_DOWN = 0x566,
    WND_N_BUTTON_RDOWN = 0x567,
    WND_N_BUTTON_HOLD = 0x568,
    WND_N_BUTTON_DBLCLICK = 0x569,
    WND_N_OBJECT_TAP = 0x56A, ///< As WND_N_OBJECT_OPERATE, for a first tap in the bag.
    WND_N_TEXT_SET = 0x56B,   ///< nParam: the text.

    WND_N_SCROLL_CHANGE = 0x5C9, ///< nParam: the bar's value.
    WND_N_EDIT_CHANGE = 0x62D,
    WND_N_EDIT_COMMIT = 0x62E,

    WND_N_LIST_SELECT = 0x691,      ///< nParam: the key or the message index. nExtra: a row's link or tag.
    WND_N_MSGLIST_CLICK = 0x692,    ///< nParam: the tag of the row's button.
    WND_N_MSGLIST_DBLCLICK = 0x693, ///< nParam: the line.
    WND_N_MSGLIST_HOVER = 0x695,    ///< nParam: the line, negative for none.
    WND_N_MSGLIST_PRESS = 0x696,    ///< nParam: the message index. nExtra: the row's item link.
    WND_N_PAGE_ACTIVATE = 0x697,    ///< nParam: the page's index.
    WND_N_ANIMATION_END = 0x698,
};

inline uintptr_t ToParam(const void* pAddress)
{
    return reinterpret_cast<uintptr_t>(pAddress);
}

template <class T>
T* FromParam(uintptr_t uParam)
{
    return reinterpret_cast<T*>(uParam);
}
