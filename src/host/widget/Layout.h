// A panel that may have a background, clip its children and line them up. Anchored at its lower-left corner. With
// SetTouchEnabled(true) it swallows the touches that land on it. Engine thread only.
#pragma once

#include "host/widget/Widget.h"

namespace host {

enum class LayoutType {
    Absolute,   ///< The children stay where they are put.
    Horizontal, ///< From the left, along the top edge.
    Vertical,   ///< From the top, along the left edge.
};

class Layout : public Widget {
public:
    explicit Layout(Size size = {});

    /// Transparent at first.
    void SetBackgroundColor(Color color) { m_background = color; }
    void SetClippingEnabled(bool enabled) { m_clipping = enabled; }
    /// While clipping, leaves out so much of the top and of the bottom as well.
    void SetClipInsets(float top, float bottom) { m_clipTop = top, m_clipBottom = bottom; }
    bool IsClippingEnabled() const { return m_clipping; }
    void SetLayoutType(LayoutType type) { m_type = type; }
    void DoLayout() override;
    /// What clipping keeps, in the node's own space.
    Rect ClipArea() const;

protected:
    void DrawSubtree(Renderer& renderer, const Affine& nodeToWorld) override;
    bool ClipsPoint(Vec2 nodePoint) const override;
    /// Moves a child so that its bounding box has this top-left corner.
    static void PlaceTopLeft(Node& child, Vec2 corner);

private:
    Color m_background = kTransparent;
    LayoutType m_type = LayoutType::Absolute;
    bool m_clipping = false;
    float m_clipTop = 0;
    float m_clipBottom = 0;
};

} // namespace host
