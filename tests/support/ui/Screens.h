/// The screens that every window must fit: the smallest tablet, the smallest and a common 16:9, and a wide phone. A
/// test of windows runs on each of them by deriving from OnScreens and instantiating with GALLERY_ON_SCREENS:
///
///     class MapGallery : public OnScreens<MapFixture> {};
///     GALLERY_ON_SCREENS(MapGallery);
///     TEST_P(MapGallery, EveryBoard) { ShootWindow(Named("world"), KUiWorldmap::OpenWindow()); }
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

struct Screen {
    int width = 0;
    int height = 0;
};

inline std::string ScreenName(const testing::TestParamInfo<Screen>& info)
{
    return fmt::format("{}x{}", info.param.width, info.param.height);
}

/// A fixture whose constructor takes the window's size, on the screen of the test's parameter.
template <class Family>
class OnScreens : public Family, public testing::WithParamInterface<Screen> {
protected:
    OnScreens() : Family(GetParam().width, GetParam().height) {}

    /// A picture's name with the screen's size.
    static std::string Named(std::string_view name)
    {
        return fmt::format("{}_{}x{}", name, GetParam().width, GetParam().height);
    }
};

#define GALLERY_ON_SCREENS(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        Screens, Suite, testing::Values(Screen{1024, 600}, Screen{1280, 720}, Screen{1600, 900}, Screen{2000, 900}),   \
        ScreenName)
