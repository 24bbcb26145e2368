/*
 * Builds the nodes of a popup menu from its data and leaves it to the caller to hang them in the
 * scene. One layout is a column of separate buttons, the first item lowest, with texts and
 * pictures as further nodes over them. The other is a framed list that reads from the top down
 * over a full-screen backdrop and scrolls when it is too tall. Positions are lower-left corners,
 * with y growing upwards. Item callbacks keep just the index and call KPopupMenu, so they hold no
 * reference to the menu data.
 */
#include "widgets/list/PopupMenuView.h"

#include "base/text/Text.h"
#include "host/scene/ColorLayer.h"
#include "host/widget/Button.h"
#include "host/widget/ScrollView.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/WndPicture.h"

namespace {

// The column of buttons.
constexpr int kButtonGap = 2;
constexpr int kContentOrder = 100;
// Moves the text of an item that has any picture, leading or not.
constexpr int kPictureIndent = 25;
constexpr int kLeadingPictureDrop = 20;

// The anchored list.
constexpr tagSIZE kDefaultRow{280, 50};
constexpr int kDefaultAnchorHeight = 32;
constexpr int kDefaultFontSize = 16;
constexpr int kRowGap = 4;
constexpr int kScreenMargin = 8;
constexpr int kScrollingMargin = 12;
constexpr int kFrameWidth = 3;
constexpr int kTextIndent = 16;
constexpr int kBackdropOrder = 190;
constexpr int kFrameOrder = 200;
constexpr host::Color kFrameColor{232, 188, 72};
constexpr host::Color kRowColor{42, 46, 40, 245};
constexpr host::Color kSelectedRowColor{16, 92, 36};
constexpr uint32_t kSelectedTextColor = 0xFFFFE6A0;

struct InlinePicture {
    uint16_t wIndex;
    host::Color tint;
    bool bLeading; ///< Nothing visible comes before it.
};

// Walks the encoded text unit by unit and gives each picture the colour in force where it stands.
// A unit whose span runs past the end of the text stops the scan, so no cut-off unit is decoded.
std::vector<InlinePicture> FindPictures(std::string_view text, host::Color baseColor)
{
    std::vector<InlinePicture> pictures;
    host::Color color = baseColor;
    // Cleared by the first visible character or picture. Colour codes leave it set, so a picture
    // after a mere colour change still leads.
    bool bLeading = true;
    while (!text.empty() && TGetUnitSpan(text.front()) <= std::ssize(text)) {
        // Widened as unsigned, because a plain char may be negative and would spoil the picture's
        // index: operands 0x34 and 0x12 give 0x1234.
        const auto at = [text](size_t index) { return static_cast<uint8_t>(text[index]); };
        if (at(0) == KTC_COLOR)
            color = {at(1), at(2), at(3)};
        else if (at(0) == KTC_COLOR_RESTORE)
            color = baseColor;
        else if (at(0) == KTC_INLINE_PIC)
            pictures.push_back({static_cast<uint16_t>(at(1) | at(2) << 8), color, std::exchange(bLeading, false)});
        else if (at(0) != KTC_INVALID && !TIsCtrlCode(text.front()))
            bLeading = false;
        text.remove_prefix(TGetUnitSpan(text.front()));
    }
    return pictures;
}

host::RefPtr<host::Button> MakeButton(const host::SpriteFrame& picture, std::function<void()> onClick)
{
    auto pButton = host::MakeRef<host::Button>();
    pButton->SetPicture(host::ButtonState::Normal, picture);
    pButton->SetClickCallback(std::move(onClick));
    return pButton;
}

// The zero anchor makes `corner` the node's lower-left corner. The reference in `nodes` keeps the
// node alive until the caller hangs it.
void Place(PopupMenuNodes& nodes, host::Node* pNode, host::Vec2 corner, int nOrder)
{
    pNode->SetAnchor({});
    pNode->SetPosition(corner);
    pNode->SetZOrder(nOrder);
    nodes.emplace_back(pNode);
}

// A leading picture is a plain sprite at the item's left; a later one is a button at its right
// edge that selects the picture instead of the item. Without a picture source or a loaded frame,
// nothing is added.
void AddPicture(PopupMenuNodes& nodes, const InlinePicture& picture, const host::Rect& item, int nIndex)
{
    const KWndFrame frame =
        g_pIInlinePicSink ? Wnd_LoadFrame(g_pIInlinePicSink->GetPicPath(picture.wIndex)) : KWndFrame();
    if (!frame)
        return;
    if (picture.bLeading) {
        Place(nodes, host::MakeRef<host::Sprite>(frame), {item.x, item.y - kLeadingPictureDrop}, kContentOrder);
    } else {
        const host::Size size = frame.GetSize();
        Place(nodes, MakeButton(frame, [nIndex] { KPopupMenu::SelectItemPicture(nIndex, true); }),
              {item.MaxX() - size.width, item.y + (item.height - size.height) / 2}, kContentOrder);
    }
    nodes.back()->SetColor(picture.tint);
}

/// The top edge of a list that fits the screen: below the anchor, else above it, else as high as it can go.
int PlaceListTop(const KPopupMenuData& menu, int nHeight, int nScreenHeight)
{
    // With the anchor at 100, its default height of 32 and a list 212 tall on a screen of 720, the
    // 92 free below are too few, so the top is 100 + 32 + 4 + 212 = 348. With the anchor at 600,
    // the list fits below and its top is 596.
    const int nAnchorTop = menu.nY + (menu.nXX > 0 ? menu.nXX : kDefaultAnchorHeight);
    const int nHighest = nScreenHeight - kScreenMargin;
    const int nTop = menu.nY - kScreenMargin >= nHeight ? menu.nY - kRowGap : nAnchorTop + kRowGap + nHeight;
    return std::max(std::min(nTop, nHighest), nHeight + kScreenMargin);
}

void AddRow(host::Node& list, const KPopupMenuData& menu, int nIndex, const host::Rect& row)
{
    const bool bSelected = nIndex == menu.nSelectedItem;
    auto* pRow = list.CreateChild<host::Layout>(row.GetSize());
    pRow->SetPosition(row.GetOrigin());
    pRow->SetBackgroundColor(bSelected ? kSelectedRowColor : kRowColor);
    pRow->SetTouchEnabled(true);
    pRow->SetClickCallback([nIndex] { KPopupMenu::SelectItem(nIndex, true); });

    const int nFontSize = menu.byFontSize != 0 ? menu.byFontSize : kDefaultFontSize;
    if (const auto pText =
            Wnd_CreateTextNode(menu.Items[nIndex].szData, nFontSize, bSelected ? kSelectedTextColor : kNoColor)) {
        // On the list rather than on the row, so that all rows are drawn before all texts, in two batches.
        pText->SetPosition(
            {kTextIndent, row.y + std::max(std::floor((row.height - pText->GetContentSize().height) / 2), 0.0f)});
        list.AttachChild(pText, 2);
    }
}

/// The first item's corner of a list of buttons that the caller placed: moved by as much as the list would
/// leave the screen, so that every item can be seen and tapped.
host::Vec2 ListOnScreen(const KPopupMenuData& menu)
{
    const host::Size view = Wnd_GetVisibleSize();
    const int nCount = static_cast<int>(menu.Items.size());
    // Empty items count too, since BuildButtonMenu leaves their places free. Three items of height
    // 40 take 3 * 42 - 2 = 124.
    const int nHeight = nCount * (menu.nItemHeight + kButtonGap) - kButtonGap;
    const int nX = std::max(std::min<int>(menu.nX, static_cast<int>(view.width) - menu.nItemWidth), 0);
    const int nY = std::max(std::min<int>(menu.nY, static_cast<int>(view.height) - nHeight), 0);
    return {static_cast<float>(nX), static_cast<float>(nY)};
}

} // namespace

