// How the open market shows its page: item pictures, row bars with the selection, the cells, badges, headings and
// the loading indicator. The cells are rebuilt in every paint, so the time left counts down by itself.

#include "base/text/Literals.h"
#include "base/time/KTimer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "graphics/font/AsfMeasure.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/MarketTexts.h"
#include "widgets/control/Spinner.h"

namespace {

// Drawing order in the window: item pictures at 7 lie under the cells at 8, badges at 9 lie above
// both, and the loading indicator at 40 lies over these three.
constexpr int kCellZOrder = 8;
constexpr int kBadgeZOrder = 9;
constexpr int kItemZOrder = 7;
constexpr int kHeadFont = 12;
// The two cell limits count bytes and cut the text before it is measured against a column.
constexpr size_t kMaxCellBytes = 79;
constexpr size_t kMaxShortCell = 47;
constexpr int kMaxStackName = 71;
// The raise is in design units and goes through Sx. The gap, the smallest stacked font and the
// edge width below are used as they stand, at whatever size the window has.
constexpr int kRaise = 4;
constexpr int kStackGap = 2;
constexpr int kMinStackFont = 6;
constexpr int kEdgeWidth = 3;
constexpr char kLoadingName[] = "ChoTroiLoading";
constexpr int kLoadingZOrder = 40;
constexpr host::Color kSelectedBar{10, 92, 36, 240};
constexpr host::Color kPlainBar{128, 128, 128, 200};

host::HAlign HorizontalOf(int n)
{
    // Numbers other than 1 and 2 fall back to the left. VerticalOf reads the same numbers as
    // centre, bottom and top, so callers pass one kind of number for both axes.
    return n == 1 ? host::HAlign::Center : n == 2 ? host::HAlign::Right : host::HAlign::Left;
}

host::VAlign VerticalOf(int n)
{
    return n == 1 ? host::VAlign::Center : n == 2 ? host::VAlign::Bottom : host::VAlign::Top;
}

std::string TimePart(uint32_t uValue, const std::string& unit, bool bFirst)
{
    // Number and unit are joined directly, so a space between them has to come from the unit's
    // text. Parts after the first bring their own separating space.
    return (bFirst ? "" : " ") + std::to_string(uValue) + unit;
}

} // namespace

// Skips leading blanks and tabs, then reads digits up to the first other byte: "  120 xu" gives
// 120. Text without a leading digit gives 0, which cannot be told from a real 0; CtWholeNumber
// makes that difference.
int64_t CtLeadingNumber(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    int64_t nValue = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Tested before the multiplication, since signed overflow is undefined. With
        // 922337203685477580 read so far, a 7 still fits and gives INT64_MAX itself, while an 8
        // returns INT64_MAX early.
        if (nValue > (INT64_MAX - (c - '0')) / 10)
            return INT64_MAX;
        nValue = nValue * 10 + (c - '0');
    }
    return nValue;
}

std::optional<uint64_t> CtWholeNumber(std::string_view text)
{
    // Signs, blanks and an empty text are refused here, so what reaches CtLeadingNumber is digits
    // throughout. A number too long for it comes back as INT64_MAX rather than as no value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return static_cast<uint64_t>(CtLeadingNumber(text));
}

std::string CtPriceText(uint32_t uPrice, uint8_t byCurrency)
{
    // A price in xu shows as it is. In the other currency it is counted in units of 10000 and the
    // division drops the rest, so 25000 shows as 2.
    const bool bXu = byCurrency == ct_cur_xu;
    std::string text =
        std::to_string(bXu ? uPrice : uPrice / 10000) + " " + CtTx(bXu ? CtText::UnitXu : CtText::UnitVan);
    text.resize(std::min(text.size(), kMaxShortCell));
    return text;
}

uint32_t CtPriceColor(uint8_t byCurrency)
{
    return byCurrency == ct_cur_xu ? kCtXuColor : kCtSilverColor;
}

