/// The objects of a region, as its "Obj_C.dat" and the object section of its combined file store them.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

/// Followed by uNumObj KSPObj.
struct KObjFileHead {
    uint32_t uNumObj = 0;
    uint32_t uReserved[2]{};
};
static_assert(sizeof(KObjFileHead) == 12);

/// Followed by the name of its script, without a terminator.
struct KSPObj {
    int32_t nTemplateID = 0;
    int16_t nState = 0;
    uint16_t nBioIndex = 0;
    int32_t nX = 0; ///< World pixels.
    int32_t nY = 0;
    int32_t nZ = 0;
    int8_t nDir = 0; ///< Negative keeps the template's.
    uint8_t bSkipPaint = 0;
    uint16_t nScriptNameLen = 0;
};
static_assert(sizeof(KSPObj) == 24);

#pragma pack(pop)
