/// "client.ini": the values that a deployment must match with its servers and data, with their defaults.
/// It is loaded once, before any thread starts; afterwards any thread may read it.
///
///     [Update]  BaseUrl (once for each server, in the order to try them)
///     [Frame]   StepMultiplier, StepAddend
///     [Login]   HddMask, MacMask, AccountDataKey (27 characters)
///     [Pakx]    IndexKey, IdFactor, PositionFactor, Mix, AfterRotation, ZeroSeed
///     [Font]    Key (64 hexadecimal digits), PositionFactor, PositionAddend
///
/// Numbers are 32-bit, decimal or hexadecimal after "0x". Lines that start with ';' or '#' are comments.
#pragma once

#include <array>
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
        /// Scrambles the account and role names in the player's settings files. Terminated.
        std::array<char, 28> accountDataKey{"k7#Qv2!mZr9@Tb4$Lx6%Wd1&Hs8"};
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

    /// The scrambling of font containers: byte i is XORed with key[i % 32] and i * positionFactor + positionAddend.
    struct Font {
        std::array<uint8_t, 32> key = {0x83, 0x82, 0x85, 0x75, 0x8A, 0x0E, 0x4E, 0xF2, 0x40, 0xD4, 0x7B,
                                       0xF8, 0xB8, 0x1A, 0xCA, 0xC9, 0x70, 0x64, 0x8D, 0xDC, 0xEA, 0x87,
                                       0x58, 0x1F, 0xF6, 0x9B, 0x05, 0xC1, 0x05, 0x24, 0x23, 0xCC};
        uint32_t positionFactor = 0x9D;
        uint32_t positionAddend = 0x3B;
    } font;

    /// Takes the values that the text sets. On a malformed line nothing is changed, and the answer names its key.
    [[nodiscard]] std::optional<std::string> Parse(std::string_view text);
};

extern ClientConfig g_ClientConfig;
