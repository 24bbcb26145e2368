#include "scene/order/LeafList.h"

#include "scene/order/KBuildinObj.h"

#include <algorithm>

namespace {

/// A line nests under another whose box, widened by this much to either side, holds it.
constexpr int kLineNestMarginX = 7;
/// The wall window: a point this near to a wall is ordered against the wall's line, not against its y.
constexpr int kWallMarginX = 13;
constexpr int kWallMarginAbove = 3;
constexpr int kWallMarginBelow = 128;

constexpr int kMaxNesting = 256;
constexpr int kMaxListWalk = 200000;
constexpr int kMaxSwaps = 4096;

const KIpotBuildinObj& AsBuildin(const KIpotLeaf& leaf)
{
    return static_cast<const KIpotBuildinObj&>(leaf);
}

KIpotRuntimeObj& AsRuntime(KIpotLeaf& leaf)
{
    return static_cast<KIpotRuntimeObj&>(leaf);
}

/// The first fixed leaf at or after `leaf`.
KIpotBuildinObj* FirstBuildin(KIpotLeaf* leaf)
{
    if (leaf && leaf->IsRuntime())
        return AsRuntime(*leaf).pNextBuildin;
    return static_cast<KIpotBuildinObj*>(leaf);
}

tagRECT BoxOf(const KIpotBuildinObj& line)
{
    const auto [left, right] = std::minmax(line.oPosition.x, line.oEndPos.x);
    const auto [top, bottom] = std::minmax(line.oPosition.y, line.oEndPos.y);
    return {left, top, right, bottom};
}

bool GoesBefore(int y, const KIpotLeaf& element)
{
    if (y >= element.oPosition.y)
        return false;
    if (element.IsRuntime())
        return true;
    const KIpotBuildinObj& object = AsBuildin(element);
    return !object.pBio || object.pBio->SortManner() == SPBIO_P_SORTMANNER_POINT || y < object.oEndPos.y;
}

/// The point's side of the wall, or nothing when it lies outside the wall window.
std::optional<RELATION_ENUM> SideInWallWindow(const KIpotBuildinObj& wall, tagPOINT point)
{
    const tagRECT box = BoxOf(wall);
    if (point.x <= box.left - kWallMarginX || point.x >= box.right + kWallMarginX ||
        point.y < box.top - kWallMarginAbove || point.y > box.bottom + kWallMarginBelow)
        return std::nullopt;
    const RELATION_ENUM side = SM_Relation_PointLine(point, wall.oPosition, wall.oEndPos);
    if (side == RELATION_UP && (point.y < box.top || point.y > box.bottom))
        return std::nullopt;
    return side;
}

KIpotLeaf*& ChildList(KIpotLeaf& parent, RELATION_ENUM side)
{
    return side == RELATION_DOWN ? parent.pRChild : parent.pLChild;
}

/// Links the leaf after `ahead`, or as the head without one.
void LinkAfter(KIpotLeaf*& list, KIpotLeaf* ahead, KIpotLeaf& leaf)
{
    KIpotLeaf*& link = ahead ? ahead->pBrother : list;
    leaf.pAheadBrother = ahead;
    leaf.pBrother = link;
    if (link)
        link->pAheadBrother = &leaf;
    link = &leaf;
}

void LinkBuildinAfter(KIpotLeaf*& list, KIpotLeaf* ahead, KIpotBuildinObj& object)
{
    object.pLChild = object.pRChild = nullptr;
    LinkAfter(list, ahead, object);
    for (; ahead && ahead->IsRuntime(); ahead = ahead->pAheadBrother)
        AsRuntime(*ahead).pNextBuildin = &object;
}

KIpotBuildinObj* FindEnclosingLine(KIpotLeaf* list, const KIpotBuildinObj& line)
{
    const tagRECT inner = BoxOf(line);
    for (KIpotBuildinObj* element = FirstBuildin(list); element; element = FirstBuildin(element->pBrother)) {
        const tagRECT box = BoxOf(*element);
        if (inner.left >= box.left - kLineNestMarginX && inner.right <= box.right + kLineNestMarginX &&
            inner.top >= box.top && inner.bottom <= box.bottom)
            return element;
    }
    return nullptr;
}

struct WallMatch {
    KIpotBuildinObj* pWall = nullptr;
    RELATION_ENUM eSide = RELATION_ON;
};

/// The first wall that hides the leaf's point, or else the last one that it stands in front of. Nothing when the list
/// is too long or already holds the leaf, which is then left out.
std::optional<WallMatch> FindWall(KIpotLeaf* list, const KIpotLeaf& leaf)
{
    WallMatch match;
    int steps = 0;
    for (KIpotBuildinObj* element = FirstBuildin(list); element; element = FirstBuildin(element->pBrother)) {
        if (++steps > kMaxListWalk || element == &leaf)
            return std::nullopt;
        const auto side = element->IsWall() ? SideInWallWindow(*element, leaf.oPosition) : std::nullopt;
        if (!side)
            continue;
        match = {element, *side};
        if (*side == RELATION_UP)
            break;
    }
    return match;
}

/// The element after which the leaf belongs by its y (null for the head). Nothing when the list is too long or
/// already holds the leaf.
std::optional<KIpotLeaf*> FindPlaceByY(KIpotLeaf* list, const KIpotLeaf& leaf)
{
    const int y = leaf.oPosition.y;
    KIpotLeaf* ahead = nullptr;
    int steps = 0;
    for (KIpotLeaf* element = list; element && !GoesBefore(y, *element); element = ahead->pBrother) {
        if (++steps > kMaxListWalk || element == &leaf)
            return std::nullopt;
        ahead = element;
        // A run of moving leaves is sorted, so its last one tells whether all of it can be passed.
        const KIpotBuildinObj* runEnd = element->IsRuntime() ? AsRuntime(*element).pNextBuildin : nullptr;
        if (runEnd && !GoesBefore(y, *runEnd->pAheadBrother))
            ahead = runEnd->pAheadBrother;
    }
    return ahead;
}

} // namespace

