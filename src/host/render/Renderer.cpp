// Submitting and drawing. Vertices are drawn straight from the caller's or the batch's memory: a software rasteriser
// reads them in place, and a GPU driver streams them, so no buffer is ever reallocated.
#include "host/render/Renderer.h"

#include "host/render/Attributes.h"
#include "host/render/Mesh.h"
#include "host/render/RendererState.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace host {

namespace {

/// Within 16-bit indices, and whole in quads as well as in triangles.
constexpr size_t kMaxBatchVertices = 65532;
constexpr std::array<uint16_t, 6> kQuadIndices{0, 1, 2, 1, 3, 2};

constexpr std::string_view kTexturedStage = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_tex0;
void main() { gl_FragColor = v_fragmentColor * texture2D(u_tex0, v_texCoord); })";

constexpr std::string_view kCopyStage = R"(
varying vec2 v_texCoord;
uniform sampler2D u_tex0;
void main() { gl_FragColor = texture2D(u_tex0, v_texCoord); })";

constexpr std::string_view kAlphaTestStage = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_tex0;
uniform float u_threshold;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_tex0, v_texCoord);
    if (gl_FragColor.a <= u_threshold)
        discard;
})";

GLenum ToGl(BlendFactor factor)
{
    constexpr std::array<GLenum, 8> kFactors{GL_ZERO,      GL_ONE,
                                             GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                             GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                             GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return kFactors[static_cast<size_t>(factor)];
}

void ApplyBlend(Blend blend)
{
    if (blend == kBlendCopy) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Coverage adds up in the alpha channel; weighing it by itself would leave render textures too transparent.
    const GLenum sourceAlpha = blend == kBlendNormal ? GL_ONE : ToGl(blend.source);
    glBlendFuncSeparate(ToGl(blend.source), ToGl(blend.destination), sourceAlpha, ToGl(blend.destination));
}

void PointAt(std::span<const Vertex> vertices)
{
    const Vertex& first = vertices.front();
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.x);
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.u);
}

void DrawIndexed(std::span<const uint16_t> indices, size_t vertexCount, RenderStats& stats)
{
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    ++stats.drawCalls;
    stats.vertices += vertexCount;
}

Vertex Transformed(Vertex vertex, const Affine& transform)
{
    const Vec2 position = transform.Apply(Vec2(vertex.x, vertex.y));
    vertex.x = position.x;
    vertex.y = position.y;
    return vertex;
}

