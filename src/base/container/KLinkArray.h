// A linked list of the indices 1 to size - 1, kept in an array: the free list or the used list of an object table.
// The order is behaviour, since slot numbers follow it: the index inserted last comes first. One thread at a time.
//
//     for (int index = used.GetNext(0); index != 0; index = used.GetNext(index))
#pragma once

#include <cstddef>
#include <vector>

struct KLinkNode {
    int nPrev = 0;
    int nNext = 0;
};

class KLinkArray {
public:
    /// Makes an empty list.
    void Init(int nSize);
    /// Makes a free list, which reads 1, 2, 3 and so on.
    void InitFull(int nSize);
    /// Puts the index first. An index that is 0, out of range or already in the list is ignored.
    void Insert(int nIdx);
    /// An index that is not in the list is ignored. A walk must take its successor before it removes an index.
    void Remove(int nIdx);
    bool Contains(int nIdx) const;

    /// Index 0 is the head: its next is the first index and its previous the last. 0 ends a walk.
    int GetNext(int nIdx) const { return GetNode(nIdx).nNext; }
    int GetPrev(int nIdx) const { return GetNode(nIdx).nPrev; }
    KLinkNode GetNode(int nIdx) const { return IsInRange(nIdx) ? pNode[static_cast<size_t>(nIdx)] : KLinkNode{}; }
    int GetCount() const { return nCount; }

private:
    bool IsInRange(int nIdx) const { return static_cast<size_t>(nIdx) < pNode.size(); }
    KLinkNode& At(int nIdx) { return pNode[static_cast<size_t>(nIdx)]; }

    std::vector<KLinkNode> pNode;
    int nCount = 0;
};
