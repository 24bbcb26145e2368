/// The frame layer's formats and its rolling-key coder. Any thread.
///
/// A connection opens with the server's key record, sent raw. Everything after it, in both directions, is a frame:
///
///   offset  bytes       field
///   0       2           length of the frame, these two bytes included
///   2       length - 2  payload, XORed with the direction's key; the key then steps once
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t FRAME_HEADER_SIZE = 2;
/// The most that the client sends in one frame.
constexpr size_t MAX_CLIENT_PAYLOAD = 4094;

#pragma pack(push, 1)
struct ACCOUNT_BEGIN {
    uint8_t ProtocolType; ///< s2c_accountbegin
    uint8_t Mode;         ///< Anything but 0 refuses the connection.
    uint8_t Reserve1[6];
    uint32_t ServerKey; ///< The complement of the key of the server's frames.
    uint32_t ClientKey; ///< The complement of the key of the client's frames.
    uint8_t Reserve2[16];
};

struct KEY_RECORD {
    uint16_t wLen; ///< Ignored: the record always has 34 bytes.
    ACCOUNT_BEGIN AccountBegin;
};
#pragma pack(pop)
static_assert(sizeof(KEY_RECORD) == 34);

/// Codes or decodes one payload in place and steps `key` with the constants of client.ini.
void DQF_DecodeEncode(std::span<uint8_t> payload, uint32_t& key);
