// How a sprite texture ends: parked for a while to be filled with another page, or released after the draw of the
// following frame, once its painters have been told. Engine thread only.
#pragma once

#include "graphics/sprite/SprRecords.h"

#include <functional>

/// Overwrites the top-left `w` x `h` pixels of an RGBA4444 texture and makes them its content. False if they don't fit.
bool reuseSameSizeTex(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h);

class TextureRecycler {
public:
    using DyingTextures = std::function<void(std::span<host::Texture* const>)>;

    /// `unbind` must drop the painters' references to the textures it is given.
    explicit TextureRecycler(DyingTextures unbind) : m_Unbind(std::move(unbind)) {}

    /// True when it was parked at once, which takes the last reference: move it in. One that is still referenced is
    /// held until it is free; one that no page could use is deleted.
    bool RecycleTexture(TextureRef texture);
    /// A parked RGBA4444 texture that covers `w` x `h` and has at most twice the area, or null.
    TextureRef AcquireRecycledTexture(int w, int h);
    /// The page in a parked texture or a new one, sampled without smoothing. Null on failure.
    TextureRef makeAtlasTexture(const BinBuffer& page);
    /// reuseSameSizeTex, counted in the ledger.
    static bool reuseTextureData(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h);

    bool recyclePoolHasRoom() const;
    /// Deletes what has been parked for 31 s; true when there was any.
    bool ageRecyclePool();
    /// Deletes every held and parked texture.
    void drainRecyclePool();

    void enqueueDeferredTexDelete(TextureRef texture);
    /// To be called after each frame's draw.
    void pumpDeferredDeletes();

private:
    struct RecycledTex {
        TextureRef tex;
        int w = 0;
        int h = 0;
        std::time_t parkedAt = 0;
    };

    void Hold(TextureRef texture);
    void Park(TextureRef texture);
    TextureRef Unpark(size_t index);

    DyingTextures m_Unbind;
    std::vector<RecycledTex> m_TexRecycle; ///< Oldest first.
    uint64_t m_TexRecycleBytes = 0;
    std::vector<TextureRef> m_RecycleHold;
    std::vector<TextureRef> m_DeleteWaitPresent;  ///< Queued in this frame.
    std::vector<TextureRef> m_DeleteAfterPresent; ///< Queued in the frame before.
    std::vector<host::Texture*> m_UnbindBatch;
};
