// Draws in the order of submission, into the window or the render texture that has begun. Engine thread only.
//
// Neighbouring quads of one texture, blend and shader wait in a queue and leave as one draw call; so do quads that
// take turns with those of one other texture, as long as the quads that they would pass share no pixel with them.
// Nothing that is passed in need outlive the call, and no reference is taken. With the engine closed every call does
// nothing.
#pragma once

#include "host/app/Immortal.h"
#include "host/render/Image.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/render/Vertex.h"

#include <memory>
#include <optional>
#include <span>

namespace host {

class Mesh;

/// Indexed triangles: one draw call, never merged. The vertices reach the shader as they are, z included.
struct TriangleCommand {
    std::span<const Vertex> vertices{};
    std::span<const uint16_t> indices{};
    /// For u_tex0 onwards; a null entry is plain white.
    std::span<Texture* const> textures{};
    Blend blend = kBlendNormal;
    /// Null: u_tex0 times the vertex colour.
    Shader* shader = nullptr;
    /// u_MVPMatrix is the projection times this.
    Affine transform{};
};

/// A draw call as it goes to GL. Positions reach the target's pixels through `matrix`, as in the shader: x and y of
/// matrix * (x, y, z, 1), from -1 to 1 across the target. Nothing in it outlives the call.
struct RecordedDraw {
    /// The render texture drawn into; null for the window.
    const Texture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
    Mat4 matrix;
    std::span<const Vertex> vertices;
    std::span<const uint16_t> indices;
    /// One, or, for a shader that picks its texture by each vertex's z, one for each value of z. A null entry is
    /// plain white.
    std::span<const Texture* const> textures;
    /// How each texture is sampled in this draw.
    std::span<const Filter> filters;
    Blend blend;
    /// In the target's pixels, from its lower-left corner.
    std::optional<Rect> clip;
    /// Drawn with a shader of the caller's own.
    bool bOwnShader = false;
    /// Shown only where a mask lets it through.
    bool bMasked = false;
    /// Drawn into a mask, and so not shown.
    bool bIntoMask = false;
};

/// Told of every draw call and clear that the renderer makes, so that a benchmark can draw the very same frame
/// another way. Engine thread only.
class IDrawRecorder {
public:
    virtual ~IDrawRecorder() = default;
    /// `target` as in RecordedDraw.
    virtual void OnClear(const Texture* target, Color color) = 0;
    virtual void OnDraw(const RecordedDraw& draw) = 0;
    /// A mesh, drawn with depth: told only that there was one.
    virtual void OnMesh() = 0;
};

/// Totals since the engine opened; subtract two readings to measure a frame. The last two are what lives now.
struct RenderStats {
    uint64_t drawCalls = 0;
    uint64_t vertices = 0;
    uint64_t textureUploads = 0;
    uint64_t uploadedBytes = 0;
    /// Changes of the texture bound to a unit.
    uint64_t textureBinds = 0;
    uint64_t liveTextures = 0;
    uint64_t liveTextureBytes = 0;
};

class Renderer {
public:
    static Renderer& Get();

    /// A null texture is plain white.
    void DrawQuad(const Quad& quad, const Affine& transform, Texture* texture, Blend blend = kBlendNormal,
                  Shader* shader = nullptr);
    void DrawQuads(std::span<const Quad> quads, const Affine& transform, Texture* texture, Blend blend = kBlendNormal,
                   Shader* shader = nullptr);
    /// Untextured triangles of three vertices each, multiplied by `tint`. They merge like quads.
    void DrawShapes(std::span<const Vertex> triangles, const Affine& transform, Color tint, Blend blend);
    void DrawTriangles(const TriangleCommand& command);
    void DrawMesh(const Mesh& mesh, const Mat4& modelToWorld, Color color = kWhite);
    /// Sends the waiting quads to the GPU. Never needed for correctness.
    void Flush();
    /// Hands everything drawn so far to the driver to be rasterised, without waiting for it. The engine does so at the
    /// end of each frame: a present onto a surface that no window shows (a pbuffer) hands over nothing, and the
    /// frame would wait until the next paint binds another target.
    void Submit();

