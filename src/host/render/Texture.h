// A picture on the GPU, clamped at its edges. Engine thread only; it may outlive the engine.
#pragma once

#include "host/render/Image.h"
#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <cstddef>
#include <span>

namespace host {

enum class PixelFormat {
    Rgba4444, ///< One uint16_t for each pixel, red in the top four bits.
    Rgba8888, ///< The bytes r, g, b, a.
};

enum class Filter { Nearest, Linear };

class Texture : public Ref {
public:
    static constexpr int kMaxSize = 4096;

    /// The pixels have straight alpha and come top row first, without padding; pass `std::as_bytes(std::span(v))`.
    /// No pixels give a transparent texture. Null for a bad size, too few pixels or a closed engine.
    static RefPtr<Texture> Create(PixelFormat format, int width, int height, std::span<const std::byte> pixels = {});
    static RefPtr<Texture> Create(const Image& image);
    ~Texture() override;

    /// Replaces a rectangle, measured from the top-left corner, with tightly packed pixels of the texture's format.
    /// False, and no change, when it reaches outside or the pixels are too few.
    bool Update(int x, int y, int width, int height, std::span<const std::byte> pixels);
    /// Makes the texture taller, keeping its pixels; the rows added are transparent. Texture coordinates are fractions
    /// of the height, so what is drawn from it before is drawn first. False, and no change, for a render texture, a
    /// lower or too large height, or a driver that cannot copy the pixels.
    bool Grow(int height);
    /// Linear at first.
    void SetFilter(Filter filter);
    Filter GetFilter() const { return m_filter; }

    PixelFormat GetFormat() const { return m_format; }
    int GetPixelWidth() const { return m_width; }
    int GetPixelHeight() const { return m_height; }
    size_t GetByteCount() const;
    /// The part, from the top-left corner, that a sprite shows by default. All the pixels at first.
    Size GetContentSize() const { return m_contentSize; }
    void SetContentSize(Size size) { m_contentSize = size; }
    /// False once the GL context that held the pixels has gone.
    bool HasStorage() const;

private:
    friend class Renderer;
    friend class RenderTexture;

    Texture(PixelFormat format, int width, int height);
    /// A blank RGBA texture for a render texture, stored in the window's channel order where the renderer asks for
    /// it (`Renderer::m_bTargetsInWindowOrder`).
    static RefPtr<Texture> CreateTarget(int width, int height);
    static RefPtr<Texture> Create(PixelFormat format, int width, int height, std::span<const std::byte> pixels,
                                  bool bWindowOrder);
    /// For the texture bound to the active unit.
    static void SetBoundFilter(Filter filter);

    PixelFormat m_format;
    int m_width;
    int m_height;
    Size m_contentSize;
    Filter m_filter = Filter::Linear;
    /// What GL samples with now: the renderer may sample a picture that lands texel for texel on the pixels nearest.
    Filter m_sampledFilter = Filter::Linear;
    unsigned m_handle = 0;
    /// A render texture's framebuffer, from which the renderer may copy; 0 for others.
    unsigned m_framebuffer = 0;
    unsigned m_context = 0;
    /// In the renderer's count of live textures.
    bool m_bCounted = false;
    /// Stored as b, g, r, a; what is given and read back is still r, g, b, a.
    bool m_bWindowOrder = false;
};

} // namespace host
