// The battlefield board: both camps' numbers, the minutes left, the player's own battle values and a ranking of ten.
// News updates it while hidden, so that it is current when the player shows it. Engine thread only.
//
// "\Ui\Ui3\BattleRank.ini": [Main] the board; each text its section; both columns of a row read one section, and the
// points column then lies [Offset] OffsetX (165) right of the count column; the ranking's column c reads
// [TopInfo_c], and line r lies r of its heights below line 0.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

struct BATTLERANK_DATA {
    int32_t nCamp = 0; ///< 2 is Kim; any other Tống
    int32_t nAccum = 0;
    int32_t nPlayer = 0;
    int32_t nNpc = 0;
    int32_t nDie = 0;
    int32_t nLT = 0;
    int32_t nTreasure = 0;
    int32_t nTask = 0;
    char szName[32]{};
};

class UiBattleRank : public KGameWindow<UiBattleRank, KWndShadow> {
public:
    static constexpr int kLines = 10;
    static constexpr int kColumns = 9;
    static constexpr int kCountRows = 5;

    UiBattleRank();

    static UiBattleRank* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy);

    static void UpdateCount(int nTongCount, int nKimCount);
    static void UpdateTime(int nMinute);
    static void UpdateSelfInfo(const VBattleSelfInfo* pInfo);
    static void UpdateRankInfo(const VBRankInfo* pInfo);
    static void ClearRankData();

    void PaintWindow() override {}

    KWndShadow m_LayerColor;
    std::array<KWndShadow, 2> m_LineTab;
    KWndText m_TotalPlayer;
    KWndText pAchievement, pNumber, pAccumulate, pTopText;
    KWndText pPlayer, pNpc, pLienTram, pItems, pTask, pTichLuy;
    /// Players, NPCs, current streak, treasures, tasks: the count column, then the points column.
    std::array<std::array<KWndText, 2>, kCountRows> m_Rows;
    KWndText m_CumulativePoints, m_DeathTimes, m_LienTramNum;
    KWndText timeBattle;
    std::array<std::array<KWndText, kColumns>, kLines> TopInfo;
    std::array<BATTLERANK_DATA, kLines> sBattleData{};
    KWndButton m_CloseBtn;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
};