    /// Shows an area from the origin, and z from -1024 to 1024.
    static Mat4 FlatProjection(Size area) { return Mat4::Ortho(0, area.width, 0, area.height, -1024, 1024); }
    /// Belongs to the present target: a render texture starts with its own, and the former returns at its End.
    void SetProjection(const Mat4& projection);
    const Mat4& GetProjection() const;

    /// Cuts what follows to a rectangle in world units, within the clip that already holds.
    void PushClipRect(const Rect& worldRect);
    void PopClipRect();
    /// What is drawn between BeginMask and UseMask is not shown: it forms a mask for what follows, until PopMask.
    /// Pixels whose alpha is not above a threshold below 1 are left out of it.
    void BeginMask(bool inverted, float alphaThreshold);
    void UseMask();
    void PopMask();

    const RenderStats& GetStats() const;
    /// Null stops the recording. The recorder must outlive its use.
    void SetRecorder(IDrawRecorder* recorder) { m_recorder = recorder; }
    /// Whether the driver shades fragments on the processor. There every instruction of a fragment shader, a branch
    /// not taken included, costs for each pixel, and a draw call is cheap beside a full screen of fetches.
    bool IsSoftware() const { return m_bSoftware; }
    /// The driver fills the storage of each new texture with zeros itself: a blank texture costs no upload.
    bool DriverClearsNewTextures() const { return m_bClearsNewTextures; }

private:
    friend union Immortal<Renderer>;
    friend class Engine;
    friend class RenderTexture;
    friend class Shader;
    friend class Texture;
    struct State;
    struct Batch;

    Renderer();
    ~Renderer();

    bool Open();
    void Close();
    /// Names the live GL context, so that an object can tell whether its handle still means anything. 0: none.
    unsigned GetContext() const { return m_context; }

    /// `texture`: the render texture's, null for the window.
    void PushTarget(unsigned framebuffer, int width, int height, const Mat4& projection,
                    const Texture* texture = nullptr);
    void PopTarget();
    /// Only the colour: depth and stencil are cleared when the target first needs them.
    void Clear(Color color);
    /// Makes the present target's waiting clear, if it has one.
    void MakePendingClear();
    Image ReadPixels();

    /// The batch that the vertices join, which the caller fills.
    Batch& BeginBatch(Texture* texture, Blend blend, Shader* shader, bool nearest, std::span<const Vertex> vertices);
    void DrawBatch(Batch& batch);
    /// Copies a render texture's pixels that a quad shows texel for texel straight into the target, where the
    /// driver allows it. False when it cannot.
    bool CopyPixels(const Quad& inWorld, const Texture& texture);
    void Prepare(Shader* shader, const Mat4& matrix, Blend blend);
    Shader* UseAlphaTest(float threshold);
    void SelectUnit(int unit);
    void BindTexture(int unit, const Texture* texture);
    /// For the texture bound to unit 0.
    void SampleWith(Texture& texture, Filter filter);
    /// Draws what waits, then binds the texture for a change.
    void EditTexture(const Texture& texture);
    void ForgetTexture(const Texture& texture);
    void CountUpload(size_t bytes);
    /// A texture's storage made (+1) or deleted (-1).
    void CountTexture(int change, size_t bytes);
    void UseShader(const Shader& shader);
    void ForgetShader(const Shader& shader);
    void ApplyTarget();
    void Record(const Mat4& matrix, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                std::span<const Texture* const> textures, std::span<const Filter> filters, Blend blend, bool ownShader);
    void ApplyClipRect();
    void ApplyMask();
    void WidenMask(const Rect& pixels);
    Rect ToPixels(const Rect& worldRect) const;

    std::unique_ptr<State> m_state;
    unsigned m_context = 0;
    bool m_bSoftware = false;
    /// Framebuffers can be copied into one another (OpenGL ES 3).
    bool m_bCanCopyPixels = false;
    /// Render textures are stored as b, g, r, a, as a software rasteriser's window is. The driver draws a copy onto
    /// the window (the scene's picture) on its rasteriser's threads in either order, and quicker from this one.
    bool m_bTargetsInWindowOrder = false;
    /// The driver fills the storage of each new texture with zeros itself.
    bool m_bClearsNewTextures = false;
    IDrawRecorder* m_recorder = nullptr;
};

} // namespace host
