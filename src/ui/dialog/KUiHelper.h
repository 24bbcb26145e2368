// The help picture: one picture over the whole interface. The shortcut commands are off while it shows, and it goes
// when the in-game windows are closed. Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"
#include "widgets/window/KGameWindow.h"

class KUiHelper : public KGameWindow<KUiHelper, KWndImage> {
public:
    KUiHelper();

    static KUiHelper* OpenWindow(bool bShow);
    static void SelectInterfacePic() { Select({}); }
    static void SelectKeyboardPic() { Select("KeyboardImage"); }
    static void SelectWuxingPic() { Select("WuxingImage"); }

    void Show() override;
    void Hide() override;
    void Breathe() override { NextFrame(); }

private:
    static void Select(std::string_view imageKey);
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void Initialize() override { KWndImage::Hide(); }

    /// The scheme key whose value stands in for "Image", if any.
    static inline std::string_view ms_ImageKey;
    bool m_bCommandsOff = false;
};
