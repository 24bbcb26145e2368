// What the windows read of the player and his skills, and the switch over all queries.
#include "base/text/FixedField.h"
#include "base/time/KDate.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayerSet.h"
#include "core/player/ScriptAction.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellSupport.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"

using namespace shell;

namespace {

/// The player's own character for id 0.
const KNpc* NpcWithId(intptr_t nId)
{
    // Any other id goes through SearchID to an index and then through NpcAt, so callers must be
    // ready for a null result.
    return nId == 0 ? &MyNpc() : NpcAt(NpcSet.SearchID(static_cast<uint32_t>(nId)));
}

// ---- The player

void FillBaseInfo(KUiPlayerBaseInfo& info, intptr_t nId)
{
    // Id 0 stands for the local player. Faction, tong and rank come from LocalPlayer() for that id
    // alone; anyone else gets faction -1, tong 0 and no tong name.
    const bool bOwn = nId == 0;
    info.nCurFaction = bOwn ? LocalPlayer().m_cFaction.m_nCurFaction : -1;
    info.nCurTong = bOwn ? LocalPlayer().m_cTong.GetTongNameID() : 0;
    const KNpc* pNpc = NpcWithId(nId);
    // An id that finds no character leaves the name, title and rank fields as the caller passed
    // them, while the faction and tong fields above have already been written.
    if (!pNpc)
        return;

    SetField(info.Name, pNpc->Name);
    SetField(info.Agname, bOwn ? LocalPlayer().m_cTong.GetTongName() : "");
    // For another character the rank is an input: the caller puts it in the low byte of
    // info.nRankInWorld, so 0x0105 looks up row "5". It has to be read before the assignment below
    // overwrites that field. Rank 0 leaves Title untouched.
    if (const int nRank = bOwn ? LocalPlayer().m_btRankId : info.nRankInWorld & 0xFF; nRank != 0)
        SetField(info.Title, g_RankTabSetting.GetCell(std::to_string(nRank), "RANKSTR"));
    info.nRankInWorld = LocalPlayer().m_nWorldStat;
}

void FillRuntimeInfo(KUiPlayerRuntimeInfo& info)
{
    const KPlayer& player = LocalPlayer();
    const KNpc& me = MyNpc();

    // Clearing the record first means a field that is not assigned below reads as zero, not as
    // what the window's last request left there.
    info = {};
    info.nLifeFull = me.m_CurrentLifeMax;
    info.nLife = me.m_CurrentLife;
    info.nManaFull = me.m_CurrentManaMax;
    info.nMana = me.m_CurrentMana;
    info.nStaminaFull = me.m_CurrentStaminaMax;
    info.nStamina = me.m_CurrentStamina;
    info.nExperienceFull = info.nCurLevelExperience = player.m_nNextLevelExp;
    info.nExperience = player.m_nExp;
    info.nRepute = player.m_nRepute;
    info.nBlessedFate = player.m_nBless;
    info.nPKValue = player.m_cPK.GetPKValue();
    // The three conditions are tested separately and joined as bits, so a character who runs while
    // mounted reports PA_RUN and PA_RIDE together.
    info.byAction = (player.m_RunStatus ? PA_RUN : PA_NONE) | (me.m_Doing == do_sit ? PA_SIT : PA_NONE) |
                    (me.m_bRideHorse ? PA_RIDE : PA_NONE);
    info.wReserved = me.m_bShowMask;
    info.nExpDayLimit = player.m_nExpDayLimit;
}

/// Rebirths raise the cap, and so does a twentieth of what lies above the usual one.
int ShownResistance(int nResist, int nMax)
{
    // The rebirth bonus is 2 points each and stops growing at 5 rebirths, so it is 10 at most.
    constexpr int kUsualCap = 75, kMaxRebirths = 5;
    const int nRebirthBonus = 2 * std::min<int>(MyNpc().m_TransLife, kMaxRebirths);
    // With nMax 75, two rebirths and a resistance of 119, the bonus is 4, the surplus is 119 - 75
    // - 4 = 40, a twentieth of it is 2, and 81 is shown. A resistance of 60 has a negative
    // surplus, which the inner max turns into 0, so it stays below the cap of 79 and is shown
    // unchanged.
    return std::min(nResist, nMax + nRebirthBonus + std::max(nResist - kUsualCap - nRebirthBonus, 0) / 20);
}

std::string SeriesName(int nSeries)
{
    constexpr std::string_view kKeys[] = {"SeriesMetal", "SeriesWood", "SeriesWater", "SeriesFire", "SeriesEarth"};
    // The keys stand in the order of the series numbers, so the array and the numbering must
    // change together. A number outside the range gives an empty name without touching the array.
    return nSeries >= 0 && nSeries < series_num ? CoreText(kKeys[nSeries]) : std::string();
}

void FillAttributes(KUiPlayerAttribute& info)
{
    KPlayer& player = LocalPlayer();
    const KNpc& me = MyNpc();

    info.nMoney = player.m_ItemList.GetEquipmentMoney();
    info.nLevel = me.m_Level;
    SetField(info.StatusDesc, SeriesName(me.m_Series));
    info.nBARemainPoint = player.m_nAttributePoint;
    info.nStrength = player.m_nCurStrength;
    info.nDexterity = player.m_nCurDexterity;
    info.nVitality = player.m_nCurVitality;
    info.nEnergy = player.m_nCurEngergy;
    // The last argument selects the hand or button: 0 fills the plain minimum and maximum, 1 the
    // right-hand pair.
    player.GetEchoDamage(info.nKillMIN, info.nKillMAX, 0);
    player.GetEchoDamage(info.nRightKillMin, info.nRightKillMax, 1);
    info.nAttack1 = player.GetLAttack();
    info.nAttack2 = player.GetRAttack();
    info.nDefence = me.m_CurrentDefend;
    info.nMoveSpeed = me.m_CurrentRunSpeed;
    info.nAttackSpeed = me.m_TrueAttackSpeed;
    info.nCastSpeed = me.m_TrueCastSpeed;
    info.nPhyDef = ShownResistance(me.m_CurrentPhysicsResist, me.m_CurrentPhysicsResistMax);
    info.nCoolDef = ShownResistance(me.m_CurrentColdResist, me.m_CurrentColdResistMax);
    info.nLightDef = ShownResistance(me.m_CurrentLightResist, me.m_CurrentLightResistMax);
    info.nFireDef = ShownResistance(me.m_CurrentFireResist, me.m_CurrentFireResistMax);
    info.nPoisonDef = ShownResistance(me.m_CurrentPoisonResist, me.m_CurrentPoisonResistMax);
    info.btTrans = me.m_TransLife;
}

void FillLeadership(KUiPlayerLeaderShip& info)
{
    // The values are matched to the record by position, so the order here must follow the order of
    // its fields. The casts are needed because braces refuse a narrowing conversion from unsigned
    // to signed.
    info = {static_cast<int32_t>(LocalPlayer().m_dwLeadLevel), static_cast<int32_t>(LocalPlayer().m_dwLeadExp),
            static_cast<int32_t>(LocalPlayer().m_dwNextLevelLeadExp)};
}

void FillLifeMana(KUiPlayerLifeMana& info)
{
    const KNpc& me = MyNpc();
    // Also filled by position: maximum before current, life before mana.
    info = {me.m_CurrentLifeMax, me.m_CurrentLife, me.m_CurrentManaMax, me.m_CurrentMana};
}

int ReadPosition(std::span<int> point)
{
    // Without room for the two coordinates nothing is written and the answer is 0. Otherwise the
    // coordinates go out through the array and the return value carries what the character is
    // doing.
    if (point.empty())
        return 0;
    const tagPOINT position = MyNpc().GetMpsPos();
    point[0] = position.x;
    point[1] = position.y;
    return MyNpc().m_Doing;
}

int ReadLevel(uintptr_t uWhat, int64_t* pExperience)
{
    enum { kLevel, kLevelAndExperience, kRepute };
    // Experience travels through the pointer because it is 64 bits wide and the return value is an
    // int. The level is still returned in this case, as it is for a null pointer or an unknown
    // selector.
    if (uWhat == kLevelAndExperience && pExperience)
        *pExperience = LocalPlayer().m_nExp;
    return uWhat == kRepute ? LocalPlayer().m_nRepute : MyNpc().m_Level;
}

int ReadTradeState(uintptr_t uWhat)
{
    switch (uWhat) {
    case UTOD_IS_WILLING: return MyNpc().m_nState == PLAYER_MENU_STATE_TRADEOPEN;
    case UTOD_IS_LOCKED: return LocalPlayer().m_cTrade.m_nTradeLock;
    case UTOD_IS_TRADING: return LocalPlayer().m_cTrade.m_nTradeState;
    case UTOD_IS_OTHER_LOCKED: return LocalPlayer().m_cTrade.m_nTradeDestLock;
    default: return 0;
    }
}

/// The value that U counts to, or 0 beyond them.
intptr_t Choose(uintptr_t uWhich, std::initializer_list<int64_t> values)
{
    // All the values are computed before one is picked, so each expression in the list must be
    // valid whichever is asked for. With three values, 2 gives the last and 3 gives 0.
    return uWhich < values.size() ? values.begin()[uWhich] : 0;
}

intptr_t ReadManyThings(uintptr_t uWhat, intptr_t nText)
{
    // The text is written only for selector 0 while an item is being picked for repair; at other
    // times the caller's buffer is left alone.
    if (uWhat == 0 && g_bUISelItemToRepair)
        SetText(nText, g_szMouseContent);
    return Choose(uWhat, {g_bUISelItemToRepair, g_nUITRepairBColor, LocalPlayer().m_bEmperor});
}

void ReadForceRun(bool& bForced)
{
    constexpr int kHoldOffWhileDriven = 33;
    const ICoreControls& controls = CoreControls();
    // The flag is written on each call, so the caller need not initialise it. It is true only when
    // the skill panel is visible, the joystick is moving and no skill blocks movement.
    bForced = controls.IsSkillPanelVisible() && controls.IsMoveJoystickRunning() && !controls.IsMoveBlockedBySkill();
    // This query changes state: each time it answers true it sets the delay back to 33, the value
    // that GDI_DELAY_AUTO_TICK reads. Calling it more or less often therefore affects how long the
    // delay is kept up.
    if (bForced)
        LocalPlayer().m_bAutoDelayTime = kHoldOffWhileDriven;
}

bool IsMale(const KNpc* pNpc)
{
    // A character that cannot be found counts as male, so a window always has one of two looks to
    // draw.
    return !pNpc || pNpc->m_NpcSettingIdx == PLAYER_MALE_NPCTEMPLATEID;
}

bool KeepsStall(const KNpc* pNpc)
{
    return pNpc && pNpc->m_nState == PLAYER_MENU_STATE_ACTIVED_SALE;
}

// Answers the ids of this group and returns nullopt for the rest, which tells GetGameData to ask
// the next group. Record queries return 0, not nullopt, because their result is in the record and
// the search must end here.
Answer PlayerQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    const KPlayer& player = LocalPlayer();
    switch (uDataId) {
    case GDI_PLAYER_BASE_INFO:
        WithRecord<KUiPlayerBaseInfo>(uParam, [&](auto& info) { FillBaseInfo(info, nParam); });
        return 0;
    case GDI_PLAYER_RT_INFO: WithRecord<KUiPlayerRuntimeInfo>(uParam, FillRuntimeInfo); return 0;
    case GDI_PLAYER_RT_ATTRIBUTE: WithRecord<KUiPlayerAttribute>(uParam, FillAttributes); return 0;
    case GDI_PLAYER_LEADERSHIP: WithRecord<KUiPlayerLeaderShip>(uParam, FillLeadership); return 0;
    case GDI_PLAYER_LIFE_MANA: WithRecord<KUiPlayerLifeMana>(uParam, FillLifeMana); return 0;
    case GDI_PLAYER_FORCE_RUN: WithRecord<bool>(uParam, ReadForceRun); return 0;
    case GDI_PLAYER_POSITION: return ReadPosition(ParamArray<int>(nParam, 2));
    case GDI_GET_NPC_LEVEL: return ReadLevel(uParam, ParamAs<int64_t>(nParam));
    case GDI_PLAYER_IS_MALE: return IsMale(NpcWithId(nParam));
    case GDI_TRADE_OPER_DATA: return ReadTradeState(uParam);
    case GDI_PK_SETTING: return player.m_cPK.GetNormalPKState();
    // Here nParam is an index into the NPC array, not an id as in GDI_PLAYER_IS_MALE above, and it
    // is used only when uParam is 0.
    case GDI_SALE_IS_ACTIVED: return KeepsStall(uParam ? &MyNpc() : NpcAt(nParam));
    // NpcAt is tested before Npc[nParam] is read, so an index without a character gives false.
    case GDI_IS_FIGHTING: return nParam == 0 ? IsFighting() : NpcAt(nParam) && Npc[nParam].m_FightMode;
    case GDI_GET_STATUS_ENCHASING: return player.m_shEnchasing;
    case GDI_PLAYER_LOCK_ITEM:
        // The clamp makes a selector above 2 mean the third flag: 7 becomes 2 and yields
        // m_bHavePass, where Choose alone would give 0.
        return Choose(std::min<uintptr_t>(uParam, 2), {player.m_bIsLock, player.m_bExpandBox, player.m_bHavePass});
    case GDI_IS_EQUIP_EX_ACTIVED: return player.m_EquipExTime != 0;
    case GDI_GET_PLAYER_AVATAR: return uParam ? player.m_usAvatar : player.m_bGameMaster != 0;
    case GDI_GET_NPC_MENUSTATE: return uParam ? PlayerSet.m_bHideInfo != 0 : player.GetMenuState();
    case GDI_GET_TONG_PARAM:
        return Choose(uParam, {player.m_nOffer, player.m_cTong.m_wWeeklyOffer, PlayerSet.m_nTLeaveMoney});
    // The braces widen the id to intptr_t, which makes that the type of both branches.
    case GDI_NPCINDEX: return uParam ? intptr_t{player.m_dwID} : MyNpc().m_Index;
    case GDI_CHECK_MANYTHING: return ReadManyThings(uParam, nParam);
    case GDI_DELAY_AUTO_TICK: return player.m_bAutoDelayTime;
    default: return std::nullopt;
    }
}

