/*
 * Fills a cache for each sort of appearance data on first demand. Character types become
 * KNpcResNode objects keyed by name, while meshes are read from tab files row by row, with
 * g_NpcKindFileORVO2 naming the file or model for a kind. Init must come first, because the nodes
 * take their action numbering from the two name tables it loads. A table that fails to load is not
 * remembered, so a later call reads it again. Pointers into the maps stay valid while other
 * entries are added.
 */
#include "core/npc/KNpcResList.h"

#include "base/text/Literals.h"
#include "core/shell/KCore.h"
#include "scene/draw/W9Client.h"

KNpcResList g_NpcResList;

namespace {

/// Columns of the 3-D kind table.
enum KindColumn { kKindName = 1, kModelFolder = 3, kHeadTable = 7, kBodyTable, kLegTable, kHorseTable };

constexpr size_t kMeshNameSize = 36;
constexpr size_t kMeshTableNameSize = 64;
constexpr size_t kKindNameSize = 16;
constexpr size_t kModelFileSize = 32;

/// A mesh and, in the next column, its material.
CMeshRow ReadMeshRow(const KTabFile& table, int nRow, int nColumn, size_t nameSize)
{
    return {table.GetString(nRow, nColumn, "", nameSize), table.GetString(nRow, nColumn + 1, "", nameSize)};
}

// Columns 2 and 3 hold the body mesh and material, 4 the animation file, 6 and 8 the weapon
// sockets, each followed by the weapon's name. dwActionName stays empty until BindAnimations sizes
// it.
VNpcModel ReadModel(const KTabFile& models, int nRow, const std::string& folder)
{
    const auto file = [&](int nColumn) { return folder + '\\' + models.GetString(nRow, nColumn, "", kModelFileSize); };
    const auto weapon = [&](int nColumn) {
        // An empty cell names no weapon, whatever row of the weapon table may be empty too.
        const std::string_view name = models.GetCell(nRow, nColumn + 1);
        return VNpcModel::Weapon{models.GetString(nRow, nColumn),
                                 name.empty() ? -1 : g_WeaponResFileORVO2.FindRow(name)};
    };
    return {.body = {file(2), file(3)}, .szAni = file(4), .weapons = {weapon(6), weapon(8)}, .dwActionName = {}};
}

} // namespace

bool KNpcResList::Init()
{
    m_PosOffsetFile.Load(R"(\Settings\npcres\npcposoffset.txt)");
    m_ExShadowFile.Load(R"(\Settings\npcres\npcexshadow.txt)");
    if (!m_cActionName.Init("动作编号表.txt"_gbk, true) || !m_cNpcAction.Init("npc动作表.txt"_gbk, false) ||
        !m_cStateTable.Init() || !m_cMenuState.Init())
        return false;

    // Only the mesh caches are dropped. m_Nodes is left alone, so node pointers handed out earlier
    // survive a second Init.
    m_mapPHeadRowList.clear();
    m_mapPBodyRowList.clear();
    m_mapPLegRowList.clear();
    m_mapPHorseRowList.clear();
    m_mapPWeaponList.clear();
    m_mapNpcList.clear();
    return m_cAniTable.Init(false) && m_cAniHTable.Init(true);
}

const KNpcResNode* KNpcResList::AddNpcRes(std::string_view npcName)
{
    if (const KNpcResNode* pKnown = FindNpcRes(npcName))
        return pKnown;
    // The node is built outside the map and moved in only after its Init succeeds, so a
    // half-filled node is never found under its name.
    auto pNode = std::make_unique<KNpcResNode>();
    if (!pNode->Init(npcName, m_cActionName, m_cNpcAction))
        return nullptr;
    return m_Nodes.emplace(npcName, std::move(pNode)).first->second.get();
}

const KNpcResNode* KNpcResList::FindNpcRes(std::string_view npcName) const
{
    const auto found = m_Nodes.find(npcName);
    return found != m_Nodes.end() ? found->second.get() : nullptr;
}

