// A titled bar that fills while an action takes its time, and then goes by itself. Engine thread only.
#pragma once

#include "widgets/control/KWndImageTextButton.h"
#include "widgets/window/KGameWindow.h"

class KUiProcess : public KGameWindow<KUiProcess, KWndShowAnimate> {
public:
    KUiProcess();

    /// The duration is in heartbeats. Starts again if it is running.
    static KUiProcess* OpenWindow(std::string_view title, uint32_t uDuration);

    void Breathe() override;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowProgress();

    KWndImageTextButton m_TimeImg;
    KWndText32 m_Title;
    uint32_t m_nTimeMax = 0;
    uint32_t m_nTime = 0; ///< Heartbeats left.
};
