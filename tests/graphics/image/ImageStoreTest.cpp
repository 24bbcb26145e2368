/*
 * Checks how KImageStore2 describes sprites by name and how long it holds on to an answer. The
 * tests put sprites into a scratch store, ask for their parameters, then change the files behind
 * the image store's back to see whether an answer is remembered or read afresh. Width serves as
 * the marker that tells one version of a file from the next.
 */
#include "base/file/KFilePath.h"
#include "graphics/image/KImageStore2.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/ScratchStore.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace {

class ImageStoreTest : public testing::Test {
protected:
    void WriteSprite(std::string_view name, int width)
    {
        m_store.Put(name, testbed::WriteSolidSprite(width, 1, {{1, 2, 3, 255}}));
    }

    // Gives -1 when the image store has no answer, which no real width can equal.
    int WidthOf(std::string_view name, int type = ISI_T_SPR)
    {
        KImageParam param;
        return m_images.GetImageParam(name, type, &param) ? param.nWidth : -1;
    }

    // Declared first so that it outlives the image store that reads from it.
    ScratchStore m_store;
    KImageStore2 m_images;
};

TEST_F(ImageStoreTest, DescribesTheReferenceSprites)
{
    for (const TestRow& row : ReadTestTable("sprites/headers.tsv")) {
        const std::string name = "\\" + row.at("file");
        m_store.Put(name, ReadTestData("sprites/" + row.at("file")), testbed::Storage::FrameList);
        KImageParam param;
        ASSERT_TRUE(m_images.GetImageParam(name, ISI_T_SPR, &param));
        for (const auto& [column, value] : {std::pair{"frames", param.nNumFrames},
                                            {"interval", param.nInterval},
                                            {"width", param.nWidth},
                                            {"height", param.nHeight},
                                            {"center_x", param.nReferenceSpotX},
                                            {"center_y", param.nReferenceSpotY},
                                            {"directions", param.nNumFramesGroup}})
            EXPECT_EQ(value, ToNumber(row.at(column))) << name << " " << column;
    }
}

TEST_F(ImageStoreTest, RemembersAnswersUntilTheyAreFreed)
{
    EXPECT_EQ(WidthOf("a.spr"), -1);
    WriteSprite("a.spr", 5);
    // The failure itself is remembered, so the new file stays unseen until FreeImage.
    EXPECT_EQ(WidthOf("a.spr"), -1);
    m_images.FreeImage("a.spr");
    EXPECT_EQ(WidthOf("a.spr"), 5);
    EXPECT_EQ(WidthOf("A.SPR"), 5);
    // The type is part of the key, so a sprite's entry does not answer for a bitmap of the same
    // name.
    EXPECT_EQ(WidthOf("a.spr", ISI_T_BITMAP16), -1);
    EXPECT_EQ(WidthOf(std::string(5000, 'a') + ".spr"), -1);
}

TEST_F(ImageStoreTest, TheSecondBalanceDropsWhatWasOnlyDescribed)
{
    WriteSprite("a.spr", 5);
    EXPECT_EQ(WidthOf("a.spr"), 5);
    EXPECT_NE(m_images.CreateImage("made", 7, 7, ISI_T_BITMAP16), 0u);
    // Nothing is freed here, so a width of 6 later on can only come from the entry having been
    // dropped.
    WriteSprite("a.spr", 6);

    constexpr int kUntilSecondBalance = 382 + 385 + 385;
    // 1151 absent names fill the store, since failures take up entries too. One more new name
    // afterwards is enough to bring on the second balance.
    for (int i = 1; i < kUntilSecondBalance; ++i)
        WidthOf(fmt::format("none{}.spr", i));
    EXPECT_EQ(WidthOf("a.spr"), 5);
    WriteSprite("last.spr", 9);
    EXPECT_EQ(WidthOf("last.spr"), 9);
    EXPECT_EQ(WidthOf("a.spr"), 6);
    // A created image has no file to be read from again, so it must survive the balance.
    EXPECT_EQ(WidthOf("made", ISI_T_BITMAP16), 7);
}

TEST(ImageKey, IgnoresCaseLeadingSeparatorAndDotSegments)
{
    const std::string key = fmt::format("{}-3-18", g_FileName2Id("spr/npc/a.spr"));
    // In the last name the leading separator and the "." vanish and "x/.." cancels out, which
    // leaves spr/npc/a.spr.
    for (const char* name : {"spr/npc/a.spr", "/SPR/Npc/A.spr", "\\spr/./npc/x/../a.spr"})
        EXPECT_EQ(KImageStore2::ImageNameToKey(name, 3, 18), key) << name;
}

} // namespace
