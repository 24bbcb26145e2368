/*
 * Shows one frame of a sprite file on a background sprite stretched over the window, and steps it
 * from PaintWindow, so playback runs by paints and not by time. SetImage creates the sprite the
 * first time a frame loads; until then SetFrame, PlayAnimation and Enable leave the picture alone.
 * Dragging rests on a touch listener that Show adds for a moveable or custom-placed window, and
 * that Hide and the destructor remove. The touch handlers move the node and write the result back
 * to m_Left and m_Top.
 */
#include "widgets/control/KWndImage.h"

#include "base/settings/KIniFile.h"
#include "host/input/Input.h"
#include "host/widget/Layout.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr int kDisabledFrame = 2;
constexpr int kFirstSiblingOrder = 100;
constexpr int kDragPriority = -20;

// Replaces a zero divisor, so an empty frame or a node scaled to 0 cannot turn a scale or a drag
// step into infinity.
float OrOne(float scale)
{
    return scale != 0 ? scale : 1;
}

} // namespace

KWndImage::~KWndImage()
{
    // The listener's callbacks hold a bare `this`, so it must not outlive the window.
    RemoveDragListener();
}

bool KWndImage::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    SetStyle(WND_S_IMAGE_TRANS, ini.GetInteger(section, "Trans") != 0);
    SetStyle(WND_S_IMAGE_ANIMATION, ini.GetInteger(section, "Animation") != 0);
    // Loading the image goes back to frame 0, so this key never decides what is shown.
    if (const int nFrame = ini.GetInteger(section, "Frame", -1); nFrame >= 0)
        m_nFrame = nFrame;

    SetBarrier("LockTouchThrough", ini.GetInteger(section, "LockTouchThrough") != 0, 0);
    const int nBackdrop = ini.GetInteger(section, "LayerPic");
    // The key is both the switch and the opacity: 128 gives a half-transparent black layer, 300 is
    // clamped to 255, and -5 still makes a layer, with opacity 0.
    SetBarrier("LayerPic", nBackdrop != 0, std::clamp(nBackdrop, 0, 255));

    if (HasStyle(WND_S_VISIBLE))
        SetImage(ini.GetString(section, "Image"));
    return true;
}

void KWndImage::SetBarrier(std::string_view name, bool bWanted, int nOpacity)
{
    // Removing the former barrier first keeps a repeated Init from stacking a second one under the
    // same name.
    RemoveChildByName(name);
    if (!bWanted)
        return;
    auto* pBarrier = CreateChild<host::Layout>(GetWndSize());
    pBarrier->SetName(name);
    pBarrier->SetBackgroundColor(host::kBlack.WithAlpha(static_cast<uint8_t>(nOpacity)));
    pBarrier->SetTouchEnabled(true);
    pBarrier->SetZOrder(-1);
}

void KWndImage::FitToWndSize()
{
    // A screen too low for the window cuts its height and a taller one gives it back. The picture and the barriers
    // would otherwise keep the former size: the picture would run out over the window's top or stop short of it.
    if (m_pBackground) {
        const host::Size frame = m_pBackground->GetContentSize();
        m_pBackground->SetScale(m_Width / OrOne(frame.width), m_Height / OrOne(frame.height));
    }
    for (const std::string_view name : {"LockTouchThrough", "LayerPic"}) {
        if (host::Node* pBarrier = FindChild(name))
            pBarrier->SetContentSize(GetWndSize());
    }
}

void KWndImage::Clone(KWndImage& copy) const
{
    KWndWindow::Clone(copy);
    // Only the name and the numbers are handed over here, not the sprite: SetFrame on the copy
    // returns early until the copy has one of its own.
    copy.m_szImage = m_szImage;
    copy.m_nFrame = m_nFrame;
    copy.m_nNumFrame = m_nNumFrame;
    copy.m_Animation = m_Animation;
}

bool KWndImage::SetImage(std::string_view name, bool bAdjustWndSize)
{
    m_szImage = std::string(name.substr(0, kMaxImageName));
    // The count of 0 makes NextFrame return false, while a picture already on the sprite stays
    // there.
    if (m_szImage.empty()) {
        m_nNumFrame = 0;
        return false;
    }
    const KWndFrame frame = Wnd_LoadFrame(m_szImage);
    if (frame) {
        if (!m_pBackground) {
            m_pBackground = CreateChild<host::Sprite>();
            m_pBackground->SetName("background");
            m_pBackground->SetAnchor({});
        }
        ShowPicture(frame, bAdjustWndSize || (m_Width == 0 && m_Height == 0));
    }
    m_nFrame = 0;
    m_nNumFrame = frame.nNumFrames;
    return true;
}

