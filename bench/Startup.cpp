// start-up: the client, started as a program of its own on the sample's assets and a data folder that holds all that
// the update server of the loopback testbed serves, from its start to the first present of a frame that shows the
// login's first window, the update check included; against a bare host program that opens a window of the same size
// and presents one frame. A preloaded marker tells the moment of that present and ends the program there.
#include "bench/Bench.h"
#include "testbed/server/SampleServers.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <typeinfo>

extern char** environ;

namespace bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The exported name of the window's pointer to itself, which exists once the window has been made.
template <class Self, class Base>
std::string SelfSymbol(const KGameWindow<Self, Base>*)
{
    return fmt::format("_ZN{}7m_pSelfE", typeid(KGameWindow<Self, Base>).name());
}

int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Program {
    std::vector<std::string> arguments;
    std::string await; ///< For the marker; empty: the first present.
};

/// Starts the program and answers the seconds from just before its start to its marked present, or why not.
std::variant<double, std::string> TimeToPresent(const Program& program)
{
    // Both ends kept above the descriptor that the child writes to, so that moving one there clears its close-on-exec.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return "no pipe";
    const int channel[2] = {fcntl(ends[0], F_DUPFD_CLOEXEC, 10), fcntl(ends[1], F_DUPFD_CLOEXEC, 10)};
    close(ends[0]);
    close(ends[1]);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.push_back(fmt::format("LD_PRELOAD={}", (host::ProgramFolder() / "liborvo-bench-marker.so").string()));
    environment.push_back(fmt::format("ORVO_BENCH_AWAIT={}", program.await));
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = program.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int64_t start = MonotonicNanoseconds();
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (failure != 0) {
        close(channel[0]);
        return fmt::format("{} does not start", arguments[0]);
    }

    int64_t marked = -1;
    pollfd ready{.fd = channel[0], .events = POLLIN};
    if (poll(&ready, 1, 60'000) == 1 && read(channel[0], &marked, sizeof marked) != sizeof marked)
        marked = -1;
    close(channel[0]);
    if (marked < 0)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (marked < 0)
        return fmt::format("{} ended or stalled before its first present", arguments[0]);
    if (marked == 0)
        return fmt::format("{} has none of the windows awaited", arguments[0]);
    return static_cast<double>(marked - start) / 1e9;
}

void TimeStart(benchmark::State& state, const Program& program)
{
    for (auto _ : state) {
        const auto seconds = TimeToPresent(program);
        if (const auto* pWhy = std::get_if<std::string>(&seconds)) {
            state.SkipWithError(pWhy->c_str());
            return;
        }
        state.SetIterationTime(std::get<double>(seconds));
    }
}

} // namespace

void StartupGroup()
{
    // The testbed's servers, and a data folder with everything that its update server serves: nothing to download.
    // The testbed keeps its gateway's port there, so that the served server list stays the same from run to run.
    static const host::Path root = host::ProgramFolder() / "bench-start";
    const host::Path www = host::ProgramFolder() / "sample/www";
    static const testbed::SampleServers servers(www, root / "testbed");
    const host::Path data = root / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    for (const host::Path& from : {www, root / "testbed/served"})
        std::filesystem::copy(
            from, data, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const host::Path config = root / "client.ini";
    host::SaveFile(config, fmt::format("[Update]\nBaseUrl={}\n", servers.update.BaseUrl()));

    static const Program client{
        .arguments = {(host::ProgramFolder() / "orvo").string(), "--config", config.string(), "--data-dir",
                      data.string(), "--assets-dir", (host::ProgramFolder() / "sample/assets").string(), "--window",
                      fmt::format("{}x{}", kWidth, kHeight)},
        .await = fmt::format("{},{}", SelfSymbol(static_cast<KUiSelectServer*>(nullptr)),
                             SelfSymbol(static_cast<KUiLoginEx*>(nullptr))),
    };
    static const Program bare{
        .arguments = {(host::ProgramFolder() / "orvo-bench-window").string(), std::to_string(kWidth),
                      std::to_string(kHeight)},
    };
    Remark(fmt::format("the client awaits {}", client.await));
    Measure(
        "start-up/client", [](benchmark::State& state) { TimeStart(state, client); }, Clock::Manual);
    Measure(
        "start-up/bare", [](benchmark::State& state) { TimeStart(state, bare); }, Clock::Manual);
    RatioRow("start-up", "start-up/client", "start-up/bare", 2);
}

} // namespace bench
