/// The hero "Hero" in the village with the in-game windows open, and the scene's minimap picture handed to the
/// minimap as the engine scene hands it.
#pragma once

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/MinimapPicture.h"
#include "scene/draw/SceneListeners.h"
#include "scene/place/KScenePlaceC.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/MapModes.h"

class MapFixture : public UiFixture, private ISceneWindows {
protected:
    using UiFixture::UiFixture;
    ~MapFixture() override { ConnectSceneWindows(nullptr); }

    void SetUp() override
    {
        UiFixture::SetUp();
        ConnectSceneWindows(this);
        EnterGame();
        AwaitRoutes();
        ASSERT_TRUE(BeatUntil([] { return Minimap().GetPicture() != nullptr; })) << "no minimap picture";
        ClearRecords();
    }

    /// The way graph of a map that has just opened, and the ticks before the first route.
    static void AwaitRoutes()
    {
        SubWorld.WaitForWayGraph();
        ASSERT_TRUE(BeatUntil([] { return SubWorld.CanFindWay(false); }));
    }

    static KUiMiniMap& Minimap()
    {
        KUiMiniMap* pMap = KUiMiniMap::GetSelf();
        if (!pMap)
            throw std::runtime_error("no minimap");
        return *pMap;
    }

    /// What the player bar does on each of its heartbeats.
    static void FeedSceneInfo()
    {
        KUiSceneTimeInfo info;
        g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, ToParam(&info), 0);
        KUiMiniMap::UpdateSceneTimeInfo(&info);
    }

    /// A map position in the picture's own space, by the minimap's integer rule.
    static host::Vec2 PicturePoint(tagPOINT at)
    {
        const float fHeight = Minimap().GetPicture()->GetContentSize().height;
        return {static_cast<float>((at.x - maxMapRc.left * 512) / 16),
                fHeight - static_cast<float>((at.y - maxMapRc.top * 1024) / 32)};
    }

    /// The world point that shows a point of the picture.
    static host::Vec2 WorldOfPicture(host::Vec2 local) { return Minimap().GetPicture()->ToWorldSpace(local); }

    /// BeatUntil, painting the world: the scene place plans the routes of taps on the minimap and walks them.
    static bool PaintUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Beat(1, true);
        }
        return true;
    }

    static bool RouteShown() { return Minimap().GetFlag()->IsVisible() && !Minimap().GetRouteLine()->IsEmpty(); }

private:
    void OnMinimapPicture(int nFocusX, int nFocusY, int nSceneId, uint32_t uPictureId) override
    {
        if (KUiMiniMap::GetIfVisible())
            KUiMiniMap::DataMapUpdate(nFocusX, nFocusY, nSceneId, uPictureId);
    }
};
