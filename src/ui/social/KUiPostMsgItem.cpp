/*
 * Builds a popup for one linked item: OpenWindow destroys a popup still showing, fetches the
 * picture and then lets SetInfomation fetch the description and lay everything out in one content
 * layer. A mask preview that builds takes the picture's place. The layer's nodes are made once,
 * while DrawMaskPreviewIfVisible later draws the preview into the render texture they hold.
 * m_ItemImage belongs to the window but sits inside the layer while it shows, so clearing has to
 * hand it back first.
 */
#include "ui/social/KUiPostMsgItem.h"

#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "graphics/image/Kgetinidata.h"
#include "host/render/RenderTexture.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Sprite.h"
#include "widgets/control/KWndText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxImageSide = 120;
// Bounds one border row: with tiles 16 wide the row ends after 960, however wide the panel is.
constexpr int kMaxBorderTiles = 60;
constexpr std::string_view kBorderSprite = R"(\Spr\PostMsgItem\border.spr)";

// Draws two nested rectangles one unit apart, which gives a line two units thick: an inset of 1
// draws at 1 and at 2.
void Outline(host::Node& parent, host::Size size, float fInset, host::Color color)
{
    auto* pLine = parent.CreateChild<host::DrawNode>();
    for (const float fWidth : {0.0F, 1.0F}) {
        const float f = fInset + fWidth;
        pLine->DrawRect({f, f}, {size.width - f, size.height - f}, color);
    }
}

// Takes parts from 0 to 1 and rounds them, so 0.85 becomes 217. A part above 1 would not fit the
// byte.
host::Color Rgba(float r, float g, float b)
{
    return {static_cast<uint8_t>(std::lround(r * 255)), static_cast<uint8_t>(std::lround(g * 255)),
            static_cast<uint8_t>(std::lround(b * 255)), 255};
}

} // namespace

KUiPostMsgItem::KUiPostMsgItem() : KGameWindow({.file = "PostMsgItemInfo.ini", .layer = WL_TOPMOST})
{
    AddControl(m_ItemImage, "ItemImage");
}

