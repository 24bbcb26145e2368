// The place's share of the tick and of the paint.
#include "scene/place/KScenePlaceC.h"

#include "base/time/ImageClock.h"
#include "scene/draw/KFlagGuide.h"
#include "scene/draw/W9Client.h"
#include "scene/order/BuildinObjPaint.h"
#include "scene/order/IIpotPainter.h"
#include "scene/place/IPlaceWorld.h"
#include "scene/place/KScenePlaceRegionC.h"

namespace {

constexpr std::chrono::milliseconds kLoadWaitPerTick{16};
constexpr int kGroundBuildsPerPaint = 5;
constexpr uint32_t kFindWayInterval = 50;

/// Painted beyond the screen; most of it below, where tall objects stand that reach up into view.
constexpr tagRECT kPaintOverscan{256, 512, 256, 2400};
constexpr int kSmallestView = 32;

/// Sends fixed objects to the client scene, and has the game draw its own.
class ScenePainter final : public IIpotPainter {
public:
    ScenePainter(IPlaceWorld* world, int mapId) : m_pWorld(world), m_nMapId(mapId) {}

    void DrawImage(const KRUImage& image) override
    {
        if (g_W9Client)
            g_W9Client->getIniDataForGame(image);
    }

    void DrawImage4(const KRUImage4& image) override
    {
        if (g_W9Client)
            g_W9Client->getIniDataForGame(image);
    }

    void DrawGameObj(const KIpotRuntimeObj& object, IPOT_RENDER_LAYER eLayer) override
    {
        if (m_pWorld)
            m_pWorld->DrawGameObj(object.uGenre, object.nId, object.oPosition.x, object.oPosition.y, eLayer,
                                  object.bDrawVid);
    }

    int GetMapId() const override { return m_nMapId; }

private:
    IPlaceWorld* m_pWorld;
    int m_nMapId;
};

} // namespace

void KScenePlaceC::Breathe()
{
    m_Map.FlushPendingMinimapPathfind();
    if (m_bLoading) {
        std::unique_lock list(m_RegionListAdjustCritical);
        // The wait releases the list lock so that the loader can hand in a region, and
        // SetLoading(false) ends it early. It gives up one level of the lock only, so a caller
        // that already held the list lock would keep the loader out for the whole wait.
        m_hSwitchLoadFinishedEvent.wait_for(list, kLoadWaitPerTick, [&] { return !m_bLoading; });
        m_bRenderGround = true;
    }
    // The flag is cleared before the work starts, so a request that the loader raises while
    // Preprocess runs stays set for the next tick.
    if (m_bPreprocessEvent.exchange(false))
        Preprocess();
}

void KScenePlaceC::Paint()
{
    IR_UpdateTime();
    if (!IsOpen())
        return;
    if (m_Backdrop.PaintBackGr(m_FocusPosition))
        m_Backdrop.PaintCloud(true, m_FocusPosition);
    // Cleared first, because PrerenderGround raises the flag again for ground that it could not
    // finish in this paint.
    if (m_bRenderGround.exchange(false))
        PrerenderGround();
    PaintLayers();

    const uint32_t now = IR_GetCurrentTime();
    // The unsigned difference stays right when the clock wraps past zero.
    if (m_pWorld && now - m_uLastFindWayTime >= kFindWayInterval) {
        m_uLastFindWayTime = now;
        m_pWorld->GoToFindWay();
    }
}

void KScenePlaceC::PrerenderGround()
{
    // The slots change only with both the list and the process lock held, so either one is enough
    // to read them.
    const std::lock_guard list(m_RegionListAdjustCritical);
    int builds = 0;
    for (Region* region : m_pInProcessAreaRegions) {
        if (!region || !region->Ground().WantsPrerender())
            continue;
        // Only a successful build uses up the budget, and the loop goes on past the fifth so that
        // a region left waiting raises the flag. If 12 regions each need one build, three paints
        // do 5, 5 and 2.
        if (builds < kGroundBuildsPerPaint && region->Ground().PrerenderGround(false))
            ++builds;
        if (region->Ground().WantsPrerender())
            m_bRenderGround = true;
    }
}

tagRECT KScenePlaceC::GetPaintArea() const
{
    // At zoom 1, a 1280 by 720 view focused on (10000, 20000) gives x from 9104 to 10896 and y
    // from 18768 to 23120, before the cut to m_RepresentArea.
    const auto width = static_cast<int>(g_cVisibleSize.width / SceneZoom());
    const auto height = static_cast<int>(g_cVisibleSize.height / SceneZoom());
    if (width <= kSmallestView || height <= kSmallestView)
        return m_RepresentArea;

    // The screen shows y halved, so half its height is `height` map units.
    const tagRECT area{std::max(m_RepresentArea.left, m_FocusPosition.x - width / 2 - kPaintOverscan.left),
                       std::max(m_RepresentArea.top, m_FocusPosition.y - height - kPaintOverscan.top),
                       std::min(m_RepresentArea.right, m_FocusPosition.x + width / 2 + kPaintOverscan.right),
                       std::min(m_RepresentArea.bottom, m_FocusPosition.y + height + kPaintOverscan.bottom)};
    // A focus far outside m_RepresentArea leaves an empty or inverted rectangle, and the whole
    // area is then used instead.
    return area.left < area.right && area.top < area.bottom ? area : m_RepresentArea;
}

void KScenePlaceC::PaintLayers()
{
    // Held through all the layers, so the loader cannot put a region into a slot halfway through a
    // paint. The calls below run from back to front, and their order decides what covers what.
    const std::lock_guard process(m_ProcessCritical);
    const tagRECT area = GetPaintArea();
    ScenePainter painter(m_pWorld, m_nSceneId);

    for (Region* region : m_pInProcessAreaRegions) {
        if (region)
            region->Ground().PaintGround(*m_pGroundWorkers);
    }
    KFlagGuide::PaintGroundLayer();
    m_ObjectsTree.Paint(painter, area, IPOT_RL_COVER_GROUND);
    if (m_pWorld)
        m_pWorld->PaintGroundMarks();

    m_ObjectsTree.Paint(painter, area, IPOT_RL_OBJECT);
    for (KBuildinObj& object : m_pObjsAbove)
        PaintAboveHeadObj(painter, object, area);
    m_Backdrop.PaintCloud(false, m_FocusPosition);

    m_ObjectsTree.Paint(painter, area, IPOT_RL_INFRONTOF_ALL);
    if (m_pWorld)
        m_pWorld->PaintTopMarks();
}

void KScenePlaceC::RepresentShellReset()
{
    // List lock first, then process lock, as in the other engine-side methods that nest the two.
    const std::lock_guard list(m_RegionListAdjustCritical);
    const std::lock_guard process(m_ProcessCritical);
    // The sprite version is forgotten as well: a complete picture would otherwise count as current and not be built
    // again, and its texture may be what the lost context took with it.
    for (Region* region : LoadedRegions())
        region->Ground().MarkForRebuild();
    m_bRenderGround = true;
}
