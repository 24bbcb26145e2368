/// A message that is too long for one record travels in pieces, which are joined for each inner id.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t MAX_BIGPACK_MESSAGE = 50000;

/// A piece has a flag when it has either of its bits.
enum BIGPACK_FLAG : uint8_t { BIGPACK_FIRST = 0xC0, BIGPACK_FURTHER = 0x30, BIGPACK_LAST = 0x0C };

#pragma pack(push, 1)

struct SYNC_BIGPACK {
    uint8_t MotherProtocol = s2c_bigpack;
    uint8_t ProtocolType = 0; ///< The inner message's.
    uint16_t PackSize = 0;
    uint8_t Flag = 0;
    uint8_t Data[500]{};
};
static_assert(sizeof(SYNC_BIGPACK) == 505);

#pragma pack(pop)
