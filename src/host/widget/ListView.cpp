/*
 * Stacks items inside the scroll view's inner node and turns touches on them into selections. No
 * separate list is kept: the order of the children is the order of the items. Layout first sizes
 * the inner node from the items and then places them, and a jump runs it beforehand to work with
 * current boxes. The selection is a weak pointer to a node, so its index follows the item when
 * others come or go.
 */
#include "host/widget/ListView.h"

#include <algorithm>

namespace host {

ListView::ListView(Size size) : ScrollView(size) {}

void ListView::AppendItem(Node* item)
{
    GetInner().AttachChild(item, 0);
}

void ListView::InsertItem(Node* item, int index)
{
    const auto items = GetItems().subspan(std::clamp(index, 0, GetItemCount()));
    // A copy, because AppendItem changes the child list that the span looks into. X inserted at 1
    // into A, B, C puts X last and then B and C again, giving A, X, B, C. This relies on
    // AttachChild moving a node that is already a child to the end.
    const std::vector<Node*> following(items.begin(), items.end());
    AppendItem(item);
    for (Node* follower : following) {
        // An item that was already among the followers has just been placed; appending it again
        // would undo that.
        if (follower != item)
            AppendItem(follower);
    }
}

void ListView::RemoveItem(int index)
{
    GetInner().RemoveChild(GetItem(index));
}

void ListView::RemoveAllItems()
{
    GetInner().RemoveAllChildren();
}

Node* ListView::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? GetItems()[index] : nullptr;
}

std::span<Node* const> ListView::GetItems() const
{
    return GetInner().GetChildren();
}

int ListView::GetItemIndex(const Node* item) const
{
    const auto items = GetItems();
    const auto found = std::ranges::find(items, item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void ListView::JumpToItem(int index)
{
    const Node* item = GetItem(index);
    if (!item)
        return;
    DoLayout();
    const Rect box = item->GetBoundingBox();
    // With a view 200 high and an item whose top is at 450 in the inner node, y becomes -250.
    // SetInnerPosition clamps it, so an item near the end may stop short of the view's corner.
    SetInnerPosition({-box.x, GetContentSize().height - box.MaxY()});
}

void ListView::DoLayout()
{
    const bool horizontal = GetDirection() == ScrollDirection::Horizontal;
    float length = m_itemMargin * static_cast<float>(std::max(0, GetItemCount() - 1));
    for (const Node* item : GetItems())
        length += horizontal ? item->GetBoundingBox().width : item->GetBoundingBox().height;
    // The zero across the list is raised to the view's size by ResizeInner. This has to precede
    // the placing, which starts from the inner node's top edge.
    SetInnerSize(horizontal ? Size(m_padding.left + length + m_padding.right, 0)
                            : Size(0, m_padding.top + length + m_padding.bottom));

    const Size inner = GetInner().GetContentSize();
    const Size room(inner.width - m_padding.left - m_padding.right, inner.height - m_padding.top - m_padding.bottom);
    // 0, 0.5 or 1 of the room left over across the list: a centred item 40 wide in a room of 100
    // starts 30 in.
    const float shareOfSpareRoom = static_cast<float>(m_gravity) / static_cast<float>(ListGravity::End);
    Vec2 pen(m_padding.left, inner.height - m_padding.top);
    for (Node* item : GetItems()) {
        const Rect box = item->GetBoundingBox();
        if (horizontal) {
            PlaceTopLeft(*item, {pen.x, pen.y - (room.height - box.height) * shareOfSpareRoom});
            pen.x += box.width + m_itemMargin;
        } else {
            PlaceTopLeft(*item, {pen.x + (room.width - box.width) * shareOfSpareRoom, pen.y});
            pen.y -= box.height + m_itemMargin;
        }
    }
}

void ListView::OnDescendantTouch(TouchPhase phase, Widget& source, const Touch& touch)
{
    // Only moves scroll, and so only they can call out before the selection does.
    ScrollView::OnDescendantTouch(phase, source, touch);
    // Drag clears the source's highlight, so a release after scrolling selects nothing.
    const bool selects = phase == TouchPhase::Began || (phase == TouchPhase::Ended && source.IsHighlighted());
    if (!selects || !IsTouchEnabled())
        return;

    // Climbs from the touched widget to the direct child of the inner node that holds it. A widget
    // attached elsewhere in the view ends at null and is no item.
    Node* item = &source;
    while (item && item->GetParent() != &GetInner())
        item = item->GetParent();
    if (!item)
        return;
    m_selected = item;
    if (const auto onSelect = m_onSelect)
        onSelect(phase == TouchPhase::Began ? ListEvent::SelectionBegan : ListEvent::SelectionEnded,
                 GetItemIndex(item));
}

} // namespace host
