/*
 * Defines the shared interface globals, with no core shell and hand casting off at first.
 */
#include "core/shell/UiGlobals.h"

#include "core/shell/CoreShell.h"

iCoreShell* g_pCoreShell = nullptr;
KTimer timerStart;
KUiPlayerItem m_SelectPlayer;
bool g_bIsForceUseCustomSkill = false;
