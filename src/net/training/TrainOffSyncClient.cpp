/*
 * Sends one order per call over a socket that lives only as long as Send. The host is resolved
 * before the socket is made; then the fixed head and the blob go out in that order, and one reply
 * byte becomes the verdict. A failed step also answers FAILED, so the caller cannot tell a refusal
 * from a lost connection. The atomic console port is the only shared state, and Send takes its
 * port as a parameter instead.
 */
#include "net/training/TrainOffSyncClient.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"

#include <netdb.h>
#include <netinet/in.h>

namespace TrainOffSync {

namespace {

constinit std::atomic<uint16_t> s_uConsolePort = DEFAULT_CONSOLE_PORT;

bool SendAll(const CSocket& socket, ByteSpan bytes, std::chrono::milliseconds timeout)
{
    // A partial send only shortens the span: after 1000 of 1500 bytes, the next round offers the
    // other 500. Each round waits afresh, so the timeout limits one stall, not the whole transfer.
    while (!bytes.empty()) {
        if (!socket.WaitConnected(timeout))
            return false;
        const CSocket::Transfer sent = socket.Send(bytes);
        if (sent.count == 0 && !sent.WouldBlock())
            return false;
        bytes = bytes.subspan(sent.count);
    }
    return true;
}

Verdict ReceiveVerdict(const CSocket& socket, std::chrono::milliseconds timeout)
{
    const CSocket::Readiness state = socket.WaitReadable(timeout);
    uint8_t verdict = FAILED;
    if (state.TimedOut() || state.bFailed || socket.Receive({&verdict, 1}).count != 1)
        return FAILED;
    // Only 1 and 2 pass through; a reply of 7 becomes FAILED, so no unnamed value reaches the
    // caller.
    return verdict == ACCEPTED || verdict == TIME_USED_UP ? static_cast<Verdict>(verdict) : FAILED;
}

} // namespace

void SetConsolePort(int nPort)
{
    if (nPort >= 1 && nPort <= UINT16_MAX)
        s_uConsolePort = static_cast<uint16_t>(nPort);
}

uint16_t GetConsolePort()
{
    return s_uConsolePort;
}

std::optional<IPv4Address> ResolveIPv4(std::string_view host)
{
    if (host.empty())
        return std::nullopt;
    if (const auto dotted = ParseIPv4(host))
        return dotted;

    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* pFound = nullptr;
    if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &pFound) != 0)
        return std::nullopt;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> pResults(pFound, freeaddrinfo);
    // The AF_INET hint is what allows the first result to be read as a sockaddr_in.
    return std::bit_cast<IPv4Address>(std::bit_cast<sockaddr_in>(*pResults->ai_addr).sin_addr);
}

Verdict Send(std::string_view host, uint16_t port, std::string_view account, std::string_view role,
             const IPv4Address& serverIp, uint16_t serverPort, std::string_view password, ByteSpan blob, int nTimeoutMs)
{
    if (account.empty() || role.empty() || blob.empty() || blob.size() > MAX_BLOB_SIZE)
        return FAILED;
    const auto ip = ResolveIPv4(host);
    if (!ip)
        return FAILED;
    const std::chrono::milliseconds timeout(nTimeoutMs);
    const CSocket socket = CSocket::CreateStream();
    if (!socket.IsOpen() || !socket.Connect({*ip, port}) || !socket.WaitConnected(timeout))
        return FAILED;

    TrainOffSyncHead head{
        .serverIp = serverIp, .serverPort = serverPort, .blobLen = static_cast<uint32_t>(blob.size())};
    SetField(head.account, account);
    SetField(head.role, role);
    SetField(head.password, password);
    const bool bHeadSent = SendAll(socket, RecordBytes(head), timeout);
    // Wiped whether or not the head went out, which is why the result is kept first. A plain
    // memset of a dying local could be optimised away.
    explicit_bzero(head.password, sizeof head.password);
    return bHeadSent && SendAll(socket, blob, timeout) ? ReceiveVerdict(socket, timeout) : FAILED;
}

} // namespace TrainOffSync
