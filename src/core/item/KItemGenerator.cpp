/*
 * Fills a caller's KItem from the base record tables and then lays the server's numbers over it.
 * Gen_Item picks the generator by genre, Gen_Goods enters the same paths for shop entries, and
 * gold or platinum equipment branches off to a table of its own. The record has to go in first,
 * because later steps read the detail type from the item and set fields on top of it. The tables
 * belong to m_BPTLib, so Init has to run before the first item is made.
 */
#include "core/item/KItemGenerator.h"

#include "core/shell/KCore.h"
#include "net/protocol/ItemRecords.h"

KItemGenerator ItemGen;

namespace {

// Records of one particular type lie together, one for each level from 1 up: type 2 at level 1 is
// record 20.
constexpr int64_t kEquipmentLevels = 10;
constexpr int64_t kMedicineLevels = 5;
/// Luck outside 1 to this is read as this.
constexpr int kMaxLuck = 6;
/// A value of the gold magic table from this on is not the server's to replace.
constexpr int kFixedGoldValue = 32000;

using MagicAttribs = std::array<KMagicAttrib, ITEM_MAGIC_ATTRIBS>;

uint8_t SeriesOrNone(int nSeries)
{
    return static_cast<uint8_t>(nSeries >= 0 && nSeries < series_num ? nSeries : series_num);
}

void SetServerAttribs(KItem& item, const ItemMagicNumbers* pNumbers)
{
    if (!pNumbers)
        return;
    MagicAttribs attribs;
    // The numbers come in two halves, and each attribute takes one from either: attribute 0 is
    // built from number 0 and number ITEM_MAGIC_ATTRIBS.
    for (int i = 0; i < ITEM_MAGIC_ATTRIBS; ++i)
        attribs[i] = ItemAttribFromServer((*pNumbers)[i], (*pNumbers)[ITEM_MAGIC_ATTRIBS + i]);
    item.SetAttrib_MA(attribs);
}

KMagicAttrib ReadGoldAttrib(int nId)
{
    enum { kType = 5, kFirstValue = 6, kSecondValue = 8, kThirdValue = 10 };
    // Id 1 is read from row 2. The sum is made in 64 bits, so it cannot overflow.
    const int64_t nRow = int64_t{nId} + 1;
    return {g_GoldMagicFile.GetInteger(nRow, kType),
            {g_GoldMagicFile.GetInteger(nRow, kFirstValue), g_GoldMagicFile.GetInteger(nRow, kSecondValue, -1),
             g_GoldMagicFile.GetInteger(nRow, kThirdValue)}};
}

void SetGoldAttribs(KItem& item, const KBASICPROP_EQUIPMENT_GOLD& record, const ItemMagicNumbers& numbers)
{
    // Zeroed because the slots skipped below are still handed to SetAttrib_MA with the rest.
    MagicAttribs attribs{};
    for (int i = 0; i < ITEM_MAGIC_ATTRIBS; ++i) {
        if (record.m_defMagicAttribs[i] < 1)
            continue;
        attribs[i] = ReadGoldAttrib(record.m_defMagicAttribs[i]);
        // A first value of 31999 gives way to the server's number, while 32000 stays. The first
        // half of the numbers goes unused, as the type comes from the gold table.
        if (attribs[i].nValue[0] < kFixedGoldValue)
            attribs[i].nValue[0] = numbers[ITEM_MAGIC_ATTRIBS + i];
    }
    item.SetAttrib_MA(attribs);
}

void SetGoldExpandAttribs(KItem& item, const KBASICPROP_EQUIPMENT_GOLD& record, const ItemExpandNumbers& numbers)
{
    for (int i = 0; i < ITEM_EXPAND_ATTRIBS; ++i) {
        if (record.m_defMagicEx[i] < 1)
            continue;
        // Here it is the third value that marks a fixed attribute.
        KMagicAttrib& attrib = item.m_aryExpandAttrib[i] = ReadGoldAttrib(record.m_defMagicEx[i]);
        // With a third value of 5 and a server number of 12 the first value becomes 12; with a
        // third value of 32000 it becomes 0.
        attrib.nValue[0] = attrib.nValue[2] < kFixedGoldValue ? numbers[i] : 0;
    }
}

} // namespace

bool KItemGenerator::Gen_Equipment(int nItemKind, int nDetailType, int nParticularType, int nSeriesReq, int nLevel,
                                   const ItemMagicNumbers* pnaryMALevel, int nLucky, KItem& item,
                                   const ItemExpandNumbers* pnaryMAEx) const
{
    // Particular type, series and luck play no part for these kinds.
    if (nItemKind == ITEM_GOLD || nItemKind == ITEM_PLATINUM)
        return Gen_GoldEquipment(nItemKind, nDetailType, nLevel, pnaryMALevel, item, pnaryMAEx);
    if (nItemKind != ITEM_NORMAL && nItemKind != ITEM_VIOLET)
        return false;

    // Types from equip_mask on have no levels in the table: particular type 3 at level 4 is record
    // 3 there, but record 33 for the types below.
    const int64_t nRecord =
        nDetailType >= equip_mask ? nParticularType : nParticularType * kEquipmentLevels + nLevel - 1;
    if (!item.SetAttrib_CBR(m_BPTLib.GetEquipmentRecord(nDetailType, nRecord)))
        return false;

    const bool bHasSeries = item.GetDetailType() < equip_mask || item.GetDetailType() == equip_signet;
    item.m_CommonAttrib.nItemKind = static_cast<uint8_t>(nItemKind);
    item.m_CommonAttrib.nSeries = SeriesOrNone(bHasSeries ? nSeriesReq : series_num);
    // A luck of 0, as Gen_Goods passes, becomes 6.
    item.m_GeneratorParam.nLuck = static_cast<int16_t>(nLucky >= 1 && nLucky <= kMaxLuck ? nLucky : kMaxLuck);
    SetServerAttribs(item, pnaryMALevel);
    return true;
}

