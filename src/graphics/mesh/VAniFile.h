// An ANIM file: animations of one matrix per bone and key frame (layout in MeshFormat.h). One thread at a time.
#pragma once

#include "base/container/ByteReader.h"
#include "graphics/mesh/VMatrix.h"

#include <string>

class VAniFile {
public:
    struct Anim {
        uint32_t type = 10; ///< 10 or 11
        uint32_t numBone = 0;
        uint32_t numFrames = 0;
        float frameLength = 0;
        std::vector<std::string> boneNames; ///< in lower case
        std::vector<VMatrix> matrices;      ///< all frames of the first bone, then those of the next
    };

    /// A record of an unknown type ends the file; the animations before it are usable.
    bool LoadAnimationFromPakFile(ByteSpan file);

    uint32_t m_nID = 0;
    int64_t m_nLastUsedTime = 0; ///< milliseconds since 1970
    std::vector<Anim> m_anims;
};
