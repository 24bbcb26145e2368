/// The minimap of the open place. It draws nothing itself: it names the picture to the client scene, sends dots and
/// traffic points to the minimap window, and turns a touch on the minimap into a route. Engine thread.
#pragma once

#include "base/math/Geometry.h"
#include "base/settings/KIniFile.h"
#include "scene/draw/RepresentUnit.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class IMinimapWorld;

/// Map units in one minimap pixel.
inline constexpr int MAP_SCALE_H = 16;
inline constexpr int MAP_SCALE_V = 32;
inline constexpr int MAP_MAX_SUPPORT_WIDTH = 1760;
inline constexpr int MAP_MAX_SUPPORT_HEIGHT = 1782;

enum SCENE_PLACE_MAP_ELEM : unsigned {
    SCENE_PLACE_MAP_ELEM_PIC = 1,
    SCENE_PLACE_MAP_ELEM_CHARACTER = 2,
    SCENE_PLACE_MAP_ELEM_PARTNER = 4,
};

/// What the minimap window is told. A code from 1 to MINIMAP_MAX_DOTS carries that many KRUShadow dots.
enum MINIMAP_SYNC_CODE {
    MINIMAP_OWN_DOT = 0, ///< one KRUShadow
    MINIMAP_MAX_DOTS = 512,
    MINIMAP_POINTS_BEGIN = 3376, ///< forget the traffic points
    MINIMAP_POINTS_END = 3377,   ///< the payload is the number of picture points sent
    MINIMAP_TEXT_POINT = 8888,   ///< one KOutputTextParam
    MINIMAP_PATH_CLEARED = 9995,
    MINIMAP_PATH_SET = 9998,
    MINIMAP_PICTURE_POINT = 9999, ///< one KRUImage
};

/// A label on the minimap, at a map point.
struct KOutputTextParam {
    int nX = 0;
    int nY = 0;
    int nZ = -32767; ///< no height
    int nNumLine = 1;
    uint32_t Color = 0; ///< 0xAARRGGBB
    int nVertAlign = 0;
    bool bPicPackInSingleLine = true;
    char szTextOut[32] = {};
};

/// 0x00RRGGBB.
struct KMinimapColors {
    uint32_t m_uSelfColor = 0;
    uint32_t m_uTeammateColor = 0;
    uint32_t m_uPlayerColor = 0;
    uint32_t m_uFightNpcColor = 0;
    uint32_t m_uNormalNpcColor = 0;
    uint32_t m_uSelfPartnerColor = 0;
    uint32_t m_uOtherPartnerColor = 0;
    uint32_t m_uOtherNpcColor = 0;
    uint32_t m_uSelfNpcColor = 0;
};

class KScenePlaceMapC {
public:
    /// Null disconnects.
    void SetWorld(IMinimapWorld* world) { m_pWorld = world; }

    /// Reads the colours and opens the traffic settings, once.
    void Initialize();
    /// `setting` is the place file, and `rootPath` its name without the extension.
    void Load(const KIniFile& setting, int nSubWoleID, std::string_view rootPath);
    void Free() { Terminate(); }
    void Terminate();

    void SetShowElemsFlag(unsigned uShowElems);
    /// In minimap pixels.
    void SetSize(int cx, int cy);
    void SetFocusPosition(int nX, int nY);
    bool HasPicture() const { return m_bHavePicMap; }
    /// The picture's extent is not known here: both corners are its left top.
    tagRECT GetMapRect() const;
    /// The minimap pixels around the focus that the window shows.
    tagRECT GetCoverArea() const;
    void PaintMap(int nX, int nY);

    /// With `bSearch`, plans a route to a cell of 16 x 16 minimap pixels; without, drops the route.
    /// True when a search found a way to the cell; clearing gives false.
    bool SetGreenLine(int nX, int nY, bool bSearch);
    /// Drops the route and any pending request, and tells the window when there was a target.
    void ClearGreenLine();
    /// The search waits for the next FlushPendingMinimapPathfind.
    void SetGreenLineFromMinimapTouchGrid(int gridX, int gridY);
    void CancelPendingMinimapPathfind() { m_PendingTarget.reset(); }
    void FlushPendingMinimapPathfind();

    // For IMinimapWorld::PaintCharacterDots.
    const KMinimapColors& Colors() const { return m_Colors; }
    /// Whether characters are coloured by their camp on this map.
    bool IsCampMap() const { return m_bSpecMap; }
    static KRUShadow MakeDot(tagPOINT position, uint32_t color);
    /// In batches of at most MINIMAP_MAX_DOTS; nothing for no dots.
    void SendDots(std::span<const KRUShadow> dots) const;

private:
    struct TESK_YELLOW_POINT {
        int Type;
        tagPOINT Point;
        int Index;
        std::string Content;
    };

    /// Neither "no target" nor a place to draw a line to: the first clearing tells the window.
    static constexpr tagPOINT kTargetNeverSet{-123456, -123456};

    std::optional<tagPOINT> ReadPictureRegion(const KIniFile& setting, int nSubWoleID);
    void Send(int code, const void* payload = nullptr) const;
    void ReadTrafficPoints(int nMapId);
    int SendTrafficPoints();
    void PaintYellowPoint(const TESK_YELLOW_POINT& point) const;
    bool SearchPath(tagPOINT target);

    IMinimapWorld* m_pWorld = nullptr;
    bool m_bInited = false;
    KMinimapColors m_Colors;

    bool m_bHavePicMap = false;
    std::string m_szEntireMapFile;
    tagPOINT m_EntireMapLTPosition{};
    tagRECT m_MapRect{}; ///< region indexes
    tagPOINT m_FocusPosition{};
    /// The focus stays right of and below this point; it has no limit the other way.
    tagPOINT m_FocusLimit{};
    tagSIZE m_Size{};
    unsigned m_uMapShowElems = 0;

    KIniFile m_IniPoint;
    std::vector<TESK_YELLOW_POINT> m_sTrafficPoint;
    int m_nMapIdx = 0; ///< the map that the points were read for
    bool m_bSpecMap = false;
    bool m_bYellowPointsDirty = false;

    tagPOINT m_GreenLineDes = kTargetNeverSet; ///< minimap pixels; (0, 0) is none
    std::optional<tagPOINT> m_PendingTarget;
};
