// Opening and closing a place, its focus, its weather and its minimap.
#include "scene/place/KScenePlaceC.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"
#include "scene/place/IPlaceWorld.h"
#include "scene/place/KGroundWorkers.h"
#include "scene/place/KScenePlaceRegionC.h"
#include "scene/place/KWeather.h"

// Section "List" maps a place's number to its path, and the number with "_name" added to its
// display name. OpenPlace needs this file to be loaded.
KIniFile g_MapListFile;
KScenePlaceC g_ScenePlace;

namespace {

constexpr size_t kNameSize = 128;
/// What may be painted lies within this distance of the focus,
constexpr tagSIZE kRepresentHalfSize{3104, 4128};
/// and, until there is a focus, the view lies this far inside that area.
constexpr tagSIZE kRepresentMargin{140, 180};
constexpr tagSIZE kSmallestRepresentArea{5864, 8192};
constexpr int kRepresentExtraHeight = 480;

} // namespace

KScenePlaceC::KScenePlaceC() : m_RegionObjs(SPWP_MAX_NUM_REGIONS), m_pGroundWorkers(std::make_unique<KGroundWorkers>())
{
    // m_pRegions points into m_RegionObjs, so that vector must never grow or be reallocated.
    std::ranges::transform(m_RegionObjs, m_pRegions.begin(), [](Region& region) { return &region; });
}

// The members join the threads and free all they hold. Terminate would also call on other globals, which may be gone.
KScenePlaceC::~KScenePlaceC() = default;

bool KScenePlaceC::Initialize()
{
    // A joinable loader is the sign of being initialized, which OpenPlace and Terminate test as
    // well. A second call changes nothing.
    if (!m_Loader.joinable())
        m_Loader = std::jthread([this](std::stop_token stop) { Run(stop); });
    return true;
}

void KScenePlaceC::Terminate()
{
    if (!m_Loader.joinable())
        return;
    ClosePlace();
    m_Map.Terminate();
    // Assigning an empty jthread asks the loader to stop and joins it. The place was closed first,
    // so its queue is already empty.
    m_Loader = {};
    // The old workers are joined and fresh ones put in place, so that Initialize can be called
    // again.
    m_pGroundWorkers = std::make_unique<KGroundWorkers>();
    for (int i = 0; i < m_nNumGroundImagesAvailable; ++i)
        m_ImageStore.FreeImage(FieldText(m_RegionGroundImages[i].szImage));
    m_RegionGroundImages = {};
    m_nNumGroundImagesAvailable = 0;
}

bool KScenePlaceC::OpenPlace(int nPlaceIndex)
{
    if (!m_Loader.joinable())
        return false;
    // Comes before the checks that can fail, so a failed call leaves no place open rather than the
    // former one.
    ClosePlace();

    const std::string key = std::to_string(nPlaceIndex);
    if (!g_MapListFile.Find("List", key))
        return false;
    const std::string path = g_MapListFile.GetString("List", key, "", kNameSize);
    std::string rootPath = "\\maps\\" + path;
    KIniFile placeFile;
    if (!placeFile.Load(rootPath + ".wor"))
        return false;

    // The default name is the last part of the path: "a\b" gives "b". Without a backslash rfind
    // returns npos, and npos + 1 wraps to 0, which takes the whole path.
    m_szSceneName = g_MapListFile.GetString("List", key + "_name", path.substr(path.rfind('\\') + 1), kNameSize);
    m_szPlaceRootPath = std::move(rootPath);
    m_nSceneId = nPlaceIndex;
    m_Backdrop.Open(nPlaceIndex);
    m_ObjectsTree.m_bIsIndoor = placeFile.GetInteger("MAIN", "IsInDoor", 0) != 0;
    SetUpGroundImages();
    SetLoading(true);
    m_Map.Load(placeFile, nPlaceIndex, m_szPlaceRootPath);
    return true;
}

