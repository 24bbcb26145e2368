/*
 * Ties a place's minimap picture, its traffic points and the walking route to calls on the world
 * interface. Load finds the picture and the area it covers, and from then on PaintMap does the
 * work of each frame: picture, dots, then traffic points whenever a dirty flag asks for them. That
 * flag is raised by a change of map and by showing the picture again. Routes share one target, set
 * by a search at once or by a touch that waits for the flush. Without a picture PaintMap does
 * nothing, so map changes go unnoticed until there is one.
 */
#include "scene/place/KScenePlaceMapC.h"

#include "base/file/IFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "scene/draw/W9Client.h"
#include "scene/place/IPlaceWorld.h"
#include "scene/place/KScenePlaceC.h"
#include "scene/place/PlacePictures.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kColorFile = R"(\Ui\Setting.ini)";
constexpr std::string_view kTrafficFile = R"(\Settings\maptraffic.ini)";
constexpr std::string_view kPictureSuffix = "24.jpg";

// Initialize walks this table, so a new colour needs a row here besides its member.
constexpr std::pair<std::string_view, uint32_t KMinimapColors::*> kColorKeys[] = {
    {"SelfColor", &KMinimapColors::m_uSelfColor},
    {"TeammateColor", &KMinimapColors::m_uTeammateColor},
    {"PlayerColor", &KMinimapColors::m_uPlayerColor},
    {"FightNpcColor", &KMinimapColors::m_uFightNpcColor},
    {"NormalNpcColor", &KMinimapColors::m_uNormalNpcColor},
    {"SelfPartnerColor", &KMinimapColors::m_uSelfPartnerColor},
    {"OtherPartnerColor", &KMinimapColors::m_uOtherPartnerColor},
    {"OtherNpcColor", &KMinimapColors::m_uOtherNpcColor},
    {"SelfNpcColor", &KMinimapColors::m_uSelfNpcColor},
};

// The numbers come from the traffic file. A point of another type that is not negative is kept in
// the list but sends nothing.
enum TrafficPointType { kTextPoint = 1, kPicturePoint = 2 };
constexpr int kDefaultPointCount = 60;
/// Bounds the search through a damaged file.
constexpr int kMaxPointCount = 65536;
constexpr size_t kContentSize = 50;
/// A map's section is named by no more than the first four characters of its id.
constexpr size_t kSectionNameLength = 4;

constexpr tagPOINT kNoTarget{0, 0};

/// The next of some comma-separated numbers.
int NextNumber(std::string_view& cursor, int fallback)
{
    // The view itself is moved on, so calls in a row read successive numbers.
    const int number = DQF_StringGetInt(cursor, fallback);
    DQF_StringSkipSymbol(cursor, ',');
    return number;
}

uint32_t ParseColor(std::string_view text)
{
    uint32_t color = 0;
    // Red comes first and ends up highest: "255,128,0" grows from 0xFF to 0xFF80 to 0xFF8000. The
    // cast keeps the low eight bits, so 256 counts as 0.
    for (int channel = 0; channel < 3; ++channel)
        color = color << 8 | static_cast<uint8_t>(NextNumber(text, 255));
    return color;
}

int BoundCoordinate(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, -kMaxMapCoordinate, kMaxMapCoordinate));
}

tagPOINT CellCentre(int gridX, int gridY)
{
    // The 64-bit constant widens the product, so a huge cell index is clamped instead of
    // overflowing. Cell 3 gives 3 * 16 + 8 = 56. Cell 0 gives 8, so no cell from (0, 0) up can be
    // mistaken for kNoTarget.
    constexpr int64_t kCell = 16;
    return {BoundCoordinate(gridX * kCell + kCell / 2), BoundCoordinate(gridY * kCell + kCell / 2)};
}

} // namespace

void KScenePlaceMapC::Initialize()
{
    // The flag is set before anything is read, so a file that fails to load is not tried again.
    if (std::exchange(m_bInited, true))
        return;
    if (KIniFile settings; settings.Load(kColorFile)) {
        for (const auto& [key, color] : kColorKeys)
            m_Colors.*color = ParseColor(settings.GetString("Map", key, "255,255,255"));
    }
    m_IniPoint.Load(kTrafficFile);
}

