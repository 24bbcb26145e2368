/*
 * Draws one paint of a window by handing pooled engine nodes out in call order. KCpPaintScope
 * calls Begin, which rewinds the counters, and points s_pCv at the canvas; the Cp functions then
 * forward to Fill, Image and Text; End hides the nodes that were not reached. Show numbers the
 * nodes across the three pools, so a later call lies above an earlier one whatever its kind. A
 * slot remembers what it last drew, and the costly work is redone when that differs.
 */
#include "ui/companion/KCpCanvas.h"

#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/AsfMeasure.h"
#include "graphics/image/Kgetinidata.h"
#include "host/scene/ColorLayer.h"

#include <algorithm>
#include <array>

KCpCanvas* s_pCv = nullptr;

namespace {

constexpr int kFontSize = 12;
constexpr float kTextScale = 0.5f;
constexpr size_t kImgInfoCache = 32;

// The top byte is dropped and alpha stays 255: 0x10FF8000 gives 255, 128, 0. Rectangles apply
// their transparency separately, through the node's opacity.
host::Color Rgb(uint32_t uColor)
{
    return {static_cast<uint8_t>(uColor >> 16), static_cast<uint8_t>(uColor >> 8), static_cast<uint8_t>(uColor), 255};
}

int LineHeight()
{
    static const int nLine = [] {
        // Measured at the font size, then scaled like the text node and rounded: 25 gives 13. The
        // result of the first call is kept for the whole run.
        const int n = static_cast<int>(static_cast<float>(MeasureAsfLineHeight(kFontSize)) * kTextScale + 0.5f);
        return n < 1 ? 12 : n;
    }();
    return nLine;
}

int MeasuredWidth(std::string_view s)
{
    // Must use the same scale as the text nodes, or alignment and cutting go off. Fractions are
    // dropped: 25 gives 12.
    return static_cast<int>(static_cast<float>(MeasureAsfTextWidth(s, kFontSize)) * kTextScale);
}

} // namespace

uint8_t KCpCanvas::RectOpacity(uint32_t uColor)
{
    const uint32_t tt = std::min<uint32_t>(uColor >> 24, 31);
    // The factor is about 8.2265, so that 31 steps span 255: TT 16 takes off 131 and leaves 124,
    // TT 31 leaves 0. The clamp to 31 keeps the subtraction from going below zero.
    return static_cast<uint8_t>(255 - tt * 2156535 / 262144);
}

void KCpCanvas::Attach(host::Node* pParent, int z)
{
    // Attaches once; later calls leave the root under its first parent.
    if (!pParent || m_pRoot)
        return;
    m_pRoot = host::MakeRef<host::Node>();
    m_pRoot->SetAnchor({0, 0});
    m_pRoot->SetPosition(0, 0);
    m_pRoot->SetName("cp_canvas");
    pParent->AttachChild(m_pRoot, z);
}

void KCpCanvas::Begin(int nWindowHeight)
{
    m_nH = nWindowHeight;
    m_nRect = m_nText = m_nImg = m_nSeq = 0;
}

void KCpCanvas::Show(host::Node& node)
{
    // Counted up before use, so the first node of a paint gets z 1. The pools fill independently,
    // and this shared number is what keeps their nodes in call order.
    ++m_nSeq;
    if (node.GetZOrder() != m_nSeq)
        node.SetZOrder(m_nSeq);
    if (!node.IsVisible())
        node.SetVisible(true);
}

void KCpCanvas::Fill(int x, int y, int w, int h, uint32_t uColor)
{
    if (w < 1 || h < 1 || !m_pRoot)
        return;
    // The pool grows by one when the paint needs more than it holds; it does not shrink here.
    if (m_nRect == static_cast<int>(m_Rect.size())) {
        auto pLayer = host::MakeRef<host::ColorLayer>(host::Color{0, 0, 0, 255});
        pLayer->SetAnchor({0, 0});
        m_pRoot->AttachChild(pLayer);
        m_Rect.push_back(pLayer);
    }
    host::ColorLayer& layer = *m_Rect[static_cast<size_t>(m_nRect++)];
    Show(layer);
    const host::Color color = Rgb(uColor);
    if (layer.GetColor() != color)
        layer.SetColor(color);
    if (const uint8_t nOpacity = RectOpacity(uColor); layer.GetOpacity() != nOpacity)
        layer.SetOpacity(nOpacity);
    const host::Size size{static_cast<float>(w), static_cast<float>(h)};
    if (layer.GetContentSize().width != size.width || layer.GetContentSize().height != size.height)
        layer.SetContentSize(size);
    // Turns y-down window coordinates into the engine's y-up ones, for the lower left corner:
    // height 400, y 10, h 20 gives 370.
    layer.SetPosition(static_cast<float>(x), static_cast<float>(m_nH - h - y));
}

