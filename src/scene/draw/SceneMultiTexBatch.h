/// Draws quads of up to eight textures with one call. A figure's parts lie on many atlas pages, so batching by
/// texture alone would break at nearly every sprite; here each vertex carries its texture's slot in z, and the shader
/// picks the sampler. Each count of textures has a shader of its own, which samples no more of them than the batch
/// has.
///
/// The order of two quads only shows where they share a pixel. A quad added joins the latest earlier group of its
/// texture and blend when it overlaps no quad queued after that group; otherwise it starts a group of its own. Groups
/// are drawn in their order at a flush, so that the draw calls hold fewer textures and are fewer. Engine thread only.
#pragma once

#include "host/render/Shader.h"
#include "scene/draw/QuadBatcher.h"

#include <array>
#include <optional>
#include <vector>

class SceneMultiTexBatch final : public IQuadBatcher {
public:
    static constexpr size_t kSlots = 8;
    /// 60,000 indices.
    static constexpr size_t kMaxQuads = 10000;
    /// On a software rasteriser, a batch that covers this many pixels of the target takes no further texture and
    /// leaves as it is: every sampler of the shader runs for every pixel, so that beyond this another draw call costs
    /// less than one more fetch for each pixel of the batch. A GPU picks one branch for a whole quad, and keeps to
    /// fewer calls.
    static constexpr float kSoftwareAreaForAnotherTexture = 1024;
    /// A quad looks back over no more than this many groups and queued quads for a group to join, which bounds the
    /// cost of a quad.
    static constexpr size_t kLookBack = 256;

    /// Builds the shader for eight textures on first use, the others when a batch first needs them. One that fails
    /// to build is not tried again until destroy; without it, the shader for eight textures draws.
    bool begin(host::Renderer& renderer) override;
    bool addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad) override;
    /// Draws every quad queued, in the order of their groups.
    void flush() override;
    /// Drops the shaders; the next begin builds them anew.
    void destroy();

    bool ready() const { return m_programs.back() != nullptr; }
    /// Draw calls since begin.
    int flushCount() const { return m_nFlushCount; }

private:
    /// Bounds of a quad, grown by a pixel, so that quads whose bounds do not meet share no pixel however they are
    /// filtered or rounded.
    struct Box {
        float minX, minY, maxX, maxY;
        bool Meets(const Box& other) const
        {
            return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
        }
    };
    struct Pending {
        host::Quad quad;
        Box box;
        /// The next quad of the group; kNone for the last.
        uint32_t next;
    };
    struct Group {
        host::Texture* pTexture;
        host::Blend blend;
        /// Of all the group's quads.
        Box box;
        uint32_t first, last;
    };
    static constexpr uint32_t kNone = ~uint32_t{0};

    /// The group that a quad of this box may join, or none.
    Group* findGroup(host::Texture* pTexture, host::Blend blend, const Box& box);
    /// Draws the groups in their order and empties them.
    void drawGroups();
    /// Adds to the batch of one draw call, drawing the batch first when it cannot take the quad.
    void batch(host::Texture* pTexture, host::Blend blend, const host::Quad& quad);
    void drawBatch();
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
    std::vector<Pending> m_pending;
    std::vector<Group> m_groups;
    int m_nFlushCount = 0;
};
