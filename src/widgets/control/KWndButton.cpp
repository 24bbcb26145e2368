/*
 * Turns the touches of an engine button laid over the image into frames, calls of the subclass
 * hooks and messages to the parent. OnTouch is the way in: it settles on Began whether the press
 * counts at all, then hands each phase to OnPress, OnPressMoved or OnLBtnUp. OnLBtnDown and
 * OnLBtnDownMove are a second way in, for callers that route a pointer themselves. Two things are
 * shared by all buttons: the last click, which guards against a double click falling through to a
 * new window, and the button pressed last through OnLBtnDown.
 */
#include "widgets/control/KWndButton.h"

#include "base/settings/KIniFile.h"
#include "base/text/Text.h"
#include "host/app/Clock.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr float kDragDistance = 30;
/// A second press this soon after a click, near where it was, is the second half of a double click: a player who
/// means to tap a window that has just come up in place of another cannot have found its button yet.
constexpr double kDoubleClickSeconds = 0.35;
constexpr float kDoubleClickDistance = 24;

/// The last click of any button: when and where it was, and the window that it was in. Engine thread.
struct LastClick {
    // Negative until the first click, so that no press is ignored before there has been one.
    double fSeconds = -1;
    host::Vec2 point;
    // Weak, as the click may be what closes that window.
    host::WeakPtr<KWndWindow> owner;
};
LastClick s_LastClick;
constexpr size_t kMaxTipLength = 127;
// The flags that Init reads from the ini section. The checked and active flags lie above this
// byte, so 0x0203, a checked box with hover frames, is cloned as 0x0003, an unchecked one.
constexpr uint16_t kSchemeFlags = 0x00FF;
constexpr uint8_t kDisabledOpacity = 128;

} // namespace

bool KWndButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndImage::Init(ini, section))
        return false;
    m_nUpFrame = ini.GetInteger(section, "Up", 0);
    m_nDownFrame = ini.GetInteger(section, "Down", 1);
    m_nDisableFrame = ini.GetInteger(section, "DisableFrame", -1);
    // The checked flag outlives a second Init, so a lit button stays lit. The disabled frame, if
    // there is one, goes on top afterwards.
    ShowStateFrame();
    if (m_nDisableFrame >= 0 && IsDisabled())
        SetFrame(m_nDisableFrame);

    SetFlag(WNDBTN_F_NO_OVER_SOUND, ini.GetInteger(section, "NoOverSound") != 0);
    SetFlag(WNDBTN_F_SEND_HOLD, ini.GetInteger(section, "SendHoldMsg") != 0);
    SetFlag(WNDBTN_F_OVER, ini.GetInteger(section, "Over") != 0);
    if (HasFlag(WNDBTN_F_OVER))
        m_nOverStartFrame = ini.GetInteger(section, "OverFrame", 2);
    SetFlag(WNDBTN_F_CHECKBOX, ini.GetInteger(section, "CheckBox") != 0);
    if (HasFlag(WNDBTN_F_CHECKBOX))
        m_nCheckOverFrame = ini.GetInteger(section, "CheckOver");
    // A missing or empty tip leaves the present one in place.
    if (const std::string tip = ini.GetString(section, "Tip", {}, kMaxTipLength + 1); !tip.empty())
        m_szTip = TEncodeTextCopy(tip);

    // Made once, however often Init runs; the lines behind this block refresh its state and size
    // each time.
    if (!m_pButtonImage) {
        m_pButtonImage = CreateChild<host::Button>();
        m_pButtonImage->SetName("button_Slide_img");
        m_pButtonImage->SetAnchor({});
        m_pButtonImage->SetTouchCallback(std::bind_front(&KWndButton::OnTouch, this));
    }
    m_pButtonImage->SetEnabled(true);
    SlimChrome();
    return true;
}

void KWndButton::SlimChrome()
{
    if (!m_pButtonImage)
        return;
    m_pButtonImage->SetPressZoom(0);
    m_pButtonImage->SetContentSize(GetWndSize());
    m_pButtonImage->SetTouchEnabled(true);
    // Hides the engine button's own parts, so that only the window's image is seen.
    for (host::Node* pChild : m_pButtonImage->GetChildren())
        pChild->SetVisible(false);
}

