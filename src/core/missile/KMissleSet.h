/// Hands out the slots of the array Missle. Engine thread.
#pragma once

#include "base/container/KLinkArray.h"
#include "core/missile/KMissle.h"

class KMissleSet {
public:
    /// Frees every slot.
    void Init();
    /// Lists a new missile in the region of a world point. -1 when no slot is free or that region is not loaded.
    int Add(int nSubWorldId, int nPX, int nPY);
    /// Frees a slot that is in use, taking it out of its region's list if it is still there.
    void Remove(int nIndex);

    /// Walks the used slots, newest first, from 0 to 0.
    int GetNextIdx(int nIndex) const { return m_UseIdx.GetNext(nIndex); }
    int GetCount() const { return m_UseIdx.GetCount(); }

private:
    KLinkArray m_FreeIdx;
    KLinkArray m_UseIdx;
};

extern KMissleSet MissleSet;
