#include "host/scene/Label.h"

#include "host/render/Renderer.h"
#include "host/render/TextRaster.h"

namespace host {

Label::Label(std::string_view text, float fontSize) : m_text(text), m_style{.fontSize = fontSize}
{
    SetAnchor({0.5f, 0.5f});
    Invalidate();
}

void Label::SetText(std::string_view text)
{
    if (text == m_text)
        return;
    m_text = text;
    Invalidate();
}

void Label::SetFontSize(float size)
{
    TextStyle style = m_style;
    style.fontSize = size;
    Restyle(style);
}

void Label::SetTextColor(Color color)
{
    TextStyle style = m_style;
    style.color = color;
    Restyle(style);
}

void Label::SetOutline(Color color, int width)
{
    TextStyle style = m_style;
    style.outlineColor = color;
    style.outlineWidth = width;
    Restyle(style);
}

void Label::SetShadow(Color color, Vec2 offset)
{
    m_shadowColor = color;
    m_shadowOffset = offset;
}

void Label::SetDimensions(Size dimensions)
{
    TextStyle style = m_style;
    style.dimensions = dimensions;
    Restyle(style);
}

void Label::SetAlignment(HAlign horizontal, VAlign vertical)
{
    TextStyle style = m_style;
    style.horizontal = horizontal;
    style.vertical = vertical;
    Restyle(style);
}

void Label::Restyle(const TextStyle& style)
{
    if (style == m_style)
        return;
    m_style = style;
    Invalidate();
}

void Label::Invalidate()
{
    m_textureStale = true;
    SetContentSize(MeasureText(m_text, m_style).size);
}

void Label::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    if (std::exchange(m_textureStale, false) || (m_texture && !m_texture->HasStorage()))
        m_texture = m_text.empty() ? nullptr : Texture::Create(RasterizeText(m_text, m_style));
    if (!m_texture)
        return;

    const Color color = GetDisplayedColor();
    const Size size = m_texture->GetContentSize();
    if (m_shadowColor.a > 0)
        renderer.DrawQuad(MakeQuad({m_shadowOffset, size}, m_shadowColor * color), nodeToWorld, m_texture);
    renderer.DrawQuad(MakeQuad({{}, size}, color), nodeToWorld, m_texture);
}

} // namespace host
