// Keeps the text rows in step with the messages and the list's width.
#include "core/shell/CoreShell.h"
#include "widgets/list/KMessageRow.h"
#include "widgets/list/KWndMessageListBox.h"

namespace {

constexpr std::string_view kRelayoutTimer = "msg_relayout";
constexpr int kMinWidthChange = 12;

constexpr int kMinChatRows = 12;
constexpr int kMaxChatRows = 20;
constexpr int kSpareChatRows = 4;

constexpr host::Color kOfflineColor{3, 54, 66, 255};
constexpr host::Color kPositionLinkColor{39, 212, 105, 255};
constexpr host::Color kDamagedItemColor{255, 0, 0, 255};
constexpr host::Color kGoldItemColor{255, 217, 78, 255};
constexpr host::Color kVioletItemColor{204, 51, 255, 255};
constexpr host::Color kBlueItemColor{100, 100, 255, 255};

// The order decides: a damaged item stays red whatever its kind, and IsBlueItem is asked only
// about equipment.
host::Color GetItemLinkColor(int nItem)
{
    const int nGenre = g_pCoreShell->GetGenre(nItem);
    const int nKind = g_pCoreShell->GetKind(nItem);
    if (nGenre == item_damaged)
        return kDamagedItemColor;
    if (nKind == ITEM_GOLD || nKind == ITEM_PLATINUM)
        return kGoldItemColor;
    if (nKind == ITEM_VIOLET)
        return kVioletItemColor;
    return nGenre == item_equip && g_pCoreShell->IsBlueItem(nItem) ? kBlueItemColor : host::kWhite;
}

void MakeLinkedItem(KOneMsgInfo& message)
{
    // An index above 0 marks the item as made, so a rebuilt row reuses it. While the core is
    // missing the index stays 0, and the next build tries again.
    if (!message.sItem || message.nPostItemIdx > 0 || !g_pCoreShell)
        return;
    const auto nRecord = static_cast<intptr_t>(ToParam(&*message.sItem));
    message.nPostItemIdx = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, nRecord));
}

std::optional<MsgLink> GetItemLink(const KOneMsgInfo& message, host::Color baseColor)
{
    if (!message.sItem)
        return std::nullopt;
    const bool bMade = message.nPostItemIdx > 0 && g_pCoreShell;
    return MsgLink{message.nPos, '>', bMade ? GetItemLinkColor(message.nPostItemIdx) : baseColor};
}

std::optional<MsgLink> GetMoveLink(const KOneMsgInfo& message)
{
    return message.sMove ? std::optional(MsgLink{message.nPosMove, ']', kPositionLinkColor}) : std::nullopt;
}

} // namespace

// Call this once for each added message, since each call on a visible list appends a row for the
// newest one. After a hidden spell RelayoutMessages builds the rows, newest included, so appending
// here as well would show that message twice.
void KWndMessageListBox::UpdateData()
{
    if (IsButtonList())
        return;
    if (!IsVisible())
        m_bListViewStale = true;
    else if (m_bListViewStale)
        RelayoutMessages();
    else
        AppendMessageItem(GetMsgCount() - 1, !m_bContentAlignTop, -1);
}

void KWndMessageListBox::AppendMessageItem(int nIndex, bool bJumpBottom, int nListInsert)
{
    if (!m_pParentViewList || !HasMessage(nIndex))
        return;
    KOneMsgInfo& message = m_Messages[nIndex];
    MakeLinkedItem(message);
    const host::Color color = message.bOffline ? kOfflineColor : GetColor3B(message.uTextColor);
    const MsgLayout layout =
        LayOutMessage(message.Msg, {m_Width, m_nFontSize, color, GetItemLink(message, color), GetMoveLink(message)});

    const auto pRow = host::MakeRef<KMessageRow>(layout, m_Width);
    pRow->SetTag(message.nPostItemIdx);
    pRow->m_Move = message.sMove;
    m_pParentViewList->InsertItem(pRow, nListInsert < 0 ? GetRowCount() : nListInsert);
    // Culling changes the row count and the top padding, so it comes before the jump.
    CullListViewOffscreen();
    if (bJumpBottom)
        m_pParentViewList->JumpToBottom();
}

void KWndMessageListBox::RebuildRow(int nIndex)
{
    // Worked out before the removal, which lowers the row count that RowOfMessage uses. With 100
    // messages and 16 rows, message 90 is row 6; with 15 rows it would come out as 5. Message 80
    // gives -4: it has no row and is skipped.
    const int nRow = HasListItems() ? RowOfMessage(nIndex) : 0;
    if (nRow < 0)
        return;
    // Read before RemoveItem takes the node away; the new row is then selected in its place.
    const bool bSelected = m_oldNode && m_oldNode.Get() == m_pParentViewList->GetItem(nRow);
    m_pParentViewList->RemoveItem(nRow);
    AppendMessageItem(nIndex, false, nRow);
    if (bSelected)
        SelectTextRow(nRow);
}

