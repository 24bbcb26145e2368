// A scroll view that stacks its items from the top (from the left, when horizontal). Engine thread only.
//
// The items are the children of the inner node, in their order. An item is selected by a touch on it, or on a widget
// inside it, that has touch enabled.
#pragma once

#include "host/widget/ScrollView.h"

namespace host {

enum class ListEvent {
    SelectionBegan, ///< The finger has landed on the item.
    SelectionEnded, ///< It was lifted there without having scrolled. The touched widget is still highlighted.
};

/// Where an item lies across the list: Start is the left edge of a vertical list and the top of a horizontal one.
enum class ListGravity { Start, Center, End };

class ListView : public ScrollView {
public:
    explicit ListView(Size size = {});

    void AppendItem(Node* item);
    /// An index past the end appends.
    void InsertItem(Node* item, int index);
    void RemoveItem(int index);
    void RemoveAllItems();
    int GetItemCount() const { return static_cast<int>(GetItems().size()); }
    /// Null for a bad index.
    Node* GetItem(int index) const;
    std::span<Node* const> GetItems() const;
    /// -1 for a node that is no item.
    int GetItemIndex(const Node* item) const;

    /// The gap between neighbours.
    void SetItemMargin(float margin) { m_itemMargin = margin; }
    float GetItemMargin() const { return m_itemMargin; }
    /// The gaps between the items and the list's edges.
    void SetPadding(const Margin& padding) { m_padding = padding; }
    void SetGravity(ListGravity gravity) { m_gravity = gravity; }
    /// Brings the item's top-left corner as near to the view's as the list can scroll.
    void JumpToItem(int index);

    void SetSelectionCallback(std::function<void(ListEvent, int index)> callback) { m_onSelect = std::move(callback); }
    /// The item touched last, or -1.
    int GetSelectedIndex() const { return GetItemIndex(m_selected.Get()); }

    /// Also runs by itself before a jump and before the inner size or position is read.
    void DoLayout() override;

protected:
    void OnDescendantTouch(TouchPhase phase, Widget& source, const Touch& touch) override;

private:
    WeakPtr<Node> m_selected;
    std::function<void(ListEvent, int)> m_onSelect;
    Margin m_padding;
    float m_itemMargin = 0;
    ListGravity m_gravity = ListGravity::Start;
};

} // namespace host
