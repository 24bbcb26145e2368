/*
 * Turns laid-out glyphs into quads or child sprites, and draws the quads grouped by atlas page.
 * The layout reports glyphs through a sink: one kind appends to a batch node's list, the other
 * creates sprites under a given node. Alignment and recolouring edit the stored quads, so they
 * have to come after the layout that replaces the list. Drawing leaves the list as it is and works
 * out snapped positions afresh for the transform it is given.
 */
#include "graphics/font/AsfGlyphBatchNode.h"

#include "host/render/Renderer.h"

#include <algorithm>

namespace {

constexpr size_t kDrawSlots = 4;
/// Keeps a submission within 16-bit indices.
constexpr size_t kMaxQuadsPerSubmission = 15'000;
constexpr float kMaxSnappedSkew = 0.001f;
constexpr float kMinSnappedScale = 0.000001f;

/// Sorts quads by page, four pages at a time. The renderer copies what it is handed, so a slot can be refilled at
/// once and all nodes share one set of buffers.
class PageBatcher {
public:
    // Nothing is cleared here: submitAll has to end the previous batch, or its leftover quads
    // would be drawn with this transform.
    void begin(host::Renderer& renderer, const host::Affine& transform)
    {
        m_renderer = &renderer;
        m_transform = transform;
    }

    void add(host::Texture* page, const host::Quad& quad)
    {
        Slot& slot = slotFor(page);
        // 15,000 quads have 60,000 corners, which stays under the 65,536 that a 16-bit index can
        // reach. A full slot is sent off alone and keeps its page.
        if (slot.quads.size() == kMaxQuadsPerSubmission)
            submit(slot);
        slot.quads.push_back(quad);
    }

    void submitAll()
    {
        // The count goes back to 0, while the lists keep their capacity for the next batch.
        for (Slot& slot : std::span(m_slots).first(std::exchange(m_used, 0)))
            submit(slot);
    }

private:
    struct Slot {
        host::Texture* page = nullptr;
        std::vector<host::Quad> quads;
    };

    Slot& slotFor(host::Texture* page)
    {
        for (Slot& slot : std::span(m_slots).first(m_used)) {
            if (slot.page == page)
                return slot;
        }
        // A fifth page sends off the four before it. Quads are thus not drawn strictly in layout
        // order: with pages A, B, A, both quads of A come before that of B.
        if (m_used == kDrawSlots)
            submitAll();
        m_slots[m_used].page = page;
        return m_slots[m_used++];
    }

    void submit(Slot& slot)
    {
        // Quads of a page that has lost its storage are not drawn, yet the list is still emptied,
        // so that they cannot turn up in a later batch.
        if (slot.page->HasStorage()) {
            asfApplyAtlasFilter(*slot.page);
            m_renderer->DrawQuads(slot.quads, m_transform, slot.page);
        }
        slot.quads.clear();
    }

    std::array<Slot, kDrawSlots> m_slots;
    size_t m_used = 0;
    host::Renderer* m_renderer = nullptr;
    host::Affine m_transform;
};

// Snapping handles the axes apart and divides by `a` and `d`, so it needs next to no skew and a
// scale that is not close to zero. A mirrored node passes, as magnitudes are compared.
bool isUpright(const host::Affine& m)
{
    return std::abs(m.b) <= kMaxSnappedSkew && std::abs(m.c) <= kMaxSnappedSkew && std::abs(m.a) >= kMinSnappedScale &&
           std::abs(m.d) >= kMinSnappedScale;
}

/// Moves a point onto a window pixel, so that a letter is sampled alike wherever it stands.
host::Vec2 asfSnapDesignOrigin(host::Vec2 origin, const host::Affine& m, float dpr)
{
    // Goes to window pixels, rounds and comes back. With a scale of 1, an offset of 0.3 and a
    // `dpr` of 2, the value 10 lands at 20.6, is rounded to 21 and returns as 10.2.
    const auto snap = [dpr](float value, float scale, float offset) {
        return (std::round((offset + scale * value) * dpr) / dpr - offset) / scale;
    };
    return {snap(origin.x, m.a, m.tx), snap(origin.y, m.d, m.ty)};
}

AsfGlyphSink spriteSink(host::Node& parent)
{
    // The parent is held by reference, so the sink must not outlive it.
    return [&parent](const AsfGlyphInfo& glyph, host::Vec2 origin, host::Color color) {
        const host::Rect rect(glyph.x, glyph.y, glyph.atlasW, glyph.atlasH);
        auto* sprite = parent.CreateChild<host::Sprite>(glyph.tex, rect);
        sprite->SetAnchor({0, 0});
        // Brings the stored pixels back to the drawn size: 32 in the page for 16 drawn gives 0.5.
        sprite->SetScale(glyph.w / rect.width, glyph.h / rect.height);
        sprite->SetColor(color);
        sprite->SetPosition(origin);
    };
}

void fitToText(host::Node& node, host::Size size)
{
    node.SetContentSize(size);
    node.SetAnchor({0, 0});
    node.SetCascadeOpacity(true);
}

} // namespace

AsfGlyphSink AsfGlyphBatchNode::quadSink()
{
    return [this](const AsfGlyphInfo& glyph, host::Vec2 origin, host::Color color) {
        const host::Size size(glyph.w, glyph.h);
        // The ink box is measured from the top but stored from the bottom: with a height of 16, an
        // `inkY` of 2 and an `inkH` of 10, it starts at 16 - 2 - 10 = 4.
        const host::Rect ink(glyph.inkX, glyph.h - glyph.inkY - glyph.inkH, glyph.inkW, glyph.inkH);
        m_quads.push_back({glyph.tex, origin.x, origin.y, size.width, size.height, AsfGlyphUv(glyph), color, ink});
    };
}

