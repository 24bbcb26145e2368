// The auto-play steps that fight, move and keep the team, and the switch over all steps.
#include "base/file/KFilePath.h"
#include "base/math/KRandom.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcSet.h"
#include "core/player/ScriptAction.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellSupport.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/ClientCommands.h"
#include "scene/place/KScenePlaceC.h"

namespace shell {

namespace {

// The skill numbers go unchanged into the local skill look-up and into the command for the server.
constexpr int kHealSkill = 93;
// AUTO_TEAM_BUFF passes an index into this list, so the order matters: 0 casts 171 and 2 casts
// 178. BuffTeam also looks for the same number as a state on the mate, to see whether he has the
// buff already.
constexpr int kTeamBuffSkills[] = {171, 173, 178};
constexpr int kDashSkill = 800;
/// A buff that leaves no state to look for.
constexpr int kStatelessBuff = 715;

// In world pixels.
constexpr int kTeamReach = 399;
constexpr int kDashLength = 270;
// It has to stay above the scatter of a planned route. A route may end 64 off on both axes, about
// 91 from the aim, and that still counts as arrived.
constexpr int kArrivalReach = 128;
constexpr int kSellerReach = 1000;

// The point is in the same coordinates as GetMpsPos, since WalkToPoint measures the distance
// between the two.
struct Town {
    int nMapId;
    tagPOINT errandNpc;
};

// Steps name a town by its index here, while CurrentTown answers with the map: index 0 is map 78,
// and index 1 is map 1. Reordering the entries changes where a given step parameter leads.
constexpr Town kTowns[] = {{78, {51044, 105226}},  {1, {51836, 98882}},    {37, {55537, 99223}}, {80, {55812, 94931}},
                           {11, {100922, 162096}}, {162, {52832, 103219}}, {176, {50006, 95341}}};

// Takes the raw step parameter at full width, so a large value is refused instead of being cut
// down to a valid index.
bool IsTownIndex(intptr_t nTown)
{
    return nTown >= 0 && nTown < std::ssize(kTowns);
}

// ---- Casting

/// Null when the player has not learned the skill, or cannot pay for it, which he is then told.
const ISkill* AffordableSkill(int nSkillID)
{
    const KNpc& me = MyNpc();
    const ISkill* pSkill = g_SkillManager.GetSkill(nSkillID, me.m_SkillList.GetCurrentLevel(nSkillID));
    if (!pSkill)
        return nullptr;
    // Every cost type other than mana is paid in life. An amount equal to the cost is enough.
    const bool bCostsMana = pSkill->GetSkillCostType() == attrib_mana;
    if ((bCostsMana ? me.m_CurrentMana : me.m_CurrentLife) >= pSkill->GetSkillCost())
        return pSkill;
    LocalPlayer().MsgSystemBox(bCostsMana ? "Nội lực không đủ "_tcvn : "Sinh lực không đủ "_tcvn);
    return nullptr;
}

/// A target is a slot for the NPC, but an id for the server.
bool Cast(int nSkillID, int x, int y, int nWireY)
{
    KNpc& me = MyNpc();
    me.SetActiveSkill(me.m_SkillList.FindSame(nSkillID));
    // Drops the current target. SetRidingForFight reads the same field as a sign that there is
    // one.
    me.m_nPeopleIdx = 0;
    me.SendCommand(do_skill, nSkillID, x, y);
    // The local command and the server's differ in the last argument alone. The constant answer
    // lets callers end a chain of conditions with the cast.
    SendClientCmdSkill(nSkillID, x, nWireY);
    return true;
}

bool CastAt(int nSkillID, tagPOINT point)
{
    return Cast(nSkillID, point.x, point.y, point.y);
}

// With -1 in place of x, the next argument names a target instead of a coordinate: the slot in the
// local command, the id in the one for the server.
bool CastOn(int nSkillID, const KNpc& target)
{
    return Cast(nSkillID, -1, target.m_Index, static_cast<int>(target.m_dwID));
}

bool IsReady(int nSkillID)
{
    return MyNpc().m_SkillList.CanCast(nSkillID, g_SubWorldSet.m_nLoopRate);
}

bool CanCastNow()
{
    return IsFighting() && MyNpc().m_ProcessAI;
}

bool IsTouchHeld()
{
    return LocalPlayer().m_MouseDown[0] || LocalPlayer().m_MouseDown[1];
}

/// The first of the members, and then the captain, who is loaded and accepted; null when there is none.
template <typename Predicate>
const KNpc* FindInTeam(Predicate accepts)
{
    // Ids of 0 or less are skipped before the search. A mate who is in the team but not loaded
    // here gives null as well, so the predicate never sees him.
    const auto find = [&](int nId) -> const KNpc* {
        const KNpc* pMate = nId > 0 ? NpcAt(NpcSet.SearchID(static_cast<uint32_t>(nId))) : nullptr;
        return pMate && accepts(*pMate) ? pMate : nullptr;
    };
    for (const auto nId : g_Team.m_nMember) {
        if (const KNpc* pMate = find(static_cast<int>(nId)))
            return pMate;
    }
    return find(static_cast<int>(g_Team.m_nCaptain));
}

bool IsNearMate(const KNpc& mate)
{
    // A distance below 1 is refused, so a character on the player's own spot is passed over; 1 to
    // 399 are accepted.
    const int nDistance = KNpcSet::GetDistance(MyIndex(), mate.m_Index);
    return nDistance >= 1 && nDistance <= kTeamReach;
}

// The threshold is in points of life, not in percent. With 500, a mate at 1200 of 2000 has lost
// 800 and is healed, while one at 1600 has lost 400 and is not. The first such mate is taken, not
// the worst hurt, and the player himself comes last.
bool HealTeam(intptr_t nLeastLoss)
{
    if (IsTouchHeld() || !CanCastNow() || !AffordableSkill(kHealSkill))
        return false;

    const auto isHurt = [&](const KNpc& npc) {
        return int64_t{npc.m_CurrentLifeMax} - npc.m_CurrentLife >= nLeastLoss;
    };
    // The hold-off delays the healing of mates, but the player may still heal himself while it
    // runs.
    if (LocalPlayer().m_bAutoDelayTime == 0) {
        if (const KNpc* pMate = FindInTeam([&](const KNpc& mate) { return IsNearMate(mate) && isHurt(mate); }))
            return CastOn(kHealSkill, *pMate);
    }
    return isHurt(MyNpc()) && CastAt(kHealSkill, MyNpc().GetMpsPos());
}

// Buffs one mate per call, the first near one who does not show the state. Repeated calls work
// through the team as the states appear, and the answer is false when no near mate lacks it.
bool BuffTeam(intptr_t nWhich)
{
    if (nWhich < 0 || nWhich >= std::ssize(kTeamBuffSkills))
        return false;
    const int nSkillID = kTeamBuffSkills[nWhich];
    if (IsTouchHeld() || LocalPlayer().m_bAutoDelayTime != 0 || !CanCastNow() || !AffordableSkill(nSkillID))
        return false;
    const KNpc* pMate =
        FindInTeam([&](const KNpc& mate) { return IsNearMate(mate) && !mate.IsNpcStateGraphics(nSkillID); });
    return pMate && CastOn(nSkillID, *pMate);
}

bool BuffSelf(int nSkillID)
{
    if (!CanCastNow() || LocalPlayer().m_bAutoDelayTime != 0 || !IsReady(nSkillID))
        return false;
    // The stateless buff cannot be seen on the player, so the readiness check above is what spaces
    // out its casts.
    if (nSkillID != kStatelessBuff && MyNpc().IsNpcStateGraphics(nSkillID))
        return false;
    // The price is checked last because a failure shows the player a message. Asked earlier, it
    // would complain about mana even when no cast was due.
    return AffordableSkill(nSkillID) && CastAt(nSkillID, MyNpc().GetMpsPos());
}

// Aims at a point 270 ahead in the direction the player faces. Unlike the other casts it does not
// ask for fight mode, and readiness comes before the price for the sake of the message.
bool Dash()
{
    return IsReady(kDashSkill) && AffordableSkill(kDashSkill) &&
           CastAt(kDashSkill, g_StepPointDivided(MyNpc().GetMpsPos(), MyNpc().m_Dir, kDashLength));
}

// ---- Fighting

bool TauntEnemy()
{
    constexpr size_t kMaxLength = 63;
    const KPlayerPK& pk = LocalPlayer().m_cPK;
    // Both a name and time left are needed; without either, nothing is said and the answer is
    // false.
    if (pk.m_szEnmityAimName.empty() || pk.m_nEnmityPKTime < 1)
        return false;
    MyNpc().SetChatInfo(MyNpc().Name,
                        TEncodeTextCopy(CoreText("EnmityChat", pk.m_szEnmityAimName).substr(0, kMaxLength)));
    return true;
}

bool SetRidingForFight(bool bRide)
{
    const bool bHasTarget = LocalPlayer().m_sAutoPlayer.dwTarGet != 0 || MyNpc().m_nPeopleIdx != 0;
    // PA_RIDE switches between riding and walking and does not carry the wanted state. Without the
    // comparison, a player who is already as wanted would be switched the wrong way.
    if (g_bIsForceUseCustomSkill || !bHasTarget || MyNpc().m_bRideHorse == bRide)
        return false;
    OperationRequest(GOI_PLAYER_ACTION, PA_RIDE);
    return true;
}

void Fight(const TeskAutoStruct& settings)
{
    if (!IsFighting())
        return;
    if (LocalPlayer().m_bAutoDelayTime > 0) {
        // The delay is counted in calls of this step, not in time: a hold-off of 10 skips ten
        // fight steps, and the route is cleared at each of them. Outside fight mode it does not
        // run down.
        --LocalPlayer().m_bAutoDelayTime;
        StopRoute();
    } else if (g_bIsForceUseCustomSkill) {
        MyNpc().m_nPeopleIdx = 0;
    } else {
        LocalPlayer().AutoFight(settings);
    }
}

// Takes a copy, because the settings are changed below and the caller's record must stay as it is.
void PickUp(TeskPickStruct settings)
{
    if (!IsFighting()) {
        if (settings.nParam[TeskPickStruct::bPickInCity] == 0)
            return;
        // Outside fight mode the pick-up runs without the set position and without following,
        // whatever the caller asked for.
        for (const auto eParam : {TeskPickStruct::nX, TeskPickStruct::nY, TeskPickStruct::bFollow})
            settings.nParam[eParam] = 0;
    }
    LocalPlayer().AutoPick(settings);
}

bool IsEnemyInRange(std::span<const int> radiusAndKillNpc)
{
    // The search runs only while the automatic walk is on and neither a walk to the user's flag
    // nor a pending support buff has precedence.
    const auto& state = LocalPlayer().m_sAutoPlayer;
    if (radiusAndKillNpc.empty() || state.bUserFlagGoto || state.bPendingSupportBuff || !state.bGoto)
        return false;
    return LocalPlayer().FindNearEnemy(radiusAndKillNpc[0], radiusAndKillNpc[1] != 0, 0, 0, false, false, true, {}) !=
           0;
}

// ---- Moving

void StopWalking()
{
    StopRoute();
    // Clearing this also makes IsEnemyInRange answer false until the flag is set again, as
    // AUTO_SET_GOTO does.
    LocalPlayer().m_sAutoPlayer.bGoto = false;
    LocalPlayer().m_sAutoPlayer.bUserFlagGoto = false;
}

void Stop(intptr_t nMode)
{
    switch (nMode) {
    case AUTO_STOP_FIGHT: LocalPlayer().ClearAutoFight(); break;
    case AUTO_STOP_MOVE:
        StopWalking();
        g_CoreShell.SetNpcCurPos();
        MyNpc().m_nPeopleIdx = 0;
        break;
    case AUTO_STOP_SPACE_DOWN: LocalPlayer().m_bSpaceDown = true; break;
    case AUTO_STOP_SPACE_UP: LocalPlayer().m_bSpaceDown = false; break;
    default: break;
    }
}

// Goes further than AUTO_STOP_MOVE by forgetting the destination of the user's flag and a minimap
// search still pending, but it leaves the current target alone.
void CancelWay()
{
    StopWalking();
    LocalPlayer().m_sAutoPlayer.nUserFlagDesX = 0;
    LocalPlayer().m_sAutoPlayer.nUserFlagDesY = 0;
    g_ScenePlace.m_Map.CancelPendingMinimapPathfind();
}

void Mount()
{
    if (!MyNpc().m_bRideHorse)
        OperationRequest(GOI_PLAYER_ACTION, PA_RIDE);
}

// Shifts the axes independently, so the result lies in a square. For a radius of 32 the draw is 0
// to 64, which becomes -32 to 32. The sum is made in 64 bits so that it cannot overflow on the
// way.
tagPOINT Scatter(tagPOINT point, int nRadius)
{
    const auto shift = [&](int32_t nValue) {
        return static_cast<int32_t>(int64_t{nValue} + g_Random(2 * nRadius + 1) - nRadius);
    };
    return {shift(point.x), shift(point.y)};
}

/// Answers whether the player has arrived. The aim is scattered, so that a crowd does not meet on one spot.
bool WalkToPoint(tagPOINT point, bool bTryExactPoint)
{
    constexpr int kRouteTries = 50;

    Mount();
    // Arrival is tested before the route, so a route still running is cut short and replaced by a
    // short run to a spot near the aim.
    if (g_GetDistance(MyNpc().GetMpsPos(), point) <= kArrivalReach) {
        StopRoute();
        RunTo(Scatter(point, 32));
        return true;
    }
    // A route under way is kept; planning anew at each step would keep changing the scattered aim.
    if (HasRoute())
        return false;
    // A scattered spot may have no way to it, so others are drawn until one has. The answer is
    // false whether or not a route was found, and the caller simply asks again.
    for (int nTry = 0; nTry < kRouteTries; ++nTry) {
        if (PlanRoute(Scatter(point, 64)))
            return false;
    }
    if (bTryExactPoint)
        PlanRoute(point);
    return false;
}

// In fight mode the answer is true without a step being taken, so true does not prove that the
// player stands at the point.
bool GoToPoint(std::span<const int> point)
{
    return IsFighting() || (!point.empty() && WalkToPoint({point[0], point[1]}, false));
}

bool WalkToErrandNpc(intptr_t nTown)
{
    // True also means that there is nothing to walk to: no such town, or no way finding on this
    // map. The index check has to come first, since it guards the table.
    return !IsTownIndex(nTown) || !SubWorld.CanFindWay(true) || WalkToPoint(kTowns[nTown].errandNpc, true);
}

bool GoToMap(intptr_t nMapId)
{
    return OperationRequest(GOI_SEND_WORD, SEND_WORD_GOTO_MAP, nMapId) != 0;
}

int CurrentTown()
{
    return std::ranges::count(kTowns, SubWorld.m_SubWorldID, &Town::nMapId) != 0 ? SubWorld.m_SubWorldID : 0;
}

// The number serves both ways: it comes in as the axis, 0 for x and anything else for y, and goes
// out as the coordinate.
void ReportPosition(int& nAxis)
{
    const tagPOINT position = MyNpc().GetMpsPos();
    nAxis = nAxis == 0 ? position.x : position.y;
}

/// The distance to another character who keeps a stall; -1 for anyone else.
int DistanceToSeller(intptr_t nIndex)
{
    const KNpc* pNpc = NpcAt(nIndex);
    const bool bSells = pNpc && nIndex != MyIndex() && pNpc->m_nState == PLAYER_MENU_STATE_ACTIVED_SALE;
    return bSells ? KNpcSet::GetDistance(MyIndex(), static_cast<int>(nIndex)) : -1;
}

uint32_t SellerNameId(intptr_t nIndex)
{
    const int nDistance = DistanceToSeller(nIndex);
    // A distance of 0 or more proves that the slot holds a character, which makes reading the name
    // valid. The answer 0 stands for no seller within reach.
    return nDistance >= 0 && nDistance < kSellerReach ? g_FileName2Id(Npc[nIndex].Name) : 0;
}

int GoToSeller(intptr_t nIndex)
{
    // These values are the step's answer (0, 1 and 2), so their order is part of what callers rely
    // on.
    enum { kNoSeller, kArrived, kOnTheWay };

    const int nDistance = DistanceToSeller(nIndex);
    if (nDistance < 0 || nDistance > kSellerReach)
        return kNoSeller;

    Mount();
    const tagPOINT seller = Npc[nIndex].GetMpsPos();
    if (nDistance <= kArrivalReach) {
        StopRoute();
        RunTo(seller);
        return kArrived;
    }
    // When no route can be planned, the player runs straight at the seller instead of standing
    // still.
    if (!HasRoute() && !PlanRoute(seller))
        RunTo(seller);
    return kOnTheWay;
}

// ---- The team

/// A captain left alone waits for his team; anyone else alone leaves it.
void KeepTeam(int nInviter)
{
    int nPresent = 0;
    // The search is used for counting. The predicate refuses the first mate and accepts the
    // second, so the count ends at 0, 1 or 2, which is enough to tell company from being alone.
    FindInTeam([&](const KNpc&) { return ++nPresent > 1; });

    const bool bInTeam = LocalPlayer().m_cTeam.m_nFlag;
    const bool bCaptain = static_cast<uint32_t>(g_Team.m_nCaptain) == MyNpc().m_dwID;
    // The order decides: a team with company is kept even when an invitation waits. An invitation
    // comes next, before forming a team or leaving one. A captain left alone without an invitation
    // matches no case, which is how he waits.
    if (bInTeam && nPresent > 1) {
        if (bCaptain)
            LocalPlayer().AutoTeam({});
    } else if (nInviter >= 1) {
        LocalPlayer().m_cTeam.ReplyInvite(nInviter, true);
    } else if (!bInTeam) {
        LocalPlayer().AutoTeam({});
    } else if (!bCaptain) {
        LocalPlayer().LeaveTeam();
    }
}

void TeamStep(uintptr_t uStep, intptr_t nParam)
{
    if (!IsFighting())
        return;
    if (uStep == AUTO_FORM_TEAM)
        LocalPlayer().AutoTeam(ParamArray<const TeskNearNpcData>(nParam, AUTO_NEAR_PLAYERS));
    else if (uStep == AUTO_KEEP_TEAM)
        KeepTeam(static_cast<int>(nParam));
    else if (!LocalPlayer().m_cTeam.m_nFlag)
        LocalPlayer().m_cTeam.ReplyInvite(static_cast<int>(nParam), true);
}

/// The steps that have something to answer.
Answer AnsweringStep(uintptr_t uStep, intptr_t nParam)
{
    const int n = static_cast<int>(nParam);
    switch (uStep) {
    case AUTO_ENMITY_TAUNT: return TauntEnemy();
    case AUTO_HEAL_TEAM: return HealTeam(nParam);
    case AUTO_TEAM_BUFF: return BuffTeam(nParam);
    case AUTO_SELF_BUFF: return BuffSelf(n);
    case AUTO_DASH: return Dash();
    // The stateless buff is reported as present, since its absence cannot be seen.
    case AUTO_HAS_STATE: return n >= 1 && (n == kStatelessBuff || MyNpc().IsNpcStateGraphics(n));
    case AUTO_HORSE_FOR_FIGHT: return SetRidingForFight(nParam != 0);
    case AUTO_ENEMY_IN_RANGE: return IsEnemyInRange(ParamArray<const int>(nParam, 2));
    case AUTO_LIST_NEAR_PLAYERS:
        return LocalPlayer().FindAutoFollowNpc(ParamArray<TeskNearNpcData>(nParam, AUTO_NEAR_PLAYERS));
    case AUTO_GO_TO_POINT: return GoToPoint(ParamArray<const int>(nParam, 2));
    case AUTO_WALK_TO_ERRAND_NPC: return WalkToErrandNpc(nParam);
    case AUTO_GO_TO_MAP: return !IsBusy() && GoToMap(nParam);
    case AUTO_IN_TOWN: return CurrentTown();
    case AUTO_FIND_DIALOG_NPC: return !IsFighting() && nParam && LocalPlayer().AutoFindDialogNpc(ParamText(nParam));
    case AUTO_DIALOG_OPTIONS: return g_bUISelLastSelCount;
    case AUTO_NEXT_NPC: return NpcSet.GetNextIdx(n);
    case AUTO_SELLER_NAME_ID: return SellerNameId(nParam);
    case AUTO_GO_TO_SELLER: return GoToSeller(nParam);
    // No value means that the step belongs to another group. That differs from an answer of 0 or
    // false, which ends the search in AutoPlayStep.
    default: return std::nullopt;
    }
}

} // namespace

// Offers the step to the groups in turn and returns the first answer given, even if it is 0. Steps
// that none of them knows go on to the switch, where they act and answer 0. Depending on the step,
// the parameter is a number or the address of a record.
intptr_t AutoPlayStep(uintptr_t uStep, intptr_t nParam)
{
    for (const auto group : {AnsweringStep, AutoItemStep, AutoSearchStep}) {
        if (const Answer answer = group(uStep, nParam))
            return *answer;
    }

    switch (uStep) {
    case AUTO_FIGHT: WithRecord<const TeskAutoStruct>(nParam, Fight); break;
    case AUTO_PICK_UP: WithRecord<const TeskPickStruct>(nParam, PickUp); break;
    case AUTO_STOP: Stop(nParam); break;
    case AUTO_HOLD_OFF: LocalPlayer().m_bAutoDelayTime = static_cast<int>(nParam); break;
    case AUTO_OWN_POSITION: WithRecord<int>(nParam, ReportPosition); break;
    case AUTO_CANCEL_WAY: CancelWay(); break;
    case AUTO_SET_GOTO: LocalPlayer().m_sAutoPlayer.bGoto = nParam != 0; break;
    case AUTO_CLEAR_ROUTE_LINE: ClearRouteLine(); break;
    case AUTO_TOGGLE_WORLD_DRAW: SubWorld.m_bDraw = !SubWorld.m_bDraw; break;
    // A parameter that is no town index, such as -1, picks a town at random.
    case AUTO_GO_TO_TOWN: GoToMap(kTowns[IsTownIndex(nParam) ? nParam : g_Random(std::size(kTowns))].nMapId); break;
    case AUTO_TALK_TO_NPC:
        if (NpcAt(nParam))
            LocalPlayer().DialogNpc(static_cast<int>(nParam), true);
        break;
    case AUTO_FORM_TEAM:
    case AUTO_ACCEPT_INVITE:
    case AUTO_KEEP_TEAM: TeamStep(uStep, nParam); break;
    default: break;
    }
    return 0;
}

} // namespace shell
