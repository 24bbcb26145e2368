#include "ui/dialog/KUiHelper.h"

#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"

#include "base/text/Literals.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/MapModes.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatCentre.h"

KUiHelper::KUiHelper() : KGameWindow({.file = "简单帮助界面.ini"_gbk, .layer = WL_TOPMOST, .bSchemeFirst = true}) {}

KUiHelper* KUiHelper::OpenWindow(bool bShow)
{
    if (bShow)
        return KGameWindow::OpenWindow();
    Create()->Hide();
    return m_pSelf;
}

void KUiHelper::Select(std::string_view imageKey)
{
    ms_ImageKey = imageKey;
    LoadScheme(Wnd_Shell().GetSchemeFolder());
}

std::unique_ptr<KIniFile> KUiHelper::OpenScheme(std::string_view folder) const
{
    auto pIni = KGameWindow::OpenScheme(folder);
    if (!pIni || ms_ImageKey.empty())
        return pIni;
    if (const std::string image = pIni->GetString("Main", ms_ImageKey); !image.empty())
        pIni->WriteString("Main", "Image", image);
    return pIni;
}

void KUiHelper::Show()
{
    KUiHeaderControlBar::DefaultScheme();
    KUiToolsControlBar::DefaultScheme();
    MapSetMode(MINIMAP_M_BRIEF_PIC);
    KUiMiniMap::LoadScheme();
    // Only hidden: it holds the friend lists.
    KUiChatCentre::CloseWindow(false);
    UiCloseWndsInGame(false);
    KWndImage::Show();
    KShortcutKeyCentre::Enable(false);
    m_bCommandsOff = true;
}

void KUiHelper::Hide()
{
    KWndImage::Hide();
    // The HUD's buttons run through the commands too.
    if (std::exchange(m_bCommandsOff, false) && UiIsInGame()) {
        KShortcutKeyCentre::Enable(true);
        // Showing closed the game's windows, and with them the skill panel and its move stick, which the player
        // cannot open himself.
        if (!KUiSkillControl::GetIfVisible())
            KUiSkillControl::OpenWindow();
    }
}
