/*
 * Manages the slots of the array Object and fills them from the template table. A slot is listed
 * either in m_FreeIdx or in m_UseIdx; AddData and FreeSlot are where it changes sides. ClientAdd
 * builds on AddData: the template comes first, then the values of the single object, and last the
 * entry in its region's list. Objects from a region file take the same path, but only for the
 * kinds that the client makes by itself. Searches walk the used slots with GetNextIdx, where 0
 * means the end.
 */
#include "core/object/KObjSet.h"

#include "base/file/IFile.h"
#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"
#include "core/item/ItemText.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/object/ObjectFile.h"
#include "core/world/KSubWorld.h"
#include "scene/place/KScenePlaceC.h"
#include "scene/place/PlaceGeometry.h"

#include <algorithm>

KObjSet ObjSet;

namespace {

/// The columns of the template table that the client reads.
enum ObjDataField {
    // A name without a number takes the column after the one before it, so inserting or reordering
    // names here shifts what is read from the file.
    ObjDataField_Kind = 3,
    ObjDataField_ScriptName,
    ObjDataField_ImageName,
    ObjDataField_SoundName,
    ObjDataField_LifeTime,
    ObjDataField_Layer,
    ObjDataField_Height,
    ObjDataField_LightRadius = 16,
    ObjDataField_LightRed,
    ObjDataField_LightGreen,
    ObjDataField_LightBlue,
    ObjDataField_LightAlpha,
    ObjDataField_LightReflectType,
    // These seven fill columns 22 to 28, directly before the bars.
    ObjDataField_ImageTotalFrame, ///< The first of seven: see SpriteColumns.
    // The fifteen bars of m_btBar fill columns 29 to 43.
    ObjDataField_Bar0 = 29,
    ObjDataField_ImageDropName = 44,
    ObjDataField_ImageDropTotalFrame, ///< Likewise.
    ObjDataField_DrawFlag = 52,
    ObjDataField_LoopAnimation = 54,
};

/// By OBJ_KIND, in lower case.
constexpr std::string_view g_szObjKind[Obj_Kind_Num] = {
    "mapobj", "body", "box", "item", "money", "loopsound", "randsound", "light", "door", "trap", "prop", "obstacle",
};

/// Frames, first frame, directions, first direction, interval, and the centre's x and y.
using SpriteColumns = std::array<int, 7>;

// The values passed in serve as the default of each column, which lets one picture inherit from
// another.
SpriteColumns ReadSpriteColumns(const KTabFile& table, int nRow, int nColumn, SpriteColumns values)
{
    for (int& value : values)
        value = table.GetInteger(nRow, nColumn++, value);
    return values;
}

void SetUpSprite(KSprControl& sprite, std::string_view name, const SpriteColumns& columns)
{
    const auto [nFrames, nFrame, nDirs, nDir, nInterval, nCentreX, nCentreY] = columns;
    sprite.SetFileName(name);
    sprite.SetTotalFrame(nFrames);
    sprite.SetTotalDir(nDirs);
    sprite.SetCurFrame(nFrame);
    sprite.SetCurDir(nDir);
    sprite.m_dwInterval = static_cast<uint32_t>(nInterval);
    sprite.SetCenterPos(nCentreX, nCentreY);
}

// Kind, count and money must be set before this call. An item "Potion" with a count of 3 is drawn
// as "Potion x3", while m_szName stays "Potion" for FindName. Money ignores the name given and
// spells out its amount.
void SetNames(KObj& object, std::string_view name)
{
    object.m_szName = object.m_nKind == Obj_Kind_Money ? MoneyText(object.m_nMoneyNum) : name.substr(0, OBJ_MAX_NAME);
    object.m_szDrawName = object.m_szName;
    if (object.m_nKind == Obj_Kind_Item && object.m_nItemCount > 1)
        object.m_szDrawName += fmt::format(" x{}", object.m_nItemCount);
}

bool CanBePicked(const KObj& object)
{
    constexpr int kKinds[] = {Obj_Kind_Box, Obj_Kind_Item, Obj_Kind_Money, Obj_Kind_Door, Obj_Kind_Prop};
    return object.m_nRegionIdx >= 0 && std::ranges::count(kKinds, object.m_nKind) > 0;
}

tagPOINT ScreenToWorld(tagPOINT point, int nHeight)
{
    g_ScenePlace.ViewPortCoordToSpaceCoord(point.x, point.y, nHeight);
    return point;
}

} // namespace

