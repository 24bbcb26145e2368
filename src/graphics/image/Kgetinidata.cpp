#include "graphics/image/Kgetinidata.h"

#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "base/text/KStrBase.h"
#include "graphics/image/KImageStore2.h"
#include "graphics/image/PictureRuns.h"
#include "graphics/sprite/AtlasPacker.h"
#include "graphics/sprite/SprName.h"
#include "graphics/sprite/SprPixels.h"
#include "graphics/sprite/SpriteFile.h"
#include "host/app/Clock.h"
#include "host/render/TextureCache.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

Kgetinidata _getinidata;

namespace {

/// Keeps smoothing from blending in the neighbouring frame.
constexpr int kPadding = 2;
/// A few bytes can claim thousands of huge frames. Those beyond this many bytes are left out.
constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
/// Picture names are cut to this many characters before they are looked up.
constexpr size_t kMaxPictureName = 127;

std::string_view PictureName(std::string_view name)
{
    return name.substr(0, kMaxPictureName);
}

/// Decodes the frames into the record and lists those that have pixels.
std::vector<Rectangle> DecodeFrames(SpriteFile& file, InfoSprData& record)
{
    const std::vector<uint8_t> palette = file.MakePalette();
    std::vector<Rectangle> rectangles;
    size_t decodedBytes = 0;
    for (int index = 0; index < record.FrameCount(); ++index) {
        const auto source = file.ReadFrame(index, SpriteFile::LastRun::ByWalking);
        if (!source || decodedBytes > kMaxDecodedBytes)
            break;
        if (!source->HasPixels())
            continue;
        FrameData& frame = record.frames[index];
        frame.SetInfo(source->info);
        frame.decdata = DecodeRunsRgba8888(source->runs, frame.W, frame.H, palette);
        decodedBytes += frame.decdata.size();
        rectangles.push_back({.width = frame.W, .height = frame.H, .id = index});
    }
    return rectangles;
}

/// The last resort: every frame at the origin of one page.
Bin StackOnOnePage(std::span<Rectangle> rectangles)
{
    unsigned width = 1;
    unsigned height = 1;
    for (Rectangle& rectangle : rectangles) {
        rectangle.x = rectangle.y = rectangle.binIndex = 0;
        width = std::max<unsigned>(width, rectangle.width);
        height = std::max<unsigned>(height, rectangle.height);
    }
    return {std::min<int>(std::bit_ceil(width), kMaxTextureSide),
            std::min<int>(std::bit_ceil(height), kMaxTextureSide)};
}

std::unique_ptr<InfoSprData> LoadSprite(std::string_view name)
{
    if (name.size() > KImageStore2::kMaxNameLength || !NameContains(name, ".spr"))
        return nullptr;
    std::optional<SprHeader> header = SprGetHeader(name);
    if (!header || header->head.Width == 0 || header->head.Height == 0)
        return nullptr;

    SpriteFile file(std::move(*header));
    auto record = std::make_unique<InfoSprData>(name, file.Head().Frames);
    std::vector<Rectangle> rectangles = DecodeFrames(file, *record);
    if (rectangles.empty())
        return nullptr;

    std::vector<Bin> bins;
    if (!packRectangles(rectangles, bins, kAtlasPageSide, kPadding))
        bins = {StackOnOnePage(rectangles)};
    for (const Bin& bin : bins)
        record->pages.push_back({{{}, bin.width, bin.height}, nullptr});
    // A frame without pixels answers with the first page.
    for (FrameData& frame : record->frames)
        frame.binIndex = 0;
    for (const Rectangle& place : rectangles) {
        FrameData& frame = record->frames[place.id];
        frame.info.nLeft = place.x;
        frame.info.nTop = place.y;
        frame.binIndex = place.binIndex;
    }
    return record;
}

void CopyToPage(const FrameData& frame, const BinBuffer& size, std::span<uint16_t> texels)
{
    const int left = static_cast<int>(frame.info.nLeft);
    const int top = static_cast<int>(frame.info.nTop);
    const int columns = std::min(frame.W, size.width - left);
    for (int y = 0; y < std::min(frame.H, size.height - top); ++y) {
        const uint8_t* pixel = &frame.decdata[static_cast<size_t>(y) * frame.W * 4];
        uint16_t* row = &texels[static_cast<size_t>(top + y) * size.width + left];
        for (int x = 0; x < columns; ++x, pixel += 4)
            row[x] = pack4444(pixel[0], pixel[1], pixel[2], pixel[3]);
    }
}

/// A caller may show the whole page for a frame without pixels, which only a page of its own can answer.
bool SuitsSheets(const InfoSprData& record, const BinBuffer& size)
{
    return AtlasSheets::Suits(size.width, size.height) &&
           std::ranges::all_of(record.frames, [](const FrameData& frame) { return frame.W > 0 && frame.H > 0; });
}

/// Moves the decoded pixels of the page's frames onto a shared sheet, or into a texture of its own when none takes it.
bool BuildPage(InfoSprData& record, int binIndex, AtlasSheets& sheets)
{
    AtlasPage& page = record.pages[binIndex];
    const BinBuffer& size = page.bin;
    std::vector<uint16_t> texels(static_cast<size_t>(size.width) * size.height);
    for (FrameData& frame : record.frames) {
        if (frame.binIndex != binIndex || frame.decdata.empty())
            continue;
        CopyToPage(frame, size, texels);
        frame.decdata = std::vector<uint8_t>();
    }
    if (auto placed = SuitsSheets(record, size) ? sheets.Place(texels, size.width, size.height) : std::nullopt) {
        page.texture = std::move(placed->sheet);
        page.sheetArea = std::move(placed->area);
        page.sheetX = static_cast<int>(placed->corner.x);
        page.sheetY = static_cast<int>(placed->corner.y);
        return true;
    }
    page.texture =
        host::Texture::Create(host::PixelFormat::Rgba4444, size.width, size.height, std::as_bytes(std::span(texels)));
    return page.texture != nullptr;
}

std::optional<std::vector<uint8_t>> ReadPicture(std::string_view name)
{
    return g_pPakList->ReadElemFile(PictureName(name));
}

} // namespace

