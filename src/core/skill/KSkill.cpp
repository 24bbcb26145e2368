/*
 * Fills a skill from two sources: its row in the skills table, and a Lua script that computes what
 * depends on the level. GetInfoFromTabFile sets the base fields; LoadSkillLevelData then clears
 * the attribute lists and asks the script for each setting of the row. Each result is parsed into
 * an attribute, which either replaces a field of the skill or is sorted into the damage, missile,
 * immediate or state attributes. Because the script's results overwrite base fields, the row has
 * to be read before the level data.
 */
#include "core/skill/KSkill.h"

#include "base/file/KFilePath.h"
#include "base/script/KLuaScript.h"
#include "base/text/KStrBase.h"
#include "core/script/ScriptRegistry.h"
#include "core/shell/KCore.h"
#include "core/skill/KMagicDesc.h"
#include "core/skill/KSkillManager.h"

#include <fmt/format.h>

namespace {

// LoadSkillLevelData takes no level data from rows before this one.
constexpr int kFirstDataRow = 2;
constexpr int kLevelSettings = 20;
// Counts visible bytes only; colour tags and breaks take no room on a line.
constexpr size_t kDescLineLength = 40;

// The sizes of texts, each with room for a terminator.
constexpr size_t kNameSize = 42;
constexpr size_t kIconSize = 80;
constexpr size_t kTextSize = 100;
constexpr size_t kDescSize = 300;
constexpr size_t kSpecialDescSize = 512;
constexpr size_t kScriptPathSize = 1200;

// Pairs a column's heading with the member that receives it, so that one loop can load a whole
// table of fields.
template <class Field>
struct Column {
    std::string_view name;
    Field KSkill::*pField;
    // Handed to the table as the value to fall back on; the loop over the flags does not use it.
    int nDefault = 0;
};

// GetInfoFromTabFile writes each of these members from its column, so a further number needs only
// a row here. Values are stored without a range check.
constexpr Column<int> kNumberColumns[] = {
    {"SkillId", &KSkill::m_nId},
    {"Attrib", &KSkill::m_nAttrib},
    {"CharClass", &KSkill::m_nCharClass},
    {"EqtLimit", &KSkill::m_nEquiptLimited, weaponkind_any},
    {"HorseLimit", &KSkill::m_nHorseLimited},
    {"CostValue", &KSkill::m_nCost},
    {"TimePerCast", &KSkill::m_nMinTimePerCast},
    {"TimePerCastOnHorse", &KSkill::m_nDelayOnHorse},
    {"AttackRadius", &KSkill::m_nAttackRadius, 50},
    {"StateSpecialId", &KSkill::m_nStateSpecialId},
    {"ChildSkillId", &KSkill::m_nChildSkillId},
    {"ChildSkillLevel", &KSkill::m_nChildSkillLevel},
    {"ChildSkillNum", &KSkill::m_nChildSkillNum},
    {"Param1", &KSkill::m_nValue1},
    {"Param2", &KSkill::m_nValue2},
    {"WaitTime", &KSkill::m_nWaitTime},
    {"MslsGenerateData", &KSkill::m_nMisslesGenerateData},
    {"StopWhenMove", &KSkill::m_nInteruptTypeWhenMove},
    {"MaxShadowNum", &KSkill::m_nMaxShadowNum},
    {"EventSkillLevel", &KSkill::m_nEventSkillLevel},
    {"StartSkillId", &KSkill::m_nStartSkillId},
    {"FlySkillId", &KSkill::m_nFlySkillId},
    {"CollidSkillId", &KSkill::m_nCollideSkillId},
    {"VanishedSkillId", &KSkill::m_nVanishedSkillId},
    {"FlyEventTime", &KSkill::m_nFlyEventTime},
};

// Any number but 0 switches a flag on.
constexpr Column<bool> kFlagColumns[] = {
    {"ShowAddition", &KSkill::m_bShowAddition},
    {"TargetOnly", &KSkill::m_bTargetOnly},
    {"TargetEnemy", &KSkill::m_bTargetEnemy},
    {"TargetAlly", &KSkill::m_bTargetAlly},
    {"TargetObj", &KSkill::m_bTargetObj},
    {"TargetSelf", &KSkill::m_bTargetSelf},
    {"TargetOther", &KSkill::m_bTargetOther},
    {"IsAura", &KSkill::m_bIsAura},
    {"IsMelee", &KSkill::m_bIsMelee},
    {"IsPhysical", &KSkill::m_bIsPhysical},
    {"IsUseAR", &KSkill::m_bUseAttackRate},
    {"DoHurt", &KSkill::m_bDoHurt},
    {"BaseSkill", &KSkill::m_bBaseSkill},
    {"ClientSend", &KSkill::m_bClientSend},
    {"HeelAtParent", &KSkill::m_bHeelAtParent},
    {"NeedShadow", &KSkill::m_bNeedShadow},
    {"ByMissle", &KSkill::m_bByMissle},
    {"StartEvent", &KSkill::m_bStartEvent},
    {"FlyEvent", &KSkill::m_bFlyingEvent},
    {"CollideEvent", &KSkill::m_bCollideEvent},
    {"VanishedEvent", &KSkill::m_bVanishedEvent},
};

/// The level settings that replace one number.
constexpr std::pair<MAGIC_ATTRIB, int KSkill::*> kNumberSettings[] = {
    {magic_skill_cost_v, &KSkill::m_nCost},
    {magic_skill_mintimepercast_v, &KSkill::m_nMinTimePerCast},
    {magic_skill_mintimepercastonhorse_v, &KSkill::m_nDelayOnHorse},
    {magic_skill_misslenum_v, &KSkill::m_nChildSkillNum},
    {magic_skill_param1_v, &KSkill::m_nValue1},
    {magic_skill_param2_v, &KSkill::m_nValue2},
    {magic_skill_skillexp_v, &KSkill::m_nSkillExp},
    {magic_skill_attackradius, &KSkill::m_nAttackRadius},
    {magic_skill_eventskilllevel, &KSkill::m_nEventSkillLevel},
};

// What one event setting changes. Its first value is the switch and its third the skill to cast;
// the second matters only to the fly event, as its time.
struct EventFields {
    MAGIC_ATTRIB eSetting;
    bool KSkill::*pOn;
    int KSkill::*pSkillId;
};

/// In the order of eMissleEvent.
constexpr EventFields kEvents[] = {
    {magic_skill_startevent, &KSkill::m_bStartEvent, &KSkill::m_nStartSkillId},
    {magic_skill_flyevent, &KSkill::m_bFlyingEvent, &KSkill::m_nFlySkillId},
    {magic_skill_collideevent, &KSkill::m_bCollideEvent, &KSkill::m_nCollideSkillId},
    {magic_skill_vanishedevent, &KSkill::m_bVanishedEvent, &KSkill::m_nVanishedSkillId},
};

// The place of each kind of damage in m_DamageAttribs. Some kinds share a slot, such as attack
// rating in points and in percent, and the one added later then replaces the earlier.
constexpr std::pair<MAGIC_ATTRIB, SKILL_DAMAGE_SLOT> kDamageSlots[] = {
    {magic_attackrating_v, damageslot_attackrating},
    {magic_attackrating_p, damageslot_attackrating},
    {magic_ignoredefense_p, damageslot_ignoredefense},
    {magic_physicsdamage_v, damageslot_physics},
    {magic_physicsenhance_p, damageslot_physics},
    {magic_colddamage_v, damageslot_cold},
    {magic_firedamage_v, damageslot_fire},
    {magic_lightingdamage_v, damageslot_lighting},
    {magic_poisondamage_v, damageslot_poison},
    {magic_magicdamage_v, damageslot_magic},
    {magic_seriesdamage_p, damageslot_series},
    {magic_addskillexp1, damageslot_addskillexp},
    {magic_deadlystrike_p, damageslot_deadlystrike},
    {magic_stun_p, damageslot_stun},
    {magic_fatallystrike_p, damageslot_fatallystrike},
    {magic_steallife_p, damageslot_steallife},
    {magic_stealmana_p, damageslot_stealmana},
};

/// The length of the colour tag that the text begins with, or 0.
size_t ColorTagLength(std::string_view text)
{
    // The longest value, without its equals sign, that still makes a tag.
    constexpr size_t kMaxValueLength = 8;
    for (const std::string_view name : {"<color", "<bclr"}) {
        if (!text.starts_with(name))
            continue;
        const std::string_view rest = text.substr(name.size());
        const size_t nEnd = rest.find('>');
        // "<color>" gives 7 and "<color=Red>" gives 11. A tag that is never closed matches neither
        // test, since the position of a missing '>' is neither 0 nor within the limit; its bytes
        // then count as visible text.
        if (nEnd == 0 || (rest.starts_with('=') && nEnd <= kMaxValueLength + 1))
            return name.size() + nEnd + 1;
    }
    return 0;
}

// Inserts a break before a visible byte that would be the 41st on its line, so a text of exactly
// 40 gets none. Tags are copied whole and are never split.
std::string BreakLines(std::string_view text)
{
    constexpr std::string_view kBreak = "<enter>";
    std::string broken;
    size_t nVisible = 0;
    while (!text.empty()) {
        size_t nTaken = ColorTagLength(text);
        if (text.starts_with(kBreak)) {
            nTaken = kBreak.size();
            // A break already in the text starts a new line, so the count begins again.
            nVisible = 0;
        } else if (nTaken == 0) {
            // Tested before the byte is copied, so no break is added at the end of a text that
            // just fills its line.
            if (nVisible == kDescLineLength) {
                broken += kBreak;
                nVisible = 0;
            }
            nTaken = 1;
            ++nVisible;
        }
        broken += text.substr(0, nTaken);
        text.remove_prefix(nTaken);
    }
    return broken;
}

/// A full list drops the entry.
void Append(KSkill::AttribList& list, int& nCount, const KMagicAttrib& attrib)
{
    // The count is also the index of the next free entry, and this test keeps it from passing the
    // size of the array.
    if (nCount < MAX_SKILL_ATTRIBS)
        list[static_cast<size_t>(nCount++)] = attrib;
}

} // namespace

