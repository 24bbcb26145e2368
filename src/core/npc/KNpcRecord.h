/// The plain values of a creature, with the defaults of a free slot. KNpc adds the behaviour. Engine thread.
#pragma once

#include "core/npc/KStateNode.h"
#include "core/npc/NpcDefs.h"
#include "core/npc/NpcOverhead.h"
#include "core/skill/KMagicAttrib.h"
#include "scene/draw/RepresentUnit.h"

#include <array>
#include <cstdint>
#include <string>

class KSkill;

struct DOING_FRAME {
    int nTotalFrame = 0; ///< the length of the action in ticks
    int nCurrentFrame = 0;
};

/// | command                  | X        | Y        | Z                               |
/// |--------------------------|----------|----------|---------------------------------|
/// | do_walk, do_run, do_jump | x        | y        |                                 |
/// | do_skill                 | skill id | x, or -1 | y, or the target's slot with -1 |
/// | do_hurt                  | ticks    | x        | y                               |
struct NPC_COMMAND {
    NPCCMD CmdKind = do_none;
    int Param_X = 0;
    int Param_Y = 0;
    int Param_Z = 0;
};

/// Names an NPC that a region file placed, and that the server does not know.
struct KClientNpcID {
    uint32_t m_dwRegionID = 0;
    int m_nNo = -1;

    bool operator==(const KClientNpcID&) const = default;
};

/// An opaque, alpha-blended sprite that is placed by its reference spot and has no file yet.
constexpr KRUImage BlankSpriteRecord()
{
    KRUImage image{};
    image.nType = ISI_T_SPR;
    image.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA;
    image.bRenderFlag = RUIMAGE_RENDER_FLAG_REF_SPOT;
    image.Color.Color_dw = 0xFF000000;
    image.nISPosition = -1;
    return image;
}

/// From here on a mask leaves the parts of the body as they are.
inline constexpr int FIRST_PARTLESS_MASK = 6000;

/// A hard hit moves the local player in this many steps. As m_UPcount it means that none is left.
inline constexpr uint8_t KNOCK_BACK_STEPS = 4;

struct KNpcRecord {
    // Identity
    uint32_t m_dwID = 0; ///< the server's id; 0 for a free slot and for a client-only NPC
    int m_Index = 0;     ///< its own slot; 0 while the record is not in use
    int m_nPlayerIdx = 0;
    std::string Name;
    int m_NpcSettingIdx = 0; ///< the row of the NPC table minus 2, or one of the two player bodies
    int m_Kind = kind_normal;
    int m_Level = 0;
    int m_Series = series_metal;
    int m_nSex = 0;
    int m_nBossType = bosstype_none;
    bool m_bClientOnly = false;
    KClientNpcID m_sClientNpcID;
    uint32_t m_SyncSignal = 0; ///< the tick of the server's last word about it
    bool m_bExchangeServer = false;
    bool m_bActivateFlag = false;
    bool m_bControlling = false; ///< a game master's mark
    uint32_t m_ActionScriptID = 0;
    uint32_t m_TrapScriptID = 0;

    // Allegiance
    int m_Camp = camp_free;
    int m_CurrentCamp = camp_free;
    bool m_FightMode = false;
    int m_nPKFlag = 0;
    uint8_t m_PKMaxVal = 0;
    uint8_t m_FactionNo = 0;
    uint8_t m_bInMission = 0; ///< the side; 0 outside a mission
    uint32_t m_nTongFlag = 0; ///< the guild's id, or 0
    uint8_t m_btTFigure = 0;
    std::array<uint32_t, 5> m_nChallTongId{}; ///< the guilds that its guild has challenged, up to the first 0

    // Position: a slot of the sub-world's window, a cell of that region, and 1/1024 pixels inside the cell
    int m_SubWorldIndex = 0;
    int m_RegionIndex = -1; ///< -1 while it is not in the world
    uint32_t m_dwRegionID = 0;
    int m_MapX = 0;
    int m_MapY = 0;
    int m_OffX = 0;
    int m_OffY = 0;
    int m_Height = 0;
    int m_Dir = 0;

