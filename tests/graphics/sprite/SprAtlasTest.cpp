/*
 * These tests write sprite files, whole or damaged, and decode them into atlases by the path of
 * opening the header by name, wrapping it in a SpriteFile and building the atlas. Each frame of an
 * atlas names its page, or -1 if it could not be decoded, and its place on that page. Pixels cuts
 * a frame back out, so results can be compared as plain lists or hashes whatever the packing.
 * Other tests read stored frames directly or run further readers over the same damaged file.
 */
#include "graphics/sprite/SprAtlas.h"

#include "base/file/KPakList.h"
#include "graphics/image/KImageStore2.h"
#include "graphics/image/Kgetinidata.h"
#include "graphics/sprite/SpriteFile.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/Paths.h"
#include "tests/support/ScratchStore.h"
#include "tests/support/TestData.h"

#include <gmock/gmock.h>

namespace {

using testbed::Rgb;
using testbed::SpriteImage;
using testbed::WriteSprite;
using testing::ElementsAre;

constexpr std::string_view kName = R"(\spr\a.spr)";
constexpr Rgb kRedOnly[] = {{255, 0, 0}};

class SprAtlasTest : public testing::Test {
protected:
    // Each call writes over the same asset, so the name refers to the file decoded last.
    SprAtlas Decode(const Bytes& file)
    {
        m_store.WriteAsset(R"(loose\spr\a.spr)", file);
        return DecodeNamed(kName);
    }

    // A file without a readable header gives an atlas with no frames and no pages.
    static SprAtlas DecodeNamed(std::string_view name)
    {
        auto header = SprGetHeader(name);
        if (!header)
            return {};
        SpriteFile file(std::move(*header));
        return BuildSprAtlas(file);
    }

    static std::vector<uint16_t> Pixels(const SprAtlas& atlas, size_t index)
    {
        const auto& [info, binIndex] = atlas.frames.at(index);
        std::vector<uint16_t> pixels;
        // A frame without a page skips the loop and yields no pixels. The page's own width is the
        // step from row to row, not the frame's.
        for (uint32_t y = 0; binIndex >= 0 && y < info.pFheight; ++y) {
            const BinBuffer& page = atlas.pages.at(binIndex).bin;
            for (uint32_t x = 0; x < info.pFwidth; ++x)
                pixels.push_back(page.data.at((info.nTop + y) * page.width + info.nLeft + x));
        }
        return pixels;
    }

    ScratchStore m_store;
};

TEST_F(SprAtlasTest, DecodesTheReferenceFramesHoweverTheyAreStored)
{
    using enum testbed::Storage;
    for (const testbed::Storage storage : {Raw, FrameList, FragmentTable}) {
        for (const TestRow& row : ReadTestTable("sprites/frames.tsv")) {
            // This file's table understates a length, so it cannot be cut into frames.
            if (storage != Raw && row.at("file") == "edges.spr")
                continue;
            SCOPED_TRACE(row.at("file") + " " + row.at("frame"));
            m_store.Put(kName, ReadTestData("sprites/" + row.at("file")), storage);
            const auto pixels = Pixels(DecodeNamed(kName), ToNumber(row.at("frame")));
            // The hash covers the pixels as they lie in memory, so the table's values assume the
            // low byte comes first.
            const ByteSpan bytes(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 2);
            EXPECT_EQ(pixels.empty() ? "-" : Sha256Hex(bytes), row.at("rgba4444_sha256"));
        }
    }
}

TEST_F(SprAtlasTest, FindsEveryFrameOfTheReferenceArchives)
{
    for (const char* archive : {"plain.pak", "scrambled.pak"})
        ASSERT_EQ(g_pPakList->AppendOrReplacePak((TestDataPath("archives") / archive).string()),
                  PakMountResult::Appended);
    for (const TestRow& row : ReadTestTable("archives/frames.tsv")) {
        if (row.at("item") == "head")
            continue;
        SpriteFile file(SprGetHeader(AsText(FromHex(row.at("name_hex")))).value());
        const auto [info, runs] = file.ReadFrame(ToNumber(row.at("item")), SpriteFile::LastRun::FromTable).value();
        // The expected hash is that of the stored record, so the frame's header is put back in
        // front of its runs.
        const SPRFRAME head{info.pFwidth, info.pFheight, info.pFoffsetX, info.pFoffsetY};
        Bytes frame(RecordBytes(head).begin(), RecordBytes(head).end());
        frame.insert(frame.end(), runs.begin(), runs.end());
        EXPECT_EQ(Sha256Hex(frame), row.at("sha256")) << row.at("name_hex") << " " << row.at("item");
    }
}

TEST_F(SprAtlasTest, AScreenSpriteLosesOnlyItsNearBlack)
{
    const Rgb palette[] = {{43, 43, 43}, {44, 43, 43}};
    // A run is a count, an alpha and the palette indices: two opaque pixels of colours 0 and 1,
    // then one of colour 1 with alpha 15. In four bits 43 becomes 2, 44 becomes 3 and alpha 15
    // becomes 0. The screen sprite clears colour 0 entirely, alpha included, while a single
    // channel of 44 is enough to keep colour 1.
    const std::vector<testbed::SpriteRuns> frames{{3, 1, {2, 255, 0, 1, 1, 0x0F, 1}}};
    EXPECT_THAT(Pixels(Decode(WriteSprite({.screen = true}, palette, frames)), 0), ElementsAre(0, 0x322F, 0x3220));
    EXPECT_THAT(Pixels(Decode(WriteSprite({}, palette, frames)), 0), ElementsAre(0x222F, 0x322F, 0x3220));
}

TEST_F(SprAtlasTest, ClipsAFrameThatIsWiderThanAPage)
{
    SpriteImage wide = SpriteImage::Filled(3000, 100, {255, 0, 0, 255});
    wide.Set(0, 1, {0, 0, 255, 255});
    const BinBuffer page = Decode(WriteSprite({}, {wide})).pages.at(0).bin;
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(2048, 128));
    // Index 2047 ends the first row and 2048 starts the second, where the blue pixel was set. The
    // columns past 2048 are dropped and don't wrap into the next row.
    EXPECT_THAT(std::vector(&page.data[2047], &page.data[2050]), ElementsAre(0xF00F, 0x00FF, 0xF00F));
    EXPECT_EQ(page.data[100 * 2048], 0);
}

