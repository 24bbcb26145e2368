// A value between two bounds, shown by a slide button on a track, with a button at each side and a text for the
// value. It reports with WND_N_SCROLL_CHANGE, whose nParam is the value. Engine thread only.
#pragma once

#include "host/widget/Slider.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndText.h"

class KWndScrollBar : public KWndImage {
public:
    KWndScrollBar();

    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void PaintWindow() override { KWndWindow::PaintWindow(); }
    /// The track's end and the next button move along.
    void SetSize(int nWidth, int nHeight) override;
    void Clone(KWndScrollBar& copy) const;

    /// Clamped. Only a change is reported.
    void SetScrollPos(int nPosition, bool bNotify = true);
    int GetScrollPos() const { return m_nCurValue; }
    /// A range that is upside down is ignored; one of a single value hides the slide button.
    void SetValueRange(int nMinValue, int nMaxValue);
    int GetMinValue() const { return m_nMinValue; }
    int GetMaxValue() const { return m_nMaxValue; }
    /// Towards the minimum with `bPre`. They answer the new value.
    int ScrollLine(bool bPre) { return Step(bPre ? -1 : 1); }
    int ScrollPage(bool bPre) { return Step(bPre ? -int64_t{m_nPageSize} : m_nPageSize); }

    /// A pointer's press on the track and its drag of the slide button, in absolute pixels.
    void OnLButtonDown(int x, int y);
    void OnDraggingSlide(int x, int y);
    void OnSlideBtnPressed();

    void SetSlideBtnPos();
    int GetMinHeight() const;
    void SetValueText(std::string_view text) { m_Text.SetText(text); }
    /// Keeps the two side buttons working while the player rearranges the controls.
    void SetNextPreCtmPos();

    KWndButton m_SlideBtn;
    KWndButton m_PreBtn;
    KWndButton m_NextBtn;
    KWndText m_Text;

private:
    int64_t GetRange() const { return int64_t{m_nMaxValue} - m_nMinValue; }
    int Step(int64_t nDelta);
    void MoveTo(int64_t nValue, bool bNotify);
    /// Places the slide button and tells the engine's slider.
    void ShowValue();
    void ShowPercent();
    /// The engine slider's content size, along the bar's own width and height.
    host::Size SliderBarSize() const;
    void CreateSlider();
    void FitSlider();

    bool m_bVertical = false;
    bool m_bSlideHeld = false;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;
    int m_nCurValue = 0;
    int m_nPageSize = 0;
    int m_nMinPosition = 0; ///< The ends of the track, in pixels.
    int m_nMaxPosition = 0;
    host::RefPtr<host::Slider> m_pSlider; ///< Unseen, over the whole bar; it takes the touches.
};
