/*
 * Replays a recorded frame through SDL's renderer. The constructor does the preparation while the
 * client's GL context is current: it reads the textures, then builds the window, the renderer, the
 * texture copies and one flat list each of vertices, indices and calls. Drawing only walks those
 * lists. SDL's renderer works in a GL context of its own, so the constructor, the destructor,
 * Describe and SavePicture end by handing the client's back; Draw does not, and its caller has to
 * do so before the client draws again.
 */
#include "bench/SdlReference.h"

#include "bench/Bench.h"
#include "graphics/sprite/TextureDump.h"
#include "host/render/Texture.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace bench {

namespace {

SDL_BlendFactor ToSdl(host::BlendFactor factor)
{
    using host::BlendFactor;
    switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can point out an enumerator that was left out.
    return SDL_BLENDFACTOR_ONE;
}

/// As the client's renderer blends: coverage adds up in the alpha channel for the normal blend.
SDL_BlendMode ToSdl(host::Blend blend)
{
    if (blend == host::kBlendCopy)
        return SDL_BLENDMODE_NONE;
    if (blend == host::kBlendNormal)
        return SDL_BLENDMODE_BLEND;
    // For the remaining blends the alpha channel uses the same two factors as the colours: One and
    // One, for example, adds up both.
    const SDL_BlendFactor sourceAlpha = ToSdl(blend.source);
    return SDL_ComposeCustomBlendMode(ToSdl(blend.source), ToSdl(blend.destination), SDL_BLENDOPERATION_ADD,
                                      sourceAlpha, ToSdl(blend.destination), SDL_BLENDOPERATION_ADD);
}

// m_Vertices holds each vertex as five floats, 20 bytes: x, y, the four colour bytes in one slot,
// u and v. The division by 5 and the cast in MakeCalls depend on this.
static_assert(sizeof(SDL_Vertex) == 5 * sizeof(float));

} // namespace

SdlReference::SdlReference(const DrawnFrame& frame, int width, int height)
    : m_Width(width),
      m_Height(height), m_ClearColor{frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a}
{
    // The pixels of every texture, read in the client's context.
    std::map<const host::Texture*, host::Image> pictures;
    // All reading has to be done before SDL's renderer exists, because creating it makes another
    // context current. A texture shared by several pieces is read once.
    for (const DrawnPiece& piece : frame.pieces) {
        if (piece.pTexture && !pictures.contains(piece.pTexture)) {
            // Reading draws nothing into the texture itself.
            auto* pTexture = const_cast<host::Texture*>(piece.pTexture);
            const host::Rect whole(0, 0, pTexture->GetPixelWidth(), pTexture->GetPixelHeight());
            pictures[piece.pTexture] = ReadTexturePixels(pTexture, whole);
        }
    }

    m_pClientWindow = SDL_GL_GetCurrentWindow();
    m_pClientContext = SDL_GL_GetCurrentContext();
    // SDL looks at these hints when it creates a renderer, so they must be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m_pWindow = SDL_CreateWindow("reference", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_pWindow)
        m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_ACCELERATED);
    // Also covers a window that could not be made. The object then stays without calls and IsReady
    // returns false.
    if (!m_pRenderer) {
        SDL_Log("No reference renderer: %s", SDL_GetError());
        GiveBackContext();
        return;
    }
    m_pFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

    const auto textureFor = [&](const DrawnPiece& piece) -> SDL_Texture* {
        if (!piece.pTexture)
            return nullptr;
        // In SDL the filter is a property of the texture, so a texture drawn with both filters
        // gets two copies.
        const auto key = std::pair(piece.pTexture, piece.filter);
        if (const auto found = m_Textures.find(key); found != m_Textures.end())
            return found->second;
        const host::Image& picture = pictures[piece.pTexture];
        SDL_Texture* pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                  piece.pTexture->GetPixelWidth(), piece.pTexture->GetPixelHeight());
        // Rows are packed at 4 bytes a pixel: a picture 64 wide has a pitch of 256.
        if (pTexture && picture.width == piece.pTexture->GetPixelWidth() && !picture.pixels.empty())
            SDL_UpdateTexture(pTexture, nullptr, picture.pixels.data(), picture.width * 4);
        if (pTexture)
            SDL_SetTextureScaleMode(pTexture,
                                    piece.filter == host::Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // A null is kept too, so a failed creation is not tried again for each piece.
        m_Textures[key] = pTexture;
        return pTexture;
    };

    for (const DrawnPiece& piece : frame.pieces) {
        // The offsets are taken before this piece is appended. After a first piece of 4 vertices
        // and 6 indices, the second starts at vertex 20 / 5 = 4 and index 6.
        Call call{.pTexture = textureFor(piece),
                  .blendMode = ToSdl(piece.blend),
                  .bClipped = piece.clip.has_value(),
                  .clip = {},
                  .firstVertex = m_Vertices.size() / 5,
                  .vertexCount = piece.vertices.size(),
                  .firstIndex = m_Indices.size(),
                  .indexCount = piece.indices.size()};
        // SDL would draw a null texture as plain colour, so the piece is dropped; nothing of it
        // has been appended yet, and later offsets stay right.
        if (piece.pTexture && !call.pTexture)
            continue;
        if (piece.clip) {
            // SDL counts rows from the top.
            const int left = static_cast<int>(std::lround(piece.clip->x));
            const int bottom = static_cast<int>(std::lround(piece.clip->y));
            const int right = static_cast<int>(std::lround(piece.clip->MaxX()));
            const int top = static_cast<int>(std::lround(piece.clip->MaxY()));
            // In a window 600 high, a clip from y 100 to 250 starts at row 600 - 250 = 350 and is
            // 150 high.
            call.clip[0] = left, call.clip[1] = height - top, call.clip[2] = right - left, call.clip[3] = top - bottom;
        }
        for (const host::Vertex& vertex : piece.vertices) {
            SDL_Vertex sdl{.position = {vertex.x, static_cast<float>(height) - vertex.y},
                           .color = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
                           .tex_coord = {vertex.u, vertex.v}};
            float floats[5];
            // The colour bytes travel as raw bits in a float's place; that slot is never meant to
            // be read as a number.
            std::memcpy(floats, &sdl, sizeof(sdl));
            m_Vertices.insert(m_Vertices.end(), std::begin(floats), std::end(floats));
        }
        m_Indices.insert(m_Indices.end(), piece.indices.begin(), piece.indices.end());
        m_Calls.push_back(call);
    }
    GiveBackContext();
}

