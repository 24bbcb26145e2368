// Many texts of one window drawn as one glyph batch: the texts keep their layout, and their glyphs are copied into a
// node of the window, rebuilt only when a text was changed. Engine thread only.
#pragma once

#include "graphics/font/AsfGlyphBatchNode.h"
#include "widgets/control/KWndText.h"

#include <span>

class KTextBatch {
public:
    /// Makes the batch a child of the window, at (0, 0) and in front of its children of a lower order.
    void Attach(KWndWindow& owner, std::string_view name, int nZOrder);
    void MarkDirty() { m_bDirty = true; }
    bool IsDirty() const { return m_bDirty; }
    AsfGlyphBatchNode* GetNode() const { return m_pNode; }

    /// When dirty: the glyphs of every shown text, in order, each shifted to where the text lies in the window. The
    /// texts themselves stop drawing.
    void Rebuild(std::span<KWndText* const> texts);

private:
    host::RefPtr<AsfGlyphBatchNode> m_pNode;
    bool m_bDirty = true;
};
