// Writes the files of one map region (see scene/place/RegionFile.h). Positions are map units. Any thread.
#pragma once

#include "scene/place/RegionFile.h"

namespace testbed {

/// A still picture of `size` pixels that stands with the middle of its lower edge at `foot`.
KBuildinObj PointObject(std::string_view sprite, tagPOINT foot, tagSIZE size);
/// A sprite that plays its frames with its centre at `foot`.
KBuildinObj AnimatedObject(std::string_view sprite, tagPOINT foot, tagSIZE size);
/// A wall that stands on the line from `left` to `right`, and is `height` pixels high. Its picture is WallPictureSize
/// and shows the wall slanting as the line does. `manner` is SPBIO_P_SORTMANNER_LINE or SPBIO_P_SORTMANNER_TREE.
KBuildinObj WallObject(std::string_view sprite, tagPOINT left, tagPOINT right, int height, SPBIO_PROPS_LIST manner);
tagSIZE WallPictureSize(tagPOINT left, tagPOINT right, int height);
KSPRCoverGroundObj CoverObject(std::string_view sprite, tagPOINT leftTop, tagSIZE size, int frame = 0);

/// An object of the game (a lamp, a sound) that the map itself places.
struct MapObject {
    int nTemplateID = 0;
    tagPOINT position{};
    int nState = 0;
    int nDir = -1; ///< of 64; negative keeps the template's
    std::string script;
};

struct RegionWriter {
    struct Tile {
        int column = 0; ///< 0 to 15, like the row
        int row = 0;
        std::string sprite;
        int frame = 0;
    };

    /// Each section is also the content of its loose file. One that has nothing to say is empty.
    Bytes ObstacleSection() const;
    Bytes MapObjectSection() const;
    Bytes GroundSection() const;
    Bytes BuildinSection() const;
    /// The combined file.
    Bytes Build() const;

    ObstacleGrid obstacles{};
    std::vector<MapObject> mapObjects;
    std::vector<Tile> tiles;
    std::vector<KSPRCoverGroundObj> covers;
    std::vector<KBuildinObj> objects; ///< of any sort manner, in any order
    std::vector<KBuildinObj> aboveHead;
    std::vector<KBuildInLightInfo> lights;
};

/// A combined file of any sections, in the order of SCENE_FILE_INDEX.
Bytes CombineRegionSections(const std::vector<Bytes>& sections);

} // namespace testbed
