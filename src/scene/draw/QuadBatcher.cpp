/*
 * Gathers neighbouring quads that share a texture and a blend, and draws them as one run once a
 * different quad arrives or the list is full. A composition starts with begin and needs a flush
 * after its last quad, or the final run is not drawn.
 */
#include "scene/draw/QuadBatcher.h"

#include "host/render/Renderer.h"

namespace {

constexpr std::array<uint16_t, 6> kQuadCorners{0, 1, 2, 1, 3, 2};

} // namespace

void QuadList::Append(const host::Quad& quad, float z)
{
    const size_t base = m_vertices.size();
    // The indices outlive Clear, so they are added only when the list grows longer than ever
    // before. The third quad has base 8 and gets 8, 9, 10, 9, 11, 10. Callers must keep to
    // kMaxQuads: 16380 * 4 = 65520 vertices still fit 16-bit indices.
    if (m_indices.size() == GetCount() * kQuadCorners.size()) {
        for (const uint16_t corner : kQuadCorners)
            m_indices.push_back(static_cast<uint16_t>(base + corner));
    }
    for (host::Vertex vertex : quad) {
        vertex.z = z;
        m_vertices.push_back(vertex);
    }
}

void QuadList::Draw(host::Renderer& renderer, std::span<host::Texture* const> textures, host::Blend blend,
                    host::Shader* pShader) const
{
    renderer.DrawTriangles({.vertices = m_vertices,
                            .indices = std::span(m_indices).first(GetCount() * kQuadCorners.size()),
                            .textures = textures,
                            .blend = blend,
                            .shader = pShader});
}

bool SceneTriBatch::begin(host::Renderer& renderer)
{
    m_pRenderer = &renderer;
    m_quads.Clear();
    m_sceneTriUsed = 0;
    return true;
}

bool SceneTriBatch::addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad)
{
    if (!m_pRenderer || !pTexture || !pTexture->HasStorage())
        return false;
    if (pTexture != m_pTexture || blend != m_blend || m_quads.GetCount() == QuadList::kMaxQuads)
        flush();
    if (m_quads.IsEmpty()) {
        // The cap counts runs, not quads: after 192 runs, each quad that would start another is
        // refused until the next begin.
        if (m_sceneTriUsed == kSceneTriCap)
            return false;
        ++m_sceneTriUsed;
        m_pTexture = pTexture;
        m_blend = blend;
    }
    m_quads.Append(quad);
    return true;
}

void SceneTriBatch::flush()
{
    if (!m_quads.IsEmpty())
        m_quads.Draw(*m_pRenderer, {&m_pTexture, 1}, m_blend);
    m_quads.Clear();
}