void KScenePlaceMapC::Load(const KIniFile& setting, int nSubWoleID, std::string_view rootPath)
{
    Initialize();
    // This must come before the file name is replaced below, because it drops the texture by the
    // old name.
    Terminate();
    m_bHavePicMap = false;
    if (rootPath.empty())
        return;

    m_szEntireMapFile = fmt::format("{}{}", rootPath, kPictureSuffix);
    if (const auto region = ReadPictureRegion(setting, nSubWoleID)) {
        m_bHavePicMap = true;
        m_EntireMapLTPosition = {BoundCoordinate(int64_t{region->x} * RWPP_AREGION_WIDTH),
                                 BoundCoordinate(int64_t{region->y} * RWPP_AREGION_HEIGHT)};
        // With the focus half a window from the picture's corner, the window's left top edge meets
        // that of the picture. SetSize moves this limit along when the window changes.
        m_FocusLimit = {m_EntireMapLTPosition.x + m_Size.cx * MAP_SCALE_H / 2,
                        m_EntireMapLTPosition.y + m_Size.cy * MAP_SCALE_V / 2};
    }
    if (m_pWorld)
        m_pWorld->OnMinimapAvailable(m_bHavePicMap);
}

std::optional<tagPOINT> KScenePlaceMapC::ReadPictureRegion(const KIniFile& setting, int nSubWoleID)
{
    if (g_MapListFile.GetInteger("List", fmt::format("{}_MapOff", nSubWoleID), 0) != 0 ||
        !g_FileExists(m_szEntireMapFile))
        return std::nullopt;

    // The window places its dots by the rectangle, so that of an earlier map must not stay.
    m_MapRect = {};
    const bool hasRect = setting.GetRect("MAIN", "rect", m_MapRect);
    // An x of -1 stands for "no region". MapLTRegionIndex wins over the rectangle's corner, and
    // with neither the map counts as having no picture.
    tagPOINT region{-1, 0};
    if (setting.Find("MAIN", "MapLTRegionIndex"))
        setting.GetInteger2("MAIN", "MapLTRegionIndex", region.x, region.y);
    else if (hasRect)
        region = {m_MapRect.left, m_MapRect.top};
    return region.x != -1 ? std::optional(region) : std::nullopt;
}

void KScenePlaceMapC::Terminate()
{
    CancelPendingMinimapPathfind();
    if (!m_szEntireMapFile.empty())
        DropPictureTexture(m_szEntireMapFile);
}

void KScenePlaceMapC::SetShowElemsFlag(unsigned uShowElems)
{
    m_uMapShowElems = uShowElems;
    if (uShowElems & SCENE_PLACE_MAP_ELEM_PIC) {
        // Has the next PaintMap send the traffic points again, although the map is the same.
        m_bYellowPointsDirty = true;
        SetFocusPosition(m_FocusPosition.x, m_FocusPosition.y);
    }
}

void KScenePlaceMapC::SetSize(int cx, int cy)
{
    const tagSIZE size{std::clamp(cx, 0, MAP_MAX_SUPPORT_WIDTH), std::clamp(cy, 0, MAP_MAX_SUPPORT_HEIGHT)};
    if (size == m_Size)
        return;
    // Only the difference is added: going from 200 to 300 pixels wide moves the limit by 100 * 16
    // / 2 = 800 map units. Both scales are even, so repeated changes lose nothing to rounding.
    m_FocusLimit.x += (size.cx - m_Size.cx) * MAP_SCALE_H / 2;
    m_FocusLimit.y += (size.cy - m_Size.cy) * MAP_SCALE_V / 2;
    m_Size = size;
    SetFocusPosition(m_FocusPosition.x, m_FocusPosition.y);
}

void KScenePlaceMapC::SetFocusPosition(int nX, int nY)
{
    m_FocusPosition = {std::max(nX, m_FocusLimit.x), std::max(nY, m_FocusLimit.y)};
}

tagRECT KScenePlaceMapC::GetMapRect() const
{
    return {m_EntireMapLTPosition.x, m_EntireMapLTPosition.y, m_EntireMapLTPosition.x, m_EntireMapLTPosition.y};
}