const CMeshRow* KNpcResList::LoadHeadMeshRow(int nKindRow, int nRow)
{
    return LoadMeshRow(m_mapPHeadRowList[nKindRow], nKindRow, kHeadTable, nRow);
}

const CMeshRow* KNpcResList::LoadBodyMeshRow(int nKindRow, int nRow)
{
    return LoadMeshRow(m_mapPBodyRowList[nKindRow], nKindRow, kBodyTable, nRow);
}

const CMeshRow* KNpcResList::LoadLegMeshRow(int nKindRow, int nRow)
{
    return LoadMeshRow(m_mapPLegRowList[nKindRow], nKindRow, kLegTable, nRow);
}

const CMeshRow* KNpcResList::LoadHorseMeshRow(int nKindRow, int nRow)
{
    return LoadMeshRow(m_mapPHorseRowList, nKindRow, kHorseTable, nRow);
}

const CMeshRow2& KNpcResList::LoadWeaponMeshRow(int nRow)
{
    // try_emplace looks up and inserts in one step, and bNew tells whether the row still has to be
    // read. Left is columns 2 and 3, right is 5 and 6.
    const auto [entry, bNew] = m_mapPWeaponList.try_emplace(nRow);
    if (bNew) {
        entry->second = {ReadMeshRow(g_WeaponResFileORVO2, nRow, 2, SPR_NAME_SIZE),
                         ReadMeshRow(g_WeaponResFileORVO2, nRow, 5, SPR_NAME_SIZE)};
    }
    return entry->second;
}

const VNpcModel* KNpcResList::LoadNpcMeshRow(int nNpcKindRow)
{
    if (const auto known = m_mapNpcList.find(nNpcKindRow); known != m_mapNpcList.end())
        return &known->second;
    KTabFile models;
    models.Load(NpcResFile("普通npc资源ORVO2.txt"_gbk));
    const int nRow = models.FindRow(g_NpcKindFileORVO2.GetString(nNpcKindRow, kKindName, "", kKindNameSize));
    if (nRow < 1)
        return nullptr;
    VNpcModel model = ReadModel(models, nRow, g_NpcKindFileORVO2.GetString(nNpcKindRow, kModelFolder));
    // The model enters the cache only with its animations bound; one without animations is rebuilt
    // from the files at each call.
    return BindAnimations(model) ? &(m_mapNpcList[nNpcKindRow] = std::move(model)) : nullptr;
}

const CMeshRow* KNpcResList::LoadMeshRow(MeshRows& cache, int nKindRow, int nTableColumn, int nRow)
{
    if (const auto known = cache.find(nRow); known != cache.end())
        return &known->second;
    KTabFile table;
    if (!table.Load(NpcResFile(g_NpcKindFileORVO2.GetString(nKindRow, nTableColumn, "", kMeshTableNameSize))))
        return nullptr;
    // Only this row is kept, so each new row loads the table again. nRow is the table row itself,
    // with no shift for a heading.
    return &(cache[nRow] = ReadMeshRow(table, nRow, 2, kMeshNameSize));
}

bool KNpcResList::BindAnimations(VNpcModel& model) const
{
    uint32_t uNameId = 0;
    const uint32_t dwNumAni = W9Client::GetAnimationNum(model.szAni, uNameId);
    model.dwActionName.resize(static_cast<size_t>(m_cNpcAction.GetActionCount()));
    // Backwards, so that of two animations with one id the earlier stays.
    for (uint32_t dwAni = dwNumAni; dwAni-- > 0;) {
        const uint32_t dwId = W9Client::GetAnimationActionID(model.szAni, uNameId, dwAni);
        // There is no break, since one animation may serve several actions. If animations 1 and 4
        // both fit an action, 4 is written first and 1 then replaces it.
        for (int nAction = 0; nAction < m_cNpcAction.GetActionCount(); ++nAction) {
            if (m_cNpcAction.HasAnimation(nAction, dwId))
                model.dwActionName[nAction] = dwAni;
        }
    }
    return dwNumAni > 0 && !model.dwActionName.empty();
}