host::Size AsfGlyphBatchNode::layoutAndFill(std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap)
{
    // Emptied before the layout, as the sink appends.
    m_quads.clear();
    const host::Size size = AsfLayoutText(text, fontSize, wrapWidth, wrap, quadSink());
    fitToText(*this, size);
    return size;
}

void AsfGlyphBatchNode::addRun(std::string_view text, int fontSize, host::Color color, float x, float y)
{
    AsfLayoutRun(text, fontSize, color, {x, y}, quadSink());
}

void AsfGlyphBatchNode::appendQuads(const AsfGlyphBatchNode* source, float ox, float oy)
{
    // By index, as the source may be this node.
    for (size_t i = 0, count = source ? source->m_quads.size() : 0; i < count; ++i) {
        // Copied before the push, which may move the list when the source is this node. The count
        // was read before the loop, so appending a node to itself doubles its list and then stops.
        Quad quad = source->m_quads[i];
        quad.x += ox;
        quad.y += oy;
        m_quads.push_back(quad);
    }
}

void AsfGlyphBatchNode::alignLines(float t)
{
    const float width = GetContentSize().width;
    if (t <= 0 || width < 1)
        return;
    for (auto first = m_quads.begin(); first != m_quads.end();) {
        // A line is a stretch of neighbouring quads with exactly the same `y`, which holds as the
        // layout gives one height to a whole line. Texts merged side by side at one `y` therefore
        // move as a single line.
        const auto end = std::find_if(first + 1, m_quads.end(), [&](const Quad& quad) { return quad.y != first->y; });
        float minX = first->x;
        float maxX = first->x + first->w;
        for (const Quad& quad : std::span(first, end)) {
            minX = std::min(minX, quad.x);
            maxX = std::max(maxX, quad.x + quad.w);
        }
        // In a width of 100, a line from 0 to 60 moves by 40 x 0.5 - 0 = 20 when centred. Taking
        // off `minX` makes a second call with the same `t` change nothing.
        for (; first != end; ++first)
            first->x += (width - (maxX - minX)) * t - minX;
    }
}

void AsfGlyphBatchNode::setAllQuadColors(host::Color color)
{
    // Alpha is forced to 255; fading comes from the node's displayed colour, which Draw multiplies
    // in.
    for (Quad& quad : m_quads)
        quad.color = color.WithAlpha(255);
}

void AsfGlyphBatchNode::Draw(host::Renderer& renderer, const host::Affine& nodeToWorld)
{
    if (m_skipDraw || m_quads.empty())
        return;
    const host::Color tint = GetDisplayedColor();
    const bool snaps = isUpright(nodeToWorld);
    const float dpr = asfFramebufferDpr();

    static PageBatcher batcher;
    batcher.begin(renderer, nodeToWorld);
    for (const Quad& quad : m_quads) {
        if (!quad.tex || quad.w < 1 || quad.h < 1)
            continue;
        const host::Vec2 origin(quad.x, quad.y);
        // Only the corner is snapped; width and height stay as laid out.
        const host::Rect area(snaps ? asfSnapDesignOrigin(origin, nodeToWorld, dpr) : origin, {quad.w, quad.h});
        batcher.add(quad.tex, host::MakeQuad(area, quad.color * tint, quad.uv));
    }
    batcher.submitAll();
}

host::Size AsfLayoutAndFill(host::Node* node, std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap)
{
    if (!node)
        return {};
    if (auto* batch = dynamic_cast<AsfGlyphBatchNode*>(node))
        return batch->layoutAndFill(text, fontSize, wrapWidth, wrap);
    // Takes away every child of the node, not just the sprites of an earlier layout.
    node->RemoveAllChildren();
    const host::Size size = AsfLayoutText(text, fontSize, wrapWidth, wrap, spriteSink(*node));
    fitToText(*node, size);
    return size;
}

void AsfAddGlyphRun(host::Node* parent, std::string_view text, int fontSize, host::Color color, float x, float y)
{
    if (parent)
        AsfLayoutRun(text, fontSize, color, {x, y}, spriteSink(*parent));
}

host::RefPtr<AsfGlyphBatchNode> AsfCreateTextNode(std::string_view text, int fontSize, host::Color color)
{
    std::vector<AsfChar> chars;
    chars.reserve(text.size());
    for (const char ch : text)
        chars.push_back({static_cast<uint8_t>(ch), color});
    auto node = AsfGlyphBatchNode::create();
    // Glyphs that cannot be locked add no width, and neither do line feeds, so a text of line
    // feeds alone gives null as well.
    if (node->layoutAndFill(chars, fontSize, 0, false).width < 1)
        return nullptr;
    return node;
}

host::RefPtr<host::Sprite> CreateAsfTextSprite(std::string_view text, int fontSize, host::Color color)
{
    const auto node = AsfCreateTextNode(text, fontSize, color);
    if (!node)
        return nullptr;
    auto sprite = host::MakeRef<host::Sprite>();
    // The sprite takes over the text's size, so that an owner can position it without looking at
    // the child.
    fitToText(*sprite, node->GetContentSize());
    sprite->AttachChild(node);
    return sprite;
}
