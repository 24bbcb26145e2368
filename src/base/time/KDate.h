// The game's calendar, which counts minutes from 1 January 2000, 00:00 local time. Every fourth year is a leap
// year, as on the servers. Any thread.
#pragma once

#include <cstdint>

struct KDate {
    uint16_t uYear = 0;
    uint16_t uMonth = 0; ///< 1 to 12.
    uint16_t uDay = 0;   ///< From 1.
    uint16_t uHour = 0;
    uint16_t uMin = 0;
    uint16_t uSec = 0;

    bool operator==(const KDate&) const = default;
};

/// The local date and time.
KDate g_GetDate();
/// The minute count of a date; 0 for a month outside 1 to 12 or day 0.
uint32_t g_Date2Mn(int year, int month, int day, int hour, int minute);
uint32_t g_Date2Mn(const KDate& date);
/// The minute count of now.
uint32_t g_GetDateMn();
/// The date that lies `minutes` after `start`.
KDate g_CalcGapDate(uint32_t minutes, const KDate& start);
