/*
 * Describes one object at a time in a panel near a given point. SetMouseHoverInfo records the
 * place, SetMouseHoverTitle builds the panel hidden, and PaintMouseHoverInfo gives it its final
 * position and shows it. An item's look has a frame of its own, which DrawItemMaskPreview creates
 * when first needed and redraws at each call. The scene owns the panel and this frame; the weak
 * pointers here merely watch them, so either may be gone by the next call.
 */
#include "widgets/object/KMouseOver.h"

#include "base/container/NoDestroy.h"
#include "graphics/image/KImageStore2.h"
#include "host/render/RenderTexture.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr int kMinThemeFontSize = 8;
constexpr uint8_t kThemeAlpha = 0x0A;
constexpr int kFontSize = 26;
constexpr int kWrapWidth = 672;
constexpr host::Color kPanelColor{0, 30, 19, 200};
constexpr host::Size kEmptyPanel{100, 20};
constexpr host::Size kMaskRoom{150, 150};
constexpr int kImageGap = 10;
constexpr tagSIZE kPadding{20, 12};
constexpr host::Vec2 kMaskCorner{20, 0};
constexpr host::Vec2 kMaskFoot{70, 0};
constexpr int kActionPopupGap = 2;
constexpr host::Color kPreviewColor{20, 24, 32, 220};
constexpr host::Color kPreviewFrameColor{217, 184, 89};
constexpr int kPreviewOrder = 100;

NoDestroy<KMouseOver> s_MouseOver;

// Empties the pointer before the node leaves its parent. A pointer that is empty or expired does
// nothing.
void Remove(host::WeakPtr<host::Node>& pNode)
{
    if (host::Node* pRemoved = std::exchange(pNode, {}).Get())
        pRemoved->RemoveFromParent();
}

} // namespace

constinit KMouseOver& g_MouseOver = s_MouseOver.value;

void KMouseOver::LoadScheme(std::string_view schemeFolder)
{
    const auto pIni = Wnd_OpenScheme(schemeFolder, "MouserHover.ini");
    if (!pIni)
        return;
    const auto read = [&](std::string_view key) {
        return WithAlphaByte(GetColor(pIni->GetString("Main", key, "0, 0, 0")), kThemeAlpha);
    };
    m_Theme = {pIni->GetInteger("Main", "Indent"), std::max(pIni->GetInteger("Main", "Font"), kMinThemeFontSize),
               read("TitleBgColor"), read("PropBgColor"), read("DescBgColor")};
    // A description that is shown while the scheme changes is laid out again where it was asked for.
    if (!m_ObjTitle.empty())
        Update();
}

// Records the place and forgets the old text. A panel already on the screen stays until Update or
// CancelMouseHoverInfo removes it.
void KMouseOver::SetMouseHoverInfo(KWndWindow* pWnd, int nObj, int x, int y, bool bShowButtonDesc)
{
    m_pMouseHoverWnd = pWnd;
    m_nObj = nObj;
    m_nApplyX = x;
    m_nApplyY = y;
    m_bShowButtonDesc = bShowButtonDesc;
    m_ObjTitle.clear();
    m_bShow = false;
}

// A text that is empty or longer than 1800 bytes clears the title and the sprite name, and builds
// no panel.
void KMouseOver::SetMouseHoverTitle(std::string_view text, std::string_view maskSprite, int nFrames)
{
    const bool bShowable = !text.empty() && text.size() <= kMaxTitleLength;
    m_ObjTitle = bShowable ? text : "";
    m_NpcSpr = bShowable ? maskSprite.substr(0, kMaxImageName) : "";
    m_nFrameNum = nFrames;
    if (bShowable)
        Update();
}

// Has to come before SetMouseHoverTitle, since BuildPanel takes the room at the left of the text
// from the preview's size.
void KMouseOver::PreviewItem(uint32_t uId)
{
    ClearPreview();
    m_maskPrev.Build(uId);
}

void KMouseOver::ClearPreview()
{
    m_maskPrev.Clear();
    Remove(m_pMaskPrevBox);
}

