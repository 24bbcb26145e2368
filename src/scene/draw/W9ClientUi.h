/// The drawing target on which a few windows paint rectangles and texts. It has no pixels: it accepts every call and
/// shows nothing, so a window that must show something uses nodes of its own. Engine thread only.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {
class Node;
}

class W9ClientUi;

/// Null until the surface is first asked for.
inline W9ClientUi* g_pRepresentShell = nullptr;

class W9ClientUi {
public:
    static W9ClientUi& getInstance()
    {
        static W9ClientUi surface;
        if (!g_pRepresentShell)
            g_pRepresentShell = &surface;
        return surface;
    }

    void initialize(host::Node* pParent, int nZOrder)
    {
        m_AttachedParent = pParent;
        m_ZOrder = nZOrder;
        m_Initialized = true;
    }

    /// `uColor` is 0xTTRRGGBB, with a transparency from 0 (opaque) to 31.
    void FillRect(int /*x*/, int /*y*/, int /*w*/, int /*h*/, uint32_t /*uColor*/) const {}
    /// The text's bitmap is made, or found again, in the client scene's text bitmaps as for any surface that blits
    /// them; having no pixels, the surface then drops it. `uColor` is 0xRRGGBB.
    void OutputText(int nFontId, std::string_view text, int nX, int nY, uint32_t uColor) const;

    host::Node* m_AttachedParent = nullptr;
    int m_ZOrder = 3000;
    bool m_Initialized = false;
};
