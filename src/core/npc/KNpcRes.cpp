/*
 * Keeps the pictures of a creature in step with its type, action and equipment. Init resolves a
 * type name to either a sprite node or a mesh, and the rest of the code branches on which of the
 * two exists. The setters store the new value, stop if nothing changed, and otherwise reload just
 * the parts that depend on it. Sprite parts are looked up by the action number that LoadAction
 * derives from the doing, the weapon and riding, so that number must be current before parts are
 * loaded.
 */
#include "core/npc/KNpcRes.h"

#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcMesh.h"
#include "core/shell/KCore.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"

namespace {

// LoadLayers takes this many consecutive part numbers, so the helm, armour, weapon and horse parts
// must each stay contiguous in the enumeration.
constexpr int kLayers = 4;
constexpr int kSceneLayers = IPOT_RL_OBJECT | IPOT_RL_INFRONTOF_ALL | IPOT_RL_LIGHT_PROP;

// A missing cell releases the sprite; otherwise the part would go on showing its previous style or
// action.
void ShowCell(KSprControl& sprite, const SPR_INFO* pInfo)
{
    if (!pInfo) {
        sprite.Release();
        return;
    }
    sprite.SetSprFile(pInfo->szFileName, pInfo->nTotalFrames, pInfo->nTotalDirs, pInfo->nInterval);
    sprite.SetOffPos(pInfo->pOffsets ? *pInfo->pOffsets : SprOffsets{});
    sprite.SetMixColor(pInfo->m_uColor);
}

/// With the counts and the pace that the file itself gives.
void ShowFile(KSprControl& sprite, std::string_view name, int nSkillId)
{
    constexpr int kMillisecondsPerTick = 50;
    KImageParam param;
    if (!name.empty())
        m_ImageStore.GetImageParam(name, ISI_T_SPR, &param);
    // At least one direction, and below at least one frame for each, so that the division holds
    // for a file without counts. Example: 64 frames in 8 directions at an interval of 100 give 100
    // * 8 / 50 = 16 ticks a cycle.
    const int nDirs = std::max<int>(param.nNumFramesGroup, 1);
    const int nFrames = std::max<int>(param.nNumFrames, nDirs);
    const int nCycle = std::clamp<int>(param.nInterval, 1, 1000) * (nFrames / nDirs) / kMillisecondsPerTick;
    sprite.SetSprFile(name, nFrames, nDirs, nCycle, static_cast<uint16_t>(nSkillId));
}

} // namespace

// Defined here because the header only declares KNpcMesh, and unique_ptr needs the complete type
// to destroy it.
KNpcRes::KNpcRes() = default;
KNpcRes::~KNpcRes() = default;

bool KNpcRes::Init(int nNpcIdx, std::string_view npcName, bool bDelState)
{
    if (npcName.empty())
        return false;
    // From here on the old appearance is gone, even if the name then turns out to be unknown.
    Reset(bDelState);
    m_cNpcBlur.Init(nNpcIdx);
    m_nOffsetX = static_cast<int16_t>(g_NpcResList.m_PosOffsetFile.GetInteger(npcName, 2));
    m_nOffsetY = static_cast<int16_t>(g_NpcResList.m_PosOffsetFile.GetInteger(npcName, 3));
    m_bUseShadowEx = g_NpcResList.m_ExShadowFile.FindRow(npcName) > 0;

    // The sprite table takes precedence; the mesh table is tried only for names it does not have.
    if (g_NpcKindFile.FindRow(npcName) < 1) {
        const int nRow = g_NpcKindFileORVO2.FindRow(npcName);
        if (nRow > 0)
            InitORVO2(nNpcIdx, nRow);
        return nRow > 0;
    }
    m_pcResNode = g_NpcResList.AddNpcRes(npcName);
    if (!m_pcResNode)
        return false;
    // Reset has set the action to 0, so each part starts with style 0 of that action.
    for (int nPart = 0; nPart < MAX_PART; ++nPart)
        LoadPart(nPart, 0);
    LoadShadow();
    return true;
}