// ---- Skills

void FillPanelSkills(KUiPlayerImmedItemSkill& panel)
{
    // Emptied before the visibility test, so a hidden panel reports blank slots instead of stale
    // ones.
    panel = {};
    if (!CoreControls().IsSkillPanelVisible())
        return;
    for (int nSlot = 0; nSlot < IMMEDIA_SKILL_NUM; ++nSlot)
        panel.IMmediaSkill[nSlot] = {CGOG_SKILL_SHORTCUT, static_cast<uint32_t>(CoreControls().GetPanelSkill(nSlot))};
}

int ReadCursorSkill(uintptr_t uName, int* pLevel)
{
    const int nSkillID = LocalPlayer().m_nCursorSkillId;
    const int nLevel = MyNpc().m_SkillList.GetCurrentLevel(nSkillID);
    // With a name buffer this only looks up the name. It returns 1 whether or not the skill was
    // found, and it runs before the check below, so asking for a name never drops the chosen
    // skill. A level of 0 is raised to 1 so that a skill not yet learned can still be named.
    if (uName != 0) {
        // A trick has no level table and so no name here.
        if (const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, std::max(nLevel, 1)))
            SetText(uName, pSkill->m_szName);
        return 1;
    }
    // A skill the character no longer has at level 1 or more is also cleared as the cursor skill,
    // so this read can change the player.
    if (nLevel <= 0) {
        LocalPlayer().m_nCursorSkillId = 0;
        return 0;
    }
    if (pLevel)
        *pLevel = nLevel;
    return nSkillID;
}

