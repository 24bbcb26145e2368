// The sprite manager's records of TGA, JPEG, PNG and material files: one frame each, with a texture of its own.
#include "base/file/KPakList.h"
#include "graphics/image/Kgetinidata.h"
#include "graphics/mesh/TgaImage.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/sprite/SprManager.h"
#include "host/app/Clock.h"
#include "host/render/TextureCache.h"

namespace {

constexpr int kTgaLedgerTag = 3;
constexpr int kPlaceholderSide = 64;
constexpr host::Color kPlaceholderGray{128, 128, 128};

/// Whether the file has a record that eviction has not emptied; if so, it counts as used.
bool KeepIfCached(KFastSprCache& cache, const std::string& key)
{
    const auto lock = cache.Lock();
    InfoSprData* record = cache.search(key);
    if (!record || (!record->isGen && record->IsEmptied()))
        return false;
    record->nLastTime = host::UnixTime();
    return true;
}

/// The file's own bytes are not kept as the frame's pixels: read as RGBA they would give a wrong texture. A record
/// whose texture has gone counts as missing and is generated again from the file.
std::unique_ptr<InfoSprData> MakeRecord(const std::string& key, PictureRuns picture, host::Texture* texture)
{
    auto record = std::make_unique<InfoSprData>(key, 1);
    SetPictureRuns(*record, std::move(picture));
    record->frames[0].texture = texture;
    return record;
}

PictureRuns SizeOnly(const host::Texture& texture)
{
    const host::Size size = texture.GetContentSize();
    return {{}, {}, static_cast<int>(size.width), static_cast<int>(size.height)};
}

/// The material's first texture stands for it, or a grey square when it has none.
std::unique_ptr<InfoSprData> MakeMaterialRecord(const std::string& key, const VMaterial& material)
{
    for (size_t slot = 0; slot < material.m_dwNumMaterials; ++slot) {
        if (host::Texture* texture = material.GetTexture(slot)) {
            const PictureRuns* picture = material.GetSpriteData(slot);
            return MakeRecord(key, picture ? *picture : SizeOnly(*texture), texture);
        }
    }
    const std::vector pixels(kPlaceholderSide * kPlaceholderSide, kPlaceholderGray);
    return MakeRecord(key, EncodePictureRuns({kPlaceholderSide, kPlaceholderSide, pixels}), nullptr);
}

/// Takes the picture from the engine's texture cache, where `image` goes first if the cache lacks it. Engine thread.
bool AddBitmapRecord(KFastSprCache& cache, std::string_view name, const host::Image* image)
{
    const std::string pictureKey = Kgetinidata::PictureKey(name);
    host::TextureCache& textures = host::TextureCache::Get();
    TextureRef texture = textures.Find(pictureKey);
    if (!texture && image && (texture = host::Texture::Create(*image)))
        textures.Add(pictureKey, texture);
    if (!texture)
        return false;
    if (const std::string key = SprManager::CacheKey(name); !KeepIfCached(cache, key))
        cache.insert(key, MakeRecord(key, SizeOnly(*texture), texture));
    return true;
}

} // namespace

bool SprManager::TaskGenTextureFromTGA(std::string_view name)
{
    const std::string key = CacheKey(name);
    if (KeepIfCached(_cache, key))
        return true;
    const auto file = g_pPakList->ReadElemFile(name);
    const auto image = file ? DecodeTga(*file) : std::nullopt;
    if (!image)
        return false;
    const TextureRef texture = host::Texture::Create(*image);
    if (texture)
        noteLeakImage(kTgaLedgerTag, image->width, image->height);
    _cache.insert(key, MakeRecord(key, EncodePictureRuns(*image), texture));
    return true;
}

bool SprManager::TaskGenTextureFromBitmap(std::string_view name)
{
    const bool onEngineThread = IsEngineThread();
    if (NameContainsNoCase(name, ".tga")) {
        if (onEngineThread)
            return TaskGenTextureFromTGA(name);
        RunOnEngineThread([this, name = std::string(name)] { TaskGenTextureFromTGA(name); });
        return true;
    }
    if (KeepIfCached(_cache, CacheKey(name)) || (onEngineThread && AddBitmapRecord(_cache, name, nullptr)))
        return true;

    // A picture that is not in the archives is a failure too, not a record that is there.
    const auto file = g_pPakList->ReadElemFile(name);
    auto image = file ? host::Image::Decode(*file) : std::nullopt;
    if (!image)
        return false;
    if (onEngineThread)
        return AddBitmapRecord(_cache, name, &*image);
    RunOnEngineThread(
        [this, name = std::string(name), image = std::move(*image)] { AddBitmapRecord(_cache, name, &image); });
    return true;
}

bool SprManager::TaskGenTextureFromMaterial(std::string_view name)
{
    const std::string key = CacheKey(name);
    if (KeepIfCached(_cache, key))
        return true;
    const auto file = g_pPakList->ReadElemFile(name);
    VMaterial material;
    if (!file || !material.LoadMaterialFromPakFile(name, *file))
        return false;

    auto record = MakeMaterialRecord(key, material);
    FrameData& frame = record->frames[0];
    frame.info.pHwidth = frame.info.pFwidth = static_cast<uint16_t>(frame.W);
    frame.info.pHheight = frame.info.pFheight = static_cast<uint16_t>(frame.H);
    _cache.insert(key, std::move(record));
    return true;
}