bool KSkill::GetInfoFromTabFile(int nRow)
{
    return GetInfoFromTabFile(g_OrdinSkillsSetting, nRow);
}

bool KSkill::GetInfoFromTabFile(const KTabFile& table, int nRow)
{
    // Nothing has been written yet, so a refused row leaves the skill as it was.
    if (!table.IsLoaded() || nRow < 0)
        return false;

    for (const auto& column : kNumberColumns)
        this->*column.pField = table.GetInteger(nRow, column.name, column.nDefault);
    for (const auto& column : kFlagColumns)
        this->*column.pField = table.GetInteger(nRow, column.name) != 0;

    // Keeps only the low 16 bits of the cell.
    m_usReqLevel = static_cast<uint16_t>(table.GetInteger(nRow, "ReqLevel"));
    m_eSkillStyle = ToSkillStyle(table.GetInteger(nRow, "SkillStyle"));
    m_eLRSkillInfo = static_cast<eSkillLRInfo>(table.GetInteger(nRow, "LRSkill"));
    m_nSkillCostType = static_cast<NPCATTRIB>(table.GetInteger(nRow, "SkillCostType"));
    m_nCharActionId = static_cast<CLIENTACTION>(table.GetInteger(nRow, "CharAnimId"));
    m_eMisslesForm = static_cast<eMisslesForm>(table.GetInteger(nRow, "MisslesForm"));
    m_eMisslesGenerateStyle = static_cast<eMisslesGenerateStyle>(table.GetInteger(nRow, "MslsGenerate"));

    m_szName = table.GetString(nRow, "SkillName", "", kNameSize);
    m_szSkillIcon = table.GetString(nRow, "SkillIcon", R"(\spr\skill\???\???.spr)", kIconSize);
    // The breaks lengthen a text that the table has already limited, so it is cut again, leaving
    // room for a terminator.
    m_szSkillDesc = BreakLines(table.GetString(nRow, "SkillDesc", "", kDescSize)).substr(0, kDescSize - 1);
    m_szPreCastEffectFile = table.GetString(nRow, "PreCastSpr", "", kTextSize);
    m_szManPreCastSoundFile = table.GetString(nRow, "ManCastSnd", "", kTextSize);
    m_szFMPreCastSoundFile = table.GetString(nRow, "FMCastSnd", "", kTextSize);

    // Built from the target flags, so it must follow the loop that reads them. The flag for others
    // stands for NPCs of no relation.
    m_eRelation = (m_bTargetEnemy ? relation_enemy : 0) | (m_bTargetAlly ? relation_ally : 0) |
                  (m_bTargetSelf ? relation_self : 0) | (m_bTargetOther ? relation_none : 0);
    // The table has no column for this; only a level setting turns it on. ClearLevelData does not
    // touch it, so it is reset here.
    m_bShowEvent = false;
    return true;
}