int ListSkills(unsigned uDataId, uintptr_t uParam, intptr_t nWhich)
{
    enum { kAll, kSelfBuffs, kAuras, kCurses };
    const KSkillList& skills = MyNpc().m_SkillList;
    // The same address is viewed as one of two record types, and the lambdas delay that choice
    // until the list is known. The caller must pass an array of the matching type with room for
    // MAX_UI_SKILLS entries.
    const auto list = [&] { return ParamArray<KUiSkillData>(uParam, MAX_UI_SKILLS); };
    const auto names = [&] { return ParamArray<TeskUiSkillData>(uParam, MAX_UI_SKILLS); };

    if (uDataId == GDI_FIGHT_SKILLS)
        return skills.GetSkillSortList(list());
    // For the left button any nWhich other than kAll selects the automatic list; the finer kinds
    // matter only for the right button below.
    if (uDataId == GDI_LEFT_ENABLE_SKILLS)
        return nWhich == kAll ? skills.GetLeftSkillSortList(list()) : skills.GetLeftAutoList(names());
    switch (nWhich) {
    case kAll: return skills.GetRightSkillSortList(list());
    case kSelfBuffs: return skills.GetRightInitiativeList(names());
    case kAuras: return skills.GetAuraAutoList(names());
    case kCurses: return skills.GetRightStateEnemyList(names());
    default: return 0;
    }
}

