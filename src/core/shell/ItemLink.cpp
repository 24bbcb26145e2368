/*
 * Turns an item into a PostMsgItem and builds an item from one again. MakeItemLink reads the item
 * and has helpers pack the attributes and the spare name bytes. AddLinkedItem first has ItemSet
 * create an item from the basic numbers, then writes the remaining fields into its slot of Item.
 * The Store and Restore helpers mirror each other, so a change to the packing on one side needs
 * the same change on the other.
 */
#include "core/shell/ItemLink.h"

#include "base/text/FixedField.h"
#include "base/time/KDate.h"
#include "core/item/KItemSet.h"

namespace {

// Type and value share one number, so they stay separable only while the value is 0 to 149: type 3
// with value 20 gives 470.
constexpr int kExpandTypeStep = 150;
// The level sits above a value of 0 to 31: value 5 at level 2 gives 69.
constexpr int kSmeltLevelStep = 32;
constexpr uint8_t kMaskPermanentBit = 0x10;

// Copies a record's array into the number type that the item code takes. Numbers must have at
// least as many elements as the field; any beyond it stay 0.
template <typename Numbers, typename Field>
Numbers Widen(const Field& field)
{
    Numbers numbers{};
    std::ranges::copy(field, numbers.begin());
    return numbers;
}

void StoreAttributes(const KItem& item, PostMsgItem& link)
{
    // Only the first value of each attribute travels.
    for (int i = 0; i < ITEM_MAGIC_ATTRIBS; ++i) {
        link.pnMagicParam[i] = static_cast<int16_t>(item.m_aryMagicAttrib[i].nAttribType);
        link.pnMagicParam[ITEM_MAGIC_ATTRIBS + i] = static_cast<int16_t>(item.m_aryMagicAttrib[i].nValue[0]);
    }
    for (int i = 0; i < ITEM_EXPAND_ATTRIBS; ++i) {
        const KMagicAttrib& expand = item.m_aryExpandAttrib[i];
        const int64_t nBase = item.m_bExMA ? int64_t{expand.nAttribType} * kExpandTypeStep : 0;
        link.pnMagicEx[i] = static_cast<int16_t>(nBase + expand.nValue[0]);
    }
    for (int i = 0; i < ITEM_SMELT_ATTRIBS; ++i) {
        const KMagicAttrib& smelt = item.m_arySmeltAttrib[i];
        const bool bHasLevel = smelt.nAttribType == magic_allskill_v && smelt.nValue[2] > 0;
        link.pnMagicSmelt[i] = static_cast<int16_t>(smelt.nAttribType);
        link.pnMagicSmelt[ITEM_SMELT_ATTRIBS + i] =
            static_cast<int16_t>(smelt.nValue[0] + (bHasLevel ? smelt.nValue[2] * kSmeltLevelStep : 0));
    }
    std::ranges::copy(item.PackEquipSkill(), link.m_EquipSkill);
}

void StoreName(const KItem& item, PostMsgItem& link)
{
    // The name is confined to bytes 0 to 24, because the bytes after it carry the flags and the
    // mask.
    SetField(std::span(link.szName).first(PostMsgItem::kChatNameLength + 1), item.m_szItemChatName);

    const auto put = [&](PostMsgItem::NameByte eByte, int nValue) { link.szName[eByte] = static_cast<char>(nValue); };
    put(PostMsgItem::kExpandEncoded, item.m_bExMA);
    // Written for an item without a mask too, so its zeros are restored as they are.
    put(PostMsgItem::kMaskMark, PostMsgItem::kMaskMarkValue);
    put(PostMsgItem::kMaskLevel, item.m_nMaskLevel);
    put(PostMsgItem::kMaskRemainDays, item.m_nMaskRemainDay);
    put(PostMsgItem::kMaskTypeLow, item.m_nItemMaskType);
    put(PostMsgItem::kMaskTypeFLow, item.m_nItemMaskTypeF);
    // Types 600 and 300 leave low bytes 88 and 44; their high bits 2 and 1 give 2 | 4, and a
    // permanent mask adds 16, making 22. Bits above the tenth are lost.
    put(PostMsgItem::kMaskBits, (item.m_nItemMaskType >> 8 & 3) | (item.m_nItemMaskTypeF >> 8 & 3) << 2 |
                                    (item.m_bMaskPerm ? kMaskPermanentBit : 0));
}

void RestoreName(const PostMsgItem& link, KItem& item)
{
    item.m_szItemChatName = FieldText(link.szName);

    // The cast matters where char is signed: there 249 would read as -7 and never equal the mark.
    const auto get = [&](PostMsgItem::NameByte eByte) { return static_cast<uint8_t>(link.szName[eByte]); };
    item.m_bExMA = get(PostMsgItem::kExpandEncoded) != 0;
    // Without the mark the mask fields keep what the new item had; the expand flag is already set
    // by then.
    if (get(PostMsgItem::kMaskMark) != PostMsgItem::kMaskMarkValue)
        return;
    const uint8_t byBits = get(PostMsgItem::kMaskBits);
    item.m_nMaskLevel = get(PostMsgItem::kMaskLevel);
    item.m_nMaskRemainDay = get(PostMsgItem::kMaskRemainDays);
    item.m_nItemMaskType = static_cast<uint16_t>(get(PostMsgItem::kMaskTypeLow) | (byBits & 3) << 8);
    item.m_nItemMaskTypeF = static_cast<uint16_t>(get(PostMsgItem::kMaskTypeFLow) | (byBits >> 2 & 3) << 8);
    item.m_bMaskPerm = (byBits & kMaskPermanentBit) != 0;
}

void RestoreExpiry(const PostMsgItem& link, KItem& item)
{
    // The full date wins, and the minute count serves only when that date is implausible. If
    // neither is usable, the item is left with no date.
    item.m_shExpDate = {};
    if (ExpDatePlausible(link.m_shExpDate))
        std::ranges::copy(link.m_shExpDate, item.m_shExpDate.begin());
    else if (link.nExpireMn != 0 && link.nExpireMn <= g_Date2Mn(2100, 12, 31, 23, 59))
        item.SetExpiry({2000, 1, 1, 0, 0}, link.nExpireMn);
}

} // namespace