void KWndImage::ShowPicture(const host::SpriteFrame& frame, bool bAdjustWndSize)
{
    const host::Size size = frame.GetSize();
    // The resize comes before the scale, which is worked out from m_Width and m_Height. A 64 x 32
    // frame in a 128 x 32 window is scaled by 2 and 1; with the window adjusted to the frame, both
    // are 1.
    if (bAdjustWndSize)
        SetSize(static_cast<int>(size.width), static_cast<int>(size.height));
    m_pBackground->SetFrame(frame);
    m_pBackground->SetScale(m_Width / OrOne(size.width), m_Height / OrOne(size.height));
}

void KWndImage::SetFrame(int nFrame, bool bOrigin)
{
    // Asking for the current frame costs no load, except with `bOrigin`, when the window may still
    // have to take the frame's size.
    if (!m_pBackground || (nFrame == m_nFrame && !bOrigin))
        return;
    if (const KWndFrame frame = Wnd_LoadFrame(m_szImage, nFrame))
        ShowPicture(frame, bOrigin);
    // Also for a frame without pixels, and for -1, from which NextFrame goes to the first.
    m_nFrame = nFrame;
}

bool KWndImage::NextFrame(bool bOrigin)
{
    if (m_nNumFrame <= 0)
        return false;
    // With 4 frames, -1 goes to 0, 2 to 3 and 3 to 0. A number outside the image, such as 7 or -2,
    // also goes to 0.
    SetFrame(m_nFrame >= -1 && m_nFrame < m_nNumFrame - 1 ? m_nFrame + 1 : 0, bOrigin);
    return true;
}

void KWndImage::PlayAnimation(bool bLoop, int nInterval, int nStartFrame, int nEndFrame)
{
    if (!m_pBackground)
        return;
    const auto exists = [this](int nFrame) { return nFrame >= 0 && nFrame < m_nNumFrame; };
    const int nStart = exists(nStartFrame) ? nStartFrame : 0;
    // With 8 frames, start 2 and end -1 play 2 to 7, while start 5 and end 3 give 5 for both. An
    // interval of at least 1 keeps the modulo in PaintWindow from dividing by zero. Assigning the
    // whole struct also resets uPaints, so the first step waits a full interval.
    m_Animation = {.nStartFrame = nStart,
                   .nEndFrame = std::max(exists(nEndFrame) ? nEndFrame : m_nNumFrame - 1, nStart),
                   .nInterval = std::max(nInterval, 1),
                   .bPlaying = true,
                   .bLoop = bLoop};
    m_pBackground->SetVisible(true);
    SetFrame(nStart);
}

void KWndImage::StopAnimation()
{
    // Only the number goes back; the sprite keeps the frame that it last showed.
    m_nFrame = m_Animation.nStartFrame;
    m_Animation.uPaints = 0;
    PauseAnimation();
}

void KWndImage::PauseAnimation()
{
    m_Animation.bPlaying = false;
    if (m_pBackground)
        m_pBackground->StopAllActions();
}

void KWndImage::finish()
{
    StopAnimation();
    if (m_pBackground)
        m_pBackground->SetVisible(false);
    // The parent is told last, when the state is settled. If it answers with PlayAnimation, the
    // new run is neither stopped nor hidden by the steps above.
    NotifyParent(WND_N_ANIMATION_END);
}

void KWndImage::PaintWindow()
{
    KWndWindow::PaintWindow();
    // Paints count only while playing. An interval of 3 steps on the 3rd, 6th and 9th paint.
    if (!m_Animation.bPlaying || ++m_Animation.uPaints % m_Animation.nInterval != 0)
        return;
    NextFrame();
    if (m_nFrame < m_Animation.nEndFrame)
        return;
    if (m_Animation.bLoop)
        SetFrame(m_Animation.nStartFrame);
    else
        finish();
}

void KWndImage::Enable(bool bEnable)
{
    KWndWindow::Enable(bEnable);
    SetFrame(bEnable ? 0 : kDisabledFrame);
}

