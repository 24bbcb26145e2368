// The one popup menu. A window describes it, pops it up with a small value of its own, places it, and hears of the
// choice by WND_N_POPUPMENU_SELECT. It is drawn from the next Wnd_RenderWindows on. Engine thread only.
//
//     KPopupMenuData menu = KPopupMenu::InitMenuData(2);
//     menu.Items[0].szData = ...;
//     KPopupMenu::Popup(std::move(menu), this, kMyMenu);
//     KPopupMenu::SetPos(x, y);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KWndWindow;

enum POPUPMENU_FLAG : uint16_t {
    PM_F_HAVE_HEAD_TAIL_IMG = 1,
    PM_F_ZOOM_SELECTED_ITEM = 2,
    PM_F_TAB_SPLIT_ITEM_TEXT = 4, ///< A tab splits an item into a left and a right part.
    PM_F_HAVE_ITEM_SEPARATOR = 8,
    PM_F_CANCEL_BY_CALLER = 32, ///< A choice leaves the menu open.
};

struct KPopupMenuItem {
    std::string szData; ///< Encoded; at most 127 bytes are kept.
    uint32_t uBgColor = 0;
    uint32_t uColor = 0; ///< 0: the theme's.
    uint16_t uID = 0;    ///< What is reported.
};

/// Carried for the caller: the menu draws with its own colours and those of its items.
struct KPopupMenuColors {
    uint32_t uBorderLineColor = 0xFF000000;
    uint32_t uSelItemBgColor = 0x0A202020;
    uint32_t uTextColor = 0xFFFFFFFF;
    uint32_t uTextBorderColor = 0xFF000000;
    uint32_t uSelTextColor = 0xFFE0E0E0;
    uint32_t uSelTextBorderColor = 0xFF000000;
};

/// Positions are in screen points, y up.
struct KPopupMenuData : KPopupMenuColors {
    static constexpr int kNotPlaced = -607;
    static constexpr int kThemeIndent = 255;
    static constexpr int kAnchored = 1;

    int nX = kNotPlaced; ///< The lower-left corner of the first item, or of the anchor.
    int nY = kNotPlaced;
    int nXX = kNotPlaced;    ///< The height of the anchor.
    int nItemWidth = 0;      ///< 0: as the texts need.
    int nItemRightWidth = 0; ///< Negative: as the right parts need.
    int nItemHeight = 0;     ///< 0: as the texts need.
    int nSelectedItem = -1;
    uint16_t usMenuFlag = 0;
    uint8_t byFontSize = 16;
    uint8_t byItemTitleUpSpace = 1;
    int nItemTitleIndent = kThemeIndent;
    int m_StyleDraw = 0; ///< kAnchored, or anything else for a column of buttons that grows upwards.
    std::vector<KPopupMenuItem> Items;
};

/// The nParam of the menu's two messages.
struct KPopupMenuChoice {
    explicit KPopupMenuChoice(intptr_t nParam)
        : uCallerParam(static_cast<uint16_t>(nParam >> 16)), uID(static_cast<uint16_t>(nParam))
    {
    }

    uint16_t uCallerParam;
    uint16_t uID;
};

class KPopupMenu {
public:
    static void LoadTheme(std::string_view schemeFolder);
    /// Empty items with the ids 0, 1, 2 and on, in the theme's colours.
    static KPopupMenuData InitMenuData(int nNumItem);

    /// Replaces the open menu, whose caller is not told. A menu without items only closes it.
    static void Popup(KPopupMenuData menu, KWndWindow* pCaller, uint32_t uParam);
    static void SetPos(int x, int y);
    /// Makes it a framed list below or above a button, which scrolls when it must and closes at a tap outside.
    static void SetAnchor(int x, int nBottom, int nBtnH);
    /// Closes it without a message.
    static void Cancel();
    /// With `bApply` the item is also chosen. False when there is no such item.
    static bool SelectItem(int nIndex, bool bApply);
    /// The same, reported as a tap on the item's picture.
    static bool SelectItemPicture(int nIndex, bool bApply);

    /// Null while no menu is open.
    static KPopupMenuData* GetMenu();
    static KWndWindow* GetCaller();
    static uint32_t GetCallerParam();
    static int GetMenuHeight();

    /// For the window station.
    static void PaintMenu();
    static void OnWndDelete(const KWndWindow* pWnd);
};
