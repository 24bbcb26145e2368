/*
 * Takes hand-over orders over a socket and answers them with one verdict byte. The accepting
 * thread starts a task for each connection, which reads a fixed-size head, then as many bytes of
 * settings as the head names, and lets Judge decide. Judge checks the order before it touches a
 * hand-over, so a refused one spends nothing. One mutex guards the taken roles and both callbacks,
 * which run only after it is released.
 */
#include "testbed/server/TrainingConsole.h"

#include "base/text/FixedField.h"

#include <future>
#include <list>

namespace testbed {
namespace {

using namespace std::chrono_literals;

constexpr auto kPoll = 10ms;
/// A caller that takes longer over his order is dropped without an answer.
constexpr auto kPatience = 3s;

/// Fills `space` from the caller; false when he hangs up, is too slow or the console stops first.
bool ReadAll(const std::stop_token& stop, const CSocket& caller, std::span<uint8_t> space)
{
    // One deadline covers the whole span, however slowly the bytes trickle in; the head and the
    // settings are read by separate calls and get 3 seconds each.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!space.empty()) {
        if (stop.stop_requested() || std::chrono::steady_clock::now() > deadline)
            return false;
        const CSocket::Transfer read = caller.Receive(space);
        // No bytes without WouldBlock means that the connection is over, while WouldBlock only
        // means that nothing has arrived yet.
        if (read.count == 0 && !read.WouldBlock())
            return false;
        space = space.subspan(read.count);
        if (read.WouldBlock())
            caller.WaitReadable(kPoll);
    }
    return true;
}

} // namespace

TrainingConsole::TrainingConsole(AccountStore& accounts, uint16_t gatewayPort, uint16_t port)
    : m_Accounts(accounts), m_GatewayPort(gatewayPort), m_Listener(port),
      m_Thread(std::bind_front(&TrainingConsole::AcceptLoop, this))
{
}

std::set<std::string> TrainingConsole::Trainees() const
{
    const std::lock_guard lock(m_Lock);
    return m_Trainees;
}

TrainOffSync::Verdict TrainingConsole::Judge(const TrainOffSyncHead& head, ByteSpan settings)
{
    const std::string account(FieldText(head.account));
    const std::string_view role = FieldText(head.role);
    // Judge is public and may be called without Serve, so the lengths are checked here as well.
    const bool bWellFormed = std::string_view(head.magic, sizeof head.magic) == "TFSY" && head.version == 3 &&
                             !settings.empty() && settings.size() <= TrainOffSync::MAX_BLOB_SIZE &&
                             head.blobLen == settings.size();
    const bool bOurServer = head.serverIp == kLoopback && head.serverPort == m_GatewayPort;
    if (!bWellFormed || !bOurServer || !m_Accounts.Knows(account, FieldText(head.password)) ||
        !m_Accounts.FindRole(account, role))
        return TrainOffSync::FAILED;
    std::function<bool(const std::string&)> spendExtra;
    std::function<void(const std::string&)> taken;
    bool bTaken = false;
    {
        const std::lock_guard lock(m_Lock);
        // The insertion itself is the test: a role's first order gets true and uses the day's
        // hand-over, a second gets false and depends on spendExtra.
        bTaken = m_Trainees.emplace(role).second;
        // Copies, so that a setter on another thread can replace the callbacks while these run.
        spendExtra = m_SpendExtra;
        taken = m_OnTaken;
    }
    // The game asks this console, under its own lock, whether a character is taken: it is asked back without ours.
    if (!bTaken)
        bTaken = spendExtra && spendExtra(std::string(role));
    if (!bTaken)
        return TrainOffSync::TIME_USED_UP;
    if (taken)
        taken(std::string(role));
    return TrainOffSync::ACCEPTED;
}

void TrainingConsole::SetOnTaken(std::function<void(const std::string& role)> taken)
{
    const std::lock_guard lock(m_Lock);
    m_OnTaken = std::move(taken);
}

void TrainingConsole::SetExtraHandOvers(std::function<bool(const std::string& role)> spend)
{
    const std::lock_guard lock(m_Lock);
    m_SpendExtra = std::move(spend);
}

void TrainingConsole::AcceptLoop(const std::stop_token& stop)
{
    std::list<std::future<void>> calls;
    while (!stop.stop_requested()) {
        // A future from std::async waits for its task when destroyed, so only finished calls are
        // dropped here. Those left when the loop ends are waited for, and they watch the same stop
        // token.
        calls.remove_if([](const auto& call) { return call.wait_for(0s) == std::future_status::ready; });
        if (CSocket caller = m_Listener.Accept(kPoll); caller.IsOpen()) {
            calls.push_back(std::async(std::launch::async, [this, stop, caller = std::move(caller)]() mutable {
                Serve(stop, caller);
                caller.Close();
            }));
        }
    }
}

void TrainingConsole::Serve(const std::stop_token& stop, const CSocket& caller)
{
    Bytes received(sizeof(TrainOffSyncHead));
    if (!ReadAll(stop, caller, received))
        return;
    TrainOffSyncHead head = *ByteReader(received).Read<TrainOffSyncHead>();
    // The head carries the password digest: this buffer is wiped once it is copied, and the copy
    // after the verdict.
    explicit_bzero(received.data(), received.size());
    uint8_t verdict = TrainOffSync::FAILED;
    bool bAnswers = true;
    // An order too big to be one is answered at once, unread.
    if (head.blobLen != 0 && head.blobLen <= TrainOffSync::MAX_BLOB_SIZE) {
        Bytes settings(head.blobLen);
        // A caller who does not deliver the settings gets no byte at all, whereas a length of 0 or
        // beyond the limit is answered FAILED.
        bAnswers = ReadAll(stop, caller, settings);
        if (bAnswers)
            verdict = static_cast<uint8_t>(Judge(head, settings));
    }
    explicit_bzero(head.password, sizeof head.password);
    if (bAnswers)
        caller.Send({&verdict, 1});
}

} // namespace testbed
