/// Draws quads of up to eight textures with one call. A figure's parts lie on many atlas pages, so batching by
/// texture alone would break at nearly every sprite; here each vertex carries its texture's slot in z, and the shader
/// picks the sampler. Each count of textures has a shader of its own, which samples no more of them than the batch
/// has. Engine thread only.
#pragma once

#include "host/render/Shader.h"
#include "scene/draw/QuadBatcher.h"

#include <array>
#include <optional>

class SceneMultiTexBatch final : public IQuadBatcher {
public:
    static constexpr size_t kSlots = 8;
    /// 60,000 indices.
    static constexpr size_t kMaxQuads = 10000;
    /// On a software rasteriser, a batch that covers this many pixels of the target takes no further texture and
    /// leaves as it is: every sampler of the shader runs for every pixel, so that beyond this another draw call costs
    /// less than one more fetch for each pixel of the batch. A GPU picks one branch for a whole quad, and keeps to
    /// fewer calls.
    static constexpr float kSoftwareAreaForAnotherTexture = 4096;

    /// Builds the shader for eight textures on first use, the others when a batch first needs them. One that fails
    /// to build is not tried again until destroy; without it, the shader for eight textures draws.
    bool begin(host::Renderer& renderer) override;
    bool addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad) override;
    void flush() override;
    /// Drops the shaders; the next begin builds them anew.
    void destroy();

    bool ready() const { return m_programs.back() != nullptr; }
    /// Draw calls since begin.
    int flushCount() const { return m_nFlushCount; }

private:
    void ensureInit();
    /// Null when that shader cannot be built.
    host::Shader* programFor(size_t slots);
    std::optional<size_t> findOrAddSlot(host::Texture* pTexture);
    bool hasSlot(host::Texture* pTexture) const;
    void emit();

    host::Renderer* m_pRenderer = nullptr;
    /// By the number of textures, less one.
    std::array<host::RefPtr<host::Shader>, kSlots> m_programs;
    std::array<bool, kSlots> m_tried{};
    std::array<host::Texture*, kSlots> m_slotTex{};
    size_t m_nSlotCount = 0;
    /// Pixels covered by the quads of the batch, overlaps counted each time.
    float m_fArea = 0;
    float m_fAreaForAnotherTexture = 0;
    host::Blend m_blend;
    QuadList m_quads;
    int m_nFlushCount = 0;
};
