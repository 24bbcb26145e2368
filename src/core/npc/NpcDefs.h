/// The enumerations that describe a creature. Their values are part of the protocol and of the tables, and may arrive
/// out of range from either.
#pragma once

/// Slots of the array Npc. Slot 0 is never handed out and stands for "nobody".
inline constexpr int MAX_NPC = 320;

constexpr bool IsNpcSlot(int nIdx)
{
    return nIdx > 0 && nIdx < MAX_NPC;
}

/// The setting indices of the two player bodies; all others are rows of the NPC table.
inline constexpr int PLAYER_MALE_NPCTEMPLATEID = -1;
inline constexpr int PLAYER_FEMALE_NPCTEMPLATEID = -2;

enum NPCKIND : int {
    kind_normal, ///< a monster or another fighting NPC
    kind_player,
    kind_partner, ///< a player's companion
    kind_dialoger,
    kind_bird,
    kind_mouse,
    kind_num,
};

enum NPCCAMP : int {
    camp_begin, ///< new characters
    camp_justice,
    camp_evil,
    camp_balance,
    camp_free,
    camp_animal,
    camp_event,
    camp_fac_0,
    camp_fac_1,
    camp_fac_2,
    camp_fac_3,
    camp_fac_4,
    camp_fac_5,
    camp_fac_6,
    camp_fac_7,
    camp_fac_8,
    camp_fac_9,
    camp_fac_10,
    camp_fac_11,
    camp_num,
};

enum NPCBOSSTYPE : int { bosstype_none, bosstype_blue, bosstype_gold, bosstype_num };

/// The five elements.
enum OBJ_ATTRIBYTE_TYPE : int { series_metal, series_wood, series_water, series_fire, series_earth, series_num };

/// What a skill costs.
enum NPCATTRIB : int { attrib_mana, attrib_stamina, attrib_life, attrib_maxmana, attrib_maxstamina, attrib_maxlife };

/// An action, and the command that asks for it.
enum NPCCMD : int {
    do_none,
    do_stand,
    do_walk,
    do_run,
    do_jump,
    do_skill, ///< only a command: the skill decides the action
    do_magic,
    do_attack,
    do_sit,
    do_hurt,
    do_death,
    do_defense,
    do_idle,
    do_specialskill,
    do_special1, ///< a strike that casts its child skill
    do_special2, ///< a thief's skill
    do_special3,
    do_special4,
    do_runattack,
    do_manyattack,
    do_jumpattack,
    do_revive, ///< lying dead until the server revives
    do_lightmove,
};

/// The animation that is shown for an action.
enum CLIENTACTION : int {
    cdo_fightstand,
    cdo_stand,
    cdo_stand1,
    cdo_fightwalk,
    cdo_walk,
    cdo_fightrun,
    cdo_run,
    cdo_hurt,
    cdo_death,
    cdo_attack,
    cdo_attack1,
    cdo_magic,
    cdo_sit,
    cdo_jump,
    cdo_none,
    cdo_count,
};

/// One bit each, so that a caller can test an answer against all that it accepts.
enum NPC_RELATION : int {
    relation_none = 1,
    relation_self = 2,
    relation_ally = 4,
    relation_enemy = 8,
    relation_dialog = 16,
    relation_all = 31,
    relation_num = 32,
};

/// What a character is busy with. From TRADING on it cannot act in the world.
enum PLAYER_MENU_STATE : int {
    PLAYER_MENU_STATE_NORMAL,
    PLAYER_MENU_STATE_TEAMOPEN,
    PLAYER_MENU_STATE_TRADEOPEN,
    PLAYER_MENU_STATE_TRADING,
    PLAYER_MENU_STATE_IDLE,
    PLAYER_MENU_STATE_ENCHASE,
    PLAYER_MENU_STATE_VIEWSHOP,
    PLAYER_MENU_STATE_ACTIVED_SALE,
    PLAYER_MENU_STATE_GIVE_ITEM,
    PLAYER_MENU_STATE_GAMEP2P,
    PLAYER_MENU_STATE_SMELT,
    PLAYER_MENU_STATE_TREMBLE_ITEM,
    PLAYER_MENU_STATE_MAIL = 13,
    PLAYER_MENU_STATE_NUM,
};

/// Numbers of the instant effects.
enum INSTANT_STATE : int {
    enumINSTANT_STATE_LEVELUP,
    enumINSTANT_STATE_REVIVE,
    enumINSTANT_STATE_CREATE_TEAM,
};

/// The tint of an appearance.
enum ADJUST_COLOR : int {
    adjustcolor_physics, ///< none
    adjustcolor_poison,
    adjustcolor_freeze,
    adjustcolor_burn,
    adjustcolor_confuse,
    adjustcolor_stun,
};
