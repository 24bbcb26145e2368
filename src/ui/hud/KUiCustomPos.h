// The layout editor, shown while the player rearranges the controls: two bars scale the control that was touched last,
// from 10 % to 200 % of the size it had then. Finishing saves every place; recovering forgets them all and returns to
// the start window. Engine thread only.
#pragma once

#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/window/KGameWindow.h"

class KUiCustomPos : public KGameWindow<KUiCustomPos, KWndMovingImage> {
public:
    KUiCustomPos();

    static KUiCustomPos* OpenWindow();
    /// A hidden editor goes on for 50 paints, in which it rebuilds the skill panel, and then destroys itself.
    static void CloseWindow(bool bDestroy);
    /// Selects the control to scale.
    static void ChangeConfig(KWndWindow* pTarget);
    /// Deletes the saved places, while the editor exists.
    static void OnRecover();

    void PaintWindow() override;

    KWndScrollBar m_sliderHorizontal;
    KWndScrollBar m_sliderVertical;
    KWndButton m_FinishBtn;
    KWndButton m_RecoverBtn;

private:
    struct Axis {
        KWndScrollBar& bar;
        float host::Vec2::*pScale;
        int nLastPos = -1;
    };

    void OnSchemeLoaded(const KIniFile& ini) override;
    void ResetBars();
    void OnScrollBarPosChanged(Axis& axis, int nPos);
    static void ShowStep(Axis& axis, int nStep);
    static void Finish();
    static void Recover();

    std::array<Axis, 2> m_Axes{{{m_sliderHorizontal, &host::Vec2::x}, {m_sliderVertical, &host::Vec2::y}}};
    host::WeakPtr<KWndWindow> m_pTarget;
    host::Vec2 m_BaseScale{1, 1};
    int m_nCountCheck = 0; ///< The paints left after finishing.
};
