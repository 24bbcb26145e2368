/// The little that the client decides by itself: the local player follows its target through, dialogue NPCs stand, and
/// the animals of the scenery wander. Everybody else is the server's. Engine thread.
#pragma once

class KNpc;

/// How an animal wanders. Lower modes are the server's.
enum NPC_AI_MODE {
    ai_fly = 11,
    ai_flutter,
    ai_scurry, ///< straight on, and away from the player
    ai_graze,  ///< rests now and then
    ai_dart,   ///< as ai_scurry
    ai_veer,   ///< always turns the same way, and flees
    ai_circle,
};

/// Indices of m_AiParam.
enum NPC_AI_PARAM {
    aiparam_step,
    aiparam_step_spread,
    aiparam_largest_turn,
    aiparam_smallest_turn,
    aiparam_wait,   ///< ticks until the next decision
    aiparam_waited, ///< ticks since the last one
    aiparam_height,
    aiparam_flee_distance = aiparam_height,
};

class KNpcAI {
public:
    explicit KNpcAI(KNpc& npc) : m_Npc(npc) {}

    /// One tick. Its commands are obeyed in the same tick.
    void Activate();

private:
    void ProcessPlayer();
    void FollowPeople(int nTarget);
    void Approach(const KNpc& target, bool bMayRun);
    void Attack(const KNpc& target, int nDistance);
    void Talk(KNpc& target);

    void ProcessAnimal();
    void Wander();
    /// True when it was sent home.
    bool KeepActiveRange();
    int ChooseStep() const;
    void ChooseHeight();
    void Turn();
    void SetWait(int nDistance, int nSpeed);
    void Walk(int nDistance);
    /// True when the player is near and it has fled.
    bool FleeFromPlayer();

    KNpc& m_Npc;
};
