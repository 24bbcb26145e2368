// The boss bar: shows itself while a gold boss is near the player, and tells its buttons the boss's name and life.
// It keeps one boss, checks it every heartbeat and looks for the nearest every tenth, or at once when the boss is lost.
// It breathes while hidden. Engine thread only.
//
// "UiFightBoss.ini" of the scheme folder: [Main] the bar with its buttons, and "Range" in world units (1000).
#pragma once

#include "widgets/control/KWndToolBar.h"
#include "widgets/window/KGameWindow.h"

class KUiFightBoss : public KGameWindow<KUiFightBoss, KWndToolBar> {
public:
    static constexpr int kDefaultRange = 1000;

    KUiFightBoss();

    static KUiFightBoss* OpenWindow();
    static void CloseWindow();
    /// 0 without the bar or a boss.
    static int GetBossInfo(const char*& pName, int& nLife, int& nLifeMax);

    static bool IsBossValid(int nNpcIdx, int nPlayerX, int nPlayerY, int nRange);
    int FindNearestGoldBoss() const;

    void Breathe() override;

    int m_nBossIdx = 0;
    int m_nBossID = 0;
    int m_nRange = kDefaultRange;
    int m_nScanTick = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Lose();
};
