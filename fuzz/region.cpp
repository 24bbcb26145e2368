// A map region's file from outside: split into its sections, loaded into a region of the place and taken into the
// process area, with its obstacles asked about at every cell.
#include "fuzz/FuzzStage.h"
#include "scene/place/KScenePlaceRegionC.h"
#include "tests/support/SceneFixture.h"

namespace {

ORVO_FUZZ_STAGE(RegionStage, SceneFixture);

constexpr tagPOINT kIndex{100, 100};
constexpr int kRegionWidth = 512;
constexpr int kRegionHeight = 1024;
constexpr int kCell = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage<RegionStage>();
    KRegionData parsed = ParseRegionFile(FuzzBytes(data, size), "fuzzed");
    KScenePlaceRegionC region;
    region.ToLoad(kIndex);
    region.BeginLoad();
    if (!region.Load(std::move(parsed), 1))
        return 0;
    region.EnterProcessArea(nullptr);
    region.GetBuildinObjs();
    region.GetAboveHeadLayer();
    RequestObjectImages(region.GetBIOSBuildinObjs());
    const int nLeft = kIndex.x * kRegionWidth;
    const int nTop = kIndex.y * kRegionHeight;
    for (int y = nTop - kCell; y < nTop + kRegionHeight + kCell; y += kCell) {
        for (int x = nLeft - kCell; x < nLeft + kRegionWidth + kCell; x += kCell)
            region.GetObstacleInfoMin(x, y, 512, 512);
    }
    region.SetHightLightSpecialObject(0);
    region.LeaveProcessArea();
    region.Clear();
    return 0;
}
