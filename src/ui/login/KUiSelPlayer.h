// The step after the role list. It shows nothing: an account with roles enters the game with its first, and one
// without goes on to create one. Engine thread only.
#pragma once

#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiSelPlayer : public KGameWindow<KUiSelPlayer, KWndMovingImage> {
public:
    KUiSelPlayer() : KGameWindow({.file = {}, .layer = WL_TOPMOST}) {}

    /// Null while a role is being created, and when one has to be.
    static KUiSelPlayer* OpenWindow();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }
    /// "<prefix>_<series>_<gender>_<index>.spr", with the two words in GBK.
    static std::string GetRoleImageName(std::string_view prefix, uint8_t byGender, uint8_t byAttribute, int nIndex);

    void UpdateData() override { m_nSelPlayer = 0; }
    void PaintWindow() override;

private:
    int m_nSelPlayer = -1;
};
