/*
 * Checks the hashes of file names and the conversion between game names, with their backslashes,
 * and paths on disk. The hashes are compared with a reference table. Relative names depend on a
 * current folder that g_SetFilePath keeps globally, so the test that changes it sets it back.
 */
#include "base/file/KFilePath.h"

#include "base/file/KPakList.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

TEST(FilePath, HashesMatchTheReferenceTable)
{
    const auto rows = ReadTestTable("hashes.tsv");
    // An empty table would let the loop below pass without checking a single name.
    ASSERT_FALSE(rows.empty());
    for (const TestRow& row : rows) {
        SCOPED_TRACE(row.at("shown"));
        // The names are kept as hex digits, so the table can hold bytes that are not plain text.
        const std::string name(AsText(FromHex(row.at("name_hex"))));
        EXPECT_EQ(g_FileName2Id(name), ToNumber(row.at("file_name_id")));
        EXPECT_EQ(g_Name2IdLow(name), ToNumber(row.at("name_id_low")));
        // A dash in the table means that the name must give the id 0.
        EXPECT_EQ(KPakList::FileNameToId(name), row.at("pak_id") == "-" ? 0 : ToNumber(row.at("pak_id")));
    }
    EXPECT_EQ(g_FileName2Id(nullptr), 0xFFFFFFFF);
    EXPECT_EQ(g_FileNameHash("/Settings/RVECIK.txt"), 0xEF02632E);
}

TEST(FilePath, GameNamesBecomeDiskPathsBelowTheWritableFolder)
{
    const ScratchFolder scratch;
    const std::string root = scratch.Writable();
    EXPECT_EQ(g_GetFullPath(R"(\settings\\npc.txt)"), root + "/settings/npc.txt");
    // A path with a drive is not put below the writable folder.
    EXPECT_EQ(g_GetFullPath(R"(c:\a.txt)"), "c:/a.txt");

    g_SetFilePath(R"(\data\ui)");
    EXPECT_EQ(g_GetFilePath(), "data/ui/");
    // A name starting with a dot is taken from the current folder, one starting with a backslash
    // from the root.
    EXPECT_EQ(g_GetFullPath(R"(.\a.ini)"), root + "/data/ui/a.ini");
    EXPECT_EQ(g_GetFullPath(R"(\a.ini)"), root + "/a.ini");
    EXPECT_EQ(g_GetHalfPath("a.ini"), "/data/ui/a.ini");
    EXPECT_EQ(g_GetRelativePath(root + "/data/a.ini"), R"(\data\a.ini)");
    g_SetFilePath("\\");
}

TEST(FilePath, NamesAreJoinedAndSplit)
{
    // The three steps up leave nothing of x, A or b, and the result is in lower case.
    EXPECT_EQ(g_GetPackPath("A/b/../../../C/./d", "x/"), "/c/d");
    EXPECT_EQ(g_UnitePathAndName(R"(\spr)", R"(\a.spr)"), R"(\spr\a.spr)");
    // A backslash goes in front of a name that has none, without a look at the end of the folder,
    // hence the two in a row.
    EXPECT_EQ(g_UnitePathAndName(R"(\spr\)", "a.spr"), R"(\spr\\a.spr)");
    // The name is cut at its first dot, not its last.
    EXPECT_EQ(g_ChangeFileExt("a.b.c", "spr"), "a.spr");
    EXPECT_EQ(g_ExtractFileName(R"(\spr/a.spr)"), "a.spr");
    EXPECT_EQ(g_ExtractFilePath(R"(\spr/a.spr)"), R"(\spr)");
    EXPECT_EQ(g_NormalizePath(R"(\sound\a.wav)"), "sound/a.wav");
}

TEST(FilePath, FoldersAreCreatedOnlyInsideTheWritableFolder)
{
    const ScratchFolder scratch;
    // The last part counts as a file name, so only the folders before it are created.
    g_CreatePath(R"(\user\a\file.ini)");
    g_CreatePath(g_GetFullPath(R"(\full\file.ini)"));
    // This would lie beside the writable folder, so nothing may be created for it.
    g_CreatePath(R"(..\outside\file.ini)");

    EXPECT_EQ(host::ListFolder(scratch.Writable()),
              (std::vector{scratch.Writable() / "full", scratch.Writable() / "user"}));
    EXPECT_TRUE(host::FolderExists(scratch.Writable() / "user/a"));
    EXPECT_TRUE(host::ListFolder(scratch.Writable() / "user/a").empty());
    EXPECT_FALSE(host::FolderExists(scratch.Root() / "outside"));
}
