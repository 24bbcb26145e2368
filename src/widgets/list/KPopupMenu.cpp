#include "widgets/list/KPopupMenu.h"

#include "base/container/NoDestroy.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "graphics/font/AsfMeasure.h"
#include "widgets/list/PopupMenuView.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr size_t kMaxItemLength = 127;
constexpr uint8_t kBackgroundAlpha = 0x0A;
constexpr int kTabColumns = 3;

struct Theme {
    KPopupMenuColors colors;
    uint32_t uItemBgColor = 0x0A404040;
    bool bHasImage = false;
    int nImgHeight = 0;
    int nIndent = 0;
};

struct MenuState {
    Theme theme;
    std::optional<KPopupMenuData> menu;
    KWndWindow* pCaller = nullptr;
    uint32_t uCallerParam = 0;
    bool bIsShowMenu = false;
    PopupMenuNodes nodes;
};

/// Never destroyed: windows that are globals still come by when the program ends.
MenuState& State()
{
    static NoDestroy<MenuState> s_State;
    return s_State.value;
}

/// In lines and in columns of half the font size, and in points as the glyphs are drawn, which may be wider.
struct TextExtent {
    int nLines = 0;
    int nColumns = 0;
    int nDrawnWidth = 0;

    void Include(std::string_view text, int nFontSize)
    {
        int nLongest = 0;
        nLines = std::max(nLines, TGetEncodedTextLineCount(text, 0, nLongest, nFontSize));
        nColumns = std::max(nColumns, nLongest);
        std::string plain(text);
        TRemoveCtrlInEncodedText(plain);
        for (std::string_view rest = plain; !rest.empty();) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            nDrawnWidth = std::max(nDrawnWidth, MeasureAsfTextWidth(line, nFontSize));
            rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        }
    }
};

void FitItemsToTexts(KPopupMenuData& menu)
{
    const int nFont = menu.byFontSize;
    const bool bTabSplit = menu.usMenuFlag & PM_F_TAB_SPLIT_ITEM_TEXT;
    TextExtent whole;
    TextExtent right;
    for (const KPopupMenuItem& item : menu.Items) {
        whole.Include(item.szData, nFont);
        if (const int nTab = TFindSpecialCtrlInEncodedText(item.szData, 0, KTC_TAB); bTabSplit && nTab >= 0)
            right.Include(std::string_view(item.szData).substr(nTab + 1), nFont);
    }

    // Half the font size is the least a column takes; the bitmap font's glyphs often take more, and an item that is
    // narrower or lower than its text would let the text hang over its neighbours and past the part that hears taps.
    if (menu.nItemRightWidth < 0)
        menu.nItemRightWidth = std::max(right.nColumns * nFont / 2, right.nDrawnWidth);
    if (menu.nItemWidth == 0) {
        const int nTab = kTabColumns * nFont / 2;
        menu.nItemWidth = 2 * menu.nItemTitleIndent +
                          (bTabSplit ? std::max((whole.nColumns + kTabColumns) * nFont / 2, whole.nDrawnWidth + nTab)
                                     : menu.nItemRightWidth + std::max(whole.nColumns * nFont / 2, whole.nDrawnWidth));
    }
    if (menu.nItemHeight == 0) {
        const int nSeparator = menu.usMenuFlag & PM_F_HAVE_ITEM_SEPARATOR ? 1 : 0;
        menu.nItemHeight =
            whole.nLines * std::max(nFont, MeasureAsfLineHeight(nFont)) + 2 * menu.byItemTitleUpSpace + nSeparator;
    }
    menu.nItemHeight = std::max(menu.nItemHeight, 1);
}

bool Choose(int nIndex, bool bApply, uint32_t uMsg)
{
    KPopupMenuData* pMenu = KPopupMenu::GetMenu();
    if (!pMenu || nIndex < 0 || nIndex >= std::ssize(pMenu->Items))
        return false;
    pMenu->nSelectedItem = nIndex;
    if (!bApply)
        return true;

    KWndWindow* pCaller = State().pCaller;
    const uint32_t uChoice = State().uCallerParam << 16 | pMenu->Items[nIndex].uID;
    if (!(pMenu->usMenuFlag & PM_F_CANCEL_BY_CALLER))
        KPopupMenu::Cancel();
    if (pCaller)
        pCaller->WndProc(uMsg, ToParam(pCaller), uChoice, 0);
    return true;
}

} // namespace

