/*
 * Collects a paint's sprites, inserts and bars in scene coordinates, then draws them in order into
 * a target scaled by m_SceneRtScale. Ground overlays and meshes remember how many sprites were
 * queued when they came, and Draw uses that number to merge them back between the pooled sprites.
 * Pooled sprites go through the batcher, while inserts are drawn at once, so the batcher is
 * flushed before each insert. The target scale must be set before sprites are queued, because
 * SetDataTexure widens map tiles by it.
 */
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

// A scale of exactly 0 is read as 1, so such an item shows at its own size instead of vanishing.
float NonZero(float scale)
{
    return scale == 0 ? 1 : scale;
}

// Goes past the batcher, so whatever is batched and belongs beneath this sprite must be flushed
// before the call.
void DrawAlone(host::Renderer& renderer, const host::Sprite& sprite, const host::Affine& spriteToTarget)
{
    if (sprite.GetTexture())
        renderer.DrawQuad(sprite.GetQuad(), spriteToTarget, sprite.GetTexture(), sprite.GetBlend());
}

/// Whether every corner lies beyond one and the same edge of the target, so that the quad covers none of its pixels
/// and the driver would set it up and bin it for nothing. Tested where the shader puts it, in clip space; a quad on
/// the edge, or across a corner, is kept.
bool IsBeyondTarget(const host::Quad& quad, const host::Mat4& projection)
{
    // The corners are compared with w undivided. Where w is 1, a quad with x from -1.5 to -1.2 is
    // dropped, and one from -1.5 to -0.5 stays.
    const auto& m = projection.m;
    bool bLeft = true;
    bool bRight = true;
    bool bBelow = true;
    bool bAbove = true;
    for (const host::Vertex& corner : quad) {
        const float x = m[0] * corner.x + m[4] * corner.y + m[12];
        const float y = m[1] * corner.x + m[5] * corner.y + m[13];
        const float w = m[3] * corner.x + m[7] * corner.y + m[15];
        bLeft = bLeft && x < -w;
        bRight = bRight && x > w;
        bBelow = bBelow && y < -w;
        bAbove = bAbove && y > w;
    }
    return bLeft || bRight || bBelow || bAbove;
}

host::Rect Union(const host::Rect& a, const host::Rect& b)
{
    const host::Vec2 low(std::min(a.x, b.x), std::min(a.y, b.y));
    return {low.x, low.y, std::max(a.MaxX(), b.MaxX()) - low.x, std::max(a.MaxY(), b.MaxY()) - low.y};
}

} // namespace

SceneQueue::SceneQueue() : m_SpriteRender(kSpritesAtOnce, kWarmSprites), m_SpriteShaDow(kBarsAtOnce, kWarmBars)
{
    m_BackGroundImage.SetAnchor({0, 0});
}

void SceneQueue::WarmSpritePoolStep()
{
    // One budget serves both pools: if the bars' pool answers 30, the sprites' pool gets 96 - 30 =
    // 66. The difference is unsigned, so the answer must not exceed the budget.
    m_SpriteRender.Warm(kWarmPerFrame - m_SpriteShaDow.Warm(kWarmPerFrame));
}

