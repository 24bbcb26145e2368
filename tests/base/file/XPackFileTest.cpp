/*
 * Checks the archive format itself: finding and unpacking elements, reading sprites whole or frame
 * by frame, and coping with damaged input. Reference archives are compared with tables of digests,
 * while archives written here hold one sprite in each of five storage forms. Those are cut and
 * altered at each byte position in turn. Lookups go through the global g_pPakList, so the damage
 * test empties the list before it mounts each variant.
 */
#include "base/file/XPackFile.h"

#include "base/container/ByteWriter.h"
#include "base/file/KPakList.h"
#include "tests/support/Paths.h"
#include "tests/support/ScratchStore.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>

using testbed::ArchiveFlavour;
using testbed::ArchiveWriter;
using testbed::Storage;

namespace {

std::string NameOf(const TestRow& row)
{
    return std::string(AsText(FromHex(row.at("name_hex"))));
}

// A sprite with a frame table is sliced at the offset and length it gives, and a range outside the
// data gives an empty result. Without an entry the frame is fetched on its own through
// SprGetFrame.
Bytes FrameOf(const SprHeader& sprite, int frame)
{
    const auto entry = sprite.FrameEntry(frame);
    if (!entry)
        return SprGetFrame(sprite, frame);
    const ByteSpan bytes = ByteReader(sprite.FrameData()).Slice(entry->Offset, entry->Length).value_or(ByteSpan());
    return {bytes.begin(), bytes.end()};
}

struct ReferenceArchives : testing::Test {
    ReferenceArchives()
    {
        for (const char* name : {"archives/plain.pak", "archives/scrambled.pak"})
            EXPECT_EQ(g_pPakList->AppendOrReplacePak(TestDataPath(name).string()), PakMountResult::Appended);
    }

    ScratchStore store;
};

/// One frame that packs well and one that does not.
const Bytes kFrames[] = {Bytes(200, 7), {1, 0, 1, 0, 0, 0, 0, 0, 1, 255, 1}};

// The elements are named after the number of their storage form, and CountSoundFrames asks for
// them by these names, "0" to "4".
ArchiveWriter EveryForm(ArchiveFlavour flavour)
{
    ByteWriter sprite;
    sprite.Write(SPRHEAD{.Comment = "SPR", .Frames = 2, .Colors = 2}).WriteText("rgbRGB");
    // Offsets count from the end of the table: the first frame takes 200 bytes and the second the
    // 11 after them.
    sprite.Write(SPROFFS{0, 200}).Write(SPROFFS{200, 11}).WriteBytes(kFrames[0]).WriteBytes(kFrames[1]);
    ArchiveWriter archive(flavour);
    for (const Storage storage :
         {Storage::Raw, Storage::Nrv2b, Storage::NewPack, Storage::FrameList, Storage::FragmentTable})
        archive.Add(std::to_string(static_cast<int>(storage)), sprite.View(), storage);
    return archive;
}

/// Reads all that an archive of EveryForm holds, and answers how many frames came out as they went in.
int CountSoundFrames(const host::Path& path, ByteSpan archive)
{
    // Without this, an earlier variant could answer when the damaged one fails to mount.
    g_ClearPackageFiles();
    std::ofstream(path, std::ios::binary) << AsText(archive);
    g_pPakList->AppendOrReplacePak(path.string());
    int count = 0;
    for (const char* name : {"0", "1", "2", "3", "4"}) {
        g_pPakList->ReadElemFile(name);
        const auto sprite = SprGetHeader(name);
        // Runs from -1 to 2, one step beyond the two frames on either side, so invalid numbers are
        // tried as well.
        for (int frame = -1; sprite && frame <= 2; ++frame)
            count += std::ranges::count(kFrames, FrameOf(*sprite, frame)) > 0;
    }
    return count;
}

} // namespace

TEST_F(ReferenceArchives, EveryElementIsFoundAndUnpacked)
{
    for (const TestRow& row : ReadTestTable("archives/elements.tsv")) {
        SCOPED_TRACE(row.at("shown"));
        XPackElemFileRef ref;
        ASSERT_TRUE(g_pPakList->FindElemFile(NameOf(row), ref));
        EXPECT_EQ(ref.uId, ToNumber(row.at("id")));
        EXPECT_EQ(ref.nElemIndex, ToNumber(row.at("position")));
        EXPECT_EQ(ref.nSize, ToNumber(row.at("size")));

        // A sprite that is stored in pieces has no digest, and cannot be read whole.
        const auto content = g_ReadFile(NameOf(row));
        EXPECT_EQ(content ? Sha256Hex(*content) : "-", row.at("sha256"));
        Bytes buffer(static_cast<size_t>(ref.nSize));
        // A file that cannot be read whole must still open; its read then delivers nothing.
        EXPECT_EQ(g_OpenFile(NameOf(row))->Read(buffer) > 0 ? Sha256Hex(buffer) : "-", row.at("sha256"));
    }
}

