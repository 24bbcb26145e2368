/// Draws the meshes of one object, off screen, into a small texture, and queues that as a flat sprite: so a 3D object
/// takes its place in the order of the 2D scene. Engine thread only.
#pragma once

#include "graphics/mesh/TeskImageMgr.h"
#include "graphics/mesh/VMatrix.h"
#include "host/render/Mesh.h"
#include "host/render/RenderTexture.h"
#include "scene/draw/RepresentUnit.h"

class SceneQueue;

class MeshPainter {
public:
    explicit MeshPainter(SceneQueue& queue) : m_queue(queue) {}

    /// Discards the parts of an unfinished batch.
    void BeginMeshBatch();
    void DrawMesh(TESKMeshInfo& request);
    /// The batch stands, turns and is coloured as its last part asked.
    void EndMeshBatch();
    bool BindMesh(std::string_view meshDes, uint32_t& uIdDes, std::string_view meshSrc, uint32_t& uIdSrc,
                  std::string_view socketName);

    /// Takes the mesh sprites off the queue, and makes their textures free for the next paint.
    void ClearMeshSprites();
    void ReleaseRenderTextures();
    /// Forgets the meshes, materials and animations that have been loaded.
    void FreeFiles() { m_TeskMeshMgr.Free(); }

private:
    struct MeshBatchPart {
        host::RefPtr<host::Model> pModel;
        VPoint aabbMin;
        VPoint aabbMax;
    };

    VMaterial* FindMaterial(TESKMeshInfo& request);
    void AddMeshPart(const TESKMeshInfo& request, VMeshFile& mesh, const VMaterial& material);
    host::RenderTexture* AcquireMeshRT();
    void RenderParts(host::RenderTexture& target) const;

    SceneQueue& m_queue;
    TeskImageMgr m_TeskMeshMgr;
    std::vector<host::RefPtr<host::RenderTexture>> m_MeshRTPool;
    size_t m_MeshRTUsed = 0;

    bool m_bMeshBatching = false;
    std::vector<MeshBatchPart> m_MeshBatchParts;
    KRPosition3 m_MeshBatchPosition{};
    float m_MeshBatchRotY = 0;
    host::Color m_MeshBatchColor;
};
