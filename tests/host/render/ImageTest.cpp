/*
 * Checks that PNG bytes and SDL surfaces turn into images of straight RGBA pixels, and that
 * damaged PNGs give no image. The PNGs are written during the run: a helper saves a 5 x 3 image
 * and hands back its bytes, and the last test saves SDL surfaces instead. Those bytes are then
 * decoded, both as written and with parts cut off, inserted or overwritten.
 */
#include "host/render/Image.h"
#include "host/device/FileUtils.h"
#include "host/render/Surface.h"
#include "tests/support/ScratchFolder.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

using namespace host;

namespace {

/// A 5 x 3 picture, saved as a PNG and read back as bytes.
std::vector<uint8_t> SmallPng()
{
    // The folder is local to this call, so the file is read into memory before the folder object
    // goes away.
    const ScratchFolder folder;
    Image image{5, 3, std::vector<Color>(15, Color{200, 40, 10, 255})};
    // Index 7 is row 1, column 2 (1 * 5 + 2). A single odd pixel with partial alpha shows up
    // swapped axes or channels, which a plain picture would hide.
    image.pixels[7] = {0, 0, 255, 128};
    const Path path = folder.Root() / "small.png";
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(image.SavePng(path));
    return ReadFile(path).value_or(std::vector<uint8_t>());
}

TEST(ImageDecode, APngIsRefusedUnlessEachChunkLiesWholeBeforeTheEnd)
{
    const std::vector<uint8_t> png = SmallPng();
    const auto whole = Image::Decode(png);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 5);
    EXPECT_EQ(whole->At(2, 1), (Color{0, 0, 255, 128}));

    // The first 24 bytes hold the signature and the header's length, name, width and height, so
    // even the shortest prefix gives the picture's size. The longest lacks one byte of the closing
    // chunk.
    for (size_t size = 24; size < png.size(); ++size)
        EXPECT_FALSE(Image::Decode(std::span(png).first(size))) << size << " of " << png.size() << " bytes";
    // A background chunk after the header that claims 16 MiB: the decoder used to go round for ever.
    constexpr size_t kAfterHeader = 33;
    // 33 is the 8-byte signature plus the header chunk: 4 bytes of length, 4 of name, 13 of data
    // and 4 of checksum.
    std::vector<uint8_t> overlong(png.begin(), png.begin() + kAfterHeader);
    // Chunk lengths are big-endian, so this one reads 0x00FF0006, or 16711686 bytes, far more than
    // follow it.
    constexpr uint8_t kBackground[] = {0x00, 0xFF, 0x00, 0x06, 'b', 'K', 'G', 'D', 0x00, 0xFF};
    overlong.insert(overlong.end(), std::begin(kBackground), std::end(kBackground));
    overlong.insert(overlong.end(), png.begin() + kAfterHeader, png.end());
    EXPECT_FALSE(Image::Decode(overlong));
}

TEST(ImageDecode, SurfacesOfEveryKindBecomeStraightRgba)
{
    // Two pixels each: without alpha, with it, and from a palette whose second entry is the colour key.
    const std::array<uint8_t, 6> rgb{10, 20, 30, 40, 50, 60};
    const std::array<uint32_t, 2> argb{0x80112233, 0xFF445566};
    const std::array<uint8_t, 2> indices{0, 1};
    // SDL does not copy the pixels here, so the arrays must outlive the surfaces. The pitch is in
    // bytes: 2 pixels * 3 = 6.
    SurfacePtr withoutAlpha(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), 2, 1, 24, 6, SDL_PIXELFORMAT_RGB24));
    SurfacePtr withAlpha(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), 2, 1, 32, 8, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr paletted(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(indices.data()), 2, 1, 8, 2, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(withoutAlpha && withAlpha && paletted);
    const std::array<SDL_Color, 2> palette{SDL_Color{200, 0, 0, 255}, SDL_Color{0, 200, 0, 255}};
    SDL_SetPaletteColors(paletted->format->palette, palette.data(), 0, 2);
    // Index 1 is the second pixel, which must keep its green but come out with alpha 0, although
    // its palette entry says 255.
    SDL_SetColorKey(paletted.get(), SDL_TRUE, 1);

    // A failed ASSERT leaves the lambda alone, so the other kinds are still checked.
    const auto expect = [](const SurfacePtr& surface, Color first, Color second) {
        const auto image = ToImage(surface);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->At(0, 0), first);
        EXPECT_EQ(image->At(1, 0), second);
    };
    expect(withoutAlpha, {10, 20, 30, 255}, {40, 50, 60, 255});
    expect(withAlpha, {0x11, 0x22, 0x33, 0x80}, {0x44, 0x55, 0x66, 0xFF});
    expect(paletted, {200, 0, 0, 255}, {0, 200, 0, 0});
    EXPECT_FALSE(ToImage(nullptr));
}

