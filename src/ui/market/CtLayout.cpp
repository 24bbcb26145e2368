/*
 * Turns scheme sections into placed controls: a section's four values are read, scaled from design
 * to fitted width, and handed to CtPlace, which sizes, stacks and positions the window. Heights
 * and tops use the same width ratio, so proportions are kept. The remaining functions centre
 * windows and give buttons a plain plate, and nothing here holds state between calls.
 */
#include "ui/market/CtLayout.h"

#include "base/settings/KIniFile.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/Sprite.h"
#include "widgets/control/KWndButton.h"

namespace {

constexpr int kPlacedZOrder = 6;
constexpr int kPictureZOrder = 1;

/// Design units to fitted ones: the product first, in 64 bits, so that a large scheme value does not wrap.
int Scale(int nValue, int nFitW, int nDesignW)
{
    // Fractions are cut off: 101 at a fit of 640 from 800 gives 80.
    return static_cast<int>(static_cast<int64_t>(nValue) * nFitW / nDesignW);
}

/// Loads the frame afresh at the window's new size, then lays the picture over the whole rectangle.
void StretchPicture(KWndImage& image, int w, int h)
{
    const int nFrame = image.GetFrame();
    // Moves to a different frame number first, so that setting the wanted one is a real change.
    image.SetFrame(nFrame == 0 ? 1 : 0);
    image.SetFrame(nFrame);

    auto* pPicture = image.FindChild<host::Sprite>("background");
    if (!pPicture)
        return;
    const host::Size content = pPicture->GetContentSize();
    // Guards the divisions below against an empty picture.
    if (content.width <= 1 || content.height <= 1)
        return;
    pPicture->SetAnchor({0, 0});
    pPicture->SetPosition(0, 0);
    // The scale is a ratio to the picture's own size: a width of 200 over a picture 50 wide gives
    // 4.
    pPicture->SetScale(w / content.width, h / content.height);
    pPicture->SetVisible(true);
    pPicture->SetZOrder(kPictureZOrder);
}

} // namespace

int CtIniInt(const KIniFile* pIni, std::string_view section, std::string_view key, int nDefault)
{
    if (!pIni || !pIni->IsLoaded())
        return nDefault;
    return pIni->GetInteger(section, key, nDefault);
}

void CtPlace(KWndWindow* pWnd, int x, int y, int w, int h)
{
    if (!pWnd || w < 1 || h < 1)
        return;
    pWnd->SetSize(w, h);
    pWnd->SetZOrder(kPlacedZOrder);
    if (auto* pButton = dynamic_cast<KWndButton*>(pWnd))
        pButton->SlimChrome();
    if (auto* pImage = dynamic_cast<KWndImage*>(pWnd); pImage && !pImage->GetImageName().empty())
        StretchPicture(*pImage, w, h);
    // Also as its home, where a button goes back to when it hides.
    pWnd->SetPosition(x, y, true);
}

void CtPlaceIni(const KIniFile* pIni, KWndWindow* pWnd, std::string_view section, int nFitW, int nDesignW)
{
    if (!pWnd || !pIni || !pIni->IsSectionExist(section) || nDesignW < 1)
        return;
    if (nFitW < 1)
        nFitW = nDesignW;
    const auto scaled = [&](std::string_view key, int nDefault) {
        return Scale(CtIniInt(pIni, section, key, nDefault), nFitW, nDesignW);
    };
    // The defaults are scaled too. A missing Width is 1, which shrinks to 0 at 640 from 800, and
    // CtPlace then leaves the window as it was.
    CtPlace(pWnd, scaled("Left", 0), scaled("Top", 0), scaled("Width", 1), scaled("Height", 1));
}

void CtReflow(KWndWindow* pWnd)
{
    if (!pWnd)
        return;
    const tagPOINT position = pWnd->GetPosition();
    pWnd->SetPosition(position.x, position.y);
}

bool CtHasSkin(const KWndWindow& wnd)
{
    return wnd.FindChild<host::Sprite>("background") != nullptr;
}

void CtPlateButton(KWndWindow& button, std::string_view plateName, host::Color color, int nZOrder)
{
    // Without this, placing the same button again would stack a second plate on the first.
    button.RemoveChildByName(plateName);
    const tagSIZE size = button.GetSize();
    auto pPlate = host::MakeRef<host::ColorLayer>(
        color, host::Size{static_cast<float>(std::max(size.cx, 1)), static_cast<float>(std::max(size.cy, 1))});
    pPlate->SetName(plateName);
    pPlate->SetAnchor({0, 0});
    pPlate->SetPosition(0, 0);
    button.AttachChild(pPlate, nZOrder);
}

void CtCenter(KWndWindow* pWnd)
{
    if (!pWnd)
        return;
    const host::Size screen = Wnd_GetVisibleSize();
    const tagSIZE size = pWnd->GetSize();
    // A window 800 wide on a screen of 1280 lands at 240.
    const int x = size.cx < screen.width ? static_cast<int>(screen.width - size.cx) / 2 : 0;
    const int y = size.cy < screen.height ? static_cast<int>(screen.height - size.cy) / 2 : 0;
    pWnd->SetPosition(x, y);
}
