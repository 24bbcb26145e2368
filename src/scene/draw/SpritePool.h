/// Host sprites that are made once and filled anew in every paint, with the order in which this paint took them.
/// Engine thread only.
#pragma once

#include "host/scene/Sprite.h"

#include <span>
#include <vector>

class SpritePool {
public:
    static constexpr size_t kSlots = 25000;

    /// Makes `nAtOnce` sprites now and leaves those up to `nWarm` to Warm; the rest are made on demand.
    SpritePool(size_t nAtOnce, size_t nWarm);

    /// Makes at most `nBudget` of the sprites still to be warmed, and answers how many it made.
    size_t Warm(size_t nBudget);
    size_t GetCreatedCount() const { return m_sprites.size(); }

    /// Queues the next slot's sprite, anchored at its bottom left. After the last slot the first is taken again.
    host::Sprite& Take();
    std::span<host::Sprite* const> GetQueue() const { return m_queue; }
    /// Shortens the queue. The slots stay taken until Rewind.
    void CutQueue(size_t nLength);
    /// Empties the queue and goes back to the first slot.
    void Rewind();

    /// The sprites that show one of these textures let it go, and draw nothing until they are filled again.
    void Unbind(std::span<host::Texture* const> textures);
    void UnbindAll();

private:
    void Grow(size_t nCount);

    std::vector<host::RefPtr<host::Sprite>> m_sprites;
    std::vector<host::Sprite*> m_queue;
    size_t m_nWarm;
    size_t m_nNextSlot = 0;
    /// One past the highest slot that may hold a texture.
    size_t m_nBoundSlots = 0;
};
