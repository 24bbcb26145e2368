/// Seals small secrets, such as a remembered password, so that they can lie in an ordinary settings file.
/// Any thread may call it.
///
/// A sealed text is the hexadecimal form of: 12 bytes of nonce, the AES-256-GCM cipher text, 16 bytes of tag.
/// The key is random, made on first use, and kept in an owner-only file of the secrets folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Nothing when the key can neither be read nor stored.
std::optional<std::string> SealSecret(std::string_view secret);
/// Nothing when the text was altered, or sealed under another key.
std::optional<std::string> UnsealSecret(std::string_view sealed);

} // namespace host
