// Hands the character to the offline-training service, and logs out when that accepts. The order is sent from a thread
// of its own, which works on copies; everything here is for the engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

class KUiHelpNewMem;

class KUiAutoTrainOff : public KGameWindow<KUiAutoTrainOff, KWndImage> {
public:
    KUiAutoTrainOff();

    static KUiAutoTrainOff* OpenWindow(bool bHide);
    /// For the newcomer guide's heartbeat: at its step about this window, only the close button can be tapped.
    static void RefreshHelpTutorialPenetrationIfNeeded(KUiHelpNewMem* pGuide);
    /// Needs no window. Ignored while an earlier order is on its way.
    static void StartTrain(int nType);
    /// For the end of the program: blocks until an order on its way has been answered, and drops the answer.
    static void StopSender();

    void UpdateData() override;

private:
    void OnClose();

    KWndShadow m_Shadow;
    KWndButton m_StartBtn;
    KWndButton m_CloseBtn;
    KWndText64 m_StatusText;
    KWndText512 m_GuideUseText;
    KWndText256 m_NoteText;
    KWndText64 m_TimeRemainText;
};
