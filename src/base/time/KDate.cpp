#include "base/time/KDate.h"

#include "host/app/Clock.h"

#include <numeric>

namespace {

constexpr int sDayOnMonth[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMonths = 12;
constexpr uint32_t kMinutesPerHour = 60;
constexpr uint32_t kMinutesPerDay = 1440;

KDate MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {static_cast<uint16_t>(year), static_cast<uint16_t>(month),  static_cast<uint16_t>(day),
            static_cast<uint16_t>(hour), static_cast<uint16_t>(minute), static_cast<uint16_t>(second)};
}

bool IsValid(int month, int day)
{
    return month >= 1 && month <= kMonths && day != 0;
}

/// Moves `date` on to each next boundary that the remaining `minutes` reach.
template <class Next>
void StepWhileCovered(KDate& date, uint32_t& minutes, Next next)
{
    for (;;) {
        const KDate boundary = next(date);
        const uint32_t distance = g_Date2Mn(boundary) - g_Date2Mn(date);
        // There is no month after December: the year step has already shown that the gap ends before it.
        if (distance > minutes || !IsValid(boundary.uMonth, boundary.uDay))
            return;
        minutes -= distance;
        date = boundary;
    }
}

} // namespace

KDate g_GetDate()
{
    const std::tm now = host::LocalTime();
    return MakeDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
}

uint32_t g_Date2Mn(int year, int month, int day, int hour, int minute)
{
    if (!IsValid(month, day))
        return 0;
    const bool afterLeapDay = year % 4 == 0 && month >= 3;
    const int64_t days = int64_t{year} * 365 + (int64_t{year} - 1997) / 4 - 730000 +
                         std::accumulate(sDayOnMonth, sDayOnMonth + month, 0) + day - (afterLeapDay ? 0 : 1);
    return static_cast<uint32_t>(days * kMinutesPerDay + int64_t{hour} * kMinutesPerHour + minute);
}

uint32_t g_Date2Mn(const KDate& date)
{
    return g_Date2Mn(date.uYear, date.uMonth, date.uDay, date.uHour, date.uMin);
}

uint32_t g_GetDateMn()
{
    return g_Date2Mn(g_GetDate());
}

KDate g_CalcGapDate(uint32_t minutes, const KDate& start)
{
    // A start with a month outside 1 to 12 or a day of 0 has no minute count (it reads as 0), so every step from it
    // would measure a wrapped distance and land on a nonsense date; such a start counts from 1 January of its year.
    KDate date = IsValid(start.uMonth, start.uDay) ? start : MakeDate(start.uYear, 1, 1);
    StepWhileCovered(date, minutes, [](KDate d) { return MakeDate(d.uYear + 1, 1, 1); });
    StepWhileCovered(date, minutes, [](KDate d) { return MakeDate(d.uYear, d.uMonth + 1, 1); });
    StepWhileCovered(date, minutes, [](KDate d) { return MakeDate(d.uYear, d.uMonth, d.uDay + 1); });
    StepWhileCovered(date, minutes, [](KDate d) { return MakeDate(d.uYear, d.uMonth, d.uDay, d.uHour + 1); });
    date.uMin = static_cast<uint16_t>(date.uMin + minutes);
    return date;
}