bool KObjSet::Init()
{
    Object.WhenMade([](std::span<KObj> objects) {
        for (KObj& object : objects)
            object.Release();
    });
    // All slots start on the free list and none on the used one.
    m_FreeIdx.InitFull(MAX_OBJECT);
    m_UseIdx.Init(MAX_OBJECT);
    // Both loads run before either result is tested, so one missing table does not keep the other
    // or the colours from loading.
    const bool bTemplates = m_cTabFile.Load(R"(\settings\obj\ObjData.txt)");
    const bool bMoney = m_cMoneyFile.Load(R"(\settings\obj\MoneyObj.txt)");
    LoadNameColors();
    m_nShowNameFlag = true;
    return bTemplates && bMoney;
}

void KObjSet::LoadNameColors()
{
    // Filling first gives a default to each colour that the file does not cover, and to all of
    // them if it lists none.
    m_dwNameColor.fill(OBJ_DEFAULT_NAME_COLOR);
    KIniFile ini;
    ini.Load(R"(\settings\obj\ObjNameColor.ini)");
    const int nCount = std::min(ini.GetInteger("List", "Count"), kNameColors);
    for (int i = 0; i < nCount; ++i) {
        const auto channel = [&](const char* pszKey) {
            return static_cast<uint32_t>(ini.GetInteger(std::to_string(i), pszKey));
        };
        // A 255, R 255, G 128 and B 0 give 0xFFFF8000.
        m_dwNameColor[i] = channel("A") << 24 | channel("R") << 16 | channel("G") << 8 | channel("B");
    }
}

uint32_t KObjSet::GetNameColor(int nColorID) const
{
    // A number outside the list gets the colour of entry 0.
    return m_dwNameColor[nColorID >= 0 && nColorID < kNameColors ? nColorID : 0];
}

int KObjSet::GetDataIDKind(int nDataID) const
{
    if (!IsTemplate(nDataID))
        return -1;
    // Template n stands in row n + 1, below the heading. The word is compared in lower case, and
    // one that is not in g_szObjKind answers -1.
    std::string name = m_cTabFile.GetString(nDataID + 1, ObjDataField_Kind, "MapObj");
    const auto kind = std::ranges::find(g_szObjKind, g_StrLower(name));
    return kind != std::end(g_szObjKind) ? static_cast<int>(kind - g_szObjKind) : -1;
}

int KObjSet::CheckClientKind(int nKind)
{
    constexpr int kKinds[] = {Obj_Kind_MapObj, Obj_Kind_Body, Obj_Kind_LoopSound, Obj_Kind_RandSound, Obj_Kind_Light};
    // Answers 1 for a kind that the client creates by itself, 0 for another valid kind and -1 for
    // a number that is no kind. Callers must therefore compare with 1, as -1 would also count as
    // true.
    return nKind >= 0 && nKind < Obj_Kind_Num ? static_cast<int>(std::ranges::count(kKinds, nKind)) : -1;
}

// ---- Creating

