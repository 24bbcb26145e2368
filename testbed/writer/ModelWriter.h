// Writes mesh, animation, material and effect files, and the TGA pictures that materials name. Any thread.
#pragma once

#include "graphics/mesh/VAniFile.h"
#include "graphics/mesh/VSFXFile.h"

namespace testbed {

struct MeshModel {
    struct Bone {
        std::string name;
        std::string parent;
        VMatrix reverse = kIdentityMatrix;
        std::vector<std::pair<uint32_t, float>> weights; ///< vertex index and weight
    };
    struct Socket {
        std::string name;
        std::string bone;
        VMatrix offset = kIdentityMatrix;
    };

    std::vector<VPoint> positions;
    std::vector<VPoint> texcoords; ///< as stored: u, v from the picture's bottom, unused. May be empty.
    std::vector<std::array<uint32_t, 3>> faces;
    std::vector<int32_t> faceSubsets; ///< may be empty
    int32_t numSubsets = 1;
    std::vector<Bone> bones;
    std::vector<Socket> sockets;
    bool boneExtension = false;
};

Bytes WriteMesh(const MeshModel& model);
Bytes WriteAnimations(const std::vector<VAniFile::Anim>& animations);

struct MaterialTexture {
    std::string path;
    float location = 1; ///< 0 or 1: in the "Texture" folder beside the material
    std::string mapName = "*MAP_DIFFUSE";
};

/// A material without textures is written in the short form, which has no list.
Bytes WriteMaterials(const std::vector<std::vector<MaterialTexture>>& materials);

Bytes WriteEffects(uint32_t totalTimeMs, const std::vector<VEffectInfo>& effects);

/// Uncompressed and 32 bits deep. The pixels are RGBA, top row first.
Bytes WriteTga(int width, int height, ByteSpan rgba);

/// A bar 40 wide and 100 high that stands on the origin, its picture upright on it. Bone "Root" holds its foot, bone
/// "Top" its head, and socket "Hand" sits on the head.
MeshModel SampleMesh();
/// Two key frames for SampleMesh: upright, then with the head 60 to the right.
VAniFile::Anim SampleAnimation();

/// A mesh effect that moves once, and a sprite effect whose colour fades.
std::vector<VEffectInfo> SampleEffects();

VMatrix Translation(float x, float y, float z);

} // namespace testbed
