/*
 * Turns in-memory meshes, animations, materials, effects and pictures into the bytes of their
 * files, and makes small samples to feed them. Each writer fills its own buffer in file order and
 * hands the bytes over at the end, so calls share no state. What is known only later is handled in
 * two ways: the mesh head is written blank and patched, while child names and track keys wait in a
 * side buffer until their counts are out.
 */
#include "testbed/writer/ModelWriter.h"

#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "graphics/mesh/TgaImage.h"

namespace testbed {
namespace {

/// Answers the block's offset, 0 for an empty one.
template <typename T>
uint32_t WriteBlock(ByteWriter& file, const std::vector<T>& records)
{
    // The offset is taken before the records go in. In a mesh, 0 can stand for no block because
    // the head fills the start of the file.
    const auto offset = static_cast<uint32_t>(records.empty() ? 0 : file.Size());
    for (const T& record : records)
        file.Write(record);
    return offset;
}

uint32_t CountOf(const auto& list)
{
    return static_cast<uint32_t>(list.size());
}

void WriteBone(ByteWriter& file, const MeshModel& model, const MeshModel::Bone& bone)
{
    // The child count precedes the names but is known only after every bone's parent has been
    // compared, so the names wait here. Each takes kBoneNameSize bytes, so the size gives the
    // count: for "Root" in SampleMesh the one name "Top" gives 1.
    ByteWriter children;
    for (const MeshModel::Bone& other : model.bones) {
        if (other.parent == bone.name)
            children.WriteField(other.name, kBoneNameSize);
    }
    file.WriteField(bone.name, kBoneNameSize).WriteField(bone.parent, kBoneNameSize);
    file.Write(static_cast<uint32_t>(children.Size() / kBoneNameSize)).WriteBytes(children.View());
    file.Write(MeshBoneBody{bone.reverse, kIdentityMatrix, CountOf(bone.weights)});
    for (const auto& weight : bone.weights)
        file.Write(weight.first);
    for (const auto& weight : bone.weights)
        file.Write(weight.second);
    // The mesh head carries the same flag, so either every bone has these bytes or none has.
    file.WriteZeros(model.boneExtension ? kMeshBoneExtensionSize : 0);
}

void WriteSkeleton(ByteWriter& file, const MeshModel& model)
{
    file.Write(CountOf(model.bones));
    for (const MeshModel::Bone& bone : model.bones)
        WriteBone(file, model, bone);
    file.Write(CountOf(model.sockets));
    for (const MeshModel::Socket& socket : model.sockets)
        file.WriteField(socket.name, kBoneNameSize).WriteField(socket.bone, kBoneNameSize).Write(socket.offset);
}

void WriteEffectHead(ByteWriter& file, const VEffectInfo& effect)
{
    SfxEffectHead head{};
    head.type = effect.dwType;
    head.vParam1 = effect.vParam1;
    head.vParam2 = effect.vParam2;
    head.param1 = effect.dwParam1;
    head.param2 = effect.dwParam2;
    SetField(head.sprite, effect.szSpr);
    head.spriteParam1 = effect.dwSprParam1;
    head.spriteParam2 = effect.fSprParam2;
    head.spriteParam3 = effect.dwSprParam3;
    file.Write(head);
    if (effect.IsMeshEffect()) {
        file.WriteField(effect.szMesh, sizeof(SfxMeshNames::mesh));
        file.WriteField(effect.szAni, sizeof(SfxMeshNames::animation));
    }
}

void WriteTracks(ByteWriter& file, const VEffectInfo& effect)
{
    ByteWriter keys;
    // Counts go straight to the file while values, then their start times, collect behind them.
    // The times are a copy, fitted to the values: missing ones become 0 and surplus ones are
    // dropped, so three values with times {40} get 40, 0, 0.
    const auto track = [&](const auto& values, std::vector<uint32_t> startTimes) {
        file.Write(CountOf(values));
        startTimes.resize(values.size());
        WriteBlock(keys, values);
        WriteBlock(keys, startTimes);
    };
    track(effect.pPos, effect.pPosStartTime);
    track(effect.pRotate, effect.pRotStartTime);
    track(effect.pColor, effect.pColorStartTime);
    track(effect.pScale, effect.pScaleStartTime);
    track(effect.pUnknown1, effect.pUnknown1StartTime);
    track(effect.pRotCenter, effect.pRotCenterStartTime);
    file.WriteBytes(keys.View());
}

} // namespace

Bytes WriteMesh(const MeshModel& model)
{
    MeshFileHead head{};
    ByteWriter file;
    // Reserves the head's room so that block offsets count from the start of the file; the filled
    // head replaces it at the end.
    file.Write(head);
    std::ranges::copy(kMeshMagic, head.magic);
    head.numVertices = static_cast<int32_t>(model.positions.size());
    head.numFaces = static_cast<int32_t>(model.faces.size());
    head.numSubsets = model.numSubsets;
    head.positionOffset = WriteBlock(file, model.positions);
    head.texcoordOffset = WriteBlock(file, model.texcoords);
    head.faceOffset = WriteBlock(file, model.faces);
    head.subsetOffset = WriteBlock(file, model.faceSubsets);
    head.hasBoneExtension = model.boneExtension;
    // Sockets are part of the skeleton, so a model without bones gets neither and its skeleton
    // offset stays 0.
    if (!model.bones.empty()) {
        head.skeletonOffset = static_cast<uint32_t>(file.Size());
        WriteSkeleton(file, model);
    }
    file.Patch(0, head);
    return file.Take();
}

Bytes WriteAnimations(const std::vector<VAniFile::Anim>& animations)
{
    ByteWriter file;
    file.WriteText(kAniMagic).Write(uint32_t{0}).Write(CountOf(animations));
    for (const VAniFile::Anim& anim : animations) {
        // The counts come from the fields, not the lists, so the caller must supply numBone names
        // and numBone * numFrames matrices.
        file.Write(AniRecordHead{anim.type, {}}).Write(AniRecordSizes{anim.numBone, anim.numFrames, anim.frameLength});
        for (const std::string& name : anim.boneNames)
            file.WriteField(name, kBoneNameSize);
        WriteBlock(file, anim.matrices);
    }
    return file.Take();
}

Bytes WriteMaterials(const std::vector<std::vector<MaterialTexture>>& materials)
{
    ByteWriter file;
    file.WriteText(kMaterialMagic).Write(uint32_t{0}).Write(CountOf(materials));
    for (const std::vector<MaterialTexture>& textures : materials) {
        file.Write(MaterialRecord{{}, 0, textures.empty() ? 1u : 0u});
        if (!textures.empty())
            file.Write(CountOf(textures));
        for (const MaterialTexture& texture : textures) {
            file.Write(texture.location).WriteField(texture.mapName, sizeof(MaterialTextureRecord::mapName));
            file.WriteField(texture.path, sizeof(MaterialTextureRecord::path));
        }
    }
    // Only a short record that ends the file is padded, up to kMaterialRecordRoom bytes; earlier
    // ones are followed directly by the next material.
    if (!materials.empty() && materials.back().empty())
        file.WriteZeros(kMaterialRecordRoom - sizeof(MaterialRecord));
    return file.Take();
}

Bytes WriteEffects(uint32_t totalTimeMs, const std::vector<VEffectInfo>& effects)
{
    ByteWriter file;
    file.Write(SfxFileHead{"3de", 0, CountOf(effects), totalTimeMs, 0, {}});
    // All heads come before all tracks, and both loops keep the same order, so the nth set of
    // tracks belongs to the nth head.
    for (const VEffectInfo& effect : effects)
        WriteEffectHead(file, effect);
    for (const VEffectInfo& effect : effects)
        WriteTracks(file, effect);
    return file.Take();
}

Bytes WriteTga(int width, int height, ByteSpan rgba)
{
    TgaHead head{};
    head.imageType = TgaHead::kTrueColor;
    head.width = static_cast<uint16_t>(width);
    head.height = static_cast<uint16_t>(height);
    head.bitsPerPixel = 32;
    head.descriptor = TgaHead::kTopRowFirst;
    ByteWriter file;
    file.Write(head);
    // TGA stores blue first: an RGBA pixel 255, 0, 0, 128 goes out as 0, 0, 255, 128. The size is
    // not compared with the head, so the caller must pass width * height * 4 bytes.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        file.Write(std::array{rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
    return file.Take();
}

MeshModel SampleMesh()
{
    MeshModel model;
    model.positions = {{-20, 0, 0}, {20, 0, 0}, {-20, 100, 0}, {20, 100, 0}};
    model.texcoords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    model.faces = {{0, 1, 2}, {1, 3, 2}};
    model.bones = {{"Root", "", kIdentityMatrix, {{0, 1}, {1, 1}}},
                   {"Top", "Root", Translation(0, -100, 0), {{2, 1}, {3, 1}}}};
    model.sockets = {{"Hand", "Top", kIdentityMatrix}};
    return model;
}

VAniFile::Anim SampleAnimation()
{
    VAniFile::Anim anim{.numBone = 2, .numFrames = 2, .frameLength = 0.5f, .boneNames = {"Root", "Top"}, .matrices{}};
    // Matrices run bone by bone, each with its frames in order: two for "Root", then two for
    // "Top". The reverse matrix of "Top" takes 100 off the height and these put it back, so vertex
    // (20, 100, 0) stays there in the first frame and lands on (80, 100, 0) in the second.
    anim.matrices = {kIdentityMatrix, kIdentityMatrix, Translation(0, 100, 0), Translation(60, 100, 0)};
    return anim;
}

std::vector<VEffectInfo> SampleEffects()
{
    std::vector<VEffectInfo> effects(2);
    effects[0].dwType = 0x16;
    effects[0].szMesh = "a.mesh";
    effects[0].szAni = "a.ani";
    effects[0].pPos = {{1, 2, 3}};
    effects[0].pPosStartTime = {40};
    effects[1].dwType = 0x17;
    effects[1].szSpr = "Glow.spr";
    effects[1].fSprParam2 = 1.5f;
    effects[1].pColor = {0x80FFFFFF, 0x10FFFFFF};
    effects[1].pColorStartTime = {0, 500};
    return effects;
}

VMatrix Translation(float x, float y, float z)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

} // namespace testbed
