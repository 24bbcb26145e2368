/*
 * Turns the renderer's draws into a flat list of single-texture pieces in window pixels, with
 * render textures replaced by what was drawn into them. While a recording lives, clears and draws
 * arrive as callbacks; each draw is split by texture, and its pieces are kept either under the
 * render texture they went into or in the frame being gathered. A window piece that shows a
 * recorded render texture is expanded through an affine map. So a texture's content must be
 * recorded before the window draw that shows it.
 */
#include "bench/FrameRecording.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Column-major matrix, divided by w, then -1..1 stretched over the target: x / w = 0 on a target
// 1600 wide gives 800. The origin is the lower-left corner.
host::Vec2 ToPixels(const host::RecordedDraw& draw, const host::Vertex& vertex)
{
    const auto& m = draw.matrix.m;
    const float x = m[0] * vertex.x + m[4] * vertex.y + m[8] * vertex.z + m[12];
    const float y = m[1] * vertex.x + m[5] * vertex.y + m[9] * vertex.z + m[13];
    const float w = m[3] * vertex.x + m[7] * vertex.y + m[11] * vertex.z + m[15];
    return {(x / w + 1) / 2 * static_cast<float>(draw.targetWidth),
            (y / w + 1) / 2 * static_cast<float>(draw.targetHeight)};
}