// Shows at most two parts, from the largest down, and leaves out parts that are 0. 90061 seconds
// are 1 day, 1 hour and 1 minute and show as day and hour; 86520 seconds show as 1 day and 2
// minutes.
std::string CtTimeText(uint32_t s)
{
    // Less than a minute would leave no part to show, so it reads as expired. From 60 seconds on
    // at least one part is present.
    if (s < 60)
        return CtTx(CtText::Expired);
    std::string text;
    int nParts = 0;
    if (s / 86400 >= 1) {
        text += TimePart(s / 86400, CtTx(CtText::Day), nParts++ == 0);
    }
    if (s % 86400 / 3600 >= 1)
        text += TimePart(s % 86400 / 3600, CtTx(CtText::Hour), nParts++ == 0);
    // Minutes are the one part that can come third, so the limit of two is tested here alone.
    if (s % 3600 / 60 >= 1 && nParts < 2)
        text += TimePart(s % 3600 / 60, CtTx(CtText::Minute), nParts++ == 0);
    text.resize(std::min(text.size(), kMaxShortCell));
    return text;
}

CtBadge CtBadgeStyle(int nBadge)
{
    switch (nBadge) {
    case 1: return {CtTx(CtText::BadgeFast), {192, 96, 0, 255}};
    case 2: return {CtTx(CtText::BadgeMany), {42, 95, 184, 255}};
    case 3: return {CtTx(CtText::BadgeNew), {38, 138, 64, 255}};
    case 4: return {CtTx(CtText::BadgeTrust), {160, 126, 16, 255}};
    // The empty text is the sign for no badge: RefreshRow tests it to choose between the stacked
    // and the plain layout.
    default: return {{}, {0, 0, 0, 0}};
    }
}

// The result is a view into the caller's text, so that text must outlive it. At least one byte is
// kept even when it is wider than the space.
std::string_view CtFitPrefix(std::string_view s, int nWidth, int nFont)
{
    if (MeasureAsfTextWidth(s, nFont) <= nWidth)
        return s;
    if (nWidth < 4)
        return s.substr(0, 1);
    // The longest prefix that fits, by bisection.
    size_t nFits = 1;
    size_t nTooLong = s.size();
    // Throughout the loop nFits is taken to fit and nTooLong is known not to. With 10 bytes of
    // which 6 fit, the pair goes from 1 and 10 to 5 and 10, 5 and 7, then 6 and 7, where it stops.
    while (nTooLong - nFits > 1) {
        const size_t nMiddle = (nFits + nTooLong) / 2;
        (MeasureAsfTextWidth(s.substr(0, nMiddle), nFont) <= nWidth ? nFits : nTooLong) = nMiddle;
    }
    return s.substr(0, nFits);
}

void CtRowText(KWndText& text, int x, int top, int w, int h, int nFont, uint32_t uColor, int hAlign, int vAlign,
               std::string_view s)
{
    // Empty text and a column without width both end here, which is how cells stay hidden while
    // the column edges are all 0.
    if (s.empty() || h < 4 || w < 4) {
        text.Hide();
        return;
    }
    s = s.substr(0, kMaxCellBytes);
    // Two pixels of the width are held back, so the text does not touch the edge of its column.
    const std::string_view shown = CtFitPrefix(s, w - 2, nFont);
    // Has to be compared before SetSize overwrites the old size.
    const bool bResized = text.GetSize() != tagSIZE{w, h};
    text.SetSize(w, h);
    text.SetPosition(x, top);
    text.m_nFontSize = nFont;
    text.SetAlignment(HorizontalOf(hAlign), VerticalOf(vAlign));
    text.SetZOrder(kCellZOrder);
    text.SetTextColor(uColor);
    // After a change of size the text is emptied first, so that the assignment below changes it
    // even when the words are the same as before.
    if (bResized)
        text.SetText({});
    text.SetText(shown);
    text.Show();
}

// Turns design units into window pixels by the ratio of the fitted width. Heights go through it
// too, which keeps the proportions: fitted to 640 of a design 1280 wide, a pitch of 56 becomes 28.
// Before a fitted width is known, values pass unchanged.
int KUiChoTroi::Sx(int nValue) const
{
    const int nDesignW = CtScheme().nDesignW;
    if (m_nFitW < 1 || nDesignW < 1)
        return nValue;
    // The product is taken in 64 bits so that it cannot overflow; the division cuts toward zero.
    return static_cast<int>(int64_t{nValue} * m_nFitW / nDesignW);
}