void KObjSet::LoadTemplate(KObj& object, int nDataID) const
{
    const int nRow = nDataID + 1;
    const auto number = [&](int nColumn, int nDefault = 0) { return m_cTabFile.GetInteger(nRow, nColumn, nDefault); };
    const auto text = [&](int nColumn, std::string_view fallback = {}) {
        return m_cTabFile.GetString(nRow, nColumn, fallback, OBJ_MAX_NAME + 1);
    };

    object.m_nDataID = nDataID;
    // An unknown kind arrives as -1 and is raised to 0, a decoration.
    object.m_nKind = std::max<int>(GetDataIDKind(nDataID), Obj_Kind_MapObj);
    object.m_nLayer = number(ObjDataField_Layer, 1);
    object.m_nHeight = number(ObjDataField_Height);
    object.m_nLifeTime = number(ObjDataField_LifeTime);
    object.SetScriptFile(text(ObjDataField_ScriptName));
    object.m_szSoundName = text(ObjDataField_SoundName);
    object.m_sObjLight = {number(ObjDataField_LightRadius),     number(ObjDataField_LightRed, 255),
                          number(ObjDataField_LightGreen, 255), number(ObjDataField_LightBlue, 255),
                          number(ObjDataField_LightAlpha, 255), number(ObjDataField_LightReflectType)};

    // Defaults are one frame, first frame 0 and one direction; the remaining columns default to 0.
    const SpriteColumns image = ReadSpriteColumns(m_cTabFile, nRow, ObjDataField_ImageTotalFrame, {1, 0, 1});
    object.m_szImageName = text(ObjDataField_ImageName);
    SetUpSprite(object.m_cImage, object.m_szImageName, image);
    // Scales the picture's own direction to the full circle: direction 2 of 8 becomes 2 *
    // MAX_NPC_DIR / 8, a quarter turn. The sprite must be set up before this, since both numbers
    // are read from it.
    object.SetDir(static_cast<int>(int64_t{object.m_cImage.m_nCurDir} * MAX_NPC_DIR / object.m_cImage.m_nTotalDir));

    // A template without a drop picture falls back on the lying one, for the file name as well as
    // for each sprite column.
    object.m_szImageDropName = text(ObjDataField_ImageDropName, object.m_szImageName);
    SetUpSprite(object.m_cImageDrop, object.m_szImageDropName,
                ReadSpriteColumns(m_cTabFile, nRow, ObjDataField_ImageDropTotalFrame, image));

    int nColumn = ObjDataField_Bar0;
    for (uint8_t& bar : object.m_btBar)
        bar = static_cast<uint8_t>(number(nColumn++));
    object.m_bDrawFlag = number(ObjDataField_DrawFlag) != 0;
    object.m_bLoopAnim = number(ObjDataField_LoopAnimation) != 0;
}

int KObjSet::AddData(int nDataID, int nSubWorld, int nRegion, int nMapX, int nMapY, int nOffX, int nOffY)
{
    // FindFree only looks up a slot. It is not taken until the lists change below, so the refusals
    // here have nothing to undo.
    const int nIdx = FindFree();
    if (!IsTemplate(nDataID) || nSubWorld != 0 || !KSubWorld::IsRegionSlot(nRegion) || nIdx == 0)
        return -1;

    KObj& object = Object[nIdx];
    // Release has to come before the template and the index, because it resets both the old
    // object's leftovers and m_nIndex.
    object.Release();
    LoadTemplate(object, nDataID);
    object.m_nIndex = nIdx;
    object.m_nRegionIdx = nRegion;
    object.m_nBelongRegion = SubWorld.m_Region[nRegion].m_RegionID;
    object.m_nMapX = nMapX;
    object.m_nMapY = nMapY;
    object.m_nOffX = nOffX;
    object.m_nOffY = nOffY;
    // The two lists change together; a slot missing from both would be lost, and one in both could
    // be handed out twice.
    m_FreeIdx.Remove(nIdx);
    m_UseIdx.Insert(nIdx);
    return nIdx;
}

