/*
 * Checks how interface sprites and pictures become textures. GetTexture decodes a sprite on the
 * first call, places its frames on a sheet shared between files or on a page of its own, and
 * reports the frame's place through an SPRFRAMSINFO. The static getpicPath gives a texture for a
 * picture file, while the member GetPicPath, different only in case, gives its palette and packed
 * runs. Files come from a scratch store that stands in for the archives, and finished picture
 * textures stay in the global TextureCache.
 */
#include "base/file/KPakList.h"
#include "graphics/image/Kgetinidata.h"
#include "graphics/sprite/TextureDump.h"
#include "host/render/TextureCache.h"
#include "tests/support/SpriteFixture.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace {

using testbed::WriteSolidSprite;
using testing::ElementsAre;

class UiTextureTest : public SpriteFixture {
protected:
    Kgetinidata m_ui;
    SPRFRAMSINFO m_info;
};

TEST_F(UiTextureTest, DecodesAtOnceWithPaddingAndKeepsNearBlack)
{
    const testbed::Rgb palette[] = {{200, 240, 0}, {20, 20, 20}};
    // A run is a pixel count and an alpha, followed by one palette index per pixel unless the
    // alpha is 0. The second frame has an opaque pixel, a clear one without an index, and a
    // half-clear one whose index 9 lies beyond the two palette entries.
    m_store.Put("a.spr", testbed::WriteSprite({.screen = true}, palette,
                                              {{3, 1, {3, 255, 0, 0, 0}}, {3, 1, {1, 255, 1, 1, 0, 1, 0x7F, 9}}}));

    SPRFRAMSINFO first;
    host::Texture* page = m_ui.GetTexture("a.spr", 0, &first);
    ASSERT_NE(page, nullptr);
    // The page lies on a shared sheet; the second frame is three rows below the first, two of them padding.
    EXPECT_EQ(m_ui.GetTexture("a.spr", 1, &m_info), page);
    EXPECT_EQ(std::tuple(m_info.mFrams, m_info.nLeft, m_info.nTop), std::tuple(2, first.nLeft, first.nTop + 3));
    // A texel holds red, green, blue and alpha in four bits each, alpha lowest. The dark 20, 20,
    // 20 becomes 1, 1, 1 with alpha F and is not turned transparent.
    EXPECT_THAT(ReadBackFrame(page, m_info), ElementsAre(0x111F, 0, 0xDF07));
    EXPECT_EQ(m_ui.GetCacheMemoryInfo().totalDecMem, 0u);
}

TEST_F(UiTextureTest, FilesShareASheetUnlessOneOfTheirFramesHasNoPixels)
{
    const testbed::Rgb palette[] = {{255, 255, 255}};
    m_store.Put("a.spr", WriteSolidSprite(4, 4, {{255, 0, 0, 255}}));
    m_store.Put("b.spr", WriteSolidSprite(6, 2, {{0, 0, 255, 255}}));
    m_store.Put("gap.spr", testbed::WriteSprite({}, palette, {{2, 1, {2, 255, 0, 0}}, {0, 0, {}}}));

    SPRFRAMSINFO first;
    host::Texture* sheet = m_ui.GetTexture("a.spr", 0, &first);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(m_ui.GetTexture("b.spr", 0, &m_info), sheet);
    // Sharing a sheet must not make one file overwrite the other, so both frames are read back
    // after the second is placed.
    EXPECT_NE(std::pair(m_info.nLeft, m_info.nTop), std::pair(first.nLeft, first.nTop));
    EXPECT_THAT(ReadBackFrame(sheet, first), testing::Each(0xF00F));
    EXPECT_THAT(ReadBackFrame(sheet, m_info), testing::Each(0x00FF));

    // A caller may show the whole page for the empty frame, so the page keeps a texture of its own.
    const host::Texture* own = m_ui.GetTexture("gap.spr", 0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, sheet);
    EXPECT_EQ(m_ui.GetTexture("gap.spr", 1, &m_info), own);
    // The info still held the place of b.spr, so the empty frame has to reset it.
    EXPECT_EQ(m_info, SPRFRAMSINFO{});
    EXPECT_LT(own->GetPixelWidth(), AtlasSheets::kSheetSide);
}

