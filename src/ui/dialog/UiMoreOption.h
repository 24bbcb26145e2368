// The second, simpler settings window: two four-step sliders and four toggles. Making it applies the stored levels;
// destroying it by CloseWindow saves those that the player has changed here. Engine thread only.
#pragma once

#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/window/KGameWindow.h"

class UiMoreOption : public KGameWindow<UiMoreOption, KWndMovingImage> {
public:
    static constexpr int kToggleCount = 4;

    UiMoreOption();

    static UiMoreOption* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy = false);

    void OnScrollBarPosChanged(const KWndWindow* pBar, int nPosition);
    /// Applies a toggle's state.
    void HideMore(int nToggle) const;

    KWndScrollBar m_Scroll;  ///< How many players are drawn.
    KWndScrollBar m_Scroll2; ///< The optimisation level.
    std::array<KWndButton, kToggleCount> m_HideOptionBtn;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void LoadLevels();
    void SaveChangedLevels() const;
    void Toggle(int nToggle);

    KWndButton m_CloseBtn;
    KWndLabeledButton m_NpcOriginal;
    KWndImage m_NpcOriginalCheck;
    KWndShadow m_VisibleShadow;
    KWndShadow m_TotalScrollShadow;
    std::array<bool, kToggleCount> m_bHideOptionState{};
    bool m_bPlayerChanged = false;
    bool m_bImageChanged = false;
};
