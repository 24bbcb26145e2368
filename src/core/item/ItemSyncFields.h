/// What the server's three item records have in common, under the same field names. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "core/item/KItem.h"
#include "net/protocol/ItemRecords.h"

/// Completes a generated item with what every record says of it. See KItem::SetSmeltAttribs for `bSplitSkill`.
template <class Record>
void ReadItemExtras(KItem& item, const Record& record, ItemFlags flags, bool bSplitSkill)
{
    item.SetPackedRichValue(record.m_RichValue);
    item.m_ReqTransLife = record.m_nTransLife;
    item.m_nExDescID = record.m_nExDescID;
    item.UnpackEquipSkill(record.m_EquipSkill.Get());
    item.m_bLightType = flags.LightType();
    item.m_bExMA = flags.HasExpand();
    if (item.m_bExMA)
        item.SetPackedExpandAttribs(record.m_MagicExpand.Get());
    item.SetSmeltAttribs(record.m_MagicSmelt.Get(), bSplitSkill);
}

/// Wear, count, price and expiry, which a view of equipment does not carry.
template <class Record>
void ReadItemCondition(KItem& item, const Record& record)
{
    item.m_nCurrentDur = record.m_Durability;
    item.SetCount(record.m_Count);
    item.SetPriced(record.m_Priced);
    item.m_BagCount = record.nBagCount;
    item.SetExpiry(record.m_ExpireDate.Get(), record.m_GapTime);
}

/// The looks of the appearance effect, which an ITEM_SYNC does not carry.
template <class Record>
void ReadItemMask(KItem& item, const Record& record)
{
    item.m_nItemMaskType = record.m_nItemMaskType;
    item.m_nItemMaskTypeF = record.m_nItemMaskTypeF;
    item.m_bMaskPerm = record.m_bMaskPerm != 0;
}

/// The entries that follow the head of a view: as many as it announces, but only whole ones, and no more than fit.
template <PlainRecord Entry>
std::vector<Entry> ReadViewEntries(ByteReader& message, size_t nAnnounced)
{
    return *message.ReadArray<Entry>(
        std::min({nAnnounced, size_t{MAX_VIEW_ITEMS}, message.Remaining() / sizeof(Entry)}));
}
