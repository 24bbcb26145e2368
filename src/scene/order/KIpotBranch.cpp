/*
 * Parts the map recursively by lines and paints the result from back to front. A branch holds the
 * tree objects on its line and two sides, and a new wall or point descends until its side has no
 * further branch, where it joins the leaf list. Tree objects must therefore be added before
 * leaves. Adding and moving widen the bounding boxes, by which Paint skips whole subtrees.
 */
#include "scene/order/KIpotBranch.h"

#include "scene/order/BuildinObjPaint.h"
#include "scene/order/IIpotPainter.h"
#include "scene/order/LeafList.h"

#include <algorithm>

namespace {

/// No list grows this long; the bound only keeps a damaged one from hanging the paint.
constexpr int kMaxPaintedChain = 200000;

bool IsNear(const tagRECT& area, tagPOINT point)
{
    return point.x >= area.left - kPaintMargin && point.x < area.right + kPaintMargin &&
           point.y >= area.top - kPaintMargin && point.y < area.bottom + kPaintMargin;
}

void PaintLeaf(IIpotPainter& painter, const KIpotLeaf& leaf, const tagRECT& area, IPOT_RENDER_LAYER eLayer)
{
    if (leaf.IsRuntime()) {
        const auto& object = static_cast<const KIpotRuntimeObj&>(leaf);
        if (object.eLayerParam & eLayer)
            painter.DrawGameObj(object, eLayer);
    } else if (eLayer == IPOT_RL_OBJECT) {
        PaintABuildinObject(painter, static_cast<const KIpotBuildinObj&>(leaf), area);
    }
}

void PaintList(IIpotPainter& painter, const KIpotLeaf* list, const tagRECT& area, IPOT_RENDER_LAYER eLayer)
{
    int steps = 0;
    for (const KIpotLeaf* leaf = list; leaf && steps < kMaxPaintedChain; leaf = leaf->pBrother, ++steps) {
        // What hangs on the left is painted before the leaf and so lies behind it; what hangs on
        // the right covers it. Both are walked even when the leaf itself is out of reach, since
        // their own positions may be near.
        if (leaf->pLChild)
            PaintList(painter, leaf->pLChild, area, eLayer);
        if (IsNear(area, leaf->oPosition))
            PaintLeaf(painter, *leaf, area, eLayer);
        if (leaf->pRChild)
            PaintList(painter, leaf->pRChild, area, eLayer);
    }
}

} // namespace

void KIpotBranch::Clear()
{
    // Leaves are not told of this, so runtime ones must be parked first, or they would still count
    // themselves in a list that has been emptied.
    m_Sides = {};
    m_Objects.clear();
    m_subtreeBBox.reset();
}

void KIpotBranch::SetLine(tagPOINT head, tagPOINT end)
{
    m_oHeadPoint = head;
    m_oEndPoint = end;
}

KIpotBranch::Side& KIpotBranch::SideOf(tagPOINT point)
{
    // A point exactly on the line counts as in front.
    return m_Sides[SM_Relation_PointLine(point, m_oHeadPoint, m_oEndPoint) == RELATION_UP ? kBehind : kInFront];
}

void KIpotBranch::WidenBox(tagPOINT point)
{
    const tagRECT box = m_subtreeBBox.value_or(tagRECT{point.x, point.y, point.x, point.y});
    m_subtreeBBox = tagRECT{std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                            std::max(box.bottom, point.y)};
}

void KIpotBranch::AddBranch(KIpotBuildinObj object)
{
    // The first object gives the branch its line. Later ones with exactly the same plane join it
    // without being tested against that line.
    if (m_Objects.empty() || (object.fAngleXY == m_Objects[0].fAngleXY && object.fNodicalY == m_Objects[0].fNodicalY)) {
        AddAObject(object);
        return;
    }
    tagPOINT cut{};
    switch (SM_Relation_LineLine_CheckCut(object.oPosition, object.oEndPos, m_oHeadPoint, m_oEndPoint, cut)) {
    case RELATION_UP: AddSubBranch(m_Sides[kBehind], object); break;
    case RELATION_DOWN: AddSubBranch(m_Sides[kInFront], object); break;
    case RELATION_ON: AddAObject(object); break;
    case RELATION_CROSS: CutAndAdd(object, cut); break;
    }
}