    // Action
    NPCCMD m_Doing = do_stand;
    CLIENTACTION m_ClientDoing = cdo_stand;
    DOING_FRAME m_Frames;
    NPC_COMMAND m_Command;
    uint32_t m_LoopFrames = 1;
    bool m_ProcessAI = true; ///< off during an action that commands must not interrupt
    bool m_ProcessState = true;
    int m_DesX = 0; ///< world pixels; for a skill, -1 and the slot of its target
    int m_DesY = 0;
    int m_nPeopleIdx = 0; ///< the NPC that it targets or talks to
    int m_nObjectIdx = 0;
    bool m_bGotoShop = false;
    int m_nState = PLAYER_MENU_STATE_NORMAL;
    int m_nSleepFlag = 0;
    uint8_t m_nForceSpeed = 0; ///< the server moves it at this speed, on foot and in the fighting pose

    // Jump, hurt and knock-back
    int m_JumpStep = 0; ///< ticks
    int m_JumpDir = 0;
    int m_JumpFirstSpeed = 0;
    int m_nHurtHeight = 0;
    std::array<tagPOINT, KNOCK_BACK_STEPS> m_UpdatePos{};
    uint8_t m_UPcount = KNOCK_BACK_STEPS; ///< the next of those points
    int m_OldMap = 0;                     ///< the map that they lie on

    // Skills in use
    int m_ActiveSkillID = 0;
    int m_ActiveAuraID = 0;
    int m_SkillParam1 = 0; ///< the target, coded as m_DesX and m_DesY
    int m_SkillParam2 = 0;
    int m_SpecialSkillStep = 0;
    int m_nCurrentMeleeTime = 0;
    const KSkill* m_pActiveSkillRun = nullptr;
    uint16_t m_nForceSkillId = 0;
    uint16_t m_nForceSkillLevel = 0;
    uint16_t m_nChildNum = 0; ///< unless 0, it replaces the missile count of skill m_nChildID
    uint16_t m_nChildID = 0;
    bool m_bDoneAskCost = false;

    // Lengths of the actions, in ticks
    int m_StandFrame = 15;
    int m_StandFrame1 = 15;
    int m_WalkFrame = 12;
    int m_RunFrame = 15;
    int m_HurtFrame = 10;
    int m_DeathFrame = 15;
    int m_AttackFrame = 20;
    int m_CastFrame = 20;
    int m_SitFrame = 15;

    // Wandering
    int m_AiMode = 0;
    std::array<int, 11> m_AiParam{};
    int m_OriginX = 0;
    int m_OriginY = 0;

    // Base attributes. Speeds are pixels per tick.
    int m_LifeMax = 100;
    int m_LifeReplenish = 0;
    int m_ManaMax = 100;
    int m_ManaReplenish = 0;
    int m_StaminaMax = 100;
    int m_StaminaGain = 0;
    int m_AttackRating = 100;
    int m_Defend = 10;
    int16_t m_FireResist = 0;
    int16_t m_ColdResist = 0;
    int16_t m_PoisonResist = 0;
    int16_t m_LightResist = 0;
    int16_t m_PhysicsResist = 0;
    int16_t m_FireResistMax = 0;
    int16_t m_ColdResistMax = 0;
    int16_t m_PoisonResistMax = 0;
    int16_t m_LightResistMax = 0;
    int16_t m_PhysicsResistMax = 0;
    int m_WalkSpeed = 6;
    int m_RunSpeed = 10;
    int m_JumpSpeed = 12;
    int m_VisionRadius = 40;
    int m_DialogRadius = 124;
    int m_ActiveRadius = 0;
    int m_HitRecover = 12;

    // Current attributes: the base values after all modifiers
    int m_CurrentLife = 100;
    int m_CurrentLifeMax = 100;
    int m_CurrentLifeReplenish = 0;
    int m_CurrentMana = 100;
    int m_CurrentManaMax = 100;
    int m_CurrentManaReplenish = 0;
    int m_CurrentStamina = 100;
    int m_CurrentStaminaMax = 100;
    int m_CurrentStaminaGain = 0;
    int m_CurrentAttackRating = 100;
    int m_CurrentDefend = 10;
    int m_CurrentVisionRadius = 40;
    int m_CurrentAttackRadius = 30;
    int m_CurrentActiveRadius = 0;

    // Each resistance is the larger of its ordinary sum (A) and its "yan" sum (D).
    int16_t m_CurrentFireResist = 0;
    int16_t m_CurrentColdResist = 0;
    int16_t m_CurrentPoisonResist = 0;
    int16_t m_CurrentLightResist = 0;
    int16_t m_CurrentPhysicsResist = 0;
    int16_t m_CurrentFireResistA = 0;
    int16_t m_CurrentColdResistA = 0;
    int16_t m_CurrentPoisonResistA = 0;
    int16_t m_CurrentLightResistA = 0;
    int16_t m_CurrentPhysicsResistA = 0;
    int16_t m_CurrentFireResistD = 0;
    int16_t m_CurrentColdResistD = 0;
    int16_t m_CurrentPoisonResistD = 0;
    int16_t m_CurrentLightResistD = 0;
    int16_t m_CurrentPhysicsResistD = 0;
    int16_t m_CurrentFireResistMax = 0;
    int16_t m_CurrentColdResistMax = 0;
    int16_t m_CurrentPoisonResistMax = 0;
    int16_t m_CurrentLightResistMax = 0;
    int16_t m_CurrentPhysicsResistMax = 0;

