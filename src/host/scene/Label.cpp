/*
 * Turns a text and its style into a texture and draws it as a quad, with an optional shadow quad
 * beneath. Changes to the text or style measure the new content size at once but only mark the
 * texture stale. Draw then rasterises once, however many setters ran in between. The shadow stays
 * outside the style, since it reuses the text's texture through a shader.
 */
#include "host/scene/Label.h"

#include "host/app/Immortal.h"
#include "host/render/Renderer.h"
#include "host/render/TextRaster.h"

namespace host {

namespace {

/// The glyphs' coverage in one colour: the texture holds the fill and outline colours, which a shadow must not show.
constexpr std::string_view kSilhouetteStage = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_tex0;
void main() { gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_tex0, v_texCoord).a); })";

/// Built again for each GL context.
Shader* SilhouetteShader()
{
    static Immortal<RefPtr<Shader>> shader;
    if (!shader.value || !shader.value->IsUsable())
        shader.value = Shader::Create(kSilhouetteStage);
    return shader.value;
}

} // namespace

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

// Touches neither the texture nor the content size, so a shadow can be changed in every frame
// without rasterising again.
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

// The style setters change a copy and pass it here, so setting an equal value costs no measuring
// or rasterising.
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
    // Measured now rather than in Draw, because the anchor's pivot and touch tests need the size
    // before the next frame.
    SetContentSize(MeasureText(m_text, m_style).size);
}

void Label::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    // The flag is cleared even when the text is empty; the texture is then null and nothing is
    // drawn. A texture that has lost its storage is rebuilt from the kept text and style.
    if (std::exchange(m_textureStale, false) || (m_texture && !m_texture->HasStorage()))
        m_texture = m_text.empty() ? nullptr : Texture::Create(RasterizeText(m_text, m_style));
    if (!m_texture)
        return;

    const Color color = GetDisplayedColor();
    const Size size = m_texture->GetContentSize();
    if (Shader* silhouette = m_shadowColor.a > 0 ? SilhouetteShader() : nullptr) {
        // The shadow fades with the node: a shadow alpha of 128 at a displayed opacity of 128
        // gives 128 * 128 / 255 = 64.
        const Color shadow = m_shadowColor.WithAlpha(static_cast<uint8_t>(m_shadowColor.a * color.a / 255));
        renderer.DrawQuad(MakeQuad({m_shadowOffset, size}, shadow), nodeToWorld, m_texture, kBlendNormal, silhouette);
    }
    renderer.DrawQuad(MakeQuad({{}, size}, color), nodeToWorld, m_texture);
}

} // namespace host
