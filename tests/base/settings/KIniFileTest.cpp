/*
 * Pins the behaviour of KIniFile from parsing to saving, mostly on texts held in memory. Lines are
 * parsed with little tidying, walks and typed reads work on the result, and a save must either
 * store everything or leave the earlier file alone. The last test goes through a scratch store and
 * changes process-wide limits, so its order of steps matters.
 */
#include "base/settings/KIniFile.h"

#include "base/file/KFilePath.h"
#include "tests/support/ScratchStore.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

using testing::ElementsAre;

TEST(IniFile, LinesAreTakenAsTheyStand)
{
    // Keys before the first section land in [MAIN]. The indented line, the one starting with a
    // semicolon, the one without "=" and the section without keys are dropped. A repeated key
    // takes the later value but keeps its first place, so k becomes "a=b" ahead of e.
    const auto ini = KIniFile::FromText("a=1\r\n b=2\nc = 3\r;d=4\nnone\n[Cfg] note\nx=1\n[Two]\nk=first\ne=\n"
                                        "[Empty]\n[Two]\nk=a=b");
    EXPECT_EQ(ini.ToText(), "[MAIN]\r\na=1\r\nc = 3\r\n\r\n[Cfg] note\r\nx=1\r\n\r\n[Two]\r\nk=a=b\r\ne=\r\n\r\n");
    EXPECT_EQ(ini.GetInteger("[MAIN]", "a"), 1);
    EXPECT_EQ(ini.Find("MAIN", "c "), " 3");
    EXPECT_EQ(ini.GetString("Two", "e", "default"), "");
    // Spaces around "=" belong to the key and the value, so only "c " finds " 3".
    EXPECT_FALSE(ini.Find("MAIN", "c"));
    EXPECT_FALSE(ini.Find("two", "k"));
    EXPECT_FALSE(ini.IsSectionExist("Cfg"));
}

TEST(IniFile, WalksFollowTheFileAndEnd)
{
    auto ini = KIniFile::FromText("[B]\nz=1\ny=2\nx=3\n[]\nk=1\n[Gone]\nk=1\n[[A]]\nk=1\n");
    ini.EraseKey("B", "y");
    ini.EraseKey("Gone", "k");
    std::vector<std::string> names;
    // An empty name starts a walk, and each found name asks for the next. The cap of 20 ends the
    // outer walk should it ever go in circles.
    for (auto section = ini.GetNextSection(""); section && names.size() < 20; section = ini.GetNextSection(*section)) {
        names.push_back(*section);
        for (auto key = ini.GetNextKey(*section, ""); key; key = ini.GetNextKey(*section, *key))
            names.push_back(*key);
    }
    EXPECT_THAT(names, ElementsAre("B", "z", "x", "[]", "k", "[[A]]", "k"));
    EXPECT_EQ(ini.GetInteger("B", "x"), 3);
    EXPECT_FALSE(ini.WriteInteger(std::string(62, 's'), "k", 1));
}

TEST(IniFile, TypedReadsFallBackOrLeaveTheirTargets)
{
    const auto ini = KIniFile::FromText("[S]\none=5\npair=-1, 2.5x\ngaps=1,,3\nspaced=1 , 2\nhex=0A1b\nyes=True\n"
                                        "wide=4294967295\n");
    int a = 0;
    int b = 9;
    EXPECT_FALSE(ini.GetInteger("S", "missing", 7, a));
    EXPECT_EQ(a, 7);
    // A single number fills the first target and leaves the second at 9.
    EXPECT_FALSE(ini.GetInteger2("S", "one", a, b));
    EXPECT_EQ(std::pair(a, b), std::pair(5, 9));
    EXPECT_EQ(ini.GetInteger("S", "wide"), -1);
    float x = 0;
    float y = 0;
    EXPECT_TRUE(ini.GetFloat2("S", "pair", x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(-1.0f, 2.5f));

    int values[4] = {9, 9, 9, 9};
    EXPECT_EQ(ini.GetMultiInteger("S", "gaps", values), 3);
    EXPECT_THAT(values, ElementsAre(1, 0, 3, 9));
    tagRECT rect{9, 9, 9, 9};
    // Parts missing from a rectangle become 0, whereas the integer array above keeps its 9 past
    // the last part.
    EXPECT_TRUE(ini.GetRect("S", "spaced", rect));
    EXPECT_EQ(rect, (tagRECT{1, 2, 0, 0}));

    uint8_t record[2] = {};
    EXPECT_FALSE(ini.GetStruct("S", "gaps", std::span(record, 1)));
    EXPECT_TRUE(ini.GetStruct("S", "hex", record));
    // The lower-case digit counts from capital A: 'b' - 'A' + 10 is 0x2B, which with 0x10 makes
    // 0x3B.
    EXPECT_THAT(record, ElementsAre(0x0A, 0x3B));
    bool flag = false;
    ini.GetBool("S", "yes", flag);
    EXPECT_TRUE(flag);
    ini.GetBool("S", "one", flag);
    EXPECT_FALSE(flag);

    char field[3];
    EXPECT_TRUE(ini.GetString("S", "yes", "", field));
    EXPECT_STREQ(field, "Tr");
    EXPECT_EQ(ini.GetString("S", "missing", "default", 4), "def");
    // With nothing loaded even the default of 7 is not stored, unlike the missing key at the top
    // of this test.
    EXPECT_FALSE(KIniFile().GetInteger("S", "one", 7, b));
    EXPECT_EQ(b, 9);
}

TEST(IniFile, APlayersFileSurvivesASaveThatFails)
{
    const ScratchStore store;
    const std::string path = g_GetFullPath("user.ini");
    EXPECT_FALSE(g_OpenIniFile(path));
    const auto ini = g_OpenIniFile(path, false, true);
    ini->WriteInteger2("A", "x", 1, -2);
    ini->WriteFloat("B", "z", 0.5f);
    ini->WriteStruct("A", "y", AsBytes("\x0A\xFF"));
    ASSERT_TRUE(ini->Save(path));
    const std::string saved = "[A]\r\nx=1,-2\r\ny=0AFF\r\n\r\n[B]\r\nz=0.500000\r\n\r\n";
    EXPECT_EQ(store.Read(path), saved);
    EXPECT_EQ(KIniFile::m_szLink, path);

    // A limit on file sizes stands in for a full disk.
    ini->WriteString("B", "long", std::string(2000, 'x'));
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The limit is below the 2000 characters just added. Only the soft limit drops, so it can be
    // raised again afterwards.
    const rlimit small{1000, limit.rlim_max};
    // Without this the signal for an oversized file would end the test process instead of letting
    // the write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool stored = ini->Save(path);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(KIniFile().Save(path));
    EXPECT_EQ(store.Read(path), saved);
}
