/*
 * Finds NPCs and items by the server's ids, puts NPCs on the map, and takes texts and packed
 * digits out of messages. A lookup turns the id into a slot of a global array and yields a pointer
 * only when that slot passes its check, so callers test for null alone. The text readers build on
 * each other, which leaves one place where a sent length is held to the bytes that remain.
 */
#include "core/handler/HandlerSupport.h"

#include "core/item/KItemSet.h"
#include "core/npc/KNpcSet.h"
#include "core/player/PlayerSupport.h"
#include "core/script/KTaskFuns.h"
#include "core/world/KSubWorld.h"

namespace handler {

KNpc* FindNpc(uint32_t dwID)
{
    const int nIdx = dwID != 0 ? NpcSet.SearchID(dwID) : 0;
    return IsNpcSlot(nIdx) ? &Npc[nIdx] : nullptr;
}

KNpc* FindOtherNpc(uint32_t dwID)
{
    KNpc* npc = FindNpc(dwID);
    return npc && LocalPlayer().ConformIdx(npc->m_Index) ? npc : nullptr;
}

KItem* FindItem(uint32_t dwID)
{
    const int nIdx = ItemSet.SearchID(dwID);
    return IsItemSlot(nIdx) ? &Item[nIdx] : nullptr;
}

void PutNpcAt(KNpc& npc, const MapPos& to)
{
    npc.LeaveWorld();
    if (to.nRegion >= 0)
        npc.MoveToCell(to, false);
}

std::string_view TakeBytes(ByteReader& message, size_t length)
{
    return *message.ReadText(std::min(length, message.Remaining()));
}

std::string_view TakeText(ByteReader& message, size_t length)
{
    return FieldText(TakeBytes(message, length));
}

// The reader is a copy, so the caller's own position does not move. A missing id gives an empty
// text, and a missing length counts as 0.
std::string ReadStringReference(ByteReader reference, size_t maxLength, UnsentParameter eUnsent)
{
    constexpr size_t kMaxParameter = 80;
    const auto nStringID = reference.Read<uint16_t>();
    if (!nStringID)
        return {};
    const size_t length = reference.Read<uint16_t>().value_or(0);
    const std::string_view parameter = TakeText(reference, std::min(length, kMaxParameter));
    std::string text = g_GetStringRes(*nStringID, maxLength);
    if (length == 0 && eUnsent == UnsentParameter::kKeepsMarks)
        return text;
    return player::ReplaceMarks(std::move(text), parameter).substr(0, maxLength);
}

int DecimalDigits(int32_t nValue, int nFirst, int nLast)
{
    constexpr int64_t kPowers[] = {1,         10,         100,         1'000,         10'000,        100'000,
                                   1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000};
    // For 1234567890 and digits 1 to 4, the remainder by 10^9 is 234567890, and dividing that by
    // 10^5 gives 2345. Starting at digit 0 needs 10^10, hence the 64-bit powers.
    return nValue < 0 ? 0 : static_cast<int>(nValue % kPowers[10 - nFirst] / kPowers[9 - nLast]);
}

} // namespace handler
