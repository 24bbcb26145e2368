/// Small helpers that the player's source files share. Engine thread.
#pragma once

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/Wrapping.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/Send.h"

namespace player {

inline constexpr size_t kMaxNameLength = 31;
inline constexpr size_t kMaxChatLength = 300;
/// The character level that the highest passive skills need to keep their effect.
inline constexpr int kMasterLevel = 120;

/// Wraps, as the server's and the tables' numbers may be anything.
inline int Times(int nCount, int nEach)
{
    return static_cast<int>(int64_t{nCount} * nEach);
}

inline std::string CutName(std::string_view name)
{
    return std::string(name.substr(0, kMaxNameLength));
}

/// Null when no NPC around has that server id.
inline KNpc* FindNpc(uint32_t dwID)
{
    const int nIdx = NpcSet.SearchID(dwID);
    return IsNpcSlot(nIdx) ? &Npc[nIdx] : nullptr;
}

/// The used slots of Npc, in the set's order.
template <typename Visit>
void ForEachNpc(Visit visit)
{
    for (int nIdx = NpcSet.GetNextIdx(0); nIdx != 0; nIdx = NpcSet.GetNextIdx(nIdx))
        visit(nIdx, Npc[nIdx]);
}

/// The friendly player of that name who is near enough to be followed, or 0.
int FindLeader(std::string_view name);
/// Whether the player's touch, and not the auto key, decides when the automatic play gives way.
inline bool YieldsToTouch(bool bUseSpace, bool bOnErrand)
{
    return !bUseSpace || bOnErrand;
}

/// Puts `replacement` in the place of each "#s"; an empty one leaves the marks as they are.
std::string FillMarks(std::string text, std::string_view replacement);
/// The same, but an empty `replacement` takes the marks out.
std::string ReplaceMarks(std::string text, std::string_view replacement);
/// A text made ready for drawing: its face codes converted, cut to `maxLength` and encoded.
std::string EncodeLine(std::string_view text, size_t maxLength);

/// A notice that waits for the answer to another player, whose name fills the "%s" of `format`.
void ShowInvitation(std::string_view format, SYS_MESSAGE_TYPE eType, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                    std::string_view name, uint32_t dwID, int nServerIndex);

/// How many frames a sprite has; 0 when it is missing.
int CountFrames(std::string_view sprite);
/// Queues a frame of a sprite with its reference spot on a world point.
void PaintMark(std::string_view sprite, int nFrame, tagPOINT point);
void PaintLabel(std::string_view text, tagPOINT point, uint32_t uColor);

} // namespace player