void KScenePlaceC::SetUpGroundImages()
{
    // The counter is the member itself, so a later OpenPlace finds it at its limit and keeps the
    // images. Terminate sets it back to 0.
    for (int& n = m_nNumGroundImagesAvailable; n < SPWP_NUM_REGIONS_IN_PROCESS_AREA; ++n) {
        KRUImage& image = m_RegionGroundImages[n];
        image.bRenderStyle = IMAGE_RENDER_STYLE_OPACITY;
        image.nType = ISI_T_BITMAP16;
        SetField(image.szImage, fmt::format("_*PlaceGround*_#~{}~#_", n));
        const uint32_t id = g_Name2IdLow(FieldText(image.szImage));
        // Keeps uImage from being 0: if the name gives no id, the slot's number plus one is used.
        image.uImage = id != 0 ? id : n + 1;
    }
}

void KScenePlaceC::ClosePlace()
{
    // Done even when no place is open.
    m_FocusPosition = kNoFocus;
    if (!IsOpen())
        return;
    m_Map.Free();
    ClearRegions();
    if (g_W9Client)
        g_W9Client->ResetSpriteTextureRefsOnMapChange();
    m_pWeather.reset();
    m_Backdrop.Close();
    m_szSceneName.clear();
}

void KScenePlaceC::ClearRegions()
{
    {
        // With its queue empty, the loader gives up its lock after one region at the most.
        const std::lock_guard list(m_RegionListAdjustCritical);
        const std::lock_guard process(m_ProcessCritical);
        // Emptied without m_LoadCritical, since waiting for that lock first would let the loader
        // work on through its queue.
        m_nFirstToLoadIndex = kAllLoaded;
        m_bWindowPlaced = false;
    }
    // The locks are taken in the order load, list, process. The block above keeps to it with the
    // last two; another order could deadlock.
    const std::lock_guard load(m_LoadCritical);
    const std::lock_guard list(m_RegionListAdjustCritical);
    const std::lock_guard process(m_ProcessCritical);

    m_ObjectsTree.Clear();
    m_pObjsAbove.clear();
    m_pInProcessAreaRegions = {};
    for (Region& region : m_RegionObjs)
        region.Clear();
    // The sprite manager may go once the place is closed.
    m_pGroundWorkers->Drain();

    m_szPlaceRootPath.clear();
    m_nSceneId = kNoScene;
    m_FocusRegion = kNoFocus;
    m_FocusMoveOffset = {};
    m_PreLoadPosItem.clear();
    m_nHLSpecialObjectBioIndex = kNoHighlight;
    m_bPreprocessEvent = m_bRenderGround = false;
    SetLoading(false);
}

void KScenePlaceC::SetFocusPosition(int nX, int nY, int /*nZ*/, bool bForce)
{
    // Clamped before the comparison, so repeated calls with the same point beyond the limit count
    // as no change.
    const tagPOINT focus{std::clamp(nX, -kMaxMapCoordinate, kMaxMapCoordinate),
                         std::clamp(nY, -kMaxMapCoordinate, kMaxMapCoordinate)};
    if (!IsOpen() || (!bForce && focus == m_FocusPosition))
        return;
    // While the view follows the minimap, the new focus is only noted as the point to return to,
    // even with bForce.
    if (m_bFollowWithMap) {
        m_OrigFocusPosition = focus;
        return;
    }
    m_FocusPosition = focus;
    g_SceneView.LookAt(focus.x, focus.y, 0);
    m_RepresentArea = {focus.x - kRepresentHalfSize.cx, focus.y - kRepresentHalfSize.cy,
                       focus.x + kRepresentHalfSize.cx, focus.y + kRepresentHalfSize.cy};
    m_Map.SetFocusPosition(focus.x + m_MapFocusOffset.x, focus.y + m_MapFocusOffset.y);
    // Within one region only the view and the minimap move. ClearRegions resets m_bWindowPlaced,
    // so the first focus in a new place gets through even if its region equals m_FocusRegion.
    if (!m_bWindowPlaced || RegionIndexOf(focus) != m_FocusRegion)
        MoveFocusRegion(RegionIndexOf(focus));
}

void KScenePlaceC::FollowViewSize()
{
    // Calls LookAt directly, as SetFocusPosition would return early for an unchanged focus.
    if (IsOpen())
        g_SceneView.LookAt(m_FocusPosition.x, m_FocusPosition.y, 0);
}

