/*
 * Builds the host model of a mesh and poses it on the CPU. GetSprite3D must have built the model
 * before PlayAnimation does anything. Each pose starts from m_positions, goes into m_skinned and
 * is uploaded to all subsets. A mesh with bones is moved by its animation; a bound one is placed
 * as a whole by its parent's localWorldCur, which is why the parent is posed first.
 */
#include "base/text/KStrBase.h"
#include "graphics/mesh/VAniFile.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"

namespace {

struct KeyFrames {
    size_t current = 0;
    size_t next = 0;
    float shareOfNext = 0;
};

KeyFrames ChooseKeyFrames(const VAniFile::Anim& anim, float percent)
{
    // All key frames are equally long, so their length cancels out. The tests are written to catch NaN as well.
    const float position = static_cast<float>(anim.numFrames) * percent;
    if (!(anim.frameLength > 0) || !(position > 0))
        return {};
    // numFrames is at least 1, as the animation reader accepts no less.
    const size_t last = anim.numFrames - 1;
    if (position >= static_cast<float>(last))
        return {last, last, 0};
    const auto current = static_cast<size_t>(position);
    return {current, current + 1, position - static_cast<float>(current)};
}

template <size_t N>
std::vector<float> Flatten(const std::vector<std::array<float, N>>& tuples)
{
    std::vector<float> floats;
    floats.reserve(tuples.size() * N);
    for (const auto& tuple : tuples)
        floats.insert(floats.end(), tuple.begin(), tuple.end());
    return floats;
}

} // namespace

host::Model* VMeshFile::GetSprite3D(const VMaterial* pMat)
{
    if (!m_bValid)
        return nullptr;
    // The model is kept under the material's id, with 0 standing for no material.
    const uint32_t materialId = pMat ? pMat->m_nID : 0;
    if (m_pSprite && m_cachedMatId == materialId)
        return m_pSprite;

    // The new model starts unposed, so after a change of material the mesh has to be posed again.
    ReleaseSprite();
    const std::vector<float> positions = Flatten(m_positions);
    const std::vector<float> texcoords = Flatten(m_texcoords);
    auto model = host::MakeRef<host::Model>();
    // The index counts subsets and not the meshes made, so a subset that yields no mesh does not
    // shift the textures of the others. Subsets beyond the last slot get a null texture.
    for (size_t i = 0; i < m_subsetIndices.size(); ++i) {
        const auto mesh = host::Mesh::Create(positions, texcoords, m_subsetIndices[i]);
        if (!mesh)
            continue;
        if (pMat)
            mesh->SetTexture(pMat->GetTexture(i));
        model->AddMesh(mesh);
    }
    // Nothing is cached here, so the next call tries again.
    if (model->GetMeshes().empty())
        return nullptr;
    m_pSprite = std::move(model);
    m_cachedMatId = materialId;
    return m_pSprite;
}

void VMeshFile::ReleaseSprite()
{
    m_pSprite.Reset();
    m_cachedMatId = 0;
}

void VMeshFile::PlayAnimation(size_t dwAniNum, float fPercent)
{
    if (!m_pSprite)
        return;
    if (m_pBindMesh)
        return PlaySocket();
    if (m_bones.empty())
        return;

    // PoseBone adds to these positions; without a fresh copy the movements of successive calls
    // would pile up.
    m_skinned = m_positions;
    if (m_pAniFile && dwAniNum < m_pAniFile->m_anims.size()) {
        const VAniFile::Anim& anim = m_pAniFile->m_anims[dwAniNum];
        const KeyFrames keys = ChooseKeyFrames(anim, fPercent);
        for (size_t k = 0; k < anim.boneNames.size(); ++k) {
            const int index = FindBone(anim.boneNames[k]);
            // The animation's bones are matched by name, since their order may differ from the
            // mesh's. Those the mesh lacks are skipped.
            if (index < 0 || m_bones[index].isFlex)
                continue;
            const auto track = std::span(anim.matrices).subspan(k * anim.numFrames, anim.numFrames);
            PoseBone(m_bones[index], matBlend(track[keys.current], track[keys.next], keys.shareOfNext));
        }
    }
    UploadSkinnedToMeshes();
}

void VMeshFile::PoseBone(Bone& bone, const VMatrix& pose)
{
    bone.localWorldCur = pose;
    // The reverse matrix takes a vertex from the bind pose into the bone's own space, and the pose
    // then places it.
    const VMatrix skin = matMul(bone.reverse, pose);
    for (size_t i = 0; i < bone.vidx.size(); ++i) {
        const uint32_t vertex = bone.vidx[i];
        if (vertex >= m_positions.size())
            continue;
        const VPoint& rest = m_positions[vertex];
        const VPoint moved = matTransform(rest, skin);
        // Adding weighted movement instead of weighted position leaves a vertex without weights at
        // rest. A movement of 4 at weight 0.5 adds 2. As rest comes from m_positions, bones
        // already applied do not affect it.
        for (size_t axis = 0; axis < rest.size(); ++axis)
            m_skinned[vertex][axis] += bone.vweight[i] * (moved[axis] - rest[axis]);
    }
}

void VMeshFile::PlaySocket()
{
    // The index is checked at each call because the parent may have been loaded anew since Bind.
    if (!m_pBindMesh || m_socketIdx < 0 || m_socketIdx >= std::ssize(m_pBindMesh->m_sockets))
        return;
    const Socket& socket = m_pBindMesh->m_sockets[m_socketIdx];
    const VMatrix& bonePose = m_pBindMesh->m_bones[socket.parentBone].localWorldCur;
    // The socket's offset acts first, then the bone. Without its scale the bone turns and moves
    // the attached mesh but does not resize it.
    const VMatrix placement = matMul(socket.offset, matWithoutScale(bonePose));
    m_skinned = m_positions;
    for (VPoint& position : m_skinned)
        position = matTransform(position, placement);
    UploadSkinnedToMeshes();
}

bool VMeshFile::Bind(VMeshFile* pMesh, std::string_view socketName)
{
    if (!pMesh)
        return false;
    // The old binding goes before the search, so an unknown socket leaves the mesh unbound. A null
    // mesh has returned earlier and changes nothing.
    Unbind();
    const auto socket = std::ranges::find_if(
        pMesh->m_sockets, [socketName](const Socket& candidate) { return g_EqualsNoCase(candidate.name, socketName); });
    if (socket == pMesh->m_sockets.end())
        return false;
    m_pBindMesh = pMesh;
    m_socketIdx = static_cast<int>(socket - pMesh->m_sockets.begin());
    return true;
}

void VMeshFile::Unbind()
{
    m_pBindMesh = nullptr;
    m_socketIdx = -1;
}

void VMeshFile::UploadSkinnedToMeshes()
{
    if (!m_pSprite)
        return;
    // Each vertex is written as three position floats and then two texture coordinates, without
    // gaps.
    m_interleaved.resize(m_skinned.size() * host::Mesh::kFloatsPerVertex);
    auto out = m_interleaved.begin();
    for (size_t i = 0; i < m_skinned.size(); ++i) {
        out = std::ranges::copy(m_skinned[i], out).out;
        out = std::ranges::copy(m_texcoords[i], out).out;
    }
    // Every subset holds all vertices; only the indices differ.
    for (const auto& mesh : m_pSprite->GetMeshes())
        mesh->SetVertices(m_interleaved);
}