void KPopupMenu::LoadTheme(std::string_view schemeFolder)
{
    const auto pIni = Wnd_OpenScheme(schemeFolder, "弹出说明文字.ini"_gbk);
    if (!pIni)
        return;
    const auto read = [&](std::string_view key, uint8_t byAlpha = 0) -> uint32_t {
        const auto text = pIni->Find("Menu", key);
        return text ? WithAlphaByte(GetColor(*text), byAlpha) : 0;
    };
    State().theme = {
        .colors = {.uBorderLineColor = read("BorderLineColor"),
                   .uSelItemBgColor = read("SelItemBgColor", kBackgroundAlpha),
                   .uTextColor = read("TextColor"),
                   .uTextBorderColor = read("TextBorderColor"),
                   .uSelTextColor = read("SelTextColor"),
                   .uSelTextBorderColor = read("SelTextBorderColor")},
        .uItemBgColor = read("ItemBgColor", kBackgroundAlpha),
        .bHasImage = !pIni->GetString("Main", "Image").empty() && pIni->GetInteger("Main", "ImgWidth") > 0,
        .nImgHeight = std::max<int>(static_cast<int16_t>(pIni->GetInteger("Main", "ImgHeight")), 0),
        .nIndent = static_cast<int16_t>(pIni->GetInteger("Main", "Indent")),
    };
}

KPopupMenuData KPopupMenu::InitMenuData(int nNumItem)
{
    const Theme& theme = State().theme;
    KPopupMenuData menu{theme.colors};
    if (menu.uBorderLineColor != 0)
        menu.usMenuFlag = PM_F_HAVE_ITEM_SEPARATOR;
    for (int i = 0; i < nNumItem; ++i)
        menu.Items.push_back({.uBgColor = theme.uItemBgColor, .uID = static_cast<uint16_t>(i)});
    return menu;
}

void KPopupMenu::Popup(KPopupMenuData menu, KWndWindow* pCaller, uint32_t uParam)
{
    Cancel();
    if (menu.Items.empty() || (pCaller && pCaller->IsDestroying()))
        return;
    MenuState& state = State();
    if (!state.theme.bHasImage)
        menu.usMenuFlag &= ~PM_F_HAVE_HEAD_TAIL_IMG;
    if (menu.nItemTitleIndent == KPopupMenuData::kThemeIndent)
        menu.nItemTitleIndent = state.theme.nIndent;
    for (KPopupMenuItem& item : menu.Items)
        item.szData.resize(std::min(item.szData.size(), kMaxItemLength));
    FitItemsToTexts(menu);
    if (menu.nSelectedItem >= std::ssize(menu.Items))
        menu.nSelectedItem = -1;
    menu.nXX = menu.nX;

    state.menu = std::move(menu);
    state.pCaller = pCaller;
    state.uCallerParam = uParam;
}

void KPopupMenu::SetPos(int x, int y)
{
    if (KPopupMenuData* pMenu = GetMenu()) {
        pMenu->nX = x;
        pMenu->nY = y;
    }
}

void KPopupMenu::SetAnchor(int x, int nBottom, int nBtnH)
{
    SetPos(x, nBottom);
    if (KPopupMenuData* pMenu = GetMenu()) {
        pMenu->nXX = nBtnH;
        pMenu->m_StyleDraw = KPopupMenuData::kAnchored;
    }
}

void KPopupMenu::Cancel()
{
    MenuState& state = State();
    state.menu.reset();
    state.pCaller = nullptr;
    state.bIsShowMenu = false;
    for (const auto& pNode : std::exchange(state.nodes, {}))
        pNode->RemoveFromParent();
}

bool KPopupMenu::SelectItem(int nIndex, bool bApply)
{
    return Choose(nIndex, bApply, WND_N_POPUPMENU_SELECT);
}

bool KPopupMenu::SelectItemPicture(int nIndex, bool bApply)
{
    return Choose(nIndex, bApply, WND_N_POPUPMENU_ANCHOR_SELECT);
}

KPopupMenuData* KPopupMenu::GetMenu()
{
    return State().menu ? &*State().menu : nullptr;
}

KWndWindow* KPopupMenu::GetCaller()
{
    return State().pCaller;
}

uint32_t KPopupMenu::GetCallerParam()
{
    return State().uCallerParam;
}

int KPopupMenu::GetMenuHeight()
{
    const KPopupMenuData* pMenu = GetMenu();
    if (!pMenu)
        return 0;
    return static_cast<int>(pMenu->Items.size()) * pMenu->nItemHeight -
           (pMenu->usMenuFlag & PM_F_HAVE_ITEM_SEPARATOR ? 1 : 0) +
           (pMenu->usMenuFlag & PM_F_HAVE_HEAD_TAIL_IMG ? 2 * State().theme.nImgHeight : 0);
}

void KPopupMenu::PaintMenu()
{
    MenuState& state = State();
    host::Node* pTopNode = Wnd_GetTopNode();
    if (!state.menu || state.bIsShowMenu || !pTopNode)
        return;
    state.bIsShowMenu = true;
    state.nodes = state.menu->m_StyleDraw == KPopupMenuData::kAnchored
                      ? BuildAnchoredMenu(*state.menu)
                      : BuildButtonMenu(*state.menu, state.theme.colors.uTextColor);
    for (const auto& pNode : state.nodes)
        pTopNode->AttachChild(pNode, pNode->GetZOrder());
}

void KPopupMenu::OnWndDelete(const KWndWindow* pWnd)
{
    if (pWnd && pWnd == State().pCaller)
        Cancel();
}