Rect BoundsOf(std::span<const Vertex> vertices)
{
    const auto [left, right] = std::ranges::minmax(vertices, {}, &Vertex::x);
    const auto [bottom, top] = std::ranges::minmax(vertices, {}, &Vertex::y);
    return {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

constexpr Rect kEveryPixel{0, 0, 1 << 15, 1 << 15};

/// Within what a rasteriser's grid of 1/256 of a pixel and the coordinates' float rounding leave of a whole number.
bool IsWhole(float value)
{
    constexpr float kTolerance = 1.0f / 1024;
    return std::abs(value - std::round(value)) < kTolerance;
}

bool IsWhole(Vec2 point)
{
    return IsWhole(point.x) && IsWhole(point.y);
}

/// Whether the two sides are upright, at right angles, and of the given lengths.
bool AreUprightSides(Vec2 first, Vec2 second, float firstLength, float secondLength)
{
    const auto isUpright = [](Vec2 side, float length) {
        return (side.y == 0 && std::abs(side.x) == length) || (side.x == 0 && std::abs(side.y) == length);
    };
    return isUpright(first, firstLength) && isUpright(second, secondLength) && (first.x == 0) != (second.x == 0);
}

/// Whether every pixel centre that the quad covers samples a texel's centre: a picture shown at its own size,
/// turned by quarter turns or mirrored at most, with its corners on whole pixels and whole texels. Nearest and
/// linear sampling then read the same texel.
bool IsTexelForTexel(const Quad& quad, const Texture& texture, const Mat4& projection, int width, int height)
{
    const auto& m = projection.m;
    if (m[3] != 0 || m[7] != 0 || m[8] != 0 || m[9] != 0 || m[11] != 0 || m[15] != 1)
        return false;
    const Vec2 half = Vec2(width, height) / 2;
    const Affine toPixels = Affine{half.x, 0, 0, half.y, half.x, half.y} * Affine{m[0], m[1], m[4], m[5], m[12], m[13]};
    // Rounded once found whole, so that the sides compare exactly.
    std::array<Vec2, 4> pixels;
    std::array<Vec2, 4> texels;
    for (size_t i = 0; i < quad.size(); ++i) {
        pixels[i] = toPixels.Apply(Vec2(quad[i].x, quad[i].y));
        texels[i] = Vec2(quad[i].u * static_cast<float>(texture.GetPixelWidth()),
                         quad[i].v * static_cast<float>(texture.GetPixelHeight()));
        if (!IsWhole(pixels[i]) || !IsWhole(texels[i]))
            return false;
        pixels[i] = Vec2(std::round(pixels[i].x), std::round(pixels[i].y));
        texels[i] = Vec2(std::round(texels[i].x), std::round(texels[i].y));
    }
    // A parallelogram, so that both triangles map pixels to texels alike.
    if (pixels[3] != pixels[1] + pixels[2] - pixels[0] || texels[3] != texels[1] + texels[2] - texels[0])
        return false;
    const Vec2 across = pixels[1] - pixels[0];
    const Vec2 up = pixels[2] - pixels[0];
    const float acrossLength = std::abs(across.x + across.y);
    const float upLength = std::abs(up.x + up.y);
    return acrossLength > 0 && upLength > 0 && AreUprightSides(across, up, acrossLength, upLength) &&
           AreUprightSides(texels[1] - texels[0], texels[2] - texels[0], acrossLength, upLength);
}

std::string_view RendererName()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool IsSoftwareRenderer()
{
    const std::string_view renderer = RendererName();
    return std::ranges::any_of(std::array<std::string_view, 4>{"llvmpipe", "softpipe", "SwiftShader", "swrast"},
                               [&](std::string_view software) { return renderer.find(software) != renderer.npos; });
}

bool HasExtension(std::string_view name)
{
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list)
        return false;
    for (std::string_view rest(list); !rest.empty();) {
        const size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name)
            return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

/// Whether the driver draws into a texture stored as b, g, r, a. Leaves no texture or framebuffer bound.
bool CanDrawIntoWindowOrder()
{
    if (!HasExtension("GL_EXT_texture_format_BGRA8888"))
        return false;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    constexpr std::array<uint8_t, 4> kPixel{};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, 1, 1, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, kPixel.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete =
        glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    return complete;
}

/// llvmpipe clears the storage that it allocates for a texture before anything is uploaded into it. GL leaves the
/// pixels of a texture made without data undefined, and other drivers may keep whatever the memory held.
bool ClearsNewTextures()
{
    return RendererName().find("llvmpipe") != std::string_view::npos;
}

} // namespace

Renderer::Renderer() : m_state(std::make_unique<State>()) {}

Renderer::~Renderer() = default;

Renderer& Renderer::Get()
{
    static Immortal<Renderer> renderer;
    return renderer.value;
}

bool Renderer::Open()
{
    static unsigned contexts = 0;
    m_context = ++contexts;
    m_bSoftware = IsSoftwareRenderer();
    m_bClearsNewTextures = ClearsNewTextures();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    m_bCanCopyPixels = version && std::string_view(version).starts_with("OpenGL ES 3");
    m_bTargetsInWindowOrder = m_bSoftware && m_bCanCopyPixels && CanDrawIntoWindowOrder();

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    for (const unsigned attribute : {kPositionAttribute, kColorAttribute, kTexCoordAttribute})
        glEnableVertexAttribArray(attribute);

    State& state = *m_state;
    state.stats = {};
    state.texturedShader = Shader::Create(kTexturedStage);
    state.copyShader = Shader::Create(kCopyStage);
    state.white = Texture::Create(Image{1, 1, {kWhite}});
    return state.texturedShader && state.white;
}

void Renderer::Close()
{
    // The GL objects go with their context.
    m_context = 0;
    m_state = std::make_unique<State>();
}

const RenderStats& Renderer::GetStats() const
{
    return m_state->stats;
}

// ---- Submitting

void Renderer::DrawQuad(const Quad& quad, const Affine& transform, Texture* texture, Blend blend, Shader* shader)
{
    const auto isInvisible = [&](const Vertex& corner) { return m_state->IsInvisible(corner.color, blend, shader); };
    if (m_state->targets.empty() || std::ranges::all_of(quad, isInvisible))
        return;

    Quad inWorld;
    std::ranges::transform(quad, inWorld.begin(), [&](const Vertex& corner) { return Transformed(corner, transform); });
    // Only the built-in shaders are known to sample where the vertices say. A GPU samples either way for the same
    // cost, and would only make more draw calls.
    const State::Target& target = m_state->targets.back();
    const bool texelForTexel = m_bSoftware && texture && !shader &&
                               (texture->GetFilter() == Filter::Linear || blend == kBlendCopy) &&
                               IsTexelForTexel(inWorld, *texture, target.projection, target.width, target.height);
    const bool nearest = texelForTexel && texture->GetFilter() == Filter::Linear;
    // A render texture's picture in plain white that lands texel for texel, as the scene's does on the window, is
    // copied; any other such picture needs no colour.
    const bool copy = texelForTexel && blend == kBlendCopy && m_state->copyShader && !m_state->MaskBeingDrawn() &&
                      std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color == kWhite; });
    if (copy && CopyPixels(inWorld, *texture))
        return;
    Batch& batch = BeginBatch(texture, blend, copy ? m_state->copyShader.Get() : shader, nearest, inWorld);
    for (const uint16_t index : kQuadIndices)
        batch.indices.push_back(static_cast<uint16_t>(batch.vertices.size() + index));
    batch.vertices.insert(batch.vertices.end(), inWorld.begin(), inWorld.end());
}

