/// What all appearances share: the tables of every character type in use, built on first demand and kept for good, the
/// action names, the state and menu pictures, and the rows of the mesh tables. Engine thread.
#pragma once

#include "core/npc/KNpcResNode.h"
#include "core/npc/NpcResTables.h"
#include "core/player/KPlayerMenuState.h"

#include <map>
#include <memory>

struct CMeshRow {
    std::string szMesh;
    std::string szMat;
};

/// A weapon.
struct CMeshRow2 {
    CMeshRow left;
    CMeshRow right;
};

/// An NPC that is one model.
struct VNpcModel {
    struct Weapon {
        std::string szSocket;
        int nRow = -1; ///< of the weapon table
    };

    CMeshRow body;
    std::string szAni;
    std::array<Weapon, 2> weapons;
    /// For each NPC action the number of its animation; 0 when it has none.
    std::vector<uint32_t> dwActionName;
};

class KNpcResList {
public:
    /// The rows of the 3-D kind table that are assembled from parts.
    static constexpr int kFirstBodyRow = 2;
    static constexpr int kLastBodyRow = 5;

    /// Stops at the first table that is missing.
    bool Init();

    /// Null when the type cannot be built; a later call tries again.
    const KNpcResNode* AddNpcRes(std::string_view npcName);
    const KNpcResNode* FindNpcRes(std::string_view npcName) const;

    // Mesh rows are valid until the next Init.
    /// Null when the kind's mesh table is missing.
    const CMeshRow* LoadHeadMeshRow(int nKindRow, int nRow);
    const CMeshRow* LoadBodyMeshRow(int nKindRow, int nRow);
    const CMeshRow* LoadLegMeshRow(int nKindRow, int nRow);
    /// All kinds share the rows that the first of them read.
    const CMeshRow* LoadHorseMeshRow(int nKindRow, int nRow);
    const CMeshRow2& LoadWeaponMeshRow(int nRow);
    /// Null for an unknown model, and for one without animations.
    const VNpcModel* LoadNpcMeshRow(int nNpcKindRow);

    CActionName m_cActionName;
    CActionName m_cNpcAction;
    CStateMagicTable m_cStateTable;
    KPlayerMenuStateGraph m_cMenuState;
    CAniTable m_cAniTable;
    CAniTable m_cAniHTable;
    /// Optional, both by character type: the shift of the whole figure, and the types that have no shadow.
    KTabFile m_PosOffsetFile;
    KTabFile m_ExShadowFile;

private:
    using MeshRows = std::map<int, CMeshRow>;

    static const CMeshRow* LoadMeshRow(MeshRows& cache, int nKindRow, int nTableColumn, int nRow);
    bool BindAnimations(VNpcModel& model) const;

    std::map<std::string, std::unique_ptr<KNpcResNode>, std::less<>> m_Nodes;
    // By kind row.
    std::map<int, MeshRows> m_mapPHeadRowList;
    std::map<int, MeshRows> m_mapPBodyRowList;
    std::map<int, MeshRows> m_mapPLegRowList;
    std::map<int, VNpcModel> m_mapNpcList;
    MeshRows m_mapPHorseRowList;
    std::map<int, CMeshRow2> m_mapPWeaponList;
};

extern KNpcResList g_NpcResList;
