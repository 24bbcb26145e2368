// Writes a whole map: its place file, its regions, its minimap picture and its lines of the map list. Things are added
// by their position in map units and filed into the region that holds it. Any thread.
//
//     PlaceWriter town(1, "town", {100, 100, 105, 103});
//     town.FillGround([](tagPOINT) { return PlaceWriter::TileSprite{R"(\spr\grass.spr)"}; });
//     town.AddObject(PointObject(R"(\spr\tree.spr)", {51500, 103000}, {96, 160}));
//     town.AddTo(archive);
//     archive.Add(kMapListName, "[List]\n" + town.MapListLines());
#pragma once

#include "testbed/writer/RegionWriter.h"

#include <functional>
#include <map>

namespace testbed {

class ArchiveWriter;

inline constexpr std::string_view kMapListName = R"(\settings\MapList.ini)";

class PlaceWriter {
public:
    struct TileSprite {
        std::string sprite; ///< empty leaves the tile bare
        int frame = 0;
    };

    /// `folder` lies below "\maps". `regions` holds the first and last column and row.
    PlaceWriter(int id, std::string folder, tagRECT regions);

    /// The whole map in map units; right and bottom are outside it.
    tagRECT Bounds() const;
    /// Throws for a point outside the map.
    RegionWriter& RegionAt(tagPOINT point);

    /// Asks for every tile, by its left top. A tile covers 32 x 64 map units.
    void FillGround(const std::function<TileSprite(tagPOINT)>& tileAt);
    void AddCover(const KSPRCoverGroundObj& cover);
    void AddObject(const KBuildinObj& object);
    void AddAboveHead(const KBuildinObj& object);
    void AddLight(const KBuildInLightInfo& light);
    void AddMapObject(const MapObject& object);
    /// Sets every cell that the area touches; its right and bottom are outside it.
    void Block(const tagRECT& area, uint32_t cell = ObstacleCell(Obstacle_Normal, Obstacle_Full));

    /// For the section "List" of kMapListName.
    std::string MapListLines() const;
    /// Every file of the map, by its game name.
    std::map<std::string, Bytes> Files() const;
    void AddTo(ArchiveWriter& archive) const;

    std::string name; ///< shown to the player; without one, the folder is
    bool indoor = false;
    bool guildWar = false;
    bool looseFiles = false; ///< a file for each section, in place of the combined ones
    /// A JPEG with one pixel for each 16 x 32 map units. Without it the map has no minimap.
    Bytes minimapPicture;

private:
    int m_Id;
    std::string m_Folder;
    tagRECT m_Rect;
    std::map<std::pair<int, int>, RegionWriter> m_Regions; ///< by column and row
};

} // namespace testbed
