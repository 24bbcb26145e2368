// The drawing surface of the companion windows: immediate-mode rectangles, sprite frames and text lines, kept as a pool
// of engine nodes that each paint reuses in call order. A paint that draws what the last one drew makes no node and
// changes none; what a shorter paint leaves over is hidden by End. Engine thread only.
//
// Coordinates are the window's, from its top-left corner with y down. Colours are 0xTTRRGGBB: texts and images use the
// RGB bytes; for a rectangle TT is a transparency, 0 opaque to 31 and above invisible.
#pragma once

#include "host/scene/Node.h"
#include "host/scene/Sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AsfGlyphBatchNode;

namespace host {
class ColorLayer;
}

class KCpCanvas {
public:
    struct TextSlot {
        host::RefPtr<AsfGlyphBatchNode> pNode;
        std::string s;
        uint32_t uColor = 0;
        int nMaxW = -1;
        int nW = 0;
    };
    struct ImgSlot {
        host::RefPtr<host::Sprite> pSpr;
        std::string sPath;
        int nFrame = -1;
        int nOffX = 0;
        int nOffY = 0;
        int nFW = 0;
        int nFH = 0;
        bool bOk = false;
    };

    void Attach(host::Node* pParent, int z);
    void Begin(int nWindowHeight);
    void Fill(int x, int y, int w, int h, uint32_t uColor);
    void Image(std::string_view path, int nFrame, int x, int y);
    /// align 0 left edge at x, 1 centred on x, 2 right edge at x; maxW of 1 or more cuts the text to that width.
    void Text(std::string_view s, int x, int y, uint32_t uColor, int nAlign = 0, int nMaxW = 0);
    static int TextWidth(std::string_view s);
    void Order(host::Node* pNode);
    void End();

    bool IsAttached() const { return m_pRoot != nullptr; }
    host::Node* Root() const { return m_pRoot; }
    /// For tests: the pools and how much of them the last paint used.
    const std::vector<host::RefPtr<host::ColorLayer>>& Rects() const { return m_Rect; }
    const std::vector<TextSlot>& Texts() const { return m_Text; }
    const std::vector<ImgSlot>& Images() const { return m_Img; }
    int UsedRects() const { return m_nRect; }
    int UsedTexts() const { return m_nText; }
    int UsedImages() const { return m_nImg; }

    /// The opacity of a rectangle of that colour.
    static uint8_t RectOpacity(uint32_t uColor);

private:
    void Show(host::Node& node);

    host::RefPtr<host::Node> m_pRoot;
    int m_nH = 0;
    std::vector<host::RefPtr<host::ColorLayer>> m_Rect;
    std::vector<TextSlot> m_Text;
    std::vector<ImgSlot> m_Img;
    int m_nRect = 0;
    int m_nText = 0;
    int m_nImg = 0;
    int m_nSeq = 0;
};

/// The canvas of the window being painted; null outside a paint. The drawing calls below do nothing while it is null.
extern KCpCanvas* s_pCv;

void CpFill(int x, int y, int w, int h, uint32_t uColor);
void CpFrame(int x, int y, int w, int h, uint32_t uColor);
void CpImage(std::string_view path, int nFrame, int x, int y);
void CpText(std::string_view s, int x, int y, uint32_t uColor, int nAlign = 0, int nMaxW = 0);

struct KCpImgInfo {
    std::string szPath;
    int nW = 0; ///< The sprite's canvas.
    int nH = 0;
    int nN = 1; ///< Frames, at least 1.
};
/// The size and frame count of a sprite file, from a cache of 32; a missing file gives 0 x 0 and 1 frame.
const KCpImgInfo& CpImgInfo(std::string_view path);

/// Sets s_pCv for one paint and resets the canvas; ends it and clears s_pCv when it goes.
class KCpPaintScope {
public:
    KCpPaintScope(KCpCanvas& canvas, int nHeight);
    ~KCpPaintScope();
    KCpPaintScope(const KCpPaintScope&) = delete;
    KCpPaintScope& operator=(const KCpPaintScope&) = delete;

private:
    KCpCanvas& m_Canvas;
};
