/*
 * Collects the parts of an object, renders them together into one pooled texture, and hands that
 * texture's sprite to m_queue. DrawMesh loads the files that a request names and adds a part to
 * the open batch, or wraps the part in a batch of its own if none is open; EndMeshBatch does the
 * rendering and queueing. A texture once taken stays in use until ClearMeshSprites, so without
 * that call between paints the pool keeps growing.
 */
#include "scene/draw/MeshPainter.h"

#include "base/file/KPakList.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"
#include "host/render/Renderer.h"
#include "scene/draw/SceneQueue.h"
#include "scene/draw/SceneView.h"

#include <algorithm>
#include <numbers>

using host::Mat4;

namespace {

constexpr int kMeshRTSize = 256;
constexpr float kSide = kMeshRTSize;
/// The share of the texture's height that an object fills.
constexpr float kFilledShare = 0.8f;
constexpr float kLeastHeight = 0.001f;
constexpr float kTiltDegrees = 15;
/// The point of the texture that stands on the object's position.
constexpr host::Vec2 kFoot{0.5f, 0.15f};

// Tried in this order in place of the mesh's extension: horse.msh leads to horse.mtl, horsea.mtl,
// horseb.mtl and so on.
constexpr std::string_view kMaterialSuffixes[] = {".mtl", "a.mtl", "b.mtl", ".Mtl", "a.Mtl", "b.Mtl"};

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

Mat4 ScaleThenMove(float scale, const VPoint& offset)
{
    // The numbers are stored column by column, which puts the offset in the last four.
    return {{scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, offset[0], offset[1], offset[2], 1}};
}

Mat4 RotationX(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}};
}

Mat4 RotationY(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}};
}

/// An unset tint is white, and an unset alpha opaque.
host::Color MeshColor(KRColor requested)
{
    // For example, 0x80000000 becomes white with an opacity of 128, and 0x00FF0000 becomes opaque
    // red. A purely black tint therefore cannot be asked for.
    const host::Color color = host::Color::FromArgb(requested.Color_dw);
    const host::Color tint = color.WithAlpha(255) == host::kBlack ? host::kWhite : color;
    return tint.WithAlpha(color.a == 0 ? 255 : color.a);
}

bool IsInArchives(std::string_view name)
{
    // The archives are searched in lower case and with backslashes, so the spelling of a suffix
    // makes no difference here, though the loader still gets the name as it was spelled.
    std::string lowered = g_ToLower(name);
    std::ranges::replace(lowered, '/', '\\');
    return g_pPakList->Contains(lowered);
}

} // namespace

void MeshPainter::BeginMeshBatch()
{
    m_bMeshBatching = true;
    m_MeshBatchParts.clear();
}

void MeshPainter::DrawMesh(TESKMeshInfo& request)
{
    VMeshFile* pMesh = m_TeskMeshMgr.LoadMeshFromFile(FieldText(request.szMesh), request.uNameId, request.nImagePos);
    if (!pMesh || !pMesh->m_bValid)
        return;
    const VMaterial* pMaterial = FindMaterial(request);
    if (!pMaterial || pMaterial->m_dwNumMaterials == 0)
        return;
    // A request without an animation name leaves the mesh with the animation file that it already
    // had.
    if (const std::string_view name = FieldText(request.szAni); !name.empty())
        pMesh->m_pAniFile = m_TeskMeshMgr.LoadAnimationFromFile(name, request.uNameId3, request.nImagePos3);

    // A request outside a batch becomes a batch of one. It is opened only now, so the early
    // returns above have nothing to close.
    const bool bAlone = !m_bMeshBatching;
    if (bAlone)
        BeginMeshBatch();
    AddMeshPart(request, *pMesh, *pMaterial);
    if (bAlone)
        EndMeshBatch();
}

void MeshPainter::EndMeshBatch()
{
    m_bMeshBatching = false;
    // An empty batch takes no texture. If no texture can be had, the parts are dropped all the
    // same.
    if (host::RenderTexture* pTarget = m_MeshBatchParts.empty() ? nullptr : AcquireMeshRT()) {
        RenderParts(*pTarget);
        host::Sprite& sprite = *pTarget->GetSprite();
        sprite.SetPosition(WorldToScene(m_MeshBatchPosition.nX, m_MeshBatchPosition.nY, m_MeshBatchPosition.nZ));
        sprite.SetColor(m_MeshBatchColor);
        sprite.SetOpacity(m_MeshBatchColor.a);
        m_queue.AddMeshSprite(sprite);
    }
    m_MeshBatchParts.clear();
}

bool MeshPainter::BindMesh(std::string_view meshDes, uint32_t& uIdDes, std::string_view meshSrc, uint32_t& uIdSrc,
                           std::string_view socketName)
{
    const auto load = [this](std::string_view name, uint32_t& uNameId) {
        int16_t nPosition = -1;
        return m_TeskMeshMgr.LoadMeshFromFile(name, uNameId, nPosition);
    };
    VMeshFile* pDestination = load(meshDes, uIdDes);
    // A destination without bones fails before the source is loaded, so uIdSrc is then left
    // untouched.
    if (!pDestination || pDestination->m_bones.empty())
        return false;
    VMeshFile* pSource = load(meshSrc, uIdSrc);
    return pSource && pSource->Bind(pDestination, socketName);
}

