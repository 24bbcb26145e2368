// A player's settings file against the worst that can happen to a save: the process killed in the middle of it, and
// a disk that fills up. Both run in a child process, which a test may kill and give a mount namespace of its own.
#include "base/settings/KIniFile.h"
#include "host/device/FileUtils.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr int kSkipped = 77;

/// Settings of about `kilobytes`, whose every value names the version.
KIniFile Settings(int version, int kilobytes)
{
    KIniFile ini;
    ini.Create();
    for (int key = 0; key < kilobytes; ++key)
        ini.WriteString("Options", fmt::format("Key{}", key), std::string(1000, static_cast<char>('a' + version)));
    return ini;
}

/// Runs `body` in a forked child and answers its exit code, or -1 when a signal ended it.
int InChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A tmpfs of `kilobytes` at `folder`, seen by this process alone; false when the system does not allow one.
bool MountSmallDisk(const host::Path& folder, int kilobytes)
{
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const std::string options = fmt::format("size={}k", kilobytes);
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TEST(SettingsSave, AProcessKilledDuringASaveLeavesTheEarlierFileOrTheNewOneWhole)
{
    const ScratchFolder folder;
    const host::Path path = folder.Root() / "settings.ini";
    const KIniFile versions[] = {Settings(0, 2048), Settings(1, 2048)};
    const std::string texts[] = {versions[0].ToText(), versions[1].ToText()};
    ASSERT_TRUE(versions[0].Save(path.string()));

    const host::Path beside = host::Path(path) += ".saving";
    int nKilledMidSave = 0;
    for (int round = 0; round < 8; ++round) {
        host::RemoveFile(beside);
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 1;; ++i)
                versions[i % 2].Save(path.string());
        }
        // The kill comes soon after the new file appears beside the old one, a little later in each round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!host::FileExists(beside) && std::chrono::steady_clock::now() < deadline) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        nKilledMidSave += host::FileExists(beside);
        const std::string saved = host::ReadTextFile(path).value_or("");
        EXPECT_TRUE(saved == texts[0] || saved == texts[1]) << "round " << round << ": " << saved.size() << " bytes";
    }
    EXPECT_GT(nKilledMidSave, 0) << "no kill landed inside a save";

    // The stray file of a killed save is no obstacle to the next.
    ASSERT_TRUE(versions[0].Save(path.string()));
    EXPECT_EQ(host::ReadTextFile(path), texts[0]);
    EXPECT_FALSE(host::FileExists(beside));
}

TEST(SettingsSave, ASaveThatMeetsAFullDiskFailsAndLeavesTheEarlierFile)
{
    const ScratchFolder folder;
    const host::Path disk = folder.Root() / "disk";
    ASSERT_TRUE(host::CreateFolders(disk));
    const host::Path path = disk / "settings.ini";

    // Exit codes: 0 as it should be, 1 the first save failed, 2 the full disk's save succeeded, 3 the file changed,
    // 4 a stray file stayed.
    const int result = InChild([&] {
        if (!MountSmallDisk(disk, 256))
            return kSkipped;
        const KIniFile earlier = Settings(0, 100);
        if (!earlier.Save(path.string()))
            return 1;
        // Fill what is left, to the last block.
        const int filler = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        while (write(filler, block.data(), block.size()) > 0) {
        }
        close(filler);
        if (Settings(1, 120).Save(path.string()))
            return 2;
        if (host::ReadTextFile(path) != earlier.ToText())
            return 3;
        return host::FileExists(host::Path(path) += ".saving") ? 4 : 0;
    });
    if (result == kSkipped)
        GTEST_SKIP() << "this system lets no test mount a small disk";
    EXPECT_EQ(result, 0);
}

} // namespace