void KNpcRes::Reset(bool bDelState)
{
    // Must come before the index is cleared below, since the scene entry is removed under it.
    Remove(m_SceneID_NPCIdx, false);
    m_pcResNode = nullptr;
    m_pMesh.reset();
    m_bMesh = MESH_NONE;
    // -1 is refused by the setters, so the first valid action, helm or armour counts as a change
    // and gets loaded, even style 0. The weapon, horse and gown start at 0, the style that Init
    // loads itself.
    m_nDoing = m_nHelmType = m_nArmorType = -1;
    m_nAction = m_nWeaponType = m_nHorseType = m_nGownType = 0;
    m_bRideHorse = false;
    m_SceneID_NPCIdx = 0;
    m_BlurTimeSpecial = 0;
    m_nSortTable.fill(-1);
    if (bDelState)
        m_cStateSpr.fill({});
    m_cSpecialSpr.Release();
    m_nMenuState = PLAYER_MENU_STATE_NORMAL;
    m_bSleeping = m_nMenuStateTeamOpen = false;
    m_cMenuStateSpr.Release();
    m_cTeamOpenSpr.Release();
}

void KNpcRes::InitORVO2(int nNpcIdx, int nNpcKindRow)
{
    m_pMesh = std::make_unique<KNpcMesh>(nNpcKindRow);
    m_bMesh = m_pMesh->IsAssembled() ? MESH_ASSEMBLED : MESH_MODEL;
    // A mesh without a stature of its own leaves the NPC's value alone, and an index outside the
    // slots is not written to.
    if (const int nStature = m_pMesh->GetStature(); nStature != 0 && IsNpcSlot(nNpcIdx))
        Npc[nNpcIdx].m_nStature = nStature;
}

void KNpcRes::Remove(int nNpcIdx, bool bRunShadow)
{
    if (m_SceneID)
        g_ScenePlace.RemoveObject(CGOG_NPC, nNpcIdx, m_SceneID);
    if (!bRunShadow)
        m_cNpcBlur.Remove();
}

void KNpcRes::SetPos(int nNpcIdx, int x, int y, int z, bool bFocus, bool bMenu, bool bDrawVid)
{
    m_nXpos = x;
    m_nYpos = y;
    m_nZpos = z;
    if (bFocus) {
        g_ScenePlace.SetFocusPosition(x, y, z, false);
        if (g_W9Client)
            g_W9Client->setUiplayerPos(nNpcIdx, x, y, z);
    }
    // A menu figure keeps its position for drawing but gets no scene index, so the aiming aids do
    // not take it for the one in the world.
    if (bMenu)
        return;
    // Remembered so that Reset can remove the entry under the same index.
    m_SceneID_NPCIdx = nNpcIdx;
    g_ScenePlace.MoveObject(CGOG_NPC, nNpcIdx, x, y, z, m_SceneID, kSceneLayers, bDrawVid, true);
}

bool KNpcRes::SetAction(int nDoing)
{
    if (nDoing < 0)
        return false;
    if (std::exchange(m_nDoing, nDoing) == nDoing)
        return true;
    // The doing changes the action number and with it the cell of each part; the gown is not
    // covered by LoadAction and follows separately.
    LoadAction();
    LoadPart(PART_GOWN, m_nGownType);
    // False for a mesh, though the doing is stored and the mesh is drawn with it.
    return m_pcResNode != nullptr;
}

bool KNpcRes::SetRideHorse(bool bRideHorse)
{
    if (std::exchange(m_bRideHorse, bRideHorse) == bRideHorse)
        return true;
    LoadAction();
    LoadPart(PART_GOWN, m_nGownType);
    return m_pcResNode != nullptr;
}

bool KNpcRes::SetHelm(int nStyle)
{
    if (nStyle < 0)
        return false;
    if (std::exchange(m_nHelmType, nStyle) == nStyle)
        return true;
    // Mesh and sprites exclude each other: for a mesh, LoadLayers finds no node and does nothing.
    if (m_pMesh)
        m_pMesh->LoadHelmMeshRow(nStyle);
    LoadLayers(PART_HELM, nStyle);
    return ShowsStyles();
}

bool KNpcRes::SetArmor(int nStyle)
{
    if (nStyle < 0)
        return false;
    if (std::exchange(m_nArmorType, nStyle) == nStyle)
        return true;
    if (m_pMesh)
        m_pMesh->LoadBodyMeshRow(nStyle);
    LoadLayers(PART_ARMOR, nStyle);
    return ShowsStyles();
}

bool KNpcRes::SetWeapon(int nStyle)
{
    if (nStyle < 0)
        return false;
    if (std::exchange(m_nWeaponType, nStyle) == nStyle)
        return true;
    if (m_pMesh)
        m_pMesh->LoadWeaponMeshRow(nStyle);
    // The weapon helps to choose the action number, so reloading its own layers would not be
    // enough.
    LoadAction();
    return ShowsStyles();
}

