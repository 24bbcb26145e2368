// Where drawing lands: the stack of targets, and each one's clip rectangles and masks.
#include "host/render/RendererState.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace host {

namespace {

constexpr size_t kStencilBits = 8;
constexpr GLuint kAllStencilBits = 0xFF;

/// Masks nested deeper than the stencil has bits get none, and clip nothing.
GLuint StencilBit(size_t depth)
{
    // The outermost mask of a target, at depth 0, gets the value 1 and the eighth gets 128. From
    // depth 8 on the value is 0, so ApplyMask writes and tests nothing for such a mask.
    return depth < kStencilBits ? 1u << depth : 0;
}

// Rounds the edges and takes the size from their difference, so that rectangles which share an
// edge still share it in pixels. From x 0.4 with width 1.2, the edges 0.4 and 1.6 become 0 and 2,
// a width of 2; rounding the width alone would give 1.
void SetScissor(const Rect& pixels)
{
    const auto left = static_cast<GLint>(std::lround(pixels.x));
    const auto bottom = static_cast<GLint>(std::lround(pixels.y));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, static_cast<GLsizei>(std::lround(pixels.MaxX())) - left,
              static_cast<GLsizei>(std::lround(pixels.MaxY())) - bottom);
}

} // namespace

// ---- Targets

void Renderer::PushTarget(unsigned framebuffer, int width, int height, const Mat4& projection, const Texture* texture)
{
    // The waiting quads and the waiting clear belong to the former target, so both must go out
    // while its framebuffer is still bound.
    Flush();
    MakePendingClear();
    State& state = *m_state;
    // The present ends of the two stacks mark where this target's own entries start, so it begins
    // without the clips and masks of the target below.
    state.targets.push_back(
        {framebuffer, texture, width, height, projection, state.clipRects.size(), state.masks.size()});
    ApplyTarget();
}

void Renderer::PopTarget()
{
    State& state = *m_state;
    if (state.targets.empty())
        return;
    Flush();
    MakePendingClear();
    // Also drops clips and masks that were pushed on this target but never popped, so that the
    // target below finds its own on top again.
    state.clipRects.resize(state.targets.back().firstClipRect);
    state.masks.resize(state.targets.back().firstMask);
    state.targets.pop_back();
    ApplyTarget();
}

