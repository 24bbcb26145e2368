/*
 * Parses an effect file in two passes, because the heads of all effects come first and their
 * key-frame tracks follow in the same order. The first pass also finds out which effects are
 * meshes and turns names into ids. Both passes share one reader, so each read must take exactly
 * its part or everything after it is misplaced.
 */
#include "graphics/mesh/VSFXFile.h"

#include "base/file/KFilePath.h"
#include "base/file/KPakFile.h"
#include "base/text/FixedField.h"

namespace {

// This is read straight from the file, so the order of the fields is that of the stored counts.
struct KeyCounts {
    uint32_t position, rotation, color, scale, unknown1, rotationCenter;
};

bool ReadEffectHead(ByteReader& reader, VEffectInfo& effect)
{
    const auto head = reader.Read<SfxEffectHead>();
    if (!head)
        return false;
    effect.dwType = head->type;
    effect.vParam1 = head->vParam1;
    effect.vParam2 = head->vParam2;
    effect.dwParam1 = head->param1;
    effect.dwParam2 = head->param2;
    effect.szSpr = FieldText(head->sprite);
    effect.dwSprParam1 = head->spriteParam1;
    effect.fSprParam2 = head->spriteParam2;
    effect.dwSprParam3 = head->spriteParam3;
    effect.uNameId1 = g_Name2IdLow(effect.szSpr);
    // Only the low four bits decide, so type 0x16 is a mesh effect as well as 6. The names below
    // are stored for mesh effects alone; reading them for another would eat into the next head.
    if (!effect.IsMeshEffect())
        return true;

    const auto names = reader.Read<SfxMeshNames>();
    if (!names)
        return false;
    effect.szMesh = FieldText(names->mesh);
    effect.szAni = FieldText(names->animation);
    effect.uNameId2 = g_Name2IdLow(effect.szMesh);
    effect.uNameId3 = g_Name2IdLow(effect.szAni);
    return true;
}

template <typename Value>
bool ReadTrack(ByteReader& reader, uint32_t count, std::vector<Value>& values, std::vector<uint32_t>& startTimes)
{
    // All values are stored before all start times, not in pairs. Both vectors are replaced only
    // when both reads succeed, which keeps their lengths equal.
    auto readValues = reader.ReadArray<Value>(count);
    auto readTimes = reader.ReadArray<uint32_t>(count);
    if (!readValues || !readTimes)
        return false;
    values = std::move(*readValues);
    startTimes = std::move(*readTimes);
    return true;
}

bool ReadTracks(ByteReader& reader, VEffectInfo& effect)
{
    const auto counts = reader.Read<KeyCounts>();
    // The && chain reads the tracks in file order and stops at the first that does not fit.
    return counts && ReadTrack(reader, counts->position, effect.pPos, effect.pPosStartTime) &&
           ReadTrack(reader, counts->rotation, effect.pRotate, effect.pRotStartTime) &&
           ReadTrack(reader, counts->color, effect.pColor, effect.pColorStartTime) &&
           ReadTrack(reader, counts->scale, effect.pScale, effect.pScaleStartTime) &&
           ReadTrack(reader, counts->unknown1, effect.pUnknown1, effect.pUnknown1StartTime) &&
           ReadTrack(reader, counts->rotationCenter, effect.pRotCenter, effect.pRotCenterStartTime);
}

} // namespace

bool VSFXFile::LoadSFXFromBuffer(ByteSpan file)
{
    Release();
    ByteReader reader(file);
    const auto head = reader.Read<SfxFileHead>();
    if (!head || !std::ranges::equal(head->magic, kSfxMagic))
        return false;
    // A count that the file has no room for is refused before anything is allocated for it.
    if (head->numEffects > reader.Remaining() / (sizeof(SfxEffectHead) + sizeof(KeyCounts)))
        return false;

    m_dwNumEffect = head->numEffects;
    m_dwTotalTime = head->totalTime;
    m_fRadian1K = head->radian1K;
    // The list has its full size from the start, so after a failure the effects not reached hold
    // their defaults.
    m_sEffectInfo.resize(m_dwNumEffect);
    // The second pass may start only when the first has read every head, since only then is the
    // reader at the first track.
    return std::ranges::all_of(m_sEffectInfo, [&](VEffectInfo& effect) { return ReadEffectHead(reader, effect); }) &&
           std::ranges::all_of(m_sEffectInfo, [&](VEffectInfo& effect) { return ReadTracks(reader, effect); });
}

bool VSFXFile::LoadSFXFromPakFile(KPakFile& file)
{
    return LoadSFXFromBuffer(file.GetBuffer());
}

void VSFXFile::Release()
{
    // The total time and m_fRadian1K keep their values until the next head that is accepted.
    m_sEffectInfo.clear();
    m_dwNumEffect = 0;
}
