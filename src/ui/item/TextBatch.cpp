/*
 * Attach makes the shared glyph node once, and each dirty Rebuild empties it and copies in the
 * glyphs of the visible texts.
 */
#include "ui/item/TextBatch.h"

void KTextBatch::Attach(KWndWindow& owner, std::string_view name, int nZOrder)
{
    m_pNode = AsfGlyphBatchNode::create();
    m_pNode->SetName(name);
    m_pNode->SetAnchor({});
    m_pNode->SetPosition(0, 0);
    owner.AttachChild(m_pNode, nZOrder);
    m_bDirty = true;
}

void KTextBatch::Rebuild(std::span<KWndText* const> texts)
{
    if (!m_pNode || !m_bDirty)
        return;
    m_bDirty = false;
    m_pNode->m_quads.clear();
    for (KWndText* pText : texts) {
        AsfGlyphBatchNode* pGlyphs = pText->m_TextRoot;
        if (!pText->IsVisible() || !pGlyphs || pGlyphs->m_quads.empty())
            continue;
        const host::Vec2 at = pText->GetNodePosition() + pGlyphs->GetPosition();
        m_pNode->appendQuads(pGlyphs, at.x, at.y);
        // Hiding the source keeps its glyphs from being drawn twice; they stay there for the next
        // rebuild.
        pGlyphs->m_skipDraw = true;
        pGlyphs->SetVisible(false);
    }
}