TEST_F(SprAtlasTest, SkipsImpossibleFramesAndKeepsTheOthers)
{
    const Bytes red{1, 255, 0};
    Bytes file = WriteSprite({}, kRedOnly, {{65535, 65535, red}, {1, 1, red}, {1, 1, red}});
    // Skips the header, the palette's single colour of three bytes and two table entries to reach
    // the third frame's length.
    const size_t lastLength = sizeof(SPRHEAD) + 3 + 2 * sizeof(SPROFFS) + offsetof(SPROFFS, Length);
    // Raises that length to at least 0x7F0000, over eight million bytes, far beyond the file's
    // end.
    file[lastLength + 2] = 0x7F;

    const SprAtlas atlas = Decode(file);
    EXPECT_EQ(atlas.frames[0].binIndex, -1);
    EXPECT_THAT(Pixels(atlas, 1), ElementsAre(0xF00F));
    EXPECT_EQ(atlas.frames[2].binIndex, -1);

    // Each frame takes a few bytes in the file but a full page of 8 MiB when decoded. All 4096
    // would need 32 GiB, so the number of pages has to be limited.
    const std::vector<testbed::SpriteRuns> pageSized(4096, {2048, 2048, red});
    EXPECT_LE(Decode(WriteSprite({}, kRedOnly, pageSized)).pages.size(), 32u);
}

TEST_F(SprAtlasTest, AFileCutAtAnyLengthGivesWholeFramesOrNone)
{
    const Bytes file = ReadTestData("sprites/edges.spr");
    const SprAtlas whole = Decode(file);
    for (size_t length = 0; length < file.size(); ++length) {
        const SprAtlas cut = Decode(Bytes(file.begin(), file.begin() + length));
        // The last frame's length is not marked by a following one.
        for (size_t i = 0; i + 1 < cut.frames.size(); ++i)
            ASSERT_TRUE(cut.frames[i].binIndex < 0 || Pixels(cut, i) == Pixels(whole, i)) << length << " " << i;
        // These readers only have to get through the cut file, so their results aren't checked.
        Kgetinidata().GetTexture(kName, 9);
        KImageStore2().GetImageFrameParam(kName, ISI_T_SPR, 0, nullptr, nullptr);
    }
}

TEST_F(SprAtlasTest, TheWriterReducesManyColoursToCloseOnes)
{
    SpriteImage image = SpriteImage::Filled(66, 66, {0, 0, 0, 0});
    // Gives 4096 different colours, more than a one-byte palette index can tell apart. The block
    // starts at (1, 2) inside a clear border, which trimming turns into the frame's offset.
    for (int i = 0; i < 64 * 64; ++i)
        image.Set(1 + i % 64, 2 + i / 64, {static_cast<uint8_t>(i % 64 * 3), static_cast<uint8_t>(i / 64 * 3), 0, 255});

    const SprAtlas atlas = Decode(WriteSprite({}, {image.Trimmed()}));
    const SPRFRAMSINFO& info = atlas.frames.at(0).info;
    ASSERT_EQ(std::tuple(info.pFoffsetX, info.pFoffsetY, info.pFwidth, info.pFheight), std::tuple(1, 2, 64, 64));
    const auto pixels = Pixels(atlas, 0);
    for (int i = 0; i < 64 * 64; ++i) {
        // Red should climb from 0 to about 13 of 15 across a row, and green likewise down the
        // rows. The tolerance covers both the reduced palette and the rounding to four bits.
        ASSERT_NEAR(pixels[i] >> 12, i % 64 * 3.3 / 16, 1.5);
        ASSERT_NEAR(pixels[i] >> 8 & 0xF, i / 64 * 3.3 / 16, 1.5);
    }
}

} // namespace
