/*
 * Fills one table of function pointers on the first call to Crypto and hands the same table to
 * later callers.
 */
#include "host/device/CryptoLibrary.h"

#include "host/device/LateLibrary.h"
#include "host/device/Log.h"

#include <cstdlib>

namespace host {

const CryptoFunctions& Crypto()
{
    // The language lets one thread run this initialiser while others that arrive meanwhile wait,
    // so the table needs no lock of its own.
    static const CryptoFunctions functions = [] {
        LateLibrary& library = CryptoLibrary();
        CryptoFunctions bound;
        // The chain stops at the first name that fails, so no later Bind comes between that
        // failure and the reading of Error().
        const bool bBound =
            library.Bind(bound.MD_CTX_new, "EVP_MD_CTX_new") && library.Bind(bound.MD_CTX_free, "EVP_MD_CTX_free") &&
            library.Bind(bound.md5, "EVP_md5") && library.Bind(bound.DigestInit_ex, "EVP_DigestInit_ex") &&
            library.Bind(bound.DigestUpdate, "EVP_DigestUpdate") &&
            library.Bind(bound.DigestFinal_ex, "EVP_DigestFinal_ex") && library.Bind(bound.Digest, "EVP_Digest") &&
            library.Bind(bound.CIPHER_CTX_new, "EVP_CIPHER_CTX_new") &&
            library.Bind(bound.CIPHER_CTX_free, "EVP_CIPHER_CTX_free") &&
            library.Bind(bound.CIPHER_CTX_ctrl, "EVP_CIPHER_CTX_ctrl") &&
            library.Bind(bound.aes_256_gcm, "EVP_aes_256_gcm") &&
            library.Bind(bound.CipherInit_ex, "EVP_CipherInit_ex") &&
            library.Bind(bound.CipherUpdate, "EVP_CipherUpdate") &&
            library.Bind(bound.CipherFinal_ex, "EVP_CipherFinal_ex") && library.Bind(bound.rand_bytes, "RAND_bytes") &&
            library.Bind(bound.hexstr2buf_ex, "OPENSSL_hexstr2buf_ex");
        // Callers use the pointers without testing them, so a half-filled table must not get out.
        if (!bBound) {
            LogError("{}", library.Error());
            std::abort();
        }
        return bound;
    }();
    return functions;
}

} // namespace host