bool KItemGenerator::Gen_GoldEquipment(int nItemKind, int nRecord, int nLevel, const ItemMagicNumbers* pnaryMALevel,
                                       KItem& item, const ItemExpandNumbers* pnaryMAEx) const
{
    const KBASICPROP_EQUIPMENT_GOLD* pRecord = m_BPTLib.GetNewGoldRecord(nRecord);
    // The reads of pRecord further down rely on this call to refuse a missing record.
    if (!item.SetAttrib_CBR(pRecord))
        return false;

    item.m_GeneratorParam.nRowNum = static_cast<int16_t>(nRecord);
    item.m_CommonAttrib.nItemKind = static_cast<uint8_t>(nItemKind);
    if (nItemKind == ITEM_PLATINUM)
        item.m_CommonAttrib.nLevel = static_cast<uint8_t>(nLevel);
    item.SetGoldGroup(pRecord->m_Group, pRecord->m_NoSeri);
    if (item.GetDetailType() >= equip_mask)
        item.m_CommonAttrib.nSeries = series_num;

    // The expand numbers count only together with the magic numbers; alone they are ignored.
    if (pnaryMALevel) {
        SetGoldAttribs(item, *pRecord, *pnaryMALevel);
        if (pnaryMAEx)
            SetGoldExpandAttribs(item, *pRecord, *pnaryMAEx);
    }
    return true;
}

bool KItemGenerator::Gen_Medicine(int nDetailType, int nLevel, KItem& item) const
{
    const KBASICPROP_MEDICINE* pRecord = m_BPTLib.GetMedicineRecord(nDetailType * kMedicineLevels + nLevel - 1);
    // A missing record leaves the item untouched, where the quest and script generators make a
    // placeholder.
    if (pRecord)
        item = *pRecord;
    return pRecord != nullptr;
}

void KItemGenerator::Gen_Quest(int nDetailType, KItem& item) const
{
    if (const KBASICPROP_QUEST* pRecord = m_BPTLib.GetQuestRecord(nDetailType))
        item = *pRecord;
    else
        item.CreateUnAvailableItem();
}

void KItemGenerator::Gen_MagicScriptItem(int nDetailType, int nParticular, int nSeries, int nLevel,
                                         const ItemMagicNumbers* pnaryMALevel, KItem& item) const
{
    const KBASICPROP_MAGICSCRIPT* pRecord = m_BPTLib.GetMAScriptRecord(nDetailType, nParticular);
    if (!pRecord) {
        item.CreateUnAvailableItem();
        return;
    }
    item = *pRecord;
    item.m_CommonAttrib.nLevel = static_cast<uint8_t>(nLevel);
    item.m_CommonAttrib.nSeries = SeriesOrNone(nSeries);
    SetServerAttribs(item, pnaryMALevel);
}

bool KItemGenerator::Gen_Item(int nGenre, int nItemKind, int nDetailType, int nParticular, int nSeries, int nLevel,
                              const ItemMagicNumbers* pnaryMALevel, int nLucky, KItem& item,
                              const ItemExpandNumbers* pnaryMAEx) const
{
    switch (nGenre) {
    case item_equip:
        return Gen_Equipment(nItemKind, nDetailType, nParticular, nSeries, nLevel, pnaryMALevel, nLucky, item,
                             pnaryMAEx);
    case item_medicine: return Gen_Medicine(nDetailType, nLevel, item);
    // True even when only the placeholder was made, so the answer does not prove that a record
    // exists. Scripts answer the same way.
    case item_task: Gen_Quest(nDetailType, item); return true;
    case item_magicscript:
        Gen_MagicScriptItem(nDetailType, nParticular, nSeries, nLevel, pnaryMALevel, item);
        return true;
    default: return false;
    }
}

bool KItemGenerator::Gen_Goods(int nGenre, int nDetailType, int nParticular, int nSeries, int nLevel,
                               const ItemMagicNumbers* pnaryMALevel, KItem& item) const
{
    // The level of 0 has no effect, since only platinum takes its level from the caller.
    if (nGenre == GOODS_GENRE_GOLD)
        return Gen_GoldEquipment(ITEM_GOLD, nDetailType, 0, pnaryMALevel, item, nullptr);
    return Gen_Item(nGenre, ITEM_NORMAL, nDetailType, nParticular, nSeries, nLevel,
                    nGenre == item_equip ? nullptr : pnaryMALevel, 0, item);
}