// Empties what would otherwise pile up from one level to the next: the lists, their counts and the
// number of appended skills. Fields that a setting replaces, such as the cost or the attack
// radius, keep their last value until the row or a setting writes them again.
void KSkill::ClearLevelData()
{
    m_MissleAttribs = m_ImmediateAttribs = m_StateAttribs = {};
    m_DamageAttribs = {};
    m_nMissleAttribsNum = m_nImmediateAttribsNum = m_nStateAttribsNum = m_nDamageAttribsNum = 0;
    m_nAppendSillNum = 0;
    m_nSkillExp = 0;
}

// Runs through the row's numbered pairs of setting and data, and lets the script work out each
// setting's value for the level.
void KSkill::LoadSkillLevelData(int nLevel, int nTabRow)
{
    // Comes before the checks, so that a bad row or a missing script leaves no attributes of an
    // earlier level behind.
    ClearLevelData();
    if (nTabRow < kFirstDataRow)
        return;
    m_SkillDescSpecial.clear();

    const KTabFile& table = g_OrdinSkillsSetting;
    const std::string path = table.GetString(nTabRow, "LvlSetScript", "", kScriptPathSize);
    KLuaScript* pScript = path.empty() ? nullptr : g_GetScript(g_FileName2Id(path));
    // A skill without a script is normal: it has its base fields and no level attributes.
    if (!pScript)
        return;

    // The columns are numbered from 1, and LvlSetting1 belongs with LvlData1. A pair that is left
    // out does not end the loop, so gaps are allowed.
    for (int i = 1; i <= kLevelSettings; ++i) {
        const std::string name = table.GetString(nTabRow, fmt::format("LvlSetting{}", i), "", kTextSize);
        const std::string data = table.GetString(nTabRow, fmt::format("LvlData{}", i), "", kTextSize);
        // Tables switch a setting off with a leading zero.
        if (name.empty() || data.starts_with('0'))
            continue;

        // Declared inside the loop, so that it spans both the call and the reading of its result
        // from the stack.
        const KLuaScript::SafeCall frame(*pScript);
        lua_State* L = pScript->GetState();
        // A failed call, or a result that is neither text nor number, ends the whole load; the
        // settings applied before it stay. Lua's test for a string accepts numbers too, which is
        // why the exact type is asked for next.
        if (!pScript->CallFunction("GetSkillLevelData", 1, name, data, nLevel) || !lua_isstring(L, -1))
            return;
        // A plain number becomes text so that it passes through the same parser as a list. It sets
        // the first value and leaves the others 0.
        if (lua_type(L, -1) == LUA_TNUMBER)
            ParseString2MagicAttrib(name, std::to_string(Lua_ValueToInt(L, -1)));
        else if (name == "skill_desc")
            m_SkillDescSpecial = Lua_ValueToString(L, -1).substr(0, kSpecialDescSize - 1);
        else if (const std::string_view value = Lua_ValueToString(L, -1); !value.empty())
            ParseString2MagicAttrib(name, value.substr(0, kTextSize - 1));
    }
}

