/*
 * Starts the built client as a process of its own, in surroundings where it cannot run, and checks
 * its exit code and error output. RunClient sends the child's stderr to a file in the scratch
 * folder and reads it back once the child has ended.
 */
#include "tests/support/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. Handing it to posix_spawn lets the child see what
// the test sets with setenv.
extern char** environ;

using testing::HasSubstr;

namespace {

struct Ending {
    // Stays -1 when the client could not be started or was ended by a signal.
    int exitCode = -1;
    std::string errorOutput;
};

/// Runs the client and waits for it.
Ending RunClient(const ScratchFolder& scratch, std::vector<std::string> arguments)
{
    const host::Path errors = scratch.Root() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string program = BuildPath("orvo").string();
    arguments.insert(arguments.begin(), program);
    // Holds pointers into `arguments`, which must not change from here until the child is started.
    // posix_spawn needs the null at the end.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    int status = 0;
    Ending ending;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status))
        ending.exitCode = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&actions);
    // Read after waitpid, when the child can write no more.
    ending.errorOutput = host::ReadTextFile(errors).value_or("");
    return ending;
}

int CountOccurrences(std::string_view text, std::string_view part)
{
    int count = 0;
    // Goes on behind each match, so overlapping ones count once: "aa" is found once in "aaa". An
    // empty part would never advance.
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

TEST(Program, WithoutAWritableFolderOrAGlContextItEndsWithOneError)
{
    const ScratchFolder scratch;
    const host::Path config = scratch.Root() / "client.ini";
    host::SaveFile(config, "");
    host::CreateFolders(scratch.Assets());
    const std::vector<std::string> common{
        "--config", config.string(), "--assets-dir", scratch.Assets().string(), "--update-url", "http://127.0.0.1:9/"};

    // Each case has a single obstacle. The first has a usable video driver but a data folder below
    // a file, the second a writable folder but no usable driver.
    const struct {
        const char* videoDriver;
        host::Path dataDir;
        const char* reason;
    } cases[] = {
        {"offscreen", config / "below", "cannot write to the data folder"},
        {"none", scratch.Writable(), "cannot open a window"},
    };
    for (const auto& [videoDriver, dataDir, reason] : cases) {
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
        const Ending ending = RunClient(scratch, arguments);
        EXPECT_NE(ending.exitCode, 0) << reason;
        EXPECT_THAT(ending.errorOutput, HasSubstr(reason));
        // Other lines may say what went well before.
        EXPECT_EQ(CountOccurrences(ending.errorOutput, ": error: "), 1) << ending.errorOutput;
    }
}