int KObjSet::ClientAdd(int nID, int nDataID, int nState, int nDir, int nCurFrame, int nXpos, int nYpos,
                       const KObjItemInfo& sInfo, bool bPickDel)
{
    const MapPos place = SubWorld.Mps2Map(nXpos, nYpos);
    const int nIdx = AddData(nDataID, 0, place.nRegion, place.nMapX, place.nMapY, place.nOffX, place.nOffY);
    // Also reached when the position lies in no region slot; no region or obstacle has been
    // touched by then.
    if (nIdx < 0)
        return -1;

    KObj& object = Object[nIdx];
    // Blocks the cell under the obstacle. KObjSet::Remove clears it again from the object's own
    // position.
    if (object.m_nKind == Obj_Kind_Obstacle)
        g_ScenePlace.SetObstacle(nXpos, nYpos, ObstacleCell(Obstacle_Normal, Obstacle_Full));
    object.SetWorldID(nID);
    // A direction takes precedence over a frame: with nDir 16 and nCurFrame 5 the lying picture is
    // turned and the 5 is not applied to it. The drop picture below takes the frame in either
    // case.
    if (nDir >= 0)
        object.SetDir(nDir);
    else if (nCurFrame > 0)
        object.m_cImage.SetCurFrame(nCurFrame);
    object.SetState(nState, sInfo.m_nSoundFlag != 0);
    if (object.m_nKind == Obj_Kind_Item && sInfo.m_nMovieFlag) {
        object.m_nDropState = OBJ_DROP_FALLING;
        if (nCurFrame > 0)
            object.m_cImageDrop.SetCurFrame(nCurFrame);
    }

    object.m_nItemCount = sInfo.m_Count;
    object.m_dwItemID = sInfo.m_dwItemID;
    object.m_nItemGenre = sInfo.m_Genre;
    object.m_bPickDel = bPickDel;
    object.m_nColorID = sInfo.m_nColorID;
    object.m_dwNameColor = GetNameColor(sInfo.m_nColorID);
    object.m_nItemWidth = sInfo.m_nItemWidth;
    object.m_nItemHeight = sInfo.m_nItemHeight;
    object.m_nMoneyNum = sInfo.m_nMoneyNum;
    // Comes after the count and the amount of money, which go into the names.
    SetNames(object, sInfo.m_szName);
    SubWorld.m_Region[place.nRegion].AddObj(nIdx);
    return nIdx;
}

bool KObjSet::ClientLoadRegionObj(std::string_view mapPath, int nRegionX, int nRegionY)
{
    if (mapPath.empty())
        return false;
    // For the map "maps\a", region x 12 and y 7 this reads \maps\a\v_007\012_Obj_C.dat.
    const auto content = g_ReadFile(fmt::format(R"(\{}\v_{:03}\{:03}_Obj_C.dat)", mapPath, nRegionY, nRegionX));
    return content && ClientLoadRegionObj(*content);
}

bool KObjSet::ClientLoadRegionObj(ByteSpan section)
{
    ByteReader reader(section);
    const auto head = reader.Read<KObjFileHead>();
    if (!head)
        return false;
    for (uint32_t i = 0; i < head->uNumObj; ++i) {
        const auto record = reader.Read<KSPObj>();
        // Each record is followed by a script name of variable length, which must be skipped to
        // reach the next one. A truncated record ends the loop; the objects added so far stay and
        // the answer is still true.
        if (!record || !reader.Skip(record->nScriptNameLen))
            break;
        // Other kinds in the file are passed over. Those created get id 0, so FindID never finds
        // them.
        if (CheckClientKind(GetDataIDKind(record->nTemplateID)) == 1)
            ClientAdd(0, record->nTemplateID, record->nState, record->nDir, 0, record->nX, record->nY, {}, false);
    }
    return true;
}

// ---- Freeing

void KObjSet::FreeSlot(int nIdx)
{
    Object[nIdx].Release();
    m_UseIdx.Remove(nIdx);
    m_FreeIdx.Insert(nIdx);
}

void KObjSet::Remove(int nIdx)
{
    if (!IsObjectSlot(nIdx))
        return;
    // The position has to be read before FreeSlot, which resets the region and cell it is worked
    // out from.
    if (Object[nIdx].m_nKind == Obj_Kind_Obstacle) {
        const tagPOINT pos = Object[nIdx].GetMpsPos();
        g_ScenePlace.SetObstacle(pos.x, pos.y, ObstacleCell(Obstacle_NULL, Obstacle_Empty));
    }
    FreeSlot(nIdx);
}