void KScenePlaceC::GetFocusPosition(int& nX, int& nY, int& nZ) const
{
    nX = m_FocusPosition.x;
    nY = m_FocusPosition.y;
    nZ = 0;
}

void KScenePlaceC::GetSceneFocus(int& nId, int& nX, int& nY) const
{
    nId = m_nSceneId;
    nX = m_FocusPosition.x;
    nY = m_FocusPosition.y;
}

void KScenePlaceC::GetSceneNameAndFocus(std::span<char> name, int& nId, int& nX, int& nY, std::span<char> type) const
{
    constexpr tagSIZE kCell{32, 64};
    // With an empty name nothing at all is written, not even the id and position.
    if (name.empty())
        return;
    SetField(name, m_szSceneName);
    SetField(type, "");
    nId = m_nSceneId;
    // Cells, not map units: a focus of (48000, 96064) gives (1500, 1501).
    nX = m_FocusPosition.x / kCell.cx;
    nY = m_FocusPosition.y / kCell.cy;
}

void KScenePlaceC::SetRepresentAreaSize(int nWidth, int nHeight)
{
    // The width is halved but the height is not. A view of 1024 by 768 gives (652, 948), while the
    // area becomes 6144 by 8192 through the lower limits. Its left top corner stays where it was.
    m_RepresentExactHalfSize = {nWidth / 2 + kRepresentMargin.cx, nHeight + kRepresentMargin.cy};
    m_RepresentArea.right =
        m_RepresentArea.left + std::max(nWidth, kSmallestRepresentArea.cx) + 2 * kRepresentMargin.cx;
    m_RepresentArea.bottom =
        m_RepresentArea.top + std::max(2 * nHeight + kRepresentExtraHeight, kSmallestRepresentArea.cy);
}

void KScenePlaceC::ViewPortCoordToSpaceCoord(int& nX, int& nY, int nZ) const
{
    if (g_W9Client) {
        g_SceneView.GetMpsByLocalPosition(nX, nY, nZ);
        return;
    }
    // Without a client, a default view does the conversion and the offset comes from the
    // represented area.
    KSceneView{}.GetMpsByLocalPosition(nX, nY, nZ);
    nX += m_RepresentArea.left + kRepresentMargin.cx;
    nY += m_RepresentArea.top + kRepresentMargin.cy;
}

void KScenePlaceC::SetCurrentTime(uint32_t dwCurrentTime)
{
    constexpr uint32_t kTicksPerMinute = 100;
    constexpr uint32_t kMinutesPerDay = 1440;
    // Wraps at midnight: 150000 ticks are 1500 minutes, which gives 60.
    m_ObjectsTree.m_nCurrentTime = static_cast<int>(dwCurrentTime / kTicksPerMinute % kMinutesPerDay);
}

void KScenePlaceC::ChangeWeather(int nWeatherID)
{
    constexpr tagPOINT kWeatherLeftTop{-600, -1000};

    if (!m_bEnableWeather)
        return;
    if (nWeatherID == KWeather::kNone) {
        // Only asks the weather to end. Until the object is gone, the test below turns down any
        // new weather.
        if (m_pWeather)
            m_pWeather->m_bIsShutingDown = true;
        return;
    }
    if (m_pWeather)
        return;
    auto weather = KWeather::Create(nWeatherID);
    // If the settings can't be read, the new object is dropped here and there is still no weather.
    if (!weather->ReadInfoFromIniFile(nWeatherID, m_pWorld ? m_pWorld->GetSoundVolume() : 0))
        return;
    weather->m_nLeftTopX = m_FocusPosition.x + kWeatherLeftTop.x;
    weather->m_nLeftTopY = m_FocusPosition.y + kWeatherLeftTop.y;
    weather->m_nFocusPosX = m_FocusPosition.x;
    weather->m_nFocusPosY = m_FocusPosition.y;
    m_pWeather = std::move(weather);
}

void KScenePlaceC::EnableWeather(bool bEnable)
{
    // Must come before the flag is cleared, because ChangeWeather does nothing while weather is
    // disabled.
    if (!bEnable)
        ChangeWeather(KWeather::kNone);
    m_bEnableWeather = bEnable;
}