void KWndImage::Show()
{
    SetStyle(WND_S_VISIBLE, true);
    SetVisible(true);
    if (!HasStyle(WND_S_MOVEABLE) && !m_CustomPos)
        return;
    // A listener that is still in place is kept, so calling Show twice does not make one touch
    // arrive twice.
    if (!m_pDragListener)
        m_pDragListener = BindTouches(AddTouchListener());
    RenumberSiblings();
}

void KWndImage::RenumberSiblings()
{
    if (!GetParent())
        return;
    const auto children = GetParent()->GetChildren();
    int nOrder = kFirstSiblingOrder;
    // Walks a copy of the list, which stays valid even if a new order rearranges the parent's
    // children. Three children get 100, 101 and 102, and this window, itself one of them, then
    // moves from its number to 103, above the rest.
    for (host::Node* pSibling : std::vector(children.begin(), children.end()))
        pSibling->SetZOrder(nOrder++);
    SetZOrder(nOrder);
}

void KWndImage::Hide()
{
    RemoveDragListener();
    SetVisible(false);
    if (!IsDestroying())
        SetPosition(m_OriginalLeft, m_OriginalTop);
}

host::TouchListener* KWndImage::BindTouches(host::TouchListener* pListener)
{
    pListener->SetSwallow(true);
    pListener->onBegan = [this](const host::Touch& touch) { return onTouchBegan(touch); };
    pListener->onMoved = [this](const host::Touch& touch) { onTouchMoved(touch); };
    pListener->onEnded = [this](const host::Touch& touch) { onTouchEnded(touch); };
    return pListener;
}

void KWndImage::RemoveDragListener()
{
    if (m_pDragListener)
        m_pDragListener->Remove();
    m_pDragListener = nullptr;
}

void KWndImage::RetargetTouch(bool bFixedPriority)
{
    if (!m_pDragListener)
        return;
    // The priority is chosen when a listener is added, so changing it means replacing the
    // listener. A window that has none gets none here.
    RemoveDragListener();
    m_pDragListener =
        BindTouches(bFixedPriority ? host::Input::Get().AddTouchListener(kDragPriority) : AddTouchListener());
}

bool KWndImage::onTouchBegan(const host::Touch& touch)
{
    // Covers a window that was hidden by other means than Hide, or whose parent was hidden. The
    // next Show of a draggable window adds a listener again.
    if (!IsVisible() || (GetParent() && !GetParent()->IsVisible()))
        RemoveDragListener();
    if (!CanBeSeen())
        return false;
    g_MouseOver.CancelMouseHoverInfo();

    const bool bHit = ContainsWorldPoint(touch.location);
    m_lastPoint = touch.location;
    if (Wnd_Shell().IsEditingLayout()) {
        if (!m_CustomPos || !bHit)
            return false;
        Wnd_Shell().SelectInLayoutEditor(*this);
    } else if (!HasStyle(WND_S_MOVEABLE)) {
        // A fixed window takes the touch without being raised, and with m_bLockUi even one outside
        // its rectangle.
        return bHit || m_bLockUi;
    }
    if (bHit)
        RaiseNode();
    return bHit;
}

void KWndImage::onTouchMoved(const host::Touch& touch)
{
    host::Vec2 delta;
    if (IsBeingArranged()) {
        // The exchange stores the new point while handing out the old one, so each call moves by
        // the latest step and not by the whole drag.
        delta = ToParentDelta(std::exchange(m_lastPoint, touch.location), touch.location);
    } else if (HasStyle(WND_S_MOVEABLE)) {
        const host::Node* pParent = GetParent();
        // Turns a distance on the screen into the parent's units: 30 across, with a parent scale
        // of 1.5 and an own scale of 1, moves the node by 20.
        delta = {touch.GetDelta().x / (OrOne(GetScaleX()) * OrOne(pParent ? pParent->GetScaleX() : 1)),
                 touch.GetDelta().y / (OrOne(GetScaleY()) * OrOne(pParent ? pParent->GetScaleY() : 1))};
    } else {
        return;
    }
    const host::Vec2 position = GetNodePosition() + delta;
    SetNodePosition(position);
    // The node keeps the fraction that the whole numbers here drop. The next step starts from the
    // node, so slow drags do not lose their small steps.
    m_Left = static_cast<int>(position.x);
    m_Top = static_cast<int>(TopOfNodeAt(position.y));
}
