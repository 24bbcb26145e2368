/// The files of one map region. Any thread may read them. Region (34, 12) of the place "\maps\a" is the file
/// "\maps\a\v_012\034_Region_C.dat"; without it, three loose files beside it hold one section each.
///
///   container   uint32 count (below 65), that many KCombinFileSection, then the sections (see SCENE_FILE_INDEX)
///   obstacles   an ObstacleGrid                                                                     "OBSTACLE.DAT"
///   ground      KGroundFileHead, tiles (KSPRCrunode and its name), cover objects                    "Ground.dat"
///   objects     KBuildinObjFileHead, KBuildinObj records (points, lines, trees, any others, and     "BuildinObj.Dat"
///               last those painted above heads), KBuildInLightInfo records
#pragma once

#include "base/container/ByteReader.h"
#include "scene/order/KBuildinObj.h"
#include "scene/place/PlaceGeometry.h"

#include <fmt/format.h>

#include <array>
#include <string>

enum SCENE_FILE_INDEX {
    REGION_OBSTACLE_FILE_INDEX,
    REGION_TRAP_FILE_INDEX,
    REGION_NPC_FILE_INDEX,
    REGION_OBJ_FILE_INDEX,
    REGION_GROUND_LAYER_FILE_INDEX,
    REGION_BUILDIN_OBJ_FILE_INDEX,
    REGION_ELEM_FILE_COUNT,
};

inline constexpr std::string_view kRegionCombinedFile = "Region_C.dat";
inline constexpr std::string_view kRegionObstacleFile = "OBSTACLE.DAT";
inline constexpr std::string_view kRegionGroundFile = "Ground.dat";
inline constexpr std::string_view kRegionBuildinFile = "BuildinObj.Dat";

/// The side of an obstacle cell in map units, and of a ground tile in pixels.
inline constexpr int kRegionCellSize = 32;
/// ObstacleCell values, by column and then by row.
using ObstacleGrid =
    std::array<std::array<uint32_t, RWPP_AREGION_HEIGHT / kRegionCellSize>, RWPP_AREGION_WIDTH / kRegionCellSize>;
static_assert(sizeof(ObstacleGrid) == 2048);

struct KCombinFileSection {
    uint32_t uOffset; ///< from the end of the table
    uint32_t uLength; ///< 0 for an absent section
};

struct KGroundFileHead {
    uint32_t uNumGrunode;
    uint32_t uNumObject;
    uint32_t uObjectDataOffset; ///< from the start of the section
};

/// A ground tile. Its sprite's name follows, without a terminator.
struct KSPRCrunode {
    uint16_t h; ///< column
    uint16_t v; ///< row
    uint16_t nFrame;
    uint16_t nFileNameLen;
};

#pragma pack(push, 1)
/// A picture that lies flat on the tiles, such as a road.
struct KSPRCoverGroundObj {
    /// bReserved of a region's own object: the direction code of no offset.
    static constexpr uint8_t kOwn = 4;

    int32_t nPositionX; ///< its left top, in map units
    int32_t nPositionY;
    char szImage[128];
    uint16_t nWidth; ///< pixels
    uint16_t nHeight;
    uint16_t nFrame;
    uint8_t bReserved; ///< once loaded, the direction of the region that it came from
    uint8_t bOrder;
    int16_t nLayer;
};
#pragma pack(pop)
static_assert(sizeof(KSPRCoverGroundObj) == 146);

struct KBuildinObjFileHead {
    uint32_t nNumBios;
    uint16_t nNumBiosTree;
    uint16_t nNumBiosLine;
    uint16_t nNumBiosPoint;
    uint16_t nNumBiosAbove;
    uint16_t nMaxAboveHeadObjOrder;
    uint16_t nNumBulidinLight;
};
static_assert(sizeof(KBuildinObjFileHead) == 16);

struct KGroundTile {
    tagPOINT position; ///< pixels of the region's ground picture
    int nFrame;
    std::string image;
};

/// All sprite names are in lower case.
struct KGroundLayerData {
    std::vector<KGroundTile> tiles;
    std::vector<KSPRCoverGroundObj> covers; ///< in painting order
};

/// The counts fit the records, names are terminated and coordinates are within bounds.
struct KBiosData {
    KBuildinObjFileHead Numbers{};
    std::vector<KBuildinObj> bios;
    std::vector<KBuildInLightInfo> lights;
};

struct KRegionData {
    ObstacleGrid obstacles{};
    KGroundLayerData ground;
    KBiosData buildin;
};

/// Views into the file; an absent section is empty.
using RegionSections = std::array<ByteSpan, REGION_ELEM_FILE_COUNT>;

inline std::string RegionFileName(std::string_view rootPath, tagPOINT index, std::string_view file)
{
    return fmt::format("{}\\v_{:03}\\{:03}_{}", rootPath, index.y, index.x, file);
}

/// What does not fit the file is logged under `name`, and is absent.
RegionSections SplitRegionFile(ByteSpan file, std::string_view name);
std::optional<KGroundLayerData> LoadGroundLayer(ByteSpan section);
std::optional<KBiosData> LoadAboveGroundObjects(ByteSpan section);
/// Whatever is missing or damaged is left empty, and free to walk on.
KRegionData ParseRegionFile(ByteSpan file, std::string_view name);

/// From the combined file, or else from the loose ones.
KRegionData ReadRegion(std::string_view rootPath, tagPOINT index);
ObstacleGrid ReadRegionObstacles(std::string_view rootPath, tagPOINT index);