void KWndMessageListBox::RebuildAllRows()
{
    m_pParentViewList->RemoveAllItems();
    // A chat list starts with the oldest row that culling would keep: with 100 messages and 16
    // kept rows, at message 84.
    for (int i = m_bContentAlignTop ? 0 : std::max(0, GetMsgCount() - GetKeptRowCount()); i < GetMsgCount(); ++i)
        AppendMessageItem(i, false, -1);
    JumpToHome();
    m_bListViewStale = false;
}

void KWndMessageListBox::JumpToHome()
{
    // The jump depends on the heights of the new rows, so the layout comes first.
    m_pParentViewList->DoLayout();
    if (!m_bSkipJumpOnAdd)
        m_bContentAlignTop ? m_pParentViewList->JumpToTop() : m_pParentViewList->JumpToBottom();
}

// ---- Culling

int KWndMessageListBox::GetKeptRowCount() const
{
    // A view of 8 lines keeps 12 + 4 = 16 rows, one of 30 keeps 20 + 4 = 24, and a capacity of 10
    // cuts either to 10. A capacity of 0 sets no limit.
    const int nKeep = std::clamp(m_nNumMaxShowLine, kMinChatRows, kMaxChatRows) + kSpareChatRows;
    return m_nCapability > 0 ? std::min(nKeep, m_nCapability) : nKeep;
}

void KWndMessageListBox::CullListViewOffscreen()
{
    if (!m_pParentViewList)
        return;
    host::ListView& view = *m_pParentViewList;
    // Row 0 is the oldest. Its message stays, and the other rows still map to their messages
    // because the mapping counts from the newest end.
    while (!m_bContentAlignTop && GetRowCount() > GetKeptRowCount())
        view.RemoveItem(0);

    // The sum has a margin after the last row too, which the inset gives back. Three rows of 20
    // with margins of 4 sum to 72; in a view of 200 that leaves 128, and an inset of 132 puts the
    // last row exactly at the bottom.
    float fContent = 0;
    for (const host::Node* pRow : view.GetItems())
        fContent += pRow->GetContentSize().height + view.GetItemMargin();
    const float fSpare = view.GetContentSize().height - fContent;
    view.SetClippingEnabled(m_bForceViewClip || fSpare < -1);
    SetTopInset(m_bContentAlignTop ? 0 : std::max(0.0f, fSpare + (HasListItems() ? view.GetItemMargin() : 0)));
}

void KWndMessageListBox::SetTopInset(float fInset)
{
    if (std::abs(fInset - m_fTopInset) <= 0.5f)
        return;
    m_fTopInset = fInset;
    m_pParentViewList->SetPadding({.top = fInset});
    m_pParentViewList->DoLayout();
}

void KWndMessageListBox::ClipCutLines()
{
    if (!m_pParentViewList || m_bContentAlignTop)
        return;
    host::ListView& view = *m_pParentViewList;
    const float fHeight = view.GetContentSize().height;
    const float fInnerY = view.GetInnerPosition().y;
    float fTop = 0;
    float fBottom = 0;
    for (const host::Node* pItem : view.GetItems()) {
        const auto* pRow = dynamic_cast<const KMessageRow*>(pItem);
        if (!pRow)
            continue;
        // Heights count upwards from the view's bottom edge. In a view of 200, a row at 190 whose
        // line spans 0 to 20 is cut by the top edge, so the top inset is 200 - 190 = 10. The same
        // line in a row at -8 is cut by the bottom edge, which gives 12.
        const float fRowY = pRow->GetBoundingBox().y + fInnerY;
        if (const auto [fLow, fHigh] = pRow->LineAround(fHeight - fRowY); fHigh > fLow)
            fTop = fHeight - (fRowY + fLow);
        if (const auto [fLow, fHigh] = pRow->LineAround(-fRowY); fHigh > fLow)
            fBottom = fRowY + fHigh;
    }
    // A line taller than the whole view is shown cut rather than not at all.
    if (fTop + fBottom >= fHeight)
        fTop = fBottom = 0;
    view.SetClipInsets(fTop, fBottom);
}

