/*
 * Draws an untextured rectangle of the node's content size in its displayed colour.
 */
#include "host/scene/ColorLayer.h"

#include "host/app/Engine.h"
#include "host/render/Renderer.h"

namespace host {

ColorLayer::ColorLayer(Color color) : ColorLayer(color, Engine::Get().GetVisibleSize()) {}

ColorLayer::ColorLayer(Color color, Size size)
{
    SetAnchor({0.5f, 0.5f});
    // Otherwise the centre anchor would put a 100 by 50 layer 50 left of and 25 below its
    // position.
    SetIgnoreAnchor(true);
    SetContentSize(size);
    SetColor(color);
    SetOpacity(color.a);
}

void ColorLayer::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    renderer.DrawQuad(MakeQuad(Rect({}, GetContentSize()), GetDisplayedColor()), nodeToWorld, nullptr, m_blend);
}

} // namespace host
