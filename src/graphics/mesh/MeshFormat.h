// The records of the four model file formats, shared by the readers and the testbed's writers. Texts in them need not
// end in a zero.
#pragma once

#include "graphics/mesh/VMatrix.h"

#include <cstdint>
#include <string_view>

struct VSFXVec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

constexpr size_t kBoneNameSize = 30;
using BoneNameField = std::array<char, kBoneNameSize>;

#pragma pack(push, 1)

// MESH: the head, then blocks at its offsets (0 = absent).
//
//   positions   per vertex a VPoint
//   texcoords   per vertex a VPoint: u, v (upward), unused
//   faces       per face three uint32 vertex indices
//   subsets     per face an int32 subset number
//   skeleton    uint32 count; per bone a MeshBoneHead, its child names, a MeshBoneBody, uint32 vertex indices, float
//               weights and, if the head says so, an extension; then uint32 count and the MeshSocketRecords
constexpr std::string_view kMeshMagic = "HSEM";
constexpr size_t kMeshBoneExtensionSize = 92;

struct MeshFileHead {
    uint8_t unused0[84];
    char magic[4];
    uint8_t unused1[56];
    int32_t numVertices;
    int32_t numFaces;
    int32_t numSubsets;
    uint32_t positionOffset;
    uint8_t unused2[8];
    uint32_t texcoordOffset;
    uint8_t unused3[8];
    uint32_t faceOffset;
    uint32_t subsetOffset;
    uint32_t skeletonOffset;
    uint8_t unused4[8];
    uint32_t hasBoneExtension;
    uint8_t unused5[72];
};
static_assert(sizeof(MeshFileHead) == 276);

struct MeshBoneHead {
    BoneNameField name;
    BoneNameField parent;
    uint32_t numChildren;
};
static_assert(sizeof(MeshBoneHead) == 64);

struct MeshBoneBody {
    VMatrix reverse;
    VMatrix unused;
    uint32_t numWeights;
};
static_assert(sizeof(MeshBoneBody) == 132);

struct MeshSocketRecord {
    BoneNameField name;
    BoneNameField parent;
    VMatrix offset;
};
static_assert(sizeof(MeshSocketRecord) == 124);

// ANIM: the head; per animation an AniRecordHead, an AniRecordSizes, the bone names, and the matrices bone by bone.
constexpr std::string_view kAniMagic = "MINA";

struct AniFileHead {
    char magic[4];
    uint32_t unused;
    uint32_t numAnimations;
};
static_assert(sizeof(AniFileHead) == 12);

struct AniRecordHead {
    uint32_t type;
    uint8_t unused[30];
};
static_assert(sizeof(AniRecordHead) == 34);

struct AniRecordSizes {
    uint32_t numBones;
    uint32_t numFrames;
    float frameLength;
};
static_assert(sizeof(AniRecordSizes) == 12);

// Material: the head; per material a MaterialRecord and, unless its kind says that it has no list, a uint32 count and
// the MaterialTextureRecords.
constexpr std::string_view kMaterialMagic = "MATL";
constexpr std::string_view kMaterialMagicReversed = "LTAM";
constexpr std::string_view kOpacityMapName = "*MAP_OPACITY";
/// What must be left of the file at the start of a material, even of one that takes less.
constexpr size_t kMaterialRecordRoom = 84;

struct MaterialFileHead {
    char magic[4];
    uint32_t unused;
    uint32_t numMaterials;
};
static_assert(sizeof(MaterialFileHead) == 12);

struct MaterialRecord {
    uint8_t unused[68];
    uint32_t option;
    uint32_t kind; ///< 1 to 1,000,000: no texture list follows
};
static_assert(sizeof(MaterialRecord) == 76);

struct MaterialTextureRecord {
    float location; ///< 0 or 1: in the "Texture" folder beside the material; else the path is used as it is
    char mapName[20];
    char path[260];
};
static_assert(sizeof(MaterialTextureRecord) == 284);

// Effect: the head; per effect an SfxEffectHead and, for a mesh effect, an SfxMeshNames; then per effect six uint32
// key counts and, track by track, the values followed by their uint32 start times.
constexpr std::string_view kSfxMagic{"3de\0", 4};

struct SfxFileHead {
    char magic[4];
    uint32_t unused0;
    uint32_t numEffects;
    uint32_t totalTime;
    float radian1K;
    uint8_t unused1[12];
};
static_assert(sizeof(SfxFileHead) == 32);

struct SfxEffectHead {
    uint32_t type;
    uint8_t unused[32];
    VSFXVec3 vParam1;
    VSFXVec3 vParam2;
    uint32_t param1;
    uint32_t param2;
    char sprite[64];
    uint32_t spriteParam1;
    float spriteParam2;
    uint32_t spriteParam3;
};
static_assert(sizeof(SfxEffectHead) == 144);

struct SfxMeshNames {
    char mesh[160];
    char animation[136];
};
static_assert(sizeof(SfxMeshNames) == 296);

#pragma pack(pop)
