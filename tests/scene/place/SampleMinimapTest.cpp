// The sample's minimaps name their places clear of where players arrive.
#include "base/settings/KIniFile.h"
#include "testbed/sample/SampleWorld.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SampleMinimap, NoPlaceNameLiesOnThePlayersDotsAtTheArrival)
{
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile traffic = LoadSampleIni(R"(\Settings\maptraffic.ini)");
    // On the minimap a pixel is some 28 units of the map: a name stands 8 pixels either side of its point, and the dots
    // of the players who arrive together reach 10 pixels above and below the arrival and 25 to either side.
    constexpr int kNameHalfHeight = 8 * 28, kNameHalfWidth = 45 * 28;
    constexpr int kDotsHalfHeight = 10 * 28, kDotsHalfWidth = 25 * 28;
    for (const testbed::SampleMap& map : {testbed::kVillage, testbed::kForest}) {
        const std::string section = std::to_string(map.id);
        const int count = traffic.GetInteger("MapPoint", "MaxCount", 0);
        int names = 0;
        for (int i = 1; i <= count; ++i) {
            if (traffic.GetInteger(section, fmt::format("{}_Type", i), -1) != 1)
                continue;
            ++names;
            const std::string point = traffic.GetString(section, fmt::format("{}_Point", i), "");
            const int x = std::atoi(point.c_str());
            const int y = std::atoi(point.substr(point.find(',') + 1).c_str());
            const bool bApart = std::abs(y - testbed::kArrival.y) > kNameHalfHeight + kDotsHalfHeight ||
                                std::abs(x - testbed::kArrival.x) > kNameHalfWidth + kDotsHalfWidth;
            EXPECT_TRUE(bApart) << map.name << ": " << traffic.GetString(section, fmt::format("{}_Content", i), "");
        }
        EXPECT_GT(names, 0) << map.name;
    }
}

} // namespace
