/*
 * Feeds hand-written replies to ParseUpdateManifest and compares the outcome as one line of text,
 * then gives PlanUpdate a manifest and a folder of one-byte files. Summary turns a parsed manifest
 * or its error into that line, so the tables can hold accepted and refused replies alike as plain
 * pairs. The plan test needs its files written before ScanDataFolder looks.
 */
#include "tests/support/ScratchFolder.h"
#include "update/UpdatePlan.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// "name:size" for each entry, with a "*" behind a background file; or the error.
std::string Summary(std::string_view reply)
{
    const UpdateManifest manifest = ParseUpdateManifest(reply);
    if (manifest.error)
        return std::string(manifest.error->reason);
    std::vector<std::string> entries;
    for (const auto& [rel, size, loadNow] : manifest.entries)
        entries.push_back(fmt::format("{}:{}{}", rel, size, loadNow ? "" : "*"));
    return fmt::format("{}{}", fmt::join(entries, " "), manifest.complete ? "" : " (cut)");
}

TEST(UpdateManifest, ReadsEveryForm)
{
    // The first reply mixes a byte order mark with CRLF, lone CR and LF line ends. data_4 lies
    // past nCount 3, a negative size turns into 0, and loadnow=0 makes a background file while 00
    // does not. In the second, 1_size=7 is taken over size1=6 x.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF[NumberFile]\r\nnCount = 3\r[data_2]\nName=.\\data\\B.pak\nsize=7 bytes\nloadnow=0\n"
         "[data_1]\nname=/a.ini\nsize=-1\nloadnow=00\n[data_3]\nname=c\nsize=-5\n[data_4]\nname=d\n",
         "a.ini:0 data/B.pak:7* c:0"},
        {"[files]\ncount=3\nfile0=a.txt\nsize0=5\n1_name=b.txt\nsize1=6 x\n1_size=7\nfile2=c.txt | 8\n",
         "a.txt:5 b.txt:7 c.txt:8"},
        {"loadname=Goi 2\n[list]\nData/A.pak=10\nb=data/B.pak,11\ndata/c.pak=none\n", "data/B.pak:11 data/a.pak:10"},
        {"[other]\ndata/a.pak=1\n", "data/a.pak:1"},
        {"[x]\nname=data/a.pak\nsize=2\n", "data/a.pak:2"},
        {"# data/no.pak 1\ndata/A.pak 3\n", "data/A.pak:3"},
        {"<data/a.pak>(4)\n<b.ini>\n<c.pak>\n", "data/a.pak:4 b.ini:0"},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(Summary(reply), expected) << reply;

    // A zero behind every byte makes this UTF-16LE, tried with its mark and then without.
    std::string wide = "\xFF\xFE";
    for (const char c : "[list]\ndata/a.pak=1\n;" + std::string(300, 'x') + '\n')
        wide += {c, '\0'};
    EXPECT_EQ(Summary(wide), "data/a.pak:1");
    EXPECT_EQ(Summary(wide.substr(2)), "data/a.pak:1");

    // The first loadname stands, trimmed of its blanks. 2x reads as 2, and 65536, one past the
    // 16-bit range, does not replace it.
    const auto side = ParseUpdateManifest("loadname= G\xE3i \nloadname=x\n[TrainOff]\nport=1\nport=2x\nport=65536\n");
    EXPECT_EQ(side.loadName, "G\xE3i");
    EXPECT_EQ(side.consolePort, 2);
}

TEST(UpdateManifest, DistrustsWhatIsNoWholeFileList)
{
    // A count that cannot be met, or a reply that ends inside a name, keeps what was read and
    // marks it as cut. Paths with .. and a bare data/ are dropped one by one.
    const std::pair<std::string, std::string> cases[] = {
        {"", "AutoUpdate.ini empty/unreadable"},
        {std::string(600, '\x90'), "AutoUpdate.ini empty/unreadable"},
        {"<html>Sorry</html>", "AutoUpdate.ini invalid response (not INI)"},
        {"[files]\nfile0=a.txt", "AutoUpdate.ini invalid/truncated"},
        {"<p name=x>\nError 502\n", "AutoUpdate.ini format mismatch (cannot read file list)."},
        {"[numberfile]\nncount=99999999999999999999999\n[data_1]\nname=data/a.pak\nsize=1\n", "data/a.pak:1 (cut)"},
        {"[numberfile]\nncount=1\n[data_1]\nname=data/a.p", "data/a.p:0 (cut)"},
        {"[list]\ndata/../../x=1\n..\\y.pak=2\ndata/a.pak=3\ndata/=4\n", "data/a.pak:3"},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(Summary(reply), expected) << reply;
}

TEST(UpdatePlan, SizesCountExceptForSmallArchivesAndLargeTexts)
{
    const ScratchFolder scratch;
    for (const char* name : {"data/small.pak", "data/large.pak", "data/sub/old.pak", "large.ini", "small.ini", "mine"})
        scratch.Write(name, "x");
    // No file on disk has its listed size, yet small.pak at 500,000 and large.ini at 70,000 are
    // left alone.
    const UpdateManifest manifest{{{"data/small.pak", 500'000},
                                   {"data/large.pak", 2'000'000, false},
                                   {"data/later.pak", 5, false},
                                   {"large.ini", 70'000},
                                   {"small.ini", 60'000},
                                   {"new.bin", 0}}};
    const UpdatePlan plan = PlanUpdate(manifest, ScanDataFolder());
    // large.pak is marked for the background but is required, since a differing copy exists;
    // later.pak is absent and may wait.
    EXPECT_THAT(plan.required, ElementsAre(manifest.entries[1], manifest.entries[4], manifest.entries[5]));
    EXPECT_THAT(plan.background, ElementsAre(manifest.entries[2]));
    EXPECT_THAT(plan.obsolete, ElementsAre("data/sub/old.pak"));
    EXPECT_TRUE(plan.hasUnknownSizes);
}

} // namespace
