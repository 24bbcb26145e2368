/*
 * Decides how an account goes on after login and builds the file names of role pictures;
 * PaintWindow enters the game once UpdateData has set the role index.
 */
#include "ui/login/KUiSelPlayer.h"

#include "base/text/Literals.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/shell/UiSound.h"

KUiSelPlayer* KUiSelPlayer::OpenWindow()
{
    if (KUiSelNativePlace::GetIfVisible() || KUiNewPlayer::GetIfVisible())
        return nullptr;
    if (int nAdvice = 0; g_LoginLogic.GetRoleCount(nAdvice) <= 0) {
        // No place has the id -1, so the list selects its first.
        KUiSelNativePlace::OpenWindow(-1);
        return nullptr;
    }
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    Wnd_SetExclusive(KGameWindow::OpenWindow());
    return m_pSelf;
}

// Any gender but 0 counts as female. An attribute of 5 or more leaves the series empty, as in
// "p__<gender>_0.spr".
std::string KUiSelPlayer::GetRoleImageName(std::string_view prefix, uint8_t byGender, uint8_t byAttribute, int nIndex)
{
    const std::string_view series[] = {"金"_gbk, "木"_gbk, "水"_gbk, "火"_gbk, "土"_gbk};
    const std::string_view gender = byGender == 0 ? "男"_gbk : "女"_gbk;
    return fmt::format("{}_{}_{}_{}.spr", prefix, byAttribute < std::size(series) ? series[byAttribute] : "", gender,
                       nIndex);
}

void KUiSelPlayer::PaintWindow()
{
    // If the role is refused, the window stays and the next paint tries again.
    if (m_nSelPlayer < 0 || !g_LoginLogic.SelectRole(m_nSelPlayer))
        return;
    KUiConnectInfo::OpenWindow(CI_MI_ENTERING_GAME, LL_S_IN_GAME);
    Destroy();
}