void Renderer::DrawQuads(std::span<const Quad> quads, const Affine& transform, Texture* texture, Blend blend,
                         Shader* shader)
{
    for (const Quad& quad : quads)
        DrawQuad(quad, transform, texture, blend, shader);
}

bool Renderer::CopyPixels(const Quad& inWorld, const Texture& texture)
{
    // A copy ignores masks; on a software rasteriser it costs a fraction of drawing the same pixels, on a GPU about
    // the same.
    State& state = *m_state;
    const State::Target& target = state.targets.back();
    if (!m_bSoftware || !m_bCanCopyPixels || !texture.m_framebuffer || texture.m_framebuffer == target.framebuffer ||
        state.masks.size() > target.firstMask)
        return false;
    const auto& m = target.projection.m;
    const Vec2 half = Vec2(target.width, target.height) / 2;
    const Affine toPixels = Affine{half.x, 0, 0, half.y, half.x, half.y} * Affine{m[0], m[1], m[4], m[5], m[12], m[13]};
    // Corners 0 and 3 lie across from each other. Texel rows of a render texture count from its lower edge, as the
    // target's pixels do; a quad turned by a quarter turn cannot be copied.
    std::array<Vec2, 4> pixels;
    std::array<Vec2, 4> texels;
    for (size_t i = 0; i < inWorld.size(); ++i) {
        const Vec2 pixel = toPixels.Apply(Vec2(inWorld[i].x, inWorld[i].y));
        pixels[i] = Vec2(std::round(pixel.x), std::round(pixel.y));
        texels[i] = Vec2(std::round(inWorld[i].u * static_cast<float>(texture.GetPixelWidth())),
                         std::round(inWorld[i].v * static_cast<float>(texture.GetPixelHeight())));
    }
    if ((pixels[1].y == pixels[0].y) != (texels[1].y == texels[0].y))
        return false;
    Flush();
    // A copy of texels that all lie in the texture onto every pixel of an unclipped target replaces whatever a clear
    // would have left there.
    const auto [left, right] = std::minmax(pixels[0].x, pixels[3].x);
    const auto [bottom, top] = std::minmax(pixels[0].y, pixels[3].y);
    const auto [texelLeft, texelRight] = std::minmax(texels[0].x, texels[3].x);
    const auto [texelBottom, texelTop] = std::minmax(texels[0].y, texels[3].y);
    const bool replacesAll = state.clipRects.size() == target.firstClipRect && left == 0 && bottom == 0 &&
                             right == static_cast<float>(target.width) && top == static_cast<float>(target.height) &&
                             texelLeft >= 0 && texelBottom >= 0 &&
                             texelRight <= static_cast<float>(texture.GetPixelWidth()) &&
                             texelTop <= static_cast<float>(texture.GetPixelHeight());
    if (!replacesAll)
        MakePendingClear();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture.m_framebuffer);
    glBlitFramebuffer(static_cast<GLint>(texels[0].x), static_cast<GLint>(texels[0].y), static_cast<GLint>(texels[3].x),
                      static_cast<GLint>(texels[3].y), static_cast<GLint>(pixels[0].x), static_cast<GLint>(pixels[0].y),
                      static_cast<GLint>(pixels[3].x), static_cast<GLint>(pixels[3].y), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (glGetError() != GL_NO_ERROR) {
        // A copy that fails changes no pixel: the clear still comes first.
        m_bCanCopyPixels = false;
        MakePendingClear();
        return false;
    }
    state.targets.back().pendingClear.reset();
    ++state.stats.drawCalls;
    if (m_recorder) {
        const Texture* source = &texture;
        const Filter filter = Filter::Nearest;
        Record(GetProjection(), inWorld, kQuadIndices, {&source, 1}, {&filter, 1}, kBlendCopy, false);
    }
    return true;
}

