// Nodes that cut their children to a shape. Both nest. Engine thread only.
#pragma once

#include "host/scene/Node.h"

namespace host {

/// Clips to a rectangle of its own space (to the upright box around it, when the node is turned).
class ClipRectNode : public Node {
public:
    explicit ClipRectNode(const Rect& clipRect = {}) : m_clipRect(clipRect) {}

    void SetClipRect(const Rect& clipRect) { m_clipRect = clipRect; }
    const Rect& GetClipRect() const { return m_clipRect; }
    void SetClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool IsClippingEnabled() const { return m_clipping; }

protected:
    void DrawSubtree(Renderer& renderer, const Affine& nodeToWorld) override;
    bool ClipsPoint(Vec2 nodePoint) const override;

private:
    Rect m_clipRect;
    bool m_clipping = true;
};

/// Clips to what a stencil node would draw in this node's space. The stencil is not a child and is not shown.
/// Touches are not clipped.
class ClipNode : public Node {
public:
    explicit ClipNode(Node* stencil = nullptr) : m_stencil(stencil) {}

    /// Without a stencil nothing is clipped.
    void SetStencil(Node* stencil) { m_stencil = stencil; }
    Node* GetStencil() const { return m_stencil; }
    /// Shows what lies outside the stencil.
    void SetInverted(bool inverted) { m_inverted = inverted; }
    /// Only stencil pixels with an alpha above this count. At 1, the default, all of them do.
    void SetAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }

protected:
    void DrawSubtree(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

} // namespace host
