/*
 * Cuts the same fraction out of a sprite's quad and its picture, then scales the piece to the
 * bar's content size. The sprite is never drawn as a node: it lends its quad, texture, blend and
 * shader.
 */
#include "host/scene/ProgressBar.h"

#include "host/render/Renderer.h"

#include <algorithm>

namespace host {

ProgressBar::ProgressBar(Sprite* sprite)
{
    SetAnchor({0.5f, 0.5f});
    SetSprite(sprite);
}

void ProgressBar::SetSprite(Sprite* sprite)
{
    m_sprite = sprite;
    if (sprite)
        SetContentSize(sprite->GetContentSize());
}

void ProgressBar::SetPercent(float percent)
{
    m_percent = percent > 0 ? std::min(percent, 100.0f) : 0;
}

void ProgressBar::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    if (!m_sprite || !m_sprite->GetTexture() || m_sprite->GetContentSize().IsEmpty())
        return;

    const float missing = 1 - m_percent / 100;
    // At 25 per cent with rate (1, 0), missing is 0.75 and shown is 0.25 by 1. A midpoint x of 0.5
    // then starts the part at 0.375, while 0 would give -0.125, which is clamped to 0.
    const Size shown(1 - m_changeRate.x * missing, 1 - m_changeRate.y * missing);
    if (shown.IsEmpty())
        return;
    const auto startOf = [](float middle, float length) {
        return std::max(0.0f, std::min(middle - length / 2, 1 - length));
    };
    const Rect part({startOf(m_midpoint.x, shown.width), startOf(m_midpoint.y, shown.height)}, shown);

    Quad whole = m_sprite->GetQuad();
    whole[0].color = whole[0].color * GetDisplayedColor();
    const Size size = GetContentSize();
    const Size spriteSize = m_sprite->GetContentSize();
    const Affine stretch = Affine::Scaling(size.width / spriteSize.width, size.height / spriteSize.height);
    renderer.DrawQuad(CutQuad(whole, part, part), nodeToWorld * stretch, m_sprite->GetTexture(), m_sprite->GetBlend(),
                      m_sprite->GetShader());
}

} // namespace host
