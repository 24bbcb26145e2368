/*
 * Turns one row of the 3-D kind table into a set of mesh slots and draws them in a given pose. The
 * constructor settles which of two forms is used: an ordinary row loads one finished model with
 * its weapons, while any other row notes its folders and waits for the style loaders to fill the
 * slots. Draw then chooses animations, binds weapons to the sockets of their holder and sends the
 * slots out in one batch. All of it works on m_MeshInfo, where each file name is kept together
 * with the id made from it.
 */
#include "core/npc/KNpcMesh.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "core/npc/Direction.h"
#include "core/shell/KCore.h"
#include "scene/draw/W9Client.h"

#include <fmt/format.h>

namespace {

/// Columns of the 3-D kind table.
enum KindColumn { kModelType = 2, kFolder, kStature = 5, kSizePercent, kAniFolder = 11, kHorseAniFolder = 14 };

// Scale of a model whose table size is 100 percent.
constexpr float kFullSizeScale = 0.8f;
constexpr size_t kFolderSize = 32;
constexpr float kDegreesPerStep = 360.0f / MAX_NPC_DIR;

bool IsOrdinaryNpcType(std::string_view type)
{
    // The word for "ordinary" in GBK, after two wrong changes of code page: that is how the tables hold it.
    return type == "\xC3\x83\xC2\x86\xC3\x83\xC2\x95\xC3\x83\xC2\x8D\xC3\x82\xC2\xA8npc";
}

// The id is worked out again only when the name changes, which matters because assembled bodies
// come through here for every slot on each draw.
void SetAnimation(TESKMeshInfo& mesh, std::string_view name)
{
    if (FieldText(mesh.szAni) == name)
        return;
    SetField(mesh.szAni, name);
    mesh.uNameId3 = g_Name2IdLow(name);
}

/// A style's row in a mesh table; styles come from the server, and may be anything.
int RowOf(int nStyle)
{
    // Style 1 is row 2. The largest int is lowered by one first, so the addition cannot overflow.
    return std::min(nStyle, INT_MAX - 1) + 1;
}

} // namespace

KNpcMesh::KNpcMesh(int nKindRow) : m_nKindRow(nKindRow)
{
    const KTabFile& kinds = g_NpcKindFileORVO2;
    const int nPercent = kinds.GetInteger(nKindRow, kSizePercent);
    for (TESKMeshInfo& mesh : m_MeshInfo) {
        mesh.nImagePos = mesh.nImagePos2 = mesh.nImagePos3 = -1;
        // A size of 50 gives 0.4 and 100 gives 0.8. A size of 0 counts as not given and leaves the
        // scale at 1, not 0.8.
        mesh.fScaleX = mesh.fScaleY = mesh.fScaleZ = nPercent ? static_cast<float>(nPercent) / 100 * kFullSizeScale : 1;
    }
    m_bAssembled = !IsOrdinaryNpcType(kinds.GetCell(nKindRow, kModelType));
    if (!m_bAssembled) {
        LoadModel();
        return;
    }
    m_szResPath = kinds.GetString(nKindRow, kFolder, "", kFolderSize);
    m_szAniPath = kinds.GetString(nKindRow, kAniFolder, "", kFolderSize);
    m_szHorseAniPath = kinds.GetString(nKindRow, kHorseAniFolder, "", kFolderSize);
}

int KNpcMesh::GetStature() const
{
    return g_NpcKindFileORVO2.GetInteger(m_nKindRow, kStature);
}

bool KNpcMesh::LoadHelmMeshRow(int nStyle)
{
    if (!TakesStyles())
        return false;
    // Style 0 or a missing row empties the slot, so an old helm does not stay on.
    return SetBodyPart(kHead, nStyle > 0 ? g_NpcResList.LoadHeadMeshRow(m_nKindRow, RowOf(nStyle)) : nullptr);
}

