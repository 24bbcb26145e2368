/*
 * Runs a second client as a child process and talks to it over two pipes, one tab-separated
 * command line in and one answer line out. Send writes a command; Poll gathers what has come and
 * cuts off the oldest whole line; Await repeats Poll while it steps this process's client. Answers
 * carry no number, so they are matched to commands by order alone.
 */
#include "tests/support/app/PeerClient.h"

#include "tests/support/Paths.h"
#include "tests/support/app/ClientFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

using namespace std::chrono_literals;

namespace {

/// Longer than the peer's own waits for one action.
constexpr auto kAnswerPatience = 180s;

} // namespace

PeerClient::PeerClient(const std::string& updateUrl)
{
    int toPeer[2];
    int fromPeer[2];
    // Close-on-exec keeps these four descriptors out of the peer, which gets just the two copies
    // made by dup2. Were it to hold the writing end of its own input, closing m_In would not give
    // it an end of file.
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for the peer");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    const std::string program = BuildPath("orvo-peer").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(updateUrl.c_str()), nullptr};
    const int error = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toPeer[0]);
    // With this copy closed, the peer's exit leaves no writer here, so Poll's read reports the
    // end.
    close(fromPeer[1]);
    m_In = toPeer[1];
    m_Out = fromPeer[0];
    if (error != 0) {
        m_Pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
    // A peer that died must not end the test by a broken pipe.
    signal(SIGPIPE, SIG_IGN);
}

PeerClient::~PeerClient()
{
    if (m_In >= 0) {
        const std::string_view quit = "quit\n";
        (void)!write(m_In, quit.data(), quit.size());
        close(m_In);
    }
    if (m_Pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        int status = 0;
        // Zero means that the peer still runs; it gets ten seconds to quit, then is killed and
        // reaped.
        while (waitpid(m_Pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_Pid, SIGKILL);
                waitpid(m_Pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    if (m_Out >= 0)
        close(m_Out);
}

bool PeerClient::Send(const std::vector<std::string>& command)
{
    std::string line;
    for (const std::string& field : command)
        line += (line.empty() ? "" : "\t") + field;
    line += '\n';
    // A write that takes part of the line counts as a failure too.
    return write(m_In, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

PeerClient::Answer PeerClient::Await()
{
    const auto deadline = std::chrono::steady_clock::now() + kAnswerPatience;
    std::optional<Answer> answer;
    const auto answered = [&] { return (answer = Poll()) || std::chrono::steady_clock::now() > deadline; };
    // A StepUntil that gives up early is started again; an answer or the deadline ends the wait.
    while (!WholeClient::StepUntil(answered)) {
    }
    return answer ? *answer : Answer{false, "no answer in time"};
}

std::optional<PeerClient::Answer> PeerClient::Poll()
{
    pollfd out{.fd = m_Out, .events = POLLIN};
    // A zero timeout keeps this from blocking. A hang-up also wakes poll, and the read then yields
    // 0 and sets m_bGone.
    while (!m_bGone && poll(&out, 1, 0) > 0) {
        char chunk[4096];
        const ssize_t n = read(m_Out, chunk, sizeof chunk);
        if (n <= 0)
            m_bGone = true;
        else
            m_Pending.append(chunk, static_cast<size_t>(n));
    }
    // Lines received before the peer died are still handed out first.
    const size_t end = m_Pending.find('\n');
    if (end == std::string::npos)
        return m_bGone ? std::optional<Answer>(Answer{false, "the peer died"}) : std::nullopt;
    const std::string answer = m_Pending.substr(0, end);
    m_Pending.erase(0, end + 1);
    const size_t tab = answer.find('\t');
    std::string text;
    // Without a tab the loop starts at the end, and the text stays empty.
    for (size_t i = tab == std::string::npos ? answer.size() : tab + 1; i < answer.size(); ++i) {
        // The peer writes a break as a backslash and an "n", and a backslash as two, so that an answer keeps to its
        // line.
        if (answer[i] == '\\' && i + 1 < answer.size())
            text += answer[++i] == 'n' ? '\n' : answer[i];
        else
            text += answer[i];
    }
    return Answer{answer.substr(0, tab) == "ok", std::move(text)};
}
