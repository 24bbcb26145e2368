/*
 * Turns the frames of a sprite file into placed pixels on pages. A first pass reads each frame's
 * info and runs and lists its size; the packer then gives the listed sizes a page and a position,
 * and a second pass expands the runs there. Frame numbers travel in the rectangles' ids, so
 * packing may reorder the list. All working data is local to the call.
 */
#include "graphics/sprite/SprAtlas.h"

#include "graphics/sprite/AtlasPacker.h"
#include "graphics/sprite/SprPixels.h"
#include "graphics/sprite/SpriteFile.h"

namespace {

/// A few bytes can claim thousands of page-sized frames. Those beyond this many pixels stay without a page.
constexpr size_t kMaxAtlasPixels = size_t{32} * kAtlasPageSide * kAtlasPageSide;

std::vector<AtlasPage> MakePages(std::span<Rectangle> rectangles)
{
    std::vector<Bin> bins;
    if (!packRectangles(rectangles, bins, kAtlasPageSide, 0))
        bins = packOnShelves(rectangles);

    std::vector<AtlasPage> pages;
    size_t totalPixels = 0;
    for (const Bin& bin : bins) {
        const size_t pixels = static_cast<size_t>(bin.width) * bin.height;
        totalPixels += pixels;
        // The page that crosses the limit goes, with all after it. Pages are only cut from the
        // end, so the remaining ones keep the numbers that binIndex refers to.
        if (totalPixels > kMaxAtlasPixels)
            break;
        pages.push_back({{std::vector<uint16_t>(pixels), bin.width, bin.height}, nullptr});
    }
    return pages;
}

} // namespace

SprAtlas BuildSprAtlas(SpriteFile& file)
{
    const int frameCount = file.Head().Frames;
    SprAtlas atlas{std::vector<SprAtlas::Frame>(frameCount), {}, file.MakePalette()};
    std::vector<std::span<const uint8_t>> runs(frameCount);
    std::vector<Rectangle> rectangles;
    rectangles.reserve(frameCount);
    for (int index = 0; index < frameCount; ++index) {
        const auto frame = file.ReadFrame(index, SpriteFile::LastRun::FromTable);
        // The frame keeps its place in the list, with empty info and page -1, so later frames keep
        // their numbers.
        if (!frame || !frame->HasPixels())
            continue;
        atlas.frames[index].info = frame->info;
        runs[index] = frame->runs;
        rectangles.push_back({.width = frame->info.pFwidth, .height = frame->info.pFheight, .id = index});
    }

    atlas.pages = MakePages(rectangles);
    RunDecoder4444 decoder(atlas.palRGBA, file.Head().IsScreen());
    for (const Rectangle& place : rectangles) {
        // A frame whose page was cut keeps its sizes and offsets but stays at page -1.
        if (place.binIndex >= std::ssize(atlas.pages))
            continue;
        SprAtlas::Frame& frame = atlas.frames[place.id];
        frame.binIndex = place.binIndex;
        frame.info.nLeft = place.x;
        frame.info.nTop = place.y;

        BinBuffer& page = atlas.pages[place.binIndex].bin;
        // Rows are page.width apart: on a page 256 wide, x = 5 and y = 2 start at pixel 517. The
        // last two arguments are what is left of the page from there.
        decoder.Decode(runs[place.id], place.width, &page.data[static_cast<size_t>(place.y) * page.width + place.x],
                       page.width, std::min(place.width, page.width - place.x),
                       std::min(place.height, page.height - place.y));
    }
    return atlas;
}
