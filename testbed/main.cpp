// orvo-testbed [WWW [STATE]]: serves the sample on loopback and prints the update server's URL. It ends when it is told
// to, or when the process that started it does.
#include "testbed/server/SampleServers.h"

#include <csignal>
#include <unistd.h>

namespace {

void WaitForEnd(const sigset_t& signals, pid_t parent)
{
    constexpr timespec kPatience{.tv_nsec = 200'000'000};
    while (getppid() == parent && sigtimedwait(&signals, nullptr, &kPatience) < 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    const pid_t parent = getppid();
    const host::Path www = argc > 1 ? argv[1] : host::ProgramFolder() / "sample/www";
    const host::Path state = argc > 2 ? argv[2] : host::Path();
    if (argc > 3 || !host::FolderExists(www)) {
        fmt::print(stderr, "usage: orvo-testbed [WWW [STATE]]\nWWW is the folder to serve (default: sample/www beside "
                           "the program)\nSTATE keeps the accounts, their characters, the gateway's port and the "
                           "served files for the next run\n");
        return 2;
    }

    // Blocked before any thread starts, so that they all inherit it.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        const testbed::SampleServers servers(www, state);
        fmt::print("{}\n", servers.update.BaseUrl());
        std::fflush(stdout);
        WaitForEnd(signals, parent);
    } catch (const std::exception& error) {
        fmt::print(stderr, "orvo-testbed: {}\n", error.what());
        return 1;
    }
}
