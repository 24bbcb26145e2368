// The clock by which pictures animate. It stands still between readings, so that all that is painted together steps
// together. Milliseconds that wrap: compare only differences. Engine thread.
#pragma once

#include <cstdint>

/// The last reading.
extern uint32_t l_Time;

/// Both take a new reading.
uint32_t IR_GetCurrentTime();
void IR_UpdateTime();

/// Steps one frame for each whole interval between `uFlipTime` and the last reading, but stops at the wrap to frame 0.
void IR_NextFrame(int& nFrame, int nTotalFrame, uint32_t uInterval, uint32_t& uFlipTime);

/// Takes a new reading, and answers what is left of an interval that began at `uLastTimer`; 0 outside it.
uint32_t IR_GetRemainTime(uint32_t uInterval, uint32_t uLastTimer);
/// Whether an interval lies between `uLastTimer` and the last reading; if so the stamp moves on by that much.
bool IR_IsTimePassed(uint32_t uInterval, uint32_t& uLastTimer);
