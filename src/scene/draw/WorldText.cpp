/*
 * Keeps laid-out text labels from paint to paint and turns them into textured quads, grouped by
 * atlas page. Within a paint, BeginWorldTextFrame resets the counters, Output finds the label's
 * slot, lays it out if its text changed and lists it when it is to be shown, and DrawIntoScene and
 * EndWorldTextFrame read that list. The overlay mesh is rebuilt only when the dirty flag or the
 * count of overlay labels tells of a change; the scene mesh is refilled at every draw.
 */
#include "scene/draw/WorldText.h"

#include "graphics/font/AsfGlyphAtlas.h"
#include "graphics/font/AsfMeasure.h"
#include "graphics/font/AsfTune.h"
#include "graphics/font/TextRawFont.h"
#include "scene/draw/Fnv1a.h"
#include "scene/draw/SceneView.h"

#include <algorithm>

using host::Vec2;

namespace {

constexpr float kLeastSizeZoom = 0.05f;
constexpr float kMostSizeZoom = 8;
/// Smaller changes are not worth new geometry.
constexpr float kZoomTolerance = 0.001f;
constexpr float kMoveTolerance = 0.35f;
constexpr uint32_t kPruneEveryFrames = 8;

bool HasMoved(Vec2 from, Vec2 to)
{
    return std::abs(to.x - from.x) > kMoveTolerance || std::abs(to.y - from.y) > kMoveTolerance;
}

float SizeZoomOf(const WorldTextRequest& request)
{
    return std::clamp(request.fSizeZoom, kLeastSizeZoom, kMostSizeZoom);
}

} // namespace

void WorldText::BeginWorldTextFrame()
{
    ++m_wtFrameId;
    m_nWorldTextCreatesThisFrame = 0;
    m_wtOverlayVisitN = 0;
    m_vtWorldTextVisit.clear();
    // Slots are handed out in call order, so an owner that outputs its labels in the same order as
    // before gets the same slots back, and their layouts are reused.
    m_wtOwnerSlot.fill(0);

    const float zoom = SceneZoom();
    const host::Rect view(g_cOrigin, g_cVisibleSize);
    m_wtGeomDirty |= std::abs(zoom - m_wtZoom) > kZoomTolerance || view != m_view;
    m_wtZoom = zoom;
    m_view = view;
    // Zooming about the view's centre, c + (p - c) * zoom, is split into p * zoom and this offset.
    // With the centre at x 400 and zoom 1.5 the offset is -200: 400 stays at 400, and 500 is seen
    // at 550.
    m_zoomOffset = view.GetCenter() * (1 - zoom);
}

void WorldText::Output(const WorldTextRequest& request)
{
    if (request.text.empty() || !g_pRawFont)
        return;
    WorldTextLabel& label = WtGrab(request.nOwner);
    label.uGivenFrame = m_wtFrameId;
    label.nOwner = request.nOwner;

    const bool bMayBeSame = label.MayHold(request);
    const float fSizeZoom = SizeZoomOf(request);
    // The size of the last layout serves to drop an off-screen label before its text is hashed.
    // The label may go on holding an older text of the same length until it is on screen again and
    // the hash is compared. Its uGivenFrame is already set, so pruning spares it.
    if (bMayBeSame && !request.bInSceneTexture && !IsOnScreen(OriginFor(request, label.size), label.size, fSizeZoom))
        return;
    const uint32_t uHash = Fnv1a(request.text, static_cast<uint32_t>(request.nFontSize));
    if (!bMayBeSame || uHash != label.uTextHash) {
        label.LayOut(request, uHash);
        ++m_nWorldTextCreatesThisFrame;
        m_wtGeomDirty = true;
    }

    Place(label, request);
    if (!label.bInSceneTexture) {
        if (!IsOnScreen(label.origin, label.size, fSizeZoom))
            return;
        // The count alone would miss one label coming back as another goes.
        m_wtGeomDirty |= std::exchange(label.uOverlayFrame, m_wtFrameId) + 1 != m_wtFrameId;
        ++m_wtOverlayVisitN;
    }
    m_vtWorldTextVisit.push_back(&label);
}

