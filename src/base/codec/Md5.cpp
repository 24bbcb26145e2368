#include "base/codec/Md5.h"

#include <fmt/format.h>
#include <openssl/evp.h>

void md5_init(md5_state_s& state)
{
    state.context.reset(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(state.context.get(), EVP_md5(), nullptr);
}

void md5_append(md5_state_s& state, std::span<const uint8_t> data)
{
    EVP_DigestUpdate(state.context.get(), data.data(), data.size());
}

Md5Digest md5_finish(md5_state_s& state)
{
    Md5Digest digest{};
    EVP_DigestFinal_ex(state.context.get(), digest.data(), nullptr);
    return digest;
}

std::string DQF_StringToMD5String(std::string_view text)
{
    Md5Digest digest{};
    if (text.empty() || !EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        return {};
    return fmt::format("{:02X}", fmt::join(digest, ""));
}