// Needs at least one vertex, since minmax has no answer for an empty range.
host::Rect BoundsOf(std::span<const host::Vertex> vertices)
{
    const auto [left, right] = std::ranges::minmax(vertices, {}, &host::Vertex::x);
    const auto [bottom, top] = std::ranges::minmax(vertices, {}, &host::Vertex::y);
    return {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

// No value means unclipped, so a missing clip leaves the other one in force.
std::optional<host::Rect> Meet(const std::optional<host::Rect>& first, const std::optional<host::Rect>& second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return first->Intersection(*second);
}

} // namespace

FrameRecording::FrameRecording()
{
    host::Renderer::Get().SetRecorder(this);
}

// Sets the recorder to null, not to an earlier one, so recordings must not overlap.
FrameRecording::~FrameRecording()
{
    host::Renderer::Get().SetRecorder(nullptr);
}

// Also zeroes the frame's counts. The contents of render textures stay, because a later frame may
// show a texture painted before this call.
DrawnFrame FrameRecording::TakeFrame()
{
    return std::exchange(m_frame, {});
}

void FrameRecording::OnClear(const host::Texture* target, host::Color color)
{
    if (!target) {
        m_frame.clearColor = color;
        // Pieces under a window clear can no longer be seen; the counts of the frame are kept.
        m_frame.pieces.clear();
        return;
    }
    Content& content = m_contents[target];
    content.clearColor = color;
    content.pieces.clear();
}

// Starts a piece at each change of texture instead of gathering by texture, which keeps the
// painting order: slots 0, 0, 1, 0 give three pieces.
std::vector<DrawnPiece> FrameRecording::Split(const host::RecordedDraw& draw)
{
    std::vector<DrawnPiece> pieces;
    std::vector<int> renumbered(draw.vertices.size(), -1);
    // The entries of `renumbered` that the current piece has set, so that a new piece resets just
    // these.
    std::vector<size_t> used;
    const auto slotOf = [&](size_t triangle) {
        if (draw.textures.size() <= 1)
            return size_t{0};
        // With several textures, z of the triangle's first corner carries the slot. It is rounded
        // and held in range: with three textures, 0.9 gives 1 and 7 gives 2.
        const float z = draw.vertices[draw.indices[triangle * 3]].z;
        return std::clamp<size_t>(static_cast<size_t>(std::lround(std::max(z, 0.0f))), 0, draw.textures.size() - 1);
    };
    const size_t triangles = draw.indices.size() / 3;
    for (size_t triangle = 0; triangle < triangles; ++triangle) {
        const size_t slot = slotOf(triangle);
        if (pieces.empty() || triangle == 0 || slotOf(triangle - 1) != slot) {
            for (const size_t index : used)
                renumbered[index] = -1;
            used.clear();
            pieces.push_back({.pTexture = draw.textures.empty() ? nullptr : draw.textures[slot],
                              .filter = draw.filters.empty() ? host::Filter::Nearest : draw.filters[slot],
                              .blend = draw.blend,
                              .clip = draw.clip});
        }
        DrawnPiece& piece = pieces.back();
        for (size_t corner = 0; corner < 3; ++corner) {
            const uint16_t index = draw.indices[triangle * 3 + corner];
            if (renumbered[index] < 0) {
                renumbered[index] = static_cast<int>(piece.vertices.size());
                used.push_back(index);
                host::Vertex vertex = draw.vertices[index];
                const host::Vec2 pixel = ToPixels(draw, vertex);
                vertex.x = pixel.x;
                vertex.y = pixel.y;
                // The slot has been read from the draw's own vertices, so z is free to be
                // flattened here.
                vertex.z = 0;
                piece.vertices.push_back(vertex);
            }
            piece.indices.push_back(renumbered[index]);
        }
    }
    return pieces;
}

void FrameRecording::OnDraw(const host::RecordedDraw& draw)
{
    if (draw.bIntoMask || draw.indices.empty())
        return;
    // A draw that chooses among several textures is left out of this count, as Split resolves that
    // choice itself.
    m_frame.nOwnShaders += draw.bOwnShader && draw.textures.size() <= 1;
    m_frame.nMasked += draw.bMasked;
    std::vector<DrawnPiece> pieces = Split(draw);
    if (draw.target) {
        Content& content = m_contents[draw.target];
        std::ranges::move(pieces, std::back_inserter(content.pieces));
        return;
    }
    for (DrawnPiece& piece : pieces) {
        const auto content = piece.pTexture ? m_contents.find(piece.pTexture) : m_contents.end();
        if (content == m_contents.end())
            m_frame.pieces.push_back(std::move(piece));
        else
            Carry(piece, content->second);
    }
}

void FrameRecording::Carry(const DrawnPiece& piece, const Content& content)
{
    // The texel point (u * width, v * height) of the render texture is its pixel from the lower-left corner; the
    // piece's first triangle gives the affine map from there to the window.
    const auto width = static_cast<float>(piece.pTexture->GetPixelWidth());
    const auto height = static_cast<float>(piece.pTexture->GetPixelHeight());
    std::array<host::Vec2, 3> texels;
    std::array<host::Vec2, 3> pixels;
    for (size_t i = 0; i < 3; ++i) {
        const host::Vertex& vertex = piece.vertices[static_cast<size_t>(piece.indices[i])];
        texels[i] = {vertex.u * width, vertex.v * height};
        pixels[i] = {vertex.x, vertex.y};
    }
    const host::Vec2 s1 = texels[1] - texels[0];
    const host::Vec2 s2 = texels[2] - texels[0];
    const host::Vec2 p1 = pixels[1] - pixels[0];
    const host::Vec2 p2 = pixels[2] - pixels[0];
    const float determinant = s1.x * s2.y - s2.x * s1.y;
    // The three texel points lie on one line, so no map can be worked out and the piece is
    // dropped.
    if (determinant == 0)
        return;
    // [p1 p2] = A [s1 s2], so A = [p1 p2] [s1 s2]^-1.
    const float ia = s2.y / determinant, ib = -s1.y / determinant, ic = -s2.x / determinant, id = s1.x / determinant;
    // Texels (0,0), (100,0), (0,100) shown at (10,20), (210,20), (10,220) give a scale of 2 and,
    // below, a shift of (10,20). The shift starts at zero so that it can be measured against the
    // linear part alone.
    host::Affine map{p1.x * ia + p2.x * ib, p1.y * ia + p2.y * ib, p1.x * ic + p2.x * id, p1.y * ic + p2.y * id, 0, 0};
    const host::Vec2 shift = pixels[0] - map.Apply(texels[0]);
    map.tx = shift.x;
    map.ty = shift.y;

    if (piece.blend == host::kBlendCopy) {
        // What lay under the picture is replaced by the texture's clear colour before its content.
        if (m_frame.pieces.empty()) {
            m_frame.clearColor = content.clearColor;
        } else {
            const host::Rect area = BoundsOf(piece.vertices);
            const host::Quad quad = host::MakeQuad(area, content.clearColor);
            m_frame.pieces.push_back({.blend = host::kBlendCopy,
                                      .clip = piece.clip,
                                      .vertices = {quad.begin(), quad.end()},
                                      .indices = {0, 1, 2, 1, 3, 2}});
        }
    }
    for (const DrawnPiece& inner : content.pieces) {
        // A copy, since the same content may be shown again by another piece or in a later frame.
        DrawnPiece carried = inner;
        for (host::Vertex& vertex : carried.vertices) {
            const host::Vec2 pixel = map.Apply(host::Vec2(vertex.x, vertex.y));
            vertex.x = pixel.x;
            vertex.y = pixel.y;
        }
        // The inner clip is in the render texture's pixels and has to be mapped first; the outer
        // one is already in the window's.
        carried.clip = Meet(inner.clip ? std::optional(map.Apply(*inner.clip)) : std::nullopt, piece.clip);
        m_frame.pieces.push_back(std::move(carried));
    }
}

} // namespace bench
