/*
 * Keeps a value between two bounds and a slide button at the matching place on a track. Side
 * buttons, presses on the track, drags and the engine's unseen slider all come to MoveTo, which
 * clamps the value, stores it, updates the display and reports a change. Values and track are
 * separate scales: m_nMinValue to m_nMaxValue in units of the value, m_nMinPosition to
 * m_nMaxPosition in pixels.
 */
#include "widgets/control/KWndScrollBar.h"

#include "base/settings/KIniFile.h"
#include "widgets/control/KWndSlideButton.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr int kGap = 2;
constexpr int kSliderOrder = 100000;
/// Held so far inside an int that the track's sums and products cannot overflow.
constexpr int kMaxTrack = 1 << 16;
constexpr int kLeastTrackLength = 3;

// The bounds are put in order because std::clamp needs the lower one first. A spare of 20 allows 0
// to 20; a button 6 larger than the bar gives -6 to 0.
int KeepInside(int nStart, int nSpare)
{
    return std::clamp(nStart, std::min(0, nSpare), std::max(0, nSpare));
}

} // namespace

KWndScrollBar::KWndScrollBar()
{
    AddChild(&m_SlideBtn);
    AddChild(&m_PreBtn);
    AddChild(&m_NextBtn);
    AddChild(&m_Text);
}

bool KWndScrollBar::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndImage::Init(ini, section))
        return false;
    m_bVertical = ini.GetInteger(section, "Type") != 0;
    // Schemes may give "RepeatImg"; it has no effect, since the track's picture is drawn once.
    m_nMinValue = ini.GetInteger(section, "Min");
    // A scheme whose "Max" is below its "Min" gets an empty range rather than one that no value fits.
    m_nMaxValue = std::max(ini.GetInteger(section, "Max"), m_nMinValue);
    // Clamped directly rather than through MoveTo, so reading a scheme reports no change.
    m_nCurValue = std::clamp(m_nCurValue, m_nMinValue, m_nMaxValue);
    m_nPageSize = ini.GetInteger(section, "PageSize", 1);
    m_nMinPosition = std::clamp(ini.GetInteger(section, "SlideBegin"), -kMaxTrack, kMaxTrack);
    m_nMaxPosition = std::clamp(ini.GetInteger(section, "SlideEnd"), -kMaxTrack, kMaxTrack);

    m_SlideBtn.Init(ini, fmt::format("{}_Btn", section));
    m_PreBtn.Init(ini, fmt::format("{}_PreBtn", section));
    m_NextBtn.Init(ini, fmt::format("{}_NextBtn", section));
    m_Text.Init(ini, fmt::format("{}_Text", section));
    // The side controls lie outside the bar, and their widths are known only after their Init.
    // With a bar 100 wide and buttons 30 wide, they start at -32 and 102, and the text at 134.
    m_PreBtn.SetPosition(-m_PreBtn.m_Width - kGap, 0);
    m_NextBtn.SetPosition(m_Width + kGap, 0);
    m_Text.SetPosition(m_NextBtn.m_Left + m_NextBtn.m_Width + kGap, 0);

    if (!m_pSlider)
        CreateSlider();
    FitSlider();
    // The slide button stays where its own section put it until the value or the range first changes.
    ShowPercent();
    return true;
}

void KWndScrollBar::CreateSlider()
{
    m_pSlider = Wnd_CreateSlider();
    m_pSlider->SetAnchor({});
    m_pSlider->SetOpacity(0);
    m_pSlider->SetSliderCallback([this](host::SliderEvent event) {
        // Adding 50 rounds to the nearest value: 33 percent of a range of 50 is 16.5 and gives 17
        // above the minimum.
        if (event == host::SliderEvent::PercentChanged)
            MoveTo(m_nMinValue + (m_pSlider->GetPercent() * GetRange() + 50) / 100, true);
    });
    AttachChild(m_pSlider, kSliderOrder);
}

