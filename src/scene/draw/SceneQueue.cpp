#include "scene/draw/SceneQueue.h"

#include "host/render/Renderer.h"
#include "scene/draw/QuadBatcher.h"
#include "scene/draw/SceneView.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kSpritesAtOnce = 128;
constexpr size_t kWarmSprites = 4096;
constexpr size_t kBarsAtOnce = 32;
constexpr size_t kWarmBars = 256;
constexpr size_t kWarmPerFrame = 96;

constexpr float kBarHeight = 4;
/// A target scale this close to 1 counts as 1.
constexpr float kScaleTolerance = 0.001f;

float NonZero(float scale)
{
    return scale == 0 ? 1 : scale;
}

void DrawAlone(host::Renderer& renderer, const host::Sprite& sprite, const host::Affine& spriteToTarget)
{
    if (sprite.GetTexture())
        renderer.DrawQuad(sprite.GetQuad(), spriteToTarget, sprite.GetTexture(), sprite.GetBlend());
}

host::Rect Union(const host::Rect& a, const host::Rect& b)
{
    const host::Vec2 low(std::min(a.x, b.x), std::min(a.y, b.y));
    return {low.x, low.y, std::max(a.MaxX(), b.MaxX()) - low.x, std::max(a.MaxY(), b.MaxY()) - low.y};
}

} // namespace

SceneQueue::SceneQueue() : m_sprites(kSpritesAtOnce, kWarmSprites), m_bars(kBarsAtOnce, kWarmBars)
{
    m_background.SetAnchor({0, 0});
}

void SceneQueue::WarmSpritePoolStep()
{
    m_sprites.Warm(kWarmPerFrame - m_bars.Warm(kWarmPerFrame));
}

void SceneQueue::SetDataTexure(const SceneDrawItem& item)
{
    if (!item.pTexture || item.color.a == 0 || !item.pTexture->HasStorage())
        return;
    host::Vec2 position = item.position;
    host::Vec2 scale(NonZero(item.scale.x), NonZero(item.scale.y));
    const host::Size size(item.source.width * std::abs(scale.x), item.source.height * std::abs(scale.y));
    if (item.sprType != SPR_TYPE_SKILL && !IsSceneSpriteOnScreen(position.x, position.y, size.width, size.height))
        return;

    // On a reduced target the edges of tiles fall between pixels; an overlap of one pixel closes the seams.
    if (item.sprType == SPR_TYPE_MAP && m_fTargetScale < 1 - kScaleTolerance && size.width > 1 && size.height > 1) {
        const float pixel = 1 / m_fTargetScale;
        scale = {scale.x * (size.width + pixel) / size.width, scale.y * (size.height + pixel) / size.height};
        position -= host::Vec2(pixel, pixel) / 2;
    }

    host::Sprite& sprite = m_sprites.Take();
    if (sprite.GetTexture() != item.pTexture || sprite.GetTextureRect() != item.source)
        sprite.SetTexture(item.pTexture, item.source);
    sprite.SetPosition(position);
    sprite.SetScale(scale.x, scale.y);
    sprite.SetColor(item.color);
    sprite.SetOpacity(item.color.a);
    sprite.SetBlend(item.bScreenBlend ? host::kBlendScreen : host::kBlendNormal);
}

void SceneQueue::AddBar(const KRUShadow& bar)
{
    const host::Vec2 position = WorldToScene(bar.oPosition.nX, bar.oPosition.nY, 0);
    const host::Size size(int64_t{bar.oEndPos.nX} - bar.oPosition.nX, kBarHeight);
    if (!IsSceneSpriteOnScreen(position.x, position.y, size.width, size.height))
        return;

    host::Sprite& sprite = m_bars.Take();
    if (host::Texture* pTexture = BarTexture(); sprite.GetTexture() != pTexture)
        sprite.SetTexture(pTexture);
    sprite.SetContentSize(size);
    sprite.SetPosition(position);
    sprite.SetColor(host::Color::FromArgb(bar.Color.Color_dw));
}

void SceneQueue::AddGroundOverlay(const host::Sprite& sprite, const host::Affine& spriteToScene)
{
    m_groundOverlays.push_back({&sprite, spriteToScene, GetSpriteCount()});
}

void SceneQueue::AddMeshSprite(const host::Sprite& sprite)
{
    m_meshSprites.push_back({&sprite, sprite.GetNodeToParent(), GetSpriteCount()});
}