// A style of 0 or less leaves the present body and legs alone, where the other loaders empty their
// slots.
bool KNpcMesh::LoadBodyMeshRow(int nStyle)
{
    if (!TakesStyles() || nStyle <= 0)
        return false;
    // Cleared first, so that the legs of the previous armour do not remain when a lookup below
    // fails.
    SetMesh(kLegs, {});
    if (!SetBodyPart(kBody, g_NpcResList.LoadBodyMeshRow(m_nKindRow, RowOf(nStyle))))
        return false;
    KTabFile bodyToLeg;
    // The first body row reads file number 1, the next one number 2. The table is loaded anew on
    // each call.
    bodyToLeg.Load(fmt::format(R"(\Settings\npcres\body2leg{}.txt)", m_nKindRow - KNpcResList::kFirstBodyRow + 1));
    const int nLegRow = bodyToLeg.GetInteger(RowOf(nStyle), 2);
    // A leg row of 1 or less means no legs. The result is then false although the body has already
    // been put on.
    return nLegRow > 1 && SetBodyPart(kLegs, g_NpcResList.LoadLegMeshRow(m_nKindRow, nLegRow));
}

bool KNpcMesh::LoadWeaponMeshRow(int nStyle)
{
    if (!TakesStyles())
        return false;
    // Weapon rows depend on the style alone, not on the kind, and their file names are used
    // without the kind's folder in front.
    const CMeshRow2 weapon = nStyle > 0 ? g_NpcResList.LoadWeaponMeshRow(RowOf(nStyle)) : CMeshRow2{};
    SetMesh(kLeftWeapon, weapon.left);
    SetMesh(kRightWeapon, weapon.right);
    return nStyle > 0;
}

bool KNpcMesh::LoadHorseMeshRow(int nStyle)
{
    if (!TakesStyles())
        return false;
    return SetBodyPart(kHorse, nStyle > 0 ? g_NpcResList.LoadHorseMeshRow(m_nKindRow, RowOf(nStyle)) : nullptr);
}

void KNpcMesh::Draw(const Pose& pose)
{
    // Begin and end must stay paired, so nothing between them may return early.
    g_W9Client->BeginMeshBatch();
    if (m_bAssembled)
        DrawAssembled(pose);
    else if (m_Model)
        DrawModel(pose);
    g_W9Client->EndMeshBatch();
}

void KNpcMesh::LoadModel()
{
    const VNpcModel* pModel = g_NpcResList.LoadNpcMeshRow(m_nKindRow);
    // Without a model m_Model stays empty, and Draw then sends nothing.
    if (!pModel)
        return;
    // A copy, so that drawing does not rely on the entry in the list.
    m_Model = *pModel;
    SetMesh(kModel, pModel->body);
    SetAnimation(m_MeshInfo[kModel], pModel->szAni);
    if (const int nRow = pModel->weapons[0].nRow; nRow > 0)
        SetMesh(kLeftWeapon, g_NpcResList.LoadWeaponMeshRow(nRow).left);
    if (const int nRow = pModel->weapons[1].nRow; nRow > 0)
        SetMesh(kRightWeapon, g_NpcResList.LoadWeaponMeshRow(nRow).right);
}

// The single model lives in the same slot as the head, so loading a helm onto it would replace the
// model itself. The range of rows includes both ends.
bool KNpcMesh::TakesStyles() const
{
    return m_bAssembled && m_nKindRow >= KNpcResList::kFirstBodyRow && m_nKindRow <= KNpcResList::kLastBodyRow;
}

// Names and ids change together here. An empty row empties the slot, which Bind recognises by the
// empty mesh name.
void KNpcMesh::SetMesh(Slot slot, const CMeshRow& files)
{
    TESKMeshInfo& mesh = m_MeshInfo[slot];
    SetField(mesh.szMesh, files.szMesh);
    SetField(mesh.szMat, files.szMat);
    mesh.uNameId = g_Name2IdLow(files.szMesh);
    mesh.uNameId2 = g_Name2IdLow(files.szMat);
}

