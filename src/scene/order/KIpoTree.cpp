/*
 * Holds the root of the ordering tree and passes the work on to it: to the main branch once a tree
 * object has been added, and until then to the default branch with its permanent line. Fell moves
 * the runtime leaves to a parked list, from which StrewRtoLeafs links them into the rebuilt tree.
 */
#include "scene/order/KIpoTree.h"

#include "scene/order/KBuildinObj.h"
#include "scene/order/LeafList.h"

#include <algorithm>

void KIpoTree::Clear()
{
    Fell();
    while (m_pParkedLeafs)
        static_cast<KIpotRuntimeObj*>(m_pParkedLeafs)->Pluck();
}

void KIpoTree::Fell()
{
    // The runtime leaves must be taken out before the branches that hold their lists are
    // destroyed.
    if (m_pMainBranch)
        m_pMainBranch->RemoveAllRtoLeafs(m_pParkedLeafs);
    m_DefaultBranch.RemoveAllRtoLeafs(m_pParkedLeafs);
    m_pMainBranch.reset();
    m_DefaultBranch.Clear();
    m_nNumBioLights = 0;
}

void KIpoTree::SetPermanentBranchPos(int nLeftX, int nRightX, int y)
{
    constexpr int kFallbackLength = 2048;
    // A line without length has no sides, so 500 and 500 become 500 to 2548.
    if (nLeftX == nRightX)
        nRightX += kFallbackLength;
    m_DefaultBranch.SetLine({std::min(nLeftX, nRightX), y}, {std::max(nLeftX, nRightX), y});
}

void KIpoTree::AddBranch(const KIpotBuildinObj& object)
{
    if (!m_pMainBranch)
        m_pMainBranch = std::make_unique<KIpotBranch>();
    m_pMainBranch->AddBranch(object);
}

void KIpoTree::AddLeafPoint(KIpotLeaf& leaf)
{
    // Linking a leaf twice would close its list into a ring.
    if (leaf.IsRuntime())
        static_cast<KIpotRuntimeObj&>(leaf).Pluck();
    Root().AddLeafPoint(leaf);
}

void KIpoTree::StrewRtoLeafs()
{
    // AddLeafPoint plucks the leaf first, which moves the head of the parked list on and ends the
    // loop.
    while (m_pParkedLeafs)
        AddLeafPoint(*m_pParkedLeafs);
}

bool KIpoTree::TryKeepRuntimePoint(KIpotRuntimeObj& leaf, int x, int y)
{
    if (leaf.pParentLeaf)
        return KIpotTryKeepNested(leaf, {x, y});
    return leaf.pParentBranch && leaf.pParentBranch->TryKeepRuntimePoint(leaf, {x, y});
}

void KIpoTree::Paint(IIpotPainter& painter, const tagRECT& area, IPOT_RENDER_LAYER eLayer)
{
    Root().Paint(painter, area, eLayer);
}

void KIpoTree::AddBuildinLight(std::span<const KBuildInLightInfo> lights)
{
    m_nNumBioLights += lights.size();
}
