// The open market's filter, sort and attribute menus, and the search that waits for a pause in typing.

#include "graphics/font/AsfMeasure.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/MarketTexts.h"
#include "widgets/list/KPopupMenu.h"

namespace {

// The filters use menu ids 0 to 4, their index in m_FilterBtn, so the other two menus start after
// them. OnMenuSelected tells the menus apart by these ids.
constexpr int kSortMenu = 5;
constexpr int kAttrMenu = 6;
// Counts include entry 0, the choice that filters nothing. They bound both the texts fetched for a
// menu and the selections accepted from it.
constexpr std::array<int, KUiChoTroi::kFilters> kFilterItems{6, 11, 6, 3, 10};
constexpr std::array<CtText, KUiChoTroi::kFilters> kFilterTexts{CtText::Attr0, CtText::Level0, CtText::Series0,
                                                                CtText::Sex0, CtText::Kind0};
constexpr int kSortItems = 4;
constexpr char kSearchTimer[] = "ChoTroiSearch";
constexpr float kSearchDelay = 0.35f;
constexpr int kMenuFont = 16;
constexpr int kMenuItemHeight = 50;
constexpr int kMinMenuWidth = 280;
constexpr uint32_t kChosenColor = CtRgb(255, 215, 0);
constexpr uint32_t kAnyColor = CtRgb(220, 220, 220);

// Text i is reached as an offset from the first, so the texts of one menu must follow each other
// in CtText.
std::vector<std::string> TextsFrom(CtText first, int nCount)
{
    std::vector<std::string> texts;
    for (int i = 0; i < nCount; ++i)
        texts.push_back(CtTx(first, i));
    return texts;
}

// Selections count from 1, as 0 means no attribute: selection 3 is attribute 2. A selection past
// the end of the current list falls back to the menu's "none" text instead of reading outside it.
std::string AttrCaption(int nSel)
{
    if (nSel == 0)
        return CtTx(CtText::AttrNone);
    return nSel <= CtAttrCount() ? CtAttrName(nSel - 1) : CtTx(CtText::AttrMenuNone);
}

} // namespace

void KUiChoTroi::PopupFilter(int nFilter)
{
    if (nFilter < 0 || nFilter >= kFilters)
        return;
    PopupMenu(nFilter, m_FilterBtn[nFilter], TextsFrom(kFilterTexts[nFilter], kFilterItems[nFilter]),
              m_nFilterSel[nFilter]);
}

void KUiChoTroi::PopupSort()
{
    PopupMenu(kSortMenu, m_SortBtn, TextsFrom(CtText::Sort0, kSortItems), m_nSortSel);
}

void KUiChoTroi::PopupAttr()
{
    // The names must be loaded before CtAttrCount is used for the items.
    CtLoadAttrNames();
    std::vector<std::string> items{CtTx(CtText::AttrMenuNone)};
    for (int i = 0; i < CtAttrCount(); ++i)
        items.push_back(CtAttrName(i));
    PopupMenu(kAttrMenu, m_AttrBtn, items, m_nAttrSel);
}

void KUiChoTroi::PopupMenu(int nMenuId, KWndWindow& button, const std::vector<std::string>& items, int nSelected)
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(items.size()));
    int nWidest = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // The width is measured on the text after the cut to 127 bytes, so it matches what the
        // menu holds.
        menu.Items[i].szData = items[i].substr(0, 127);
        nWidest = std::max(nWidest, MeasureAsfTextWidth(menu.Items[i].szData, kMenuFont));
    }
    menu.byFontSize = kMenuFont;
    menu.nItemHeight = kMenuItemHeight;
    menu.nSelectedItem = nSelected;
    menu.m_StyleDraw = KPopupMenuData::kAnchored;
    const tagSIZE size = button.GetSize();
    const int nScreenW = static_cast<int>(Wnd_GetVisibleSize().width);
    // With a button 200 wide and a widest text of 300, the menu is 348 wide; on a screen 320 wide
    // it is held to 296.
    menu.nItemWidth = std::min(std::max({static_cast<int>(size.cx), nWidest + 48, kMinMenuWidth}), nScreenW - 24);
    KPopupMenu::Popup(std::move(menu), this, static_cast<uint32_t>(nMenuId));
    const tagPOINT at = button.GetPosition();
    // The window's position counts up from the bottom of the screen, the button's y down from the
    // window's top. A window at 100 with height 600 and a button at y 50, 40 high, gives 610, the
    // button's lower edge.
    KPopupMenu::SetAnchor(m_Left + at.x, m_Top + m_Height - at.y - size.cy, size.cy);
}

void KUiChoTroi::OnMenuSelected(int nMenu, int nSel)
{
    if (nSel < 0)
        return;
    if (nMenu == kSortMenu) {
        if (nSel >= kSortItems)
            return;
        m_nSortSel = nSel;
    } else if (nMenu == kAttrMenu) {
        // The "none" item comes before the attributes, so a selection equal to the count is the
        // last attribute and is valid.
        if (nSel > CtAttrCount())
            return;
        m_nAttrSel = nSel;
    } else if (nMenu >= 0 && nMenu < kFilters) {
        if (nSel >= kFilterItems[nMenu])
            return;
        m_nFilterSel[nMenu] = nSel;
    } else {
        return;
    }
    RefreshFilterColors();
    // The old page number belonged to the old result, so the list starts again at the first page.
    // Choosing the same item again reloads too.
    m_nPage = 0;
    ReloadList();
}

void KUiChoTroi::RefreshFilterColors()
{
    for (int n = 0; n < kFilters; ++n) {
        const int nSel = m_nFilterSel[n];
        m_FilterBtn[n].SetLabelColor(nSel != 0 ? kChosenColor : kAnyColor);
        // The clamp keeps the caption inside its own menu's texts, as the next offset would belong
        // to another one.
        m_FilterBtn[n].SetLabel(CtTx(kFilterTexts[n], std::clamp(nSel, 0, kFilterItems[n] - 1)));
    }
    m_SortBtn.SetLabelColor(m_nSortSel != 0 ? kChosenColor : kAnyColor);
    m_SortBtn.SetLabel(CtTx(CtText::Sort0, std::clamp(m_nSortSel, 0, kSortItems - 1)));
    m_AttrBtn.SetLabelColor(m_nAttrSel != 0 ? kChosenColor : kAnyColor);
    m_AttrBtn.SetLabel(AttrCaption(m_nAttrSel));
}

void KUiChoTroi::RestartSearch()
{
    // Dropping the waiting timer makes each call start the delay afresh: calls at 0, 0.2 and 0.3
    // seconds lead to one search, at about 0.65.
    StopSearch();
    ScheduleOnce(kSearchTimer, kSearchDelay, [this](float) {
        // The timer does nothing if this window is no longer the current one when it fires.
        if (m_pSelf != this)
            return;
        m_nPage = 0;
        ReloadList();
    });
}

void KUiChoTroi::StopSearch()
{
    Unschedule(kSearchTimer);
}