host::Texture* Kgetinidata::GetTexture(std::string_view name, int nFrame, SPRFRAMSINFO* nSprInfo)
{
    const std::string key = KImageStore2::ImageNameToKey(name, 0, 0);
    InfoSprData* record = m_Cache.search(key);
    if (!record) {
        auto loaded = LoadSprite(name);
        if (!loaded)
            return nullptr;
        record = &m_Cache.insert(key, std::move(loaded));
    }

    record->nLastTime = host::UnixTime();
    const FrameData* frame = record->FindFrame(nFrame);
    AtlasPage* page = frame ? record->PageOf(*frame) : nullptr;
    if (!page)
        return nullptr;
    if (!page->texture && !frame->decdata.empty() && !BuildPage(*record, frame->binIndex, m_Sheets))
        return nullptr;
    if (nSprInfo) {
        *nSprInfo = frame->info;
        nSprInfo->nLeft += static_cast<uint32_t>(page->sheetX);
        nSprInfo->nTop += static_cast<uint32_t>(page->sheetY);
    }
    return page->texture;
}

std::string Kgetinidata::PictureKey(std::string_view name)
{
    return fmt::format("{}-0", g_FileName2Id(g_ToLower(PictureName(name))));
}

host::Texture* Kgetinidata::getpicPath(std::string_view name)
{
    const std::string key = PictureKey(name);
    host::TextureCache& textures = host::TextureCache::Get();
    if (host::Texture* texture = textures.Find(key))
        return texture;
    const auto bytes = ReadPicture(name);
    return bytes ? textures.AddEncoded(key, *bytes) : nullptr;
}

void Kgetinidata::DecodeAhead(std::string_view name)
{
    const std::string key = PictureKey(name);
    host::TextureCache& textures = host::TextureCache::Get();
    if (textures.Find(key))
        return;
    if (auto bytes = ReadPicture(name))
        textures.DecodeAhead(key, std::move(*bytes));
}

FrameData* Kgetinidata::GetPicPath(std::string_view name)
{
    const std::string key = KImageStore2::ImageNameToKey(name, 0, 0);
    // A record under the same key without runs is a sprite file's; its frames are not overwritten with a picture.
    if (InfoSprData* record = m_Cache.search(key))
        return record->frames[0].sprPacked.empty() ? nullptr : &record->frames[0];
    if (!NameContains(name, ".jpg") && !NameContains(name, ".png"))
        return nullptr;
    const auto bytes = ReadPicture(name);
    const auto image = bytes ? host::Image::Decode(*bytes) : std::nullopt;
    if (!image)
        return nullptr;

    InfoSprData& record = m_Cache.insert(key, std::make_unique<InfoSprData>(name, 1));
    FrameData& frame = record.frames[0];
    SetPictureRuns(record, EncodePictureRuns(*image));
    const auto width = static_cast<uint16_t>(image->width);
    const auto height = static_cast<uint16_t>(image->height);
    frame.SetInfo({.mFrams = 1, .pHwidth = width, .pHheight = height, .pFwidth = width, .pFheight = height});
    return &frame;
}

Kgetinidata::MemoryInfo Kgetinidata::GetCacheMemoryInfo() const
{
    MemoryInfo memory;
    m_Cache.ForEachRecord([&](const InfoSprData& record) {
        memory.totalDecMem += record.palRGBA.size();
        for (const FrameData& frame : record.frames) {
            memory.totalDecMem += frame.decdata.size();
            memory.numFrames += frame.decdata.empty() ? 0 : 1;
        }
        for (const AtlasPage& page : record.pages) {
            if (!page.texture)
                continue;
            memory.totalTexMem += size_t{4} * page.bin.width * page.bin.height;
            ++memory.numTextures;
        }
    });
    return memory;
}
