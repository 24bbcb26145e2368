// The game menu that the HUD's option button toggles: continue, options, back to the server list, help, offline
// training and the editor of control positions. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiESCDlg : public KGameWindow<KUiESCDlg, KWndMovingImage> {
public:
    KUiESCDlg();

    /// Plays the sound on every opening, and moves the newcomer guide on when it waits for this menu.
    static KUiESCDlg* OpenWindow();
    /// The option button: opens a hidden menu, hides a shown one.
    static void Toggle();

    KWndButton m_ContinueGameBtn, m_ExitGameBtn, m_OptionsBtn, m_OffLineBtn, m_HelpBtn, m_CustomPostion;

private:
    void Initialize() override;
    void AdvanceGuide();
    void OnClickButton(KWndWindow* pWnd);
    static void ExitToServerList();
};
