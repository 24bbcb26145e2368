/// Merges the scene's quads into few draw calls without changing their order. Engine thread only.
#pragma once

#include "host/render/Vertex.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host {
class Renderer;
class Shader;
class Texture;
} // namespace host

/// Quads as indexed triangles. Clearing keeps the storage.
class QuadList {
public:
    void Append(const host::Quad& quad, float z = 0);
    void Clear() { m_vertices.clear(); }
    size_t GetCount() const { return m_vertices.size() / 4; }
    bool IsEmpty() const { return m_vertices.empty(); }
    /// One draw call.
    void Draw(host::Renderer& renderer, std::span<host::Texture* const> textures, host::Blend blend,
              host::Shader* pShader = nullptr) const;

    /// As many as 16-bit indices allow, rounded down.
    static constexpr size_t kMaxQuads = 16380;

private:
    std::vector<host::Vertex> m_vertices;
    /// The pattern is the same for every list of a length, so it only ever grows.
    std::vector<uint16_t> m_indices;
};

class IQuadBatcher {
public:
    virtual ~IQuadBatcher() = default;

    /// Starts a composition. False when this batcher cannot be used.
    virtual bool begin(host::Renderer& renderer) = 0;
    /// False when the quad was not taken; the caller then flushes and draws it by itself.
    virtual bool addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad) = 0;
    virtual void flush() = 0;
};

/// The fallback: one draw call for each run of one texture and blend.
class SceneTriBatch final : public IQuadBatcher {
public:
    static constexpr int kSceneTriCap = 192;

    bool begin(host::Renderer& renderer) override;
    bool addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad) override;
    void flush() override;

private:
    host::Renderer* m_pRenderer = nullptr;
    host::Texture* m_pTexture = nullptr;
    host::Blend m_blend;
    QuadList m_quads;
    int m_sceneTriUsed = 0;
};