// Leaves nCount, m_bLock, nDurability and nRemainUnlock at 0.
PostMsgItem MakeItemLink(const KItem& item)
{
    PostMsgItem link;
    link.nItemGenre = item.m_CommonAttrib.nItemGenre;
    link.nDetailType =
        item.GetKind() >= ITEM_GOLD ? item.m_GeneratorParam.nRowNum : static_cast<int16_t>(item.GetDetailType());
    link.nParticularType = item.m_CommonAttrib.nParticularType;
    link.nSeries = item.m_CommonAttrib.nSeries;
    link.nLevel = item.m_CommonAttrib.nLevel;
    link.nLuck = static_cast<uint8_t>(item.m_GeneratorParam.nLuck);
    link.nKind = item.m_CommonAttrib.nItemKind;
    link.nRich = item.m_RichValue;
    link.nTransLife = item.m_ReqTransLife;
    link.nBagCount = item.m_BagCount;
    link.nExDescID = item.m_nExDescID;

    // A year of 0 means no expiry, and both forms of it then stay 0 in the record.
    if (const auto& date = item.m_shExpDate; date[0] != 0) {
        std::ranges::copy(date, link.m_shExpDate);
        link.nExpireMn = g_Date2Mn(date[0], date[1], date[2], date[3], date[4]);
    }
    StoreAttributes(item, link);
    StoreName(item, link);
    return link;
}

// Returns the new item's slot, or 0 if none could be made.
int AddLinkedItem(const PostMsgItem& link)
{
    const auto expand = Widen<ItemExpandNumbers>(link.pnMagicEx);
    const int nSlot =
        ItemSet.AddMaybeDamaged(link.nItemGenre, link.nSeries, link.nLevel, link.nLuck, link.nDetailType,
                                link.nParticularType, Widen<ItemMagicNumbers>(link.pnMagicParam), link.nKind, expand);
    if (nSlot == 0)
        return 0;

    KItem& item = Item[nSlot];
    item.m_bLock = link.m_bLock;
    item.m_RichValue = link.nRich;
    item.m_ReqTransLife = link.nTransLife;
    // From the field that MakeItemLink fills, not from the durability word, which a link leaves 0.
    item.m_BagCount = link.nBagCount;
    item.m_nExDescID = link.nExDescID;
    // A record straight from MakeItemLink has a count of 0, so its luck number is used instead.
    item.SetCount(link.nCount >= 1 ? link.nCount : link.nLuck);
    item.UnpackEquipSkill(Widen<ItemSkillWords>(link.m_EquipSkill));
    item.SetSmeltAttribs(Widen<ItemSmeltNumbers>(link.pnMagicSmelt));
    RestoreExpiry(link, item);
    RestoreName(link, item);
    // Must follow RestoreName, which sets the flag from the name bytes.
    if (item.m_bExMA)
        item.SetPackedExpandAttribs(expand);
    return nSlot;
}

// Tests each number against its own range, without relating the day to the month. An all-zero date
// fails on the year.
bool ExpDatePlausible(std::span<const int16_t, 5> date)
{
    constexpr std::pair<int, int> kRanges[] = {{2000, 2100}, {1, 12}, {1, 31}, {0, 23}, {0, 59}};
    return std::ranges::equal(date, kRanges,
                              [](int nValue, auto range) { return nValue >= range.first && nValue <= range.second; });
}
