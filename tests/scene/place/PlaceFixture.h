/// A map place of the test's own, over the client scene, with a game that only records what it is asked.
#pragma once

#include "scene/place/IPlaceWorld.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/writer/PlaceWriter.h"
#include "tests/support/SceneFixture.h"

class PlaceFixture : public SceneFixture, IPlaceWorld {
protected:
    PlaceFixture()
    {
        m_place.SetWorld(this);
        m_place.Initialize();
    }

    ~PlaceFixture() override { m_place.Terminate(); }

    void Install(const testbed::PlaceWriter& map)
    {
        testbed::ArchiveWriter archive;
        map.AddTo(archive);
        m_store.Mount(fmt::format("map{}.pak", m_mapList.size()), archive);
        m_mapList += map.MapListLines();
        g_MapListFile = KIniFile::FromText(m_mapList);
    }

    /// Repeats `step` in real time, for a minute at most, until it answers true. The loader is slow under the thread
    /// checker on a busy machine.
    static bool Eventually(const std::function<bool()>& step)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!step()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void FocusAndLoad(tagPOINT focus)
    {
        m_place.SetFocusPosition(focus.x, focus.y);
        ASSERT_TRUE(Eventually([&] { return m_place.IsWindowLoaded(); }));
    }

    /// One tick and paint; answers how many sprites were queued.
    int Frame()
    {
        m_calls.clear();
        m_place.Breathe();
        return Paint([&] { m_place.Paint(); });
    }

    static host::Color ColorAt(const host::Image& screen, tagPOINT point)
    {
        g_SceneView.GetLocalPositionByMps(point.x, point.y, 0);
        return ScreenPixel(screen, point.x, point.y);
    }

    KScenePlaceC m_place;
    std::string m_calls;
    std::function<void(tagPOINT)> m_drawFigure;

private:
    void DrawGameObj(uint32_t, int nId, int x, int y, int eLayer, int) override
    {
        m_calls += fmt::format("{}@{} ", nId, eLayer);
        if (m_drawFigure)
            m_drawFigure({x, y});
    }
    void PaintGroundMarks() override { m_calls += "ground "; }
    void PaintTopMarks() override { m_calls += "top"; }
    void GoToFindWay() override {}
    int GetSoundVolume() const override { return 40; }

    std::string m_mapList = "[List]\n";
};
