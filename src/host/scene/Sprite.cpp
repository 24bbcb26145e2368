/*
 * Turns a sprite frame into a textured quad and draws it whole or as nine pieces. The texture and
 * rectangle setters end in SetFrame, which also resets the content size, so a custom size must be
 * set after them. GetQuad works out corners, colour and texture coordinates anew on each call.
 */
#include "host/scene/Sprite.h"

#include "host/render/Renderer.h"

#include <algorithm>

namespace host {

Sprite::Sprite(Texture* texture)
{
    SetAnchor({0.5f, 0.5f});
    SetTexture(texture);
}

Sprite::Sprite(Texture* texture, const Rect& textureRect) : Sprite(SpriteFrame(texture, textureRect)) {}

Sprite::Sprite(const SpriteFrame& frame) : Sprite()
{
    SetFrame(frame);
}

void Sprite::SetTexture(Texture* texture)
{
    if (texture)
        SetTexture(texture, Rect({}, texture->GetContentSize()));
    else
        m_frame.texture.Reset();
}

void Sprite::SetTexture(Texture* texture, const Rect& textureRect)
{
    SetFrame({texture, textureRect});
}

void Sprite::SetTextureRect(const Rect& textureRect)
{
    // The old frame's offset, source size and rotation are not carried over.
    SetFrame({m_frame.texture, textureRect});
}

void Sprite::SetFrame(const SpriteFrame& frame)
{
    m_frame = frame;
    SetContentSize(m_frame.GetSize());
}

Quad Sprite::GetQuad() const
{
    const Rect& rect = m_frame.rect;
    Rect area({}, GetContentSize());
    if (const Size whole = m_frame.sourceSize; !whole.IsEmpty()) {
        const Vec2 offset(m_flippedX ? -m_frame.offset.x : m_frame.offset.x,
                          m_flippedY ? -m_frame.offset.y : m_frame.offset.y);
        // The rectangle is centred in the untrimmed source and then moved by the offset. With a
        // source 100 wide, a rectangle 60 wide and an offset of 5, it starts at 25, or at 15 when
        // flipped. A content width of 200 doubles both the start and the width.
        const Vec2 corner = Vec2(whole.width - rect.width, whole.height - rect.height) / 2 + offset;
        area =
            Affine::Scaling(area.width / whole.width, area.height / whole.height).Apply(Rect(corner, rect.GetSize()));
    }

    Color color = GetDisplayedColor();
    // Premultiplied blending needs red, green and blue already scaled by alpha, or a fading sprite
    // would stay too bright.
    if (m_blend == kBlendPremultiplied)
        color = color * Color{color.a, color.a, color.a, 255};

    Quad quad = MakeQuad(area, color);
    const Texture* texture = m_frame.texture;
    if (!texture)
        return quad;
    for (Vertex& corner : quad) {
        const float right = m_flippedX ? 1 - corner.u : corner.u;
        const float down = m_flippedY ? 1 - corner.v : corner.v;
        // A rotated frame lies on the sheet with its sides swapped: a 60 by 20 picture covers 20
        // by 60 there. Flips come first, so they follow the picture's axes and not the sheet's.
        const Vec2 onSheet = m_frame.rotated ? Vec2((1 - down) * rect.height, right * rect.width)
                                             : Vec2(right * rect.width, down * rect.height);
        corner.u = (rect.x + onSheet.x) / static_cast<float>(texture->GetPixelWidth());
        corner.v = (rect.y + onSheet.y) / static_cast<float>(texture->GetPixelHeight());
    }
    return quad;
}

void Sprite::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    if (!m_frame.texture)
        return;
    if (m_nineSlice)
        DrawNineSlice(renderer, nodeToWorld);
    else
        renderer.DrawQuad(GetQuad(), nodeToWorld, m_frame.texture, m_blend, m_shader);
}

void Sprite::DrawNineSlice(Renderer& renderer, const Affine& nodeToWorld) const
{
    const Quad whole = GetQuad();
    const Size size(whole[3].x - whole[0].x, whole[3].y - whole[0].y);
    if (size.IsEmpty())
        return;
    // Caps keep their own size until two of them no longer fit. A 90-wide rectangle drawn 300 wide
    // gets caps of 30 / 300 = 0.1; drawn 40 wide, 0.75 is cut to 0.5 and the middle column has no
    // width.
    const float capX = std::min(m_frame.rect.width / 3 / size.width, 0.5f);
    const float capY = std::min(m_frame.rect.height / 3 / size.height, 0.5f);
    const std::array columns{0.0f, capX, 1 - capX, 1.0f};
    const std::array rows{0.0f, capY, 1 - capY, 1.0f};
    constexpr std::array kThirds{0.0f, 1.0f / 3, 2.0f / 3, 1.0f};

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect area(columns[column], rows[row], columns[column + 1] - columns[column],
                            rows[row + 1] - rows[row]);
            const Rect picture(kThirds[column], kThirds[row], kThirds[1], kThirds[1]);
            renderer.DrawQuad(CutQuad(whole, area, picture), nodeToWorld, m_frame.texture, m_blend, m_shader);
        }
    }
}

} // namespace host