void KMouseOver::CancelMouseHoverInfo()
{
    SetMouseHoverInfo(nullptr, 0, 0, 0, m_bShowButtonDesc);
    m_NpcSpr.clear();
    ClearPreview();
    Remove(m_pPanel);
    Wnd_Shell().PlaceItemActions(nullptr, m_nLeft, m_nTop, false);
}

bool KMouseOver::IsMoseHoverWndObj(const KWndWindow* pWnd, int nObj) const
{
    return pWnd && pWnd == m_pMouseHoverWnd && nObj == m_nObj;
}

void KMouseOver::OnWndClosed(const KWndWindow* pWnd)
{
    if (pWnd && pWnd == m_pMouseHoverWnd)
        CancelMouseHoverInfo();
}

void KMouseOver::Update()
{
    Remove(m_pPanel);
    host::Node* pTopNode = Wnd_GetTopNode();
    m_bShow = pTopNode != nullptr;
    if (!pTopNode)
        return;

    host::Vec2 anchor(m_nApplyX, m_nApplyY);
    if (m_pMouseHoverWnd) {
        anchor += m_pMouseHoverWnd->GetNodePosition();
        if (const host::Node* pParent = m_pMouseHoverWnd->GetParent())
            anchor += pParent->GetPosition();
    }
    const host::RefPtr<host::Node> pPanel = BuildPanel();
    const host::Size size = pPanel->GetContentSize();
    m_nLeft = static_cast<int>(anchor.x) - static_cast<int>(size.width) / 2;
    // In the upper half of the screen the panel hangs from the anchor, otherwise it stands on it.
    // With a view 720 high and a panel of 100, an anchor at 500 gives a lower edge of 400, and one
    // at 200 gives 200.
    m_nTop = static_cast<int>(anchor.y > Wnd_GetVisibleSize().height / 2 ? anchor.y - size.height : anchor.y);
    KeepOnScreen(size, 0);

    pPanel->SetName("MouseHover");
    pPanel->SetVisible(false);
    pTopNode->AttachChild(pPanel, 0);
    m_pPanel = pPanel.Get();
    if (!m_NpcSpr.empty())
        AddMaskSprite(*pPanel);
}

host::RefPtr<host::Node> KMouseOver::BuildPanel() const
{
    const auto pText = Wnd_CreateTextNode(m_ObjTitle, kFontSize, kNoColor, kWrapWidth);
    if (!pText)
        return host::MakeRef<host::ColorLayer>(kPanelColor, kEmptyPanel);
    pText->centerLines();
    const int nTextWidth = std::max(static_cast<int>(std::lround(pText->GetContentSize().width)), 1);
    const int nMeasuredHeight = static_cast<int>(std::lround(pText->GetContentSize().height));
    const int nTextHeight = nMeasuredHeight >= 1 ? nMeasuredHeight : kFontSize;

    host::Size image = m_maskPrev.GetSize();
    if (!m_maskPrev.IsBuilt() && !m_NpcSpr.empty())
        image = kMaskRoom;
    // A preview of 300 by 210 beside a text of 200 by 60 gives an indent of 310 and a panel of 530
    // by 222, with the text at 320, 81.
    const int nIndent = image.width > 0 ? static_cast<int>(image.width) + kImageGap : 0;
    const int nHeight = std::max(nTextHeight, static_cast<int>(image.height)) + kPadding.cy;

    auto pPanel = host::MakeRef<host::ColorLayer>(kPanelColor, host::Size(nIndent + nTextWidth + kPadding.cx, nHeight));
    pText->SetPosition({nIndent + kPadding.cx / 2, (nHeight - nTextHeight) / 2});
    pPanel->AttachChild(pText);
    return pPanel;
}

void KMouseOver::KeepOnScreen(host::Size panel, int nRightMargin)
{
    const host::Size view = Wnd_GetVisibleSize();
    m_nLeft = std::max(std::min(m_nLeft, static_cast<int>(view.width - panel.width) - nRightMargin), 0);
    // A panel taller than the screen keeps its head in view.
    m_nTop = std::min(std::max(m_nTop, 0), static_cast<int>(view.height - panel.height));
}

