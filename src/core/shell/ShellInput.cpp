// Picking, moving and casting.
#include "base/text/FixedField.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayerSet.h"
#include "core/shell/ShellSupport.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/ClientCommands.h"

using namespace shell;

namespace {

// In world pixels.
constexpr int kTalkReach = 200;
// Limits the search for the nearest item or money in FindSelectObjectEx.
constexpr int kPickUpReach = 600;
// Beyond this a cast is refused whatever the skill's range; between the range and this limit the
// aim is pulled in or the target approached.
constexpr int kCastReach = 700;
// LockSomeoneAction runs to a target farther off than this. LockSomeoneUseSkill runs only for
// skills whose range does not exceed it.
constexpr int kLockReach = 420;

constexpr int kObjectPickRange = 40;
constexpr int kHoldOffAfterTap = 10;
// Stands in the x coordinate of a cast to say that the next value names a target and is not a y
// coordinate.
constexpr int kAtTarget = -1;

// Shared end of the NPC searches. Without an NPC in the slot it returns false and leaves both
// outputs as they were; pPlayer may be null when only the kind is wanted.
bool DescribeNpc(int nIndex, KUiPlayerItem* pPlayer, int& nKind)
{
    const KNpc* pNpc = NpcAt(nIndex);
    if (!pNpc)
        return false;
    if (pPlayer) {
        SetField(pPlayer->Name, pNpc->Name);
        pPlayer->uId = pNpc->m_dwID;
        pPlayer->nIndex = nIndex;
        pPlayer->nData = pNpc->GetMenuState();
    }
    nKind = pNpc->m_Kind;
    return true;
}

/// The slot of a pool with the least distance from 1 to `nReach`, the lowest on a tie; 0 when there is none.
template <typename Distance>
int FindNearest(int nSlots, int nReach, Distance distanceOf)
{
    int nNearest = 0;
    for (int nIndex = 1; nIndex < nSlots; ++nIndex) {
        const int nDistance = distanceOf(nIndex);
        // A callback returns 0 for a slot that does not qualify. Each hit lowers the limit to one
        // less than its distance: after a hit at 80 the limit is 79, so a later slot at 80 loses
        // and one at 79 wins.
        if (nDistance >= 1 && nDistance <= nReach) {
            nNearest = nIndex;
            nReach = nDistance - 1;
        }
    }
    return nNearest;
}

bool CanAsk(const KUiPlayerItem& player)
{
    const KNpc* pNpc = NpcAt(player.nIndex);
    return pNpc && pNpc->m_dwID != 0 && !IsBusy();
}

bool CanMove(int nMode)
{
    // CoreDataChanged serves as a question to the interface here, and an open store box blocks
    // movement. There is no lower bound on the mode; Goto adds its own.
    return !IsBusy() && !CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_IS_STORE_BOX_SHOWN) && nMode <= MOVE_RUN;
}

bool IsRunning(int nMode)
{
    // MOVE_RUN runs regardless of the switch, MOVE_BY_RUN_SWITCH follows it, and other modes walk.
    return nMode == MOVE_RUN || (nMode == MOVE_BY_RUN_SWITCH && LocalPlayer().m_RunStatus);
}

// Clears the player's selection and the NPC's locked target together, and returns false so that a
// caller can return the result directly.
bool RefuseAndDeselect()
{
    LocalPlayer().m_nPeapleIdx = 0;
    MyNpc().m_nPeopleIdx = 0;
    return false;
}

void ActivateSkill(int nSkillID)
{
    MyNpc().SetActiveSkill(MyNpc().m_SkillList.FindSame(nSkillID));
}

ISkill* LearnedSkill(int nSkillID)
{
    // The level comes from the player's own skill list. The result can be null, which both callers
    // handle.
    return g_SkillManager.GetSkill(nSkillID, MyNpc().m_SkillList.GetCurrentLevel(nSkillID));
}

/// One attempt to cast a skill that the player has.
class SkillCast {
public:
    // The point is in world coordinates when casting at the selection and in screen coordinates
    // for a touch, so only a touch is converted. lastAim is kept by reference and must outlive
    // this object.
    SkillCast(ISkill& skill, int nSkillID, tagPOINT point, bool bAtSelection, host::Vec2& lastAim)
        : m_Skill(skill), m_nSkillID(nSkillID), m_Touch(point),
          m_Aim(bAtSelection ? point : ScreenToWorld(point.x, point.y)), m_bAtSelection(bAtSelection),
          m_nRange(MyNpc().m_CurrentAttackRadius), m_LastAim(lastAim)
    {
    }