void MeshPainter::ClearMeshSprites()
{
    // The queued sprites belong to the pooled textures. They must be off the queue before the
    // counter returns to 0, or the next batch would draw over a picture that is still queued.
    m_queue.ClearMeshSprites();
    m_MeshRTUsed = 0;
}

void MeshPainter::ReleaseRenderTextures()
{
    // This has to come before the pool is emptied, as the queue may otherwise be left with sprites
    // whose textures are gone.
    ClearMeshSprites();
    m_MeshRTPool.clear();
}

VMaterial* MeshPainter::FindMaterial(TESKMeshInfo& request)
{
    if (const std::string_view name = FieldText(request.szMat); !name.empty())
        return m_TeskMeshMgr.LoadMaterialFromFile(name, request.uNameId2, request.nImagePos2);

    const std::string_view meshName = FieldText(request.szMesh);
    const size_t dot = meshName.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    // Once a candidate has loaded, its id finds it again without a name or a search of the archives.
    if (m_TeskMeshMgr.FindImage_Mat(request.uNameId2, request.nImagePos2) >= 0)
        return m_TeskMeshMgr.LoadMaterialFromFile(meshName, request.uNameId2, request.nImagePos2);

    for (const std::string_view suffix : kMaterialSuffixes) {
        const std::string candidate = std::string(meshName.substr(0, dot)).append(suffix);
        if (!IsInArchives(candidate))
            continue;
        if (VMaterial* pMaterial = m_TeskMeshMgr.LoadMaterialFromFile(candidate, request.uNameId2, request.nImagePos2))
            return pMaterial;
    }
    return nullptr;
}

void MeshPainter::AddMeshPart(const TESKMeshInfo& request, VMeshFile& mesh, const VMaterial& material)
{
    host::Model* pModel = mesh.GetSprite3D(&material);
    // Without a model the batch keeps the position, turn and colour of the last part that was
    // really added.
    if (!pModel)
        return;
    mesh.PlayAnimation(request.dwAniNum, request.fPercent);
    m_MeshBatchParts.push_back({pModel, mesh.m_aabbMin, mesh.m_aabbMax});
    m_MeshBatchPosition = request.Position;
    m_MeshBatchRotY = request.fRotateY;
    m_MeshBatchColor = MeshColor(request.Color);
}

host::RenderTexture* MeshPainter::AcquireMeshRT()
{
    // The pool grows only when all its textures are taken. A failed creation leaves the counter
    // alone, so a later call tries again. Anchor and blend are set just once, since a sprite stays
    // with its texture.
    if (m_MeshRTUsed == m_MeshRTPool.size()) {
        auto pTarget = host::RenderTexture::Create(kMeshRTSize, kMeshRTSize, host::DepthStencil::Yes);
        if (!pTarget)
            return nullptr;
        pTarget->GetSprite()->SetAnchor(kFoot);
        pTarget->GetSprite()->SetBlend(host::kBlendNormal);
        m_MeshRTPool.push_back(std::move(pTarget));
    }
    return m_MeshRTPool[m_MeshRTUsed++];
}

void MeshPainter::RenderParts(host::RenderTexture& target) const
{
    VPoint toCentre;
    VPoint extent;
    for (size_t axis = 0; axis < extent.size(); ++axis) {
        // Reading front() needs at least one part, which EndMeshBatch ensures. The boxes of all
        // parts are joined, so that the parts share one centre and one scale and keep their places
        // relative to each other.
        float low = m_MeshBatchParts.front().aabbMin[axis];
        float high = m_MeshBatchParts.front().aabbMax[axis];
        for (const MeshBatchPart& part : m_MeshBatchParts) {
            low = std::min(low, part.aabbMin[axis]);
            high = std::max(high, part.aabbMax[axis]);
        }
        toCentre[axis] = -(low + high) / 2;
        extent[axis] = high - low;
    }
    // Only the height counts: a box 2 high gets 0.8 * 256 / 2 = 102.4. The lower limit keeps a
    // flat box from causing a division by 0.
    const float scale = kFilledShare * kSide / std::max(extent[1], kLeastHeight);
    // A corner lies at most 0.87 times the longest side from the centre, so this range holds the
    // box however it is turned. Sides of 1, 2 and 3 give 2 * 307.2 + 1 = 615.4.
    const float depth = 2 * std::max(kSide, scale * std::ranges::max(extent)) + 1;
    // Applied from the right: the joined box is centred on the origin, turned, tilted, then scaled
    // and moved to the texture's middle at (128, 128). Turning it before it is centred would swing
    // it off the middle.
    const Mat4 modelToTarget = ScaleThenMove(scale, {kSide / 2, kSide / 2, 0}) * RotationX(Radians(kTiltDegrees)) *
                               RotationY(Radians(m_MeshBatchRotY)) * ScaleThenMove(1, toCentre);

    host::Renderer& renderer = host::Renderer::Get();
    target.Begin(host::kTransparent);
    renderer.SetProjection(Mat4::Ortho(0, kSide, 0, kSide, -depth, depth));
    for (const MeshBatchPart& part : m_MeshBatchParts)
        part.pModel->Draw(renderer, modelToTarget);
    target.End();
}