bool KScenePlaceC::GetMapInfo(KSceneMapInfo* info) const
{
    // A null pointer is allowed, and just asks whether there is a picture.
    if (!info)
        return m_Map.HasPicture();
    // The maxima never fall below the minima. With a map from 0 to 1000 and a view of 1304, both
    // become 1304, which leaves a single position.
    const tagRECT map = m_Map.GetMapRect();
    const tagSIZE view{2 * m_RepresentExactHalfSize.cx, 2 * m_RepresentExactHalfSize.cy};
    const tagPOINT origin = m_bFollowWithMap ? m_OrigFocusPosition : m_FocusPosition;
    const tagPOINT offset = m_bFollowWithMap ? FollowOffset() : m_MapFocusOffset;
    *info = {
        .nScallH = MAP_SCALE_H,
        .nScallV = MAP_SCALE_V,
        .nFocusMinH = map.left + view.cx,
        .nFocusMinV = map.top + view.cy,
        .nFocusMaxH = std::max(map.right - view.cx, map.left + view.cx),
        .nFocusMaxV = std::max(map.bottom - view.cy, map.top + view.cy),
        .nOrigFocusH = origin.x,
        .nOrigFocusV = origin.y,
        .nFocusOffsetH = offset.x,
        .nFocusOffsetV = offset.y,
    };
    return m_Map.HasPicture();
}

tagPOINT KScenePlaceC::FollowOffset() const
{
    return {m_FocusPosition.x - m_OrigFocusPosition.x, m_FocusPosition.y - m_OrigFocusPosition.y};
}

void KScenePlaceC::SetMapParam(unsigned uShowElems, int nSize)
{
    m_Map.SetShowElemsFlag(uShowElems);
    // The low 16 bits are the first size and the high 16 the second: 0x00C80100 gives 256 and 200.
    // With no elements shown, the old size stays.
    if (uShowElems != 0)
        m_Map.SetSize(nSize & 0xFFFF, nSize >> 16 & 0xFFFF);
}

void KScenePlaceC::SetMapFocusPositionOffset(int nOffsetX, int nOffsetY)
{
    if (m_bFollowWithMap) {
        // Switched off for the one call, since SetFocusPosition would otherwise store the point as
        // the origin and not move. The offset counts from the origin, so 30 followed by 50 ends at
        // 50, not 80.
        m_bFollowWithMap = false;
        SetFocusPosition(m_OrigFocusPosition.x + nOffsetX, m_OrigFocusPosition.y + nOffsetY);
        m_bFollowWithMap = true;
        return;
    }
    m_MapFocusOffset = {nOffsetX, nOffsetY};
    m_Map.SetFocusPosition(m_FocusPosition.x + nOffsetX, m_FocusPosition.y + nOffsetY);
}

void KScenePlaceC::FollowMapMove(bool bEnable)
{
    // A repeated enable would otherwise take the already shifted focus as the origin.
    if (bEnable == m_bFollowWithMap)
        return;
    m_bFollowWithMap = bEnable;
    if (bEnable) {
        m_OrigFocusPosition = m_FocusPosition;
        // The offset moves from the minimap to the view: with a focus x of 1000 and an offset of
        // 200, the focus becomes 1200 and the offset 0, so the minimap stays at 1200.
        const tagPOINT offset = std::exchange(m_MapFocusOffset, {});
        SetMapFocusPositionOffset(offset.x, offset.y);
    } else {
        // Taken before the focus goes back to the origin, after which the difference would be
        // lost. The flag is already off, so the next call really moves the view.
        m_MapFocusOffset = FollowOffset();
        SetFocusPosition(m_OrigFocusPosition.x, m_OrigFocusPosition.y);
    }
}

bool KScenePlaceC::DrawGreenLine(int nX, int nY, bool bSearch)
{
    // A negative nY without a search is the request to remove the line.
    if (nY >= 0 || bSearch)
        return m_Map.SetGreenLine(nX, nY, bSearch);
    m_Map.ClearGreenLine();
    return false;
}

void KScenePlaceC::DrawGreenLineFromMinimapTouchGrid(int gridX, int gridY)
{
    m_Map.SetGreenLineFromMinimapTouchGrid(gridX, gridY);
}