void WorldText::DrawIntoScene(host::Renderer& renderer, float fTargetScale)
{
    m_wtRtBufs.Clear();
    for (const WorldTextLabel* pLabel : m_vtWorldTextVisit) {
        if (pLabel->bInSceneTexture)
            m_wtRtBufs.Append(*pLabel, pLabel->origin * fTargetScale, pLabel->fSizeZoom * fTargetScale);
    }
    m_wtRtBufs.Draw(renderer);
}

void WorldText::EndWorldTextFrame()
{
    PruneWorldTextNotVisited();
    // A label that vanished raises no flag, since only labels that are output can; the changed
    // count gives it away.
    if (m_wtGeomDirty || m_wtOverlayVisitN != m_wtLastOverlayVisitN)
        BuildWorldTextMesh();
}

std::vector<WorldText::ShownLabel> WorldText::GetShownLabels() const
{
    std::vector<ShownLabel> shown;
    for (const WorldTextLabel* pLabel : m_vtWorldTextVisit) {
        if (pLabel->bInSceneTexture)
            continue;
        const float fScale = pLabel->fSizeZoom;
        shown.push_back(
            {pLabel->text,
             {m_zoomOffset + pLabel->origin * m_wtZoom, {pLabel->size.width * fScale, pLabel->size.height * fScale}},
             pLabel->nOwner});
    }
    return shown;
}

WorldText::WorldTextLabel& WorldText::WtGrab(int nOwner)
{
    // All 512 * 16 slots are made at once and not resized while in use, because the visit list
    // holds pointers into the vector. Labels in the overflow map keep their addresses when others
    // are inserted.
    if (m_wtLabels.empty())
        m_wtLabels.resize(kWtOwnerCap * kWtSlotsPerOwner);
    // A negative owner becomes a huge size_t, and like any other out of range it shares the slots
    // of owner 0. For owner 3, slot 2 is label 50, while slot 16 goes to the overflow map under
    // the key 3 << 32 | 16.
    const size_t owner = static_cast<size_t>(nOwner) < kWtOwnerCap ? static_cast<size_t>(nOwner) : 0;
    const uint32_t slot = m_wtOwnerSlot[owner]++;
    return slot < kWtSlotsPerOwner ? m_wtLabels[owner * kWtSlotsPerOwner + slot]
                                   : m_wtOverflow[uint64_t{owner} << 32 | slot];
}

Vec2 WorldText::OriginFor(const WorldTextRequest& request, host::Size size) const
{
    const float fSizeZoom = SizeZoomOf(request);
    // The position is zoomed later and the glyphs are not, so half the width is taken before the zoom.
    const float shift = request.bCentred ? 0.5f * size.width * fSizeZoom / m_wtZoom : 0;
    // A centred label 100 wide, at zoom 2 and size zoom 1, is shifted by 25, which the zoom later
    // turns into 50, half its width.
    return ScreenToScene(request.screenPoint.x - shift, request.screenPoint.y, size.height * fSizeZoom);
}

bool WorldText::IsOnScreen(Vec2 origin, host::Size size, float fSizeZoom) const
{
    const Vec2 seenAt = m_zoomOffset + origin * m_wtZoom;
    const float scale = m_wtZoom * fSizeZoom;
    return IsSceneSpriteOnScreen(seenAt.x, seenAt.y, size.width * scale, size.height * scale);
}

void WorldText::Place(WorldTextLabel& label, const WorldTextRequest& request)
{
    const host::Color fill = AsfBrightenFill(request.color).WithAlpha(255);
    const Vec2 origin = OriginFor(request, label.size);
    const float fSizeZoom = SizeZoomOf(request);
    m_wtGeomDirty |=
        fill != label.fill || HasMoved(label.origin, origin) || std::abs(fSizeZoom - label.fSizeZoom) > kZoomTolerance;
    label.fill = fill;
    label.origin = origin;
    label.fSizeZoom = fSizeZoom;
    label.bInSceneTexture = request.bInSceneTexture;
}

