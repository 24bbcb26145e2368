/*
 * Brackets the drawing of a subtree with a clip rectangle or a stencil mask, which is popped
 * afterwards so that it does not reach the nodes drawn next.
 */
#include "host/scene/ClipNode.h"

#include "host/render/Renderer.h"

namespace host {

void ClipRectNode::DrawSubtree(Renderer& renderer, const Affine& nodeToWorld)
{
    if (!m_clipping) {
        Node::DrawSubtree(renderer, nodeToWorld);
        return;
    }
    renderer.PushClipRect(nodeToWorld.Apply(m_clipRect));
    Node::DrawSubtree(renderer, nodeToWorld);
    renderer.PopClipRect();
}

bool ClipRectNode::ClipsPoint(Vec2 nodePoint) const
{
    return m_clipping && !m_clipRect.Contains(nodePoint);
}

void ClipNode::DrawSubtree(Renderer& renderer, const Affine& nodeToWorld)
{
    if (!m_stencil) {
        Node::DrawSubtree(renderer, nodeToWorld);
        return;
    }
    renderer.BeginMask(m_inverted, m_alphaThreshold);
    // Drawn between BeginMask and UseMask, so that it shapes the mask, and with this node's
    // transform although it is no child.
    m_stencil->Visit(renderer, nodeToWorld);
    renderer.UseMask();
    Node::DrawSubtree(renderer, nodeToWorld);
    renderer.PopMask();
}

} // namespace host
