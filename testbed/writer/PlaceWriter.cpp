/*
 * Builds a map in memory as a grid of regions and turns it into named files. The constructor fixes
 * which regions exist; the filling methods then sort content into them by position, and a point
 * outside the grid throws. Files reads the result without changing it, so it can be called again
 * after more has been added, and AddTo passes the same files to an archive.
 */
#include "testbed/writer/PlaceWriter.h"

#include "base/container/ByteWriter.h"
#include "testbed/writer/ArchiveWriter.h"

#include <stdexcept>

namespace testbed {

PlaceWriter::PlaceWriter(int id, std::string folder, tagRECT regions)
    : m_Id(id), m_Folder(std::move(folder)), m_Rect(regions)
{
    // Right and bottom are inclusive: a rect of 0, 0, 1, 1 makes four regions, each present even
    // if nothing is ever put in it.
    for (int y = regions.top; y <= regions.bottom; ++y) {
        for (int x = regions.left; x <= regions.right; ++x)
            m_Regions.try_emplace({x, y});
    }
}

tagRECT PlaceWriter::Bounds() const
{
    const tagPOINT first = RegionLeftTop({m_Rect.left, m_Rect.top});
    // One past the last region, because the rect is inclusive while the end of the returned bounds
    // is not part of the map.
    const tagPOINT end = RegionLeftTop({m_Rect.right + 1, m_Rect.bottom + 1});
    return {first.x, first.y, end.x, end.y};
}

RegionWriter& PlaceWriter::RegionAt(tagPOINT point)
{
    const tagPOINT index = RegionIndexOf(point);
    const auto region = m_Regions.find({index.x, index.y});
    // The sign is tested besides the lookup, so a negative point is refused whatever index it
    // yields.
    if (region == m_Regions.end() || point.x < 0 || point.y < 0)
        throw std::out_of_range(fmt::format("({}, {}) lies outside the map {}", point.x, point.y, m_Folder));
    return region->second;
}

void PlaceWriter::FillGround(const std::function<TileSprite(tagPOINT)>& tileAt)
{
    constexpr int kTilesPerSide = RWPP_AREGION_WIDTH / kRegionCellSize;
    for (auto& [index, region] : m_Regions) {
        const tagPOINT corner = RegionLeftTop({index.first, index.second});
        region.tiles.clear();
        for (int row = 0; row < kTilesPerSide; ++row) {
            for (int column = 0; column < kTilesPerSide; ++column) {
                // A row steps down two cells for each cell a column steps right: column 3 of row 2
                // asks for the point 3 cells right of and 4 cells below the corner. An empty
                // sprite name leaves that place without a tile.
                TileSprite tile = tileAt({corner.x + column * kRegionCellSize, corner.y + row * 2 * kRegionCellSize});
                if (!tile.sprite.empty())
                    region.tiles.push_back({column, row, std::move(tile.sprite), tile.frame});
            }
        }
    }
}

void PlaceWriter::AddCover(const KSPRCoverGroundObj& cover)
{
    RegionAt({cover.nPositionX, cover.nPositionY}).covers.push_back(cover);
}

void PlaceWriter::AddObject(const KBuildinObj& object)
{
    RegionAt({object.oPos1.x, object.oPos1.y}).objects.push_back(object);
}

void PlaceWriter::AddAboveHead(const KBuildinObj& object)
{
    RegionAt({object.oPos1.x, object.oPos1.y}).aboveHead.push_back(object);
}

void PlaceWriter::AddLight(const KBuildInLightInfo& light)
{
    RegionAt({light.oPos.x, light.oPos.y}).lights.push_back(light);
}

void PlaceWriter::AddMapObject(const MapObject& object)
{
    RegionAt(object.position).mapObjects.push_back(object);
}

void PlaceWriter::Block(const tagRECT& area, uint32_t cell)
{
    // The start is rounded down to a cell edge and the end is exclusive, so every cell the area
    // touches is set. If cells were 10 wide, left 25 and right 41 would give x = 20, 30 and 40. An
    // area that leaves the map throws midway, and cells already set stay set.
    for (int y = area.top - area.top % kRegionCellSize; y < area.bottom; y += kRegionCellSize) {
        for (int x = area.left - area.left % kRegionCellSize; x < area.right; x += kRegionCellSize) {
            ObstacleGrid& grid = RegionAt({x, y}).obstacles;
            grid[x % RWPP_AREGION_WIDTH / kRegionCellSize][y % RWPP_AREGION_HEIGHT / kRegionCellSize] = cell;
        }
    }
}

std::string PlaceWriter::MapListLines() const
{
    std::string lines = fmt::format("{}={}\n", m_Id, m_Folder);
    if (!name.empty())
        lines += fmt::format("{}_name={}\n", m_Id, name);
    if (guildWar)
        lines += fmt::format("{}_TongWar=1\n", m_Id);
    return lines;
}

std::map<std::string, Bytes> PlaceWriter::Files() const
{
    std::map<std::string, Bytes> files;
    // A section without content produces no file, rather than an empty one.
    const auto add = [&](std::string fileName, Bytes content) {
        if (!content.empty())
            files.emplace(std::move(fileName), std::move(content));
    };
    const std::string root = "\\maps\\" + m_Folder;
    // The rect is written in region indices, as given to the constructor, not in the points that
    // Bounds answers.
    const std::string settings = fmt::format("[MAIN]\nrect={},{},{},{}\nIsInDoor={:d}\n", m_Rect.left, m_Rect.top,
                                             m_Rect.right, m_Rect.bottom, indoor);
    add(root + ".wor", ByteWriter().WriteText(settings).Take());
    add(root + "24.jpg", minimapPicture);
    for (const auto& [key, region] : m_Regions) {
        const tagPOINT index{key.first, key.second};
        if (!looseFiles) {
            add(RegionFileName(root, index, kRegionCombinedFile), region.Build());
            continue;
        }
        add(RegionFileName(root, index, kRegionObstacleFile), region.ObstacleSection());
        add(RegionFileName(root, index, "Obj_C.dat"), region.MapObjectSection());
        add(RegionFileName(root, index, kRegionGroundFile), region.GroundSection());
        add(RegionFileName(root, index, kRegionBuildinFile), region.BuildinSection());
    }
    return files;
}

void PlaceWriter::AddTo(ArchiveWriter& archive) const
{
    for (const auto& [fileName, content] : Files())
        archive.Add(fileName, content);
}

} // namespace testbed
