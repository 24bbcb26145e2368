/// The records of the companion messages, which travel inside script actions.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

struct CPN_UI_HDR {
    uint8_t byCmd = 0;
    uint8_t byVer = 0;
};

struct CPN_UI_LOOK {
    CPN_UI_HDR Hdr{.byCmd = 10};
    uint8_t byRide = 0;
    uint8_t byStar = 0;
    uint32_t dwNpcID = 0;
    int16_t shHelm = 0;
    int16_t shArmor = 0;
    int16_t shWeapon = 0;
    int16_t shHorse = 0;
    int16_t shGown = 0;
    uint32_t dwOwnerNpcID = 0;
};
static_assert(sizeof(CPN_UI_LOOK) == 22);

/// Followed by `byCount` CPN_UI_VITAL records, of which at most 20 are read.
struct CPN_UI_VITALS {
    CPN_UI_HDR Hdr{.byCmd = 7};
    uint8_t byCount = 0;
    uint8_t byRes[3] = {};
};
static_assert(sizeof(CPN_UI_VITALS) == 6);

struct CPN_UI_VITAL {
    uint32_t dwNpcID = 0;
    int32_t nMana = 0;
    int32_t nManaMax = 0;
};
static_assert(sizeof(CPN_UI_VITAL) == 12);

#pragma pack(pop)
