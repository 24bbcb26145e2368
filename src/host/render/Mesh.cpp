/*
 * Interleaves separate position and coordinate arrays into the one vertex array that
 * Renderer::DrawMesh reads in place, and draws a model as its meshes in the order they were added.
 */
#include "host/render/Mesh.h"

#include "host/render/Renderer.h"

#include <algorithm>

namespace host {

RefPtr<Mesh> Mesh::Create(std::span<const float> positions, std::span<const float> texCoords,
                          std::span<const uint16_t> indices)
{
    const size_t vertexCount = positions.size() / 3;
    // A trailing partial triangle is dropped: 8 indices become 6.
    indices = indices.first(indices.size() - indices.size() % 3);
    if (indices.empty() || std::ranges::max(indices) >= vertexCount)
        return nullptr;

    auto mesh = AdoptRef(std::unique_ptr<Mesh>(new Mesh));
    mesh->m_indices.assign(indices.begin(), indices.end());
    mesh->m_vertices.resize(vertexCount * kFloatsPerVertex);
    for (size_t vertex = 0; vertex < vertexCount; ++vertex) {
        // copy_n returns the slot after z, where u and v go; without coordinates they keep the 0
        // from resize.
        float* target = std::copy_n(&positions[3 * vertex], 3, &mesh->m_vertices[vertex * kFloatsPerVertex]);
        if (2 * vertex + 2 <= texCoords.size())
            std::copy_n(&texCoords[2 * vertex], 2, target);
    }
    return mesh;
}

bool Mesh::SetVertices(std::span<const float> interleaved)
{
    // An equal size keeps every index checked in Create valid.
    if (interleaved.size() != m_vertices.size())
        return false;
    std::ranges::copy(interleaved, m_vertices.begin());
    return true;
}

void Model::Draw(Renderer& renderer, const Mat4& modelToWorld) const
{
    for (const Mesh* mesh : m_meshes)
        renderer.DrawMesh(*mesh, modelToWorld, m_color);
}

} // namespace host