TEST_F(ReferenceArchives, EverySpriteYieldsItsHeaderAndFrames)
{
    for (const TestRow& row : ReadTestTable("archives/frames.tsv")) {
        SCOPED_TRACE(row.at("name_hex") + " " + row.at("item"));
        const auto sprite = SprGetHeader(NameOf(row));
        ASSERT_TRUE(sprite);
        // The item column holds either "head", for the first 20 header bytes and the palette, or a
        // frame number.
        const Bytes bytes =
            row.at("item") == "head"
                ? ByteWriter().WriteBytes(RecordBytes(sprite->head).first(20)).WriteBytes(sprite->Palette()).Take()
                : FrameOf(*sprite, static_cast<int>(ToNumber(row.at("item"))));
        EXPECT_EQ(Sha256Hex(bytes), row.at("sha256"));
    }
}

TEST(Archive, KeystreamMatchesTheReferenceTable)
{
    for (const TestRow& row : ReadTestTable("archives/keystream.tsv")) {
        // Two hex digits make a byte. The buffer starts as zeros, so scrambling it leaves the bare
        // keystream.
        Bytes stream(row.at("keystream_hex").size() / 2);
        XPackScrambleElement(stream, static_cast<uint32_t>(ToNumber(row.at("id"))),
                             static_cast<uint32_t>(ToNumber(row.at("position"))));
        EXPECT_EQ(ToHex(stream), row.at("keystream_hex"));
    }
}

TEST(Archive, WrittenArchivesReadBackAndDamageAnywhereFailsCleanly)
{
    const ScratchStore store;
    const host::Path path = store.Root() / "damaged.pak";
    for (const ArchiveFlavour flavour : {ArchiveFlavour::Pack, ArchiveFlavour::Pakx}) {
        const Bytes sound = EveryForm(flavour).Build();
        // Five storage forms with two frames each. If this failed, the counts of the damaged
        // variants would mean nothing.
        ASSERT_EQ(CountSoundFrames(path, sound), 10);
        for (size_t at = 0; at < sound.size(); ++at) {
            // The index comes last, so every cut loses some of it.
            EXPECT_EQ(CountSoundFrames(path, ByteSpan(sound).first(at)), 0) << at;
            for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
                Bytes damaged = sound;
                damaged[at] ^= flip;
                // The count is not checked, since a flipped byte may leave other elements intact;
                // the reading just has to come through.
                CountSoundFrames(path, damaged);
            }
        }
    }
}

TEST(Archive, AWholeSpriteNeedsASoundHeaderAndALooseOneOnlyItsSignature)
{
    ScratchStore store;
    // Stores the same bytes in an archive and as a loose asset, but answers for the archive
    // element alone.
    const auto put = [&](std::string_view name, uint16_t frames, uint16_t colors) {
        ByteWriter sprite;
        sprite.Write(SPRHEAD{.Comment = "SPR", .Frames = frames, .Colors = colors}).WriteZeros(800);
        store.Put(name, sprite.View());
        store.WriteAsset("loose/loose.spr", sprite.View());
        return SprGetHeader(name).has_value();
    };
    // The accepted and refused values bracket the limits: 9999 frames pass and 10000 do not, 256
    // colours pass and 300 do not.
    EXPECT_TRUE(put("a.spr", 9999, 256));
    EXPECT_FALSE(put("a.spr", 0, 1));
    EXPECT_FALSE(put("a.spr", 10000, 1));
    EXPECT_FALSE(put("a.spr", 1, 300));

    // The asset is the one from the last call, with 300 colours, which was just refused as an
    // archive element.
    const auto loose = SprGetHeader("loose.spr");
    ASSERT_TRUE(loose);
    // 300 colours of 3 bytes would take 900, but 800 follow the header, so the palette ends there
    // and no frame data is left.
    EXPECT_EQ(loose->Palette().size(), 800u);
    EXPECT_FALSE(loose->FrameEntry(0));
    EXPECT_TRUE(SprGetFrame(*loose, 0).empty());
    store.WriteAsset("loose/text.spr", std::string(100, 'x'));
    EXPECT_FALSE(SprGetHeader("text.spr"));
}

TEST(Archive, TheCacheKeepsTheTenElementsReadLast)
{
    ScratchStore store;
    ArchiveWriter archive;
    for (int i = 0; i < 12; ++i)
        archive.Add(std::to_string(i), std::string(100, 'x'));
    store.Mount("a.pak", archive);
    // Reading 10 pushes out 0, the oldest of ten. Reading 1 again makes it recent, so 11 pushes
    // out 2 instead.
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11})
        store.Read(std::to_string(i));

    std::vector<int> evicted;
    for (int i = 0; i < 12; ++i) {
        // A negative cache index marks an element that is not in the cache; finding it does not
        // load it.
        if (XPackElemFileRef ref; g_pPakList->FindElemFile(std::to_string(i), ref) && ref.nCacheIndex < 0)
            evicted.push_back(i);
    }
    EXPECT_EQ(evicted, (std::vector{0, 2}));
    // The 1000 are ten cached elements of 100 bytes each.
    EXPECT_EQ(g_pPakList->GetMemoryUsage(), 10240u + 1000);
}
