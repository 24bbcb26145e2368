// A material file (layout in MeshFormat.h): the textures of a mesh's subsets, in up to seven slots that are filled in
// file order. The pictures come from the sprite manager. Engine thread only.
#pragma once

#include "base/container/ByteReader.h"
#include "graphics/image/PictureRuns.h"
#include "host/render/Texture.h"

#include <string>

struct MaterialTextureRecord;

class VMaterial {
public:
    static constexpr size_t kSlots = 7;

    /// Textures are sought in the "Texture" folder beside `fileName`. One that is missing leaves its slot empty and
    /// does not fail the load.
    bool LoadMaterialFromPakFile(std::string_view fileName, ByteSpan file);
    /// Empties the slots.
    void Release() { m_slots = {}; }

    /// Null for an empty slot and beyond the last.
    host::Texture* GetTexture(size_t slot) const { return slot < kSlots ? m_slots[slot].texture.Get() : nullptr; }
    bool IsOpacityMap(size_t slot) const { return slot < kSlots && m_slots[slot].isOpacityMap; }
    /// Null unless the slot's picture has runs, as a TGA does.
    const PictureRuns* GetSpriteData(size_t slot) const;

    uint32_t m_nID = 0;
    int64_t m_nLastUsedTime = 0;   ///< milliseconds since 1970
    uint32_t m_dwOption = 0;       ///< of the last material in the file
    uint32_t m_dwNumMaterials = 0; ///< slots in use, with or without a texture
    bool m_bOpacity = false;       ///< some texture is an opacity map

private:
    struct Slot {
        host::RefPtr<host::Texture> texture;
        PictureRuns picture;
        bool isOpacityMap = false;
    };

    bool ReadMaterial(ByteReader& reader, std::string_view fileName);
    void TakeTexture(const MaterialTextureRecord& record, std::string_view fileName);
    static void LoadTexture(std::string_view path, Slot& slot);

    std::array<Slot, kSlots> m_slots;
};

/// Only finds the name of a material's diffuse TGA texture, by scanning the file for it.
class VMaterial3D {
public:
    /// From the archives, or else from the writable folder or the assets.
    bool loadMaterial(std::string_view mtlPath);
    bool parseMaterialData(ByteSpan file);
    void clear() { m_textureName.clear(); }

    std::string m_textureName; ///< without folders
};
