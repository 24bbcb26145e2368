/*
 * Keeps one pin on the map, as the server last sent it, and shows the player where it is.
 * MapPinClientRecv replaces the pin; the painting functions and the mini map's query first ask
 * IsPinHere, which ties it to the character that received it and to the current map. The ground
 * pass paints the marks and the arrow, the top pass the name and the distance.
 */
#include "core/player/MapPin.h"

#include "base/state/GameState.h"
#include "base/time/KTimer.h"
#include "core/npc/Direction.h"
#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"

#include <cmath>
#include <numbers>

namespace {

constexpr uint8_t kSetPin = 1;
/// From here on, the player is shown the way.
constexpr int kFarDistance = 96;

struct Pin {
    bool bOn = false;
    uint32_t dwNpcID = 0; ///< The character that received it.
    int nMapID = 0;
    tagPOINT point{};
    // One byte longer than the field in the message, so a name that fills the field still has room
    // for a terminating zero.
    char szName[sizeof(MAPPIN_SYNC::szName) + 1]{};
};

// The frame count is fetched at the first painting and then kept, even when it is 0. The test for
// a positive count also prevents a division by zero. With 4 frames, uFrame 10 shows frame 2.
struct Picture {
    void Paint(uint32_t uFrame, tagPOINT point)
    {
        if (!nFrames)
            nFrames = player::CountFrames(sprite);
        if (*nFrames > 0)
            player::PaintMark(sprite, static_cast<int>(uFrame % static_cast<uint32_t>(*nFrames)), point);
    }

    std::string_view sprite;
    std::optional<int> nFrames{};
};

Pin s_Pin;
Picture s_Ring{R"(\spr\Ui3\MapPin\ring.spr)"};
Picture s_Beam{R"(\spr\Ui3\MapPin\beam.spr)"};
Picture s_Arrow{R"(\spr\Ui3\MapPin\arrow.spr)"};

bool IsPinHere()
{
    if (!s_Pin.bOn || !m_bIsPlayerInGame || !LocalPlayer().HasBody())
        return false;
    // Another character switches the pin off for good. Another map merely hides it, and it shows
    // again on return.
    s_Pin.bOn = s_Pin.dwNpcID == LocalPlayer().Body().m_dwID;
    return s_Pin.bOn && s_Pin.nMapID == SubWorld.m_SubWorldID;
}

bool IsInSight(tagPOINT own)
{
    constexpr int kSightX = 1600;
    constexpr int kSightY = 2400;
    // The 64-bit difference cannot overflow, however far apart the points are. The limits are
    // exclusive: 1599 is in sight, 1600 is not.
    return std::abs(int64_t{s_Pin.point.x} - own.x) < kSightX && std::abs(int64_t{s_Pin.point.y} - own.y) < kSightY;
}

/// The arrow's sprite holds four phases of 32 headings, which start at the x axis.
uint32_t ArrowFrame(tagPOINT own, uint32_t uTime)
{
    constexpr uint32_t kHeadings = 32;
    constexpr uint32_t kPhases = 4;
    constexpr uint32_t kPhaseTime = 120;
    const double fAngle =
        std::atan2(static_cast<double>(s_Pin.point.y) - own.y, static_cast<double>(s_Pin.point.x) - own.x);
    // Adding a full turn makes the value positive before the cast to unsigned, and the remainder
    // below takes the turn out again. A pin straight along positive y gives (0.25 + 1) * 32 = 40,
    // so heading 8. At time 250 the phase is 2, and the frame is 2 * 32 + 8 = 72.
    const auto uHeading = static_cast<uint32_t>(std::lround((fAngle / (2 * std::numbers::pi) + 1) * kHeadings));
    return uTime / kPhaseTime % kPhases * kHeadings + uHeading % kHeadings;
}

} // namespace

void MapPinClientRecv(ByteSpan message)
{
    const auto sync = ByteReader(message).Read<MAPPIN_SYNC>();
    // An unreadable message leaves the present pin standing.
    if (!sync)
        return;
    // Any command other than kSetPin stores a pin that is off.
    s_Pin = {sync->byCmd == kSetPin, LocalPlayer().Body().m_dwID, sync->nMapID, {sync->nX, sync->nY}};
    SetField(s_Pin.szName, FieldText(sync->szName));
}

void MapPinPaintGround()
{
    constexpr uint32_t kRingFrameTime = 70;
    constexpr uint32_t kBeamFrameTime = 80;
    if (!IsPinHere())
        return;

    const tagPOINT own = LocalPlayer().Body().GetMpsPos();
    const uint32_t uTime = g_timeGetTime();
    if (IsInSight(own)) {
        s_Ring.Paint(uTime / kRingFrameTime, s_Pin.point);
        s_Beam.Paint(uTime / kBeamFrameTime, s_Pin.point);
    }
    // Independent of the sight test, so the marks and the arrow can appear together. The arrow
    // stands at the player, not at the pin.
    if (g_GetDistance(own, s_Pin.point) >= kFarDistance)
        s_Arrow.Paint(ArrowFrame(own, uTime), own);
}

void MapPinPaintTop()
{
    constexpr uint32_t kColor = 0xFFF4E0A6;
    constexpr int kNameAbove = 344;
    constexpr int kDistanceBelow = 128;
    constexpr int kStepLength = 64;
    if (!IsPinHere())
        return;

    const tagPOINT own = LocalPlayer().Body().GetMpsPos();
    const std::string_view name = FieldText(s_Pin.szName);
    if (!name.empty() && IsInSight(own))
        player::PaintLabel(name, {s_Pin.point.x, s_Pin.point.y - kNameAbove}, kColor);

    if (const int nDistance = g_GetDistance(own, s_Pin.point); nDistance >= kFarDistance) {
        // The distance is at least 96 here, so the label starts at 1 step; 200 gives 3.
        const int nSteps = nDistance / kStepLength;
        player::PaintLabel(name.empty() ? FormatText("%d bước"_tcvn, nSteps)
                                        : FormatText("%s - %d bước"_tcvn, name, nSteps),
                           {own.x, own.y + kDistanceBelow}, kColor);
    }
}

bool MapPinGetMini(int& nMpsX, int& nMpsY)
{
    // On false the two outputs keep what the caller put in them.
    if (!IsPinHere())
        return false;
    nMpsX = s_Pin.point.x;
    nMpsY = s_Pin.point.y;
    return true;
}