// Gives the shown rows their item pictures and names. The labels are refreshed last because the
// name cells show the szItem that is filled in here; without a core shell that refresh is the only
// step.
void KUiChoTroi::BindRowItems()
{
    if (g_pCoreShell) {
        const CtMetrics& m = CtScheme();
        const int nRowTop = m_bHistory ? m.nHistoryRowTop : m.nMarketRowTop;
        for (int j = 0; j < std::min(m_nRowCount, VisibleRows()); ++j) {
            KUiChoTroiRow& row = m_Rows[j];
            KWndObjectBox& box = m_ItemBox[j];
            // The listing carries the item's data, not an item of the game, so a temporary item is
            // made from it. The name, kind, light and picture below are asked for by its index.
            row.nItemIdx = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(row.Item)));
            // No item could be made: the glow and border of the slot's earlier item must not stay,
            // and the remaining steps need a valid index.
            if (row.nItemIdx == 0) {
                box.m_bForceItemGlow = false;
                box.ClearBlinkBorder();
                continue;
            }
            g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(row.szItem), row.nItemIdx);
            box.SetSize(Sx(m.nSlotSize), Sx(m.nSlotSize));
            box.SetPosition(Sx(m.nSlotLeft), Sx(nRowTop + j * m.nRowPitch + m.nSlotTop));
            box.SetZOrder(kItemZOrder);
            box.EnsureTouchListener();
            const int nKind = g_pCoreShell->GetKind(row.nItemIdx);
            // Kind 2 glows whatever its light; other kinds from 1 up glow if their light is at
            // least 1.
            box.m_bForceItemGlow = nKind == 2 || (nKind >= 1 && g_pCoreShell->GetLight(row.nItemIdx) >= 1);
            if (!box.m_bForceItemGlow)
                box.ClearBlinkBorder();
            box.HoldObject(CGOG_ITEM, row.nItemIdx, 1, 1);
            if (row.Item.nCount >= 2 && row.szItem.size() <= kMaxStackName)
                box.SetStackCount(std::to_string(row.Item.nCount));
            else if (row.Item.nCount < 2)
                box.DeleleStackCount();
            box.Show();
        }
    }
    RefreshRowLabels();
}