void Renderer::ApplyTarget()
{
    if (m_state->targets.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const State::Target& target = m_state->targets.back();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // Scissor, stencil and colour mask settings belong to the GL context, not to the framebuffer,
    // so each change of target must set them again.
    ApplyClipRect();
    ApplyMask();
}

void Renderer::Clear(Color color)
{
    Flush();
    State& state = *m_state;
    // Without a clip or a mask the clear takes every pixel, and can wait for what is drawn first: a copy of a whole
    // picture over the target, as of the scene onto the window, makes it needless.
    if (!state.targets.empty() && state.clipRects.size() == state.targets.back().firstClipRect &&
        state.masks.size() == state.targets.back().firstMask) {
        // A second clear before any drawing merely replaces the colour.
        state.targets.back().pendingClear = color;
    } else {
        glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (m_recorder && !state.targets.empty())
        m_recorder->OnClear(state.targets.back().texture, color);
}

void Renderer::MakePendingClear()
{
    if (m_state->targets.empty())
        return;
    // The colour is taken out as it is read, so the clear is made once, however many callers ask
    // for it.
    if (const std::optional<Color> color = std::exchange(m_state->targets.back().pendingClear, std::nullopt)) {
        glClearColor(color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, color->a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

Image Renderer::ReadPixels()
{
    Flush();
    MakePendingClear();
    const State::Target& target = m_state->targets.back();
    const auto width = static_cast<size_t>(target.width);
    Image image{target.width, target.height, std::vector<Color>(width * target.height)};
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL delivers the bottom row first, so the rows are swapped end for end. Of 5 rows, 0 and 4
    // change places, then 1 and 3, and row 2 stays.
    for (int row = 0; row < image.height / 2; ++row) {
        Color* upper = &image.pixels[row * width];
        std::swap_ranges(upper, upper + width, &image.pixels[(image.height - 1 - row) * width]);
    }
    return image;
}

void Renderer::SetProjection(const Mat4& projection)
{
    if (m_state->targets.empty())
        return;
    // Quads already submitted must leave under the projection they were submitted with. Clip
    // rectangles are kept in pixels, so those already pushed do not move with the new projection.
    Flush();
    m_state->targets.back().projection = projection;
}

// The reference points into the stack of targets: copy the matrix if it must outlive a PushTarget,
// PopTarget or SetProjection.
const Mat4& Renderer::GetProjection() const
{
    static constexpr Mat4 kIdentity;
    return m_state->targets.empty() ? kIdentity : m_state->targets.back().projection;
}

void Renderer::Record(const Mat4& matrix, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                      std::span<const Texture* const> textures, std::span<const Filter> filters, Blend blend,
                      bool ownShader)
{
    State& state = *m_state;
    const State::Target& target = state.targets.back();
    RecordedDraw draw{.target = target.texture,
                      .targetWidth = target.width,
                      .targetHeight = target.height,
                      .matrix = matrix,
                      .vertices = vertices,
                      .indices = indices,
                      .textures = textures,
                      .filters = filters,
                      .blend = blend,
                      .bOwnShader = ownShader,
                      .bMasked = state.masks.size() > target.firstMask,
                      .bIntoMask = state.MaskBeingDrawn() != nullptr};
    // The last rectangle is already cut by those below it, so it alone describes the whole clip.
    if (state.clipRects.size() > target.firstClipRect)
        draw.clip = state.clipRects.back();
    m_recorder->OnDraw(draw);
}

// Applies the projection, then stretches -1 to 1 over the target's size, and cuts the result to
// the target. Only the x and y parts of the matrix are used, so it holds for projections without
// perspective. With an area 400 wide shown on a target 800 wide, world x 100 projects to -0.5 and
// lands on pixel -0.5 * 400 + 400 = 200.
Rect Renderer::ToPixels(const Rect& worldRect) const
{
    const State::Target& target = m_state->targets.back();
    const auto& m = target.projection.m;
    const Vec2 half = Vec2(target.width, target.height) / 2;
    const Affine toPixels = Affine{half.x, 0, 0, half.y, half.x, half.y} * Affine{m[0], m[1], m[4], m[5], m[12], m[13]};
    return toPixels.Apply(worldRect).Intersection({0, 0, target.width, target.height});
}

// ---- Clip rectangles

void Renderer::PushClipRect(const Rect& worldRect)
{
    State& state = *m_state;
    if (state.targets.empty())
        return;
    Flush();
    const Rect pixels = ToPixels(worldRect);
    const bool nested = state.clipRects.size() > state.targets.back().firstClipRect;
    // Only a rectangle of the same target narrows the new one; those of targets below are in other
    // pixels.
    state.clipRects.push_back(nested ? pixels.Intersection(state.clipRects.back()) : pixels);
    ApplyClipRect();
}

void Renderer::PopClipRect()
{
    State& state = *m_state;
    // A pop without a push on this target is ignored, so it cannot take a rectangle from the
    // target below.
    if (state.targets.empty() || state.clipRects.size() == state.targets.back().firstClipRect)
        return;
    Flush();
    state.clipRects.pop_back();
    ApplyClipRect();
}

void Renderer::ApplyClipRect()
{
    // The waiting clear is of every pixel, as it was asked for.
    MakePendingClear();
    const State& state = *m_state;
    if (state.clipRects.size() > state.targets.back().firstClipRect)
        SetScissor(state.clipRects.back());
    else
        glDisable(GL_SCISSOR_TEST);
}

// ---- Masks

void Renderer::BeginMask(bool inverted, float alphaThreshold)
{
    State& state = *m_state;
    if (state.targets.empty())
        return;
    Flush();
    // The first mask on a target wipes its whole stencil, whose contents are unknown until then.
    // glClear obeys both the scissor and the stencil write mask, so the one is switched off and
    // the other opened to all bits; ApplyClipRect then brings the clip back.
    if (!std::exchange(state.targets.back().stencilCleared, true)) {
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(kAllStencilBits);
        glClear(GL_STENCIL_BUFFER_BIT);
        ApplyClipRect();
    }
    state.masks.push_back({.inverted = inverted, .alphaThreshold = alphaThreshold});
    ApplyMask();
}

void Renderer::UseMask()
{
    State::Mask* mask = m_state->MaskBeingDrawn();
    if (!mask)
        return;
    // The waiting quads are part of the mask's shape, so they must be drawn before the mask stops
    // counting as being drawn.
    Flush();
    mask->beingDrawn = false;
    ApplyMask();
}

void Renderer::PopMask()
{
    State& state = *m_state;
    if (state.targets.empty() || state.masks.size() == state.targets.back().firstMask)
        return;
    Flush();
    // Read after the flush, which may still draw into this mask, and before the pop discards the
    // entry.
    const std::optional<Rect> touched = state.masks.back().touched;
    state.masks.pop_back();
    // Wiping only what the mask covered keeps a screen full of small masks cheap.
    if (touched) {
        // The margin of one pixel on each side makes up for the rounding in SetScissor. This
        // replaces the present clip, which may be smaller than the mask's area.
        SetScissor({touched->x - 1, touched->y - 1, touched->width + 2, touched->height + 2});
        // After the pop, the number of masks left on the target is the depth of the one removed.
        // Clearing through its bit alone leaves the outer masks whole and the bit zero for the
        // next mask at this depth.
        glStencilMask(StencilBit(state.masks.size() - state.targets.back().firstMask));
        glClear(GL_STENCIL_BUFFER_BIT);
        ApplyClipRect();
    }
    ApplyMask();
}

// Grows the area to the smallest rectangle around the old and the new one. An area at 10, 10 of 20
// by 20, joined by one at 50, 10 of 10 by 10, becomes 10, 10 of 50 by 20.
void Renderer::WidenMask(const Rect& pixels)
{
    State::Mask* mask = m_state->MaskBeingDrawn();
    if (!mask)
        return;
    const Rect before = mask->touched.value_or(pixels);
    const Vec2 origin(std::min(before.x, pixels.x), std::min(before.y, pixels.y));
    mask->touched = Rect(origin.x, origin.y, std::max(before.MaxX(), pixels.MaxX()) - origin.x,
                         std::max(before.MaxY(), pixels.MaxY()) - origin.y);
}

void Renderer::ApplyMask()
{
    // Must come before glColorMask, which would keep a later glClear from changing any colour.
    MakePendingClear();
    const auto masks = std::span(m_state->masks).subspan(m_state->targets.back().firstMask);
    const bool drawingMask = m_state->MaskBeingDrawn() != nullptr;
    glColorMask(!drawingMask, !drawingMask, !drawingMask, !drawingMask);
    if (masks.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }

    glEnable(GL_STENCIL_TEST);
    if (drawingMask) {
        // GL_REPLACE writes the reference value, all ones, but only this mask's bit gets through.
        // Outer masks do not limit the drawing here; they count once the mask is in use, when all
        // bits are tested together.
        glStencilMask(StencilBit(masks.size() - 1));
        glStencilFunc(GL_ALWAYS, kAllStencilBits, kAllStencilBits);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    // A pixel shows only if every mask agrees at once: a bit must be 1 for a plain mask and 0 for
    // an inverted one. A plain mask with an inverted one inside gives tested 3 and expected 1.
    GLuint tested = 0;
    GLuint expected = 0;
    for (size_t depth = 0; depth < masks.size(); ++depth) {
        tested |= StencilBit(depth);
        expected |= masks[depth].inverted ? 0 : StencilBit(depth);
    }
    glStencilFunc(GL_EQUAL, static_cast<GLint>(expected), tested);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace host
