/// The fixed objects of a map (houses, walls, trees) and its lights, as they lie in a region file.
#pragma once

#include <cstdint>

/// Coordinates are cut to these bounds where they enter the scene, so that sums of a few of them fit an int.
inline constexpr int32_t kMaxMapCoordinate = 1 << 28;
inline constexpr int32_t kMaxMapHeight = 1 << 20;

struct KTriDimensionCoord {
    int32_t x;
    int32_t y;
    int32_t z;

    bool operator==(const KTriDimensionCoord&) const = default;
};

enum SPBIO_PROPS_LIST : uint32_t {
    SPBIO_P_SORTMANNER_POINT = 0,    ///< ordered by its y alone
    SPBIO_P_SORTMANNER_LINE = 0x100, ///< a wall: ordered against the points along it
    SPBIO_P_SORTMANNER_TREE = 0x200, ///< a plane that parts the map in two
    SPBIO_P_SORTMANNER_MASK = 0x300,
    SPBIO_F_HIGHT_LIGHT = 0x400, ///< set at run time
};

struct KBuildinObj {
    static constexpr uint16_t kStill = 0;
    static constexpr uint16_t kIntervalUnknown = 1;

    uint32_t SortManner() const { return Props & SPBIO_P_SORTMANNER_MASK; }

    uint32_t Props;
    /// The picture's corners on the map, clockwise from the upper left.
    KTriDimensionCoord ImgPos1;
    KTriDimensionCoord ImgPos2;
    KTriDimensionCoord ImgPos3;
    KTriDimensionCoord ImgPos4;
    int16_t nImgWidth;
    int16_t nImgHeight;
    char szImage[128];
    uint32_t uFlipTime;
    uint16_t nFrame;
    uint16_t nImgNumFrames;
    uint16_t nAniSpeed; ///< kStill, kIntervalUnknown, or the milliseconds between frames
    uint16_t nOrder;
    /// The two sort points. An animated sprite is drawn at the first.
    KTriDimensionCoord oPos1;
    KTriDimensionCoord oPos2;
    /// The plane of a tree object.
    float fAngleXY;
    float fNodicalY;
};
static_assert(sizeof(KBuildinObj) == 228);

struct KBuildInLightInfo {
    KTriDimensionCoord oPos;
    uint32_t dwColor;
    int32_t nMinRange;
    int32_t nMaxRange;
    int32_t nCycle;
};
static_assert(sizeof(KBuildInLightInfo) == 28);
