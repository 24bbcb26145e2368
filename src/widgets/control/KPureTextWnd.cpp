/*
 * Shows one block of title, text and picture, with an optional second block beside it for
 * comparison. Init reads the layout and the colours, Update fits the window to the two panels, and
 * DrawWnd places the main block at 0 and the other to its right. The panels hold the content, so
 * Update has to follow a change of their sizes.
 */
#include "widgets/control/KPureTextWnd.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "graphics/image/KImageStore2.h"
#include "host/scene/DrawNode.h"

namespace {

constexpr int kMinFontSize = 8;
constexpr int kMaxPictureSide = 120;
constexpr int kPictureInset = 18;
constexpr int kOrnamentLead = 4;
constexpr int kOrnamentMargin = 72;
constexpr uint8_t kTitleOpacity = 0xB0;
constexpr uint8_t kFrameOpacity = 0xF5;

bool HasText(const KPureTextSub& block)
{
    return !block.szObjTitle.empty() || !block.szObjContent.empty();
}

} // namespace

void KPureTextWnd::InitFrame(KFrameImage& frame)
{
    // The picture's name must already be in the frame, since its size and frame count are looked
    // up by it; Init therefore sets the field first.
    KImageParam param;
    m_ImageStore.GetImageParam(FieldText(frame.sPic.szImage), ISI_T_SPR, &param);
    frame.nWidth = param.nWidth;
    frame.nHeight = param.nHeight;
    frame.nFrameNum = param.nNumFrames;
    frame.sPic.nType = ISI_T_SPR;
    frame.sPic.nISPosition = -1;
    frame.sPic.uImage = 0;
    frame.sPic.Color.Color_dw = kNoColor;
    frame.sPic.bRenderStyle = frame.sPic.bRenderFlag = 0;
    frame.sPic.oImgRBPos = {frame.nWidth, frame.nHeight};
}

bool KPureTextWnd::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndImage::Init(ini, section))
        return false;
    // A negative size becomes 0, and a width of 0 switches the ornament off in DrawBlock.
    m_nImgWidth = std::max(ini.GetInteger(section, "ImgWidth"), 0);
    m_nImgHeight = std::max(ini.GetInteger(section, "ImgHeight"), 0);
    m_nIndent = ini.GetInteger(section, "Indent");
    // Font=5 gives 8.
    m_nFontSize = std::max(ini.GetInteger(section, "Font"), kMinFontSize);
    m_nTitleSize = ini.GetInteger(section, "TitleFont");
    m_nRowSpace = ini.GetInteger(section, "RowSpace", 1);
    m_nPanelSpace = ini.GetInteger(section, "PanelSpace", 1);
    m_nYOffset = ini.GetInteger(section, "YOffset", 5);
    m_nMaxWidth = ini.GetInteger(section, "MaxWidth", 300);
    m_nEdgeWidth = ini.GetInteger(section, "EdgeWidth");

    // The alpha of the configured colour is replaced by the fixed opacities: 176 of 255 behind the
    // block, 245 for the picture background and the outline.
    const auto read = [&](std::string_view key) { return ::GetColor(ini.GetString(section, key, "black")); };
    m_uTitleBgColor = WithAlphaByte(read("TitleBgColor"), kTitleOpacity);
    m_uPicBgColor = WithAlphaByte(read("PicBgColor"), kFrameOpacity);
    m_uRectColor = WithAlphaByte(read("RectColor"), kFrameOpacity);

    SetField(m_sHeadTailImg.sPic.szImage, ini.GetString(section, "Image"));
    InitFrame(m_sHeadTailImg);
    Update();
    return true;
}

void KPureTextWnd::Update()
{
    // A comparison panel without a width adds no gap either, so the window is exactly as large as
    // the main panel.
    if (m_bShowCompare && m_sComparePanel.nWidth > 0) {
        SetSize(m_sMainPanel.nWidth + m_nRowSpace + m_sComparePanel.nWidth,
                std::max(m_sMainPanel.nHeight, m_sComparePanel.nHeight));
    } else {
        SetSize(m_sMainPanel.nWidth, m_sMainPanel.nHeight);
    }
}

void KPureTextWnd::DrawWnd()
{
    DrawBlock(m_sMainPanel, 0);
    // A comparison block with a picture but no text is skipped, whereas the main block still gets
    // its picture placed.
    if (m_bShowCompare && HasText(m_sComparePanel))
        DrawBlock(m_sComparePanel, m_sMainPanel.nWidth + m_nPanelSpace);
}

void KPureTextWnd::DrawBlock(KPureTextSub& block, int x)
{
    if (HasText(block)) {
        // Framed where the block lies, so that the comparison block does not draw its frame over the main one.
        auto* pFrame = CreateChild<host::DrawNode>();
        // The fill comes before the outline, which would otherwise lie beneath it. Both belong to
        // a child node, which ClearData removes with the rest.
        pFrame->FillRect({x, 0}, {x + block.nWidth, block.nHeight}, GetColor4B(m_uTitleBgColor));
        pFrame->DrawRect({x, 0}, {x + block.nWidth, block.nHeight}, GetColor4B(m_uRectColor));
    }
    if (block.sPic.szImage[0] != '\0' && block.nPicWidth != 0) {
        // With an edge of 4, a font size of 12 and x = 0, the picture starts at 4 + 0 + 6 + 1 =
        // 11.
        block.sPic.oPosition = {m_nEdgeWidth + x + m_nFontSize / 2 + 1, 0};
        // The cap applies before the inset: a picture 200 wide ends at x + 120 - 18 = x + 102, one
        // 100 wide at x + 82.
        block.sPic.oEndPos = {x + std::min(block.nPicWidth, kMaxPictureSide) - kPictureInset,
                              std::min(block.nPicHeight, kMaxPictureSide)};
    }
    // The width must be positive, because the loop below advances by it and would not end at 0.
    if (m_bHeadTailImg && m_nImgWidth > 0) {
        KRPosition3& ornament = m_sHeadTailImg.sPic.oPosition;
        ornament.nX = x + m_nEdgeWidth - m_nImgWidth - kOrnamentLead;
        for (; ornament.nX < block.nWidth - kOrnamentMargin; ornament.nX += m_nImgWidth)
            ornament.nY = block.nHeight;
    }
}

void KPureTextWnd::ReInitialize()
{
    // Empties the panels alone; the window keeps its size and its children until Update or
    // ClearData.
    m_sMainPanel = m_sComparePanel = {};
}

void KPureTextWnd::ClearData()
{
    ReInitialize();
    SetSize(0, 0);
    // Init is what reads these sizes from the settings, so after this the ornament needs it again.
    m_nImgWidth = m_nImgHeight = 0;
    m_bHeadTailImg = false;
    RemoveAllChildren();
}