void KCpCanvas::Image(std::string_view path, int nFrame, int x, int y)
{
    if (path.empty() || !m_pRoot)
        return;
    if (m_nImg == static_cast<int>(m_Img.size())) {
        ImgSlot slot;
        slot.pSpr = host::MakeRef<host::Sprite>();
        slot.pSpr->SetAnchor({0, 0});
        m_pRoot->AttachChild(slot.pSpr);
        m_Img.push_back(std::move(slot));
    }
    ImgSlot& slot = m_Img[static_cast<size_t>(m_nImg++)];
    Show(*slot.pSpr);
    if (slot.sPath != path || slot.nFrame != nFrame) {
        slot.sPath = path;
        slot.nFrame = nFrame;
        // Cleared before loading, so a failed load is remembered too and is not tried again while
        // the slot gets the same path and frame.
        slot.bOk = false;
        SPRFRAMSINFO info;
        host::Texture* pTexture = _getinidata.GetTexture(path, nFrame, &info);
        if (pTexture && info.pFwidth != 0 && info.pFheight != 0) {
            slot.pSpr->SetTexture(pTexture, {static_cast<float>(info.nLeft), static_cast<float>(info.nTop),
                                             static_cast<float>(info.pFwidth), static_cast<float>(info.pFheight)});
            slot.nOffX = info.pFoffsetX;
            slot.nOffY = info.pFoffsetY;
            slot.nFW = info.pFwidth;
            slot.nFH = info.pFheight;
            slot.bOk = true;
        }
    }
    if (!slot.bOk) {
        // Show has just made the sprite visible, and it may still carry the texture of an earlier
        // picture.
        slot.pSpr->SetVisible(false);
        return;
    }
    // The frame's offset counts from the top left: height 400, y 10, offset 3, frame height 20
    // gives 367.
    slot.pSpr->SetPosition(static_cast<float>(slot.nOffX + x), static_cast<float>(m_nH - slot.nFH - y - slot.nOffY));
}

void KCpCanvas::Text(std::string_view s, int x, int y, uint32_t uColor, int nAlign, int nMaxW)
{
    if (s.empty() || !m_pRoot)
        return;
    if (m_nText == static_cast<int>(m_Text.size())) {
        TextSlot slot;
        slot.pNode = AsfGlyphBatchNode::create();
        slot.pNode->SetAnchor({0, 0});
        slot.pNode->SetScale(kTextScale);
        m_pRoot->AttachChild(slot.pNode);
        m_Text.push_back(std::move(slot));
    }
    TextSlot& slot = m_Text[static_cast<size_t>(m_nText++)];
    Show(*slot.pNode);
    // Position and alignment are left out of the test because they are applied on each call below.
    if (slot.s != s || slot.uColor != uColor || slot.nMaxW != nMaxW) {
        // Keeps the uncut text, since that is what the next paint compares with.
        slot.s = s;
        slot.uColor = uColor;
        slot.nMaxW = nMaxW;
        std::string_view shown = s;
        int nW = MeasuredWidth(shown);
        // Drops one byte at a time from the end and measures again until it fits. A limit below 1
        // means no cutting.
        while (nMaxW >= 1 && nW > nMaxW && !shown.empty()) {
            shown.remove_suffix(1);
            nW = MeasuredWidth(shown);
        }
        slot.pNode->m_quads.clear();
        slot.pNode->addRun(shown, kFontSize, Rgb(uColor), 0, 0);
        slot.nW = nW;
    }
    int nLeft = x;
    // Uses the width after cutting: x 100 and width 31 start at 85 when centred, at 69 when
    // right-aligned.
    if (nAlign == 1)
        nLeft = x - slot.nW / 2;
    else if (nAlign == 2)
        nLeft = x - slot.nW;
    slot.pNode->SetPosition(static_cast<float>(nLeft), static_cast<float>(m_nH - LineHeight() - y));
}

