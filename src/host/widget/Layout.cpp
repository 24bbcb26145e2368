/*
 * Lays the children out afresh at each draw, paints the background, and then draws the children
 * inside an optional clip rectangle. ClipsPoint answers from the same rectangle as drawing, so
 * both agree on what is cut off.
 */
#include "host/widget/Layout.h"

#include "host/render/Renderer.h"

namespace host {

Layout::Layout(Size size)
{
    SetAnchor({});
    SetContentSize(size);
}

void Layout::DoLayout()
{
    if (m_type == LayoutType::Absolute)
        return;
    // y grows upwards, so the pen starts at the full height and goes down. In a row, a child 40
    // wide with margins of 5 on both sides moves it by 50.
    Vec2 pen(0, GetContentSize().height);
    for (Node* child : GetChildren()) {
        const auto* widget = dynamic_cast<const Widget*>(child);
        const Margin margin = widget ? widget->GetMargin() : Margin{};
        const Rect box = child->GetBoundingBox();
        PlaceTopLeft(*child, pen + Vec2(margin.left, -margin.top));
        if (m_type == LayoutType::Horizontal)
            pen.x += margin.left + box.width + margin.right;
        else
            pen.y -= margin.top + box.height + margin.bottom;
    }
}

void Layout::PlaceTopLeft(Node& child, Vec2 corner)
{
    // Shifting by the distance between the two corners makes the result independent of the child's
    // anchor.
    const Rect box = child.GetBoundingBox();
    child.SetPosition(child.GetPosition() + (corner - Vec2(box.x, box.MaxY())));
}

void Layout::DrawSubtree(Renderer& renderer, const Affine& nodeToWorld)
{
    DoLayout();
    const Rect area({}, GetContentSize());
    if (m_background.a > 0)
        renderer.DrawQuad(MakeQuad(area, m_background * GetDisplayedColor()), nodeToWorld, nullptr);

    // Kept in a local so that push and pop stay paired even if drawing a child changes the
    // setting.
    const bool clipping = m_clipping;
    if (clipping)
        renderer.PushClipRect(nodeToWorld.Apply(ClipArea()));
    Widget::DrawSubtree(renderer, nodeToWorld);
    if (clipping)
        renderer.PopClipRect();
}

bool Layout::ClipsPoint(Vec2 nodePoint) const
{
    return m_clipping && !ClipArea().Contains(nodePoint);
}

Rect Layout::ClipArea() const
{
    const Size size = GetContentSize();
    // A height of 100 with insets of 10 at the top and 20 at the bottom gives y 20 and height 70.
    // Insets taller than the panel give height 0, not a negative one.
    return {0, m_clipBottom, size.width, std::max(0.0f, size.height - m_clipTop - m_clipBottom)};
}

} // namespace host
