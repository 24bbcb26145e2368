/*
 * Checks the list of mounted archives: which one answers for a name, how archives are mounted,
 * replaced and limited in number, and how elements are copied out to disk. The tests work on the
 * global g_pPakList through a scratch store that writes small archives. Several of them read an
 * element before changing the list, so that an outdated cache entry would show up. One test keeps
 * a second thread reading while archives are replaced.
 */
#include "base/file/KPakList.h"

#include "base/file/IFile.h"
#include "base/file/KFilePath.h"
#include "base/text/Literals.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>
#include <zlib.h>

using testbed::ArchiveWriter;
using testbed::Storage;

namespace {

// compressBound gives the largest size the result can have; compress then sets the real one, to
// which the buffer is cut.
Bytes Deflate(std::string_view text)
{
    Bytes packed(compressBound(text.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, AsBytes(text).data(), text.size());
    packed.resize(size);
    return packed;
}

} // namespace

TEST(PakList, FirstMountedArchiveWinsUnlessItHoldsARepositoryObject)
{
    ScratchStore store;
    // The explicit length of 20 keeps the zero and what follows it: 7 characters, the zero and the
    // 12 of the text. Without it the string would end at the zero.
    const Bytes object = Deflate(std::string_view("blob 12\0hello, world", 20));
    const Bytes ordinary = Deflate("blobs are no objects");
    store.Mount("patch.pak", {{R"(\settings\a.txt)", "new"},
                              {"stray", object, Storage::Raw},
                              {"alone", object, Storage::Raw},
                              {"zipped", ordinary, Storage::Raw}});
    // As long as no other archive holds the name, the object itself is delivered. Reading it here
    // also checks that the later mount overrides an earlier answer.
    EXPECT_EQ(g_ReadFile("stray"), object);
    store.Mount("middle.pak", {{R"(\settings\a.txt)", "older"}, {R"(\settings\b.txt)", "kept"}});
    store.Mount(
        "base.pak",
        {{R"(\settings\a.txt)", "oldest"}, {R"(\settings\b.txt)", "old"}, {"stray", "real"}, {"zipped", "old"}});

    EXPECT_EQ(store.Read(R"(\Settings\A.txt)"), "new");
    EXPECT_EQ(store.Read(R"(settings\b.txt)"), "kept");
    // The first archive holds an object under this name, so the element of base.pak wins in spite
    // of its later place.
    EXPECT_EQ(store.Read("stray"), "real");
    EXPECT_EQ(g_ReadFile("alone"), object);
    // Compressed data alone does not make an object: the text inside has no proper object header,
    // so the usual order holds.
    EXPECT_EQ(g_ReadFile("zipped"), ordinary);
    // A lookup does not take forward slashes for backslashes.
    EXPECT_FALSE(store.Read("/settings/a.txt"));
}

TEST(PakList, ThePackageListMountsWhatOpensInKeyOrder)
{
    ScratchStore store;
    // Loading a package list drops what was mounted before, so this element must be gone
    // afterwards.
    store.Put("earlier", "gone after the remount");
    store.Write("paks/a.pak", ArchiveWriter().Add("name", "a").Build());
    store.Write("paks/b.pak", ArchiveWriter().Add("name", "b").Build());
    store.Write("paks/broken.pak", "PACK");
    // The keys count by number, not by line: 0 does not open, 1 mounts b.pak, the empty 3 is
    // passed over, 4 mounts a.pak, and 26 is not taken. That makes three listed and two mounted.
    store.Write("package.ini",
                "[Package]\nPath=\\paks\n4=a.pak\n0=broken.pak\n1=b.pak\n3=\n26=b.pak\n[NoPath]\n0=a.pak\n");

    std::string reports;
    const auto report = [&](int mounted, int listed, std::string_view name) {
        reports += fmt::format("{}/{} {};", mounted, listed, name);
    };
    EXPECT_EQ(g_LoadPackageFiles(g_GetFullPath("package.ini"), "Package", report), 2);
    EXPECT_EQ(reports, "1/3 b.pak;2/3 a.pak;");
    // Both archives hold this name, and b.pak was mounted first.
    EXPECT_EQ(store.Read("name"), "b");
    EXPECT_FALSE(store.Read("earlier"));
    // Neither the folder nor the letter case matters when a mounted archive is looked up.
    EXPECT_TRUE(g_pPakList->IsPakMounted(R"(x\A.PAK)"));
    EXPECT_FALSE(g_pPakList->IsPakMounted("broken.pak"));
    EXPECT_EQ(g_LoadPackageFiles(g_GetFullPath("package.ini"), "NoPath"), 0);
}

TEST(PakList, AFullListStillReplacesAndABrokenReplacementChangesNothing)
{
    ScratchStore store;
    for (int i = 0; i < KPakList::kMaxPaks; ++i)
        store.Mount(fmt::format("{}.pak", i), {{fmt::format("file{}", i), "old"}});
    const auto mount = [&](std::string_view name, ByteSpan archive) {
        store.Write(name, archive);
        return g_pPakList->AppendOrReplacePak(g_GetFullPath(name));
    };
    const Bytes archive = ArchiveWriter().Add("file5", "new").Build();
    // A new name needs a free place, and there is none.
    EXPECT_EQ(mount("extra.pak", archive), PakMountResult::Failed);
    EXPECT_EQ(mount("5.pak", AsBytes("broken")), PakMountResult::Failed);
    EXPECT_EQ(store.Read("file5"), "old");

    // The element of the later archive is in the cache by now, and must not outlive being shadowed.
    EXPECT_EQ(mount("0.PAK", archive), PakMountResult::Replaced);
    // The replacement keeps the first place in the list, ahead of 5.pak, so its file5 now answers.
    EXPECT_EQ(store.Read("file5"), "new");
    EXPECT_FALSE(store.Read("file0"));
}

TEST(PakList, AReadingThreadSeesTheOldOrTheNewElementDuringReplacements)
{
    ScratchStore store;
    // The versions differ in length and in letter, so any mixture of them would match neither.
    const std::string versions[] = {std::string(3000, 'a'), std::string(5000, 'b')};
    store.Mount("hot.pak", {{"file", versions[0]}});
    std::atomic<int> reads = 0;
    // Declared after the data it uses, the thread is stopped and joined before that data is
    // destroyed.
    std::jthread reader([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); ++reads) {
            const auto text = store.Read("file");
            EXPECT_TRUE(text == versions[0] || text == versions[1]);
            // An open file may lose its element, but never delivers a mixture.
            const auto file = g_OpenFile("file");
            const std::string_view content = AsText(file->GetBuffer());
            EXPECT_TRUE(content.empty() || content == versions[0] || content == versions[1]);
        }
    });
    // Goes on until there have been both 40 replacements and 200 reads, so a thread that starts
    // late still overlaps with some of them.
    for (int round = 0; round < 40 || reads < 200; ++round)
        store.Mount("hot.pak", {{"file", versions[round % 2]}, {std::to_string(round), "moves the index"}});
    store.Mount("hot.pak", {{"file", versions[1]}});
    EXPECT_EQ(store.Read("file"), versions[1]);
}