int KCpCanvas::TextWidth(std::string_view s)
{
    return MeasuredWidth(s);
}

// Gives a node from outside the pools the next place in the drawing order and makes it visible.
// End does not hide it again.
void KCpCanvas::Order(host::Node* pNode)
{
    if (pNode)
        Show(*pNode);
}

void KCpCanvas::End()
{
    const auto hideFrom = [](auto& pool, int nUsed, auto nodeOf) {
        // Starts at the first slot this paint did not use. The counters stay as they are, so the
        // usage can still be read after the paint.
        for (size_t i = static_cast<size_t>(nUsed); i < pool.size(); ++i) {
            host::Node& node = nodeOf(pool[i]);
            if (node.IsVisible())
                node.SetVisible(false);
        }
    };
    hideFrom(m_Rect, m_nRect, [](auto& p) -> host::Node& { return *p; });
    hideFrom(m_Text, m_nText, [](TextSlot& slot) -> host::Node& { return *slot.pNode; });
    hideFrom(m_Img, m_nImg, [](ImgSlot& slot) -> host::Node& { return *slot.pSpr; });
}

void CpFill(int x, int y, int w, int h, uint32_t uColor)
{
    if (s_pCv)
        s_pCv->Fill(x, y, w, h, uColor);
}

void CpFrame(int x, int y, int w, int h, uint32_t uColor)
{
    if (!s_pCv)
        return;
    if (w > 0) {
        s_pCv->Fill(x, y, w, 1, uColor);
        // The far edges lie inside the rectangle: y 10 and h 5 put the lower line at 14.
        s_pCv->Fill(x, y + h - 1, w, 1, uColor);
    }
    if (h > 0) {
        s_pCv->Fill(x, y, 1, h, uColor);
        s_pCv->Fill(x + w - 1, y, 1, h, uColor);
    }
}

void CpImage(std::string_view path, int nFrame, int x, int y)
{
    if (s_pCv)
        s_pCv->Image(path, nFrame, x, y);
}

void CpText(std::string_view s, int x, int y, uint32_t uColor, int nAlign, int nMaxW)
{
    if (s_pCv)
        s_pCv->Text(s, x, y, uColor, nAlign, nMaxW);
}

const KCpImgInfo& CpImgInfo(std::string_view path)
{
    static std::vector<KCpImgInfo> cache = [] {
        std::vector<KCpImgInfo> records;
        // Reserving the full size keeps push_back from moving the records, so references handed
        // out earlier stay valid.
        records.reserve(kImgInfoCache);
        return records;
    }();
    for (const KCpImgInfo& info : cache) {
        if (info.szPath == path)
            return info;
    }
    KCpImgInfo info;
    info.szPath = path.substr(0, 127);
    SPRFRAMSINFO frame;
    if (_getinidata.GetTexture(path, 0, &frame)) {
        info.nW = frame.pHwidth;
        info.nH = frame.pHheight;
        info.nN = std::max<int>(frame.mFrams, 1);
    }
    if (cache.size() < kImgInfoCache) {
        cache.push_back(std::move(info));
        return cache.back();
    }
    // Once 32 records are held, each new path overwrites the last one. A reference to that record
    // then shows another sprite, so copy what must outlast the next lookup.
    cache.back() = std::move(info);
    return cache.back();
}

KCpPaintScope::KCpPaintScope(KCpCanvas& canvas, int nHeight) : m_Canvas(canvas)
{
    m_Canvas.Begin(nHeight);
    s_pCv = &m_Canvas;
}

KCpPaintScope::~KCpPaintScope()
{
    m_Canvas.End();
    // Set to null, not to an earlier canvas, so scopes must not be nested: the outer one would
    // draw nothing after the inner one ends.
    s_pCv = nullptr;
}
