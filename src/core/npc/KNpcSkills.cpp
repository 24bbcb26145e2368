// Choosing a skill, paying for it, and the plain cast.
#include "base/math/KRandom.h"
#include "base/text/Literals.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/Wrapping.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/KCore.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/skill/KThiefSkill.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/Send.h"

int g_nPlayerCastSkillId = 0;
// Goes up with each cast of the local player, so that casting the same skill twice can be told
// from casting it once.
uint32_t g_nPlayerCastSerial = 0;

namespace {

constexpr int kCastPercent = 60;
constexpr uint32_t kSecondAttackOdds = 3;
/// Keeps the client's cool-down from ending before the server's.
constexpr int kCoolDownMargin = 6;
constexpr int kHighestAuraId = 2499;
constexpr int kHighestAuraLevel = 63;

int LengthAtSpeed(int frames, int speedPercent)
{
    // A speed of 0 keeps the length, and a speed of 100 halves it: 20 frames become 20 * 100 / 200
    // = 10.
    return ScaleBy(frames, 100, speedPercent + 100);
}

} // namespace

ISkill* KNpc::FindSkillWithBonus(int nSkillID, int nLevel) const
{
    // The first lookup only tells whether the bonus applies: the NPC must be the player's own and
    // the skill graded or above. The level is then raised in place and the skill fetched again at
    // the new level. Level 5 with 2 faction points and 1 point for all skills gives level 8.
    if (const KSkill* skill = IsPlayer() ? g_SkillManager.GetOrdinSkill(nSkillID, nLevel) : nullptr;
        skill && skill->m_nAttrib >= skillattrib_graded) {
        const KPlayer& player = LocalPlayer();
        AddWrapping(nLevel, int64_t{player.GetFactionPoint(nSkillID)} + player.m_AllSkillPoint);
    }
    return g_SkillManager.GetSkill(nSkillID, nLevel);
}

ISkill* KNpc::GetActiveSkill() const
{
    return FindSkillWithBonus(m_ActiveSkillID, m_SkillList.GetCurrentLevel(m_ActiveSkillID));
}

KSkill* KNpc::GetActiveOrdinSkill() const
{
    // Null when there is no active skill, and also when it is of another class, such as a thief
    // skill.
    return dynamic_cast<KSkill*>(GetActiveSkill());
}

ISkill* KNpc::SetActiveSkill(int nSkillIdx, bool bForce)
{
    ISkill* skill = nullptr;
    // The meaning of nSkillIdx depends on bForce. Forced, it is a skill id, used at the forced
    // level; otherwise it is a position in the skill list, where 0 is not valid.
    if (bForce) {
        m_ActiveSkillID = nSkillIdx;
        skill = g_SkillManager.GetSkill(nSkillIdx, m_nForceSkillLevel);
    } else if (nSkillIdx > 0 && nSkillIdx < MAX_NPCSKILL) {
        const NPCSKILL& learned = m_SkillList.m_Skills[nSkillIdx];
        // An empty entry or one at level 0 is refused before anything is written, so the former
        // skill stays active.
        if (learned.SkillId == 0 || learned.CurrentSkillLevel == 0)
            return nullptr;
        m_ActiveSkillID = learned.SkillId;
        skill = FindSkillWithBonus(learned.SkillId, learned.SkillLevel);
    }
    if (skill)
        m_CurrentAttackRadius = skill->GetAttackRadius();
    return skill;
}

void KNpc::ClearForcedSkill()
{
    m_nForceSkillId = m_nForceSkillLevel = 0;
}

void KNpc::DropTargets()
{
    m_nPeopleIdx = m_nObjectIdx = 0;
}

void KNpc::DoSkill(int nX, int nY, bool bForce)
{
    ISkill* skill = GetActiveSkill();
    if (!skill)
        return ClearForcedSkill();
    const int style = skill->GetSkillStyle();

    // Only an unforced cast of the player's own NPC is checked and charged. Other NPCs and forced
    // casts go straight on to the action.
    if (bForce || !IsPlayer()) {
        m_Height = 0;
        m_SpecialSkillStep = 0;
    } else if (!m_FightMode && style != SKILL_SS_Thief) {
        return ClearForcedSkill();
    } else if (!PayForSkill(*skill, nX, nY)) {
        // A refused payment makes the NPC drop its targets and stand. The two refusals above only
        // clear the forced skill and leave the present action running.
        DropTargets();
        return DoStand();
    }

    if (style == SKILL_SS_Thief) {
        ClearForcedSkill();
        if (auto* trick = dynamic_cast<KThiefSkill*>(skill))
            trick->DoSkill(*this, nX, nY);
    } else if (const auto* ordinary = dynamic_cast<KSkill*>(skill); ordinary && style <= SKILL_SS_PassivityNpcState) {
        DoOrdinSkill(*ordinary, nX, nY);
    }
}