bool KNpcRes::SetHorse(int nStyle)
{
    if (nStyle < 0)
        return false;
    if (std::exchange(m_nHorseType, nStyle) == nStyle)
        return true;
    if (m_pMesh)
        m_pMesh->LoadHorseMeshRow(nStyle);
    LoadHorse();
    return ShowsStyles();
}

bool KNpcRes::SetGown(int nStyle)
{
    // Without sprites the style is not even stored.
    if (!m_pcResNode)
        return false;
    if (std::exchange(m_nGownType, nStyle) != nStyle)
        LoadPart(PART_GOWN, nStyle);
    return true;
}

// Relies on the horse parts being numbered after the body's. The styles stay stored, so setting
// the same helm again does not bring it back; a new action does.
void KNpcRes::HideBodyKeepHorse()
{
    for (int nPart = 0; nPart < PART_HORSE; ++nPart)
        m_cNpcImage[nPart].Release();
    m_cNpcImage[PART_GOWN].Release();
    m_cNpcImage[PART_EXTRA].Release();
    m_cNpcShadow.Release();
}

// With 16 frames, frame 5 gives 5 * 64 / 16 = 20, and frame 18 wraps to 2 and gives 8. Without a
// standing sprite the result is 0.
int KNpcRes::GetNormalNpcStandDir(int nFrame) const
{
    constexpr int kDefaultFrames = 16;
    const int nFrames =
        m_pcResNode ? m_pcResNode->GetTotalFrames(PART_NORMAL_NPC, cdo_stand, m_nHelmType, kDefaultFrames) : 0;
    return nFrames > 0 ? static_cast<int>(int64_t{nFrame % nFrames} * MAX_NPC_DIR / nFrames) : 0;
}

void KNpcRes::LoadPart(int nPart, int nStyle)
{
    if (m_pcResNode)
        ShowCell(m_cNpcImage[nPart], m_pcResNode->GetSprInfo(nPart, m_nAction, nStyle));
}

void KNpcRes::LoadLayers(int nFirstPart, int nStyle)
{
    for (int nPart = nFirstPart; nPart < nFirstPart + kLayers; ++nPart)
        LoadPart(nPart, nStyle);
}

void KNpcRes::LoadHorse()
{
    LoadLayers(PART_HORSE, m_nHorseType);
    LoadPart(PART_HORSE_EFFECT, m_nHorseType);
    LoadPart(PART_HORSE_BACK_EFFECT, m_nHorseType);
}

/// Everything but the gown and the extra layer.
void KNpcRes::LoadAction()
{
    if (!m_pcResNode)
        return;
    // Has to come first: the loads below look their cells up by this number.
    m_nAction = m_pcResNode->GetActNo(m_nDoing, m_nWeaponType, m_bRideHorse);
    LoadShadow();
    LoadLayers(PART_HELM, m_nHelmType);
    LoadLayers(PART_ARMOR, m_nArmorType);
    LoadLayers(PART_WEAPON, m_nWeaponType);
    LoadHorse();
}

// Needs a sprite node; both callers have checked for one.
void KNpcRes::LoadShadow()
{
    ShowCell(m_cNpcShadow, m_pcResNode->GetShadow(m_nAction));
}

void KNpcRes::SetSpecialSpr(std::string_view sprName, int nSkillId)
{
    ShowFile(m_cSpecialSpr, sprName, nSkillId);
}

// A state out of range is ignored and the current one kept.
void KNpcRes::SetMenuState(int nState)
{
    if (nState >= 0 && nState < PLAYER_MENU_STATE_NUM && std::exchange(m_nMenuState, nState) != nState)
        ShowMenuIcons();
}

void KNpcRes::SetMenuStateTeamOpen(bool bOpen)
{
    if (std::exchange(m_nMenuStateTeamOpen, bOpen) != bOpen)
        ShowMenuIcons();
}

void KNpcRes::SetSleepState(bool bSleep)
{
    if (std::exchange(m_bSleeping, bSleep) != bSleep)
        ShowMenuIcons();
}

// Sleep overrides both icons: it shows the idle one and hides the open-team one. The stored states
// are untouched, so waking brings them back.
void KNpcRes::ShowMenuIcons()
{
    const auto show = [](KSprControl& icon, int nState) {
        ShowFile(icon, g_NpcResList.m_cMenuState.GetStateSpr(nState), nState);
    };
    show(m_cMenuStateSpr, GetMenuState());
    show(m_cTeamOpenSpr, m_nMenuStateTeamOpen && !m_bSleeping ? PLAYER_MENU_STATE_TEAMOPEN : PLAYER_MENU_STATE_NORMAL);
}
