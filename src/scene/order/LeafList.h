/// The rules that keep one list of leaves in painting order. For the ordering tree's own use. Engine thread.
#pragma once

#include "scene/order/KIpotLeaf.h"
#include "scene/order/SceneMath.h"

void UnlinkLeaf(KIpotLeaf*& list, KIpotLeaf& leaf);

/// The side of the line `from`-`to` on which the farther end of `line` lies.
RELATION_ENUM RelationOfFartherEnd(const KIpotBuildinObj& line, tagPOINT from, tagPOINT to);

void AddLineLeafToList(KIpotLeaf*& list, KIpotBuildinObj& line);
/// Nests the leaf under the wall that it stands at, if any, and inserts it by its y. `branch` owns the list.
void AddPointLeafToList(KIpotLeaf*& list, KIpotLeaf& leaf, KIpotBranch& branch);

/// Moves the leaf to `point` and past its moving neighbours. False when a fixed leaf is in its way; it stays linked.
bool BubbleRuntimeY(KIpotRuntimeObj& leaf, tagPOINT point);
/// The same for a leaf under a wall; also false when the point is no longer near that wall.
bool KIpotTryKeepNested(KIpotRuntimeObj& leaf, tagPOINT point);

/// Moves every runtime leaf of the list, and of the lists nested in it, to the front of `parked`.
void ParkRuntimeLeafs(KIpotLeaf* list, KIpotLeaf*& parked);
