#include "graphics/image/Kgetinidata.h"

#include "base/container/NoDestroy.h"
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
#include <map>
#include <utility>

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

/// A frame with pixels, and its runs, which last as long as the file.
struct FrameRuns {
    int index = 0;
    std::span<const uint8_t> runs;
};

/// Measures the frames into the record and lists those that have pixels.
std::vector<FrameRuns> ReadFrames(SpriteFile& file, InfoSprData& record, std::vector<Rectangle>& rectangles)
{
    std::vector<FrameRuns> shown;
    size_t decodedBytes = 0;
    for (int index = 0; index < record.FrameCount(); ++index) {
        const auto source = file.ReadFrame(index, SpriteFile::LastRun::ByWalking);
        if (!source || decodedBytes > kMaxDecodedBytes)
            break;
        if (!source->HasPixels())
            continue;
        FrameData& frame = record.frames[index];
        frame.SetInfo(source->info);
        // Counted as the four bytes a pixel that a frame once took decoded on its own.
        decodedBytes += size_t{4} * frame.W * frame.H;
        rectangles.push_back({.width = frame.W, .height = frame.H, .id = index});
        shown.push_back({index, source->runs});
    }
    return shown;
}

/// Expands every frame's runs straight into its place on its page, which keeps the pixels until it is uploaded.
/// Frames stacked on one page overlap, and each one covers those before it, its clear pixels included.
void DecodeIntoPages(SpriteFile& file, InfoSprData& record, std::span<const FrameRuns> shown, bool stacked)
{
    RunDecoder4444 decoder(file.MakePalette(), false);
    for (AtlasPage& page : record.pages)
        page.bin.data.assign(static_cast<size_t>(page.bin.width) * page.bin.height, 0);
    for (const FrameRuns& frameRuns : shown) {
        const FrameData& frame = record.frames[frameRuns.index];
        BinBuffer& page = record.pages[frame.binIndex].bin;
        const int left = static_cast<int>(frame.info.nLeft);
        const int top = static_cast<int>(frame.info.nTop);
        const int columns = std::min(frame.W, page.width - left);
        const int rows = std::min(frame.H, page.height - top);
        if (columns <= 0 || rows <= 0)
            continue;
        for (int y = 0; stacked && y < rows; ++y)
            std::fill_n(&page.data[static_cast<size_t>(top + y) * page.width + left], columns, uint16_t{0});
        decoder.Decode(frameRuns.runs, frame.W, &page.data[static_cast<size_t>(top) * page.width + left],
                       static_cast<size_t>(page.width), columns, rows);
    }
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
    std::vector<Rectangle> rectangles;
    const std::vector<FrameRuns> shown = ReadFrames(file, *record, rectangles);
    if (rectangles.empty())
        return nullptr;

    std::vector<Bin> bins;
    const bool stacked = !packRectangles(rectangles, bins, kAtlasPageSide, kPadding);
    if (stacked)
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
    DecodeIntoPages(file, *record, shown, stacked);
    return record;
}

/// A caller may show the whole page for a frame without pixels, which only a page of its own can answer.
bool SuitsSheets(const InfoSprData& record, const BinBuffer& size)
{
    return AtlasSheets::Suits(size.width, size.height) &&
           std::ranges::all_of(record.frames, [](const FrameData& frame) { return frame.W > 0 && frame.H > 0; });
}

/// Moves the page's pixels onto a shared sheet, or into a texture of its own when none takes it.
bool BuildPage(InfoSprData& record, int binIndex, AtlasSheets& sheets)
{
    AtlasPage& page = record.pages[binIndex];
    const BinBuffer& size = page.bin;
    const std::vector<uint16_t> texels = std::exchange(page.bin.data, {});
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

/// The pictures decoded ahead by key, with the archives' mount serial under which their bytes were read: while it
/// stays, the picture would be read as the same bytes again. Engine thread only.
std::map<std::string, uint32_t, std::less<>>& ReadAheadUnder()
{
    static NoDestroy<std::map<std::string, uint32_t, std::less<>>> serials;
    return serials.value;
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
    if (!page->texture && !page->bin.data.empty() && !BuildPage(*record, frame->binIndex, m_Sheets))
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
    // A picture is read by unpacking it from its archive (about 4.7 million instructions for the login's background):
    // one decoded ahead is not read again to be compared, unless the archives have changed since.
    const auto ahead = ReadAheadUnder().find(key);
    const bool bSameArchives = ahead != ReadAheadUnder().end() && ahead->second == g_pPakList->GetMountSerial();
    if (ahead != ReadAheadUnder().end())
        ReadAheadUnder().erase(ahead);
    if (bSameArchives && textures.IsDecodingAhead(key))
        return textures.AddDecodedAhead(key);
    const auto bytes = ReadPicture(name);
    return bytes ? textures.AddEncoded(key, *bytes) : nullptr;
}

void Kgetinidata::DecodeAhead(std::string_view name)
{
    const std::string key = PictureKey(name);
    host::TextureCache& textures = host::TextureCache::Get();
    // A second asking, as the interface's start makes after the update's hand-over, reads nothing: a picture from the
    // archives is read by unpacking it.
    if (textures.HasOrDecodes(key))
        return;
    const uint32_t serial = g_pPakList->GetMountSerial();
    auto bytes = ReadPicture(name);
    if (!bytes)
        return;
    textures.DecodeAhead(key, std::move(*bytes));
    // Mounted meanwhile, on another thread: the bytes may be those of either archive.
    if (g_pPakList->GetMountSerial() == serial)
        ReadAheadUnder().insert_or_assign(key, serial);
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
            const AtlasPage* page = frame.binIndex >= 0 && frame.binIndex < static_cast<int>(record.pages.size())
                                        ? &record.pages[frame.binIndex]
                                        : nullptr;
            memory.numFrames += frame.W > 0 && page && !page->bin.data.empty() ? 1 : 0;
        }
        for (const AtlasPage& page : record.pages) {
            memory.totalDecMem += page.bin.data.size() * sizeof(uint16_t);
            if (!page.texture)
                continue;
            memory.totalTexMem += size_t{4} * page.bin.width * page.bin.height;
            ++memory.numTextures;
        }
    });
    return memory;
}