void SceneQueue::SetDataTexure(const SceneDrawItem& item)
{
    if (!item.pTexture || item.color.a == 0 || !item.pTexture->HasStorage())
        return;
    host::Vec2 position = item.position;
    host::Vec2 scale(NonZero(item.scale.x), NonZero(item.scale.y));
    // A negative scale mirrors the sprite, so the size takes its absolute value. Skill sprites
    // skip the screen test below; DrawPooled still drops those that lie wholly beyond the target.
    const host::Size size(item.source.width * std::abs(scale.x), item.source.height * std::abs(scale.y));
    if (item.sprType != SPR_TYPE_SKILL && !IsSceneSpriteOnScreen(position.x, position.y, size.width, size.height))
        return;

    // On a reduced target the edges of tiles fall between pixels; an overlap of one pixel closes the seams.
    if (item.sprType == SPR_TYPE_MAP && m_SceneRtScale > 0 && m_SceneRtScale < 1 - kScaleTolerance && size.width > 1 &&
        size.height > 1) {
        // At a target scale of 0.5, one target pixel is 2 scene units. A tile 64 units wide grows
        // to 66, its scale goes from 1 to 66 / 64, and it moves back by 1 so that it grows equally
        // on both sides.
        const float pixel = 1 / m_SceneRtScale;
        scale = {scale.x * (size.width + pixel) / size.width, scale.y * (size.height + pixel) / size.height};
        position -= host::Vec2(pixel, pixel) / 2;
    }

    // A pooled sprite may still carry the state of its last use, so everything that an item can
    // vary is set here. Texture and source are compared first and set when either differs.
    host::Sprite& sprite = m_SpriteRender.Take();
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
    // Widened to 64 bits before the subtraction, so that two coordinates far apart cannot overflow
    // an int.
    const host::Size size(int64_t{bar.oEndPos.nX} - bar.oPosition.nX, kBarHeight);
    if (!IsSceneSpriteOnScreen(position.x, position.y, size.width, size.height))
        return;

    host::Sprite& sprite = m_SpriteShaDow.Take();
    if (host::Texture* pTexture = BarTexture(); sprite.GetTexture() != pTexture)
        sprite.SetTexture(pTexture);
    sprite.SetContentSize(size);
    sprite.SetPosition(position);
    sprite.SetColor(host::Color::FromArgb(bar.Color.Color_dw));
}

void SceneQueue::AddGroundOverlay(const host::Sprite& sprite, const host::Affine& spriteToScene)
{
    // The count is the overlay's place in the order: with five sprites queued it is 5, so the
    // overlay is drawn after sprite 4 and before sprite 5, counting from 0.
    m_GroundOverlay.push_back({&sprite, spriteToScene, GetSpriteCount()});
}

void SceneQueue::AddMeshSprite(const host::Sprite& sprite)
{
    // The transform is copied now, so a later move of the sprite does not show; its quad and
    // texture are read when the queue is drawn.
    m_MeshSprites.push_back({&sprite, sprite.GetNodeToParent(), GetSpriteCount()});
}

void SceneQueue::SetBackground(host::Texture* pTexture, host::Vec2 screenPoint)
{
    if (m_BackGroundImage.GetTexture() != pTexture)
        m_BackGroundImage.SetTexture(pTexture);
    // The texture is set first, so that the height asked for here belongs to the new picture.
    m_BackGroundImage.SetPosition(
        ScreenToScene(screenPoint.x, screenPoint.y, m_BackGroundImage.GetContentSize().height));
}

bool SceneQueue::IsEmpty() const
{
    return !m_BackGroundImage.GetTexture() && m_SpriteRender.GetQueue().empty() && m_SpriteShaDow.GetQueue().empty() &&
           m_MeshSprites.empty();
}

std::optional<host::Rect> SceneQueue::GetBounds(size_t nStart) const
{
    std::optional<host::Rect> bounds;
    // A subspan that starts past the end is undefined, so the start is clamped; a start beyond the
    // queue then gives no bounds.
    for (const host::Sprite* pSprite : m_SpriteRender.GetQueue().subspan(std::min(nStart, GetSpriteCount()))) {
        if (pSprite->GetTexture())
            bounds = bounds ? Union(*bounds, pSprite->GetBoundingBox()) : pSprite->GetBoundingBox();
    }
    return bounds;
}

