/*
 * Fits the market's dialogs to the visible screen and dresses their controls, as free functions
 * that keep no state of their own. A dialog's fitted width is what the text placement takes as
 * nFitW, so the size is worked out before the controls are placed. Scheme access, scaling and the
 * plates come from the CtLayout functions.
 */
#include "ui/market/CtDialog.h"

#include "ui/market/ChoTroiCells.h"
#include "ui/market/CtLayout.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/WndShell.h"

tagSIZE CtFitDialog(int nDesignW, int nDesignH)
{
    const host::Size screen = Wnd_GetVisibleSize();
    const int nScreenW = static_cast<int>(screen.width);
    const int nScreenH = static_cast<int>(screen.height);
    int w = nDesignW;
    int h = nDesignH;
    // The second test sees the height already reduced by the first. A design of 800 x 600 on a 640
    // x 400 screen becomes 640 x 480, then 533 x 400.
    if (nScreenW >= 1 && nScreenW < w) {
        h = static_cast<int>(int64_t{h} * nScreenW / w);
        w = nScreenW;
    }
    if (nScreenH >= 1 && nScreenH < h) {
        w = static_cast<int>(int64_t{w} * nScreenH / h);
        h = nScreenH;
    }
    return {w, h};
}

void CtPlaceDialog(KWndShowAnimate& dialog, int nLeft, int nTop)
{
    const host::Size screen = Wnd_GetVisibleSize();
    const int nScreenW = static_cast<int>(screen.width);
    const int nScreenH = static_cast<int>(screen.height);
    const tagSIZE size = dialog.GetSize();
    const int x = size.cx > nScreenW ? 0 : std::min(std::max(nLeft, 0), nScreenW - size.cx);
    // Top-down from the file, bottom-up on the screen; the bottom edge stays on the screen.
    const int nTopEdge = std::min(nTop, nScreenH - size.cy);
    dialog.m_oFixPos = {x, std::max(nScreenH - nTopEdge - size.cy, 0)};
    dialog.m_nCurrentSpeed = 0;
    dialog.m_AppearRange = dialog.m_DisappearRange = {};
    dialog.SetPosition(dialog.m_oFixPos.x, dialog.m_oFixPos.y);
}

void CtButtonFace(KWndLabeledButton& button, std::string_view plateName, host::Color color, std::string_view label)
{
    if (CtHasSkin(button))
        return;
    CtPlateButton(button, plateName, color);
    button.SetLabelColor(kCtWhite);
    button.SetLabel(label);
}

void CtPlaceText(const KIniFile& ini, KWndText& text, std::string_view section, int nFitW, int nDesignW, int nZOrder)
{
    CtPlaceIni(&ini, &text, section, nFitW, nDesignW);
    if (const int nFont = CtIniInt(&ini, section, "Font", 0); nFont >= 1)
        text.m_nFontSize = nFont;
    // Has to follow CtPlaceIni, which sets its own z order on a window it places.
    text.SetZOrder(nZOrder);
}
