/// Everything that one paint draws into the scene texture, except text: the background picture, then the sprites in
/// the order given with ground marks and meshes between them, then the bars. Engine thread only.
#pragma once

#include "scene/draw/RepresentUnit.h"
#include "scene/draw/SpritePool.h"

#include <optional>

class IQuadBatcher;

struct SceneDrawItem {
    host::Texture* pTexture = nullptr;
    host::Rect source;   ///< pixels from the texture's top left
    host::Vec2 position; ///< of the bottom left, in scene coordinates
    host::Vec2 scale{1, 1};
    host::Color color = host::kWhite; ///< tint and opacity
    GAME_SPR_TYPE sprType = SPR_TYPE_OTHER;
    bool bScreenBlend = false;
};

class SceneQueue {
public:
    SceneQueue();

    /// Pixels of the scene texture for each scene unit.
    void SetTargetScale(float fScale) { m_SceneRtScale = fScale; }
    /// Spreads the making of pooled sprites over the first frames.
    void WarmSpritePoolStep();

    /// Queues a sprite unless it is invisible, off screen or its texture is lost.
    void SetDataTexure(const SceneDrawItem& item);
    void AddBar(const KRUShadow& bar);
    /// The owner keeps these sprites alive until the queue has been drawn or cleared.
    void AddGroundOverlay(const host::Sprite& sprite, const host::Affine& spriteToScene);
    void AddMeshSprite(const host::Sprite& sprite);
    /// Stays from paint to paint. Null removes it.
    void SetBackground(host::Texture* pTexture, host::Vec2 screenPoint = {});

    size_t GetSpriteCount() const { return m_SpriteRender.GetQueue().size(); }
    std::span<host::Sprite* const> GetQueuedSprites() const { return m_SpriteRender.GetQueue(); }
    /// Ground marks alone do not count.
    bool IsEmpty() const;
    std::optional<host::Rect> GetBounds(size_t nStart) const;

    /// Draws into the current target and empties the queue. The batcher has begun.
    void Draw(host::Renderer& renderer, IQuadBatcher& batcher);
    /// Draws the sprites from a position on, unscaled and shifted, and takes them off the queue. Answers how many.
    int DrawTail(host::Renderer& renderer, size_t nStart, host::Vec2 offset);

    void Clear();
    void ClearMeshSprites() { m_MeshSprites.clear(); }
    void Unbind(std::span<host::Texture* const> textures) { m_SpriteRender.Unbind(textures); }
    /// Clears the queue and lets go of every texture, the background's too.
    void Reset();

private:
    /// A sprite with its own transform, drawn before the queued sprite number queuePos.
    struct Insert {
        const host::Sprite* pSprite;
        host::Affine spriteToScene;
        size_t queuePos;
    };

    host::Affine SceneToTarget() const;
    void DrawInserts(host::Renderer& renderer, IQuadBatcher& batcher, std::span<const Insert>& pending,
                     size_t queuePos) const;
    void DrawPooled(host::Renderer& renderer, IQuadBatcher& batcher, const host::Sprite& sprite) const;
    host::Texture* BarTexture();

    SpritePool m_SpriteRender;
    SpritePool m_SpriteShaDow;
    std::vector<Insert> m_GroundOverlay;
    std::vector<Insert> m_MeshSprites;
    host::Sprite m_BackGroundImage;
    host::RefPtr<host::Texture> m_barTexture;
    float m_SceneRtScale = 1;
};