// Reads up to three numbers separated by commas: "10,0,25" gives 10, 0 and 25, while "10" gives
// 10, 0 and 0. Answers false only for a name that is not known.
bool KSkill::ParseString2MagicAttrib(std::string_view name, std::string_view value)
{
    KMagicAttrib attrib{g_String2MagicID(name)};
    for (int32_t& nValue : attrib.nValue) {
        nValue = DQF_StringGetInt(value, 0);
        DQF_StringSkipSymbol(value, ',');
    }

    // Handled by name before the id is tested, so it does not depend on the name having an id.
    if (name == "missle_firsttime2radius") {
        m_shFirstTime2Radius = static_cast<int16_t>(attrib.nValue[0]);
        return true;
    }
    if (attrib.nAttribType < 0)
        return false;
    // Settings of the skill itself are tried first; only what they do not claim is an attribute to
    // be kept in a list.
    if (!ApplySkillParameter(attrib))
        AddAttrib(attrib);
    return true;
}

// Answers whether the setting was one of the skill's own. Plain numbers and events go through
// their tables; the switch holds those that need a conversion or a rule of their own.
bool KSkill::ApplySkillParameter(const KMagicAttrib& attrib)
{
    const int nValue = attrib.nValue[0];
    for (const auto& [eSetting, pField] : kNumberSettings) {
        if (attrib.nAttribType == eSetting) {
            this->*pField = nValue;
            return true;
        }
    }
    for (const EventFields& event : kEvents) {
        if (attrib.nAttribType == event.eSetting) {
            // For the fly event, "1,18,90" switches it on with a time of 18 and skill 90; "0,0,0"
            // switches it off and clears the skill id. The other events ignore the middle number.
            this->*event.pOn = nValue != 0;
            this->*event.pSkillId = attrib.nValue[2];
            if (event.eSetting == magic_skill_flyevent)
                m_nFlyEventTime = attrib.nValue[1];
            return true;
        }
    }

    switch (attrib.nAttribType) {
    case magic_skill_costtype_v: m_nSkillCostType = static_cast<NPCATTRIB>(nValue); return true;
    case magic_skill_misslesform_v: m_eMisslesForm = static_cast<eMisslesForm>(nValue); return true;
    // Only a positive value shows the event, whereas magic_skill_dohurt below takes a negative one
    // as on too.
    case magic_skill_showevent: m_bShowEvent = nValue > 0; return true;
    // Only counted; the values of the setting are not kept.
    case magic_skill_appendskill: ++m_nAppendSillNum; return true;
    case magic_skill_dohurt: m_bDoHurt = nValue != 0; return true;
    default: return false;
    }
}

