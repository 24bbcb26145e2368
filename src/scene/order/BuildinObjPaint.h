/// Turns the map's fixed objects into drawing records, and steps their animations. Engine thread.
#pragma once

#include "base/math/Geometry.h"

class IIpotPainter;
struct KBuildinObj;
struct KIpotBuildinObj;

/// A picture may reach this far from the points by which its object is ordered.
inline constexpr int kPaintMargin = 800;

constexpr bool ReachesPaintArea(const tagRECT& box, const tagRECT& area)
{
    return box.right >= area.left - kPaintMargin && box.left <= area.right + kPaintMargin &&
           box.bottom >= area.top - kPaintMargin && box.top <= area.bottom + kPaintMargin;
}

/// A point or line object.
void PaintABuildinObject(IIpotPainter& painter, const KIpotBuildinObj& object, const tagRECT& area);
/// A tree object, or the part of one that a cut left.
void PaintABranchObject(IIpotPainter& painter, const KIpotBuildinObj& object);
/// An object that is painted over all figures, such as a roof.
void PaintAboveHeadObj(IIpotPainter& painter, KBuildinObj& record, const tagRECT& area);

void BuildinObjNextFrame(KBuildinObj& record);
