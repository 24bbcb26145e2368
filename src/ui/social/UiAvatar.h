// The portrait picker: up to 35 portraits in rows of ten, a frame over the chosen one, and Confirm and Cancel. The
// status window opens it from its portrait and is told the new number. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class UiAvatar : public KGameWindow<UiAvatar, KWndImage> {
public:
    static constexpr int kFaces = 35;
    static constexpr int kFacesInRow = 10;
    /// The scheme is the same whatever the scheme folder.
    static constexpr std::string_view kScheme = R"(\Ui\Ui3\UiAvatar.ini)";

    UiAvatar();

    /// Every opening loads the portraits again and forgets the choice.
    void UpdateData() override;
    /// Loads the portraits and keeps the choice.
    void UpdateImage();
    void OnSelected(int k);
    void OnConfirm();
    /// The frame over the chosen portrait moves on by a frame each time.
    void PaintWindow() override;

    /// 1 to 35; 0 none.
    int SelectedImage() const { return m_SelectedImg; }

    KWndButton m_CloseBtn;
    KWndButton m_Confirm;
    std::array<KWndButton, kFaces> m_Face;
    KWndImage m_SelectImg;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;

    int m_SelectedImg = 0;
};