int ListStates(uintptr_t uStates, intptr_t nTeam)
{
    // Both output arrays are required; if either is missing nothing is collected.
    if (!uStates || !nTeam)
        return 0;
    return MyNpc().GetStateSkill(ParamArray<TeskGetStateSkill>(uStates, MAX_STATE_SKILLS),
                                 ParamArray<VTeamInfo>(nTeam, MAX_TEAM_MATES));
}

bool IsManaDrained()
{
    constexpr int kSkill = 1349, kState = 1364, kSecondState = 1369;
    const KNpc& me = MyNpc();
    // Any one of the three is enough: a level in the skill, or either state showing on the
    // character.
    return me.m_SkillList.GetLevel(kSkill) > 0 || me.IsNpcStateGraphics(kState) || me.IsNpcStateGraphics(kSecondState);
}

intptr_t DescribeCompanionSkill(const KCpnSkillDescReq* pRequest)
{
    if (!pRequest || !pRequest->pszOut)
        return 0;
    // Cleared before the skill is checked, so a refused request leaves an empty text and not the
    // previous description.
    pRequest->pszOut->clear();
    if (!IsSkillId(pRequest->nSkillId) || g_SkillManager.GetSkillStyle(pRequest->nSkillId) == SKILL_SS_Thief)
        return 0;

    // These globals carry the companion's experience to GetDesc beside its arguments. They must be
    // set before the call and reset after it, or later descriptions would still run with them.
    g_nCpnDescOn = true;
    g_nCpnDescExp = pRequest->nExp;
    *pRequest->pszOut = KSkill::GetDesc(pRequest->nSkillId, pRequest->nLevel, MyIndex(), true);
    g_nCpnDescOn = false;
    g_nCpnDescExp = 0;
    // The length is counted in bytes, not in visible characters.
    return std::ssize(*pRequest->pszOut);
}

