/*
 * Turns a scrambled container back into a font file. The header is checked first, then a copy of
 * the payload is unscrambled and inflated. The result must match the stated length, the checksum
 * and a known font opening, or no font is returned.
 */
#include "graphics/font/KFontEmbed.h"

#include "base/settings/ClientConfig.h"

#include <zlib.h>

namespace {

constexpr uint32_t kMinFontBytes = 16;
constexpr uint32_t kMaxFontBytes = 8 * 1024 * 1024;

bool StartsLikeFont(std::string_view font)
{
    // Indexing bytes 0 and 1 needs a font of at least two bytes; the lower bound of 16 on
    // rawLength ensures it.
    return font.starts_with("tr") || font.starts_with("OT") || (font[0] == 0 && font[1] == 1);
}

} // namespace

void KftScramble(std::span<uint8_t> payload)
{
    const ClientConfig::Font& config = g_ClientConfig.font;
    for (size_t i = 0; i < payload.size(); ++i) {
        // Depends on the index and the settings but not on the data, so a second run with the same
        // settings restores the bytes.
        const auto position = static_cast<uint8_t>(i * config.positionFactor + config.positionAddend);
        payload[i] ^= config.key[i % config.key.size()] ^ position;
    }
}

std::optional<Bytes> DecodeQombKft(ByteSpan container)
{
    constexpr KftHead kExpected;
    ByteReader reader(container);
    const auto head = reader.Read<KftHead>();
    if (!head || !std::ranges::equal(head->magic, kExpected.magic) || head->version != kExpected.version)
        return std::nullopt;
    // Bounds the allocation below before it is made.
    if (head->rawLength < kMinFontBytes || head->rawLength > kMaxFontBytes)
        return std::nullopt;

    Bytes payload(reader.Rest().begin(), reader.Rest().end());
    KftScramble(payload);
    Bytes font(head->rawLength);
    uLongf length = font.size();
    if (uncompress(font.data(), &length, payload.data(), payload.size()) != Z_OK || length != font.size())
        return std::nullopt;
    if (adler32(1, font.data(), head->rawLength) != head->checksum || !StartsLikeFont(AsText(font)))
        return std::nullopt;
    return font;
}
