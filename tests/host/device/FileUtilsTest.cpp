#include "host/device/FileUtils.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

using namespace std::literals;

TEST(FileUtils, ANameFromOutsideStaysBelowItsFolder)
{
    EXPECT_EQ(host::ContainedPath("/data", R"(\a\.\b//c..d)"), "/data/a/b/c..d");
    EXPECT_EQ(host::ContainedPath("/data", "/etc/passwd"), "/data/etc/passwd");
    for (const std::string_view name : {""sv, ".."sv, "../a"sv, R"(a\..\..\b)"sv, "a/.."sv, "..\0/a"sv})
        EXPECT_FALSE(host::ContainedPath("/data", name)) << name;
}

TEST(FileUtils, ASaveThatRunsOutOfRoomLeavesTheEarlierFile)
{
    const ScratchFolder scratch;
    const host::Path path = scratch.Writable() / "user/options.ini";
    ASSERT_TRUE(host::SaveFile(path, "earlier"));

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{100, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = host::SaveFile(path, std::string(5000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(saved);
    EXPECT_EQ(host::ReadTextFile(path), "earlier");
    EXPECT_EQ(host::ListFolder(path.parent_path()), std::vector{path});
}

TEST(FileUtils, AWritableFolderThatCannotBeMadeIsReported)
{
    const ScratchFolder scratch;
    scratch.Write("file", "x");
    EXPECT_FALSE(host::SetFolders({.writable = scratch.Writable() / "file/below"}));
}