void KWndScrollBar::FitSlider()
{
    // The engine's slider runs from left to right, so a vertical bar turns it to run from the top down.
    m_pSlider->SetContentSize(m_bVertical ? host::Size(m_Height, m_Width) : GetWndSize());
    m_pSlider->SetRotation(m_bVertical ? 90 : 0);
    // Turned about its corner, the slider hangs down from it, so a vertical bar puts that corner
    // at its top edge. A bar of 20 by 200 holds a slider of 200 by 20.
    m_pSlider->SetPosition({0, m_bVertical ? m_Height : 0});
}

void KWndScrollBar::Clone(KWndScrollBar& copy) const
{
    KWndImage::Clone(copy);
    copy.m_bVertical = m_bVertical;
    copy.m_nMinValue = m_nMinValue;
    copy.m_nMaxValue = m_nMaxValue;
    copy.m_nPageSize = m_nPageSize;
    copy.m_nMinPosition = m_nMinPosition;
    copy.m_nMaxPosition = m_nMaxPosition;
    m_SlideBtn.Clone(copy.m_SlideBtn);
    // The copy starts at the minimum, not at this bar's value. Its range has to be copied first,
    // since MoveTo clamps against it.
    copy.SetScrollPos(m_nMinValue);
}

int KWndScrollBar::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // A disabled bar leaves everything to the base class. Otherwise button presses and clicks end
    // here with 0, whoever sent them.
    if (IsDisabled() || (uMsg != WND_N_BUTTON_DOWN && uMsg != WND_N_BUTTON_CLICK))
        return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);

    const auto* pSender = FromParam<const KWndWindow>(uParam);
    if (uMsg == WND_N_BUTTON_DOWN) {
        if (pSender == &m_SlideBtn)
            OnSlideBtnPressed();
    } else if (pSender == &m_SlideBtn) {
        // The flag is set when a press on the slide button takes the capture, so a click without
        // such a press releases nothing.
        if (std::exchange(m_bSlideHeld, false))
            Wnd_ReleaseCapture(this);
    } else if (pSender == &m_PreBtn || pSender == &m_NextBtn) {
        ScrollLine(pSender == &m_PreBtn);
    }
    return 0;
}

void KWndScrollBar::SetScrollPos(int nPosition, bool bNotify)
{
    MoveTo(nPosition, bNotify);
}

int KWndScrollBar::Step(int64_t nDelta)
{
    MoveTo(m_nCurValue + nDelta, true);
    return m_nCurValue;
}

// Takes 64 bits so that a step from a value near the end of an int is clamped instead of
// overflowing. The value is stored before the parent is told, so a handler that asks for it gets
// the new one.
void KWndScrollBar::MoveTo(int64_t nValue, bool bNotify)
{
    const int nClamped = static_cast<int>(std::clamp<int64_t>(nValue, m_nMinValue, m_nMaxValue));
    if (std::exchange(m_nCurValue, nClamped) == nClamped)
        return;
    ShowValue();
    if (bNotify)
        NotifyParent(WND_N_SCROLL_CHANGE, m_nCurValue);
}

void KWndScrollBar::ShowValue()
{
    SetSlideBtnPos();
    ShowPercent();
}

void KWndScrollBar::ShowPercent()
{
    // Rounded down: value 1 in a range of 0 to 3 is 33 percent. An empty range gives 0 and avoids
    // dividing by zero.
    if (m_pSlider)
        m_pSlider->SetPercent(GetRange() > 0 ? static_cast<int>((int64_t{m_nCurValue} - m_nMinValue) * 100 / GetRange())
                                             : 0);
}

void KWndScrollBar::SetValueRange(int nMinValue, int nMaxValue)
{
    if (nMaxValue < nMinValue)
        return;
    m_nMinValue = nMinValue;
    m_nMaxValue = nMaxValue;
    MoveTo(m_nCurValue, true);
    // Needed even if the value stayed the same, because its share of the range may not have: 50
    // moves from the middle to a quarter when 0 to 100 becomes 0 to 200.
    ShowValue();
    m_SlideBtn.SetShown(nMinValue != nMaxValue);
}

