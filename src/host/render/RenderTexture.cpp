/*
 * Wraps a framebuffer around a texture and redirects drawing into it by pushing and popping a
 * target on the renderer. Begin and End pair up through m_begun, so a repeated Begin pushes
 * nothing more and a stray End pops nothing. Once the texture has no storage, Begin and End leave
 * the renderer alone and ReadPixels gives an empty image.
 */
#include "host/render/RenderTexture.h"

#include "host/render/Renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace host {

RenderTexture::RenderTexture(Texture* texture) : m_texture(texture), m_sprite(CreateChild<Sprite>(texture))
{
    m_sprite->SetFlippedY(true);
    // Blending onto transparent pixels leaves colours already multiplied by alpha, so the sprite
    // must not multiply them again.
    m_sprite->SetBlend(kBlendPremultiplied);
}

RenderTexture::~RenderTexture()
{
    // A target still begun must be popped before its framebuffer goes.
    End();
    if (!m_texture->HasStorage())
        return;
    // GL ignores the name 0, so a target without a depth buffer needs no check.
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_depthStencil);
}

RefPtr<RenderTexture> RenderTexture::Create(int width, int height, DepthStencil depthStencil)
{
    const auto texture = Texture::CreateTarget(width, height);
    if (!texture)
        return nullptr;
    auto target = AdoptRef(std::unique_ptr<RenderTexture>(new RenderTexture(texture)));
    return target->CreateBuffers(depthStencil) ? target : nullptr;
}

bool RenderTexture::CreateBuffers(DepthStencil depthStencil)
{
    glGenFramebuffers(1, &m_framebuffer);
    Begin();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->m_handle, 0);
    if (depthStencil == DepthStencil::Yes) {
        glGenRenderbuffers(1, &m_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_texture->GetPixelWidth(),
                              m_texture->GetPixelHeight());
        // One packed renderbuffer serves both attachment points.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    End();
    // Renderer::CopyPixels reads through this name and declines textures where it is 0.
    if (complete)
        m_texture->m_framebuffer = m_framebuffer;
    return complete;
}

void RenderTexture::Begin(std::optional<Color> clearColor)
{
    if (!m_texture->HasStorage())
        return;
    Renderer& renderer = Renderer::Get();
    const int width = m_texture->GetPixelWidth();
    const int height = m_texture->GetPixelHeight();
    if (!std::exchange(m_begun, true))
        renderer.PushTarget(m_framebuffer, width, height, Renderer::FlatProjection({width, height}), m_texture);
    // This also runs when already begun, so a second Begin can clear again.
    if (clearColor)
        renderer.Clear(*clearColor);
}

void RenderTexture::End()
{
    if (std::exchange(m_begun, false) && m_texture->HasStorage())
        Renderer::Get().PopTarget();
}

Image RenderTexture::ReadPixels()
{
    if (!m_texture->HasStorage())
        return {};
    Renderer& renderer = Renderer::Get();
    // Pushing its own target lets this work inside or outside Begin and End.
    renderer.PushTarget(m_framebuffer, m_texture->GetPixelWidth(), m_texture->GetPixelHeight(), {});
    Image image = renderer.ReadPixels();
    renderer.PopTarget();
    return image;
}

} // namespace host