// Lays out headings, bars and cells from the metrics each time, so a new scheme, size, mode or
// selection shows at the next call without further notice.
void KUiChoTroi::RefreshRowLabels()
{
    const CtMetrics& m = CtScheme();
    const auto& cols = m_bHistory ? m.historyCols : m.marketCols;
    const int nRowTop = Sx(m_bHistory ? m.nHistoryRowTop : m.nMarketRowTop);
    const int nHeadTop = Sx(m_bHistory ? m.nHistoryHeaderTop : m.nMarketHeaderTop);
    const int nLine = MeasureAsfLineHeight(m.nRowFont);
    const int nTextH = std::max(m.nRowFont, nLine);
    // A row is never lower than its text plus 2. With text 15 high, a scaled pitch of 28 stays 28,
    // but a scaled pitch of 12 gives 17.
    const int nRowH = std::max(nTextH + 2, Sx(m.nRowPitch));

    static constexpr std::array<CtText, 5> kMarketHeads{CtText::ColItem, CtText::ColSeller, CtText::ColOrigin,
                                                        CtText::ColPrice, CtText::ColRemain};
    static constexpr std::array<CtText, 5> kHistoryHeads{CtText::ColItem, CtText::ColPrice, CtText::ColPartner,
                                                         CtText::ColTime, CtText::ColState};
    // The heading fills the space down to the first row, yet stays at least one line high if the
    // scheme puts the two close together or in reverse.
    const int nHeadH = std::max({nRowTop - nHeadTop, MeasureAsfLineHeight(kHeadFont), kHeadFont});
    for (int i = 0; i < 5; ++i) {
        CtRowText(m_ColHead[i], Sx(cols[i]), nHeadTop, Sx(cols[i + 1]) - Sx(cols[i]), nHeadH, kHeadFont, kCtHeadColor,
                  1, 1, CtTx(m_bHistory ? kHistoryHeads[i] : kMarketHeads[i]));
    }
    const int nShown = std::min(m_nRowCount, VisibleRows());
    for (int j = 0; j < kRowSlots; ++j) {
        host::ColorLayer& bar = *m_RowBar[j];
        // Slots past the last row still hold the cells of an earlier page, so the bar and the six
        // texts are hidden here.
        if (j >= nShown) {
            bar.SetVisible(false);
            for (KWndText* pText : {static_cast<KWndText*>(&m_RowName[j]), static_cast<KWndText*>(&m_RowSeller[j]),
                                    static_cast<KWndText*>(&m_RowOrigin[j]), static_cast<KWndText*>(&m_RowPrice[j]),
                                    static_cast<KWndText*>(&m_RowTime[j]), static_cast<KWndText*>(&m_RowBadge[j])})
                pText->Hide();
            continue;
        }
        const int nTop = nRowTop + Sx(j * m.nRowPitch);
        const int nBarW = std::max(Sx(cols[5]) - Sx(cols[0]), 4);
        // Two pixels are left free between one bar and the next, unless the bar would become lower
        // than 4.
        const int nBarH = nRowH - 2 < 4 ? nRowH : nRowH - 2;
        bar.SetContentSize({static_cast<float>(nBarW), static_cast<float>(nBarH)});
        // Layers are placed by their lower edge, counted up from the bottom, while nTop counts
        // down from the top. In a window 600 high, a bar 26 high at top 100 goes to 474.
        bar.SetPosition(static_cast<float>(Sx(cols[0])), static_cast<float>(m_Height - nTop - nBarH));
        const bool bSelected = j == m_nSelRow;
        bar.SetColor(bSelected ? kSelectedBar : kPlainBar);
        bar.SetOpacity(bSelected ? kSelectedBar.a : kPlainBar.a);
        // Top, bottom, left and right edge in the bar's own coordinates, where y also grows
        // upward: the first one sits at nBarH - kEdgeWidth.
        const std::array<host::Rect, 4> edges{
            {{0, static_cast<float>(nBarH - kEdgeWidth), static_cast<float>(nBarW), kEdgeWidth},
             {0, 0, static_cast<float>(nBarW), kEdgeWidth},
             {0, 0, kEdgeWidth, static_cast<float>(nBarH)},
             {static_cast<float>(nBarW - kEdgeWidth), 0, kEdgeWidth, static_cast<float>(nBarH)}}};
        for (int e = 0; e < 4; ++e) {
            host::ColorLayer& edge = *m_RowEdge[j][e];
            edge.SetContentSize({edges[e].width, edges[e].height});
            edge.SetPosition(edges[e].x, edges[e].y);
            edge.SetVisible(bSelected);
        }
        bar.SetVisible(true);
        RefreshRow(j, nTop, nRowH, nTextH);
    }
}

