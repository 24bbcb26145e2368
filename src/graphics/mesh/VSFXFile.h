// A "3de" effect file: sprites and meshes moved, turned, tinted and scaled by key-frame tracks over a repeating cycle
// (layout in MeshFormat.h). It only parses; the scene draws. One thread at a time.
#pragma once

#include "base/container/ByteReader.h"
#include "graphics/mesh/MeshFormat.h"

#include <string>

class KPakFile;

struct VEffectInfo {
    bool IsMeshEffect() const { return (dwType & 0xF) == 6; }

    std::string szSpr;
    std::string szMesh; ///< mesh effects only, like szAni
    std::string szAni;
    uint32_t dwType = 0;
    uint32_t uNameId1 = 0; ///< the ids of the three names
    uint32_t uNameId2 = 0;
    uint32_t uNameId3 = 0;
    int16_t nMeshPos = -1; ///< position hints for TeskImageMgr
    int16_t nAniPos = -1;
    VSFXVec3 vParam1;
    VSFXVec3 vParam2;
    uint32_t dwParam1 = 0;
    uint32_t dwParam2 = 0;
    uint32_t dwSprParam1 = 0;
    float fSprParam2 = 0;     ///< multiplies the sprite's frame duration
    uint32_t dwSprParam3 = 0; ///< the sprite's first frame

    // Six tracks. Each has as many start times (milliseconds into the cycle) as values.
    std::vector<VSFXVec3> pPos;
    std::vector<float> pRotate;
    std::vector<uint32_t> pColor; ///< ARGB
    std::vector<VSFXVec3> pScale;
    std::vector<uint32_t> pUnknown1;
    std::vector<VSFXVec3> pRotCenter;
    std::vector<uint32_t> pPosStartTime;
    std::vector<uint32_t> pRotStartTime;
    std::vector<uint32_t> pColorStartTime;
    std::vector<uint32_t> pScaleStartTime;
    std::vector<uint32_t> pUnknown1StartTime;
    std::vector<uint32_t> pRotCenterStartTime;
};

class VSFXFile {
public:
    /// After a failure the effects read so far stay until Release.
    bool LoadSFXFromBuffer(ByteSpan file);
    bool LoadSFXFromPakFile(KPakFile& file);
    void Release();

    uint32_t m_nID = 0;
    uint32_t m_dwNumEffect = 0; ///< the size of m_sEffectInfo
    uint32_t m_dwTotalTime = 0; ///< milliseconds
    float m_fRadian1K = 0;
    std::vector<VEffectInfo> m_sEffectInfo;
    int64_t m_nLastUsedTime = 0; ///< milliseconds since 1970
};
