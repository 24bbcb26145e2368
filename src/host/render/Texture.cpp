#include "host/render/Texture.h"

#include "host/render/Renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace host {

namespace {

size_t BytesFor(PixelFormat format, int width, int height)
{
    return static_cast<size_t>(width) * height * (format == PixelFormat::Rgba4444 ? 2 : 4);
}

GLenum TypeOf(PixelFormat format)
{
    return format == PixelFormat::Rgba4444 ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE;
}

/// The bytes r, g, b, a of each pixel as b, g, r, a.
std::vector<std::byte> InWindowOrder(std::span<const std::byte> pixels)
{
    std::vector<std::byte> swapped(pixels.begin(), pixels.end());
    for (size_t i = 0; i + 3 < swapped.size(); i += 4)
        std::swap(swapped[i], swapped[i + 2]);
    return swapped;
}

/// Copies the first rows of a texture, as it was given them, into the same rows of the texture bound, through a
/// framebuffer whose colour it is: row for row. Leaves the framebuffer that was bound.
bool CopyIntoBound(GLuint from, int width, int height)
{
    GLint drawnInto = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawnInto);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    bool bCopied = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (bCopied) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
        bCopied = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    glDeleteFramebuffers(1, &framebuffer);
    return bCopied;
}

} // namespace

void Texture::SetBoundFilter(Filter filter)
{
    const GLint mode = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

Texture::Texture(PixelFormat format, int width, int height)
    : m_format(format), m_width(width), m_height(height), m_contentSize(width, height),
      m_context(Renderer::Get().GetContext())
{
    glGenTextures(1, &m_handle);
}

Texture::~Texture()
{
    if (!HasStorage())
        return;
    Renderer::Get().ForgetTexture(*this);
    glDeleteTextures(1, &m_handle);
    if (m_bCounted)
        Renderer::Get().CountTexture(-1, GetByteCount());
}

RefPtr<Texture> Texture::Create(PixelFormat format, int width, int height, std::span<const std::byte> pixels)
{
    return Create(format, width, height, pixels, false);
}

RefPtr<Texture> Texture::CreateTarget(int width, int height)
{
    return Create(PixelFormat::Rgba8888, width, height, {}, Renderer::Get().m_bTargetsInWindowOrder);
}

RefPtr<Texture> Texture::Create(PixelFormat format, int width, int height, std::span<const std::byte> pixels,
                                bool bWindowOrder)
{
    Renderer& renderer = Renderer::Get();
    if (renderer.GetContext() == 0 || width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize)
        return nullptr;
    const size_t byteCount = BytesFor(format, width, height);
    // A driver that clears new storage gets no pixels for a blank texture: uploading zeros would convert every page of
    // them into storage that is zero already (4 ms of a start's main thread for a 2048 x 2048 sheet). Elsewhere a large
    // block from calloc comes as fresh zero pages, which the upload only reads: nothing is filled or copied on this
    // side, where a cleared vector would write every page first.
    const bool bDriverClears = pixels.empty() && renderer.m_bClearsNewTextures;
    const std::unique_ptr<std::byte, decltype([](std::byte* block) { std::free(block); })> blank(
        pixels.empty() && !bDriverClears ? static_cast<std::byte*>(std::calloc(byteCount, 1)) : nullptr);
    if (pixels.empty() && blank)
        pixels = {blank.get(), byteCount};
    if (!bDriverClears && pixels.size() < byteCount)
        return nullptr;

    auto texture = AdoptRef(std::unique_ptr<Texture>(new Texture(format, width, height)));
    renderer.EditTexture(*texture);
    SetBoundFilter(texture->m_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Blank, so the same zero bytes in either order.
    const GLenum layout = bWindowOrder ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), width, height, 0, layout, TypeOf(format),
                 bDriverClears ? nullptr : pixels.data());
    if (glGetError() == GL_OUT_OF_MEMORY)
        return nullptr;
    texture->m_bWindowOrder = bWindowOrder;
    renderer.CountUpload(byteCount);
    renderer.CountTexture(1, byteCount);
    texture->m_bCounted = true;
    return texture;
}

RefPtr<Texture> Texture::Create(const Image& image)
{
    return Create(PixelFormat::Rgba8888, image.width, image.height, std::as_bytes(image.GetBytes()));
}

bool Texture::Update(int x, int y, int width, int height, std::span<const std::byte> pixels)
{
    const bool inside = x >= 0 && y >= 0 && width > 0 && height > 0 && width <= m_width - x && height <= m_height - y;
    if (!HasStorage() || !inside || pixels.size() < BytesFor(m_format, width, height))
        return false;
    Renderer::Get().EditTexture(*this);
    if (m_bWindowOrder) {
        const std::vector<std::byte> swapped = InWindowOrder(pixels.first(BytesFor(m_format, width, height)));
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, swapped.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, TypeOf(m_format), pixels.data());
    }
    Renderer::Get().CountUpload(BytesFor(m_format, width, height));
    return true;
}

bool Texture::Grow(int height)
{
    if (!HasStorage() || m_framebuffer != 0 || height < m_height || height > kMaxSize)
        return false;
    if (height == m_height)
        return true;
    Renderer& renderer = Renderer::Get();
    // What waits to be drawn from the texture takes its coordinates from the present height.
    renderer.ForgetTexture(*this);
    renderer.SelectUnit(0);
    const unsigned former = m_handle;
    glGenTextures(1, &m_handle);
    renderer.BindTexture(0, this);
    SetBoundFilter(m_sampledFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum layout = m_bWindowOrder ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), m_width, height, 0, layout, TypeOf(m_format), nullptr);
    const bool bGrown = glGetError() == GL_NO_ERROR;
    if (bGrown && !renderer.m_bClearsNewTextures) {
        const std::vector<std::byte> blank(BytesFor(m_format, m_width, height - m_height));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_height, m_width, height - m_height, layout, TypeOf(m_format),
                        blank.data());
    }
    if (!bGrown || !CopyIntoBound(former, m_width, m_height)) {
        renderer.BindTexture(0, nullptr);
        glDeleteTextures(1, &m_handle);
        m_handle = former;
        return false;
    }
    glDeleteTextures(1, &former);
    renderer.CountTexture(-1, GetByteCount());
    if (m_contentSize == Size(m_width, m_height))
        m_contentSize = Size(m_width, height);
    m_height = height;
    renderer.CountTexture(1, GetByteCount());
    return true;
}

void Texture::SetFilter(Filter filter)
{
    m_filter = filter;
    if (m_sampledFilter == filter || !HasStorage())
        return;
    Renderer::Get().EditTexture(*this);
    SetBoundFilter(filter);
    m_sampledFilter = filter;
}

size_t Texture::GetByteCount() const
{
    return BytesFor(m_format, m_width, m_height);
}

bool Texture::HasStorage() const
{
    return m_context == Renderer::Get().GetContext();
}

} // namespace host
