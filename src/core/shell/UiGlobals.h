/// The few values that the scene, the core and the windows all touch. Engine thread.
#pragma once

#include "base/time/KTimer.h"
#include "core/shell/GameRecords.h"

/// The folder of the app's own interface pictures, without a separator at its end.
inline constexpr char m_sUiLink[] = "PWRM_Ui";
inline constexpr char _language_FontPath[] = "fonts/times.ttf";
inline constexpr char _language_BMFontPath[] = "fonts/font_s8_18.fnt";

/// Started with the core.
extern KTimer timerStart;
/// The character that was last tapped; its nIndex is 0 when there is none.
extern KUiPlayerItem m_SelectPlayer;
/// The player is casting by hand, so neither the auto-play nor the route follower may move him.
extern bool g_bIsForceUseCustomSkill;
