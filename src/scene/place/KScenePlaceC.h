/// The map being shown. It keeps 7 x 7 regions around the focus, loaded from the centre outwards on a thread of its
/// own; the inner 5 x 5 are "in process": painted, and asked for obstacles. The game's moving objects are filed into
/// the ordering tree here, and painted among the map's fixed ones.
///
/// Every operation belongs to the engine thread. The locks are taken in the order load, list, process. What both
/// threads use is written under the list lock and the process lock together, so either is enough to read it.
#pragma once

#include "base/settings/KIniFile.h"
#include "scene/order/KBuildinObj.h"
#include "scene/order/KIpoTree.h"
#include "scene/place/KPlaceBackdrop.h"
#include "scene/place/KScenePlaceMapC.h"
#include "scene/place/PlaceGeometry.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class IPlaceWorld;
class KGroundWorkers;
class KScenePlaceRegionC;
class KWeather;
struct KRegionData;

/// An object's place in the scene; 0 while it has none. It stays valid, across maps too, until it is zeroed.
using SceneObjectHandle = unsigned long;

struct KSceneMapInfo {
    int nScallH;
    int nScallV;
    int nFocusMinH;
    int nFocusMinV;
    int nFocusMaxH;
    int nFocusMaxV;
    int nOrigFocusH;
    int nOrigFocusV;
    int nFocusOffsetH;
    int nFocusOffsetV;
};

class KScenePlaceC {
public:
    static constexpr int kNoScene = -1;

    KScenePlaceC();
    ~KScenePlaceC();

    /// Null disconnects. The minimap has a connection of its own.
    void SetWorld(IPlaceWorld* world) { m_pWorld = world; }
    /// Starts the loader thread, once.
    bool Initialize();
    /// Closes the place and joins the threads. Call it before the engine goes.
    void Terminate();

    /// Opens a map of g_MapListFile. Its regions start loading with the first focus.
    bool OpenPlace(int nPlaceIndex);
    void ClosePlace();
    /// True from opening a place, or a long jump, until the regions in process have been loaded.
    bool IsLoading() const { return m_bLoading; }
    /// Whether no region of the 7 x 7 waits for the loader.
    bool IsWindowLoaded() const;

    void SetFocusPosition(int nX, int nY, int nZ = 0, bool bForce = false);
    /// After the view has changed its size: the focus goes back to the middle of it.
    void FollowViewSize();
    tagPOINT GetFocusPosition() const { return m_FocusPosition; }
    void GetFocusPosition(int& nX, int& nY, int& nZ) const;
    int GetSceneId() const { return m_nSceneId; }
    void GetSceneFocus(int& nId, int& nX, int& nY) const;
    /// The focus is given in cells of 32 x 64 map units, and the map type is always empty.
    void GetSceneNameAndFocus(std::span<char> name, int& nId, int& nX, int& nY, std::span<char> type) const;
    void SetRepresentAreaSize(int nWidth, int nHeight);
    /// Turns a screen point into the map point that is seen there at height `nZ`.
    void ViewPortCoordToSpaceCoord(int& nX, int& nY, int nZ) const;
    /// Works out again which regions are in process.
    void ChangeProcessArea();

    // Moving objects. `eLayerParam` holds IPOT_RENDER_LAYER bits. An object without layers, or outside the regions in
    // process, has no place in the scene.
    SceneObjectHandle AddObject(uint32_t uGenre, int nId, int x, int y, int z, int eLayerParam, int bDrawVid = 0,
                                bool isLock = false);
    /// Adds, moves or removes the object, and keeps `uRtoid` up to date.
    void MoveObject(uint32_t uGenre, int nId, int x, int y, int z, SceneObjectHandle& uRtoid, int eLayerParam,
                    int bDrawVid = 0, bool isLock = false);
    void RemoveObject(uint32_t uGenre, int nId, SceneObjectHandle& uRtoid);
    /// Holds the process lock across many moves. Batches nest.
    void BeginRuntimeMoveBatch();
    void EndRuntimeMoveBatch();

    /// An Obstacle_Kind. What is not in process is blocked.
    int GetObstacleInfo(int nX, int nY) const { return GetObstacleInfoMin(nX, nY, 0, 0); }
    /// The offsets are in 1/1024 of a map unit.
    int GetObstacleInfoMin(int nX, int nY, int nOffX, int nOffY) const;
    /// `nValue` is an ObstacleCell. Only a loaded region takes it.
    void SetObstacle(int nX, int nY, uint32_t nValue);
    /// Marks one fixed object of a region, now or when that region is loaded.
    void SetHightLightSpecialObject(int nRegionX, int nRegionY, int nBioIndex);

    /// In game ticks; a hundred are one minute of the game's day.
    void SetCurrentTime(uint32_t dwCurrentTime);
    /// Once a tick. While a place is loading it waits for up to 16 ms.
    void Breathe();
    void Paint();
    /// Has every ground picture built again, after the drawing context was lost or changed.
    void RepresentShellReset();

    void ChangeWeather(int nWeatherID);
    void EnableWeather(bool bEnable);
    const KWeather* GetWeather() const { return m_pWeather.get(); }