// Fills the cells of one row. Both modes use the same widgets, but history puts the price in the
// second column, the partner in the seller's widget and the state in the origin's.
void KUiChoTroi::RefreshRow(int j, int nTop, int nRowH, int nTextH)
{
    const CtMetrics& m = CtScheme();
    const KUiChoTroiRow& row = m_Rows[j];
    const auto& cols = m_bHistory ? m.historyCols : m.marketCols;
    const int nFont = m.nRowFont;
    const auto col = [&](int i) { return Sx(cols[i]); };
    const auto width = [&](int i) { return col(i + 1) - col(i); };
    const int nNameLeft = Sx(m.nNameLeft);
    // The name starts right of the slot at its own left edge, not at column 0, and ends 4 design
    // units before the second column.
    const int nNameW = col(1) - Sx(4) - nNameLeft;
    const std::string price = CtPriceText(row.dwPrice, row.byCurrency);

    if (m_bHistory) {
        m_RowBadge[j].Hide();
        CtRowText(m_RowName[j], nNameLeft, nTop, nNameW, nRowH, nFont, kCtWhite, 0, 1, row.szItem);
        CtRowText(m_RowPrice[j], col(1), nTop, width(1), nRowH, nFont, CtPriceColor(row.byCurrency), 1, 1, price);
        CtRowText(m_RowSeller[j], col(2), nTop, width(2), nRowH, nFont, kCtGrey, 1, 1, row.szSeller);
        // CtTimeText calls less than a minute expired, which here would be wrong for a state other
        // than 0. Such a row is lifted to 60 seconds and shows 1 minute.
        const uint32_t uSeconds = row.dwRemainSec < 60 && row.byState != 0 ? 60 : row.dwRemainSec;
        CtRowText(m_RowTime[j], col(3), nTop, width(3), nRowH, nFont, kCtGrey, 1, 1, CtTimeText(uSeconds));
        // The states' texts follow one another from StateSelling, so byState is an offset. A value
        // beyond the last gives an empty text, and the cell hides.
        const std::string state = row.byState < mkt_his_count ? CtTx(CtText::StateSelling, row.byState) : "";
        CtRowText(m_RowOrigin[j], col(4), nTop, width(4), nRowH, nFont, kCtHeadColor, 1, 1, state);
        return;
    }
    const uint32_t uLeft = RowRemainSec(row);
    const CtBadge badge = CtBadgeStyle(row.byBadge);
    const int nRaised = nTop - Sx(kRaise);
    if (!badge.text.empty()) {
        // The name and its badge stand one over the other within the row: on a short screen the rows are lower than
        // two lines of the list's font, and the pair takes a smaller one rather than run into the next row.
        int nStackFont = nFont;
        int nStackH = nTextH;
        // Two lines of 15 and the gap need 32. In a row of 30 the font drops step by step until
        // the pair fits, or until it reaches 6.
        while (nStackFont > kMinStackFont && 2 * nStackH + kStackGap > nRowH) {
            --nStackFont;
            nStackH = std::max(nStackFont, MeasureAsfLineHeight(nStackFont));
        }
        // Centres the pair in the row. The min keeps the offset from turning negative when the
        // pair is still too high at the smallest font.
        const int nNameTop = nTop + (nRowH - std::min(2 * nStackH + kStackGap, nRowH)) / 2 - Sx(kRaise);
        CtRowText(m_RowName[j], nNameLeft, nNameTop, nNameW, nStackH, nStackFont, kCtWhite, 0, 0, row.szItem);
        // Four pixels of margin on either side of the text, at least as wide as high, and no wider
        // than the name's column.
        const int nBadgeW = std::min(std::max(MeasureAsfTextWidth(badge.text, nStackFont) + 8, nStackH), nNameW);
        KWndText& badgeText = m_RowBadge[j];
        CtRowText(badgeText, nNameLeft, nNameTop + nStackH + kStackGap, nBadgeW, nStackH, nStackFont, kCtWhite, 1, 1,
                  badge.text);
        // Must follow CtRowText, which sets the cells' order of 8.
        badgeText.SetZOrder(kBadgeZOrder);
        host::ColorLayer& bg = *m_BadgeBg[j];
        bg.SetContentSize({static_cast<float>(nBadgeW), static_cast<float>(nStackH)});
        bg.SetColor(badge.background);
        bg.SetOpacity(255);
        bg.SetPosition(0, 0);
        bg.SetVisible(true);
    } else {
        CtRowText(m_RowName[j], nNameLeft, nRaised, nNameW, nRowH, nFont, kCtWhite, 0, 1, row.szItem);
        m_RowBadge[j].Hide();
    }
    CtRowText(m_RowSeller[j], col(1), nRaised, width(1), nRowH, nFont, kCtGrey, 1, 1, row.szSeller);
    CtRowText(m_RowOrigin[j], col(2), nRaised, width(2), nRowH, nFont,
              row.bySameServer ? kCtSameServer : kCtCrossServer, 1, 1,
              CtTx(row.bySameServer ? CtText::SameServer : CtText::CrossServer));
    CtRowText(m_RowPrice[j], col(3), nRaised, width(3), nRowH, nFont, CtPriceColor(row.byCurrency), 1, 1, price);
    CtRowText(m_RowTime[j], col(4), nRaised, width(4), nRowH, nFont,
              uLeft < kCtEndingBelowSec ? kCtEndingColor : kCtGrey, 1, 1, CtTimeText(uLeft));
}

