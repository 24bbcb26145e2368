/*
 * Keeps the list as a ring through entry 0, so inserting and removing need no special case for the
 * ends or an empty list.
 */
#include "base/container/KLinkArray.h"

#include <algorithm>

void KLinkArray::Init(int nSize)
{
    pNode.assign(static_cast<size_t>(std::max(nSize, 0)), {});
    nCount = 0;
}

void KLinkArray::InitFull(int nSize)
{
    Init(nSize);
    // Each insertion goes first, so size 4 inserts 3, 2, 1 and reads 1, 2, 3.
    for (int index = nSize - 1; index > 0; --index)
        Insert(index);
}

bool KLinkArray::Contains(int nIdx) const
{
    // The first index has 0 as its previous, just like an unlisted one; only the head's next tells
    // them apart.
    return nIdx != 0 && (GetPrev(nIdx) != 0 || GetNext(0) == nIdx);
}

void KLinkArray::Insert(int nIdx)
{
    if (nIdx == 0 || !IsInRange(nIdx) || Contains(nIdx))
        return;
    const int first = GetNext(0);
    At(nIdx) = {.nPrev = 0, .nNext = first};
    At(first).nPrev = nIdx;
    At(0).nNext = nIdx;
    ++nCount;
}

void KLinkArray::Remove(int nIdx)
{
    if (!Contains(nIdx))
        return;
    const KLinkNode node = At(nIdx);
    At(node.nPrev).nNext = node.nNext;
    At(node.nNext).nPrev = node.nPrev;
    At(nIdx) = {};
    --nCount;
}
