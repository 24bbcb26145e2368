#include "host/device/LateLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace host {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(LateLibrary, BindsTheFunctionsOfALoadedLibraryAndSaysWhatIsMissing)
{
    LateLibrary& library = HttpLibrary();
    library.Preload();
    library.Preload();
    ASSERT_TRUE(library.Wait()) << library.Error();
    const char* (*version)() = nullptr;
    ASSERT_TRUE(library.Bind(version, "curl_version"));
    EXPECT_THAT(version(), StartsWith("libcurl/"));
    EXPECT_FALSE(library.Bind(version, "curl_no_such_function"));
    EXPECT_FALSE(version);
    EXPECT_THAT(library.Error(), HasSubstr("curl_no_such_function"));

    EXPECT_TRUE(MixerLibrary().Wait()) << MixerLibrary().Error();
    EXPECT_TRUE(ImageLibrary().Wait()) << ImageLibrary().Error();
}

TEST(LateLibrary, AMissingLibraryBindsNothingAndSaysWhy)
{
    LateLibrary library("liborvo-no-such-library.so.0");
    EXPECT_FALSE(library.Wait());
    EXPECT_THAT(library.Error(), HasSubstr("liborvo-no-such-library.so.0"));
    void (*function)() = nullptr;
    EXPECT_FALSE(library.Bind(function, "anything"));
    EXPECT_THAT(library.Error(), HasSubstr("liborvo-no-such-library.so.0"));
}

} // namespace
} // namespace host
