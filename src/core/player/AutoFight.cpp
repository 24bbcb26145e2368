// One step of the automatic fight. It only gives the body a target and a skill; the body closes in and casts by itself.
#include "base/math/KRandom.h"
#include "core/npc/Direction.h"
#include "core/player/PlayerSupport.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "scene/place/KScenePlaceMapC.h"

namespace {

/// A point this near counts as reached.
constexpr int kArrivalDistance = 65;

// Lives for one step. What must outlast it, such as the target's id and the counters, is kept in
// m_State. Run first settles where the body should be; only then does Fight settle whom it
// attacks.
class FightStep {
public:
    FightStep(KPlayer& player, const TeskAutoStruct& settings)
        : m_Player(player), m_Body(player.Body()), m_State(player.m_sAutoPlayer), m_Settings(settings),
          m_nVision(Get(Setting::nVision)), m_Centre{Get(Setting::nCX), Get(Setting::nCY)},
          m_nNow(g_SubWorldSet.m_nLoopRate)
    {
    }

    void Run()
    {
        // The order counts: the escape is tried even while an object is being fetched, but
        // IsInterrupted, which drops the target, is reached only when none is.
        if (Escapes() || m_Player.m_ObjAutoID != 0 || IsInterrupted() || m_nVision < 1 || m_State.bPendingSupportBuff)
            return;
        if (m_State.bUserFlagGoto) {
            m_Player.ResumeUserFlagPath();
            return;
        }

        if (Get(Setting::nFollowP) > 0) {
            if (const int nLeader = player::FindLeader(FieldText(m_Settings.szName))) {
                Follow(nLeader);
                return;
            }
            // The leader was not found. Left running, the countdown of Follow would keep PickStep
            // from setting out for objects.
            m_State.bFollow = 0;
        }
        if (m_Centre.x != 0)
            KeepToCentre();
        else
            Fight(false);
    }

private:
    using Setting = TeskAutoStruct::Param;

    struct Choice {
        explicit operator bool() const { return pSkill != nullptr; }

        int nSlot = 0; ///< In the body's skill list.
        const ISkill* pSkill = nullptr;
        bool bCurse = false;
    };

    int Get(Setting eSetting) const { return static_cast<int>(m_Settings.nAutoParam[eSetting]); }
    bool IsOn(Setting eSetting) const { return Get(eSetting) != 0; }
    int DistanceTo(int nIdx) const { return KNpcSet::GetDistance(nIdx, m_Player.m_nIndex); }
    int DistanceTo(tagPOINT point) const { return g_GetDistance(m_Body.GetMpsPos(), point); }
    void MoveTo(tagPOINT point) { m_Player.MoveTo(point.x, point.y); }
    static void StopRoute() { SubWorld.SetDesFindWay(0, 0); }
    static void ClearRouteLine() { OperationRequest(GOI_AUTOPLAY_STEP, AUTO_CLEAR_ROUTE_LINE); }

    // ---- Reasons not to fight

    bool Escapes() const
    {
        constexpr int kAlarmDistance = 800;
        // An enemy within 800 is not enough: when the request to go home answers 0, the step goes
        // on as usual.
        return Get(Setting::bTP) == 1 &&
               m_Player.FindNearEnemy(kAlarmDistance, false, 0, 0, false, true, IsOn(Setting::bPassGoldB)) != 0 &&
               OperationRequest(GOI_AUTOPLAY_STEP, AUTO_GO_HOME, AUTO_HOME_NOW) != 0;
    }

    // With touch control the step runs until the player touches; without it, only while space is
    // held.
    bool IsInterrupted()
    {
        const bool bByTouch = player::YieldsToTouch(IsOn(Setting::bUseSpace), IsOn(Setting::bDTProc));
        if (bByTouch ? !m_Player.IsTouching() : m_Player.m_bSpaceDown)
            return false;
        m_Player.DropAutoTarget();
        // bGoto stays set, so a later step takes up the walk back again, while the path to the
        // user's flag is given up.
        if (bByTouch && (m_State.bGoto || m_State.bUserFlagGoto)) {
            StopRoute();
            m_State.bUserFlagGoto = false;
        }
        return true;
    }

    // ---- Where to be

    void Follow(int nLeader)
    {
        constexpr uint8_t kStepsPerLook = 25;
        // After a look that sets the body on the leader, the next 25 steps only count down; the
        // 26th measures the distance again.
        if (m_State.bFollow != 0) {
            --m_State.bFollow;
            return;
        }
        StopRoute();
        m_State.bGoto = false;
        if (DistanceTo(nLeader) <= Get(Setting::nFollowP)) {
            Fight(false);
            return;
        }
        m_Player.DropAutoTarget();
        m_Body.m_nPeopleIdx = nLeader;
        m_State.bFollow = kStepsPerLook;
    }

