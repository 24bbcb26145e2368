// A button or check box whose states are frames of its image. A release inside it sends WND_N_BUTTON_CLICK.
// Engine thread only.
#pragma once

#include "host/widget/Button.h"
#include "widgets/control/KWndImage.h"

#include <array>

inline constexpr uint16_t WNDBTN_F_OVER = 0x0001;
inline constexpr uint16_t WNDBTN_F_CHECKBOX = 0x0002;
inline constexpr uint16_t WNDBTN_F_SEND_HOLD = 0x0004;
inline constexpr uint16_t WNDBTN_F_NO_OVER_SOUND = 0x0008;
inline constexpr uint16_t WNDBTN_F_CHECKED = 0x0200;
inline constexpr uint16_t WNDBTN_F_ACTIVE = 0x0400;

/// A button whose node has this name still clicks while the player rearranges the controls.
inline constexpr std::string_view kLayoutEditorButton = "QLockCustom";

class KWndButton : public KWndImage {
public:
    static void SetAllButtonTipTextColor(uint32_t uColor) { ms_uBtnTipTextColor = uColor; }
    static void EnableAllButtonTip(bool bEnable) { ms_nDisableBtnTip = !bEnable; }

    bool Init(const KIniFile& ini, std::string_view section) override;
    void Show() override { KWndWindow::Show(); }
    /// Also returns the button to its home position.
    void Hide() override;
    void Enable(bool bEnable) override;
    void StopAnimation() override;
    void Clone(KWndButton& copy) const;

    void CheckButton(bool bChecked);
    bool IsButtonChecked() const { return HasFlag(WNDBTN_F_CHECKED); }
    bool IsButtonActive() const { return HasFlag(WNDBTN_F_ACTIVE); }

    /// Answers the length that was kept.
    int SetToolTipInfo(std::string_view tip);
    /// The tip, with the short key in brackets, cut to fit a buffer of `nMax` bytes with its terminator.
    virtual std::string GetToolTipInfo(int nMax) const;
    /// Fits the touch area to the window's present size.
    void SlimChrome();
    void SetForeGroundImg1(std::string_view name) { SetForeGroundImg(0, name); }
    void SetForeGroundImg2(std::string_view name) { SetForeGroundImg(1, name); }
    void CancelForeGroundImg1() { SetForeGroundImg(0, {}); }
    void CancelForeGroundImg2() { SetForeGroundImg(1, {}); }

    /// What a release inside the button does.
    void OnLBtnUp();
    /// A press and a move of a pointer, for callers that route one themselves. A check box clicks on the press.
    void OnLBtnDown(bool bDoubleClick);
    void OnLBtnDownMove();

    bool m_IsPS = false; ///< A press keeps the player's selected target.
    bool m_bCancelPopupOnClick = true;
    host::RefPtr<host::Button> m_pButtonImage; ///< Takes the touches and shows nothing. Null before Init.

protected:
    virtual std::string_view GetShortKey() const { return {}; }
    virtual void OnButtonStart() {}
    /// Once, when the finger has gone 30 points; from then on every move is a drag, to a world point.
    virtual void OnButtonMove() {}
    virtual void OnButtonDrag(host::Vec2 /*point*/) {}
    /// Before the parent hears of it.
    virtual void OnButtonClick() {}
    virtual void OnButtonCancel() {}

    bool HasFlag(uint16_t uFlag) const { return (m_Flag & uFlag) != 0; }
    void SetFlag(uint16_t uFlag, bool bSet) { m_Flag = bSet ? m_Flag | uFlag : m_Flag & ~uFlag; }

    static inline uint32_t ms_uBtnTipTextColor = 0;
    static inline bool ms_nDisableBtnTip = false;

    uint16_t m_Flag = 0;
    int m_nUpFrame = 0;
    int m_nDownFrame = 0;
    int m_nCheckOverFrame = 0;
    int m_nOverStartFrame = 0;
    int m_nDisableFrame = -1;
    bool m_hasMovedEnough = false;
    std::array<std::string, 2> m_ForeGroundImages; ///< Names only: the button does not draw them.

private:
    void OnTouch(host::TouchPhase phase, const host::Touch& touch);
    void OnPress();
    void OnPressMoved(const host::Touch& touch);
    void Click();
    void ShowStateFrame() { SetFrame(IsButtonChecked() ? m_nDownFrame : m_nUpFrame); }
    void SetForeGroundImg(size_t index, std::string_view name);

    /// True for the second press of a double click that the first click's window has been replaced under.
    bool IsReplacedUnderPress(const host::Touch& touch);

    /// Only ever compared.
    static inline const KWndButton* m_pPressedDownBtn = nullptr;
    bool m_bPressIgnored = false;

    std::string m_szTip;
};
