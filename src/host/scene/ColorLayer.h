// A rectangle filled with the node's colour and opacity. Its position places its lower-left corner whatever the
// anchor, which is its centre. Engine thread only.
#pragma once

#include "host/render/Vertex.h"
#include "host/scene/Node.h"

namespace host {

class ColorLayer : public Node {
public:
    /// Of the visible size. The colour's alpha becomes the opacity.
    explicit ColorLayer(Color color = kTransparent);
    ColorLayer(Color color, Size size);

    void SetBlend(Blend blend) { m_blend = blend; }

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    Blend m_blend = kBlendNormal;
};

} // namespace host
