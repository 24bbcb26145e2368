/// One node of the ordering tree: a line across the map, the walls that stand on it, and on each side of it either a
/// further branch or a list of leaves. Engine thread.
#pragma once

#include "scene/order/KIpotLeaf.h"

#include <array>
#include <memory>
#include <vector>

class IIpotPainter;

class KIpotBranch {
public:
    explicit KIpotBranch(KIpotBranch* parent = nullptr) : m_pParent(parent) {}
    /// Leaves and sub-branches point at their branch.
    KIpotBranch(const KIpotBranch&) = delete;
    KIpotBranch& operator=(const KIpotBranch&) = delete;

    /// Forgets everything but the line. Runtime leaves must have been removed.
    void Clear();
    void SetLine(tagPOINT head, tagPOINT end);

    /// The first object sets the line. All of them must come before any leaf.
    void AddBranch(KIpotBuildinObj object);
    void AddLeafLine(KIpotBuildinObj& line);
    void AddLeafPoint(KIpotLeaf& leaf);
    /// For a leaf that one of this branch's own lists holds.
    bool TryKeepRuntimePoint(KIpotRuntimeObj& leaf, tagPOINT point);
    void RemoveAllRtoLeafs(KIpotLeaf*& parked);

    void Paint(IIpotPainter& painter, const tagRECT& area, IPOT_RENDER_LAYER eLayer) const;

private:
    struct Side {
        std::unique_ptr<KIpotBranch> pBranch;
        KIpotLeaf* pLeafs = nullptr;
    };
    enum { kBehind, kInFront };

    Side& SideOf(tagPOINT point);
    void AddAObject(const KIpotBuildinObj& object);
    void AddSubBranch(Side& side, const KIpotBuildinObj& object);
    void CutAndAdd(KIpotBuildinObj object, tagPOINT cut);
    void WidenBox(tagPOINT point);

    KIpotBranch* m_pParent;
    std::array<Side, 2> m_Sides;
    tagPOINT m_oHeadPoint{};
    tagPOINT m_oEndPoint{};
    /// Copies, so that a cut never shortens the region's own leaf, which the next rebuild needs whole.
    std::vector<KIpotBuildinObj> m_Objects;
    /// Around every point that was ever put into this branch or below it.
    std::optional<tagRECT> m_subtreeBBox;
};
