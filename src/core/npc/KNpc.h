/// A creature on screen: a monster, a dialogue NPC, a player, a companion or an animal of the scenery. The server
/// decides what happens to it; this class replays and predicts. Its values are in KNpcRecord.h. Engine thread.
///
/// A skill's target is a world point (x, y), or -1 and the slot of an NPC.
#pragma once

#include "base/container/KList.h"
#include "base/container/LateArray.h"
#include "core/npc/KNpcFindPath.h"
#include "core/npc/KNpcRecord.h"
#include "core/npc/KNpcRes.h"
#include "core/skill/KSkillList.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class ISkill;
class KRegion;
class KSkill;
struct KNpcTemplate;
struct MapPos;
struct TeskGetStateSkill;
struct VTeamInfo;

class KNpc : public KNpcRecord {
public:
    KNpc() = default;
    KNpc(const KNpc&) = delete;
    KNpc& operator=(const KNpc&) = delete;

    // ---- Life cycle and tick (KNpc.cpp)

    /// Restores the defaults, but for the level and the sex.
    void Init();
    /// Init, and out of the scene.
    void Remove();
    /// Out of the scene; with `bRunShadow` the afterimage stays.
    void RemoveRes(bool bRunShadow);
    /// One game tick.
    void Activate();

    /// Whether this is the local player's character. Other players have kind_player too.
    bool IsPlayer() const;
    bool IsInWorld() const { return m_RegionIndex >= 0; }
    bool IsDead() const { return m_Doing == do_death || m_Doing == do_revive; }
    bool HasPlayerBody() const
    {
        return m_NpcSettingIdx == PLAYER_MALE_NPCTEMPLATEID || m_NpcSettingIdx == PLAYER_FEMALE_NPCTEMPLATEID;
    }
    /// Accepts only the local player's index, and only on a player.
    bool SetPlayerIdx(int nIdx);
    /// Notes that the server has just spoken of it, which keeps it from expiring.
    void Stamp();
    /// World pixels; (0, 0) while it is not in the world.
    tagPOINT GetMpsPos() const;
    void TurnTo(int nIdx);
    /// The slot of the NPC with that id in this region or one next to it, or 0.
    int SearchAroundID(uint32_t dwID) const;

    void SetCamp(int nCamp) { m_Camp = nCamp; }
    void RestoreCurrentCamp() { m_CurrentCamp = m_Camp; }
    void SetPhysicsDamage(int nMinDamage, int nMaxDamage);
    void SetBaseAttackRating(int nRating) { m_AttackRating = m_CurrentAttackRating = nRating; }
    void SetBaseDefence(int nDefence) { m_Defend = m_CurrentDefend = nDefence; }
    void AddBaseLifeMax(int nData);
    void AddBaseManaMax(int nData);
    void AddBaseStaminaMax(int nData);
    void AddCurLifeMax(int nData);
    void AddCurManaMax(int nData);
    void AddCurStaminaMax(int nData);

    void SetMenuState(int nState);
    /// PLAYER_MENU_STATE_IDLE while asleep.
    int GetMenuState() const { return m_DataRes.GetMenuState(); }
    void SetMenuStateTeamOpen(bool bOpen) { m_DataRes.SetMenuStateTeamOpen(bOpen); }
    bool IsTeamOpen() const { return m_DataRes.IsTeamOpen(); }

    // ---- Commands and actions (KNpcActions.cpp)

    /// For the next tick. A newer command replaces one that still waits.
    void SendCommand(NPCCMD cmd, int x = 0, int y = 0, int z = 0);
    /// The server's stand, hurt, death or revive, at once.
    void ProcNetCommand(NPCCMD cmd, int x = 0, int y = 0, int z = 0);
    void DoStand();
    /// Stands and takes commands again, whatever it was doing.
    void ForceDoStand();
    void DoHurt(int nHurtFrames, int nX, int nY);
    void DoRevive();

    // ---- Movement (KNpcMovement.cpp); points are world pixels

    void Goto(int nMpsX, int nMpsY);
    void DoWalk();
    void DoRun();
    /// Runs there when it cannot jump.
    void JumpTo(int nMpsX, int nMpsY);
    /// Moves at once to a point of the loaded regions.
    void HurtAutoMove(int nX, int nY);
    /// The same for any point: the map window follows. Ignored during a knock-back.
    void UpdatePlayerPos(int nMapX, int nMapY);
    /// Takes it out of its region's list and off its cell.
    void LeaveWorld();
    /// Onto a cell of the window, from another or from nowhere.
    void MoveToCell(const MapPos& to, bool bRunShadow);
    /// Count it on its cell, and no more. A client-only NPC is never counted.
    void OccupyCell();
    void LeaveCell();

    // ---- Skills in use (KNpcSkills.cpp, KNpcMelee.cpp)

