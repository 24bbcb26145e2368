// The sample maps. Places are given from the point of arrival, in map pixels.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/sample/MapWindows.h"
#include "testbed/sample/SampleGround.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/sample/Scenery.h"
#include "testbed/writer/PlaceWriter.h"

#include <random>

namespace testbed {
namespace {

constexpr tagPOINT kTileSize{32, 64};
// One minimap pixel covers 16 by 32 map pixels, so a ground tile of 32 by 64 becomes a square of 2
// by 2.
constexpr tagPOINT kMinimapScale{16, 32};

double Distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Builds one map and its minimap together. The constructor lays the ground and plants the rim,
// then come the places chosen by hand, then Scatter, which keeps clear of what was put before it,
// and AddTo last. Places of type Point are relative to the arrival; tagPOINT values are absolute
// map pixels.
class MapBuilder {
public:
    // The last region is inclusive, hence the minus one. The ground is filled before the rim is
    // planted, so that the tiles do not paint over the bamboo's dots on the minimap.
    explicit MapBuilder(const SampleMap& map)
        : m_Arrival(AreaOf(map.id).arrival),
          m_Place(map.id, map.path,
                  {AreaOf(map.id).firstRegionX, AreaOf(map.id).firstRegionY,
                   AreaOf(map.id).firstRegionX + kRegionColumns - 1, AreaOf(map.id).firstRegionY + kRegionRows - 1}),
          m_Ground(GroundOf(map.id)), m_Pond(m_Ground.pond.x, m_Ground.pond.y), m_Dice(map.id)
    {
        m_Place.name = ToGameText(map.name);
        m_Place.FillGround([this](tagPOINT corner) { return LayTile(corner); });
        CloseRim();
    }

    // Puts the prop without asking whether the place is free, which is Scatter's task. The blocked
    // box ends 16 pixels above the foot: a footprint of 60 by 40 at foot (1000, 2000) blocks x 970
    // to 1030 and y 1944 to 1984. A width of zero blocks nothing.
    void Put(const Prop& prop, Point place)
    {
        const tagPOINT foot = ToMap(place);
        m_Place.AddObject(PointObject(prop.sprite, foot, prop.size));
        const auto [width, depth] = prop.footprint;
        if (width > 0)
            m_Place.Block({foot.x - width / 2, foot.y - 16 - depth, foot.x + width / 2, foot.y - 16});
        m_Taken.push_back(place);
        m_Minimap.Circle(ToMinimap(foot), 1.5 + width / 60.0).Fill(width > 100 ? 0xA8503A : 0x2C5A24);
    }

    void PutWall(Point start, int lengths)
    {
        for (int i = 0; i < lengths; ++i) {
            const Point place = start + Point(kWallRun.x, kWallRun.y) * i;
            const tagPOINT left = ToMap(place);
            const tagPOINT right{left.x + kWallRun.x, left.y + kWallRun.y};
            m_Place.AddObject(WallObject(kWallSprite, left, right, kWallHeight, SPBIO_P_SORTMANNER_LINE));
            for (int x = left.x; x < right.x; x += 16) {
                // The wall may run aslant, so it is blocked in steps of 16 pixels, each box 32
                // high and centred on the wall's line at its left edge. One box over the whole
                // length would also close the ground beside it.
                const int y = left.y + (x - left.x) * kWallRun.y / kWallRun.x;
                m_Place.Block({x, y - 16, x + 16, y + 16});
            }
            m_Taken.push_back(place + Point(kWallRun.x, kWallRun.y) * 0.5);
            m_Minimap.Line({ToMinimap(left), ToMinimap(right)}).Stroke(0xC8C4B4, 1.5);
        }
    }

    /// The scenery and the walls that the map's ground names.
    void PutByHand()
    {
        for (const PlacedProp& placed : m_Ground.props)
            Put(*placed.prop, Point(placed.at.x, placed.at.y));
        for (const PlacedWall& wall : m_Ground.walls)
            PutWall(Point(wall.start.x, wall.start.y), wall.lengths);
    }

    /// Tries that many random places, and takes those that are free.
    void Scatter(const Prop& prop, int tries)
    {
        const tagRECT bounds = m_Place.Bounds();
        for (int i = 0; i < tries; ++i) {
            const int x = bounds.left + static_cast<int>(m_Dice() % (bounds.right - bounds.left - 400)) + 200;
            const int y = bounds.top + static_cast<int>(m_Dice() % (bounds.bottom - bounds.top - 600)) + 300;
            const Point place(x - m_Arrival.x, y - m_Arrival.y);
            if (IsFree(place))
                Put(prop, place);
        }
    }

    /// Answers the map's lines of the map list.
    std::string AddTo(Content& content)
    {
        // Props and walls draw on the minimap as they are put, so it is encoded only here, once
        // nothing more will be added.
        m_Place.minimapPicture = WriteJpeg(m_Minimap.ToImage());
        for (const auto& [name, bytes] : m_Place.Files())
            content.Add(name, bytes);
        return m_Place.MapListLines();
    }

private:
    tagPOINT ToMap(Point place) const
    {
        return {m_Arrival.x + static_cast<int>(place.x), m_Arrival.y + static_cast<int>(place.y)};
    }

