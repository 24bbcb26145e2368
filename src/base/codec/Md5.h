// MD5 digests (RFC 1321). Any thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

using Md5Digest = std::array<uint8_t, 16>;

struct md5_state_s {
    std::shared_ptr<evp_md_ctx_st> context;
};

void md5_init(md5_state_s& state);
void md5_append(md5_state_s& state, std::span<const uint8_t> data);
Md5Digest md5_finish(md5_state_s& state);

/// The digest of a text as 32 upper-case hexadecimal digits. An empty text gives an empty result, not its digest.
std::string DQF_StringToMD5String(std::string_view text);