    bool Run()
    {
        // This must run first: TouchedTarget can move m_Aim onto an object and set m_bOnObject,
        // which the lines below read.
        const int nTarget = m_bAtSelection ? SelectedTarget() : TouchedTarget();
        // A target-only skill needs an NPC, except when the touch hit an object, which it may then
        // be aimed at.
        if (nTarget == 0 && m_Skill.IsTargetOnly() && !m_bOnObject)
            return RefuseAndDeselect();
        if (nTarget == MyIndex() || !IsReady())
            return RefuseAndDeselect();
        if (nTarget != 0)
            return CastAtTarget(nTarget);
        // The distance is taken before the aim is pulled in. With a range of 400, a touch 650 away
        // is cast at 400, while one 750 away does nothing and keeps the selection.
        return g_GetDistance(MyNpc().GetMpsPos(), m_Aim) <= kCastReach && CastAtPoint(m_Aim);
    }

private:
    int SelectedTarget() const
    {
        // A skill that takes no NPC ignores the selection and is cast at the point.
        const bool bTakesTarget =
            m_Skill.IsTargetEnemy() || m_Skill.IsTargetAlly() || m_Skill.IsTargetOther() || m_Skill.IsTargetOnly();
        return bTakesTarget && IsNpcSlot(LocalPlayer().m_nPeapleIdx) ? LocalPlayer().m_nPeapleIdx : 0;
    }

    int TouchedTarget()
    {
        int nTarget = 0;
        const auto search = [&](NPC_RELATION eRelation) {
            // A miss leaves an earlier hit in place, while a hit replaces it. With an ally and an
            // enemy both under the touch, a skill that takes either goes for the enemy.
            if (const int nFound = LocalPlayer().FindSelectNpc(m_Touch.x, m_Touch.y, eRelation); IsNpcSlot(nFound))
                nTarget = nFound;
        };
        if (m_Skill.IsTargetAlly())
            search(relation_ally);
        if (m_Skill.IsTargetEnemy())
            search(relation_enemy);
        // A touched object wins even over an NPC found above; 0 then sends the cast to the
        // object's place.
        if (m_Skill.IsTargetObj() && AimAtTouchedObject())
            return 0;
        // Searching without regard to relation is the last resort, for target-only skills that
        // have found nobody yet.
        const bool bTakesAnyone = m_Skill.GetSkillStyle() == SKILL_SS_Thief || m_Skill.IsTargetOther();
        if (nTarget == 0 && m_Skill.IsTargetOnly() && bTakesAnyone)
            search(relation_none);
        return nTarget;
    }

    /// The skill message cannot name an object, so the cast goes to where the object lies.
    bool AimAtTouchedObject()
    {
        const int nObject = LocalPlayer().FindSelectObject(m_Touch.x, m_Touch.y, kObjectPickRange);
        m_bOnObject = nObject > 0;
        if (m_bOnObject)
            m_Aim = Object[nObject].GetMpsPos();
        return m_bOnObject;
    }

    bool IsReady() const
    {
        KNpc& me = MyNpc();
        // The cost is not asked for when the skill list already refuses the cast at the current
        // loop count.
        return me.m_SkillList.CanCast(m_nSkillID, g_SubWorldSet.m_nLoopRate) &&
               me.Cost(m_Skill.GetSkillCostType(), m_Skill.GetSkillCost(), true);
    }

    bool CastAtTarget(int nTarget)
    {
        const tagPOINT target = Npc[nTarget].GetMpsPos();
        const int nDistance = g_GetDistance(MyNpc().GetMpsPos(), target);
        if (nDistance > kCastReach)
            return false;

        // A range of 0 means no limit for enemy and ally skills, but does not lift it for
        // target-only ones.
        const bool bLimited =
            m_Skill.IsTargetOnly() || (m_nRange != 0 && (m_Skill.IsTargetEnemy() || m_Skill.IsTargetAlly()));
        if (!bLimited || nDistance <= m_nRange) {
            Cast(kAtTarget, nTarget, static_cast<int>(Npc[nTarget].m_dwID));
            return true;
        }
        // A touch with a skill that can hit the ground is cast towards the target instead: with a
        // range of 300 and a target 500 away, CastAtPoint pulls the aim back to 300.
        if (!m_bAtSelection && !m_Skill.IsTargetOnly())
            return CastAtPoint(target);

        // The target out of range becomes the selection. Only a cast at the selection also runs
        // towards it; a touch merely selects.
        LocalPlayer().m_nPeapleIdx = nTarget;
        if (m_bAtSelection)
            RunTo(target);
        return false;
    }