void KWndButton::Clone(KWndButton& copy) const
{
    KWndImage::Clone(copy);
    copy.m_nUpFrame = m_nUpFrame;
    copy.m_nDownFrame = m_nDownFrame;
    copy.m_nOverStartFrame = m_nOverStartFrame;
    copy.m_nDisableFrame = m_nDisableFrame;
    // The copy starts on the up frame because the checked flag is not passed on.
    copy.SetFrame(m_nUpFrame);
    copy.m_szTip = m_szTip;
    copy.m_Flag = m_Flag & kSchemeFlags;
}

void KWndButton::Hide()
{
    KWndWindow::Hide();
    KWndImage::Hide();
}

void KWndButton::Enable(bool bEnable)
{
    KWndImage::Enable(bEnable);
    if (!m_pButtonImage)
        return;
    m_pButtonImage->SetEnabled(bEnable);
    // Fully transparent while enabled, half opaque (128 of 255) while disabled.
    m_pButtonImage->SetOpacity(bEnable ? 0 : kDisabledOpacity);
    // Disabling leaves the present frame; enabling goes back to the one that fits the checked
    // flag.
    if (bEnable)
        ShowStateFrame();
}

void KWndButton::StopAnimation()
{
    // First, as stopping changes the frame's number without showing that frame.
    SetFrame(m_nUpFrame);
    KWndImage::StopAnimation();
    // Puts back the number that the stop has just changed.
    SetFrame(m_nUpFrame);
}

// Sets the state and its frame without telling anyone. A caller that wants a click reported calls
// Click afterwards, as OnLBtnDown does.
void KWndButton::CheckButton(bool bChecked)
{
    if (IsDestroying())
        return;
    SetFlag(WNDBTN_F_CHECKED, bChecked);
    ShowStateFrame();
}

int KWndButton::SetToolTipInfo(std::string_view tip)
{
    m_szTip = tip.substr(0, kMaxTipLength);
    return static_cast<int>(m_szTip.size());
}

std::string KWndButton::GetToolTipInfo(int nMax) const
{
    // Without a tip the short key is not shown either. A size below 1 has to be turned away here,
    // since `nMax - 1` would become a huge length in substr and cut nothing.
    if (nMax < 1 || m_szTip.empty())
        return {};
    std::string tip = m_szTip;
    if (const std::string_view key = GetShortKey(); !key.empty() && std::ssize(tip) + std::ssize(key) < nMax)
        tip += fmt::format("({})", key);
    return tip.substr(0, nMax - 1);
}

void KWndButton::SetForeGroundImg(size_t index, std::string_view name)
{
    m_ForeGroundImages[index] = name.substr(0, kMaxImageName);
}

void KWndButton::OnTouch(host::TouchPhase phase, const host::Touch& touch)
{
    // A finger may still be down on a button that has been destroyed under it.
    if (IsDestroying())
        return;
    // Decided once for the whole press. The later phases go by the stored answer, so an ignored
    // press cannot turn into a drag or a click halfway through.
    if (phase == host::TouchPhase::Began)
        m_bPressIgnored = IsReplacedUnderPress(touch);
    if (m_bPressIgnored)
        return;
    switch (phase) {
    case host::TouchPhase::Began: OnPress(); break;
    case host::TouchPhase::Moved: OnPressMoved(touch); break;
    case host::TouchPhase::Ended:
        // Recorded before the click is carried out, since the click may close the window and
        // destroy this button.
        s_LastClick = {host::SteadySeconds(), touch.location, GetOwner()};
        OnLBtnUp();
        break;
    case host::TouchPhase::Cancelled:
        // A checked button that is let go outside goes back to its checked frame, not to the up one: no window hears
        // of a press that slid off, so none could press a lit tab again.
        ShowStateFrame();
        OnButtonCancel();
        break;
    }
}