void WorldText::PruneWorldTextNotVisited()
{
    // Overflow labels go as soon as a paint does not give them. The fixed slots are swept in every
    // eighth paint and lose only their glyphs, which makes MayHold fail, so the next Output lays
    // them out again.
    std::erase_if(m_wtOverflow, [this](const auto& entry) { return entry.second.uGivenFrame != m_wtFrameId; });
    if (m_wtFrameId % kPruneEveryFrames != 0)
        return;
    for (WorldTextLabel& label : m_wtLabels) {
        if (label.uGivenFrame != m_wtFrameId)
            label.glyphs.clear();
    }
}

void WorldText::BuildWorldTextMesh()
{
    m_wtOverlayBufs.Clear();
    for (const WorldTextLabel* pLabel : m_vtWorldTextVisit) {
        if (!pLabel->bInSceneTexture)
            m_wtOverlayBufs.Append(*pLabel, m_zoomOffset + pLabel->origin * m_wtZoom, pLabel->fSizeZoom);
    }
    m_wtLastOverlayVisitN = m_wtOverlayVisitN;
    m_wtGeomDirty = false;
}

bool WorldText::WorldTextLabel::MayHold(const WorldTextRequest& request) const
{
    return !glyphs.empty() && nFontSize == request.nFontSize && nTextLength == request.text.size();
}

void WorldText::WorldTextLabel::LayOut(const WorldTextRequest& request, uint32_t uHash)
{
    nFontSize = request.nFontSize;
    nTextLength = request.text.size();
    uTextHash = uHash;
    text = request.text;
    glyphs.clear();
    glyphs.reserve(nTextLength);

    int pen = 0;
    int tallest = MeasureAsfLineHeight(nFontSize);
    // Each byte is one glyph. A missing glyph takes no room, one without a picture still moves the
    // pen, and the pen moves by at least 1: advances of 8, 0 and 7 put the glyphs at 0, 8 and 9
    // and make the label 16 wide.
    for (const char byte : request.text) {
        const auto glyph = AsfLockGlyph(static_cast<uint8_t>(byte), nFontSize);
        if (!glyph)
            continue;
        if (glyph->tex && glyph->w > 0 && glyph->h > 0)
            glyphs.push_back({glyph->tex, {pen, 0, glyph->w, glyph->h}, AsfGlyphUv(*glyph)});
        tallest = std::max(tallest, glyph->h);
        pen += std::max(glyph->adv, 1);
    }
    // A font without a height still gives the label one, so that it can be tested for being on screen.
    constexpr int kUnknownHeight = 30;
    size = {std::max(pen, 1), tallest >= 1 ? tallest : nFontSize >= 1 ? nFontSize : kUnknownHeight};
}

void WorldText::Mesh::Append(const WorldTextLabel& label, Vec2 origin, float fScale)
{
    for (const WorldTextGlyph& glyph : label.glyphs) {
        const host::Rect area(origin + glyph.area.GetOrigin() * fScale,
                              {glyph.area.width * fScale, glyph.area.height * fScale});
        if (WorldTextBatchBuf* pBatch = BatchFor(glyph.pPage))
            pBatch->quads.Append(host::MakeQuad(area, label.fill, glyph.uv));
    }
}

void WorldText::Mesh::Draw(host::Renderer& renderer) const
{
    for (const WorldTextBatchBuf& batch : std::span(m_batches).first(m_nUsed)) {
        if (!batch.pPage->HasStorage())
            continue;
        AsfForceNearestTexture(batch.pPage);
        batch.quads.Draw(renderer, {&batch.pPage, 1}, host::kBlendNormal);
    }
}

WorldText::Mesh::WorldTextBatchBuf* WorldText::Mesh::BatchFor(host::Texture* pPage)
{
    for (WorldTextBatchBuf& batch : std::span(m_batches).first(m_nUsed)) {
        if (batch.pPage == pPage && batch.quads.GetCount() < QuadList::kMaxQuads)
            return &batch;
    }
    if (m_nUsed == m_batches.size())
        return nullptr;
    WorldTextBatchBuf& batch = m_batches[m_nUsed++];
    batch.pPage = pPage;
    // Mesh::Clear only resets the count, so a batch taken again still holds the quads of an
    // earlier fill.
    batch.quads.Clear();
    return &batch;
}
