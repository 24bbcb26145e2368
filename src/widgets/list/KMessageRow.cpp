#include "widgets/list/KMessageRow.h"

#include "host/scene/ColorLayer.h"

#include <numeric>

namespace {

constexpr int kDrawOffset = 6;
constexpr int kLeadingFaceDrop = 5;
constexpr std::string_view kBackdropName = "SelBg";

} // namespace

KMessageRow::KMessageRow(const MsgLayout& layout, int nWidth)
{
    // The y of each line's top, and last that of the row's bottom.
    std::vector<int> tops(layout.lineHeights.size() + 1);
    std::partial_sum(layout.lineHeights.rbegin(), layout.lineHeights.rend(), tops.rbegin() + 1);

    SetName("msg");
    SetContentSize({nWidth, tops.front()});
    SetTouchEnabled(true);
    SetSwallowTouches(false);

    m_pText = CreateChild<AsfGlyphBatchNode>();
    m_pText->SetContentSize(GetContentSize());
    for (const MsgRun& run : layout.runs)
        m_pText->addRun(run.text, run.nFontSize, run.color, run.x + kDrawOffset, tops[run.nLine + 1]);
    for (const MsgPicture& picture : layout.pictures)
        AddPicture(picture, tops[picture.nLine], layout.lineHeights[picture.nLine]);
    m_LineTops = std::move(tops);
}

std::pair<float, float> KMessageRow::LineAround(float y) const
{
    for (size_t i = 1; i < m_LineTops.size(); ++i) {
        const auto top = static_cast<float>(m_LineTops[i - 1]);
        const auto bottom = static_cast<float>(m_LineTops[i]);
        if (y > bottom && y < top)
            return {bottom, top};
    }
    return {y, y};
}

void KMessageRow::AddPicture(const MsgPicture& picture, int nLineTop, int nLineHeight)
{
    if (!picture.frame.texture)
        return;
    auto* pSprite = CreateChild<host::Sprite>(picture.frame);
    pSprite->SetZOrder(1);
    pSprite->SetScale(picture.fScale);
    if (!picture.bFace) {
        pSprite->SetAnchor({0.0f, 0.5f});
        pSprite->SetPosition(picture.x + kDrawOffset, nLineTop - nLineHeight * 0.5f);
        return;
    }
    pSprite->SetAnchor({0.0f, 1.0f});
    pSprite->SetPosition(picture.x, nLineTop - (picture.bLeading ? kLeadingFaceDrop : 0));
    if (picture.nFrames > 1) {
        pSprite->SetName("chat_inlanim");
        m_Animations.push_back({pSprite, picture.path, picture.nFrames, picture.nInterval, 0});
    }
}

void KMessageRow::Animate(int64_t nMilliseconds)
{
    for (ChatEmojiAnim& face : m_Animations) {
        const int nFrame = static_cast<int>(nMilliseconds / face.intervalMs % face.nFrames);
        if (nFrame == std::exchange(face.curFrame, nFrame))
            continue;
        if (const host::SpriteFrame frame = LoadInlineFrame(face.szPath, nFrame); frame.texture)
            face.pSprite->SetFrame(frame);
    }
}

void KMessageRow::Select(host::Color color, uint8_t byBackdropOpacity)
{
    Deselect();
    for (const AsfGlyphBatchNode::Quad& glyph : m_pText->m_quads)
        m_UnselectedColors.push_back(glyph.color);
    m_pText->setAllQuadColors(color);

    auto* pBackdrop = CreateChild<host::ColorLayer>(color.WithAlpha(byBackdropOpacity), GetContentSize());
    pBackdrop->SetName(kBackdropName);
    pBackdrop->SetZOrder(-1);
}

/// Each glyph gets its own colour back, so that a row of several colours keeps them all.
void KMessageRow::Deselect()
{
    for (size_t i = 0; i < m_UnselectedColors.size(); ++i)
        m_pText->m_quads[i].color = m_UnselectedColors[i];
    m_UnselectedColors.clear();
    RemoveChildByName(kBackdropName);
}
