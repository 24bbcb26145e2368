// A second player for the tests: the whole client in a process of its own, against servers that another process runs.
// It takes player actions, one a line on its standard input, carries each out with touches and typed text, and
// answers each with a line: "ok", a tab and what it found, or "fail", a tab and why. Fields are apart by tabs.
//
//     orvo-peer UPDATE_URL
#include "base/text/CodePage.h"
#include "tests/support/app/peer/PeerActions.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

/// The fields of a line, apart by tabs.
std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t end = line.find('\t', start);
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: orvo-peer UPDATE_URL\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 0);
    // Nor does the driver keep its shader cache on disk: the threads that write it hand their work over in ways the
    // thread checker cannot follow, so that it reports races inside the driver, and tests side by side would share
    // one cache folder.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);

    // The answers alone go to the standard output; whatever the client prints goes to the standard error.
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    PeerActions peer(argv[1]);
    std::string pending;
    for (;;) {
        // The client plays on between the commands, so that it stays in the game and answers its peers.
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
        if (poll(&input, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0)
                return 0;
            pending.append(chunk, static_cast<size_t>(n));
        }
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const std::vector<std::string> fields = Fields(line);
            if (fields[0] == "quit")
                return 0;
            std::string answer;
            try {
                answer = peer.Do(fields);
            } catch (const std::exception& error) {
                answer = std::string("fail\t") + error.what();
            }
            answer += '\n';
            if (write(answers, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
                return 1;
        }
        PeerActions::Pause(16);
    }
}