bool KWndButton::IsReplacedUnderPress(const host::Touch& touch)
{
    // For example, a click at 10.0 s closes a window and a press follows at 10.2 s, 10 points
    // away, on a button of another window: 0.2 < 0.35 and 10 < 24, so it is ignored. Within the
    // same window the owners match, and fast taps all count.
    const LastClick& last = s_LastClick;
    return last.fSeconds >= 0 && host::SteadySeconds() - last.fSeconds < kDoubleClickSeconds &&
           touch.location.DistanceTo(last.point) < kDoubleClickDistance && last.owner.Get() != GetOwner();
}

void KWndButton::OnPress()
{
    if (!m_IsPS)
        Wnd_Shell().HideSelectedTarget();
    Wnd_Shell().PlayButtonSound();
    OnButtonStart();
    // After the hook, so the down frame stands whatever frame OnButtonStart chose.
    SetFrame(m_nDownFrame);
    m_hasMovedEnough = false;
    if (IsBeingArranged())
        Wnd_Shell().SelectInLayoutEditor(*this);
}

void KWndButton::OnPressMoved(const host::Touch& touch)
{
    // Measured from where the finger came down, so a slow slide adds up too. The move that crosses
    // the distance calls both hooks, and going back towards the start does not end the drag.
    if (!m_hasMovedEnough && touch.location.DistanceTo(touch.start) >= kDragDistance) {
        m_hasMovedEnough = true;
        OnButtonMove();
    }
    if (m_hasMovedEnough)
        OnButtonDrag(touch.location);
    if (IsBeingArranged()) {
        const host::Vec2 position = GetNodePosition() + ToParentDelta(touch.previous, touch.location);
        // SetPosition wants the top edge in whole units, so the node's height is converted first
        // and both values are rounded rather than cut.
        const float top = TopOfNodeAt(position.y);
        SetPosition(static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(top)));
    }
}

void KWndButton::OnLBtnUp()
{
    g_MouseOver.CancelMouseHoverInfo();
    if (m_bCancelPopupOnClick)
        KPopupMenu::Cancel();
    SetFlag(WNDBTN_F_ACTIVE, false);
    if (HasFlag(WNDBTN_F_CHECKBOX)) {
        // Flipped before Click, so that the hook and the parent see the new state.
        SetFlag(WNDBTN_F_CHECKED, !IsButtonChecked());
        SetFrame(IsButtonChecked() ? 1 : 0); // Not the keys "Up" and "Down".
    } else {
        SetFrame(m_nUpFrame);
    }
    // While the layout is edited a release still changes the frame, and flips a check box, but
    // only the editor's own button clicks.
    if (!Wnd_Shell().IsEditingLayout() || GetName() == kLayoutEditorButton)
        Click();
}

void KWndButton::Click()
{
    // The hook may destroy this button. The guard tells whether it did, and the parent is then not
    // notified.
    const host::KeepAlive self(this);
    OnButtonClick();
    // The parameter is 0x0200 for a checked button and 0 otherwise, so test it for non-zero, not
    // for 1.
    if (self.IsAlive())
        NotifyParent(WND_N_BUTTON_CLICK, m_Flag & WNDBTN_F_CHECKED);
}

void KWndButton::OnLBtnDown(bool bDoubleClick)
{
    if (HasFlag(WNDBTN_F_CHECKBOX)) {
        // No button counts as pressed after this, so a following OnLBtnDownMove does nothing.
        m_pPressedDownBtn = nullptr;
        SetFlag(WNDBTN_F_ACTIVE, false);
        CheckButton(!IsButtonChecked());
        Click();
        return;
    }
    m_pPressedDownBtn = this;
    // The button lights up on the press but does not click; the parent gets only the press
    // message. Nothing here turns the light off again.
    CheckButton(true);
    NotifyParent(bDoubleClick ? WND_N_OBJECT_TAP : WND_N_BUTTON_DOWN);
}

void KWndButton::OnLBtnDownMove()
{
    // Of the buttons that the pointer crosses, only the one pressed last reacts.
    if (m_pPressedDownBtn == this)
        CheckButton(true);
}