bool KNpc::PayForSkill(ISkill& skill, int& nX, int& nY)
{
    // Cool-down and conditions are tested before the cost, so nothing is deducted for a cast that
    // is refused. The coordinates are passed by reference, which lets a correction made on the way
    // reach the cast.
    if (!m_SkillList.CanCast(m_ActiveSkillID, g_SubWorldSet.m_nLoopRate) || !skill.CanCastSkill(m_Index, nX, nY))
        return false;
    return m_Kind != kind_player || Cost(skill.GetSkillCostType(), skill.GetSkillCost(this), false, m_bDoneAskCost);
}

void KNpc::ForceDoSkill(int nSkillID, int nX, int nY)
{
    if (IsPlayer() && LocalPlayer().m_dwFollowNpcID != 0)
        return;
    // DoSkill is called without bForce, so the player's own NPC is still checked and charged.
    if (m_SkillList.FindSame(nSkillID) != 0)
        DoSkill(nX, nY);
    else
        DoStand();
}

std::optional<tagPOINT> KNpc::FindTargetPoint(int nX, int nY)
{
    // A target is either a point with two positive coordinates or the marker SKILL_SPT_TargetIndex
    // with a slot in nY. The point is tried first, so this works only while the marker is not
    // positive. A target that has left the world, or has no server id, gives nothing.
    if (nX > 0 && nY > 0)
        return tagPOINT{nX, nY};
    if (nX == SKILL_SPT_TargetIndex && IsNpcSlot(nY) && Npc[nY].m_dwID != 0 && Npc[nY].IsInWorld())
        return Npc[nY].GetMpsPos();
    return std::nullopt;
}

void KNpc::DoOrdinSkill(const KSkill& skill, int nX, int nY)
{
    const std::optional<tagPOINT> aim = FindTargetPoint(nX, nY);
    if (!aim)
        return;
    // Kept in the form in which they came, not as the resolved point. OnSkill passes them to Cast
    // some frames later, by when a targeted NPC may have moved.
    m_SkillParam1 = m_DesX = nX;
    m_SkillParam2 = m_DesY = nY;
    Face(*aim);

    if (!skill.m_szPreCastEffectFile.empty() && skill.m_eMisslesForm != Melee_LightningMove)
        m_DataRes.SetSpecialSpr(skill.m_szPreCastEffectFile, skill.GetSkillId());
    if (IsPlayer())
        PlayPreCastSound(skill);
    if (skill.m_bNeedShadow)
        m_DataRes.SetBlur(true);
    else
        EndAfterimage();
    // Action ids above cdo_none all show as cdo_magic, those below it are shown as they are.
    // StartCastAction may still replace this for a physical skill.
    if (skill.m_nCharActionId != cdo_none)
        m_ClientDoing = skill.m_nCharActionId > cdo_none ? cdo_magic : skill.m_nCharActionId;

    if (skill.GetSkillStyle() != SKILL_SS_Melee) {
        // A melee skill sets up its own action. If that fails, the method ends here, and neither
        // the cool-down nor the cast serial is touched.
        StartCastAction(skill);
    } else if (!CastMeleeSkill(skill, *aim)) {
        DropTargets();
        return FinishAction();
    }
    m_ProcessAI = false;
    m_Frames.nCurrentFrame = 0;
    if (IsPlayer())
        NotePlayerCast(skill);
}

void KNpc::PlayPreCastSound(const KSkill& skill) const
{
    const tagPOINT position = GetMpsPos();
    skill.PlayPreCastSound(m_nSex != 0, position.x, position.y);
}

int KNpc::GetAttackLength() const
{
    return LengthAtSpeed(m_AttackFrame, IsPlayer() ? m_TrueAttackSpeed : m_CurrentAttackSpeed);
}

void KNpc::StartCastAction(const KSkill& skill)
{
    if (skill.IsPhysical()) {
        m_Doing = do_attack;
        // One attack in three, on average, shows the second animation.
        m_ClientDoing = g_Random(kSecondAttackOdds) == 0 ? cdo_attack1 : cdo_attack;
        m_Frames.nTotalFrame = GetAttackLength();
    } else {
        m_Doing = do_magic;
        m_Frames.nTotalFrame = LengthAtSpeed(m_CastFrame, IsPlayer() ? m_TrueCastSpeed : m_CurrentCastSpeed);
    }
    // Must follow both branches, as it overrides the length they set. WaitForCastFrame takes a
    // length of 0 as a sign to cast on each tick.
    if (skill.m_nCharActionId == cdo_none)
        m_Frames.nTotalFrame = 0;
}

