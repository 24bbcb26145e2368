/// What the parts of the facade share. For the Shell*.cpp files only; engine thread.
#pragma once

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/KCoreShell.h"

#include <optional>

namespace shell {

/// What a group of ids answers: nothing when the id is not one of its own.
using Answer = std::optional<intptr_t>;

Answer ItemOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam);
Answer SocialOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam);
Answer AutoItemStep(uintptr_t uStep, intptr_t nParam);
Answer AutoSearchStep(uintptr_t uStep, intptr_t nParam);
intptr_t AutoPlayStep(uintptr_t uStep, intptr_t nParam);
intptr_t WayGuide(const VSimpleTaskGuide* pGuide, bool bWalk);
Answer ItemQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam);
Answer ResourceQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam);

/// The unused slot 0 until the player has a character.
inline int MyIndex()
{
    return IsNpcSlot(LocalPlayer().m_nIndex) ? LocalPlayer().m_nIndex : 0;
}

inline KNpc& MyNpc()
{
    return LocalPlayer().Body();
}

/// Null outside the slots.
inline KNpc* NpcAt(intptr_t nIndex)
{
    return nIndex > 0 && nIndex < MAX_NPC ? &Npc[nIndex] : nullptr;
}

inline bool IsBusy()
{
    return LocalPlayer().IsBusy();
}

inline bool IsFighting()
{
    return MyNpc().m_FightMode;
}

/// Predicts the run and tells the server.
void RunTo(tagPOINT point);
/// Plans a route to a world point.
bool PlanRoute(tagPOINT point);
bool HasRoute();
void StopRoute();
void ClearRouteLine();
tagPOINT ScreenToWorld(int x, int y);

/// Shows a notice that waits for a tap.
void ShowClickNotice(std::string_view text);
void ShowLockedNotice();

/// Calls `action` with the record that the parameter points to, if it points to one.
template <typename T, typename Action>
void WithRecord(uintptr_t uParam, Action action)
{
    if (T* pRecord = ParamAs<T>(uParam))
        action(*pRecord);
}

/// Stores a query's text, if the parameter points to a string.
void SetText(uintptr_t uParam, std::string_view text);

/// The text of the notice that refuses a locked character.
const std::string& LockedText();

} // namespace shell
