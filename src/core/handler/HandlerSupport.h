/// What the message handlers share. Engine thread.
#pragma once

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/handler/HandlerTable.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"

struct MapPos;

namespace handler {

inline constexpr size_t kMaxName = 31;

/// The local player's figure; the unused slot 0 while there is none.
inline KNpc& Me()
{
    return LocalPlayer().Body();
}

/// By the server's id; null when there is none.
KNpc* FindNpc(uint32_t dwID);
/// Also null for the local player, who moves by prediction.
KNpc* FindOtherNpc(uint32_t dwID);
/// Among all items, not only the player's.
KItem* FindItem(uint32_t dwID);

/// Takes it out of the scene and puts it down again; outside the window it is left in no region.
void PutNpcAt(KNpc& npc, const MapPos& to);

/// Takes the next `length` bytes, or as many as there are.
std::string_view TakeBytes(ByteReader& message, size_t length);
/// The same, and cut at its first zero.
std::string_view TakeText(ByteReader& message, size_t length);
/// What the marks of a string reference become when its parameter's length is 0.
enum class UnsentParameter { kKeepsMarks, kClearsMarks };
/// A string id, a length and a parameter: the string resource with the parameter for each "#s", even an empty one.
std::string ReadStringReference(ByteReader reference, size_t maxLength, UnsentParameter eUnsent);

/// The number that the digits `nFirst` to `nLast` make when the value is written with ten, counted from 0 on the
/// left. 0 for a negative value.
int DecimalDigits(int32_t nValue, int nFirst, int nLast);

} // namespace handler
