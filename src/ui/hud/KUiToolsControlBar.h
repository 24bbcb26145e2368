// The two HUD strips whose buttons come from fixed scheme files, each button of a registered class. Engine thread
// only.
//
//     \Ui\Ui3\UiToolsControlBar.ini   [Main] Button0=Sec ...   [Sec] ClassType=Player_Items ...
#pragma once

#include "widgets/control/KWndToolBar.h"
#include "widgets/window/KGameWindow.h"

/// What both bars share: a fixed file, the topmost layer, every button refreshed on every heartbeat.
template <class Self>
class KUiControlBar : public KGameWindow<Self, KWndToolBar> {
public:
    /// Shows the bar, making it first if need be.
    static Self* OpenWindow()
    {
        Self* pSelf = KGameWindow<Self, KWndToolBar>::Create();
        if (pSelf)
            pSelf->Show();
        return pSelf;
    }
    /// Always destroys.
    static void CloseWindow() { KGameWindow<Self, KWndToolBar>::CloseWindow(true); }

    /// Puts the bar back where its file says.
    static void DefaultScheme()
    {
        Self* pSelf = Self::m_pSelf;
        if (!pSelf)
            return;
        if (const auto pIni = Wnd_OpenScheme({}, Self::kFile))
            pSelf->SetPosition(pIni->GetInteger("Main", "Left"), pIni->GetInteger("Main", "Top"), false);
    }

    void Breathe() override { KWndToolBar::UpdateData(); }

protected:
    KUiControlBar() : KGameWindow<Self, KWndToolBar>({.file = Self::kFile, .layer = WL_TOPMOST}) {}
    void Initialize() override { this->Hide(); }
};

class KUiToolsControlBar : public KUiControlBar<KUiToolsControlBar> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiToolsControlBar.ini";

    /// Within its parent; 0, 0 without the bar.
    static void GetPos(int* x, int* y);
    static void Pause();
    static void Save();
    static void Rec();
};

class KUiHeaderControlBar : public KUiControlBar<KUiHeaderControlBar> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiHeaderControlBar.ini";
};