Answer SkillQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    switch (uDataId) {
    case GDI_PLAYER_IMMED_ITEMSKILL: WithRecord<KUiPlayerImmedItemSkill>(uParam, FillPanelSkills); return 0;
    case GDI_LIVE_SKILL_BASE: return ReadCursorSkill(uParam, ParamAs<int>(nParam));
    case GDI_FIGHT_SKILL_POINT: return LocalPlayer().m_nSkillPoint;
    case GDI_FIGHT_SKILLS:
    case GDI_LEFT_ENABLE_SKILLS:
    case GDI_RIGHT_ENABLE_SKILLS: return ListSkills(uDataId, uParam, nParam);
    case GDI_TEXTCOLOR_SKILLS:
        return LocalPlayer().m_AllSkillPoint > 0 || LocalPlayer().GetFactionPoint(static_cast<int>(uParam)) > 0;
    case GDI_CUSTOM_SKILLS: return ListStates(uParam, nParam);
    case GDI_CHECKSKILL_REDUCEMANA: return IsManaDrained();
    case GDI_CPN_SKILL_DESC: return DescribeCompanionSkill(ParamAs<const KCpnSkillDescReq>(uParam));
    default: return std::nullopt;
    }
}

// ---- The world

int Distance(std::span<const int> from, std::span<const int> to)
{
    // A missing point also gives 0, so the caller cannot tell it from two points in the same
    // place.
    return from.empty() || to.empty() ? 0 : g_GetDistance({from[0], from[1]}, {to[0], to[1]});
}

intptr_t GameTime(uintptr_t uClock)
{
    enum { kGameTicks, kDate };
    switch (uClock) {
    case kGameTicks: return g_SubWorldSet.m_nLoopRate;
    case kDate: return g_GetDateMn();
    default: return MyNpc().m_LoopFrames;
    }
}

Answer WorldQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    switch (uDataId) {
    // Here nParam is the capacity of the caller's array, so it must not exceed the entries really
    // allocated.
    case GDI_NEARBY_PLAYER_LIST: return NpcSet.GetAroundPlayer(ParamArray<KUiPlayerItem>(uParam, nParam));
    case GDI_NEARBY_IDLE_PLAYER_LIST:
        return NpcSet.GetAroundPlayerForTeamInvite(ParamArray<KUiPlayerItem>(uParam, nParam));
    case GDI_SHOW_PLAYERS_NAME: return NpcSet.CheckShowName();
    case GDI_SHOW_PLAYERS_LIFE: return NpcSet.CheckShowLife();
    case GDI_SHOW_PLAYERS_MANA: return NpcSet.CheckShowMana();
    case GDI_SHOW_OBJNAME: return ObjSet.CheckShowName();
    case GDI_GET_GAMETIME: return GameTime(uParam);
    case GDI_GETDISTANCE: return Distance(ParamArray<const int>(uParam, 2), ParamArray<const int>(nParam, 2));
    default: return std::nullopt;
    }
}

} // namespace

intptr_t KCoreShell::GetGameData(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    // The groups are asked in turn and the first engaged answer wins. The test looks at whether a
    // value is present, so an answer of 0 ends the search as well. An id that no group knows also
    // returns 0. If two groups handled the same id, the earlier one would hide the later.
    for (const auto group : {PlayerQuery, SkillQuery, WorldQuery, ItemQuery, ResourceQuery}) {
        if (const Answer answer = group(uDataId, uParam, nParam))
            return *answer;
    }
    return 0;
}
