// Sends the player along a task's route, or to the nearest service of a kind.
#include "base/math/KRandom.h"
#include "core/npc/Direction.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellItems.h"
#include "core/world/KSubWorld.h"

namespace shell {

namespace {

constexpr int kAutoWalkIsOnText = 1689;
// IsReachableByPortal accepts this map even when the file lists it nowhere.
constexpr int kAlwaysReachableMap = 143;
// What a random choice draws from, whatever the file says.
constexpr int kTownSections = 7;
constexpr int kDistrictSections = 8;

/// How KPlayer::BeginMovePoint goes on.
enum MovePointType { kContinueRoute = 1, kTravelFirst = 2 };

// Ties a move type to its keys in the move-point file and to the kinds of section that are
// searched for it.
struct Service {
    WAYGUIDE_MOVE_TYPE eType;
    // For a counted service this is a prefix: "Shop" leads to ShopCount and then Shop0, Shop1 and
    // so on. Otherwise it is the whole key of the one point.
    std::string_view key;
    bool bCounted; ///< A count with numbered points, not a single point.
    bool bInTowns;
    bool bInDistricts;
};

constexpr Service kServices[] = {
    {WAYGUIDE_MOVE_POINT, "Move", true, true, true},      {WAYGUIDE_SHOP, "Shop", true, true, false},
    {WAYGUIDE_POTION, "Potion", true, true, false},       {WAYGUIDE_HORSE, "Horse", true, true, false},
    {WAYGUIDE_FORGE, "Forge", true, true, false},         {WAYGUIDE_GOLD_TASK, "GoldTask", false, false, true},
    {WAYGUIDE_TONG_TASK, "TongTask", false, true, false}, {WAYGUIDE_STREET_SHOP, "StreetShop", false, true, false},
};

/// The file comes from outside: a wild count must not stall the game.
int ReadCount(std::string_view section, std::string_view key)
{
    constexpr int kMaxCount = 4096;
    return std::clamp(g_MovePointFile.GetInteger(section, key), 0, kMaxCount);
}

std::string SectionName(int nSection)
{
    return fmt::format("map{}", nSection);
}

int MapOfSection(int nSection)
{
    return g_MovePointFile.GetInteger(SectionName(nSection), "MapId");
}

// Sections are numbered in one run, towns first and districts after them. With 7 towns and 8
// districts, a search of districts alone covers 7 to 14. The first section with the map's id wins.
std::optional<int> FindSection(int nMapId, bool bInTowns, bool bInDistricts)
{
    const int nTowns = ReadCount("General", "MainCount");
    const int nEnd = bInDistricts ? nTowns + ReadCount("General", "DistrictCount") : nTowns;
    for (int nSection = bInTowns ? 0 : nTowns; nSection < nEnd; ++nSection) {
        if (MapOfSection(nSection) == nMapId)
            return nSection;
    }
    return std::nullopt;
}

bool IsReachableByPortal(int nMapId)
{
    for (int nExtra = ReadCount("General", "ExtraCount") - 1; nExtra >= 0; --nExtra) {
        if (g_MovePointFile.GetInteger("General", fmt::format("Extra{}", nExtra)) == nMapId)
            return true;
    }
    // The optional is tested for holding a section, not for its number, so a match in section 0
    // counts.
    return nMapId == kAlwaysReachableMap || FindSection(nMapId, true, false);
}

int CountPoints(int nSection, const Service& service)
{
    return ReadCount(SectionName(nSection), fmt::format("{}Count", service.key));
}

tagPOINT ReadPoint(int nSection, std::string_view key)
{
    tagPOINT point{};
    g_MovePointFile.GetInteger2(SectionName(nSection), key, point.x, point.y);
    return point;
}

/// (0, 0) when the section has none.
tagPOINT NearestPoint(int nSection, const Service& service)
{
    if (!service.bCounted)
        return ReadPoint(nSection, service.key);

    // Stays (0, 0) when the count is 0. Of two points equally far away the first is kept, as only
    // a smaller distance replaces it.
    tagPOINT nearest{};
    int nLeast = std::numeric_limits<int>::max();
    for (int nPoint = 0, nCount = CountPoints(nSection, service); nPoint < nCount; ++nPoint) {
        const tagPOINT point = ReadPoint(nSection, fmt::format("{}{}", service.key, nPoint));
        if (const int nDistance = g_GetDistance(MyNpc().GetMpsPos(), point); nDistance < nLeast) {
            nLeast = nDistance;
            nearest = point;
        }
    }
    return nearest;
}

// Builds a guide with a single stop that names the map but no point on it.
void TravelTo(const Service& service, int nMapId)
{
    LocalPlayer().BeginMovePoint(VSimpleTaskGuide{.nPosNum = 1, .nMoveType = service.eType, .nMap = {nMapId}});
}

// Answers true only when the player needs a portal and the first map of the route cannot be
// reached by one.
bool FollowRoute(const VSimpleTaskGuide& guide)
{
    // The count comes with the guide, so it is bounded by the size of the arrays that it indexes.
    const int nPoints = std::min(guide.nPosNum, MAX_GUIDE_POINTS);
    for (int nPoint = 0; nPoint < nPoints; ++nPoint) {
        // The first stop on the current map decides the outcome; later stops on that map are not
        // looked at.
        if (guide.nMap[nPoint] != SubWorld.m_SubWorldID)
            continue;
        // A route already under way is left alone. BeginMovePoint takes over only if stops remain:
        // of 3 stops, index 1 hands the guide on, while index 2 is just walked to.
        if (!HasRoute() && PlanRoute({guide.nMapX[nPoint], guide.nMapY[nPoint]}) && nPoint + 1 < nPoints)
            LocalPlayer().BeginMovePoint(nPoint, guide, kContinueRoute);
        return false;
    }

    // No stop lies on this map, so the player has to travel, and without a portal the attempt ends
    // here.
    if (RequireTownPortal() == 0)
        return false;
    if (!IsReachableByPortal(guide.nMap[0]))
        return true;
    LocalPlayer().BeginMovePoint(0, guide, kTravelFirst);
    return false;
}

// Answers false when the current map has the service or the portal is lacking, and true once a
// section elsewhere has been drawn.
bool GoToService(const Service& service, bool bWalk)
{
    const int nMapId = SubWorld.m_SubWorldID;
    if (const auto section = FindSection(nMapId, service.bInTowns, service.bInDistricts)) {
        // A fighting player who carries a portal and was not told to walk travels by it, even
        // though the map stays the same. Otherwise he walks to the nearest point; an x below 1
        // means that the section has none.
        if (!bWalk && IsFighting() && FindInBag(IsTownPortal))
            TravelTo(service, nMapId);
        else if (const tagPOINT point = NearestPoint(*section, service); point.x >= 1 && !HasRoute())
            PlanRoute(point);
        return false;
    }

    if (RequireTownPortal() == 0)
        return false;
    // Draws 0 to 6 for a service found in towns, and 7 to 14 for one found only in districts.
    const int nSection =
        static_cast<int>(service.bInTowns ? g_Random(kTownSections) : g_Random(kDistrictSections) + kTownSections);
    // A counted service needs at least one point in the drawn section. A single-point one is
    // checked only for a map id, so its point may still be missing.
    if ((service.bCounted ? CountPoints(nSection, service) : MapOfSection(nSection)) >= 1)
        TravelTo(service, MapOfSection(nSection));
    return true;
}

} // namespace

// Answers 1 for a missing guide, for a walk already switched on and for an unknown kind of
// service; otherwise the helper's result becomes 0 or 1.
intptr_t WayGuide(const VSimpleTaskGuide* pGuide, bool bWalk)
{
    if (!pGuide)
        return 1;
    if (LocalPlayer().m_sAutoPlayer.bGoto) {
        LocalPlayer().Msg2Player(kAutoWalkIsOnText, "");
        return 1;
    }

    // It may be the player's own copy, which starting a route overwrites.
    const VSimpleTaskGuide guide = *pGuide;
    if (guide.nMoveType == WAYGUIDE_ROUTE)
        return FollowRoute(guide);
    // The player already stands on the wanted map and did not ask to walk, so there is nothing to
    // start.
    if (guide.nMoveType == WAYGUIDE_MOVE_POINT && !bWalk && guide.nMap[0] == SubWorld.m_SubWorldID)
        return 0;

    const auto* pService = std::ranges::find(kServices, guide.nMoveType, &Service::eType);
    // An unlisted type makes the search stop at the end of the table; the left side is then true,
    // and the end pointer is never dereferenced.
    return pService == std::end(kServices) || GoToService(*pService, bWalk);
}

} // namespace shell