    /// Null when it has no such skill.
    ISkill* GetActiveSkill() const;
    /// By a slot of the skill list or, with `bForce`, by id at m_nForceSkillLevel.
    ISkill* SetActiveSkill(int nSkillIdx, bool bForce = false);
    void DoSkill(int nX, int nY, bool bForce = false);
    void ForceDoSkill(int nSkillID, int nX, int nY);
    /// Whether the local player can pay; if not, the player is told. Everybody else always can.
    bool Cost(NPCATTRIB nType, int nCost, bool bOnlyCheckCanCast, bool bDoneAskCost = false);
    /// Also tells the server.
    void SetAuraSkill(int nSkillID);
    /// The plain attack of the local player's weapon; 0 for everybody else.
    int GetCurActiveWeaponSkill() const;
    int ModifyMissleSpeed(int nSpeed) const { return m_CurrentSlowMissle ? nSpeed / 2 : nSpeed; }
    /// The trail of a dash that ended at the point.
    void ActiveBlurSpecial(int nDir, int nMapX, int nMapY, int nDistance, int nSkillID);

    // ---- Timed states (KNpcStates.cpp)

    /// Adds, renews or strengthens the state of a skill. A negative time is permanent.
    void SetStateSkillEffect(int nSkillID, int nLevel, std::span<const KMagicAttrib> attribs, int nTime,
                             int nStateType = 0);
    bool ClearStateSkill(int nSkillID);
    /// Ends the running states of type 0; permanent ones stay.
    void ClearStateSkillEffect();
    /// Ends the running states of every type; permanent ones stay.
    void ClearStateSkillEffect2();
    /// Forgets all states without undoing them.
    void ClearNpcState() { m_StateSkillList.clear(); }
    void ClearStun_Hurt();
    /// Applies the states again after the attributes were rebuilt.
    void ReCalcStateEffect();
    /// Whether the state of that skill is on it.
    bool IsNpcStateGraphics(int nSkillID) const;
    void ModifyAttrib(const KMagicAttrib& attrib);
    /// Clears both lists, fills them with the running states and the visible team mates, and counts the states.
    int GetStateSkill(std::span<TeskGetStateSkill> states, std::span<VTeamInfo> team) const;

    // ---- Loading (KNpcLoading.cpp)

    void Load(int nNpcSettingIdx, int nLevel);
    /// Sets the current attributes back to the base values.
    void RestoreNpcBaseInfo();

    // ---- Choice of the look, and ranks (KNpcLook.cpp, KNpcRanks.cpp)

    /// Rebuilds the appearance for a mask, when that differs from the last one. -1 is none.
    void SetDataRes(int16_t nType);
    int GetNormalNpcStandDir(int nFrame) const { return m_DataRes.GetNormalNpcStandDir(nFrame); }
    /// Replaces the state pictures. Each value is a picture id plus 1024 times its duration.
    void SetNpcState(std::span<const int32_t> states) { m_DataRes.SetState(states); }
    void AddNpcState(int nGraphicsId, int nTime) { m_DataRes.AddState(nGraphicsId, nTime); }
    void SetInstantSpr(int nNo);
    void SetExpandRank(int16_t shRankId);
    void SetGownRank(int16_t shGown);
    void SetShowGRank(uint8_t btGRank) { m_btGownRank = btGRank; }
    void SetVipRank(uint8_t nNo) { m_VipType = nNo; }

    // ---- Painting. Each element overhead takes the height to start at and answers the one for the next.

    void Paint();
    /// Everything overhead: damage, then the chat bubble or else bars, names and banner.
    void PaintOverhead();
    /// The height of the head above the ground.
    int GetNpcPate() const;
    /// Shows damage as a floating number or, without `bSet`, saves it up.
    void SetBlood(int nNo, bool bSet);
    void PaintBlood(int nHeightOffset);
    int PaintLife(int nHeightOffset);
    int PaintCpnMana(int nHeightOffset) const;
    int PaintInfo(int nHeightOffset, int nFontSize);
    void SetChatInfo(std::string_view name, std::string_view message);
    void ClearChatInfo();
    bool IsChatShown() const { return !m_ChatBubble.lines.empty(); }
    int PaintChat(int nHeightOffset);
    bool PaintAdv(int nHeightOffset);

    /// Links it into its region's list.
    KIndexNode m_Node;
    KSkillList m_SkillList;
    /// Oldest first, and at most one for each skill.
    std::vector<KStateNode> m_StateSkillList;
    KNpcRes m_DataRes;

private:
    using StateFilter = std::function<bool(const KStateNode&)>;

    /// In the one tick in which the tick counter wraps round to 0, times and counters hold still and nothing acts.
    bool IsCounting() const { return m_LoopFrames != 0; }

    // KNpc.cpp
    /// Only while it is in the world.
    KRegion& GetRegion() const;
    void ActivateLocalPlayer();
    void PlaceAppearance();
    /// Keeps the facing when it stands on the point.
    void Face(tagPOINT point);