    bool CastAtPoint(tagPOINT aim)
    {
        const tagPOINT from = MyNpc().GetMpsPos();
        g_ClampSkillAimToRange(aim.x, aim.y, from.x, from.y, m_nRange);
        // Stored after the clamp, so GetCustomSkillMapPos reports the point really cast at, not
        // the one touched.
        m_LastAim = {static_cast<float>(aim.x), static_cast<float>(aim.y)};
        Cast(aim.x, aim.y, aim.y);
        return true;
    }

    /// A target is a slot for the NPC, but an id for the server.
    void Cast(int x, int y, int nWireY) const
    {
        KNpc& me = MyNpc();
        me.SendCommand(do_skill, m_nSkillID, x, y);
        // The delay can depend on riding. A skill without one relies on the command above alone.
        if (m_Skill.GetDelayPerCast(me.m_bRideHorse) > 0) {
            me.m_bDoneAskCost = true;
            me.ForceDoSkill(m_nSkillID, x, y);
        }
        // For a target in slot 12 with id 9001, the local command gets -1 and 12, and the server
        // gets -1 and 9001. A point cast passes the same y to both.
        SendClientCmdSkill(m_nSkillID, x, nWireY);
        // A cast ends any lock that LockSomeoneUseSkill or LockSomeoneAction has set.
        me.m_nPeopleIdx = 0;
    }

    ISkill& m_Skill;
    int m_nSkillID;
    // Kept unconverted, because the pick searches take the touch as it came.
    tagPOINT m_Touch;
    tagPOINT m_Aim;
    bool m_bAtSelection;
    bool m_bOnObject = false;
    // A range of 0 or less leaves the aim of a point cast where it is.
    int m_nRange;
    host::Vec2& m_LastAim;
};

} // namespace

void g_ClampSkillAimToRange(int& x, int& y, int nCurX, int nCurY, int nRange)
{
    const int nDistance = g_GetDistance(tagPOINT{nCurX, nCurY}, tagPOINT{x, y});
    // Past this test the distance exceeds a positive range, so the division below cannot be by
    // zero.
    if (nRange <= 0 || nDistance <= nRange)
        return;
    // From (100, 100) towards (400, 500), at distance 500 with range 250, the aim becomes (250,
    // 300). The 64-bit parameters keep the product from overflowing, and the division drops
    // fractions towards the start.
    const auto pull = [&](int64_t nFrom, int64_t nAim) {
        return static_cast<int32_t>(nFrom + nRange * (nAim - nFrom) / nDistance);
    };
    x = pull(nCurX, x);
    y = pull(nCurY, y);
}

// ---- Picking

bool KCoreShell::FindSelectNPC(int x, int y, int nRelation, bool bSelect, KUiPlayerItem* pPlayer, int& nKind)
{
    const int nIndex = LocalPlayer().FindSelectNpc(x, y, nRelation);
    // Without bSelect the selection is cleared even if an NPC was found; the find is still
    // reported to the caller.
    if (!bSelect)
        LocalPlayer().m_nPeapleIdx = 0;
    return DescribeNpc(nIndex, pPlayer, nKind);
}

// Ignores the point and the relation, and looks for the nearest living NPC to talk to within
// kTalkReach.
bool KCoreShell::FindSelectNPCEx(int, int, int, bool bSelect, KUiPlayerItem* pPlayer, int& nKind)
{
    const int nNearest = FindNearest(MAX_NPC, kTalkReach, [&](int nIndex) {
        const KNpc& npc = Npc[nIndex];
        const bool bTalks = npc.IsInWorld() && npc.m_CurrentLife > 0 && GetNPCRelation(nIndex) == relation_dialog;
        return bTalks ? KNpcSet::GetDistance(MyIndex(), nIndex) : 0;
    });
    // Unlike FindSelectNPC, a search that finds nobody leaves the selection alone.
    if (nNearest != 0 && !bSelect)
        LocalPlayer().m_nPeapleIdx = 0;
    return DescribeNpc(nNearest, pPlayer, nKind);
}