    // The minimap.
    /// Fills `info`, when given, and answers whether the place has a minimap.
    bool GetMapInfo(KSceneMapInfo* info) const;
    /// `nSize` holds the width in its low 16 bits and the height in its high ones.
    void SetMapParam(unsigned uShowElems, int nSize);
    void PaintMap(int nX, int nY) { m_Map.PaintMap(nX, nY); }
    void SetMapFocusPositionOffset(int nOffsetX, int nOffsetY);
    /// Has the view follow the minimap's focus in place of the game's.
    void FollowMapMove(bool bEnable);
    /// A negative `nY` without `bSearch` clears the line and any pending request.
    /// True when a search found a way there.
    bool DrawGreenLine(int nX, int nY, bool bSearch);
    void DrawGreenLineFromMinimapTouchGrid(int gridX, int gridY);
    /// Dragging has no focus of its own: the outputs stay as they are.
    void GetCoordFocus(int& /*nX*/, int& /*nY*/) const {}

    KScenePlaceMapC m_Map;
    /// Display options of the options window. They are only stored.
    int m_ModeOption[3] = {};

private:
    using Region = KScenePlaceRegionC;

    static constexpr int kAllLoaded = -1;
    static constexpr int kNoHighlight = -1;
    static constexpr tagPOINT kNoFocus{-32768, -32768};

    bool IsOpen() const { return !m_szPlaceRootPath.empty(); }
    void SetUpGroundImages();
    void ClearRegions();
    void SetLoading(bool bLoading);
    void MoveFocusRegion(tagPOINT region);
    tagPOINT FollowOffset() const;

    // The region window and the loader thread.
    void Run(std::stop_token stop);
    void LoadProcess();
    bool ARegionLoaded(Region& region, KRegionData&& data);
    void PreloadImages();
    void SetPreloadRegions(tagPOINT step);
    void SetRegionsToLoad();
    std::span<Region* const> LoadedRegions() const;
    static size_t ProcessSlot(tagPOINT index, tagPOINT focusRegion);
    bool PutInProcess(Region& region);

    // Objects and painting.
    KIpotRuntimeObj* FindLeaf(SceneObjectHandle handle);
    SceneObjectHandle TakeFreeHandle();
    bool IsInProcessArea(int x, int y) const;
    std::unique_lock<std::recursive_mutex> LockForMove(bool isLock);
    void Preprocess();
    void PrerenderGround();
    tagRECT GetPaintArea() const;
    void PaintLayers();

    IPlaceWorld* m_pWorld = nullptr;
    std::string m_szPlaceRootPath; ///< the place file's name without ".wor"; empty while no place is open
    std::string m_szSceneName;
    int m_nSceneId = kNoScene;

    tagPOINT m_FocusPosition = kNoFocus;
    tagPOINT m_FocusRegion = kNoFocus;
    tagPOINT m_FocusMoveOffset{}; ///< region steps since the window was last rearranged
    bool m_bWindowPlaced = false; ///< from the first focus on
    bool m_bFollowWithMap = false;
    tagPOINT m_OrigFocusPosition{}; ///< the game's focus, while the view follows the minimap
    tagPOINT m_MapFocusOffset{};
    tagRECT m_RepresentArea{};
    tagSIZE m_RepresentExactHalfSize{};

    /// Lent to the regions in process, whose ground is then built by the paint.
    std::array<KRUImage, SPWP_NUM_REGIONS_IN_PROCESS_AREA> m_RegionGroundImages{};
    int m_nNumGroundImagesAvailable = 0;
    std::vector<Region> m_RegionObjs;
    std::array<Region*, SPWP_MAX_NUM_REGIONS> m_pRegions{}; ///< in load order
    int m_nFirstToLoadIndex = kAllLoaded;
    std::array<Region*, SPWP_NUM_REGIONS_IN_PROCESS_AREA> m_pInProcessAreaRegions{}; ///< row by row
    std::vector<tagPOINT> m_PreLoadPosItem; ///< the regions ahead of the last step
    tagPOINT m_HLSpecialObjectRegion{};
    int m_nHLSpecialObjectBioIndex = kNoHighlight;

    KIpoTree m_ObjectsTree;
    std::deque<KIpotRuntimeObj> m_RuntimeLeafs; ///< a handle is its leaf's index plus one
    std::vector<SceneObjectHandle> m_FreeHandles;
    int m_nRuntimeMoveBatch = 0;
    std::vector<KBuildinObj> m_pObjsAbove; ///< in painting order
    KPlaceBackdrop m_Backdrop;
    uint32_t m_uLastFindWayTime = 0;
    bool m_bEnableWeather = true;
    std::unique_ptr<KWeather> m_pWeather;

    std::atomic<bool> m_bLoading = false;
    std::atomic<bool> m_bPreprocessEvent = false; ///< the next Breathe rebuilds the tree
    std::atomic<bool> m_bRenderGround = false;    ///< the next Paint builds ground pictures
    std::mutex m_LoadCritical;                    ///< held around one region's load
    mutable std::recursive_mutex m_RegionListAdjustCritical;
    mutable std::recursive_mutex m_ProcessCritical;
    /// Both are waited for with the list lock.
    std::condition_variable_any m_hLoadRegionEvent;
    std::condition_variable_any m_hSwitchLoadFinishedEvent;
    std::unique_ptr<KGroundWorkers> m_pGroundWorkers;
    std::jthread m_Loader;
};

extern KScenePlaceC g_ScenePlace;
/// The list of all maps, which the game loads when it starts. Engine thread.
extern KIniFile g_MapListFile;
