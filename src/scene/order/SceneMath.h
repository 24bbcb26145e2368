/// On which side of a wall line a point or a segment lies, in map pixels with y growing downward. A point within a few
/// pixels of a line counts as lying on it. No coordinates overflow them. Any thread may call them.
#pragma once

#include "base/math/Geometry.h"

enum RELATION_ENUM {
    RELATION_UP, ///< on the side of smaller y: behind the line
    RELATION_ON,
    RELATION_DOWN,
    RELATION_CROSS,
};

/// Whole pixels from `Point` to the line through `lp1` and `lp2`; 0 when those two coincide.
int SM_Distance_PointLine(tagPOINT Point, tagPOINT lp1, tagPOINT lp2);

RELATION_ENUM SM_Relation_PointLine(tagPOINT Point, tagPOINT lp1, tagPOINT lp2);

/// The segment `lp11`-`lp12` against the line through `lp21` and `lp22`. A segment with one end on the line takes the
/// side of its other end. Only RELATION_CROSS sets `poi`, to the crossing.
RELATION_ENUM SM_Relation_LineLine_CheckCut(tagPOINT lp11, tagPOINT lp12, tagPOINT lp21, tagPOINT lp22, tagPOINT& poi);