bool KCoreShell::FindSpecialNPC(std::string_view name, KUiPlayerItem* pPlayer, int& nKind)
{
    return DescribeNpc(NpcSet.SearchName(name), pPlayer, nKind);
}

bool KCoreShell::FindSelectObject(int x, int y, bool bSelect, int& nObjectIdx, int& nKind)
{
    const int nIndex = LocalPlayer().FindSelectObject(x, y, kObjectPickRange);
    if (!bSelect)
        LocalPlayer().m_nObjectIdx = 0;
    if (nIndex <= 0)
        return false;
    nObjectIdx = nIndex;
    nKind = Object[nIndex].m_nKind;
    return true;
}

// Ignores the point and the selection flag, and never touches the selected object. Kinds other
// than items and money report distance 0 and drop out of the search.
bool KCoreShell::FindSelectObjectEx(int, int, bool, int& nObjectIdx, int& nKind)
{
    const int nNearest = FindNearest(MAX_OBJECT, kPickUpReach, [](int nIndex) {
        const int nObjKind = Object[nIndex].m_nKind;
        return nObjKind == Obj_Kind_Item || nObjKind == Obj_Kind_Money ? ObjSet.GetDistance(nIndex, MyIndex()) : 0;
    });
    if (nNearest == 0)
        return false;
    nObjectIdx = nNearest;
    nKind = Object[nNearest].m_nKind;
    return true;
}

int KCoreShell::GetNPCRelation(int nIndex) const
{
    return KNpcSet::GetRelation(MyIndex(), nIndex);
}

// ---- Moving

bool KCoreShell::GotoWhere(int x, int y, int nMode)
{
    // Every accepted move sets m_nSendMoveFrames to 0, so no further tap is taken until the
    // counter has risen again.
    if (!CanMove(nMode) || LocalPlayer().m_nSendMoveFrames <= 0)
        return false;

    ClearRouteLine();
    const tagPOINT point = ScreenToWorld(x, y);
    LocalPlayer().m_bAutoDelayTime = kHoldOffAfterTap;
    if (IsRunning(nMode)) {
        RunTo(point);
    } else {
        MyNpc().SendCommand(do_walk, point.x, point.y);
        SendClientCmdWalk(point.x, point.y);
    }
    LocalPlayer().m_nSendMoveFrames = 0;
    return true;
}

// A step does not wait for m_nSendMoveFrames but does reset it, so a tap straight after a step is
// held back.
bool KCoreShell::Goto(int nDir, int nMode)
{
    // A tap refuses only modes above 2, and walks for a negative one; a step takes 0 to 2 alone.
    if (!CanMove(nMode) || nMode < MOVE_BY_RUN_SWITCH || nDir < 0 || nDir >= MAX_NPC_DIR)
        return false;
    LocalPlayer().Walk(nDir, IsRunning(nMode) ? MyNpc().m_CurrentRunSpeed : MyNpc().m_CurrentWalkSpeed);
    LocalPlayer().m_nSendMoveFrames = 0;
    return true;
}

void KCoreShell::Turn(int nDir)
{
    if (nDir < TURN_LEFT || nDir > TURN_BACK)
        return;

    // A sprite turns by an eighth, which is too fast for more than once a tick.
    if (!MyNpc().m_DataRes.m_bMesh) {
        // A turn at loop 100 stores 100; a second one in the same loop is refused, and loop 101
        // allows it again. The comparison is correct even if the two values differ in signedness.
        if (std::cmp_greater_equal(LocalPlayer().m_TurnTime, g_SubWorldSet.m_nLoopRate))
            return;
        LocalPlayer().m_TurnTime = g_SubWorldSet.m_nLoopRate;
    }

    switch (nDir) {
    case TURN_LEFT: LocalPlayer().TurnLeft(); break;
    case TURN_RIGHT: LocalPlayer().TurnRight(); break;
    default: LocalPlayer().TurnBack(); break;
    }
}

void KCoreShell::SetNpcCurPos()
{
    // Between maps the player's NPC stands nowhere, and a run to its stale place would reach the next map's server.
    if (MyNpc().IsInWorld())
        RunTo(MyNpc().GetMpsPos());
}