    Point ToMinimap(tagPOINT point) const
    {
        const tagRECT bounds = m_Place.Bounds();
        return Point(point.x - bounds.left, point.y - bounds.top).Scaled(1.0 / kMinimapScale.x, 1.0 / kMinimapScale.y);
    }

    /// A square with two winding roads through it.
    bool IsRoad(Point place, double margin = 0) const { return testbed::IsRoad(m_Ground, place.x, place.y, margin); }

    bool IsPond(Point place, double margin = 0) const { return Distance(place, m_Pond) < 190 + margin; }

    bool IsFree(Point place) const
    {

        // A tall picture also hides the ground above its foot.
        const bool bByBoars = std::ranges::any_of(kBoarHomes, [&](Spot home) {
            return Distance(place, Point(home.x - kArrival.x, home.y - kArrival.y + 150)) < 250;
        });
        return !IsRoad(place, 90) && !IsPond(place, 90) && !IsInTheOpen(place.x, place.y) && !bByBoars &&
               std::ranges::none_of(m_Taken, [&](Point taken) { return Distance(place, taken) < 230; });
    }

    // Reads the road and the pond at the tile's four corners into bits: 1 top left, 2 top right, 4
    // bottom left, 8 bottom right. With both lower corners in the pond, pond is 12; the tile is
    // blocked and takes its frame from the pond's sheet.
    PlaceWriter::TileSprite LayTile(tagPOINT corner)
    {
        int road = 0;
        int pond = 0;
        for (int i = 0; i < 4; ++i) {
            const Point place(corner.x + i % 2 * kTileSize.x - m_Arrival.x,
                              corner.y + i / 2 * kTileSize.y - m_Arrival.y);
            road |= IsRoad(place) << i;
            pond |= IsPond(place) << i;
        }
        if (std::popcount<unsigned>(pond) >= 2)
            m_Place.Block({corner.x, corner.y, corner.x + kTileSize.x, corner.y + kTileSize.y});
        m_Minimap.Rect(ToMinimap(corner), {2, 2}).Fill(pond ? kPondColour : (road ? kRoadColour : kGrassColour));
        return {pond ? kPondSheet : kRoadSheet,
                GroundFrame(pond ? pond : road, corner.x / kTileSize.x, corner.y / kTileSize.y)};
    }

    void CloseRim()
    {
        const auto [left, top, right, bottom] = m_Place.Bounds();
        m_Place.Block({left, top, right, top + kRim.y});
        m_Place.Block({left, bottom - kRim.y, right, bottom});
        m_Place.Block({left, top, left + kRim.x, bottom});
        m_Place.Block({right - kRim.x, top, right, bottom});

        // The bamboo lines the rim around the map's middle, which is not the arrival on every map.
        const Point middle((left + right) / 2.0 - m_Arrival.x, (top + bottom) / 2.0 - m_Arrival.y);
        // Half of the map without its rim. The bamboo stands 40 to 89 pixels beyond it above and
        // below, and 30 to 69 at the sides.
        const Point reach((right - left) / 2.0 - kRim.x, (bottom - top) / 2.0 - kRim.y);
        for (const int side : {-1, 1}) {
            for (double x = -reach.x; x <= reach.x; x += 90)
                Put(kBamboo, middle + Point(x, side * (reach.y + 40.0 + m_Dice() % 50)));
            for (double y = -reach.y; y <= reach.y; y += 130)
                Put(kBamboo, middle + Point(side * (reach.x + 30.0 + m_Dice() % 40), y));
        }
    }

    Spot m_Arrival;
    PlaceWriter m_Place;
    // Must stay declared before m_Pond, which is initialised from it.
    const MapGround& m_Ground;
    Point m_Pond;
    // Seeded with the map's id, so each run scatters the same way; one more draw anywhere shifts
    // the places after it.
    std::minstd_rand m_Dice;
    std::vector<Point> m_Taken;
    // A region of 512 by 1024 map pixels takes 32 by 32 here.
    Canvas m_Minimap{kRegionColumns * 512 / kMinimapScale.x, kRegionRows * 1024 / kMinimapScale.y};
};

// The order of the Scatter calls matters: a new prop needs 230 pixels to each place already taken,
// so trees choose first and bushes get what is left.
std::string AddVillage(Content& content)
{
    MapBuilder map(kVillage);
    map.PutByHand();
    map.Scatter(kTree, 110);
    map.Scatter(kBlossom, 25);
    map.Scatter(kRock, 40);
    map.Scatter(kBush, 160);
    return map.AddTo(content);
}

std::string AddForest(Content& content)
{
    MapBuilder map(kForest);
    map.PutByHand();
    map.Scatter(kRock, 60);
    map.Scatter(kBamboo, 500);
    map.Scatter(kBush, 200);
    return map.AddTo(content);
}

/// A market square around the errand giver and the stall places, with houses beyond it. Automatic play walks straight
/// across it.
std::string AddCity(Content& content)
{
    MapBuilder map(kCity);
    map.PutByHand();
    map.Scatter(kTree, 60);
    map.Scatter(kBlossom, 20);
    map.Scatter(kBush, 60);
    return map.AddTo(content);
}

const Maker kMaps([](Content& content) {
    content.Add(kMapListName, AsBytes("[List]\n" + AddVillage(content) + AddForest(content) + AddCity(content) +
                                      MapWindowListLines()));
});

} // namespace
} // namespace testbed
