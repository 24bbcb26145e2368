/*
 * Parses a mesh file into the vectors that posing and drawing use. The head gives counts and the
 * offsets of separate blocks, each read from the start of the file. Vertices come first, since
 * faces are checked against them, then the optional skeleton, whose sockets are matched to its
 * bones by name. Missing texture coordinates, subset numbers or skeleton are made up for; missing
 * positions or faces fail the load.
 */
#include "graphics/mesh/VMeshFile.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/mesh/MeshFormat.h"

namespace {

// Vertex indices are stored as uint16_t, so the highest one, 65534, still fits.
constexpr int kMaxVertices = 65535;
constexpr uint32_t kMaxBones = 254;
constexpr uint32_t kMaxSockets = 4096;
constexpr uint32_t kMaxWeightsPerVertex = 4;

using Face = std::array<uint32_t, 3>;

std::string rdName(const BoneNameField& field)
{
    return g_ToLower(FieldText(field));
}

/// Nothing when the block is absent or does not fit.
template <typename T>
std::optional<std::vector<T>> ReadBlock(ByteSpan file, uint32_t offset, int count)
{
    ByteReader reader(file);
    if (offset == 0 || !reader.Seek(offset))
        return std::nullopt;
    // The count must not be negative; Parse has refused vertex and face counts below 1 before any
    // block is read.
    return reader.ReadArray<T>(count);
}

bool ReadBone(ByteReader& reader, uint32_t maxWeights, bool hasExtension, VMeshFile::Bone& bone)
{
    const auto head = reader.Read<MeshBoneHead>();
    // The names of the children are skipped, as each bone names its parent. The product is taken
    // in 64 bits so that a huge count cannot wrap and skip too little.
    if (!head || !reader.Skip(uint64_t{head->numChildren} * kBoneNameSize))
        return false;
    const auto body = reader.Read<MeshBoneBody>();
    if (!body || body->numWeights > maxWeights)
        return false;
    auto indices = reader.ReadArray<uint32_t>(body->numWeights);
    auto weights = reader.ReadArray<float>(body->numWeights);
    if (!indices || !weights || (hasExtension && !reader.Skip(kMeshBoneExtensionSize)))
        return false;

    // The bone is written only after all its parts have been read.
    bone.name = rdName(head->name);
    bone.parent = rdName(head->parent);
    bone.reverse = body->reverse;
    // This gives the bind pose, so a mesh on a socket has a pose to follow before any animation
    // has played.
    bone.localWorldCur = matInverse(bone.reverse);
    bone.vidx = std::move(*indices);
    bone.vweight = std::move(*weights);
    // The name is already in lower case, so "FL_" matches too, at any place in it.
    bone.isFlex = bone.name.find("fl_") != std::string::npos;
    return true;
}

} // namespace

bool VMeshFile::LoadMeshFromPakFile(ByteSpan file)
{
    // The model was built from the old geometry, and GetSprite3D would go on returning it for the
    // same material.
    ReleaseSprite();
    m_bValid = Parse(file);
    return m_bValid;
}

bool VMeshFile::Parse(ByteSpan file)
{
    const auto head = ByteReader(file).Read<MeshFileHead>();
    if (!head || !std::ranges::equal(head->magic, kMeshMagic))
        return false;
    m_numVertices = head->numVertices;
    m_numFaces = head->numFaces;
    m_numSubsets = head->numSubsets > 0 ? head->numSubsets : 1;
    if (m_numVertices < 1 || m_numVertices > kMaxVertices || m_numFaces < 1)
        return false;
    if (!ParseVertices(file, *head) || !ParseFaces(file, *head))
        return false;

    // Without its skeleton the mesh can still be drawn, unposed.
    if (head->skeletonOffset == 0 || !ParseSkeleton(file, head->skeletonOffset, head->hasBoneExtension != 0)) {
        // ParseSkeleton may have stopped halfway, with some bones read and the sockets still those
        // of an earlier load.
        m_bones.clear();
        m_sockets.clear();
    }
    return true;
}

