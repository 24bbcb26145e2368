// A MESH file (layout in MeshFormat.h): triangles in subsets of one texture each, with an optional skeleton and
// sockets. It is posed on the CPU and drawn through a host model. Engine thread only.
#pragma once

#include "base/container/ByteReader.h"
#include "graphics/mesh/VMatrix.h"
#include "host/render/Mesh.h"

#include <string>

struct MeshFileHead;
class VAniFile;
class VMaterial;

class VMeshFile {
public:
    using TexCoord = std::array<float, 2>; ///< v runs down from the picture's top

    /// Names are in lower case.
    struct Bone {
        std::string name;
        std::string parent;
        VMatrix reverse = kIdentityMatrix;       ///< the inverse of the bind pose
        VMatrix localWorldCur = kIdentityMatrix; ///< the last pose, at first the bind pose
        std::vector<uint32_t> vidx;              ///< as in the file: an index may name no vertex
        std::vector<float> vweight;
        bool isFlex = false; ///< never moved by animations
    };
    struct Socket {
        std::string name;
        int parentBone = 0;
        VMatrix offset = kIdentityMatrix;
    };

    /// A damaged skeleton does not fail the load: the mesh then has no bones.
    bool LoadMeshFromPakFile(ByteSpan file);
    /// Ignores letter case; -1 when there is no such bone.
    int FindBone(std::string_view name) const;

    /// The model, with subset i textured from slot i of the material, which may be null. The mesh owns it and builds
    /// it again for another material. Null when there is nothing to draw.
    host::Model* GetSprite3D(const VMaterial* pMat);
    void ReleaseSprite();

    /// Poses the model that GetSprite3D has built at `fPercent` (0 to 1) of an animation of m_pAniFile; without that
    /// animation it is unposed. A bound mesh follows its socket instead.
    void PlayAnimation(size_t dwAniNum, float fPercent);
    /// The parent must have been posed first.
    void PlaySocket();
    /// Follows the socket of that name, in any letter case. When `pMesh` has none, the mesh is left unbound.
    bool Bind(VMeshFile* pMesh, std::string_view socketName);
    void Unbind();

    uint32_t m_nID = 0;
    int64_t m_nLastUsedTime = 0; ///< milliseconds since 1970
    int m_numVertices = 0;
    int m_numFaces = 0;
    int m_numSubsets = 0;
    bool m_bValid = false;
    std::vector<VPoint> m_positions;
    std::vector<TexCoord> m_texcoords;
    std::vector<std::vector<uint16_t>> m_subsetIndices;
    std::vector<Bone> m_bones;
    std::vector<Socket> m_sockets;
    VPoint m_aabbMin{};
    VPoint m_aabbMax{};

    VAniFile* m_pAniFile = nullptr;   ///< set by the caller; not owned
    VMeshFile* m_pBindMesh = nullptr; ///< not owned
    int m_socketIdx = -1;

private:
    bool Parse(ByteSpan file);
    bool ParseVertices(ByteSpan file, const MeshFileHead& head);
    bool ParseFaces(ByteSpan file, const MeshFileHead& head);
    bool ParseSkeleton(ByteSpan file, uint32_t offset, bool hasExtension);

    void PoseBone(Bone& bone, const VMatrix& pose);
    void UploadSkinnedToMeshes();

    host::RefPtr<host::Model> m_pSprite;
    uint32_t m_cachedMatId = 0;
    std::vector<VPoint> m_skinned;
    std::vector<float> m_interleaved;
};
