// A bare slider in a window. It reports nothing: its owner reads m_pSlideBtn. Engine thread only.
#pragma once

#include "host/widget/Slider.h"
#include "widgets/window/KWndWindow.h"

class KWndSlideButton : public KWndWindow {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    /// These leave the style word alone.
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    int WndProc(uint32_t, uintptr_t, intptr_t, int) override { return 0; }

    host::RefPtr<host::Slider> m_pSlideBtn;
};

/// A slider with the user interface's ball and no track.
host::RefPtr<host::Slider> Wnd_CreateSlider();