// The order of the tests matters: damage with a slot is taken out first, then the missile range,
// and only the rest is divided by its second value.
void KSkill::AddAttrib(const KMagicAttrib& attrib)
{
    const int nType = attrib.nAttribType;
    for (const auto& [eDamage, eSlot] : kDamageSlots) {
        if (nType == eDamage) {
            m_DamageAttribs[eSlot] = attrib;
            // Counts the attributes added, not the slots filled. Readers find damage by its slot,
            // not by running up to this number.
            ++m_nDamageAttribsNum;
            return;
        }
    }
    // The one kind of damage without a slot.
    if (nType == magic_stealstamina_p)
        return;

    // Both ends of the range are markers and do not belong to it. Of the rest, {10, 0, 0} is
    // immediate and {10, 90, 0} is a state, unless IsSkillSupport claims it, which makes it
    // immediate whatever its second value.
    if (nType > magic_missle_begin && nType < magic_missle_end)
        Append(m_MissleAttribs, m_nMissleAttribsNum, attrib);
    else if (attrib.nValue[1] == 0 || IsSkillSupport(attrib))
        Append(m_ImmediateAttribs, m_nImmediateAttribsNum, attrib);
    else
        Append(m_StateAttribs, m_nStateAttribsNum, attrib);
}

// Gives the skill that an event of the missile sets off, at the event level that all four events
// share, or null when the event is off.
const KSkill* KSkill::GetEventSkill(eMissleEvent eEvent) const
{
    // The enumeration is turned into an index from its first event, so kEvents must keep that
    // order, and a value outside the four events would read beyond the table.
    const EventFields& event = kEvents[eEvent - Missle_StartEvent];
    return this->*event.pOn ? g_SkillManager.GetOrdinSkill(this->*event.pSkillId, m_nEventSkillLevel) : nullptr;
}