tagRECT KScenePlaceMapC::GetCoverArea() const
{
    // A focus at x = 3200 in a window 200 wide gives 3200 / 16 - 100 = 100, so pixels 100 to 300
    // are covered.
    const int left = m_FocusPosition.x / MAP_SCALE_H - m_Size.cx / 2;
    const int top = m_FocusPosition.y / MAP_SCALE_V - m_Size.cy / 2;
    return {left, top, left + m_Size.cx, top + m_Size.cy};
}

void KScenePlaceMapC::PaintMap(int /*nX*/, int /*nY*/)
{
    constexpr unsigned kCharacters = SCENE_PLACE_MAP_ELEM_CHARACTER | SCENE_PLACE_MAP_ELEM_PARTNER;
    constexpr int kScrollingPicture = 0;

    if (!m_bHavePicMap || !g_W9Client)
        return;
    if (m_uMapShowElems & SCENE_PLACE_MAP_ELEM_PIC)
        g_W9Client->DrawPrimitives_minmap(m_MapRect, m_szEntireMapFile, kScrollingPicture);
    if (!m_pWorld)
        return;

    // Both bits are needed; either one alone paints no characters.
    if ((m_uMapShowElems & kCharacters) == kCharacters)
        m_pWorld->PaintCharacterDots(*this);
    if (const auto position = m_pWorld->GetPlayerPosition()) {
        const KRUShadow dot = MakeDot(*position, m_Colors.m_uSelfColor);
        Send(MINIMAP_OWN_DOT, &dot);
        // Repeated with each paint while a target stands. Neither kNoTarget nor kTargetNeverSet
        // has an x above 0.
        if (m_GreenLineDes.x > 0)
            Send(MINIMAP_PATH_SET);
    }
    // ReadTrafficPoints stores the new id, so this runs once per change. The old target is dropped
    // because its pixels belong to the previous map.
    if (const int mapId = m_pWorld->GetPlayerMapId(); mapId != m_nMapIdx) {
        m_pWorld->ReleaseControlledNpcs();
        m_GreenLineDes = kNoTarget;
        ReadTrafficPoints(mapId);
    }
    const int pictures = SendTrafficPoints();
    m_pWorld->SyncMinimap(pictures, MINIMAP_POINTS_END);
}

KRUShadow KScenePlaceMapC::MakeDot(tagPOINT position, uint32_t color)
{
    constexpr int kDotSize = 3;
    KRUShadow dot{};
    dot.oPosition = {position.x, position.y, 0, 0, 0};
    dot.oEndPos = {position.x + kDotSize, position.y + kDotSize, 0, 0, 0};
    dot.Color.Color_dw = color;
    return dot;
}

void KScenePlaceMapC::SendDots(std::span<const KRUShadow> dots) const
{
    while (!dots.empty()) {
        // The count doubles as the message code: 1100 dots go out as 512, 512 and 76. It cannot be
        // 0 here, which would read as MINIMAP_OWN_DOT.
        const size_t count = std::min<size_t>(dots.size(), MINIMAP_MAX_DOTS);
        Send(static_cast<int>(count), dots.data());
        dots = dots.subspan(count);
    }
}

void KScenePlaceMapC::Send(int code, const void* payload) const
{
    // Callers pass addresses of locals, so the payload is valid only until this call returns.
    if (m_pWorld)
        m_pWorld->SyncMinimap(reinterpret_cast<uintptr_t>(payload), code);
}

void KScenePlaceMapC::ReadTrafficPoints(int nMapId)
{
    m_nMapIdx = nMapId;
    m_bYellowPointsDirty = true;
    m_sTrafficPoint.clear();

    const std::string mapId = std::to_string(nMapId);
    // Map 12345 reads section "1234", while the SpecMap lookup below uses the full id.
    const std::string section = mapId.substr(0, kSectionNameLength);
    const int count = std::min(m_IniPoint.GetInteger("MapPoint", "MaxCount", kDefaultPointCount), kMaxPointCount);
    for (int i = 1; i <= count; ++i) {
        const auto key = [i](std::string_view field) { return fmt::format("{}_{}", i, field); };
        const int type = m_IniPoint.GetInteger(section, key("Type"), -1);
        // Numbers may be missing in between; the search goes on to the last one.
        if (type < 0)
            continue;
        std::string_view point = m_IniPoint.Find(section, key("Point")).value_or("");
        // Braces evaluate from left to right, so x is read before y.
        m_sTrafficPoint.push_back({type,
                                   {NextNumber(point, 0), NextNumber(point, 0)},
                                   m_IniPoint.GetInteger(section, key("Index"), 0),
                                   m_IniPoint.GetString(section, key("Content"), "", kContentSize)});
    }
    m_bSpecMap = m_IniPoint.GetInteger("SpecMap", mapId, 0) != 0;
}