void UnlinkLeaf(KIpotLeaf*& list, KIpotLeaf& leaf)
{
    (leaf.pAheadBrother ? leaf.pAheadBrother->pBrother : list) = leaf.pBrother;
    if (leaf.pBrother)
        leaf.pBrother->pAheadBrother = leaf.pAheadBrother;
    leaf.pBrother = leaf.pAheadBrother = nullptr;
}

RELATION_ENUM RelationOfFartherEnd(const KIpotBuildinObj& line, tagPOINT from, tagPOINT to)
{
    const bool firstIsFarther =
        SM_Distance_PointLine(line.oPosition, from, to) > SM_Distance_PointLine(line.oEndPos, from, to);
    return SM_Relation_PointLine(firstIsFarther ? line.oPosition : line.oEndPos, from, to);
}

void AddLineLeafToList(KIpotLeaf*& list, KIpotBuildinObj& line)
{
    KIpotLeaf** target = &list;
    for (int depth = 1; KIpotBuildinObj* outer = FindEnclosingLine(*target, line); ++depth) {
        if (depth == kMaxNesting)
            return;
        target = &ChildList(*outer, RelationOfFartherEnd(line, outer->oPosition, outer->oEndPos));
    }

    const int top = BoxOf(line).top;
    KIpotLeaf* ahead = nullptr;
    for (KIpotLeaf* element = *target; element; element = element->pBrother) {
        if (top < (element->IsRuntime() ? element->oPosition.y : BoxOf(AsBuildin(*element)).top))
            break;
        ahead = element;
    }
    LinkBuildinAfter(*target, ahead, line);
}

void AddPointLeafToList(KIpotLeaf*& list, KIpotLeaf& leaf, KIpotBranch& branch)
{
    KIpotLeaf** target = &list;
    KIpotBuildinObj* wall = nullptr;
    for (int depth = 1;; ++depth) {
        const auto match = FindWall(*target, leaf);
        if (!match)
            return;
        if (!match->pWall)
            break;
        if (depth == kMaxNesting)
            return;
        wall = match->pWall;
        target = &ChildList(*wall, match->eSide);
    }

    const auto ahead = FindPlaceByY(*target, leaf);
    if (!ahead)
        return;
    if (!leaf.IsRuntime()) {
        LinkBuildinAfter(*target, *ahead, static_cast<KIpotBuildinObj&>(leaf));
        return;
    }
    KIpotRuntimeObj& object = AsRuntime(leaf);
    LinkAfter(*target, *ahead, object);
    object.ppList = target;
    object.pParentLeaf = wall;
    object.pParentBranch = wall ? nullptr : &branch;
    object.pNextBuildin = FirstBuildin(object.pBrother);
}

bool BubbleRuntimeY(KIpotRuntimeObj& leaf, tagPOINT point)
{
    leaf.oPosition = point;
    KIpotLeaf* ahead = leaf.pAheadBrother;
    KIpotLeaf* next = leaf.pBrother;
    int swaps = 0;
    for (; swaps < kMaxSwaps && ahead && ahead->IsRuntime() && ahead->oPosition.y > point.y; ++swaps) {
        next = ahead;
        ahead = ahead->pAheadBrother;
    }
    for (; swaps < kMaxSwaps && next && next->IsRuntime() && next->oPosition.y <= point.y; ++swaps) {
        ahead = next;
        next = next->pBrother;
    }
    if (swaps == kMaxSwaps || (ahead && GoesBefore(point.y, *ahead)) || (next && !GoesBefore(point.y, *next)))
        return false;

    if (swaps > 0) {
        UnlinkLeaf(*leaf.ppList, leaf);
        LinkAfter(*leaf.ppList, ahead, leaf);
    }
    return true;
}

bool KIpotTryKeepNested(KIpotRuntimeObj& leaf, tagPOINT point)
{
    // The side is not tested: a figure that brushes a wall must not flicker through it.
    return SideInWallWindow(*leaf.pParentLeaf, point) && BubbleRuntimeY(leaf, point);
}

void ParkRuntimeLeafs(KIpotLeaf* list, KIpotLeaf*& parked)
{
    for (int steps = 0; list && steps < kMaxListWalk; ++steps) {
        KIpotLeaf& element = *list;
        list = element.pBrother;
        ParkRuntimeLeafs(element.pLChild, parked);
        ParkRuntimeLeafs(element.pRChild, parked);
        if (element.IsRuntime()) {
            KIpotRuntimeObj& object = AsRuntime(element);
            object.Pluck();
            LinkAfter(parked, nullptr, object);
            object.ppList = &parked;
        }
    }
}