TEST_F(UiTextureTest, RefusesOtherNamesAndFrames)
{
    // Both files exist, so a refusal comes from the name: ".spr" may stand in the middle but must
    // be in lower case.
    for (const char* name : {"a.spr.old", "b.SPR"})
        m_store.Put(name, WriteSolidSprite(4, 4, {{255, 0, 0, 255}}));
    EXPECT_NE(m_ui.GetTexture("a.spr.old", 0), nullptr);
    EXPECT_EQ(m_ui.GetTexture("a.spr.old", 1, &m_info), nullptr);
    EXPECT_EQ(m_ui.GetTexture("b.SPR", 0, &m_info), nullptr);
    EXPECT_EQ(m_ui.GetTexture("", 0, &m_info), nullptr);
    // The info was passed to refused calls alone and must not have been touched by them.
    EXPECT_EQ(m_info, SPRFRAMSINFO{});
}

TEST_F(UiTextureTest, AFrameThatCannotBePackedGetsAPowerOfTwoPage)
{
    m_store.Put("wide.spr", WriteSolidSprite(2047, 100, {{255, 0, 0, 255}}));
    const host::Texture* page = m_ui.GetTexture("wide.spr", 0);
    ASSERT_NE(page, nullptr);
    // Each side goes up to the next power of two: 2047 to 2048 and 100 to 128.
    EXPECT_EQ(std::pair(page->GetPixelWidth(), page->GetPixelHeight()), std::pair(2048, 128));
}

TEST_F(UiTextureTest, PicturesComeFromTheArchivesOnly)
{
    const host::Image image{4, 1, {{1, 2, 3, 255}, {1, 2, 3, 255}, {0, 0, 0, 0}, {9, 8, 7, 128}}};
    const std::string loose = (m_store.Writable() / "loose.png").string();
    ASSERT_TRUE(saveTextureToPNG(host::Texture::Create(image), "loose.png"));
    m_store.Put(R"(\ui\map.png)", m_store.Read(loose).value());

    // The file is there on disk, yet it is not found because it is in no archive.
    EXPECT_EQ(Kgetinidata::getpicPath(loose), nullptr);
    host::Texture* texture = Kgetinidata::getpicPath(R"(\UI\Map.png)");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Kgetinidata::getpicPath(R"(\ui\map.png)"), texture);

    const FrameData* frame = m_ui.GetPicPath(R"(\ui\map.png)");
    ASSERT_NE(frame, nullptr);
    // Two opaque pixels share color 0, then comes a clear pixel, then one with alpha 128 and color
    // 2. That color's four palette bytes start at 2 * 4 = 8.
    EXPECT_THAT(frame->sprPacked, ElementsAre(2, 255, 0, 0, 1, 0, 1, 128, 2));
    EXPECT_THAT(Bytes(&frame->palRGBA[8], &frame->palRGBA[12]), ElementsAre(9, 8, 7, 128));
}

TEST_F(UiTextureTest, APictureDecodedAheadIsThatOfTheArchivesAsTheyAreWhenItIsShown)
{
    // The width is the only thing that tells these pictures apart.
    const auto picture = [&](int width) {
        const std::string file = fmt::format("{}.png", width);
        EXPECT_TRUE(
            saveTextureToPNG(host::Texture::Create(host::Image{width, 1, std::vector<host::Color>(width)}), file));
        return m_store.Read((m_store.Writable() / file).string()).value();
    };
    const std::string name = R"(\ui\back.png)";
    m_store.Put(name, picture(2));
    Kgetinidata::DecodeAhead(name);
    host::Texture* texture = Kgetinidata::getpicPath(name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixelWidth(), 2);
    // Without this the next getpicPath would be answered by the finished texture and would not
    // show what became of the picture decoded ahead.
    host::TextureCache::Get().Clear();

    // An archive mounted between the two holds another picture under the name.
    Kgetinidata::DecodeAhead(name);
    m_store.Put(name, picture(3));
    texture = Kgetinidata::getpicPath(name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixelWidth(), 3);
    host::TextureCache::Get().Clear();

    // Or every archive was closed between the two, and the name is found nowhere.
    Kgetinidata::DecodeAhead(name);
    g_ClearPackageFiles();
    EXPECT_EQ(Kgetinidata::getpicPath(name), nullptr);
}

TEST_F(UiTextureTest, APictureNameIsCutTo127Characters)
{
    // The folder part has 4 characters, so 123 more make exactly 127. The cut takes the extension
    // away too, which is why the picture is stored without one.
    const std::string kept = R"(\ui\)" + std::string(123, 'p');
    ASSERT_TRUE(saveTextureToPNG(host::Texture::Create(host::Image{1, 1, {{1, 2, 3, 255}}}), "cut.png"));
    m_store.Put(kept, m_store.Read((m_store.Writable() / "cut.png").string()).value());

    host::Texture* texture = Kgetinidata::getpicPath(kept + "q.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Kgetinidata::getpicPath(kept), texture);
    EXPECT_NE(m_ui.GetPicPath(kept + ".png"), nullptr);
}

} // namespace
