// The two HUD strips whose buttons come from fixed scheme files, each button of a registered class. Engine thread
// only.
//
//     \Ui\Ui3\UiToolsControlBar.ini   [Main] Button0=Sec ...   [Sec] ClassType=Player_Items ...
//                                     [Select_Menu_Emoji] PosX, PosY (from the bar's corner), FontSize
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

    /// Puts the bar back where its file places it on this screen, with its anchors and offsets.
    static void DefaultScheme()
    {
        Self* pSelf = Self::m_pSelf;
        if (!pSelf)
            return;
        if (const auto pIni = Wnd_OpenScheme({}, Self::kFile))
            pSelf->PlaceAsScheme(*pIni, "Main");
    }

    void Breathe() override { KWndToolBar::UpdateData(); }

protected:
    KUiControlBar() : KGameWindow<Self, KWndToolBar>({.file = Self::kFile, .layer = WL_TOPMOST}) {}
    void Initialize() override { this->Hide(); }
};

class KUiToolsControlBar : public KUiControlBar<KUiToolsControlBar> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiToolsControlBar.ini";
    /// The caller parameter of the emote menu.
    static constexpr uint32_t kEmojiMenu = 2;

    KUiToolsControlBar();

    /// Opens the menu of emotes aimed at `target`; nothing for no one or for the player himself. x and y are unused.
    void SelectEmoji(std::string_view target, int x, int y);
    /// Answers 0 to everything.
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    /// Within its parent; 0, 0 without the bar.
    static void GetPos(int* x, int* y);
    static void Pause();
    static void Save();
    static void Rec();

private:
    void OnSchemeLoaded(const KIniFile& ini) override;

    float m_fEmojiX = 0;
    float m_fEmojiY = 0;
    int m_nEmojiFont = 0;
};

class KUiHeaderControlBar : public KUiControlBar<KUiHeaderControlBar> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiHeaderControlBar.ini";
};