KUiPostMsgItem* KUiPostMsgItem::OpenWindow(int nIdx)
{
    if (nIdx == 0 || !g_pCoreShell)
        return nullptr;
    if (KUiPostMsgItem* pShown = GetIfVisible())
        pShown->Destroy();
    KUiPostMsgItem* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_bHasItemImage = false;
    std::string image;
    // The picture comes before SetInfomation because the layout there reads both m_bHasItemImage
    // and the size of the picture. A picture that fails to load leaves the flag false and the
    // popup opens with text alone.
    if (g_pCoreShell->GetGameData(GDI_CHAT_ITEM_IMAGE, reinterpret_cast<uintptr_t>(&image), nIdx) && !image.empty())
        pSelf->m_bHasItemImage = pSelf->m_ItemImage.SetImage(image, true);
    if (!pSelf->SetInfomation(nIdx)) {
        // Without a description there is nothing to show, and the popup is gone.
        pSelf->Destroy();
        return nullptr;
    }
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiPostMsgItem::CloseWindow()
{
    if (KUiPostMsgItem* pSelf = GetSelf())
        pSelf->Destroy();
}

void KUiPostMsgItem::DrawMaskPreviewIfVisible()
{
    KUiPostMsgItem* pSelf = GetIfVisible();
    // The render texture is tested on its own because BuildMaskPreviewNodes can leave it null
    // although the preview was built.
    if (pSelf && pSelf->m_maskPrev.IsBuilt() && pSelf->m_pMaskRT)
        pSelf->m_maskPrev.DrawToRT(pSelf->m_pMaskRT);
}

host::Size KUiPostMsgItem::GetPanelSize() const
{
    return m_pContentLayer ? m_pContentLayer->GetContentSize() : host::Size{};
}

void KUiPostMsgItem::ClearMaskPreview()
{
    m_maskPrev.Clear();
    // The box is taken out of its parent before the reference goes: the parent holds it too, and
    // dropping m_pMaskBox alone would leave it in the tree.
    if (m_pMaskBox)
        m_pMaskBox->RemoveFromParent();
    m_pMaskBox = nullptr;
    m_pMaskRT = nullptr;
}

void KUiPostMsgItem::ClearContentLayer()
{
    ClearMaskPreview();
    if (!m_pContentLayer)
        return;
    // The picture is a member of the window and outlives the layer, so it returns to the window
    // before the layer is removed.
    if (m_ItemImage.GetParent() == m_pContentLayer)
        AddChild(&m_ItemImage);
    m_pContentLayer->RemoveFromParent();
    m_pContentLayer = nullptr;
}

// A 100 by 200 picture grows to 120 by 240, is over the limit, and is scaled by 0.5 to 60 by 120.
// One of 50 by 80 stays at 60 by 96. A side that is not positive counts as 120, and no side ends
// below 1.
void KUiPostMsgItem::FitItemImage(int& iw, int& ih)
{
    iw = m_ItemImage.m_Width > 0 ? m_ItemImage.m_Width : kMaxImageSide;
    ih = m_ItemImage.m_Height > 0 ? m_ItemImage.m_Height : kMaxImageSide;
    // The sizes before scaling are kept because the background child is scaled by the ratio of the
    // final size to them, 0.6 for the 100 by 200 picture.
    const int nBaseW = iw, nBaseH = ih;
    iw = static_cast<int>(iw * 1.2);
    ih = static_cast<int>(ih * 1.2);
    if (iw > kMaxImageSide || ih > kMaxImageSide) {
        const double fScale = std::min(double(kMaxImageSide) / ih, double(kMaxImageSide) / iw);
        iw = std::max(static_cast<int>(iw * fScale), 1);
        ih = std::max(static_cast<int>(ih * fScale), 1);
    }
    m_ItemImage.SetSize(iw, ih);
    if (host::Node* pBackground = m_ItemImage.FindChild("background"))
        pBackground->SetScale(static_cast<float>(iw) / nBaseW, static_cast<float>(ih) / nBaseH);
}

bool KUiPostMsgItem::SetInfomation(int nIdx)
{
    std::string description;
    g_pCoreShell->GetGameData(GDI_CHAT_ITEM_DESC, static_cast<uintptr_t>(nIdx),
                              reinterpret_cast<intptr_t>(&description));
    // The text is cut before encoding and tested for emptiness after it, so a text that encoding
    // leaves empty also counts as no description.
    description.resize(std::min<size_t>(description.size(), 1344));
    TEncodeText(description);
    if (description.empty())
        return false;
    m_ObjTitle = description;
    // This also clears the mask preview, so it has to run before Build: afterwards it would throw
    // away the new one.
    ClearContentLayer();

    int d = 0, hp = 0, iw = 0, ih = 0;
    if (m_maskPrev.Build(static_cast<uint32_t>(nIdx))) {
        d = static_cast<int>(m_maskPrev.GetSize().width) + 16;
        hp = static_cast<int>(m_maskPrev.GetSize().height);
        m_ItemImage.Hide();
        // Dropping the flag keeps the picture out of the widths and heights below and out of the
        // layout.
        m_bHasItemImage = false;
    } else if (m_bHasItemImage) {
        FitItemImage(iw, ih);
    } else {
        m_ItemImage.Hide();
    }

    // The description wraps at 600 with its lines centred.
    constexpr int kWrapWidth = 600;
    constexpr uint32_t kWhite = 0xFFFFFF;
    const auto pText = Wnd_CreateTextNode(m_ObjTitle, m_nFontSize, kWhite, kWrapWidth);
    if (pText)
        pText->centerLines();
    const int tw = pText ? static_cast<int>(std::lround(pText->GetContentSize().width)) : 0;
    int th = pText ? static_cast<int>(std::lround(pText->GetContentSize().height)) : 0;
    if (th < 1)
        th = 20;

    // With a 60 by 96 picture, no preview and a text of 200 by 40, u is 76, v is 116 and the panel
    // is 296 by 116. With a preview of 100 by 150 and no picture, d is 116 and hb is 166, so the
    // panel is 336 by 166.
    const int u = d + (m_bHasItemImage ? iw + 16 : 0);
    const int v = std::max(th, m_bHasItemImage ? ih : 0) + 20;
    const int hb = hp + 16;
    const int nHeight = m_maskPrev.IsBuilt() ? std::max(v, hb) : v;
    const int nWidth = u + (tw < 1 ? 120 : tw + 20);

    // The window becomes the panel, around the centre that its scheme gives, so that what shows is what takes taps.
    const tagPOINT at = GetPosition();
    // This reads the old m_Width and m_Height, so it comes before SetSize. A window 400 wide at x
    // 100 that becomes 296 wide moves to 152 and keeps its centre at 300.
    const int nLeft = at.x + (m_Width - nWidth) / 2, nTop = at.y + (m_Height - nHeight) / 2;
    SetSize(nWidth, nHeight);
    SetPosition(nLeft, nTop);
    m_pContentLayer =
        host::MakeRef<host::ColorLayer>(host::Color{0, 30, 19, 200}, host::Size{float(nWidth), float(nHeight)});
    if (pText) {
        pText->SetPosition({float(u + 10), float(th >= nHeight ? 0 : (nHeight - th) / 2)});
        m_pContentLayer->AttachChild(pText, 1);
    }
    if (m_bHasItemImage)
        LayoutItemImageOnLayer(*m_pContentLayer, iw, ih, d + 8);
    // Heights count upwards inside the layer, so this puts the preview's top edge 8 below the
    // panel's: in a panel 200 high, a preview 150 high starts at 42 and ends at 192.
    if (m_maskPrev.IsBuilt())
        BuildMaskPreviewNodes(*m_pContentLayer, 8, std::max(v, hb) - hp - 8);
    AddBorder(*m_pContentLayer, nWidth, nHeight);
    AttachChild(m_pContentLayer);
    return true;
}

void KUiPostMsgItem::LayoutItemImageOnLayer(host::Node& layer, int iconW, int iconH, int leftX)
{
    if (iconW < 1 || iconH < 1 || !m_bHasItemImage)
        return;
    // Despite its name this is the picture's lower edge: 12 for a picture 96 high in a panel of
    // 116. The frame reaches 8 further on each side, which is the 16 that SetInfomation adds to
    // the width.
    const float fTop = layer.GetContentSize().height - 8 - iconH;
    auto* pFrame = layer.CreateChild<host::ColorLayer>(host::Color{0, 93, 57, 120},
                                                       host::Size{float(iconW + 16), float(iconH + 16)});
    pFrame->SetPosition({float(leftX - 8), fTop - 8});
    pFrame->SetZOrder(2);
    auto* pLine = pFrame->CreateChild<host::DrawNode>();
    pLine->DrawRect({0.5F, 0.5F}, {iconW + 16 - 0.5F, iconH + 16 - 0.5F}, Rgba(0.3F, 0.62F, 0.52F));
    // Detached without cleanup, because the same picture goes straight on into the layer.
    m_ItemImage.RemoveFromParent(host::Cleanup::No);
    layer.AttachChild(&m_ItemImage, 3);
    m_ItemImage.SetNodePosition({float(leftX), fTop});
    m_ItemImage.Show();
}

// An early return leaves the panel with the room reserved for the preview but no box in it.
void KUiPostMsgItem::BuildMaskPreviewNodes(host::Node& layer, int x, int y)
{
    const host::Size size = m_maskPrev.GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    m_pMaskRT = host::RenderTexture::Create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_pMaskRT)
        return;
    m_pMaskBox = host::MakeRef<host::Node>();
    m_pMaskBox->SetContentSize(size);
    m_pMaskBox->SetPosition({float(x), float(y)});
    m_pMaskBox->CreateChild<host::ColorLayer>(host::Color{20, 24, 32, 220}, size);
    Outline(*m_pMaskBox, size, 1, Rgba(0.85F, 0.72F, 0.35F));
    m_pMaskRT->SetPosition({size.width / 2, size.height / 2});
    m_pMaskBox->AttachChild(m_pMaskRT);
    layer.AttachChild(m_pMaskBox, 4);
}

// Lays one row of tiles above the panel and one below it, both outside its height. A panel 296
// wide with tiles of 100 gets them at 0, 100 and 200, the last cut to 96. Without the texture the
// panel stays without a border; a width of 0 is refused because x would not advance.
void KUiPostMsgItem::AddBorder(host::Node& layer, int nWidth, int nHeight)
{
    SPRFRAMSINFO info;
    host::Texture* pTexture = _getinidata.GetTexture(kBorderSprite, 0, &info);
    if (!pTexture || info.pFwidth == 0)
        return;
    const int nTile = info.pFwidth;
    const int nTileH = info.pFheight;
    for (const bool bTop : {true, false}) {
        for (int i = 0, x = 0; i < kMaxBorderTiles && x < nWidth; ++i, x += nTile) {
            const int nCut = std::min(nTile, nWidth - x);
            auto* pTile = layer.CreateChild<host::Sprite>();
            pTile->SetTexture(pTexture, {float(info.nLeft), float(info.nTop), float(nCut), float(nTileH)});
            pTile->SetAnchor({0, 0});
            pTile->SetPosition({float(x), bTop ? float(nHeight) : float(-nTileH)});
        }
    }
}
