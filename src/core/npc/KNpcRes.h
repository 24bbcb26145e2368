/// The appearance of one creature: its character type, equipment styles, action, state pictures and menu icon, and its
/// entry in the scene. Every NPC has one; previews own further ones. Its tables are g_NpcResList's. Engine thread.
#pragma once

#include "core/npc/KNpcBlur.h"
#include "core/npc/KSprControl.h"
#include "core/npc/KStateNode.h"
#include "core/npc/NpcDefs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class KNpcMesh;
class KNpcResNode;

/// One state picture on a creature.
struct KStateSpr {
    bool IsBehindBody() const
    {
        return m_SprContrul.m_nCurFrame >= m_nBackStart && m_SprContrul.m_nCurFrame < m_nBackEnd;
    }

    int m_nID = 0; ///< 0 for a free slot
    int m_nBackStart = 0;
    int m_nBackEnd = 0;
    int m_nLightTime = 0; ///< draws left; 0 for no limit
    KSprControl m_SprContrul;
};

/// How an appearance is drawn.
enum NPC_MESH_KIND : uint8_t { MESH_NONE, MESH_MODEL, MESH_ASSEMBLED };

class KNpcRes {
public:
    KNpcRes();
    ~KNpcRes();

    /// Binds it to a character type; false when no table knows the name. `bDelState` also drops the state pictures.
    bool Init(int nNpcIdx, std::string_view npcName, bool bDelState);
    /// Out of the scene; with `bRunShadow` the afterimage stays.
    void Remove(int nNpcIdx, bool bRunShadow);
    /// `bFocus` moves the view along; with `bMenu` it is not entered in the scene.
    void SetPos(int nNpcIdx, int x, int y, int z, bool bFocus, bool bMenu = false, bool bDrawVid = false);

    // False for a negative value, which only the gown takes, and when there is nothing to show a new one with.
    bool SetAction(int nDoing);
    bool SetRideHorse(bool bRideHorse);
    bool SetHelm(int nStyle);
    bool SetArmor(int nStyle);
    bool SetWeapon(int nStyle);
    bool SetHorse(int nStyle);
    bool SetGown(int nStyle);
    void HideBodyKeepHorse();
    /// The 64-step direction of a frame of the standing sprite, for an NPC that has one frame for each direction.
    int GetNormalNpcStandDir(int nFrame) const;

    /// Plays a sprite once.
    void SetSpecialSpr(std::string_view sprName, int nSkillId);
    void SetBlur(bool bBlur) { m_nBlurState = bBlur; }
    /// Lays a whole trail out at once, from a point along a direction.
    void ActiveBlurSpecial(int nNpcIdx, int nDir, int nMapX, int nMapY, int nDistance);

    /// Shows the pictures of these states and no others.
    void SetState(std::span<const KStateNode> states);
    /// The server's list: each value is a picture id plus 1024 times its duration.
    void SetState(std::span<const int32_t> states);
    /// The same with plain ids, each started at its frame.
    void SetStateCurFr(std::span<const uint8_t> ids, std::span<const uint8_t> frames);
    /// For `nTime` draws. True only when it was not shown before.
    bool AddState(int nGraphicsId, int nTime);
    bool IsState(int nGraphicsId) const;

    void SetMenuState(int nState);
    int GetMenuState() const { return m_bSleeping ? PLAYER_MENU_STATE_IDLE : m_nMenuState; }
    void SetMenuStateTeamOpen(bool bOpen);
    bool IsTeamOpen() const { return m_nMenuStateTeamOpen; }
    void SetSleepState(bool bSleep);

    /// Queues the figure at frame `nCurFrame` of an action of `nAllFrame` ticks; without a length it plays by time.
    /// `nNpcIdx` is 0 for a preview, and with `bInMenu` the position is a screen point. `bPlayer` has no effect.
    void Draw(int nNpcIdx, int nDir, int nAllFrame, int nCurFrame, bool bInMenu, int nHideState, bool bPlayer,
              int nHeadHeight, bool bNextHorseFrame, bool bHideInfo);
    void DrawMenuState(int nHeightOffset, bool bNextFr);

    int m_nXpos = 0;
    int m_nYpos = 0;
    int m_nZpos = 0;
    int m_nAction = 0;             ///< the tables' number for what it is doing
    uint8_t m_bMesh = MESH_NONE;   ///< an NPC_MESH_KIND
    uint8_t m_ulAdjustColorId = 0; ///< an ADJUST_COLOR
    bool m_nBlurState = false;
    const KNpcResNode* m_pcResNode = nullptr; ///< null unless it is made of sprites
    std::array<KSprControl, MAX_PART> m_cNpcImage;
    KSprControl m_cSpecialSpr;
    KNpcBlur m_cNpcBlur;

private:
    class Painter;

    static constexpr size_t kStatesPerType = 6;

    void Reset(bool bDelState);
    void InitORVO2(int nNpcIdx, int nNpcKindRow);
    bool ShowsStyles() const { return m_pcResNode || m_bMesh == MESH_ASSEMBLED; }
    void LoadPart(int nPart, int nStyle);
    void LoadLayers(int nFirstPart, int nStyle);
    void LoadHorse();
    void LoadAction();
    void LoadShadow();
    void ShowMenuIcons();

    std::span<KStateSpr> StatesOfType(int nType);
    KStateSpr* ShowState(int nGraphicsId, int nLightTime);
    void RecordBlurStep(KRPosition3 drawn, KRPosition3 position, bool bInScene);

    int m_nDoing = 0;
    int m_nHelmType = 0;
    int m_nArmorType = 0;
    int m_nWeaponType = 0;
    int m_nHorseType = 0;
    int m_nGownType = 0;
    bool m_bRideHorse = false;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    bool m_bUseShadowEx = false; ///< it has no shadow

    int m_SceneID_NPCIdx = 0;
    unsigned long m_SceneID = 0;
    int m_nMenuState = PLAYER_MENU_STATE_NORMAL;
    bool m_bSleeping = false;
    bool m_nMenuStateTeamOpen = false;
    int m_BlurTimeSpecial = 0; ///< draws for which a dash's trail is still shown

    std::array<int, MAX_PART> m_nSortTable{}; ///< the parts in the order of the last draw
    KSprControl m_cNpcShadow;
    KSprControl m_cHorseEffect;
    KSprControl m_cTeamOpenSpr;
    KSprControl m_cMenuStateSpr;
    std::array<KStateSpr, 3 * kStatesPerType> m_cStateSpr; ///< head, body, feet
    std::unique_ptr<KNpcMesh> m_pMesh;
};