void Renderer::DrawShapes(std::span<const Vertex> triangles, const Affine& transform, Color tint, Blend blend)
{
    if (m_state->targets.empty() || m_state->IsInvisible(tint, blend, nullptr))
        return;
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        std::array<Vertex, 3> inWorld;
        std::ranges::transform(triangles.first(3), inWorld.begin(), [&](const Vertex& corner) {
            Vertex vertex = Transformed(corner, transform);
            vertex.color = corner.color * tint;
            return vertex;
        });
        Batch& batch = BeginBatch(nullptr, blend, nullptr, false, inWorld);
        for (const Vertex& corner : inWorld) {
            batch.indices.push_back(static_cast<uint16_t>(batch.vertices.size()));
            batch.vertices.push_back(corner);
        }
    }
}

Renderer::Batch& Renderer::BeginBatch(Texture* texture, Blend blend, Shader* shader, bool nearest,
                                      std::span<const Vertex> vertices)
{
    State& state = *m_state;
    const auto takes = [&](const Batch& batch) {
        return texture == batch.texture && blend == batch.blend && shader == batch.shader && nearest == batch.nearest &&
               batch.vertices.size() + vertices.size() <= kMaxBatchVertices;
    };
    // A pixel more all round: a smoothed sample reaches that far.
    const Rect inPixels = ToPixels(BoundsOf(vertices));
    const Rect touched{inPixels.x - 1, inPixels.y - 1, inPixels.width + 2, inPixels.height + 2};
    const auto meets = [&](const Batch& batch) {
        return batch.touchesTooMuch ||
               std::ranges::any_of(batch.touched, [&](const Rect& other) { return other.Intersects(touched); });
    };
    Batch* batch = &state.batch;
    if (!takes(state.batch)) {
        if (!state.held.vertices.empty() && takes(state.held) && !meets(state.batch))
            return state.held;
        DrawBatch(state.held);
        if (!state.batch.vertices.empty())
            std::swap(state.held, state.batch);
        state.batch.texture = texture;
        state.batch.blend = blend;
        state.batch.shader = shader;
        state.batch.nearest = nearest;
        state.batch.touched.clear();
        state.batch.touchesTooMuch = false;
    }
    constexpr size_t kMaxTouched = 64;
    if (batch->touched.size() < kMaxTouched)
        batch->touched.push_back(touched);
    else
        batch->touchesTooMuch = true;
    return *batch;
}

