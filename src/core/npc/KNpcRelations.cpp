// Who may attack, help or talk to whom.
#include "core/npc/Companion.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"

namespace {

// Half-open range: with a count of 5, values 0 to 4 pass and 5 fails.
bool IsWithin(int value, int count)
{
    return value >= 0 && value < count;
}

// The lookup's 0 is read as "no owner", so a creature without one stands for itself.
int OwnerOrSelf(int slot)
{
    const int owner = CpnOwnerNpc(slot);
    return owner != 0 ? owner : slot;
}

bool BothFight(const KNpc& a, const KNpc& b)
{
    return a.m_FightMode && b.m_FightMode;
}

// Flag 0 means no guild, so two guildless creatures are not rivals, nor are two of the same guild.
bool AreRivalGuildFighters(const KNpc& a, const KNpc& b)
{
    return a.m_nTongFlag != 0 && b.m_nTongFlag != 0 && a.m_nTongFlag != b.m_nTongFlag && BothFight(a, b);
}

// The list ends at its first 0, and entries behind it are ignored: in {5, 9, 0, 7}, 9 is found and
// 7 is not. A guildless opponent cannot match either, because the search stops before the 0.
bool HasChallenged(const KNpc& challenger, const KNpc& challenged)
{
    const auto& guilds = challenger.m_nChallTongId;
    const auto end = std::ranges::find(guilds, 0u);
    return std::find(guilds.begin(), end, challenged.m_nTongFlag) != end;
}

// Holds only outside missions, and a challenge from one side is enough.
bool AreInGuildChallenge(const KNpc& a, const KNpc& b)
{
    return a.m_bInMission == 0 && b.m_bInMission == 0 && AreRivalGuildFighters(a, b) &&
           (HasChallenged(a, b) || HasChallenged(b, a));
}

/// On a map of guild war, or on different sides of a mission.
bool AreAtWar(const KNpc& a, const KNpc& b)
{
    // A guild war asks for no PK flag, unlike the mission rule below.
    if (SubWorld.m_MapTongWar == 1 && AreRivalGuildFighters(a, b))
        return true;
    // Mission values 0 and 1 are not sides: 2 against 3 can be at war, 2 against 2 or 1 against 3
    // cannot.
    return a.m_bInMission > 1 && b.m_bInMission > 1 && a.m_bInMission != b.m_bInMission && BothFight(a, b) &&
           a.m_nPKFlag > 0 && b.m_nPKFlag > 0;
}

// Reads the local player's own records, so it makes sense only when the other party of the pair is
// the local player.
bool IsPersonalFoe(const KNpc& other)
{
    const KPlayerPK& pk = LocalPlayer().m_cPK;
    const auto isHim = [&other](auto id) { return id != 0 && static_cast<uint32_t>(id) == other.m_dwID; };
    // An exercise opponent counts as soon as one is set, an enmity target only while that duel is
    // in its fighting state.
    return isHim(pk.m_nExercisePKAim) || (pk.m_nEnmityPKState == enumPK_ENMITY_STATE_PKING && isHim(pk.m_nEnmityPKAim));
}

/// What makes enemies of two, whatever their camps.
bool AreSwornEnemies(const KNpc& a, const KNpc& b)
{
    // Personal foes and guild challenges are not considered between two strangers; only war
    // between players counts.
    if (!a.IsPlayer() && !b.IsPlayer())
        return a.m_Kind == kind_player && b.m_Kind == kind_player && AreAtWar(a, b);
    const KNpc& other = a.IsPlayer() ? b : a;
    return IsPersonalFoe(other) || (other.m_Kind == kind_player && AreInGuildChallenge(a, b)) || AreAtWar(a, b);
}

// Flag 1 needs the same flag on the other side, while any value other than 0 and 1 suffices alone:
// 1 against 0 is no fight, 1 against 1 and 2 against 0 are.
bool MayPlayersFight(const KNpc& a, const KNpc& b)
{
    const auto isMurderous = [](const KNpc& npc) { return npc.m_nPKFlag != 0 && npc.m_nPKFlag != 1; };
    return BothFight(a, b) && (isMurderous(a) || isMurderous(b) || (a.m_nPKFlag == 1 && b.m_nPKFlag == 1));
}

/// Whether two of hostile camps really are enemies.
bool MayFight(const KNpc& a, const KNpc& b)
{
    const auto isPlayer = [](const KNpc& npc) { return npc.m_Kind == kind_player || npc.IsPlayer(); };
    if (isPlayer(a) == isPlayer(b))
        return !isPlayer(a) || MayPlayersFight(a, b);
    // On anything but a player, the fight mode means that it cannot be attacked.
    const KNpc& creature = isPlayer(a) ? b : a;
    // A creature that carries a guild flag is spared by members of that guild.
    return !creature.m_FightMode && (creature.m_nTongFlag == 0 || a.m_nTongFlag != b.m_nTongFlag);
}

} // namespace

// The order of the tests decides: a dialoger stays one even in the event camp, and the event camp
// overrides the beginners' rule.
NPC_RELATION KNpcSet::GenOneRelation(int Kind1, int Kind2, int Camp1, int Camp2)
{
    if (!IsWithin(Kind1, kind_num) || !IsWithin(Kind2, kind_num) || !IsWithin(Camp1, camp_num) ||
        !IsWithin(Camp2, camp_num))
        return relation_none;
    const auto eitherIs = [=](NPCCAMP camp) { return Camp1 == camp || Camp2 == camp; };
    if (Kind1 == kind_dialoger || Kind2 == kind_dialoger)
        return relation_dialog;
    if (eitherIs(camp_event))
        return relation_none;
    if (eitherIs(camp_begin))
        return eitherIs(camp_animal) ? relation_enemy : relation_ally;
    // Two of the free camp are enemies although their camps are equal.
    return Camp1 == Camp2 && Camp1 != camp_free ? relation_ally : relation_enemy;
}

NPC_RELATION KNpcSet::GetRelation(int nId1, int nId2)
{
    if (!IsNpcSlot(nId1) || !IsNpcSlot(nId2))
        return relation_none;
    if (nId1 == nId2)
        return relation_self;
    // Between two players, their companions stand for them.
    const KNpc& ownerA = Npc[OwnerOrSelf(nId1)];
    const KNpc& ownerB = Npc[OwnerOrSelf(nId2)];
    // With a shared owner, or when one side does not lead back to a player, the two creatures are
    // compared as themselves.
    const bool byOwners = &ownerA != &ownerB && ownerA.m_Kind == kind_player && ownerB.m_Kind == kind_player;
    const KNpc& a = byOwners ? ownerA : Npc[nId1];
    const KNpc& b = byOwners ? ownerB : Npc[nId2];

    if (a.m_bClientOnly || b.m_bClientOnly)
        return relation_none;
    // Asked before the camps, so that it overrides an alliance between them.
    if (AreSwornEnemies(a, b))
        return relation_enemy;
    const NPC_RELATION byCamps = GenOneRelation(a.m_Kind, b.m_Kind, a.m_CurrentCamp, b.m_CurrentCamp);
    // The fight rules can only weaken hostility to no relation; they do not touch allies or
    // dialogers.
    return byCamps == relation_enemy && !MayFight(a, b) ? relation_none : byCamps;
}
