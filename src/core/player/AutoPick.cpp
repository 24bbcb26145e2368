// One step of the automatic pick-up.
#include "base/file/KFilePath.h"
#include "core/npc/Direction.h"
#include "core/object/KObjSet.h"
#include "core/player/PlayerSupport.h"
#include "core/world/KSubWorld.h"

namespace {

/// What is this near is picked up in passing.
constexpr int kCloseRange = 200;
constexpr int kMaxTries = 2;

/// Which equipment is left lying.
enum Filter { kSkipLarge = 1, kSkipPlain, kSkipAll };

// Tells the player when the item does not fit, so a call can show a message.
bool FitsBag(const KItemList& items, const KObj& object)
{
    if (items.CheckCanPlaceInEquipment(object.m_nItemWidth, object.m_nItemHeight))
        return true;
    KPlayer::MsgSystemBox("Hành trang không đủ còn trống không thể nhặt đồ"_tcvn);
    return false;
}

// Only equipment is ever left lying. A 1 by 2 piece counts as large and colour 0 as plain; a
// shType that is none of the three filters nothing.
bool IsFilteredOut(int shType, const KObj& object)
{
    return object.m_nItemGenre == item_equip &&
           (shType == kSkipAll || (shType == kSkipPlain && object.m_nColorID == 0) ||
            (shType == kSkipLarge && (object.m_nItemWidth > 1 || object.m_nItemHeight > 1)));
}

/// An item keeps its id when it is dropped again, so the lists know it by that.
uint32_t Identity(const KObj& object)
{
    return object.m_nKind == Obj_Kind_Money ? static_cast<uint32_t>(object.m_nID)
                                            : static_cast<uint32_t>(object.m_dwItemID);
}

int CountObjects()
{
    int nCount = 0;
    for (int nIdx = ObjSet.GetNextIdx(0); nIdx != 0; nIdx = ObjSet.GetNextIdx(nIdx))
        ++nCount;
    return nCount;
}

// The chosen object is kept in the player as m_ObjAutoID over many steps, and while that is not 0,
// FightStep does not fight. The area and the count of free cells are worked out anew for each
// step.
class PickStep {
public:
    PickStep(KPlayer& player, const TeskPickStruct& settings) : m_Player(player), m_Settings(settings) {}

    void Run()
    {
        const bool bByTouch = player::YieldsToTouch(Get(Setting::bSpace) != 0, Get(Setting::bDTProc) != 0);
        if (bByTouch && m_Player.IsTouching()) {
            m_Player.m_ObjAutoTime = 0;
            m_Player.m_ObjAutoID = 0;
            return;
        }

        const TESK_PLAYER_AUTO& state = m_Player.m_sAutoPlayer;
        const bool bOtherwiseBusy = state.bPendingSupportBuff || state.bGoto || state.bUserFlagGoto || state.bFollow;
        // With another errand, no vision, or neither touch control nor space held, no object is
        // walked to; what lies within 200 is still taken.
        if (bOtherwiseBusy || Get(Setting::nVision) < 1 || !(bByTouch || m_Player.m_bSpaceDown)) {
            m_Player.m_ObjAutoID = 0;
            PickInPassing();
            return;
        }

        // Fetch and SetOutForNearest both measure against the area, so it comes first. An object
        // given up here makes room for a new choice in the same step.
        ChooseArea();
        if (m_Player.m_ObjAutoID != 0 && !Fetch(ObjSet.FindID(m_Player.m_ObjAutoID)))
            m_Player.m_ObjAutoID = 0;
        if (m_Player.m_ObjAutoID == 0)
            SetOutForNearest();
    }

private:
    using Setting = TeskPickStruct::Param;

    int Get(Setting eSetting) const { return static_cast<int>(m_Settings.nParam[eSetting]); }
    int DistanceTo(int nIdx) const { return ObjSet.GetDistance(nIdx, m_Player.m_nIndex); }
    bool IsInArea(const KObj& object) const { return g_GetDistance(m_Middle, object.GetMpsPos()) < m_nRange; }
    void RunTo(const KObj& object) { m_Player.RunTo(object.GetMpsPos().x, object.GetMpsPos().y); }

    int Tries(const KObj& object) const
    {
        return m_Player.GetAutoCancelItemTryTimes(Identity(object), static_cast<uint8_t>(object.m_nKind));
    }

    void CountTry(const KObj& object, int nTicks)
    {
        m_Player.AddAutoCancelItem(Identity(object), nTicks, static_cast<uint8_t>(object.m_nKind));
    }

    // The tries are tested first, as AutoCheckPick may show a message. The count from the settings
    // is clamped to the array, so a negative one gives an empty list of names.
    bool IsWanted(int nIdx)
    {
        const std::span names(m_Settings.dwName);
        const auto nNames = std::clamp<int64_t>(Get(Setting::nNoPickCount), 0, std::ssize(names));
        return Tries(Object[nIdx]) < kMaxTries &&
               m_Player.AutoCheckPick(Get(Setting::shType), nIdx, names.first(nNames), m_nFreeCells);
    }