bool VMeshFile::ParseVertices(ByteSpan file, const MeshFileHead& head)
{
    auto positions = ReadBlock<VPoint>(file, head.positionOffset, m_numVertices);
    if (!positions)
        return false;
    m_positions = std::move(*positions);
    // These extremes make the first vertex replace both corners. lowest() is needed because min()
    // is the smallest positive float.
    m_aabbMin.fill(std::numeric_limits<float>::max());
    m_aabbMax.fill(std::numeric_limits<float>::lowest());
    for (const VPoint& position : m_positions) {
        for (size_t axis = 0; axis < position.size(); ++axis) {
            m_aabbMin[axis] = std::min(m_aabbMin[axis], position[axis]);
            m_aabbMax[axis] = std::max(m_aabbMax[axis], position[axis]);
        }
    }

    // There must be one pair for each position, even without a stored block: the upload reads both
    // by the same index.
    m_texcoords.assign(m_positions.size(), TexCoord{});
    // The file stores three floats per vertex, of which the third is dropped. A stored v of 0.25
    // becomes 0.75.
    if (const auto stored = ReadBlock<VPoint>(file, head.texcoordOffset, m_numVertices))
        std::ranges::transform(*stored, m_texcoords.begin(), [](VPoint uv) { return TexCoord{uv[0], 1 - uv[1]}; });
    return true;
}

bool VMeshFile::ParseFaces(ByteSpan file, const MeshFileHead& head)
{
    const auto faces = ReadBlock<Face>(file, head.faceOffset, m_numFaces);
    if (!faces)
        return false;
    const auto subsets = ReadBlock<int32_t>(file, head.subsetOffset, m_numFaces);
    // Subset numbers may go beyond the announced count: with 2 announced and a highest number of 4
    // there are 5 lists. The sum is in 64 bits because the highest int32_t plus one would
    // overflow.
    const int64_t lists = std::max<int64_t>(m_numSubsets, subsets ? std::ranges::max(*subsets) + int64_t{1} : 0);
    // Some subsets may be empty, but there cannot be more of them than a file of this size has room for faces.
    if (std::cmp_greater(lists, file.size() / sizeof(Face)))
        return false;

    m_subsetIndices.assign(lists, {});
    for (size_t i = 0; i < faces->size(); ++i) {
        const Face& face = (*faces)[i];
        // A face that names a missing vertex is dropped by itself. The test also ensures that the
        // indices fit the narrower type below.
        if (std::ranges::max(face) >= m_positions.size())
            continue;
        // Faces with a negative subset number go to the first list, as all faces do when the file
        // has no subset block.
        std::vector<uint16_t>& list = m_subsetIndices[subsets ? std::max((*subsets)[i], 0) : 0];
        list.insert(list.end(), face.begin(), face.end());
    }
    return true;
}

bool VMeshFile::ParseSkeleton(ByteSpan file, uint32_t offset, bool hasExtension)
{
    ByteReader reader(file);
    const auto numBones = reader.Seek(offset) ? reader.Read<uint32_t>() : std::nullopt;
    if (!numBones || *numBones < 1 || *numBones > kMaxBones)
        return false;
    m_bones.assign(*numBones, {});
    for (Bone& bone : m_bones) {
        if (!ReadBone(reader, kMaxWeightsPerVertex * m_numVertices, hasExtension, bone))
            return false;
    }

    const auto numSockets = reader.Read<uint32_t>();
    if (!numSockets || *numSockets > kMaxSockets)
        return false;
    const auto records = reader.ReadArray<MeshSocketRecord>(*numSockets);
    if (!records)
        return false;
    m_sockets.clear();
    for (const MeshSocketRecord& record : *records) {
        // A socket whose parent is unknown is left out, so parentBone is a valid index into
        // m_bones, which PlaySocket relies on.
        if (const int parentBone = FindBone(FieldText(record.parent)); parentBone >= 0)
            m_sockets.push_back({rdName(record.name), parentBone, record.offset});
    }
    return true;
}

int VMeshFile::FindBone(std::string_view name) const
{
    // When bones share a name, the first one is found.
    const auto bone = std::ranges::find_if(m_bones, [name](const Bone& b) { return g_EqualsNoCase(b.name, name); });
    return bone != m_bones.end() ? static_cast<int>(bone - m_bones.begin()) : -1;
}
