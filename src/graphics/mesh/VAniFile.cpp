/*
 * Reads an animation file record by record into m_anims: type, sizes, bone names, then matrices.
 * Each load first drops the animations of the one before. A record that is cut short or out of
 * range fails the load, yet the animations read before it stay in m_anims.
 */
#include "graphics/mesh/VAniFile.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/mesh/MeshFormat.h"

namespace {

constexpr uint32_t kMaxAnimations = 4096;
constexpr uint32_t kMaxBones = 4096;
constexpr uint32_t kMaxFrames = 65535;

bool IsBoneAnimation(uint32_t type)
{
    return type == 10 || type == 11;
}

std::optional<VAniFile::Anim> ReadAnimation(ByteReader& reader, uint32_t type)
{
    const auto sizes = reader.Read<AniRecordSizes>();
    // One frame is the least allowed, because ChooseKeyFrames takes one from numFrames, which
    // would wrap around at zero.
    if (!sizes || sizes->numBones < 1 || sizes->numBones > kMaxBones || sizes->numFrames < 1 ||
        sizes->numFrames > kMaxFrames)
        return std::nullopt;
    const auto names = reader.ReadArray<BoneNameField>(sizes->numBones);
    auto matrices = reader.ReadArray<VMatrix>(uint64_t{sizes->numBones} * sizes->numFrames);
    if (!names || !matrices)
        return std::nullopt;

    // The matrices keep their file order: with 30 frames, those of bone 2 start at element 60.
    VAniFile::Anim anim{type, sizes->numBones, sizes->numFrames, sizes->frameLength, {}, std::move(*matrices)};
    for (const BoneNameField& name : *names)
        anim.boneNames.push_back(g_ToLower(FieldText(name)));
    return anim;
}

} // namespace

bool VAniFile::LoadAnimationFromPakFile(ByteSpan file)
{
    m_anims.clear();
    ByteReader reader(file);
    const auto head = reader.Read<AniFileHead>();
    if (!head || !std::ranges::equal(head->magic, kAniMagic) || head->numAnimations > kMaxAnimations)
        return false;

    for (uint32_t i = 0; i < head->numAnimations; ++i) {
        const auto record = reader.Read<AniRecordHead>();
        if (!record)
            return false;
        if (!IsBoneAnimation(record->type))
            break;
        auto anim = ReadAnimation(reader, record->type);
        if (!anim)
            return false;
        m_anims.push_back(std::move(*anim));
    }
    // A file whose first record is of an unknown type has given nothing and fails.
    return !m_anims.empty();
}
