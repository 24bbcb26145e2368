/*
 * Encrypts short texts into hexadecimal and back with AES-256-GCM, calling the cryptography
 * library through the functions that `Crypto()` returns. Both directions lay out one buffer as
 * nonce, text and tag, which `Transform` works on in place. The key is fetched from its file at
 * each call; no copy is kept between calls.
 */
#include "host/device/KeyStore.h"

#include "host/device/CryptoLibrary.h"
#include "host/device/FileUtils.h"
#include "host/device/Log.h"

#include <memory>
#include <mutex>

namespace host {
namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using Buffer = std::vector<uint8_t>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Buffer> LoadKey()
{
    static std::mutex keyLock;
    // Without the lock, two threads on first use could each store a key, and what was sealed under
    // the overwritten one could not be opened again.
    const std::lock_guard lock(keyLock);
    const auto path = ContainedPath(SecretsPath(), "keystore.key");
    if (!path)
        return std::nullopt;

    // A key that exists but cannot be read now is never replaced: that would lose all that was sealed under it.
    std::optional<Buffer> key = Buffer(kKeySize);
    if (FileExists(*path))
        key = ReadFile(*path);
    else if (Crypto().rand_bytes(key->data(), kKeySize) != 1 || !SaveFile(*path, *key, FileAccess::OwnerOnly))
        key.reset();
    // A key of another length is refused, since the cipher reads 32 bytes whatever the buffer
    // holds.
    if (key && key->size() == kKeySize)
        return key;
    LogWarning("the key store {} cannot be used", path->string());
    return std::nullopt;
}

/// Enciphers or deciphers, in place, the text between a box's nonce and its tag.
bool Transform(Buffer& box, bool seal)
{
    const CryptoFunctions& crypto = Crypto();
    const auto key = LoadKey();
    const Cipher cipher(crypto.CIPHER_CTX_new(), crypto.CIPHER_CTX_free);
    uint8_t* text = box.data() + kNonceSize;
    uint8_t* tag = box.data() + box.size() - kTagSize;
    int length = 0;
    // The expected tag must be set before `CipherFinal_ex`, which compares it; when sealing, the
    // tag exists only after that call. GCM has no padding, so the final call writes no text at
    // `tag`.
    return key && cipher &&
           crypto.CipherInit_ex(cipher.get(), crypto.aes_256_gcm(), nullptr, key->data(), box.data(), seal) &&
           crypto.CipherUpdate(cipher.get(), text, &length, text, static_cast<int>(tag - text)) &&
           (seal || crypto.CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag)) &&
           crypto.CipherFinal_ex(cipher.get(), tag, &length) &&
           (!seal || crypto.CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag));
}

} // namespace

std::optional<std::string> SealSecret(std::string_view secret)
{
    Buffer box(kNonceSize + secret.size() + kTagSize);
    std::ranges::copy(secret, box.begin() + kNonceSize);
    // Each seal needs a fresh nonce: GCM loses its protection when a key meets the same nonce
    // twice.
    if (Crypto().rand_bytes(box.data(), kNonceSize) != 1 || !Transform(box, true))
        return std::nullopt;
    return fmt::format("{:02x}", fmt::join(box, ""));
}

std::optional<std::string> UnsealSecret(std::string_view sealed)
{
    Buffer box(sealed.size() / 2);
    size_t size = 0;
    // An empty secret still makes 12 + 16 = 28 bytes. Anything shorter must stop here, or
    // `Transform` would compute a negative text length.
    if (box.size() < kNonceSize + kTagSize ||
        !Crypto().hexstr2buf_ex(box.data(), box.size(), &size, std::string(sealed).c_str(), '\0') ||
        size != box.size() || !Transform(box, false))
        return std::nullopt;
    return std::string(box.begin() + kNonceSize, box.end() - kTagSize);
}

} // namespace host
