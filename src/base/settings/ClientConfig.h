/// "client.ini": the values that a deployment must match with its servers and data, with their defaults.
/// It is loaded once, before any thread starts; afterwards any thread may read it.
///
///     [Update]  BaseUrl (once for each server, in the order to try them)
///     [Frame]   StepMultiplier, StepAddend
///     [Login]   HddMask, MacMask
///     [Pakx]    IndexKey, IdFactor, PositionFactor, Mix, AfterRotation, ZeroSeed
///
/// Numbers are 32-bit, decimal or hexadecimal after "0x". Lines that start with ';' or '#' are comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ClientConfig {
    std::vector<std::string> updateBaseUrls;

    /// After each frame on a connection: key = key * stepMultiplier + stepAddend.
    struct Frame {
        uint32_t stepMultiplier = 0x7604CB25;
        uint32_t stepAddend = 0xA0B340D9;
    } frame;

    /// The masks of the two machine stamps in a login request.
    struct Login {
        uint32_t hddMask = 0x1508E63E;
        uint32_t macMask = 0x145BEBDE;
    } login;

    /// The scrambling of PAKX archives.
    struct Pakx {
        uint32_t indexKey = 0xF7A439B0;
        uint32_t idFactor = 0xB3945863;
        uint32_t positionFactor = 0xDE513DB3;
        uint32_t mix = 0xD903A82E;
        uint32_t afterRotation = 0xE18A7ED4;
        uint32_t zeroSeed = 0x8F0CE9B9;
    } pakx;

    /// Takes the values that the text sets. On a malformed line nothing is changed, and the answer names its key.
    [[nodiscard]] std::optional<std::string> Parse(std::string_view text);
};

extern ClientConfig g_ClientConfig;
