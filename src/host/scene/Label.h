// UTF-8 text in the host's one outline font. Anchored at its centre; its content size follows the text. The text
// is rasterised when it is next drawn after a change. Engine thread only.
#pragma once

#include "host/render/TextStyle.h"
#include "host/render/Texture.h"
#include "host/scene/Node.h"

namespace host {

class Label : public Node {
public:
    explicit Label(std::string_view text = {}, float fontSize = 20);

    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    void SetFontSize(float size);
    float GetFontSize() const { return m_style.fontSize; }
    void SetTextColor(Color color);
    Color GetTextColor() const { return m_style.color; }
    /// A width of 0 removes the outline.
    void SetOutline(Color color, int width);
    /// The text's shape in this colour, behind it; the node's tint does not apply. A transparent colour removes it.
    void SetShadow(Color color, Vec2 offset);
    /// A width above 0 wraps the lines; a height above 0 fixes the height. 0 follows the text.
    void SetDimensions(Size dimensions);
    void SetAlignment(HAlign horizontal, VAlign vertical = VAlign::Top);

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    void Restyle(const TextStyle& style);
    void Invalidate();

    std::string m_text;
    TextStyle m_style;
    Color m_shadowColor = kTransparent;
    Vec2 m_shadowOffset;
    RefPtr<Texture> m_texture;
    bool m_textureStale = true;
};

} // namespace host
