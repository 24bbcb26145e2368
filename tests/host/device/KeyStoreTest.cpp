/*
 * Seals secrets and opens them again, then shows that changing a character, cutting the end off or
 * removing the key file makes opening fail.
 */
#include "host/device/KeyStore.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(KeyStore, ASecretComesBackOnlyUnalteredAndUnderItsOwnKey)
{
    const ScratchFolder scratch;
    const std::string sealed = host::SealSecret("mat khau").value();
    EXPECT_EQ(host::UnsealSecret(sealed), "mat khau");
    EXPECT_EQ(host::UnsealSecret(host::SealSecret("").value()), "");
    EXPECT_NE(host::SealSecret("mat khau"), sealed);

    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string altered = sealed;
        // Guarantees a real change at each place: '0' becomes '1', and anything else becomes '0'.
        altered[i] = altered[i] == '0' ? '1' : '0';
        EXPECT_FALSE(host::UnsealSecret(altered)) << i;
        EXPECT_FALSE(host::UnsealSecret(sealed.substr(0, i))) << i;
    }

    // `at` throws if sealing has left no key file here.
    const host::Path key = host::ListFolder(host::SecretsPath()).at(0);
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(key).permissions(), owner_read | owner_write);
    EXPECT_TRUE(host::ListFolder(scratch.Writable()).empty());
    host::RemoveFile(key);
    EXPECT_FALSE(host::UnsealSecret(sealed));
}
