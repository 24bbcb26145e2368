/*
 * Fills a material's slots from its file and, apart from that, finds a diffuse texture's name by
 * text search. LoadMaterialFromPakFile reads materials in file order; each listed texture takes
 * the next slot, then its path is resolved and the sprite manager is asked for the picture. A
 * damaged record ends the load, while a texture that cannot be had only leaves its slot empty.
 * VMaterial3D shares none of this state and keeps a single name.
 */
#include "graphics/mesh/VMaterial.h"

#include "base/file/KPakList.h"
#include "base/text/FixedField.h"
#include "graphics/mesh/MeshFormat.h"
#include "graphics/sprite/SprManager.h"
#include "host/device/FileUtils.h"

namespace {

constexpr uint32_t kLastShortKind = 1'000'000;
constexpr size_t kMaxTexturePath = 511;

/// Empty when the record names no usable path.
std::string ResolveTexturePath(const MaterialTextureRecord& record, std::string_view materialName)
{
    const std::string_view stored = FieldText(record.path);
    if (record.location != 0 && record.location != 1)
        return std::string(stored);
    const size_t folderEnd = materialName.rfind('\\');
    const size_t nameStart = stored.rfind('\\');
    // A backslash at the very start counts as none, so a material directly under the root resolves
    // nothing here.
    if (folderEnd == 0 || folderEnd == std::string_view::npos || nameStart == 0 || nameStart == std::string_view::npos)
        return {};
    // The material "\npc\wolf.mtl" with the stored path "C:\art\fur.tga" gives
    // "\npc\Texture\fur.tga": only the last part of the stored path survives.
    return std::string(materialName.substr(0, folderEnd)).append("\\Texture").append(stored.substr(nameStart));
}

/// The printable characters up to the first zero.
std::string PrintableText(std::string_view field)
{
    std::string text(FieldText(field));
    // Taking the character as uint8_t keeps bytes from 0x80 up, such as those of multi-byte text;
    // as a signed char they would be negative and count as control characters.
    std::erase_if(text, [](uint8_t ch) { return ch < ' ' || ch == 0x7F; });
    return text;
}

} // namespace

bool VMaterial::LoadMaterialFromPakFile(std::string_view fileName, ByteSpan file)
{
    Release();
    // Release empties only the slots, so the flag and the count are reset here, before any return.
    m_bOpacity = false;
    m_dwNumMaterials = 0;
    ByteReader reader(file);
    const auto head = reader.Read<MaterialFileHead>();
    if (!head || !(AsText(file).starts_with(kMaterialMagic) || AsText(file).starts_with(kMaterialMagicReversed)))
        return false;
    for (uint32_t i = 0; i < head->numMaterials && i < kSlots; ++i) {
        if (!ReadMaterial(reader, fileName))
            return false;
    }
    return m_dwNumMaterials > 0;
}

bool VMaterial::ReadMaterial(ByteReader& reader, std::string_view fileName)
{
    // The record and the list length below are dereferenced without a test of their own, so they
    // depend on this check.
    if (reader.Remaining() < kMaterialRecordRoom)
        return false;
    const MaterialRecord material = *reader.Read<MaterialRecord>();
    m_dwOption = material.option;
    // Materials of kinds 1 to 1,000,000 have no texture list; the next material follows at once.
    if (material.kind >= 1 && material.kind <= kLastShortKind)
        return true;

    // A list longer than the slots that are left is read to its end, so that the next material starts where the
    // file puts it; its extra textures are not loaded.
    for (uint32_t left = *reader.Read<uint32_t>(); left > 0; --left) {
        const auto record = reader.Read<MaterialTextureRecord>();
        if (!record)
            return false;
        TakeTexture(*record, fileName);
    }
    return true;
}

void VMaterial::TakeTexture(const MaterialTextureRecord& record, std::string_view fileName)
{
    const bool isOpacityMap = FieldText(record.mapName) == kOpacityMapName;
    // This comes before the slot test, so an opacity map counts even when no slot is left for it.
    m_bOpacity |= isOpacityMap;
    if (m_dwNumMaterials == kSlots)
        return;
    // The slot is taken before the path is known to be usable, so a missing texture does not shift
    // the later ones to other subsets.
    Slot& slot = m_slots[m_dwNumMaterials++];
    slot.isOpacityMap = isOpacityMap;
    if (const std::string path = ResolveTexturePath(record, fileName); !path.empty() && path.size() <= kMaxTexturePath)
        LoadTexture(path, slot);
}

void VMaterial::LoadTexture(std::string_view path, Slot& slot)
{
    SprManager* sprites = SprManager::getInstance();
    if (!sprites->TaskGenTextureFromBitmap(path))
        return;
    // Not through FindFrameData, which would load a material that names itself as its texture without end.
    const auto lock = sprites->LockRecords();
    // The record and its frame are used only while the lock is held.
    InfoSprData* record = sprites->GetInfoSprData(path);
    const FrameData* frame = record ? record->FindFrame(0) : nullptr;
    if (!frame || !frame->texture)
        return;
    slot.texture = frame->texture;
    slot.picture = {frame->sprPacked, record->palRGBA, frame->W, frame->H};
}

const PictureRuns* VMaterial::GetSpriteData(size_t slot) const
{
    // GetTexture also checks the range, so it must come before m_slots is indexed.
    return GetTexture(slot) && !m_slots[slot].picture.runs.empty() ? &m_slots[slot].picture : nullptr;
}

bool VMaterial3D::loadMaterial(std::string_view mtlPath)
{
    std::string pakName(mtlPath);
    std::ranges::replace(pakName, '/', '\\');
    if (!pakName.starts_with('\\'))
        pakName.insert(pakName.begin(), '\\');
    // An empty archive entry counts as missing. The fallback gets the path as the caller wrote it,
    // not the form with backslashes.
    auto file = g_pPakList->ReadElemFile(pakName);
    if (!file || file->empty())
        file = host::ReadResource(mtlPath);
    return file && parseMaterialData(*file);
}

bool VMaterial3D::parseMaterialData(ByteSpan file)
{
    constexpr std::string_view kMapName = "MAP_DIFFUSE";
    constexpr size_t kRoomAfterMatch = 212;
    constexpr size_t kPathOffset = 15;
    constexpr size_t kPathSize = 200;

    const std::string_view data = AsText(file);
    for (size_t at = data.find(kMapName); at != data.npos && at + kRoomAfterMatch <= data.size();
         at = data.find(kMapName, at + 1)) {
        const std::string path = PrintableText(data.substr(at + kPathOffset, kPathSize));
        if (path.empty())
            continue;
        // Without a separator npos plus one wraps to 0, and the whole path is the name.
        m_textureName = path.substr(path.find_last_of("\\/") + 1);
        if (m_textureName.find(".tga") != path.npos || m_textureName.find(".TGA") != path.npos)
            return true;
    }
    return false;
}
