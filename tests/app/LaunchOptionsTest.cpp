/*
 * Checks how the command line is parsed and how the options are applied. Parse gives no value when
 * the program may go on, otherwise an exit code; Apply gives a message when something prevents the
 * start.
 */
#include "app/LaunchOptions.h"
#include "base/settings/ClientConfig.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

TEST(LaunchOptions, AWindowSizeIsCheckedAndHelpEndsTheProgram)
{
    LaunchOptions options;
    const auto parse = [&](std::vector<const char*> words) { return options.Parse(words.size(), words.data()); };
    EXPECT_EQ(parse({"orvo", "--window", "1600x720"}), std::nullopt);
    EXPECT_EQ(options.window.width, 1600);
    EXPECT_EQ(options.window.height, 720);
    // No height, zero, trailing text and a number too large for an int. Falling back to 0 makes an
    // accepted size fail the check.
    for (const char* size : {"1600", "0x0", "1600x720x", "99999999999x720"})
        EXPECT_GT(parse({"orvo", "--window", size}).value_or(0), 0) << size;
    EXPECT_EQ(parse({"orvo", "--version"}), 0);
}

TEST(LaunchOptions, EachReasonNotToStartIsNamed)
{
    const ScratchFolder scratch;
    const host::Path config = scratch.Root() / "client.ini";
    LaunchOptions options{.config = config, .dataDir = scratch.Writable(), .assetsDir = scratch.Assets()};
    const auto fault = [&] { return options.Apply().value_or(""); };

    // The order matters: each step mends the fault found before it, so that Apply gets as far as
    // the next one.
    EXPECT_THAT(fault(), HasSubstr("cannot read"));
    host::SaveFile(config, "[Frame]\nStepAddend=many\n");
    EXPECT_THAT(fault(), HasSubstr("Frame.StepAddend"));
    host::SaveFile(config, "[Frame]\nStepAddend=7\n");
    EXPECT_THAT(fault(), HasSubstr("no update server"));
    options.updateUrl = "https://updates.invalid/ver4/";
    EXPECT_EQ(fault(), "");
    EXPECT_EQ(g_ClientConfig.frame.stepAddend, 7u);

    options.dataDir = scratch.Root();
    EXPECT_THAT(fault(), HasSubstr("must lie outside"));
    // The config is a file, so no folder can be created below it.
    options.dataDir = config / "below";
    EXPECT_THAT(fault(), HasSubstr("cannot write"));
}

} // namespace