    // bGoto carries the state from step to step. With a vision of 500, a body 501 away turns back,
    // and at 490 it still does not fight: it must first come within 65 of the centre.
    void KeepToCentre()
    {
        const int nDistance = DistanceTo(m_Centre);
        if (!m_State.bGoto && nDistance <= m_nVision) {
            Fight(true);
        } else if (!m_State.bGoto) {
            StartWalkingBack();
            m_Player.DropAutoTarget();
        } else if (m_State.bSurround) {
            Lure();
        } else if (nDistance < kArrivalDistance) {
            ArriveAtCentre();
        } else {
            WalkBack(nDistance);
        }
    }

    void StartWalkingBack()
    {
        ClearRouteLine();
        m_State.bGoto = true;
    }

    void WalkBack(int nDistance)
    {
        constexpr int kRouteDistance = 300;
        if (nDistance < kRouteDistance) {
            StopRoute();
            MoveTo(m_Centre);
        } else {
            if (!SubWorld.nodeEnd && (m_State.nGoFreeTime == 0 || m_nNow >= m_State.nGoFreeTime))
                PlanRouteBack();
            if (IsOn(Setting::bHorseMove) && !m_Body.m_bRideHorse)
                OperationRequest(GOI_PLAYER_ACTION, PA_RIDE);
        }
        m_Player.DropAutoTarget();
    }

    // With neither a route nor a direct way, the body steps 128 aside in a random direction and
    // WalkBack waits 10 ticks: after a failure at loop 5000 it searches again from 5010.
    void PlanRouteBack()
    {
        constexpr int kRetryTicks = 10;
        constexpr int kSideStep = 128;
        bool bDirect = false;
        if (SubWorld.SetDesFindWay(m_Centre.x / MAP_SCALE_H, m_Centre.y / MAP_SCALE_V, false, &bDirect))
            return;
        if (bDirect) {
            MoveTo(m_Centre);
            return;
        }
        // There may be a route from a little way off.
        m_State.nGoFreeTime = m_nNow + kRetryTicks;
        MoveTo(g_StepPoint(m_Body.GetMpsPos(), static_cast<int>(g_Random(MAX_NPC_DIR)), kSideStep));
    }

    void ArriveAtCentre()
    {
        StopRoute();
        if (!IsOn(Setting::bSurround)) {
            m_State.bGoto = false;
            Fight(true);
            return;
        }
        // bGoto stays set during the lure, or KeepToCentre would not get to Lure. The empty goal
        // with bGoOut false makes the next step look for the first enemy.
        m_Player.DropAutoTarget();
        m_State.bSurround = true;
        m_State.nSurrCount = 0;
        m_State.dwSurrID = {};
        HeadFor({}, false);
    }

    // ---- Luring: out to an enemy and back to the centre, three times

    void HeadFor(tagPOINT point, bool bGoOut)
    {
        m_State.nSurX = point.x;
        m_State.nSurY = point.y;
        m_State.bGoOut = bGoOut;
        m_State.nLagTime = 0;
    }

    // A goal whose x is 0 means none, and bGoOut tells which leg it belonged to. Arrival clears
    // the goal; the next step then heads for the centre after an outward leg, or for another enemy
    // after a homeward one. A leg has at most 59 running steps: on the 60th an outward one turns
    // back at once and a homeward one drops its goal.
    void Lure()
    {
        constexpr int kStepsPerLeg = 60;
        const tagPOINT goal{m_State.nSurX, m_State.nSurY};
        const bool bOnTheWay = goal.x != 0 && DistanceTo(goal) >= kArrivalDistance;

        if (bOnTheWay && ++m_State.nLagTime < kStepsPerLeg)
            m_Player.RunTo(goal.x, goal.y);
        else if (m_State.bGoOut && (bOnTheWay || goal.x == 0))
            HeadFor(m_Centre, false);
        else if (goal.x != 0)
            m_State.nSurX = m_State.nSurY = 0;
        else
            LureNextEnemy();
    }

    void LureNextEnemy()
    {
        constexpr int kLureRange = 600;
        const int nEnemy = m_Player.FindFarEnemy(std::min(m_nVision, kLureRange), m_State.dwSurrID);
        // The count is tested before it serves as an index into dwSurrID. Clearing both flags lets
        // the next step fight around the centre again.
        if (nEnemy == 0 || m_State.nSurrCount >= m_State.dwSurrID.size()) {
            m_State.bSurround = m_State.bGoto = false;
            m_State.nLagTime = 0;
            return;
        }
        m_State.dwSurrID[m_State.nSurrCount++] = Npc[nEnemy].m_dwID;
        HeadFor(Npc[nEnemy].GetMpsPos(), true);
    }