TEST(ImageDecode, PngsOfEachColourTypeGiveTheirPixelsWithAlpha)
{
    // Written by SDL_image from surfaces of three kinds, which keeps no colour key; a PNG has its colour type in
    // byte 25.
    const std::array<uint8_t, 6> rgb{10, 20, 30, 40, 50, 60};
    const std::array<uint8_t, 8> rgba{1, 2, 3, 4, 250, 251, 252, 0};
    const std::array<uint8_t, 2> indices{0, 1};
    struct Case {
        SurfacePtr surface;
        uint8_t colourType;
        Color first;
        Color second;
    };
    std::array<Case, 3> cases{
        Case{SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), 2, 1, 24, 6,
                                                           SDL_PIXELFORMAT_RGB24)),
             2, Color{10, 20, 30, 255}, Color{40, 50, 60, 255}},
        Case{SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), 2, 1, 32, 8,
                                                           SDL_PIXELFORMAT_RGBA32)),
             6, Color{1, 2, 3, 4}, Color{250, 251, 252, 0}},
        Case{SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(indices.data()), 2, 1, 8, 2,
                                                           SDL_PIXELFORMAT_INDEX8)),
             3, Color{200, 0, 0, 255}, Color{0, 200, 0, 255}},
    };
    const std::array<SDL_Color, 2> palette{SDL_Color{200, 0, 0, 255}, SDL_Color{0, 200, 0, 255}};
    // Must come before the save, because a paletted PNG carries its colours in the file.
    SDL_SetPaletteColors(cases[2].surface->format->palette, palette.data(), 0, 2);

    const ScratchFolder folder;
    for (const Case& each : cases) {
        const Path path = folder.Root() / "kind.png";
        ASSERT_EQ(IMG_SavePNG(each.surface.get(), path.c_str()), 0);
        const std::vector<uint8_t> png = ReadFile(path).value_or(std::vector<uint8_t>());
        // A failed read gives an empty vector, which has to stop the test before byte 25 is
        // indexed.
        ASSERT_GT(png.size(), 25u);
        EXPECT_EQ(png[25], each.colourType);
        const auto image = Image::Decode(png);
        ASSERT_TRUE(image) << int(each.colourType);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 1);
        EXPECT_EQ(image->At(0, 0), each.first) << int(each.colourType);
        EXPECT_EQ(image->At(1, 0), each.second) << int(each.colourType);
        // Pixels cut short inside a chunk that still lies whole: the decoder fails, and answers nothing.
        std::vector<uint8_t> broken = png;
        // The result is a range within the copy, and its end is the first byte of the chunk's
        // data.
        const auto idat = std::ranges::search(broken, std::string_view("IDAT"));
        ASSERT_FALSE(idat.empty());
        // Chunk lengths stay right, but the data now opens with 0xFF 0xFF, which is no valid zlib
        // header.
        std::fill(idat.end(), idat.end() + 4, uint8_t{0xFF});
        EXPECT_FALSE(Image::Decode(broken)) << int(each.colourType);
    }
}

} // namespace