void Renderer::Submit()
{
    Flush();
    glFlush();
}

void Renderer::Flush()
{
    DrawBatch(m_state->held);
    DrawBatch(m_state->batch);
}

void Renderer::DrawBatch(Batch& batch)
{
    State& state = *m_state;
    if (batch.vertices.empty())
        return;
    // Plain colours are drawn by the pictures' program over the white texel, which leaves each colour as it is: a
    // program of their own would cost a software rasteriser its own vertex and setup code, generated at its first draw.
    Shader* builtIn = state.texturedShader;
    if (const State::Mask* mask = state.MaskBeingDrawn()) {
        WidenMask(ToPixels(BoundsOf(batch.vertices)));
        if (mask->alphaThreshold < 1)
            builtIn = UseAlphaTest(mask->alphaThreshold);
    }
    Shader* shader = batch.shader && batch.shader->IsUsable() ? batch.shader : builtIn;
    if (!batch.texture || batch.texture->HasStorage()) {
        Prepare(shader, GetProjection(), batch.blend);
        BindTexture(0, batch.texture);
        if (batch.texture)
            SampleWith(*batch.texture, batch.nearest ? Filter::Nearest : batch.texture->GetFilter());
        PointAt(batch.vertices);
        MakePendingClear();
        DrawIndexed(batch.indices, batch.vertices.size(), state.stats);
        if (m_recorder) {
            const Texture* texture = batch.texture;
            const Filter filter = batch.nearest || !texture ? Filter::Nearest : texture->GetFilter();
            Record(GetProjection(), batch.vertices, batch.indices, {&texture, 1}, {&filter, 1}, batch.blend,
                   shader != builtIn && shader != state.copyShader);
        }
    }
    batch.vertices.clear();
    batch.indices.clear();
}

void Renderer::DrawTriangles(const TriangleCommand& command)
{
    State& state = *m_state;
    if (state.targets.empty() || command.indices.empty() ||
        std::ranges::max(command.indices) >= command.vertices.size() || (command.shader && !command.shader->IsUsable()))
        return;
    Flush();
    WidenMask(kEveryPixel);

    Prepare(command.shader ? command.shader : state.texturedShader.Get(),
            GetProjection() * Mat4::From(command.transform), command.blend);
    const size_t units = std::clamp<size_t>(command.textures.size(), 1, Shader::kMaxSamplers);
    for (size_t unit = 0; unit < units; ++unit)
        BindTexture(static_cast<int>(unit), unit < command.textures.size() ? command.textures[unit] : nullptr);
    PointAt(command.vertices);
    MakePendingClear();
    DrawIndexed(command.indices, command.vertices.size(), state.stats);
    if (m_recorder) {
        std::array<const Texture*, Shader::kMaxSamplers> textures{};
        std::array<Filter, Shader::kMaxSamplers> filters{};
        for (size_t unit = 0; unit < units; ++unit) {
            textures[unit] = unit < command.textures.size() ? command.textures[unit] : nullptr;
            filters[unit] = textures[unit] ? textures[unit]->m_sampledFilter : Filter::Nearest;
        }
        Record(GetProjection() * Mat4::From(command.transform), command.vertices, command.indices,
               std::span(textures).first(units), std::span(filters).first(units), command.blend,
               command.shader != nullptr);
    }
}