void KMouseOver::AddMaskSprite(host::Node& panel)
{
    auto* pSprite = panel.CreateChild<host::Sprite>(Wnd_LoadFrame(m_NpcSpr));
    pSprite->SetAnchor({});
    pSprite->SetPosition(kMaskCorner);
    m_FrameNow = 0;

    KImageParam param;
    // A single frame needs no timer, and an interval of 0 starts none. The timer takes seconds, so
    // 120 milliseconds become 0.12. Its callback keeps a bare pointer to the sprite, so it must
    // not outlive the sprite.
    if (m_nFrameNum > 1 && m_ImageStore.GetImageParam(m_NpcSpr, ISI_T_SPR, &param) && param.nInterval > 0) {
        pSprite->Schedule("MaskAnimationUpdate", param.nInterval / 1000.0f,
                          [this, pSprite](float) { UpdateMaskAnimation(*pSprite); });
    }
}

// Frames run in a ring: of three, 0, 1, 2, then 0 again. One that does not load leaves the last
// picture standing while the count goes on. The anchor in the middle of the lower edge keeps
// frames of different widths on the same spot.
void KMouseOver::UpdateMaskAnimation(host::Sprite& sprite)
{
    m_FrameNow = m_FrameNow + 1 < m_nFrameNum ? m_FrameNow + 1 : 0;
    if (const KWndFrame frame = Wnd_LoadFrame(m_NpcSpr, m_FrameNow)) {
        sprite.SetFrame(frame);
        sprite.SetAnchor({0.5f, 0});
        sprite.SetPosition(kMaskFoot);
    }
}

void KMouseOver::PaintMouseHoverInfo()
{
    // Each built panel is placed once; later calls end here until Update sets the flag again.
    if (!std::exchange(m_bShow, false))
        return;
    host::Node* pPanel = m_pPanel.Get();
    int nWidth = 0;
    if (pPanel) {
        nWidth = static_cast<int>(pPanel->GetContentSize().width);
        // The action popup lies right of the panel, so the panel leaves room for all of it.
        KeepOnScreen(pPanel->GetContentSize(),
                     m_bShowButtonDesc ? Wnd_Shell().ItemActionsWidth() + kActionPopupGap : 0);
        pPanel->SetPosition({m_nLeft, m_nTop});
        pPanel->SetVisible(true);
    }
    if (m_bShowButtonDesc)
        Wnd_Shell().PlaceItemActions(pPanel, m_nLeft + nWidth + kActionPopupGap, m_nTop, true);
}

bool KMouseOver::CreatePreviewFrame(host::Node& topNode)
{
    const host::Size size = m_maskPrev.GetSize();
    // Made before the frame, so that a failure leaves nothing in the scene. DrawItemMaskPreview
    // then tries again at its next call.
    const auto pTarget = host::RenderTexture::Create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!pTarget)
        return false;
    auto* pFrame = topNode.CreateChild<host::ColorLayer>(kPreviewColor, size);
    pFrame->SetName("MouseHoverMaskPrev");
    pFrame->SetZOrder(kPreviewOrder);

    pTarget->SetPosition(size.width / 2, size.height / 2);
    pFrame->AttachChild(pTarget);
    auto* pLines = pFrame->CreateChild<host::DrawNode>();
    for (const int nInset : {1, 2})
        pLines->DrawRect({nInset, nInset}, {size.width - nInset, size.height - nInset}, kPreviewFrameColor);
    m_pMaskPrevBox = pFrame;
    m_pMaskPrevRT = pTarget;
    return true;
}

void KMouseOver::DrawItemMaskPreview()
{
    host::Node* pTopNode = Wnd_GetTopNode();
    // The bare m_pMaskPrevRT is valid only while the box lives, so the box is tested, and made
    // anew if it is gone, before the texture is used.
    if (!m_maskPrev.IsBuilt() || !pTopNode || (!m_pMaskPrevBox && !CreatePreviewFrame(*pTopNode)))
        return;
    const float panelHeight = m_pPanel ? m_pPanel->GetContentSize().height : 0;
    // Lines up the upper edges: a panel at 400 with a height of 222 and a preview of 210 put the
    // frame at 412. This is done at each call, as the panel may have moved.
    m_pMaskPrevBox->SetPosition({m_nLeft, m_nTop + panelHeight - m_maskPrev.GetSize().height});
    m_maskPrev.DrawToRT(m_pMaskPrevRT);
}
