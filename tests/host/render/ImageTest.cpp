#include "host/render/Image.h"
#include "host/device/FileUtils.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

/// A 5 x 3 picture, saved as a PNG and read back as bytes.
std::vector<uint8_t> SmallPng()
{
    const ScratchFolder folder;
    Image image{5, 3, std::vector<Color>(15, Color{200, 40, 10, 255})};
    image.pixels[7] = {0, 0, 255, 128};
    const Path path = folder.Root() / "small.png";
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

    for (size_t size = 24; size < png.size(); ++size)
        EXPECT_FALSE(Image::Decode(std::span(png).first(size))) << size << " of " << png.size() << " bytes";
    // A background chunk after the header that claims 16 MiB: the decoder used to go round for ever.
    constexpr size_t kAfterHeader = 33;
    std::vector<uint8_t> overlong(png.begin(), png.begin() + kAfterHeader);
    constexpr uint8_t kBackground[] = {0x00, 0xFF, 0x00, 0x06, 'b', 'K', 'G', 'D', 0x00, 0xFF};
    overlong.insert(overlong.end(), std::begin(kBackground), std::end(kBackground));
    overlong.insert(overlong.end(), png.begin() + kAfterHeader, png.end());
    EXPECT_FALSE(Image::Decode(overlong));
}

} // namespace