PopupMenuNodes BuildButtonMenu(const KPopupMenuData& menu, uint32_t uDefTextColor)
{
    PopupMenuNodes nodes;
    const host::SpriteFrame background = Wnd_LoadAsset("PWRM_Ui/BtnSel2.png");
    const host::Vec2 first = ListOnScreen(menu);
    for (int i = 0; i < std::ssize(menu.Items); ++i) {
        const KPopupMenuItem& item = menu.Items[i];
        if (item.szData.empty())
            continue;
        const host::Rect rect(first.x, first.y + i * (menu.nItemHeight + kButtonGap), menu.nItemWidth,
                              menu.nItemHeight);
        Place(nodes, MakeButton(background, [i] { KPopupMenu::SelectItem(i, true); }), rect.GetOrigin(), 0);
        nodes.back()->SetContentSize(rect.GetSize());

        const uint32_t uColor = item.uColor != 0 ? item.uColor : uDefTextColor;
        const auto pictures = FindPictures(item.szData, GetColor3B(uColor));
        if (const auto pText = Wnd_CreateTextNode(item.szData, menu.byFontSize, uColor)) {
            const host::Vec2 offset(pictures.empty() ? 0 : kPictureIndent,
                                    std::floor((rect.height - pText->GetContentSize().height) / 2));
            Place(nodes, pText, rect.GetOrigin() + offset, kContentOrder);
        }
        for (const InlinePicture& picture : pictures)
            AddPicture(nodes, picture, rect, i);
    }
    return nodes;
}

