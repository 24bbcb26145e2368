/*
 * Computes MD5 through the functions that host::Crypto() supplies, either piecewise with md5_init,
 * md5_append and md5_finish in that order, or in one call for a text.
 */
#include "base/codec/Md5.h"

#include "host/device/CryptoLibrary.h"

#include <fmt/format.h>

void md5_init(md5_state_s& state)
{
    const host::CryptoFunctions& crypto = host::Crypto();
    // The context is freed with the last copy of the state; copies share one running digest.
    state.context.reset(crypto.MD_CTX_new(), crypto.MD_CTX_free);
    crypto.DigestInit_ex(state.context.get(), crypto.md5(), nullptr);
}

void md5_append(md5_state_s& state, std::span<const uint8_t> data)
{
    host::Crypto().DigestUpdate(state.context.get(), data.data(), data.size());
}

Md5Digest md5_finish(md5_state_s& state)
{
    Md5Digest digest{};
    host::Crypto().DigestFinal_ex(state.context.get(), digest.data(), nullptr);
    return digest;
}

std::string DQF_StringToMD5String(std::string_view text)
{
    const host::CryptoFunctions& crypto = host::Crypto();
    Md5Digest digest{};
    if (text.empty() || !crypto.Digest(text.data(), text.size(), digest.data(), nullptr, crypto.md5(), nullptr))
        return {};
    // Two digits per byte keep leading zeros: 0x0A gives "0A", so 16 bytes make 32 digits.
    return fmt::format("{:02X}", fmt::join(digest, ""));
}