TEST(PakList, ElementsAreCopiedOutOnlyWholeAndOnlyBelowTheFolder)
{
    ScratchStore store;
    Bytes damaged = ArchiveWriter().Add("damaged.wav", std::string(500, 'x')).Build();
    // Hits the first byte behind the archive header, which belongs to the packed element.
    damaged[sizeof(XPackFileHeader)] = 0;
    store.Write("damaged.pak", damaged);
    g_pPakList->AppendOrReplacePak(g_GetFullPath("damaged.pak"));
    store.Mount(
        "a.pak",
        {{R"(\sound\a.wav)", "a"}, {R"(\声音\b.wav)"_gbk, "b"}, {R"(\..\out.wav)", "out"}, {"kept.wav", "new"}});
    // This file is on disk before the copying and must not be overwritten.
    store.Write("kept.wav", "old");

    EXPECT_TRUE(g_pPakList->SaveFileToLocalStorage(R"(\Sound\a.wav)"));
    for (const char* name : {R"(\..\out.wav)", "damaged.wav", "missing.wav"})
        EXPECT_FALSE(g_pPakList->SaveFileToLocalStorage(name)) << name;
    // The results are checked on disk below, as the calls themselves are not.
    for (const std::string name : {R"(\声音\b.wav)"_gbk, R"(\..\out.wav)", "kept.wav"})
        g_StrCopy(g_GetSDcardDirPath(), name);

    // The folder is spelled as the caller wrote it, not as in the archive.
    EXPECT_EQ(host::ReadTextFile(store.Writable() / "Sound/a.wav"), "a");
    EXPECT_EQ(host::ReadTextFile(store.Writable() / "声音/b.wav"), "b");
    EXPECT_EQ(host::ReadTextFile(store.Writable() / "kept.wav"), "old");
    EXPECT_FALSE(host::FileExists(store.Writable() / "damaged.wav"));
    EXPECT_FALSE(host::FileExists(store.Root() / "out.wav"));
}
