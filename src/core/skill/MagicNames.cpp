/*
 * Turns attribute ids into names and names back into ids through one fixed table whose index is
 * the id. Both lookups are free functions over constant data, so they need no set-up and share no
 * mutable state. The order of the names is itself the data: the check at compile time proves the
 * count, but a swapped pair or a name put in the wrong place still compiles and changes the ids
 * that names give. Numbers without a name hold the filler "empty", so that the names behind them
 * keep their index.
 */
#include "core/skill/KMagicDesc.h"

#include <algorithm>

namespace {

/// By id. Two ids that have an enumerator, the expiry date and the horse's time, have no name: data relies on that.
// clang-format off
constexpr std::string_view MAGIC_ATTRIB_STRING[] = {
    /*   0 */ "skill_begin", "skill_cost_v", "skill_costtype_v", "skill_mintimepercast_v", "skill_misslenum_v",
    /*   5 */ "skill_misslesform_v", "skill_param1_v", "skill_param2_v", "skill_skillexp_v", "skill_attackradius",
    /*  10 */ "skill_eventskilllevel", "skill_vanishedevent", "skill_flyevent", "skill_end", "missle_begin",
    /*  15 */ "missle_movekind_v", "missle_speed_v", "missle_lifetime_v", "missle_height_v", "missle_damagerange_v",
    /*  20 */ "missle_radius_v", "missle_missrate", "missle_hitcount", "candetonate1", "candetonate2", "candetonate3",
    /*  26 */ "missle_end", "item_begin", "weapondamagemin_v", "weapondamagemax_v", "armordefense_v", "durability_v",
    /*  32 */ "requirestr", "requiredex", "requirevit", "requireeng", "requirelevel", "requireseries", "requiresex",
    /*  39 */ "requiremenpai", "weapondamageenhance_p", "armordefenseenhance_p", "requirementreduce_p",
    /*  43 */ "indestructible_b", "empty", "empty", "require_translife", "require_fortune_value", "empty", "empty",
    /*  50 */ "empty", "empty", "empty", "empty", "item_end", "damage_begin", "attackrating_v", "attackrating_p",
    /*  58 */ "ignoredefense_p", "physicsdamage_v", "colddamage_v", "firedamage_v", "lightingdamage_v",
    /*  63 */ "poisondamage_v", "magicdamage_v", "physicsenhance_p", "steallife_p", "stealmana_p", "stealstamina_p",
    /*  69 */ "addskillexp1", "deadlystrike_p", "fatallystrike_p", "stun_p", "seriesdamage_p", "addskilldamage1",
    /*  75 */ "addskilldamage2", "addskilldamage3", "addskilldamage4", "addskilldamage5", "addskilldamage6",
    /*  80 */ "addskilldamage7", "addskilldamage8", "addskilldamage9", "damage_end", "normal_begin", "lifemax_v",
    /*  86 */ "lifemax_p", "life_v", "lifereplenish_v", "manamax_v", "manamax_p", "mana_v", "manareplenish_v",
    /*  93 */ "staminamax_v", "staminamax_p", "stamina_v", "staminareplenish_v", "strength_v", "dexterity_v",
    /*  99 */ "vitality_v", "energy_v", "poisonres_p", "fireres_p", "lightingres_p", "physicsres_p", "coldres_p",
    /* 106 */ "freezetimereduce_p", "burntimereduce_p", "poisontimereduce_p", "poisondamagereduce_v",
    /* 110 */ "stuntimereduce_p", "fastwalkrun_p", "visionradius_p", "fasthitrecover_v", "allres_p", "attackspeed_v",
    /* 116 */ "castspeed_v", "meleedamagereturn_v", "meleedamagereturn_p", "rangedamagereturn_v", "rangedamagereturn_p",
    /* 121 */ "addphysicsdamage_v", "addfiredamage_v", "addcolddamage_v", "addlightingdamage_v", "addpoisondamage_v",
    /* 126 */ "addphysicsdamage_p", "slowmissle_b", "changecamp_b", "walkrunshadow", "frozen_action", "firearmor_v",
    /* 132 */ "poisonarmor_v", "lightingarmor_v", "damage2addmana_p", "lucky_v", "steallifeenhance_p",
    /* 137 */ "stealmanaenhance_p", "stealstaminaenhance_p", "allskill_v", "forbit_attack", "forbit_takemedicine",
    /* 142 */ "trainskill_p", "empty", "empty", "fatallystrikeres_p", "deadlystrikeenhance_p", "stunenhance_p",
    /* 148 */ "badstatustimereduce_v", "manashield_p", "adddefense_v", "adddefense_p", "fatallystrikeenhance_p",
    /* 153 */ "lifepotion_v", "manapotion_v", "physicsresmax_p", "coldresmax_p", "fireresmax_p", "lightingresmax_p",
    /* 159 */ "poisonresmax_p", "allresmax_p", "coldenhance_p", "fireenhance_p", "lightingenhance_p", "poisonenhance_p",
    /* 165 */ "magicenhance_p", "attackratingenhance_v", "attackratingenhance_p", "addphysicsmagic_v", "addcoldmagic_v",
    /* 170 */ "addfiremagic_v", "addlightingmagic_v", "addpoisonmagic_v", "empty", "empty", "empty", "expenhance_p",
    /* 177 */ "skillplus_begin", "skill_collideevent", "skill_startevent", "skill_mintimepercastonhorse_v",
    /* 181 */ "skill_showevent", "skill_appendskill", "skill_dohurt", "skillplus_end", "returnskill_p",
    /* 186 */ "autodeathskill", "addstealfeatureskill", "autoattackskill", "stealfeature", "lifereplenish_p",
    /* 191 */ "autorescueskill", "empty", "poison2decmana_p", "randmove", "autoreplyskill", "ignorenegativestate_p",
    /* 197 */ "hide", "ignoreskill_p", "dynamicmagicshield_v", "staticmagicshield_p", "listen_msg",
    /* 202 */ "poisondamagereturn_v", "poisondamagereturn_p", "returnres_p", "empty", "empty", "empty", "empty",
    /* 209 */ "empty", "meleedamagereturnmana_p", "rangedamagereturnmana_p", "empty", "empty", "empty",
    /* 215 */ "manatoskill_enhance", "empty", "antifreezetimereduce_p", "sorbdamage_p", "anti_hitrecover",
    /* 220 */ "anti_stuntimereduce_p", "empty", "empty", "empty", "empty", "empty", "block_rate", "enhancehit_rate",
    /* 228 */ "poisonres_yan_p", "lightingres_yan_p", "fireres_yan_p", "physicsres_yan_p", "coldres_yan_p",
    /* 233 */ "lifemax_yan_v", "lifemax_yan_p", "manamax_yan_v", "manamax_yan_p", "sorbdamage_yan_p", "empty",
    /* 239 */ "attackspeed_yan_v", "castspeed_yan_v", "allres_yan_p", "empty", "skill_enhance", "empty",
    /* 245 */ "fasthitrecover_yan_v", "five_elements_enhance_v", "five_elements_resist_v", "manareplenish_p",
    /* 249 */ "add_damage_p", "empty", "empty", "empty", "empty", "not_add_pkvalue_p", "add_boss_damage", "pk_none_up",
    /* 257 */ "empty", "anti_poisontimereduce_p", "do_hurt_p", "anti_do_hurt_p", "do_stun_p", "anti_do_stun_p",
    /* 263 */ "anti_physicsres_yan_p", "anti_poisonres_yan_p", "anti_coldres_yan_p", "anti_fireres_yan_p",
    /* 267 */ "anti_lightingres_yan_p", "anti_allres_yan_p", "anti_sorbdamage_yan_p", "anti_block_rate",
    /* 271 */ "anti_enhancehit_rate", "empty", "empty", "empty", "enhancehiteffect_rate", "me2metaldamage_p",
    /* 277 */ "metal2medamage_p", "me2wooddamage_p", "wood2medamage_p", "me2waterdamage_p", "water2medamage_p",
    /* 282 */ "me2firedamage_p", "fire2medamage_p", "me2earthdamage_p", "earth2medamage_p", "empty", "empty", "empty",
    /* 289 */ "empty", "empty", "empty", "empty", "empty", "empty", "empty", "empty", "empty", "empty", "empty",
    /* 300 */ "empty", "empty", "empty", "empty", "empty", "empty", "empty", "empty", "anti_enhancehiteffect_rate",
    /* 309 */ "normal_end",
};
// clang-format on
static_assert(std::size(MAGIC_ATTRIB_STRING) == magic_normal_end + 1);

} // namespace

