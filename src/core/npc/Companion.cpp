/*
 * Keeps what the messages say about companions, partly in the NPC itself and partly in two tables
 * keyed by NPC id. CpnClientSetLook fills the NPC's look and its owner record, which CpnOwnerNpc
 * and CpnClientTag read back by slot. CpnClientSetVitals replaces the list that PaintCpnMana
 * searches.
 */
#include "core/npc/Companion.h"

#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/Wrapping.h"
#include "net/protocol/CompanionRecords.h"

namespace {

constexpr size_t kMostVitals = 20;

// nOwner is only a remembered search result and must be checked against dwOwnerID before use.
struct TCpnOwner {
    uint32_t dwNpcID = 0; ///< 0 when the record is free
    uint32_t dwOwnerID = 0;
    int nOwner = 0; ///< where the owner was last found
    int nStar = 0;
};

std::array<TCpnOwner, 128> s_CpnOwner;
std::vector<CPN_UI_VITAL> s_CpnVital;

TCpnOwner& ClaimOwnerRecord(uint32_t companionId)
{
    // Prefers the companion's own record, then one whose NPC is no longer found. If all 128 are
    // taken, the id picks a record to overwrite: id 300 takes record 300 - 2 * 128 = 44.
    auto record = std::ranges::find(s_CpnOwner, companionId, &TCpnOwner::dwNpcID);
    if (record == s_CpnOwner.end())
        record =
            std::ranges::find_if(s_CpnOwner, [](const TCpnOwner& old) { return NpcSet.SearchID(old.dwNpcID) == 0; });
    return record != s_CpnOwner.end() ? *record : s_CpnOwner[companionId % s_CpnOwner.size()];
}

TCpnOwner* FindOwnerRecord(int slot)
{
    if (!IsNpcSlot(slot) || Npc[slot].m_Kind != kind_partner)
        return nullptr;
    const auto record = std::ranges::find(s_CpnOwner, Npc[slot].m_dwID, &TCpnOwner::dwNpcID);
    return record != s_CpnOwner.end() ? &*record : nullptr;
}

} // namespace

void CpnClientSetLook(ByteSpan message)
{
    const auto look = ByteReader(message).Read<CPN_UI_LOOK>();
    const int slot = look ? NpcSet.SearchID(look->dwNpcID) : 0;
    // Slot 0 stands for a message that is too short or an NPC that is not found, and is turned
    // away before anything is written.
    KNpc& npc = Npc[slot];
    if (slot == 0 || npc.m_Kind == kind_player)
        return;
    npc.m_GownType = look->shGown;
    npc.m_HelmType = look->shHelm;
    npc.m_ArmorType = look->shArmor;
    npc.m_WeaponType = look->shWeapon;
    npc.m_HorseType = look->shHorse;
    // The flag alone is not enough: a negative horse look means not riding.
    npc.m_bRideHorse = look->byRide != 0 && look->shHorse >= 0;
    // The whole record is replaced, so nOwner returns to 0 and CpnOwnerNpc checks it afresh.
    ClaimOwnerRecord(npc.m_dwID) = {.dwNpcID = npc.m_dwID, .dwOwnerID = look->dwOwnerNpcID, .nStar = look->byStar};
}

void CpnClientSetVitals(ByteSpan message)
{
    ByteReader reader(message);
    const auto head = reader.Read<CPN_UI_VITALS>();
    if (!head)
        return;
    // The count in the message is capped at 20. If the array cannot be read, the former list
    // stays.
    if (auto vitals = reader.ReadArray<CPN_UI_VITAL>(std::min<size_t>(head->byCount, kMostVitals)))
        s_CpnVital = std::move(*vitals);
}

int CpnOwnerNpc(int n)
{
    TCpnOwner* record = FindOwnerRecord(n);
    if (!record || record->dwOwnerID == 0)
        return 0;
    // The search runs only when the remembered slot no longer holds the owner. An owner who is not
    // found gives slot 0, and so the answer 0.
    if (Npc[record->nOwner].m_dwID != record->dwOwnerID)
        record->nOwner = NpcSet.SearchID(record->dwOwnerID);
    return Npc[record->nOwner].m_Kind == kind_player ? record->nOwner : 0;
}

CompanionTag CpnClientTag(int n)
{
    const TCpnOwner* record = FindOwnerRecord(n);
    return record ? CompanionTag{CpnOwnerNpc(n), record->nStar} : CompanionTag{};
}

int KNpc::PaintCpnMana(int nHeightOffset) const
{
    constexpr uint32_t kManaColor = 0xFF286EFF;
    // Where no bar is drawn, the offset goes back unchanged.
    if (m_Kind != kind_partner || m_bNpcHideInfo || m_bNpcHideLifeSeries || IsDead())
        return nHeightOffset;
    const auto vital = std::ranges::find_if(s_CpnVital, [this](const CPN_UI_VITAL& v) { return v.dwNpcID == m_dwID; });
    if (vital == s_CpnVital.end() || vital->nManaMax <= 0)
        return nHeightOffset;
    // Clamped first, so mana above its maximum gives a full bar and negative mana an empty one.
    return PaintBar(nHeightOffset,
                    ScaleBy(std::clamp(int{vital->nMana}, 0, int{vital->nManaMax}), 100, vital->nManaMax), kManaColor);
}
