/*
 * Hands out sprites slot by slot and lists them in the order taken. A paint calls Rewind, then
 * Take for each picture, and reads the queue; Warm spreads the making of sprites over several
 * calls. Sprites keep their textures across Rewind, so the highest slot used is tracked separately
 * for unbinding.
 */
#include "scene/draw/SpritePool.h"

#include <algorithm>

SpritePool::SpritePool(size_t nAtOnce, size_t nWarm) : m_nWarm(nWarm)
{
    m_sprites.reserve(nWarm);
    m_queue.reserve(nWarm);
    Grow(nAtOnce);
}

size_t SpritePool::Warm(size_t nBudget)
{
    // The inner minimum keeps the unsigned subtraction from wrapping once more than m_nWarm
    // sprites exist: with 100 to warm and 130 made, the count is 0.
    const size_t count = std::min(nBudget, m_nWarm - std::min(m_nWarm, m_sprites.size()));
    Grow(count);
    return count;
}

host::Sprite& SpritePool::Take()
{
    const size_t slot = m_nNextSlot;
    m_nNextSlot = (slot + 1) % kSlots;
    m_nBoundSlots = std::max(m_nBoundSlots, slot + 1);
    // Slots are first reached in order, so a missing sprite is always the very next one.
    if (slot == m_sprites.size())
        Grow(1);
    return *m_queue.emplace_back(m_sprites[slot]);
}

void SpritePool::CutQueue(size_t nLength)
{
    m_queue.resize(std::min(nLength, m_queue.size()));
}

void SpritePool::Rewind()
{
    m_queue.clear();
    m_nNextSlot = 0;
}

void SpritePool::Unbind(std::span<host::Texture* const> textures)
{
    for (host::Sprite* pSprite : std::span(m_sprites).first(m_nBoundSlots)) {
        if (std::ranges::find(textures, pSprite->GetTexture()) != textures.end())
            pSprite->SetTexture(nullptr);
    }
}

void SpritePool::UnbindAll()
{
    for (host::Sprite* pSprite : std::span(m_sprites).first(m_nBoundSlots))
        pSprite->SetTexture(nullptr);
    m_nBoundSlots = 0;
}

void SpritePool::Grow(size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i)
        m_sprites.emplace_back(host::MakeRef<host::Sprite>())->SetAnchor({0, 0});
}