// The view refers to a string literal, so it stays valid for the whole run and a caller may keep
// it without a copy. No number is refused: one outside the table yields the closing name, so a
// caller that has to tell a bad id from a real one must check the number itself. An id that holds
// the filler comes back as "empty", which g_String2MagicID cannot turn into the same id again,
// except for 44.
std::string_view g_MagicID2String(int nAttrib)
{
    // The index must be neither negative nor past the last entry. For 16 the result is
    // "missle_speed_v"; for -1, 309 and 5000 it is "normal_end", the entry at 309. The upper
    // comparison can leave out magic_normal_end itself because the fallback lands on that same
    // entry.
    return MAGIC_ATTRIB_STRING[nAttrib >= 0 && nAttrib < magic_normal_end ? nAttrib : magic_normal_end];
}

// The inverse, by a linear search over some three hundred entries, so a caller that needs an id
// often does better to keep it. The match is exact: case and blanks count, and an empty name finds
// nothing, as no entry is empty. Marker names such as "skill_begin" and "damage_end" are found
// like the others. Test the result for -1 before use, because g_MagicID2String would turn -1 into
// "normal_end" without a sign of failure.
int g_String2MagicID(std::string_view name)
{
    // The first match wins, which matters for the filler: "empty" gives 44, its first place,
    // whichever number the caller had in mind.
    const auto* pFound = std::ranges::find(MAGIC_ATTRIB_STRING, name);
    // The distance from the start of the table is the id, for example 4 for "skill_misslenum_v".
    return pFound == std::end(MAGIC_ATTRIB_STRING) ? -1 : static_cast<int>(pFound - MAGIC_ATTRIB_STRING);
}