SdlReference::~SdlReference()
{
    // Textures go first, since destroying the renderer frees those still belonging to it.
    for (const auto& [key, pTexture] : m_Textures) {
        if (pTexture)
            SDL_DestroyTexture(pTexture);
    }
    if (m_pRenderer)
        SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow)
        SDL_DestroyWindow(m_pWindow);
    GiveBackContext();
}

void SdlReference::Draw()
{
    // Needs a renderer, so IsReady must be true. The wait at the end makes the GPU's work part of
    // the time measured around this call.
    MakeCalls();
    SDL_RenderPresent(m_pRenderer);
    if (m_pFinish)
        m_pFinish();
}

void SdlReference::MakeCalls()
{
    SDL_SetRenderDrawColor(m_pRenderer, m_ClearColor[0], m_ClearColor[1], m_ClearColor[2], m_ClearColor[3]);
    // The last call of the previous frame may have left a clip set, while the tracking below
    // starts from none.
    SDL_RenderSetClipRect(m_pRenderer, nullptr);
    SDL_RenderClear(m_pRenderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(m_Vertices.data());
    bool bClipped = false;
    SDL_Rect clip{};
    for (const Call& call : m_Calls) {
        const SDL_Rect wanted{call.clip[0], call.clip[1], call.clip[2], call.clip[3]};
        // The clip is passed on only when it changes, so neighbouring calls with the same clip
        // cause no extra state change.
        if (call.bClipped != bClipped || (call.bClipped && std::memcmp(&wanted, &clip, sizeof(clip)) != 0)) {
            bClipped = call.bClipped;
            clip = wanted;
            SDL_RenderSetClipRect(m_pRenderer, bClipped ? &clip : nullptr);
        }
        const auto blend = static_cast<SDL_BlendMode>(call.blendMode);
        // SDL takes the blend from the texture, or from the renderer when there is none. It is set
        // for each call because one texture may appear with different blends.
        if (call.pTexture)
            SDL_SetTextureBlendMode(call.pTexture, blend);
        else
            SDL_SetRenderDrawBlendMode(m_pRenderer, blend);
        // Indices count from their own piece's first vertex, which is why the vertex pointer is
        // moved and the indices are left alone.
        SDL_RenderGeometry(m_pRenderer, call.pTexture, vertices + call.firstVertex, static_cast<int>(call.vertexCount),
                           m_Indices.data() + call.firstIndex, static_cast<int>(call.indexCount));
    }
}

std::string SdlReference::Describe()
{
    if (!m_pRenderer)
        return "no renderer";
    constexpr int kFrames = 40;
    const double process = ProcessSeconds();
    const double thread = ThreadSeconds();
    for (int i = 0; i < kFrames; ++i)
        Draw();
    // Seconds become milliseconds per frame: 0.08 s over 40 frames is 2 ms.
    const double threadMs = (ThreadSeconds() - thread) * 1e3 / kFrames;
    const double processMs = (ProcessSeconds() - process) * 1e3 / kFrames;
    GiveBackContext();
    return fmt::format("{} calls, {:.2f} ms of processor time on the main thread, {:.1f} ms on all threads",
                       m_Calls.size(), threadMs, processMs);
}

bool SdlReference::SavePicture(const std::string& path)
{
    if (!m_pRenderer)
        return false;
    host::Image image{m_Width, m_Height, std::vector<host::Color>(static_cast<size_t>(m_Width) * m_Height)};
    // Read before a present, while the back buffer holds the frame.
    MakeCalls();
    const bool bRead =
        SDL_RenderReadPixels(m_pRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), m_Width * 4) == 0;
    GiveBackContext();
    return bRead && image.SavePng(path);
}

void SdlReference::GiveBackContext()
{
    // The saved window and context must outlive this object, as its destructor makes them current
    // once more.
    if (m_pClientWindow)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_pClientWindow), static_cast<SDL_GLContext>(m_pClientContext));
}

} // namespace bench