bool KNpcMesh::SetBodyPart(Slot slot, const CMeshRow* pFiles)
{
    SetMesh(slot,
            pFiles ? CMeshRow{m_szResPath + '\\' + pFiles->szMesh, m_szResPath + '\\' + pFiles->szMat} : CMeshRow{});
    return pFiles != nullptr;
}

// Fastens one slot's mesh to a socket on another. An empty slot gives false without asking the
// client, and callers take false as the sign not to draw it.
bool KNpcMesh::Bind(Slot holder, Slot held, std::string_view socket)
{
    TESKMeshInfo& des = m_MeshInfo[holder];
    TESKMeshInfo& src = m_MeshInfo[held];
    return src.szMesh[0] != '\0' &&
           g_W9Client->BindMesh(FieldText(des.szMesh), des.uNameId, FieldText(src.szMesh), src.uNameId, socket);
}

void KNpcMesh::DrawSlot(Slot slot, const Pose& pose, uint32_t dwAniNum)
{
    TESKMeshInfo& mesh = m_MeshInfo[slot];
    mesh.Position = pose.position;
    mesh.Color.Color_dw = pose.uColor;
    mesh.dwAniNum = dwAniNum;
    mesh.fPercent = pose.fPercent;
    // Directions divide the full circle evenly, so MAX_NPC_DIR / 4 steps are 90 degrees.
    mesh.fRotateY = static_cast<float>(pose.nDir) * kDegreesPerStep;
    g_W9Client->DrawMesh(mesh);
}

void KNpcMesh::DrawModel(const Pose& pose)
{
    const std::vector<uint32_t>& animations = m_Model->dwActionName;
    // An action outside the model's list falls back to animation 0.
    const uint32_t dwAniNum = pose.nDoing >= 0 && pose.nDoing < std::ssize(animations) ? animations[pose.nDoing] : 0;
    DrawSlot(kModel, pose, dwAniNum);
    for (const Slot slot : {kLeftWeapon, kRightWeapon}) {
        // The left weapon uses entry 0 and the right one entry 1, and each plays the animation
        // number of the model.
        if (Bind(kModel, slot, m_Model->weapons[slot - kLeftWeapon].szSocket))
            DrawSlot(slot, pose, dwAniNum);
    }
}

void KNpcMesh::DrawAssembled(const Pose& pose)
{
    // An action without a behaviour in the table has no animation file to name, and is not drawn.
    if (pose.nDoing >= cdo_none || !ChooseAnimation(pose))
        return;
    // The weapon stays hidden while sitting, although it is bound all the same.
    const bool bArmed = Bind(kBody, kRightWeapon, "s_hr") && pose.nDoing != cdo_sit;
    if (pose.bRideHorse)
        DrawSlot(kHorse, pose, 0);
    for (const Slot slot : {kLegs, kBody, kHead})
        DrawSlot(slot, pose, 0);
    if (bArmed)
        DrawSlot(kRightWeapon, pose, 0);
}

bool KNpcMesh::ChooseAnimation(const Pose& pose)
{
    const CAniTable& behaviours = pose.bRideHorse ? g_NpcResList.m_cAniHTable : g_NpcResList.m_cAniTable;
    const std::string_view name = behaviours.GetName(pose.nDoing, pose.nWeaponType);
    if (name.empty())
        return false;
    // As large as the field it ends up in. The last byte is never written, so a path that is too
    // long is cut and still ends in a zero.
    char path[sizeof TESKMeshInfo::szAni] = {};
    // A folder x, an animation folder \y and a name z give x\y\z.ani; the animation folder has to
    // bring its own separator.
    fmt::format_to_n(path, sizeof path - 1, "{}{}\\{}.ani", m_szResPath,
                     pose.bRideHorse ? m_szHorseAniPath : m_szAniPath, name);
    // Every slot gets the same file, which keeps the body, legs, head, weapon and horse in step.
    for (TESKMeshInfo& mesh : m_MeshInfo)
        SetAnimation(mesh, FieldText(path));
    return true;
}
