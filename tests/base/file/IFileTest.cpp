/*
 * Checks where a file name is looked up and how the opened files behave when read, moved in and
 * written. Disk files, archive elements and assets are set up in a scratch store under overlapping
 * names, so the content that comes back tells which source answered. Later tests cover files
 * opened for writing, where g_CreateFile holds back its content until the file object is
 * destroyed.
 */
#include "base/file/IFile.h"

#include "base/file/KAloneFile.h"
#include "base/file/KFilePath.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

TEST(File, DiskComesBeforeArchivesAndArchivesBeforeAssets)
{
    ScratchStore store;
    // The archive gets an element under this very path, so both sources can answer the same name.
    const std::string diskPath = g_GetFullPath("a.txt");
    store.Write("a.txt", "disk");
    store.Mount("a.pak", {{diskPath, "archive"}, {R"(\ui\b.txt)", "archive"}});
    store.WriteAsset("loose/ui/b.txt", "asset");
    store.WriteAsset("loose/ui/c.txt", "asset");
    store.WriteAsset("loose/empty.txt", "");
    store.WriteAsset("secret.txt", "outside");

    EXPECT_EQ(g_ReadTextFile(diskPath), "disk");
    EXPECT_EQ(g_ReadTextFile(R"(\Ui\B.txt)"), "archive");
    // The flag passes over the archive and takes the asset of the same name.
    EXPECT_EQ(g_ReadTextFile(R"(\Ui\B.txt)", true), "asset");
    EXPECT_EQ(g_ReadTextFile(R"(Ui\C.txt)"), "asset");
    // Refused are an empty name, an empty asset, a path that climbs out of the loose folder, a
    // folder and an overlong name.
    for (const std::string& name :
         std::vector<std::string>{"", "empty.txt", R"(..\secret.txt)", store.Writable(), std::string(5000, 'x')})
        EXPECT_FALSE(g_OpenFile(name)) << name;

    EXPECT_TRUE(g_FileExists(R"(\ui\b.txt)"));
    // This lookup takes the asset name as it is, without the loose folder in front.
    EXPECT_TRUE(g_IsFileExist("secret.txt"));
    EXPECT_FALSE(g_FileExists(R"(\ui\d.txt)"));
}

TEST(File, SeeksStayInsideAndOnlyAnArchiveElementOverstatesItsLastRead)
{
    ScratchStore store;
    store.Put("element", "0123456789");
    store.WriteAsset("loose/asset", "0123456789");
    // Three bytes are left at the last read. The archive element reports the 8 that were asked
    // for, the asset the true 3.
    for (const auto& [name, lastRead] : {std::pair{"element", 8u}, {"asset", 3u}}) {
        const auto file = g_OpenFile(name);
        Bytes buffer(8, '.');
        // Positions are held between 0 and the size: 500 becomes 10, 50 back from there becomes 0,
        // and 3 before the end is 7.
        EXPECT_EQ(file->Seek(500, SEEK_SET), 10);
        EXPECT_EQ(file->Seek(-50, SEEK_CUR), 0);
        EXPECT_EQ(file->Seek(-3, SEEK_END), 7);
        EXPECT_EQ(file->Read(buffer), lastRead);
        // The untouched dots show that three bytes were delivered, whatever count was returned.
        EXPECT_EQ(AsText(buffer), "789.....");
        EXPECT_EQ(file->Read(buffer), 0u);
        EXPECT_EQ(file->Write(buffer), 0u);
        EXPECT_EQ(AsText(file->GetBuffer()), "0123456789");
    }
}

TEST(File, OpeningForWriteOnlyCreatesTheFile)
{
    const ScratchFolder scratch;
    const auto file = g_OpenFile(g_GetFullPath("new.ini"), false, true);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write(AsBytes("x")), 0u);
    EXPECT_EQ(host::FileSize(scratch.Writable() / "new.ini"), 0u);
    // A missing folder is not created along the way.
    EXPECT_FALSE(g_OpenFile(g_GetFullPath("missing/new.ini"), false, true));
}

TEST(File, ACreatedFileReplacesTheEarlierOneOnlyWhenItIsComplete)
{
    const ScratchFolder scratch;
    const std::string path = g_GetFullPath("memo.dat");
    scratch.Write("memo.dat", "earlier");

    auto file = g_CreateFile(path);
    file->Write(AsBytes("?ew"));
    // Going back to the start lets the n overwrite the question mark.
    file->Seek(0, SEEK_SET);
    file->Write(AsBytes("n"));
    // Until the file object is gone, readers still get the earlier content.
    EXPECT_EQ(g_ReadTextFile(path), "earlier");
    file.reset();
    EXPECT_EQ(g_ReadTextFile(path), "new");

    KAloneFile appended;
    ASSERT_TRUE(appended.Append("memo.dat"));
    appended.Write(AsBytes("er"));
    // Appended bytes can be read while the file is still open, unlike those of g_CreateFile.
    EXPECT_EQ(g_ReadTextFile(path), "newer");
    EXPECT_FALSE(g_CreateFile(g_GetFullPath("missing/memo.dat")));
}