    // KNpcActions.cpp
    void ProcCommand();
    void ObeyCommand(const NPC_COMMAND& command);
    void ProcStatus();
    /// Steps the action's frame; true when that completes a cycle.
    bool WaitForFrame();
    void HoldLastFrame();
    void ChooseStandAnimation();
    void EndAfterimage();
    /// Stands and takes commands again.
    void FinishAction();
    void DoSit();
    void DoDeath();
    void OnStand();
    void OnHurt();
    void OnDeath();
    void DropCorpse();

    // KNpcMovement.cpp
    void SetDestination(tagPOINT point);
    void ChooseRunAnimation();
    void StartStride(NPCCMD action);
    int GetWalkSpeed() const;
    void OnWalk();
    void OnRun();
    void ServeMove(int nMoveSpeed);
    /// Stays where it is when the step would leave the loaded regions.
    void Step(int nDir, int nSpeed, bool bRunShadow);
    bool NewJump(int nMpsX, int nMpsY);
    void DoJump();
    /// False once it has landed.
    bool OnJump();
    void ServeJump(int nSpeed);
    bool IsKnockedBack() const { return m_UPcount < KNOCK_BACK_STEPS; }
    void QueueKnockBack(tagPOINT target);
    void ServeKnockBack();

    // KNpcSkills.cpp
    ISkill* FindSkillWithBonus(int nSkillID, int nLevel) const;
    /// The active skill unless it is a thief's.
    KSkill* GetActiveOrdinSkill() const;
    bool PayForSkill(ISkill& skill, int& nX, int& nY);
    /// Nothing for a target that is gone, or is no target at all.
    static std::optional<tagPOINT> FindTargetPoint(int nX, int nY);
    void DoOrdinSkill(const KSkill& skill, int nX, int nY);
    void PlayPreCastSound(const KSkill& skill) const;
    void StartCastAction(const KSkill& skill);
    void NotePlayerCast(const KSkill& skill);
    void ClearForcedSkill();
    void DropTargets();
    int GetAttackLength() const;
    bool IsCastFrame() const;
    /// Steps a cast action and ends it when it is over; true on the tick on which its skill takes effect.
    bool WaitForCastFrame();
    void OnSkill();
    void OnSpecial2();

    // KNpcMelee.cpp
    bool CastMeleeSkill(const KSkill& skill, tagPOINT aim);
    void CastChildMissles(const KSkill* skill);
    void StartStrike(NPCCMD action, int nLength);
    void FinishMelee();
    bool DoSpecial1();
    void OnSpecial1();
    bool DoJumpAttack(tagPOINT aim);
    void StrikeAfterJump();
    void OnJumpAttack();
    void DoRunAttack(const KSkill& skill, tagPOINT aim);
    void OnRunAttack();
    bool DoManyAttack();
    void OnManyAttack();
    bool DoLightningMove(const KSkill& skill, tagPOINT aim);

    // KNpcStates.cpp
    /// True when a state holds it still for this tick.
    bool ProcessState();
    void ProcessImmunity();
    void ProcessConfusion();
    void AgeStates();
    /// Both undo what they remove.
    bool RemoveFirstState(const StateFilter& matches);
    void RemoveStates(const StateFilter& matches);
    void ApplyAttribs(std::span<const KMagicAttrib> attribs);
    /// Ends what keeps it from acting freely.
    void ClearHindrances();
    void ClearFixedStates();

    // KNpcLoading.cpp
    void LoadPlayerFrames();
    void LoadDataFromTemplate(const KNpcTemplate& source);
    void LoadAiSettings(const KNpcTemplate& source);
    void RestoreResistances();
    void ClearModifiers();

    // KNpcLook.cpp
    std::string_view GetPlayerResType() const;
    void RebuildAppearance(std::string_view resType);
    /// Both take over the frame counts that go with the mask, and answer its character type.
    std::string TakePlayerLook(int nMask);
    std::string TakeNpcLook(int nMask);
    void CopyMaskFrames(const KNpcTemplate& source);
    void CopyFullLook(const KNpcTemplate& source);
    void UpdateLook();
    void ShowAction();
    void ShowRiding();
    void ShowEquipment();
    void ShowNoEquipment();
    void ShowStandardParts();
    void ShowPlayerParts();
    void ShowNoParts();

    // KNpcRanks.cpp
    void RemoveRankEffects(int nRow);
    void ReadRankTitle(int nRow);
    void AddRankEffects(int nRow);

    /// A bar overhead, filled to a percentage and grey beyond.
    int PaintBar(int nHeightOffset, int nPercent, uint32_t uFillColor) const;

    KNpcFindPath m_PathFinder;
};

extern LateArray<KNpc, MAX_NPC> Npc;

/// The skill that the local player began to cast last, and a count of its casts, for the skill buttons.
extern int g_nPlayerCastSkillId;
extern uint32_t g_nPlayerCastSerial;