    int m_CurrentWalkSpeed = 5;
    int m_CurrentRunSpeed = 10;
    int m_CurrentJumpSpeed = 12;
    int m_CurrentJumpFrame = 40; ///< the longest jump, in ticks
    int16_t m_TempWalkSpeed = 0; ///< percent
    int16_t m_TempRunSpeed = 0;
    // Percent. The true speed is the larger of the ordinary sum and the "yan" sum (D).
    int16_t m_CurrentAttackSpeed = 0;
    int16_t m_CurrentAttackSpeedD = 0;
    int16_t m_TrueAttackSpeed = 0;
    int16_t m_CurrentCastSpeed = 0;
    int16_t m_CurrentCastSpeedD = 0;
    int16_t m_TrueCastSpeed = 0;

    // Damage. The "In" values are those of magic.
    KMagicAttrib m_PhysicsDamage; ///< the least in nValue[0] and the most in nValue[2]
    int m_CurrentAddPhysicsDamage = 0;
    int m_CurrentFireDamage = 0;
    int m_CurrentColdDamage = 0;
    int m_CurrentLightDamage = 0;
    KMagicAttrib m_CurrentPoisonDamage;
    int m_CurrentInPhysicsDamage = 0;
    int m_CurrentInFireDamage = 0;
    int m_CurrentInColdDamage = 0;
    int m_CurrentInLightDamage = 0;
    KMagicAttrib m_CurrentInPoisonDamage;
    int m_CurrentFireEnhance = 0;
    int m_CurrentColdEnhance = 0;
    int m_CurrentPoisonEnhance = 0;
    int m_CurrentLightEnhance = 0;
    std::array<int, 7> m_CurrentMeleeEnhance{}; ///< by the weapon's particular type
    int m_CurrentRangeEnhance = 0;
    int m_CurrentHandEnhance = 0;

    // Combat modifiers
    int m_CurrentMeleeDmgRetPercent = 0;
    int m_CurrentMeleeDmgRet = 0;
    int m_CurrentRangeDmgRetPercent = 0;
    int m_CurrentRangeDmgRet = 0;
    bool m_CurrentSlowMissle = false;
    int m_CurrentDamage2Mana = 0;
    int m_CurrentLifeStolen = 0;
    int m_CurrentManaStolen = 0;
    int m_CurrentStaminaStolen = 0;
    int16_t m_CurrentDeadlyResist = 0;
    int16_t m_CurrentDeadlyStrike = 0;
    int m_CurrentFreezeTimeReducePercent = 0;
    int m_CurrentPoisonTimeReducePercent = 0;
    int m_CurrentStunTimeReducePercent = 0;
    int m_PoisonDamageReturn = 0;
    int m_ReturnSkillPercent = 0;
    int m_ManaShield = 0;
    int m_IgnoreSkillPer = 0;
    int16_t m_LifeReplenishPer = 0;
    int16_t m_ManaReplenishPer = 0;
    int m_MagicShield = 0;
    int16_t m_ReturnRes = 0;
    int16_t m_CancelDamageRate = 0;
    int16_t m_EnhanceHitRate = 0;
    int16_t m_SkillEnhance = 0;
    int16_t m_SeriesEnhance = 0;
    int16_t m_SeriesResist = 0;
    int16_t m_DamagePlusPer = 0;

    // Fixed states
    KState m_PoisonState;
    KState m_FreezeState;
    KState m_ConfuseState;
    KState m_StunState;
    KState m_LifeState;
    KState m_ManaState;
    KState m_ImmuneState;
    KState m_Poison120State;
    int m_HideStateTime = 0;
    int16_t m_nFrozenTime = 0;

