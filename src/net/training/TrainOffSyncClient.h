/// Hands the player's offline-training order to the console service, over a short plain TCP connection of its own:
/// a TrainOffSyncHead and the settings blob go out, and a one-byte verdict comes back.
/// Any thread may call these; Send and ResolveIPv4 block, so the engine thread should not call them.
#pragma once

#include "net/transport/Socket.h"

#pragma pack(push, 1)
struct TrainOffSyncHead {
    char magic[4] = {'T', 'F', 'S', 'Y'};
    uint16_t version = 3;
    uint16_t reserved = 0;
    char account[32] = {};
    char role[32] = {};
    IPv4Address serverIp{};
    uint16_t serverPort = 0;
    uint16_t pad = 0;
    char password[64] = {};
    uint32_t blobLen = 0;
};
#pragma pack(pop)
static_assert(sizeof(TrainOffSyncHead) == 148);

namespace TrainOffSync {

constexpr uint16_t DEFAULT_CONSOLE_PORT = 18520;
constexpr size_t MAX_BLOB_SIZE = 256 * 1024;

enum Verdict { FAILED = 0, ACCEPTED = 1, TIME_USED_UP = 2 };

/// Anything outside 1 to 65535 is ignored.
void SetConsolePort(int nPort);
uint16_t GetConsolePort();

/// Dotted text, or a name to look up.
std::optional<IPv4Address> ResolveIPv4(std::string_view host);

/// `serverIp` and `serverPort` name the game server; `password` is the login's digest text. Each wait of the exchange
/// has the whole of `nTimeoutMs`.
Verdict Send(std::string_view host, uint16_t port, std::string_view account, std::string_view role,
             const IPv4Address& serverIp, uint16_t serverPort, std::string_view password, std::span<const uint8_t> blob,
             int nTimeoutMs);

} // namespace TrainOffSync