void KIpotBranch::CutAndAdd(KIpotBuildinObj object, tagPOINT cut)
{
    // The side of the head is read before Clone splits the object at the cut. The piece with the
    // head goes to that side and the rest to the other; a first piece with no width in x is
    // dropped.
    const bool startsInFront = SM_Relation_PointLine(object.oPosition, m_oHeadPoint, m_oEndPoint) == RELATION_DOWN;
    const auto second = object.Clone(cut);
    if (object.oPosition.x != object.oEndPos.x)
        AddSubBranch(m_Sides[startsInFront ? kInFront : kBehind], object);
    if (second)
        AddSubBranch(m_Sides[startsInFront ? kBehind : kInFront], *second);
}

void KIpotBranch::AddSubBranch(Side& side, const KIpotBuildinObj& object)
{
    if (!side.pBranch)
        side.pBranch = std::make_unique<KIpotBranch>(this);
    side.pBranch->AddBranch(object);
}

void KIpotBranch::AddAObject(const KIpotBuildinObj& object)
{
    // The line runs from the leftmost head to the rightmost end: objects from x 100 to 300 and
    // from 250 to 400 make it 100 to 400.
    if (m_Objects.empty() || object.oPosition.x < m_oHeadPoint.x)
        m_oHeadPoint = object.oPosition;
    if (m_Objects.empty() || object.oEndPos.x > m_oEndPoint.x)
        m_oEndPoint = object.oEndPos;
    m_Objects.push_back(object);
    for (KIpotBranch* branch = this; branch; branch = branch->m_pParent) {
        branch->WidenBox(object.oPosition);
        branch->WidenBox(object.oEndPos);
    }
}

void KIpotBranch::AddLeafLine(KIpotBuildinObj& line)
{
    WidenBox(line.oPosition);
    WidenBox(line.oEndPos);
    // A wall is not cut where it crosses the line, but goes whole to the side of its farther end.
    Side& side = m_Sides[RelationOfFartherEnd(line, m_oHeadPoint, m_oEndPoint) == RELATION_UP ? kBehind : kInFront];
    if (side.pBranch)
        side.pBranch->AddLeafLine(line);
    else
        AddLineLeafToList(side.pLeafs, line);
}

void KIpotBranch::AddLeafPoint(KIpotLeaf& leaf)
{
    WidenBox(leaf.oPosition);
    Side& side = SideOf(leaf.oPosition);
    if (side.pBranch)
        side.pBranch->AddLeafPoint(leaf);
    else
        AddPointLeafToList(side.pLeafs, leaf, *this);
}

bool KIpotBranch::TryKeepRuntimePoint(KIpotRuntimeObj& leaf, tagPOINT point)
{
    // The address of the list head identifies the list, so a mismatch means that the leaf now
    // belongs to another. This test and the next change nothing, so on false the leaf is still
    // linked where it was.
    if (&SideOf(point).pLeafs != leaf.ppList)
        return false;
    // The lines further up count too, or a figure would stay behind a house that it has walked round.
    for (KIpotBranch* branch = this; branch->m_pParent; branch = branch->m_pParent) {
        if (branch->m_pParent->SideOf(point).pBranch.get() != branch)
            return false;
    }
    if (!BubbleRuntimeY(leaf, point))
        return false;
    // Without this, Paint would skip the branch, or one above it, once a figure had walked far
    // enough out of the old box.
    for (KIpotBranch* branch = this; branch; branch = branch->m_pParent)
        branch->WidenBox(point);
    return true;
}

void KIpotBranch::RemoveAllRtoLeafs(KIpotLeaf*& parked)
{
    for (Side& side : m_Sides) {
        if (side.pBranch)
            side.pBranch->RemoveAllRtoLeafs(parked);
        ParkRuntimeLeafs(side.pLeafs, parked);
    }
}

void KIpotBranch::Paint(IIpotPainter& painter, const tagRECT& area, IPOT_RENDER_LAYER eLayer) const
{
    if (!m_subtreeBBox || !ReachesPaintArea(*m_subtreeBBox, area))
        return;

    const auto paintSide = [&](const Side& side) {
        if (side.pBranch)
            side.pBranch->Paint(painter, area, eLayer);
        PaintList(painter, side.pLeafs, area, eLayer);
    };
    paintSide(m_Sides[kBehind]);
    // In other layers the planes are passed over, but the runtime leaves on both sides still come
    // in the same order.
    if (eLayer == IPOT_RL_OBJECT) {
        for (const KIpotBuildinObj& object : m_Objects)
            PaintABranchObject(painter, object);
    }
    paintSide(m_Sides[kInFront]);
}