PopupMenuNodes BuildAnchoredMenu(const KPopupMenuData& menu)
{
    const host::Size view = Wnd_GetVisibleSize();
    const tagSIZE screen{static_cast<int>(view.width), static_cast<int>(view.height)};
    const int nCount = static_cast<int>(menu.Items.size());
    const int nWidth = menu.nItemWidth > 0 ? menu.nItemWidth : kDefaultRow.cx;
    const int nRowHeight = menu.nItemHeight > 0 ? menu.nItemHeight : kDefaultRow.cy;
    const int nContentHeight = nCount * (nRowHeight + kRowGap) - kRowGap;
    // Ten default rows need 10 * 54 - 4 = 536. A screen of 480 leaves 456, so the list scrolls and
    // its top lies at 468.
    const int nHeight = std::min(nContentHeight, screen.cy - 2 * kScrollingMargin);
    const bool bScrolls = nHeight < nContentHeight;
    const int nLeft = std::max(std::min(menu.nX, screen.cx - nWidth - kScreenMargin), kScreenMargin);
    const int nTop = bScrolls ? screen.cy - kScrollingMargin : PlaceListTop(menu, nHeight, screen.cy);

    PopupMenuNodes nodes;
    // Covers the whole view beneath the frame, so that a tap beside the list cancels the menu.
    const auto pBackdrop = host::MakeRef<host::Layout>(view);
    pBackdrop->SetTouchEnabled(true);
    pBackdrop->SetClickCallback(KPopupMenu::Cancel);
    Place(nodes, pBackdrop, {}, kBackdropOrder);

    // Larger than the list by 3 on each side, it shows as a border and also through the gaps
    // between the rows.
    const auto pFrame =
        host::MakeRef<host::ColorLayer>(kFrameColor, host::Size(nWidth + 2 * kFrameWidth, nHeight + 2 * kFrameWidth));
    Place(nodes, pFrame, {nLeft - kFrameWidth, nTop - nHeight - kFrameWidth}, kFrameOrder);

    auto* pScroll = bScrolls ? pFrame->CreateChild<host::ScrollView>(host::Size(nWidth, nHeight)) : nullptr;
    host::Node* pContainer = pScroll ? pScroll : pFrame->CreateChild<host::Node>();
    pContainer->SetPosition({kFrameWidth, kFrameWidth});
    for (int i = 0; i < nCount; ++i) {
        // Rows go into the scroll view's inner node when there is one, as they have to move with
        // it. The first item gets the highest place: three default rows have their corners at 108,
        // 54 and 0.
        AddRow(pScroll ? pScroll->GetInner() : *pContainer, menu, i,
               {0, (nCount - 1 - i) * (nRowHeight + kRowGap), nWidth, nRowHeight});
    }
    if (pScroll) {
        // The inner size spans all rows, and the jump brings the first item into view, since it
        // has the greatest y.
        pScroll->SetInnerSize({nWidth, nContentHeight});
        pScroll->SetBounceEnabled(true);
        pScroll->SetScrollBarColor(kFrameColor);
        pScroll->JumpToTop();
    }
    return nodes;
}