void SceneQueue::Draw(host::Renderer& renderer, IQuadBatcher& batcher)
{
    DrawAlone(renderer, m_BackGroundImage, SceneToTarget() * m_BackGroundImage.GetNodeToParent());

    // These two views serve as cursors: DrawInserts shortens them from the front, and the vectors
    // stay whole until Clear. At the same place in the queue, ground overlays are drawn before
    // meshes.
    std::span<const Insert> overlays = m_GroundOverlay;
    std::span<const Insert> meshes = m_MeshSprites;
    const auto drawInsertsUpTo = [&](size_t queuePos) {
        DrawInserts(renderer, batcher, overlays, queuePos);
        DrawInserts(renderer, batcher, meshes, queuePos);
    };
    size_t queuePos = 0;
    for (const host::Sprite* pSprite : m_SpriteRender.GetQueue()) {
        drawInsertsUpTo(queuePos++);
        DrawPooled(renderer, batcher, *pSprite);
    }
    // Inserts added after the last sprite have the sprite count as their place, which the loop
    // does not reach, so the largest value lets the rest through.
    drawInsertsUpTo(std::numeric_limits<size_t>::max());

    for (const host::Sprite* pBar : m_SpriteShaDow.GetQueue())
        DrawPooled(renderer, batcher, *pBar);
    batcher.flush();
    Clear();
}

// The offset is applied after each sprite's own transform. Sprites without a texture are taken off
// the queue but not counted, and inserts and bars stay queued.
int SceneQueue::DrawTail(host::Renderer& renderer, size_t nStart, host::Vec2 offset)
{
    int nDrawn = 0;
    for (const host::Sprite* pSprite : m_SpriteRender.GetQueue().subspan(std::min(nStart, GetSpriteCount()))) {
        DrawAlone(renderer, *pSprite, host::Affine::Translation(offset) * pSprite->GetNodeToParent());
        nDrawn += pSprite->GetTexture() != nullptr;
    }
    m_SpriteRender.CutQueue(nStart);
    return nDrawn;
}

void SceneQueue::Clear()
{
    m_SpriteRender.Rewind();
    m_SpriteShaDow.Rewind();
    m_GroundOverlay.clear();
    ClearMeshSprites();
}

void SceneQueue::Reset()
{
    Clear();
    m_SpriteRender.UnbindAll();
    SetBackground(nullptr);
}

host::Affine SceneQueue::SceneToTarget() const
{
    return std::abs(m_SceneRtScale - 1) < kScaleTolerance ? host::Affine{}
                                                          : host::Affine::Scaling(m_SceneRtScale, m_SceneRtScale);
}

void SceneQueue::DrawInserts(host::Renderer& renderer, IQuadBatcher& batcher, std::span<const Insert>& pending,
                             size_t queuePos) const
{
    // Looking at the front alone relies on inserts standing in rising order of queuePos.
    for (; !pending.empty() && pending.front().queuePos <= queuePos; pending = pending.subspan(1)) {
        // The batched quads come earlier in the order; without this flush they would be drawn over
        // the insert.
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
    // A corner at 10 with a sprite scale of 2, a position of 100 and a target scale of 0.5 lands
    // at (20 + 100) * 0.5 = 60.
    for (host::Vertex& corner : quad) {
        corner.x = (corner.x * sprite.GetScaleX() + position.x) * m_SceneRtScale;
        corner.y = (corner.y * sprite.GetScaleY() + position.y) * m_SceneRtScale;
    }
    // The queue takes sprites that lie a little beyond the view, and the view need not fill the target.
    if (IsBeyondTarget(quad, renderer.GetProjection()))
        return;
    if (batcher.addQuad(sprite.GetTexture(), sprite.GetBlend(), quad))
        return;
    // The batcher refused the quad, so it is drawn alone, after the quads queued before it. Its
    // corners are already in target pixels, hence the identity transform.
    batcher.flush();
    renderer.DrawQuad(quad, {}, sprite.GetTexture(), sprite.GetBlend());
}

host::Texture* SceneQueue::BarTexture()
{
    // One white pixel serves for every bar: the content size stretches it and the sprite's colour
    // tints it. It is made anew once its storage is lost.
    if (!m_barTexture || !m_barTexture->HasStorage())
        m_barTexture = host::Texture::Create(host::Image{1, 1, {host::kWhite}});
    return m_barTexture;
}