    // ---- Skills

    Choice Learned(int nSkillID) const
    {
        const KSkillList& skills = m_Body.m_SkillList;
        return {skills.FindSame(nSkillID), g_SkillManager.GetSkill(nSkillID, skills.GetCurrentLevel(nSkillID))};
    }

    /// Answers whether it is the mana skill's turn.
    bool AdvancePhase()
    {
        // A time of 0 marks the first call, which starts with the main skill's turn. After that
        // the turn changes whenever the time is reached: a setting of 5 gives each skill 5 *
        // GAME_FPS ticks.
        if (m_State.nChangeSkillTime == 0 || m_nNow >= m_State.nChangeSkillTime) {
            m_State.bChangeSkill = m_State.nChangeSkillTime != 0 && !m_State.bChangeSkill;
            m_State.nChangeSkillTime = m_nNow;
            AddWrapping(m_State.nChangeSkillTime, int64_t{GAME_FPS} * Get(Setting::nChangeSkillTime));
        }
        return m_State.bChangeSkill;
    }

    /// False when it is the turn of a mana skill that refuses the present target.
    bool ChooseMainSkill(int nTarget)
    {
        m_Main = Learned(m_Player.m_nLeftSkillID);
        const Choice mana = Learned(Get(Setting::nManaSkill));
        if (!mana || !AdvancePhase())
            return true;
        // A mana skill that cannot be cast yet leaves the left skill as the main one, but the
        // target is still tested against the mana skill.
        if (m_Body.m_SkillList.CanCast(Get(Setting::nManaSkill), SubWorld.m_dwCurrentTime))
            m_Main = mana;
        int nKind = SKILL_SPT_TargetIndex;
        return nTarget == 0 || mana.pSkill->CanCastSkill(m_Player.m_nIndex, nKind, nTarget);
    }

    // Needs m_Main from ChooseMainSkill. Curses come first, while the target lacks their state:
    // with the first in effect and the second not, the second is chosen. A special skill that was
    // not found falls back to m_Main, which may itself be empty.
    Choice ChooseSkill(const KNpc& target) const
    {
        for (const Setting eCurse : {Setting::nCast1, Setting::nCast2, Setting::nCast3}) {
            const Choice curse = Learned(Get(eCurse));
            const auto* pSkill = dynamic_cast<const KSkill*>(curse.pSkill);
            if (pSkill && !target.m_DataRes.IsState(pSkill->m_nStateSpecialId))
                return {curse.nSlot, pSkill, true};
        }
        Choice special;
        if (target.m_Kind == kind_player)
            special = Learned(Get(Setting::nPlayerSkill));
        else if (target.m_nBossType >= bosstype_blue)
            special = Learned(Get(Setting::nBossSkill));
        return special ? special : m_Main;
    }

    int Reach(const Choice& skill) const
    {
        return Get(Setting::nNearDistance) > 0 ? Get(Setting::nNearDistance) : skill.pSkill->GetAttackRadius();
    }

    // ---- Targets

    void Fight(bool bAroundCentre)
    {
        // The target is remembered by id and looked up again at each step; 0 means that it was not
        // found.
        const int nTarget = m_State.dwTarGet ? NpcSet.SearchID(m_State.dwTarGet) : 0;
        if (!ChooseMainSkill(nTarget)) {
            // The target's id is kept, so the fight with it can go on when the turn changes.
            m_Body.m_nPeopleIdx = 0;
            return;
        }
        if (m_State.dwTarGet != 0) {
            ClearRouteLine();
            if (IsStillWanted(nTarget) && Pursue(nTarget))
                return;
            m_Player.DropAutoTarget();
        }
        SeekTarget(bAroundCentre);
    }

    bool IsStillWanted(int nTarget) const
    {
        // The leash keeps a target at the edge from being taken and lost by turns: with a vision
        // of 600 it is held up to a distance of 1000.
        constexpr int kLeash = 400;
        if (nTarget == 0 || Npc[nTarget].m_CurrentLife < 1)
            return false;
        const bool bWanted =
            Npc[nTarget].m_Kind != kind_player
                ? IsOn(Setting::bKillNpc)
                : IsOn(Setting::bKillPlayer) && KNpcSet::GetRelation(m_Player.m_nIndex, nTarget) == relation_enemy;
        const int nDistance = DistanceTo(nTarget);
        return bWanted && nDistance >= 0 && nDistance - kLeash <= m_nVision;
    }