void Renderer::DrawMesh(const Mesh& mesh, const Mat4& modelToWorld, Color color)
{
    State& state = *m_state;
    if (state.targets.empty())
        return;
    Flush();
    MakePendingClear();
    WidenMask(kEveryPixel);
    if (!std::exchange(state.targets.back().depthCleared, true)) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        ApplyClipRect();
    }

    Prepare(state.texturedShader, GetProjection() * modelToWorld, kBlendNormal);
    BindTexture(0, mesh.GetTexture());
    constexpr GLsizei kStride = Mesh::kFloatsPerVertex * sizeof(float);
    const auto vertices = mesh.GetVertices();
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, &vertices[0]);
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, kStride, &vertices[3]);
    glDisableVertexAttribArray(kColorAttribute);
    glVertexAttrib4f(kColorAttribute, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glEnable(GL_DEPTH_TEST);
    DrawIndexed(mesh.GetIndices(), vertices.size() / Mesh::kFloatsPerVertex, state.stats);
    glDisable(GL_DEPTH_TEST);
    glEnableVertexAttribArray(kColorAttribute);
    if (m_recorder)
        m_recorder->OnMesh();
}

// ---- GL state

Shader* Renderer::UseAlphaTest(float threshold)
{
    // Built on first use: most runs never need it.
    RefPtr<Shader>& shader = m_state->alphaTestShader;
    if (!shader)
        shader = Shader::Create(kAlphaTestStage);
    if (!shader)
        return m_state->texturedShader;
    UseShader(*shader);
    glUniform1f(glGetUniformLocation(shader->m_program, "u_threshold"), threshold);
    return shader;
}

void Renderer::Prepare(Shader* shader, const Mat4& matrix, Blend blend)
{
    UseShader(*shader);
    if (shader->m_matrix != matrix) {
        shader->m_matrix = matrix;
        glUniformMatrix4fv(shader->m_matrixLocation, 1, GL_FALSE, matrix.m.data());
    }
    if (std::exchange(m_state->blend, blend) != blend)
        ApplyBlend(blend);
}

void Renderer::UseShader(const Shader& shader)
{
    if (std::exchange(m_state->program, shader.m_program) != shader.m_program)
        glUseProgram(shader.m_program);
}

void Renderer::ForgetShader(const Shader& shader)
{
    if (m_state->batch.Uses(shader) || m_state->held.Uses(shader))
        Flush();
    for (Batch* batch : {&m_state->batch, &m_state->held}) {
        if (batch->shader == &shader)
            batch->shader = nullptr;
    }
    if (m_state->program == shader.m_program)
        glUseProgram(m_state->program = 0);
}

void Renderer::BindTexture(int unit, const Texture* texture)
{
    State& state = *m_state;
    const unsigned handle = (texture && texture->HasStorage() ? texture : state.white.Get())->m_handle;
    if (std::exchange(state.boundTextures[unit], handle) == handle)
        return;
    SelectUnit(unit);
    glBindTexture(GL_TEXTURE_2D, handle);
    ++state.stats.textureBinds;
}

void Renderer::SelectUnit(int unit)
{
    if (std::exchange(m_state->activeUnit, unit) != unit)
        glActiveTexture(GL_TEXTURE0 + unit);
}

void Renderer::EditTexture(const Texture& texture)
{
    if (m_state->batch.Uses(texture) || m_state->held.Uses(texture))
        Flush();
    BindTexture(0, &texture);
    SelectUnit(0);
}

void Renderer::SampleWith(Texture& texture, Filter filter)
{
    if (std::exchange(texture.m_sampledFilter, filter) == filter)
        return;
    // The texture is bound to unit 0 for the draw.
    SelectUnit(0);
    Texture::SetBoundFilter(filter);
}

void Renderer::ForgetTexture(const Texture& texture)
{
    if (m_state->batch.Uses(texture) || m_state->held.Uses(texture))
        Flush();
    for (Batch* batch : {&m_state->batch, &m_state->held}) {
        if (batch->texture == &texture)
            batch->texture = nullptr;
    }
    std::ranges::replace(m_state->boundTextures, texture.m_handle, 0u);
}

void Renderer::CountUpload(size_t bytes)
{
    ++m_state->stats.textureUploads;
    m_state->stats.uploadedBytes += bytes;
}

void Renderer::CountTexture(int change, size_t bytes)
{
    RenderStats& stats = m_state->stats;
    stats.liveTextures += static_cast<uint64_t>(change);
    stats.liveTextureBytes += static_cast<uint64_t>(change) * bytes;
}

} // namespace host