void KWndScrollBar::OnLButtonDown(int x, int y)
{
    const tagPOINT slide = m_SlideBtn.GetAbsolutePos();
    // The middle of the slide button divides the two directions. With the button at 40 and 20
    // wide, a press at 45 pages towards the minimum and one at 50 towards the maximum.
    ScrollPage(m_bVertical ? y < slide.y + m_SlideBtn.m_Height / 2 : x < slide.x + m_SlideBtn.m_Width / 2);
}

void KWndScrollBar::OnDraggingSlide(int x, int y)
{
    const int64_t nRange = GetRange();
    if (nRange == 0)
        return;
    const int nTrack = std::max(m_nMaxPosition - m_nMinPosition, 1);
    const int64_t nAlong = (m_bVertical ? y - m_nAbsoluteTop : x - m_nAbsoluteLeft) - m_nMinPosition;
    // Half a value's length in pixels is added to round to the nearest value. On a track of 100
    // with a range of 10 that is 5, so 34 gives 3 and 36 gives 4. A pointer beyond the track is
    // clamped by MoveTo.
    MoveTo(m_nMinValue + (nAlong + nTrack / nRange / 2) * nRange / nTrack, true);
}

void KWndScrollBar::OnSlideBtnPressed()
{
    Wnd_SetCapture(this);
    m_bSlideHeld = true;
}

host::Size KWndScrollBar::SliderBarSize() const
{
    if (!m_pSlider)
        return {};
    const host::Size content = m_pSlider->GetContentSize();
    return m_bVertical ? host::Size(content.height, content.width) : content;
}

void KWndScrollBar::SetSlideBtnPos()
{
    if (m_nMaxPosition <= m_nMinPosition) {
        m_nMinPosition = 0;
        m_nMaxPosition = m_Width >= 1 ? m_Width : static_cast<int>(SliderBarSize().width);
    }
    if (m_Width == 0 || m_Height == 0) {
        const host::Size size = SliderBarSize();
        // The base version is called by name, since this class's SetSize would shift the track's
        // end and come back here.
        KWndWindow::SetSize(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    // The button's width counts in both directions; scheme files set "SlideEnd" with that in mind.
    const int nTravel = std::max(m_nMaxPosition - m_nMinPosition - m_SlideBtn.m_Width, 0);
    const float share = static_cast<float>(int64_t{m_nCurValue} - m_nMinValue) / std::max<int64_t>(GetRange(), 1);
    // On a track from 0 to 100 a button 20 wide can travel 80, so the middle of the range puts it
    // at 40.
    const int nAlong = m_nMinPosition + static_cast<int>(std::clamp(share, 0.0f, 1.0f) * nTravel);

    const tagSIZE spare{m_Width - m_SlideBtn.m_Width, m_Height - m_SlideBtn.m_Height};
    m_SlideBtn.SetPosition(KeepInside(m_bVertical ? spare.cx / 2 : nAlong, spare.cx),
                           KeepInside(m_bVertical ? nAlong : spare.cy / 2, spare.cy));
}

void KWndScrollBar::SetSize(int nWidth, int nHeight)
{
    // Uses the old m_Height, so it must precede the base call. A vertical bar keeps the distance
    // from the track's end to its bottom edge: 200 high with the end at 180, it gets 280 when made
    // 300 high.
    m_nMaxPosition = std::max((m_bVertical ? nHeight : nWidth) + m_nMaxPosition - m_Height, m_nMinPosition);
    KWndWindow::SetSize(nWidth, nHeight);
    m_NextBtn.SetPosition(0, m_nMaxPosition);
    if (m_pSlider)
        FitSlider();
    SetSlideBtnPos();
}

int KWndScrollBar::GetMinHeight() const
{
    // The margins before and after the track plus its least length. A height of 200 with a track
    // from 20 to 180 gives 20 + 20 + 3 = 43, unless the slide button is higher.
    return std::max(m_SlideBtn.m_Height, m_nMinPosition + m_Height - m_nMaxPosition + kLeastTrackLength);
}

void KWndScrollBar::SetNextPreCtmPos()
{
    m_PreBtn.SetName(kLayoutEditorButton);
    m_NextBtn.SetName(kLayoutEditorButton);
}
