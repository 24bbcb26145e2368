/// The appearance of one creature: its character type, equipment styles, action, state pictures and menu icon, and its
/// entry in the scene. Every NPC has one; previews own further ones. Its tables are g_NpcResList's. Engine thread.
#pragma once

#include "core/npc/KStateNode.h"
#include "core/npc/NpcDefs.h"

#include <cstdint>
#include <span>
#include <string_view>

/// The fading copies behind a moving body.
class KNpcBlur {
public:
    /// One tick of fading.
    void ChangeAlpha();
};

class KNpcRes {
public:
    /// Binds it to a character type; false when no table knows the name. `bDelState` also drops the state pictures.
    bool Init(int nNpcIdx, std::string_view npcName, bool bDelState);
    /// Out of the scene; with `bRunShadow` the afterimage stays.
    void Remove(int nNpcIdx, bool bRunShadow);
    /// `bFocus` moves the view along; with `bMenu` it is not entered in the scene.
    void SetPos(int nNpcIdx, int x, int y, int z, bool bFocus, bool bMenu = false, bool bDrawVid = false);

    bool SetAction(int nDoing);
    bool SetRideHorse(bool bRideHorse);
    bool SetHelm(int nStyle);
    bool SetArmor(int nStyle);
    bool SetWeapon(int nStyle);
    bool SetHorse(int nStyle);
    bool SetGown(int nStyle);
    void HideBodyKeepHorse();
    int GetNormalNpcStandDir(int nFrame) const;

    /// Plays a sprite once.
    void SetSpecialSpr(std::string_view sprName, int nSkillId);
    void SetBlur(bool bBlur) { m_nBlurState = bBlur; }
    void ActiveBlurSpecial(int nNpcIdx, int nDir, int nMapX, int nMapY, int nDistance);

    /// Shows the pictures of these states and no others.
    void SetState(std::span<const KStateNode> states);
    /// The server's list: each value is a picture id plus 1024 times its duration.
    void SetState(std::span<const int32_t> states);
    bool AddState(int nGraphicsId, int nTime);
    bool IsState(int nGraphicsId) const;

    void SetMenuState(int nState);
    int GetMenuState() const { return m_nSleepState != 0 ? m_nSleepState : m_nMenuState; }
    void SetMenuStateTeamOpen(bool bOpen);
    bool IsTeamOpen() const { return m_nMenuStateTeamOpen; }
    void SetSleepState(bool bSleep);

    void Draw(int nNpcIdx, int nDir, int nAllFrame, int nCurFrame, bool bInMenu, int nHideState, bool bPlayer,
              int nHeadHeight, bool bNextHorseFrame, bool bHideInfo);

    int m_nXpos = 0;
    int m_nYpos = 0;
    int m_nZpos = 0;
    uint8_t m_bMesh = 0;           ///< 0 sprites, 1 one model, 2 a model made of parts
    uint8_t m_ulAdjustColorId = 0; ///< an ADJUST_COLOR
    bool m_nBlurState = false;
    KNpcBlur m_cNpcBlur;

private:
    int m_nMenuState = PLAYER_MENU_STATE_NORMAL;
    int m_nSleepState = 0;
    bool m_nMenuStateTeamOpen = false;
};