int KWndMessageListBox::CountVisibleMessagesFromBottom() const
{
    constexpr int kRowPadding = 4;
    constexpr int kUnsizedRowHeight = 20;
    constexpr int kMinRowHeight = 12;
    constexpr int kBlindGuess = 2;

    if (m_Messages.empty() || !m_pParentViewList)
        return std::min(GetMsgCount(), kBlindGuess);
    const int nGuessedRowHeight = m_nFontSize < 1 ? kUnsizedRowHeight : m_nFontSize + kRowPadding;
    if (!HasListItems()) {
        const int nFitting = m_Height / std::max(kMinRowHeight, nGuessedRowHeight) + 1;
        return std::min(m_Height < 1 ? kBlindGuess : nFitting, GetMsgCount());
    }

    // Adds up rows from the newest until they fill the view, then counts one more as a reserve.
    // With rows of 60, margins of 4 and a view of 200, the sums are 60, 124, 188 and 252, so the
    // answer is 4 + 1 = 5.
    const float fViewHeight = m_pParentViewList->GetContentSize().height;
    int nCount = 0;
    for (float fSum = 0; nCount < GetRowCount(); fSum += m_pParentViewList->GetItemMargin()) {
        const float fRowHeight = m_pParentViewList->GetItem(GetRowCount() - ++nCount)->GetContentSize().height;
        fSum += fRowHeight < 1 ? nGuessedRowHeight : fRowHeight;
        if (fViewHeight > 1 && fSum >= fViewHeight)
            break;
    }
    return std::min(nCount + 1, GetMsgCount());
}

// ---- Relayout

void KWndMessageListBox::RelayoutMessages(bool bForce)
{
    if (!m_pParentViewList || IsButtonList())
        return;
    const bool bRebuild = !m_Messages.empty() && IsVisible() && (m_bListViewStale || !HasListItems());
    if (bRebuild)
        RebuildAllRows();
    if (bRebuild || m_Messages.empty()) {
        m_nLastLayoutWidth = m_Width;
        StopRelayout();
        return;
    }

    m_bLiveRelayout = false;
    const int nChange = std::abs(m_Width - m_nLastLayoutWidth);
    // At an unchanged width, a live pass that left older rows behind is carried on from its
    // cursor, so the rows already rewrapped are not done again.
    if (nChange == 0) {
        if (!m_bRelayoutBusy)
            m_bRelayoutPartial ? StartRelayout() : JumpToHome();
    } else if (bForce || m_nLastLayoutWidth <= 0 || nChange >= kMinWidthChange) {
        // A change below the threshold does not get here, so small ones add up: 300 to 308 is
        // ignored without bForce, but a further step to 313 is 13 away from 300 and counts.
        m_nLastLayoutWidth = m_Width;
        m_nRelayoutCursor = 0;
        m_bRelayoutPartial = false;
        StartRelayout();
    }
}

void KWndMessageListBox::RequestLiveRelayout()
{
    if (!m_pParentViewList || IsButtonList() || m_Messages.empty())
        return;
    if (std::exchange(m_nLastLayoutWidth, m_Width) != m_Width)
        m_nRelayoutCursor = 0;
    else if (!m_bRelayoutBusy && !m_bRelayoutPartial)
        return;
    m_bLiveRelayout = m_bRelayoutPartial = true;
    StartRelayout();
}

void KWndMessageListBox::StartRelayout()
{
    // One timer serves both modes, and the flag keeps a running one from being scheduled again.
    if (!std::exchange(m_bRelayoutBusy, true))
        Schedule(kRelayoutTimer, 0, [this](float) { TickRelayout(); });
}

// Keeps the cursor and the partial flag, which lets RelayoutMessages resume after a live pass;
// StopRelayout clears both.
void KWndMessageListBox::EndRelayout()
{
    Unschedule(kRelayoutTimer);
    m_bRelayoutBusy = m_bLiveRelayout = false;
}

void KWndMessageListBox::StopRelayout()
{
    // Rows of two widths are left, so the next relayout must not take the width for unchanged.
    if (m_bRelayoutBusy)
        m_nLastLayoutWidth = 0;
    EndRelayout();
    m_nRelayoutCursor = 0;
    m_bRelayoutPartial = false;
}

void KWndMessageListBox::TickRelayout()
{
    if (std::exchange(m_nLastLayoutWidth, m_Width) != m_Width)
        m_nRelayoutCursor = 0;

    if (m_bLiveRelayout) {
        // Does all the rows in view within one tick. With 50 messages and 6 counted, it rewraps 49
        // down to 44 and leaves the cursor at 6; a later full pass goes on at message 43.
        m_nRelayoutCursor = CountVisibleMessagesFromBottom();
        for (int i = 1; i <= m_nRelayoutCursor; ++i)
            RebuildRow(GetMsgCount() - i);
    } else if (m_nRelayoutCursor < GetMsgCount()) {
        RebuildRow(GetMsgCount() - ++m_nRelayoutCursor);
        if (m_nRelayoutCursor < GetMsgCount())
            return;
    }
    m_bRelayoutPartial = m_nRelayoutCursor < GetMsgCount();
    m_pParentViewList->JumpToBottom();
    EndRelayout();
}