// Replaces an indicator that is already up, so repeated calls do not pile up layers. The flag is
// set before the size checks and therefore holds even when the window is too small to draw
// anything.
void KUiChoTroi::ShowListLoading()
{
    RemoveChildByName(kLoadingName);
    m_LoadText.Hide();
    m_bListLoading = true;
    if (m_Width < 2 || m_Height < 2)
        return;
    const CtMetrics& m = CtScheme();
    // Without usable columns in the scheme the area is 200 wide from 38, and without a pitch 280
    // high, which is five rows of the default pitch of 56.
    const int nLeft = m.marketCols[0] < 1 ? 38 : m.marketCols[0];
    const int nRight = m.marketCols[5] > nLeft ? m.marketCols[5] : nLeft + 200;
    const int nAreaLeft = Sx(nLeft);
    const int nWidth = Sx(nRight) - nAreaLeft;
    const int nHeight = Sx(m.nRowPitch < 1 ? 280 : 5 * m.nRowPitch);
    const int nTop = Sx(m_bHistory ? m.nHistoryRowTop : m.nMarketRowTop);
    if (nWidth < 8 || nHeight < 8)
        return;
    auto pLayer = host::MakeRef<host::ColorLayer>(host::kTransparent,
                                                  host::Size{static_cast<float>(nWidth), static_cast<float>(nHeight)});
    pLayer->SetName(kLoadingName);
    pLayer->SetAnchor({0, 0});
    pLayer->SetPosition(static_cast<float>(nAreaLeft), static_cast<float>(m_Height - (nTop + nHeight)));
    // Claims only its own area: the tabs above it stay usable while a page loads.
    host::TouchListener* pListener = pLayer->AddTouchListener();
    // The listener belongs to the layer, so it keeps a plain pointer: a counted reference would
    // hold the layer alive through its own listener.
    host::ColorLayer* pRaw = pLayer;
    pListener->onBegan = [pRaw](const host::Touch& touch) {
        return pRaw->CanBeSeen() && pRaw->ContainsWorldPoint(touch.location);
    };
    // Touches in the area stop here and do not reach the rows underneath.
    pListener->SetSwallow(true);
    // The layer's y grows upward, so + 16 puts the spinner above the middle. The text below is
    // placed from the window's top, where + 8 puts it under the middle.
    pLayer->AttachChild(MakeSpinner({nWidth / 2.0f, nHeight / 2.0f + 16}, 26, 3.5f));
    AttachChild(pLayer, kLoadingZOrder);

    m_LoadText.m_nFontSize = 16;
    m_LoadText.SetSize(220, 28);
    m_LoadText.SetAlignment(host::HAlign::Center, host::VAlign::Center);
    m_LoadText.SetTextColor(CtRgb(255, 240, 180));
    m_LoadText.SetPosition(nAreaLeft + (nWidth - 220) / 2, nTop + nHeight / 2 + 8);
    m_LoadText.SetZOrder(kLoadingZOrder + 1);
    m_LoadText.SetText("Đang tải..."_tcvn);
    m_LoadText.BringToTop();
    m_LoadText.Show();
}

// The text is a widget of the window and not a child of the layer, so it has to be hidden on its
// own.
void KUiChoTroi::HideListLoading()
{
    m_bListLoading = false;
    RemoveChildByName(kLoadingName);
    m_LoadText.Hide();
    m_LoadText.SetText({});
}

void KUiChoTroi::PaintWindow()
{
    KWndShowAnimate::PaintWindow();
    SendPendingRequest();
    RefreshRowLabels();
}