void KNpc::NotePlayerCast(const KSkill& skill)
{
    if (const int delay = skill.GetDelayPerCast(m_bRideHorse); delay > 0) {
        const uint32_t now = g_SubWorldSet.m_nLoopRate;
        // A delay of 18 begun at tick 1000 ends at 1000 + 18 + 6 = 1024.
        m_SkillList.SetNextCastTime(skill.GetSkillId(), now + delay + kCoolDownMargin, delay);
    }
    g_nPlayerCastSkillId = skill.GetSkillId();
    ++g_nPlayerCastSerial;
}

bool KNpc::IsCastFrame() const
{
    // An action of 20 frames casts at frame 12. The test is for equality, so later frames of the
    // same action do not cast again.
    return m_Frames.nCurrentFrame == ScaleBy(m_Frames.nTotalFrame, kCastPercent, 100);
}

bool KNpc::WaitForCastFrame()
{
    const bool completed = WaitForFrame();
    // A skill without an action goes on casting, tick after tick, until the next command.
    if (m_Frames.nTotalFrame == 0) {
        m_ProcessAI = true;
        return true;
    }
    // The tick that completes the action ends it and answers false; the cast belongs to an earlier
    // frame.
    if (completed)
        FinishAction();
    return !completed && IsCastFrame();
}

void KNpc::OnSkill()
{
    if (!WaitForCastFrame())
        return;
    EndAfterimage();
    if (const KSkill* skill = GetActiveOrdinSkill()) {
        m_HideStateTime = 0;
        skill->Cast(m_Index, m_DesX, m_DesY);
    }
}

void KNpc::OnSpecial2()
{
    if (!WaitForCastFrame())
        return;
    if (auto* trick = dynamic_cast<KThiefSkill*>(GetActiveSkill()))
        trick->OnSkill(*this);
}

bool KNpc::Cost(NPCATTRIB nType, int nCost, bool bOnlyCheckCanCast, bool bDoneAskCost)
{
    if (!IsPlayer() || bDoneAskCost)
        return true;
    const auto pay = [&](int& pool, std::string_view refusal) {
        // A pool that just covers the cost is enough: 30 mana pay for a cost of 30 and leave 0.
        // With bOnlyCheckCanCast the pool stays as it is, though a refusal is still announced.
        if (pool < nCost) {
            ShowSystemNotice(refusal, SMT_NORMAL, SMCT_NONE, 1);
            return false;
        }
        if (!bOnlyCheckCanCast)
            AddWrapping(pool, -int64_t{nCost});
        return true;
    };
    switch (nType) {
    case attrib_mana: return pay(m_CurrentMana, "Nội lực không đủ "_tcvn);
    case attrib_stamina: return pay(m_CurrentStamina, "Thể lực không đủ "_tcvn);
    case attrib_life: return pay(m_CurrentLife, "Sinh lực không đủ "_tcvn);
    // A cost in any other attribute cannot be paid, and the cast is refused.
    default: return false;
    }
}

void KNpc::SetAuraSkill(int nSkillID)
{
    // An id out of range counts as level 0, and a level above the limit ends the call without
    // telling the server.
    const int level = nSkillID > 0 && nSkillID <= kHighestAuraId ? m_SkillList.GetCurrentLevel(nSkillID) : 0;
    if (level > kHighestAuraLevel)
        return;
    const ISkill* skill = g_SkillManager.GetSkill(nSkillID, level);
    // A skill that is missing or no aura stores the id 0, and that 0 is sent as well.
    m_ActiveAuraID = skill && skill->IsAura() ? nSkillID : 0;
    SendToServer(SKILL_CHANGEAURASKILL_COMMAND{.m_nAuraSkill = static_cast<uint32_t>(m_ActiveAuraID)});
}

int KNpc::GetCurActiveWeaponSkill() const
{
    if (!IsPlayer())
        return 0;
    const KItemList& items = LocalPlayer().m_ItemList;
    return g_GetWeaponSkill(items.GetWeaponType(), items.GetWeaponParticular());
}

void KNpc::ActiveBlurSpecial(int nDir, int nMapX, int nMapY, int nDistance, int nSkillID)
{
    // The creature is turned to face against nDir, by half a circle, while the blur below still
    // gets nDir itself.
    m_Dir = g_WrapDir(nDir + MAX_NPC_DIR / 2);
    if (const KSkill* skill = g_SkillManager.GetOrdinSkill(nSkillID, 1); skill && !skill->m_szPreCastEffectFile.empty())
        m_DataRes.SetSpecialSpr(skill->m_szPreCastEffectFile, nSkillID);
    m_DataRes.ActiveBlurSpecial(m_Index, nDir, nMapX, nMapY, nDistance);
}
