/// The leaves of the object ordering tree: the map's fixed objects and the game's moving ones. Leaves are chained in
/// painting order, and a wall carries two lists of its own for what stands behind and in front of it. The tree links
/// leaves but never owns them. Engine thread.
#pragma once

#include "base/math/Geometry.h"

#include <optional>

class KIpotBranch;
struct KBuildinObj;

enum IPOT_RENDER_LAYER {
    IPOT_RL_COVER_GROUND = 1,
    IPOT_RL_OBJECT = 2,
    IPOT_RL_INFRONTOF_ALL = 4,
    IPOT_RL_LIGHT_PROP = 8, ///< never painted
};

enum IPOTLEAF_TYPE { IPOTL_T_BUILDIN_OBJ, IPOTL_T_RUNTIME_OBJ };

struct KIpotLeaf {
    explicit KIpotLeaf(IPOTLEAF_TYPE type) : eLeafType(type) {}

    bool IsRuntime() const { return eLeafType == IPOTL_T_RUNTIME_OBJ; }

    IPOTLEAF_TYPE eLeafType;
    tagPOINT oPosition{}; ///< the sort point, or the first end of a line
    KIpotLeaf* pBrother = nullptr;
    KIpotLeaf* pAheadBrother = nullptr;
    KIpotLeaf* pLChild = nullptr; ///< painted before this leaf
    KIpotLeaf* pRChild = nullptr; ///< painted after it
};

struct KIpotBuildinObj : KIpotLeaf {
    KIpotBuildinObj() : KIpotLeaf(IPOTL_T_BUILDIN_OBJ) {}
    /// Takes its place from the record, which must outlive it.
    explicit KIpotBuildinObj(KBuildinObj& record);

    bool IsWall() const;
    /// Cuts the object, which keeps its first part, and answers the second. A cut at its end x changes nothing.
    std::optional<KIpotBuildinObj> Clone(tagPOINT cut);

    tagPOINT oEndPos{};
    /// Tree objects with exactly equal values lie in one plane.
    float fAngleXY = 0;
    float fNodicalY = 0;
    bool bImgPart = false;       ///< covers only a part of its record's picture
    KBuildinObj* pBio = nullptr; ///< without a record the leaf is a point that draws nothing
};

struct KIpotRuntimeObj : KIpotLeaf {
    KIpotRuntimeObj() : KIpotLeaf(IPOTL_T_RUNTIME_OBJ) {}

    /// In the tree, or parked while it is rebuilt.
    bool IsLinked() const { return ppList != nullptr; }
    /// Unlinks the leaf from wherever it is.
    void Pluck();

    uint32_t uGenre = 0;
    int nId = 0;
    int nPositionZ = 0;
    int eLayerParam = 0; ///< IPOT_RENDER_LAYER bits
    int bDrawVid = 0;

    KIpotLeaf** ppList = nullptr; ///< the head of the list that holds the leaf
    /// Who owns that list: a branch or a wall; neither while the leaf is parked.
    KIpotBranch* pParentBranch = nullptr;
    KIpotBuildinObj* pParentLeaf = nullptr;
    /// The first fixed leaf after this one, so that searches jump over a crowd.
    KIpotBuildinObj* pNextBuildin = nullptr;
};
