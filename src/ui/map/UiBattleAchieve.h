// The small battle panel: minutes left, points, players killed, the current streak and the player's place in the
// ranking. Any battle news shows it, and it stays until the game's windows close. It breathes while hidden, so that it
// can show itself while the player arranges the controls. Engine thread only.
//
// "UiBattleAchieve.ini" of the scheme folder: [Main] and one section for each text.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

class UiBattleAchieve : public KGameWindow<UiBattleAchieve, KWndImage> {
public:
    UiBattleAchieve();

    static UiBattleAchieve* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy);

    static void ClearData();
    static void ClearRank();
    static void UpdateSelfInfo(const VBattleSelfInfo* pInfo);
    static void UpdateTime(int nMinute, int nSecond);
    static void UpdateRankInfo(const VBRankInfo* pInfo);

    void Breathe() override;

    KWndText pTimeCountDown, pCumulative, pPlayer, pNpc, pLienTram, pRank;
    KWndText m_TimeBattle, m_CumulativePoints, m_PlayerKill, m_NpcKill, m_LienTramNum, m_Rank;
    bool m_bInBattle = false;

private:
    void Initialize() override;
    void ResetTexts();
    static UiBattleAchieve* ShowForNews();
};