void KObjSet::RemoveIfClientOnly(int nIdx)
{
    // Obstacles are not among the client's kinds, so no blocked cell needs clearing on this path.
    if (IsObjectSlot(nIdx) && CheckClientKind(Object[nIdx].m_nKind) == 1)
        FreeSlot(nIdx);
}

// ---- Searches

int KObjSet::FindID(int nID) const
{
    // Lower ids are refused at once: the client's own objects share the id 0, which names none of
    // them.
    int nIdx = nID >= OBJ_WORLD_ID_START ? GetNextIdx(0) : 0;
    while (nIdx != 0 && Object[nIdx].m_nID != nID)
        nIdx = GetNextIdx(nIdx);
    return nIdx;
}

int KObjSet::FindName(std::string_view name) const
{
    int nIdx = name.empty() ? 0 : GetNextIdx(0);
    while (nIdx != 0 && Object[nIdx].m_szName != name)
        nIdx = GetNextIdx(nIdx);
    return nIdx;
}

int KObjSet::SearchObjAt(int nX, int nY, int nRange) const
{
    // Two points of the line of sight through the tap.
    constexpr int kProbeHeight = 120;
    const tagPOINT ground = ScreenToWorld({nX, nY}, 0);
    const tagPOINT raised = ScreenToWorld({nX, nY}, kProbeHeight);
    const int64_t dx = ground.x - raised.x;
    const int64_t dy = ground.y - raised.y;

    int nFound = 0;
    int64_t nBest = nRange;
    for (int nIdx = GetNextIdx(0); nIdx != 0; nIdx = GetNextIdx(nIdx)) {
        if (!CanBePicked(Object[nIdx]))
            continue;
        const tagPOINT pos = Object[nIdx].GetMpsPos();
        const int64_t nBehind = int64_t{pos.y} - ground.y;
        // With a range of 40 and a height of 60, an object is considered if its foot lies 0 to 100
        // pixels further along y than the tapped ground.
        if (nBehind < 0 || nBehind > int64_t{nRange} + Object[nIdx].m_nHeight)
            continue;
        const int64_t nMiss = std::abs((dy != 0 ? dx * -nBehind / dy : 0) + ground.x - pos.x);
        // nBest starts at nRange, so a miss of exactly nRange is refused. Between equal misses the
        // object visited first stays.
        if (nMiss < nBest) {
            nBest = nMiss;
            nFound = nIdx;
        }
    }
    return nFound;
}

int KObjSet::GetDistance(int nObjIdx, int nNpcIdx) const
{
    if (!IsObjectSlot(nObjIdx) || !IsNpcSlot(nNpcIdx))
        return -1;
    const KObj& object = Object[nObjIdx];
    const KNpc& npc = Npc[nNpcIdx];
    // Objects that are not placed and creatures outside the world have no distance, and neither
    // have two in different sub-worlds.
    if (object.m_nSubWorldID != npc.m_SubWorldIndex || object.m_nRegionIdx < 0 || !npc.IsInWorld())
        return -1;
    // Cutting first can differ by a pixel: offsets of 2100 and 1000, in 1/1024 pixel, are 2 and 0
    // pixels when cut singly, but their difference of 1100 is 1 pixel.
    if (object.m_nRegionIdx != npc.m_RegionIndex)
        return g_GetDistance(object.GetMpsPos(), npc.GetMpsPos());
    // Inside one region the offsets are subtracted before they are cut to pixels.
    return g_GetDistance({},
                         {(object.m_nMapX - npc.m_MapX) * kCellSize + ((object.m_nOffX - npc.m_OffX) >> kOffsetBits),
                          (object.m_nMapY - npc.m_MapY) * kCellSize + ((object.m_nOffY - npc.m_OffY) >> kOffsetBits)});
}