    // Look
    int m_HelmType = 1;
    int m_ArmorType = 1;
    int m_WeaponType = 0;
    int m_HorseType = -1;
    int16_t m_GownType = -1;
    bool m_bRideHorse = false;
    int16_t m_nMaskKind = -1;  ///< the server's disguise for it
    int16_t m_nMasked = -1;    ///< the one that the appearance was built for
    bool m_bShowMask = false;  ///< a player wears its disguise only while this is set
    bool m_bRunShadow = false; ///< while set, a new action does not end the afterimage
    int m_CorpseSettingIdx = 0;
    bool m_bCorpseDropped = false;
    int m_nStature = 0;
    int8_t m_nBoatStand = 0; ///< added to the y at which it is drawn
    float m_SprScale = 0;
    int m_ResDir = 0; ///< the direction drawn, which eases toward m_Dir
    int m_RedLum = 0;
    int m_GreenLum = 0;
    int m_BlueLum = 0;

    // Titles and ranks
    std::string m_szTongTitle;
    int16_t m_shRankId = 0;
    std::string m_szExpandRank;
    uint32_t m_dwExpandRankColor = 0;
    KRUImage m_szExRankSpr = BlankSpriteRecord();
    int m_szExRankSprNum = 0; ///< frames
    uint32_t m_dwExRankInterval = 0;
    uint32_t m_dwExRankCurTime = 0;
    int m_nExRankCurFrame = 0;
    uint8_t m_btGownRank = 0;
    uint32_t m_dwGownCurTime = 0;
    int m_nGownCurFrame = 0;
    uint8_t m_TransLife = 0; ///< rebirths
    uint32_t m_dwTransStarCurTime = 0;
    int m_nTransStarCurFrame = 0;
    uint8_t m_VipType = 0;
    uint8_t m_nTheStar = 0;

    // Overhead display
    bool m_bNpcHideInfo = false;
    bool m_bNpcHideLifeSeries = false;
    uint16_t m_wMaxProcValue = 0;
    uint16_t m_wCurProcValue = 0;
    std::string m_szSaleInfo; ///< encoded text, which may hold zero bytes
    int m_BloodTemp = 0;      ///< damage that is not shown yet
    SaleBanner m_SaleBanner;
    std::array<DRAWBLOOD, 10> m_DrawBlood{};
    ChatBubble m_ChatBubble;
    int m_nChatContentLen = 0;
    uint32_t m_nCurChatTime = 0;
};

/// The fields of one element's resistance.
struct ResistFields {
    int16_t KNpcRecord::*base, KNpcRecord::*baseMax;
    int16_t KNpcRecord::*current, KNpcRecord::*ordinary, KNpcRecord::*yan, KNpcRecord::*currentMax;
};

inline constexpr ResistFields kFireResist{&KNpcRecord::m_FireResist,         &KNpcRecord::m_FireResistMax,
                                          &KNpcRecord::m_CurrentFireResist,  &KNpcRecord::m_CurrentFireResistA,
                                          &KNpcRecord::m_CurrentFireResistD, &KNpcRecord::m_CurrentFireResistMax};
inline constexpr ResistFields kColdResist{&KNpcRecord::m_ColdResist,         &KNpcRecord::m_ColdResistMax,
                                          &KNpcRecord::m_CurrentColdResist,  &KNpcRecord::m_CurrentColdResistA,
                                          &KNpcRecord::m_CurrentColdResistD, &KNpcRecord::m_CurrentColdResistMax};
inline constexpr ResistFields kPoisonResist{&KNpcRecord::m_PoisonResist,         &KNpcRecord::m_PoisonResistMax,
                                            &KNpcRecord::m_CurrentPoisonResist,  &KNpcRecord::m_CurrentPoisonResistA,
                                            &KNpcRecord::m_CurrentPoisonResistD, &KNpcRecord::m_CurrentPoisonResistMax};
inline constexpr ResistFields kLightResist{&KNpcRecord::m_LightResist,         &KNpcRecord::m_LightResistMax,
                                           &KNpcRecord::m_CurrentLightResist,  &KNpcRecord::m_CurrentLightResistA,
                                           &KNpcRecord::m_CurrentLightResistD, &KNpcRecord::m_CurrentLightResistMax};
inline constexpr ResistFields kPhysicsResist{
    &KNpcRecord::m_PhysicsResist,         &KNpcRecord::m_PhysicsResistMax,      &KNpcRecord::m_CurrentPhysicsResist,
    &KNpcRecord::m_CurrentPhysicsResistA, &KNpcRecord::m_CurrentPhysicsResistD, &KNpcRecord::m_CurrentPhysicsResistMax};
inline constexpr std::array kResistFields{kFireResist, kColdResist, kPoisonResist, kLightResist, kPhysicsResist};