    void ChooseArea()
    {
        constexpr int kMaxRange = 1200;
        constexpr int kMaxRangeWithLeader = 800;
        const int nLeader = Get(Setting::bFollow) ? player::FindLeader(FieldText(m_Settings.szName)) : 0;
        // A vision of 50 becomes 200; one of 3000 becomes 1200, or 800 with a leader.
        m_nRange = std::clamp(Get(Setting::nVision), kCloseRange, nLeader ? kMaxRangeWithLeader : kMaxRange);
        if (nLeader)
            m_Middle = Npc[nLeader].GetMpsPos();
        else if (Get(Setting::nX) != 0)
            m_Middle = {Get(Setting::nX), Get(Setting::nY)};
        else
            m_Middle = m_Player.Body().GetMpsPos();
    }

    // Takes at most one object a step. With 5 objects about, the try is noted for 6 ticks. An
    // object that is not placed has distance -1 and is passed over.
    void PickInPassing()
    {
        for (int nIdx = ObjSet.GetNextIdx(0); nIdx != 0; nIdx = ObjSet.GetNextIdx(nIdx)) {
            if (const int nDistance = DistanceTo(nIdx); IsWanted(nIdx) && nDistance >= 0 && nDistance < kCloseRange) {
                // Long enough for every other object to have its turn.
                CountTry(Object[nIdx], CountObjects() + 1);
                m_Player.CheckObject(nIdx);
                return;
            }
        }
    }

    void SetOutForNearest()
    {
        constexpr int kSearchRange = 5000;
        int nNearest = 0;
        int nShortest = kSearchRange;
        for (int nIdx = ObjSet.GetNextIdx(0); nIdx != 0; nIdx = ObjSet.GetNextIdx(nIdx)) {
            if (const int nDistance = DistanceTo(nIdx); IsWanted(nIdx) && nDistance >= 0 && nDistance < nShortest) {
                nNearest = nIdx;
                nShortest = nDistance;
            }
        }
        if (nNearest == 0 || !IsInArea(Object[nNearest]))
            return;

        m_Player.m_ObjAutoTime = 0;
        // The id is kept and not the slot, so the next step finds the object through FindID, or
        // learns that it is gone.
        m_Player.m_ObjAutoID = Object[nNearest].m_nID;
        // Dropping the target here and the route below leaves the run to the object as the body's
        // only errand.
        m_Player.DropAutoTarget();
        RunTo(Object[nNearest]);
        m_Player.CheckObject(nNearest);
        SubWorld.SetDesFindWay(0, 0);
    }

    /// One more step toward the chosen object; false when it is given up.
    bool Fetch(int nIdx)
    {
        constexpr int kArmsReach = 100;
        constexpr int kMaxSteps = 90;
        constexpr int kTriedTicks = 360;
        constexpr int kUnreachableTicks = 1080;
        if (!IsObjectSlot(nIdx))
            return false;
        const KObj& object = Object[nIdx];
        // Money and m_bPickDel objects are not tested for room, so a full bag does not stop them.
        const bool bNeedsRoom = object.m_nKind == Obj_Kind_Item && !object.m_bPickDel;
        if ((bNeedsRoom && !FitsBag(m_Player.m_ItemList, object)) ||
            g_GetDistance(m_Middle, object.GetMpsPos()) > m_nRange || Tries(object) >= kMaxTries)
            return false;

        // Each step within reach counts a try, so after two of them the test above gives the
        // object up if it is still there.
        if (DistanceTo(nIdx) < kArmsReach) {
            if (Tries(object) == 0)
                RunTo(object);
            CountTry(object, kTriedTicks);
            m_Player.CheckObject(nIdx);
            return true;
        }
        // Only steps out of arm's reach are counted. Steps 0 to 89 run on; 90 and 91 each note a
        // try for 1080 ticks instead.
        if (const int nSteps = m_Player.m_ObjAutoTime++; nSteps < kMaxSteps || nSteps == UINT8_MAX) {
            RunTo(object);
            return true;
        }
        // An object tried twice is given up at the next step, by the test above.
        CountTry(object, kUnreachableTicks);
        return true;
    }

    KPlayer& m_Player;
    const TeskPickStruct& m_Settings;
    tagPOINT m_Middle{};
    int m_nRange = 0;
    // Negative until AutoCheckPick counts the cells; the count then serves the other objects of
    // this step.
    int m_nFreeCells = -1;
};

} // namespace

// Money and m_bPickDel objects pass whatever the bag and the filter say; other kinds that are not
// items never do. For items the order counts: a bag without a free cell ends the tests before
// FitsBag can show its message. An entry of noPickNames matches only if it equals the
// g_FileName2Id of the item's name.
bool KPlayer::AutoCheckPick(int shType, int nIdx, std::span<const uint64_t> noPickNames, int& nFreeCell) const
{
    if (!IsObjectSlot(nIdx))
        return false;
    const KObj& object = Object[nIdx];
    if (object.m_bPickDel || object.m_nKind == Obj_Kind_Money)
        return true;
    if (object.m_nKind != Obj_Kind_Item)
        return false;

    if (nFreeCell < 0)
        nFreeCell = m_ItemList.CalcFreeItemCellCount();
    return nFreeCell > 0 && FitsBag(m_ItemList, object) && !IsFilteredOut(shType, object) &&
           std::ranges::count(noPickNames, g_FileName2Id(object.m_szName)) == 0;
}

void KPlayer::AutoPick(const TeskPickStruct& settings)
{
    if (HasBody())
        PickStep(*this, settings).Run();
}