void KCoreShell::ProcessInput(unsigned uMsg, uintptr_t uParam, intptr_t nParam)
{
    LocalPlayer().ProcessInputMsg(uMsg, uParam, nParam);
}

// ---- Casting and locking

bool KCoreShell::UseSkill(int x, int y, int nSkillID, int nMode)
{
    if (IsBusy())
        return false;
    // Being busy keeps the selection, while this refusal drops it.
    if (!MyNpc().m_ProcessAI)
        return RefuseAndDeselect();

    ActivateSkill(nSkillID);
    // Without an active skill nothing is cast, yet the answer is true; only the lock is released.
    if (MyNpc().m_ActiveSkillID < 1) {
        MyNpc().m_nPeopleIdx = 0;
        return true;
    }

    ISkill* pSkill = LearnedSkill(nSkillID);
    // An aura has been made active above, and that is all; it is never cast at a point or target.
    if (!pSkill || pSkill->IsAura())
        return false;
    return SkillCast(*pSkill, nSkillID, {x, y}, nMode == SKILL_AIM_SELECTION, m_vCustomSkillMapPos).Run();
}

host::Vec2 KCoreShell::GetCustomSkillMapPos() const
{
    return m_vCustomSkillMapPos;
}

bool KCoreShell::LockSomeoneUseSkill(int nTargetIndex, int nSkillID)
{
    if (nTargetIndex == MyIndex() || IsBusy() || !MyNpc().m_ProcessAI)
        return false;

    ActivateSkill(nSkillID);
    // The skill stays active even when the target turns out to be no enemy.
    if (GetNPCRelation(nTargetIndex) != relation_enemy)
        return false;

    const ISkill* pSkill = LearnedSkill(nSkillID);
    const int nRange = pSkill ? pSkill->GetAttackRadius() : MyNpc().m_CurrentAttackRadius;
    // With range 300 and a target 500 away the player runs; with range 500, above kLockReach, the
    // player stays put. The lock is set either way.
    if (nRange >= 1 && nRange <= kLockReach && nRange < KNpcSet::GetDistance(MyIndex(), nTargetIndex))
        RunTo(Npc[nTargetIndex].GetMpsPos());
    MyNpc().m_nPeopleIdx = nTargetIndex;
    return true;
}

bool KCoreShell::LockSomeoneAction(int nTargetIndex)
{
    if (nTargetIndex == MyIndex() || IsBusy())
        return false;
    // An index that is no slot is a request to unlock, and succeeds. An enemy is refused below and
    // leaves the present lock unchanged.
    if (!IsNpcSlot(nTargetIndex)) {
        MyNpc().m_nPeopleIdx = 0;
        return true;
    }
    if (GetNPCRelation(nTargetIndex) == relation_enemy)
        return false;

    MyNpc().m_nPeopleIdx = nTargetIndex;
    if (KNpcSet::GetDistance(MyIndex(), nTargetIndex) > kLockReach)
        RunTo(Npc[nTargetIndex].GetMpsPos());
    return true;
}

bool KCoreShell::LockObjectAction(int nTargetIndex)
{
    if (IsBusy())
        return false;
    // An index out of range releases the object and still returns true.
    MyNpc().m_nObjectIdx = nTargetIndex > 0 && nTargetIndex < MAX_OBJECT ? nTargetIndex : 0;
    return true;
}

// ---- Other players

bool KCoreShell::ChatSpecialPlayer(const KUiPlayerItem& player, std::string_view text)
{
    KNpc* pNpc = NpcAt(player.nIndex);
    // The id must match as well as the slot, since a slot can be taken over by someone else after
    // the window stored the record.
    if (PlayerSet.m_bHideInfo || !pNpc || pNpc->m_Kind != kind_player || pNpc->m_dwID != player.uId)
        return false;
    pNpc->SetChatInfo(FieldText(player.Name), text);
    return true;
}

void KCoreShell::ApplyAddTeam(const KUiPlayerItem& player)
{
    // A refused request is dropped silently; the window gets neither an answer nor a notice.
    if (CanAsk(player))
        LocalPlayer().ApplyAddTeam(player.nIndex);
}

void KCoreShell::TradeApplyStart(const KUiPlayerItem& player)
{
    if (CanAsk(player))
        LocalPlayer().TradeApplyStart(player.nIndex);
}