void SceneQueue::SetBackground(host::Texture* pTexture, host::Vec2 screenPoint)
{
    if (m_background.GetTexture() != pTexture)
        m_background.SetTexture(pTexture);
    m_background.SetPosition(ScreenToScene(screenPoint.x, screenPoint.y, m_background.GetContentSize().height));
}

bool SceneQueue::IsEmpty() const
{
    return !m_background.GetTexture() && m_sprites.GetQueue().empty() && m_bars.GetQueue().empty() &&
           m_meshSprites.empty();
}

std::optional<host::Rect> SceneQueue::GetBounds(size_t nStart) const
{
    std::optional<host::Rect> bounds;
    for (const host::Sprite* pSprite : m_sprites.GetQueue().subspan(std::min(nStart, GetSpriteCount()))) {
        if (pSprite->GetTexture())
            bounds = bounds ? Union(*bounds, pSprite->GetBoundingBox()) : pSprite->GetBoundingBox();
    }
    return bounds;
}

void SceneQueue::Draw(host::Renderer& renderer, IQuadBatcher& batcher)
{
    DrawAlone(renderer, m_background, SceneToTarget() * m_background.GetNodeToParent());

    std::span<const Insert> overlays = m_groundOverlays;
    std::span<const Insert> meshes = m_meshSprites;
    const auto drawInsertsUpTo = [&](size_t nQueuePos) {
        DrawInserts(renderer, batcher, overlays, nQueuePos);
        DrawInserts(renderer, batcher, meshes, nQueuePos);
    };
    size_t nQueuePos = 0;
    for (const host::Sprite* pSprite : m_sprites.GetQueue()) {
        drawInsertsUpTo(nQueuePos++);
        DrawPooled(renderer, batcher, *pSprite);
    }
    drawInsertsUpTo(std::numeric_limits<size_t>::max());

    for (const host::Sprite* pBar : m_bars.GetQueue())
        DrawPooled(renderer, batcher, *pBar);
    batcher.flush();
    Clear();
}

int SceneQueue::DrawTail(host::Renderer& renderer, size_t nStart, host::Vec2 offset)
{
    int nDrawn = 0;
    for (const host::Sprite* pSprite : m_sprites.GetQueue().subspan(std::min(nStart, GetSpriteCount()))) {
        DrawAlone(renderer, *pSprite, host::Affine::Translation(offset) * pSprite->GetNodeToParent());
        nDrawn += pSprite->GetTexture() != nullptr;
    }
    m_sprites.CutQueue(nStart);
    return nDrawn;
}

void SceneQueue::Clear()
{
    m_sprites.Rewind();
    m_bars.Rewind();
    m_groundOverlays.clear();
    ClearMeshSprites();
}

void SceneQueue::Reset()
{
    Clear();
    m_sprites.UnbindAll();
    SetBackground(nullptr);
}

host::Affine SceneQueue::SceneToTarget() const
{
    return std::abs(m_fTargetScale - 1) < kScaleTolerance ? host::Affine{}
                                                          : host::Affine::Scaling(m_fTargetScale, m_fTargetScale);
}

void SceneQueue::DrawInserts(host::Renderer& renderer, IQuadBatcher& batcher, std::span<const Insert>& pending,
                             size_t nQueuePos) const
{
    for (; !pending.empty() && pending.front().nQueuePos <= nQueuePos; pending = pending.subspan(1)) {
        batcher.flush();
        DrawAlone(renderer, *pending.front().pSprite, SceneToTarget() * pending.front().spriteToScene);
    }
}

void SceneQueue::DrawPooled(host::Renderer& renderer, IQuadBatcher& batcher, const host::Sprite& sprite) const
{
    if (!sprite.GetTexture())
        return;
    // Pooled sprites are never turned and are anchored at their corner, which spares them the full transform.
    const host::Vec2 position = sprite.GetPosition();
    host::Quad quad = sprite.GetQuad();
    for (host::Vertex& corner : quad) {
        corner.x = (corner.x * sprite.GetScaleX() + position.x) * m_fTargetScale;
        corner.y = (corner.y * sprite.GetScaleY() + position.y) * m_fTargetScale;
    }
    if (batcher.addQuad(sprite.GetTexture(), sprite.GetBlend(), quad))
        return;
    batcher.flush();
    renderer.DrawQuad(quad, {}, sprite.GetTexture(), sprite.GetBlend());
}

host::Texture* SceneQueue::BarTexture()
{
    if (!m_barTexture || !m_barTexture->HasStorage())
        m_barTexture = host::Texture::Create(host::Image{1, 1, {host::kWhite}});
    return m_barTexture;
}
