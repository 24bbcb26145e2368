/// The functions of the system's cryptography library, bound once it has been loaded. The program loads it itself, as
/// it loads the HTTP transfers' library (host/device/LateLibrary.h): linked, it was bound before `main` with more
/// symbols than any other of the program's libraries, and it lengthened every symbol lookup of the GL driver's own
/// loading; yet nothing that the first frames show needs it. Any thread.
#pragma once

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace host {

struct CryptoFunctions {
    decltype(&EVP_MD_CTX_new) MD_CTX_new = nullptr;
    decltype(&EVP_MD_CTX_free) MD_CTX_free = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_DigestInit_ex) DigestInit_ex = nullptr;
    decltype(&EVP_DigestUpdate) DigestUpdate = nullptr;
    decltype(&EVP_DigestFinal_ex) DigestFinal_ex = nullptr;
    decltype(&EVP_Digest) Digest = nullptr;
    decltype(&EVP_CIPHER_CTX_new) CIPHER_CTX_new = nullptr;
    decltype(&EVP_CIPHER_CTX_free) CIPHER_CTX_free = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) CIPHER_CTX_ctrl = nullptr;
    decltype(&EVP_aes_256_gcm) aes_256_gcm = nullptr;
    decltype(&EVP_CipherInit_ex) CipherInit_ex = nullptr;
    decltype(&EVP_CipherUpdate) CipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) CipherFinal_ex = nullptr;
    decltype(&RAND_bytes) rand_bytes = nullptr;
    decltype(&OPENSSL_hexstr2buf_ex) hexstr2buf_ex = nullptr;
};

/// Loads and binds the library on first use. When it cannot be loaded the program ends there, saying why, as the
/// dynamic loader would not have started it without the library.
const CryptoFunctions& Crypto();

} // namespace host