    void Approach(int nTarget, bool bInReach)
    {
        m_Body.m_nPeopleIdx = bInReach ? nTarget : 0;
        if (!bInReach)
            MoveTo(Npc[nTarget].GetMpsPos());
    }

    /// False when the target is to be dropped.
    bool Pursue(int nTarget)
    {
        constexpr int kLeftAloneTicks = 60 * GAME_FPS;
        const KNpc& target = Npc[nTarget];
        const Choice skill = ChooseSkill(target);
        if (!skill)
            return false;
        m_Body.SetActiveSkill(skill.nSlot);

        const bool bChase = IsOn(Setting::bFollow);
        const int nRadius =
            m_Body.m_CurrentAttackRadius >= 1 ? m_Body.m_CurrentAttackRadius : skill.pSkill->GetAttackRadius();
        const bool bInReach = DistanceTo(nTarget) <= (bChase ? Reach(skill) : nRadius);
        // Without chasing, a target outside the radius is dropped and not walked after.
        if (!bInReach && !bChase)
            return false;
        Approach(nTarget, bInReach);

        // Patience is not counted against players. An NPC that outlasts it is put on the cancel
        // list for 60 * GAME_FPS ticks, and the false answer makes Fight drop it.
        if (target.m_Kind == kind_player || !LosesPatience(target, skill, bInReach))
            return true;
        m_Player.AddAutoCancelNpc(target.m_dwID, kLeftAloneTicks);
        return false;
    }

    /// Counts a step. The shorter the reach, the more of them are allowed.
    bool LosesPatience(const KNpc& target, const Choice& skill, bool bInReach)
    {
        constexpr int kPatience = 130;
        constexpr int kPatienceAtSetDistance = 140;
        constexpr int kCursePatience = 50;
        // Without a set distance, a reach of 400 gives 130 - 40 = 90 steps; a set distance of 200
        // gives 140 - 20 = 120.
        const int nLimit = (Get(Setting::nNearDistance) > 0 ? kPatienceAtSetDistance : kPatience) - Reach(skill) / 10;

        // Curses have a counter of their own, which a change in the target's life does not reset.
        if (skill.bCurse)
            return ++m_State.nBuffTime > nLimit + (bInReach ? kCursePatience : 0);
        // A change of life in reach starts the count anew, so a long fight is not given up as long
        // as it has an effect.
        if (bInReach && target.m_CurrentLife != m_State.nLife) {
            m_State.nLife = target.m_CurrentLife;
            m_State.nLagTime = 0;
            return false;
        }
        return ++m_State.nLagTime > nLimit;
    }

    void SeekTarget(bool bAroundCentre)
    {
        const tagPOINT from = bAroundCentre ? m_Centre : tagPOINT{};
        const int nTarget =
            m_Player.FindNearEnemy(m_nVision, IsOn(Setting::bKillNpc), from.x, from.y, IsOn(Setting::nFollowP),
                                   IsOn(Setting::bKillPlayer), IsOn(Setting::bPassGoldB), m_Settings.nSeries);
        // Cleared first, because Engage may return without taking the target and the body would
        // then keep its old one.
        m_Body.m_nPeopleIdx = 0;
        if (nTarget != 0) {
            Engage(nTarget);
        } else if (bAroundCentre) {
            CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_NEXT_COORD);
            // The next steps walk to whatever centre the settings then hold, since each step reads
            // them anew.
            StartWalkingBack();
        }
    }

    void Engage(int nTarget)
    {
        const Choice skill = ChooseSkill(Npc[nTarget]);
        if (!skill)
            return;
        const bool bChase = IsOn(Setting::bFollow);
        const bool bInReach = DistanceTo(nTarget) <= (bChase ? Reach(skill) : skill.pSkill->GetAttackRadius());
        if (!bInReach && !bChase)
            return;

        Approach(nTarget, bInReach);
        m_State.dwTarGet = Npc[nTarget].m_dwID;
        m_State.nLife = Npc[nTarget].m_CurrentLife;
        // Without this the new target would inherit the impatience gathered on the last one.
        m_State.nLagTime = m_State.nBuffTime = 0;
        m_Body.SetActiveSkill(skill.nSlot);
    }

    KPlayer& m_Player;
    KNpc& m_Body;
    TESK_PLAYER_AUTO& m_State;
    const TeskAutoStruct& m_Settings;
    const int m_nVision;
    const tagPOINT m_Centre; ///< None while x is 0.
    const int m_nNow;        ///< The game loop.
    Choice m_Main;
};

} // namespace

// Body() answers Npc[0] for a player without a body, so the check keeps the step from steering
// that slot.
void KPlayer::AutoFight(const TeskAutoStruct& settings)
{
    if (HasBody())
        FightStep(*this, settings).Run();
}