int KScenePlaceMapC::SendTrafficPoints()
{
    // The order matters: the flag is tested last, so it stays raised while there is nothing to
    // send.
    if (m_nMapIdx == 0 || m_sTrafficPoint.empty() || !std::exchange(m_bYellowPointsDirty, false))
        return 0;
    Send(MINIMAP_POINTS_BEGIN);
    for (const TESK_YELLOW_POINT& point : m_sTrafficPoint)
        PaintYellowPoint(point);
    return static_cast<int>(std::ranges::count(m_sTrafficPoint, kPicturePoint, &TESK_YELLOW_POINT::Type));
}

void KScenePlaceMapC::PaintYellowPoint(const TESK_YELLOW_POINT& point) const
{
    if (point.Type == kTextPoint) {
        constexpr uint32_t kYellow = 0xFFFFFF00;
        KOutputTextParam text{.nX = point.Point.x, .nY = point.Point.y, .Color = kYellow};
        SetField(text.szTextOut, point.Content);
        Send(MINIMAP_TEXT_POINT, &text);
    } else if (point.Type == kPicturePoint) {
        const KRUImage picture = MakeSpotSprite(point.Content, point.Point);
        Send(MINIMAP_PICTURE_POINT, &picture);
    }
}

bool KScenePlaceMapC::SearchPath(tagPOINT target)
{
    if (!m_pWorld)
        return false;
    m_GreenLineDes = target;
    if (m_pWorld->SetDesFindWay(target)) {
        m_pWorld->SetUserFlagTarget(target);
        return true;
    }
    // A failed search also gives up the target of any earlier route.
    m_GreenLineDes = kNoTarget;
    m_pWorld->ClearUserFlagGoto();
    return false;
}

bool KScenePlaceMapC::SetGreenLine(int nX, int nY, bool bSearch)
{
    if (bSearch)
        return SearchPath(CellCentre(nX, nY));
    // With no target and no goto flag there is nothing to undo, and the world is left alone.
    if (!m_pWorld || (m_GreenLineDes == kNoTarget && !m_pWorld->HasUserFlagGoto()))
        return false;
    m_GreenLineDes = kNoTarget;
    m_pWorld->SetDesFindWay(kNoTarget);
    m_pWorld->ClearMovePointOnTime();
    m_pWorld->ClearUserFlagGoto();
    return false;
}

void KScenePlaceMapC::ClearGreenLine()
{
    CancelPendingMinimapPathfind();
    if (!m_pWorld)
        return;
    m_pWorld->SetDesFindWay(kNoTarget);
    if (m_GreenLineDes != kNoTarget) {
        // This resets the target to kNoTarget, so a second clearing does not tell the window
        // again. The coordinates are ignored without a search.
        SetGreenLine(0, 0, false);
        Send(MINIMAP_PATH_CLEARED);
    }
}

void KScenePlaceMapC::SetGreenLineFromMinimapTouchGrid(int gridX, int gridY)
{
    // The target is set at once, so the path can show before the search has run. A later touch
    // replaces a request still waiting.
    m_PendingTarget = m_GreenLineDes = CellCentre(gridX, gridY);
    if (m_pWorld)
        m_pWorld->SetUserFlagTarget(m_GreenLineDes);
}

void KScenePlaceMapC::FlushPendingMinimapPathfind()
{
    // The request is taken out before the search, so it runs once even when no way is found.
    if (const auto target = std::exchange(m_PendingTarget, std::nullopt))
        SearchPath(*target);
}
