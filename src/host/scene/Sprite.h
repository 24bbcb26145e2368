// A rectangle of a texture, stretched over the node's content size. Anchored at its centre. Engine thread only.
#pragma once

#include "host/render/Shader.h"
#include "host/render/SpriteFrame.h"
#include "host/render/Vertex.h"
#include "host/scene/Node.h"

namespace host {

class Sprite : public Node {
public:
    /// A sprite without a texture draws nothing.
    explicit Sprite(Texture* texture = nullptr);
    Sprite(Texture* texture, const Rect& textureRect);
    explicit Sprite(const SpriteFrame& frame);

    /// Shows the whole texture and takes its content size. Null only drops the texture.
    void SetTexture(Texture* texture);
    /// Shows a part of the texture and takes that part's size.
    void SetTexture(Texture* texture, const Rect& textureRect);
    Texture* GetTexture() const { return m_frame.texture; }
    /// In pixels from the texture's top-left corner. Also sets the content size.
    void SetTextureRect(const Rect& textureRect);
    const Rect& GetTextureRect() const { return m_frame.rect; }
    void SetFrame(const SpriteFrame& frame);

    void SetFlippedX(bool flipped) { m_flippedX = flipped; }
    void SetFlippedY(bool flipped) { m_flippedY = flipped; }
    bool IsFlippedX() const { return m_flippedX; }
    bool IsFlippedY() const { return m_flippedY; }
    void SetBlend(Blend blend) { m_blend = blend; }
    Blend GetBlend() const { return m_blend; }
    /// Null gives the built-in shader.
    void SetShader(Shader* shader) { m_shader = shader; }
    Shader* GetShader() const { return m_shader; }
    /// Stretches only the middle third of the picture along each axis.
    void SetNineSlice(bool enabled) { m_nineSlice = enabled; }

    /// The corners in the node's own space, with the displayed colour. GetNodeToParent places them.
    Quad GetQuad() const;

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    void DrawNineSlice(Renderer& renderer, const Affine& nodeToWorld) const;

    SpriteFrame m_frame;
    RefPtr<Shader> m_shader;
    Blend m_blend = kBlendNormal;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_nineSlice = false;
};

} // namespace host
