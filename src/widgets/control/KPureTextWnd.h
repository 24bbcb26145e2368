// The frame of a description panel: a main block and, beside it, a block to compare with. It sizes itself and draws
// the blocks' backgrounds; filling the blocks is left to a subclass. Engine thread only.
#pragma once

#include "scene/draw/RepresentUnit.h"
#include "widgets/control/KWndImage.h"

struct KPureTextSub {
    std::string szObjTitle;
    std::string szObjContent;
    int nWidth = 0;
    int nHeight = 0;
    int nPicWidth = 0;
    int nPicHeight = 0;
    KRUImagePart sPic{};
};

/// An ornament that is repeated along a block's head and tail.
struct KFrameImage {
    int nWidth = 0;
    int nHeight = 0;
    int nFrameNum = 0;
    KRUImagePart sPic{};
};

class KPureTextWnd : public KWndImage {
public:
    /// Fills in the size and the frame count of the image that the record names.
    static void InitFrame(KFrameImage& frame);

    bool Init(const KIniFile& ini, std::string_view section) override;
    void PaintWindow() override {}
    int WndProc(uint32_t, uintptr_t, intptr_t, int) override { return 0; }

    /// Takes the size of the blocks that show.
    void Update();
    virtual void DrawWnd();
    /// Empties the blocks.
    void ReInitialize();
    /// Also removes all that was drawn.
    void ClearData();
    void SetBasicInfo(bool bHeadTailImg) { m_bHeadTailImg = bHeadTailImg; }
    void SetGender(int nGender) { m_bGender = nGender; }
    void SwitchCompare() { m_bShowCompare = !m_bShowCompare; }
    void SetTip(uint32_t uTextColor) { m_uTxtColor = uTextColor; }
    void SetCompareTip(uint32_t uTextColor) { m_uTxtColor = uTextColor; }

protected:
    int m_nImgWidth = 0;
    int m_nImgHeight = 0;
    int m_nIndent = 0;
    int m_nTitleSize = 0;
    int m_nFontSize = 12;
    int m_nRowSpace = 0;
    int m_nPanelSpace = 0;
    int m_nYOffset = 0;
    int m_nMaxWidth = 0;
    int m_nEdgeWidth = 0;
    uint32_t m_uTitleBgColor = 0;
    uint32_t m_uTxtColor = kRgbMask;
    uint32_t m_uPicBgColor = 0;
    uint32_t m_uRectColor = 0;
    KPureTextSub m_sMainPanel;
    KPureTextSub m_sComparePanel;
    KFrameImage m_sHeadTailImg;
    bool m_bHeadTailImg = false;
    int m_bGender = 0;
    bool m_bShowCompare = false;

private:
    void DrawBlock(KPureTextSub& block, int x);
};
