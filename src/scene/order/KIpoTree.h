/// The object ordering tree, which decides what on the map stands in front of what. Tree objects (the planes of
/// houses) part the map recursively, and are cut in two where they cross; in each part, walls and points are listed
/// by y, with the points near a wall nested behind it or in front of it.
///
/// It is built in this order: Fell, SetPermanentBranchPos, every AddBranch, every AddLeafLine (longest first), every
/// fixed AddLeafPoint, StrewRtoLeafs. Between rebuilds only runtime leaves come, move and go. Fixed leaves must stay
/// alive until the next Fell or Clear. Engine thread.
#pragma once

#include "scene/order/KIpotBranch.h"

#include <span>

struct KBuildInLightInfo;

class KIpoTree {
public:
    /// Empties the tree; its runtime leaves are left unlinked.
    void Clear();
    /// Empties the tree, and parks its runtime leaves for StrewRtoLeafs.
    void Fell();
    /// The line that parts a map without tree objects.
    void SetPermanentBranchPos(int nLeftX, int nRightX, int y);

    void AddBranch(const KIpotBuildinObj& object);
    void AddLeafLine(KIpotBuildinObj& line) { Root().AddLeafLine(line); }
    void AddLeafPoint(KIpotLeaf& leaf);
    void StrewRtoLeafs();

    /// Moves a leaf within its list, which is cheap. On false the caller must pluck it and add it again.
    bool TryKeepRuntimePoint(KIpotRuntimeObj& leaf, int x, int y);
    void PluckRto(KIpotRuntimeObj& leaf) { leaf.Pluck(); }

    /// Fixed objects are painted only in IPOT_RL_OBJECT. `area` is in map units.
    void Paint(IIpotPainter& painter, const tagRECT& area, IPOT_RENDER_LAYER eLayer);

    // The scene is drawn unlit: these describe the place's light, and change nothing that is ordered or painted.
    void AddBuildinLight(std::span<const KBuildInLightInfo> lights);
    void EnableBioLights(bool bEnable) { m_bBioLights = bEnable; }
    void EnableDynamicLights(bool bEnable) { m_bDynamicLights = bEnable; }

    bool m_bIsIndoor = false;
    bool m_bBioLights = false;
    bool m_bDynamicLights = false;
    size_t m_nNumBioLights = 0;
    int m_nLeftTopX = 0;
    int m_nLeftTopY = 0;
    int m_nCurrentTime = 0; ///< minutes of the day

private:
    KIpotBranch& Root() { return m_pMainBranch ? *m_pMainBranch : m_DefaultBranch; }

    std::unique_ptr<KIpotBranch> m_pMainBranch;
    KIpotBranch m_DefaultBranch;
    KIpotLeaf* m_pParkedLeafs = nullptr;
};
