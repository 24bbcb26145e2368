// Unlit textured 3D geometry, drawn with depth test and depth write and without face culling. Engine thread only.
#pragma once

#include "host/render/Texture.h"

#include <vector>

namespace host {

class Renderer;

class Mesh : public Ref {
public:
    /// x, y, z, u, v.
    static constexpr size_t kFloatsPerVertex = 5;

    /// Three floats of `positions` and two of `texCoords` for each vertex (missing coordinates are 0).
    /// Null when there is no triangle or an index names no vertex.
    static RefPtr<Mesh> Create(std::span<const float> positions, std::span<const float> texCoords,
                               std::span<const uint16_t> indices);

    /// Replaces the vertex buffer. False, and no change, unless the number of vertices stays the same.
    bool SetVertices(std::span<const float> interleaved);
    std::span<const float> GetVertices() const { return m_vertices; }
    std::span<const uint16_t> GetIndices() const { return m_indices; }
    /// Without a texture the mesh is white.
    void SetTexture(Texture* texture) { m_texture = texture; }
    Texture* GetTexture() const { return m_texture; }

private:
    Mesh() = default;

    std::vector<float> m_vertices;
    std::vector<uint16_t> m_indices;
    RefPtr<Texture> m_texture;
};

/// A 3D sprite: meshes that are drawn together, on demand, usually into a render texture with depth.
class Model : public Ref {
public:
    void AddMesh(Mesh* mesh) { m_meshes.emplace_back(mesh); }
    std::span<const RefPtr<Mesh>> GetMeshes() const { return m_meshes; }
    /// Tint and opacity.
    void SetColor(Color color) { m_color = color; }
    void Draw(Renderer& renderer, const Mat4& modelToWorld) const;

private:
    std::vector<RefPtr<Mesh>> m_meshes;
    Color m_color;
};

} // namespace host
