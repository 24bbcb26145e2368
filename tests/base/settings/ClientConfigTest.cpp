/*
 * Checks how text in INI form fills a ClientConfig: a parse that works returns no message, and one
 * that fails names the line and the key.
 */
#include "base/settings/ClientConfig.h"

#include <gmock/gmock.h>

TEST(ClientConfig, TakesWhatIsSetAndKeepsTheOtherDefaults)
{
    ClientConfig config;
    EXPECT_EQ(config.Parse("; ours\r\n[Update]\r\nBaseUrl = https://a/\nBaseUrl=https://b/\n"
                           "[Frame]\nStepAddend=0xFFFFFFFF\n[Pakx]\nMix = 12"),
              std::nullopt);
    EXPECT_THAT(config.updateBaseUrls, testing::ElementsAre("https://a/", "https://b/"));
    EXPECT_EQ(config.frame.stepAddend, 0xFFFFFFFFu);
    EXPECT_EQ(config.pakx.mix, 12u);
    EXPECT_EQ(config.frame.stepMultiplier, 0x7604CB25u);
}

TEST(ClientConfig, AMalformedValueIsNamedAndChangesNothing)
{
    // "Mixx" passes the same check as the others, since "Pakx.Mix" also begins "Pakx.Mixx".
    for (const std::string line : {"Mix=", "Mix=12x", "Mix=-1", "Mix=0x100000000", "Mix", "Mixx=1"}) {
        ClientConfig config;
        EXPECT_THAT(config.Parse("[Pakx]\nZeroSeed=1\n" + line).value_or(""), testing::HasSubstr("line 3: Pakx.Mix"));
        EXPECT_NE(config.pakx.zeroSeed, 1u);
    }
}
