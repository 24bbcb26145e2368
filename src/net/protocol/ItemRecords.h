/// The wire records of items: the player's own, the goods of shops, and views of what other players hold.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <array>
#include <cstddef>

inline constexpr int ITEMS_PER_RECORD = 5;
inline constexpr int MAX_VIEW_ITEMS = 60;
/// The nTime of the record that ends a list of goods.
inline constexpr uint8_t LAST_GOODS_RECORD = 255;
/// In lists of goods, the genre of gold equipment; the detail type is then its record index.
inline constexpr int GOODS_GENRE_GOLD = 16;

#pragma pack(push, 1)

/// Numbers inside a packed record, where a reference to a plain array could be misaligned.
template <typename T, size_t N>
struct PackedNumbers {
    std::array<int, N> Get() const
    {
        std::array<int, N> numbers;
        for (size_t i = 0; i < N; ++i)
            numbers[i] = value[i];
        return numbers;
    }

    T value[N]{};
};

/// The flag byte of an item.
struct ItemFlags {
    static constexpr uint8_t kJustPicked = 0x40;
    static constexpr uint8_t kHasExpand = 0x80;

    /// The trade number in an ITEM_SYNC; the ITEM_KIND in the other records.
    uint8_t Low() const { return bits & 0x0F; }
    uint8_t LightType() const { return (bits >> 4) & 3; }
    bool IsJustPicked() const { return bits & kJustPicked; }
    bool HasExpand() const { return bits & kHasExpand; }

    uint8_t bits = 0;
};

struct ITEM_SYNC {
    uint8_t ProtocolType = s2c_syncitem;
    uint32_t m_ID = 0;
    int16_t m_Genre = 0;
    int16_t m_Detail = 0;
    int16_t m_Particur = 0;
    uint8_t m_Series = 0;
    uint8_t m_Level = 0;
    uint8_t m_btPlace = 0;
    uint8_t m_btX = 0;
    uint8_t m_btY = 0;
    uint8_t m_Luck = 0;
    int16_t m_Count = 0;
    int32_t m_Priced = 0;
    uint8_t m_bLock = 0;
    uint32_t m_RemainLock = 0;                  ///< Minutes.
    uint32_t m_GapTime = 0;                     ///< Minutes from m_ExpireDate to the expiry.
    PackedNumbers<int16_t, 5> m_ExpireDate{};   ///< Year (0: never expires), month, day, hour, minute.
    PackedNumbers<int16_t, 12> m_MagicLevel{};  ///< Six types, then their values.
    PackedNumbers<uint16_t, 2> m_MagicExpand{}; ///< Each type * 150 + value.
    PackedNumbers<int16_t, 4> m_MagicSmelt{};   ///< Two types, then their values.
    uint8_t m_btKind = 0;
    int16_t m_Durability = 0;
    int32_t m_RichValue = 0; ///< See KItem::SetPackedRichValue.
    ItemFlags m_TradeNo{};
    uint8_t m_nTransLife = 0;
    int16_t nBagCount = -1;
    uint8_t m_nExDescID = 0;
    PackedNumbers<int32_t, 6> m_EquipSkill{};
};
static_assert(sizeof(ITEM_SYNC) == 114 && alignof(PackedNumbers<int32_t, 6>) == 1);

// ---- NPC shops and the item mall

struct SaleBox_Items {
    int16_t m_Genre = 0;
    int16_t m_Detail = 0;
    int16_t m_Particur = 0;
    uint8_t m_Series = 0;
    uint8_t m_Level = 0;
    int32_t m_Price = 0;
    int32_t m_RichValue = 0;
    uint8_t m_nTransLife = 0;
    int32_t m_MinTime = 0;
    PackedNumbers<int16_t, 12> m_MagicLevel{};
};

struct SALE_BOX_ITEM_SYNC {
    uint8_t ProtocolType = s2c_newshop;
    uint8_t nTime = 0;
    uint8_t nCount = 0;
    SaleBox_Items m_Item[ITEMS_PER_RECORD]{};
};
static_assert(sizeof(SALE_BOX_ITEM_SYNC) == 228);

struct MarketSync_Items {
    uint16_t m_MarketIdx = 0;
    int16_t m_Genre = 0;
    int16_t m_Detail = 0;
    int16_t m_Particur = 0;
    uint8_t m_Series = 0;
    uint8_t m_Level = 0;
    int32_t m_Price = 0;
    int32_t m_VPrice = 0; ///< The old price.
    uint32_t m_MinTime = 0;
    int16_t nYear = 0;
    uint8_t nMon = 0;
    uint8_t nDay = 0;
    PackedNumbers<int16_t, 12> m_MagicLevel{};
};

struct MARKET_ITEM_SYNC {
    uint8_t ProtocolType = s2c_marketitem;
    uint8_t nTime = 0;
    uint8_t nCount = 0;
    uint8_t nPageType = 0;
    MarketSync_Items m_Item[ITEMS_PER_RECORD]{};
};
static_assert(sizeof(MARKET_ITEM_SYNC) == 254);

// ---- Views of other players

/// Followed by nCount PlayerShopItem.
struct PLAYER_SHOP_ITEM {
    uint8_t ProtocolType = s2c_playeritemshop;
    uint16_t m_wLength = 0;
    uint8_t nCount = 0;
    uint32_t m_dwNpcID = 0;
    int32_t m_nPID = 0; ///< Negative for a placed stall, which alone may ask for coins.
};
static_assert(sizeof(PLAYER_SHOP_ITEM) == 12);

struct PlayerShopItem {
    uint32_t m_nID = 0;
    int16_t m_btGenre = 0;
    int16_t m_btDetail = 0;
    int16_t m_btParticur = 0;
    uint8_t m_btSeries = 0;
    uint8_t m_btLevel = 0;
    uint8_t m_btLuck = 0;
    PackedNumbers<int16_t, 12> m_btMagicLevel{};
    PackedNumbers<uint16_t, 2> m_MagicExpand{};
    PackedNumbers<int16_t, 4> m_MagicSmelt{};
    int16_t m_Count = 0;
    int32_t m_Priced = 0; ///< The top bit marks a price in coins.
    uint32_t m_GapTime = 0;
    PackedNumbers<int16_t, 5> m_ExpireDate{};
    ItemFlags m_btKind{};
    int16_t m_Durability = 0;
    uint8_t RegionH = 0;
    uint8_t RegionV = 0;
    int32_t m_RichValue = 0;
    uint8_t m_nTransLife = 0;
    int16_t nBagCount = -1;
    uint8_t m_nExDescID = 0;
    uint16_t m_nItemMaskType = 0;
    uint16_t m_nItemMaskTypeF = 0;
    uint8_t m_bMaskPerm = 0;
    PackedNumbers<int32_t, 6> m_EquipSkill{};
};
static_assert(sizeof(PlayerShopItem) == 111);

/// Followed by nCount ITEM_SYNC.
struct QUERY_ITEM_SYNC {
    uint8_t ProtocolType = s2c_queryitem_sync;
    uint16_t m_wLength = 0;
    uint8_t nRoom = 0; ///< 0 for the equipment.
    uint8_t nCount = 0;
    uint32_t dwRequestID = 0;
    uint16_t wDesSvID = 0;
    char szName[32]{};
};
static_assert(sizeof(QUERY_ITEM_SYNC) == 43);

struct VIEW_EQUIP_COMMAND {
    uint8_t ProtocolType = c2s_viewequip;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(VIEW_EQUIP_COMMAND) == 5);

struct VIEW_EQUIP_SYNC {
    uint8_t ProtocolType = s2c_viewequip;
    uint32_t m_dwNpcID = 0;
    uint8_t m_PKValue = 0;
    int16_t m_RankInWorld = 0;
    int32_t m_nRepute = 0;
    uint8_t m_Title = 0;
    uint8_t m_AvatarNum = 0;
    uint8_t m_TransLife = 0;
    char m_MateName[32]{};
};
static_assert(sizeof(VIEW_EQUIP_SYNC) == 47);

struct SViewItemInfo {
    uint32_t m_nID = 0; ///< 0 for an empty part.
    int16_t m_btGenre = 0;
    int16_t m_btDetail = 0;
    int16_t m_btParticur = 0;
    uint8_t m_btSeries = 0;
    uint8_t m_btLevel = 0;
    uint8_t m_btLuck = 0;
    ItemFlags m_btKind{};
    int32_t m_RichValue = 0;
    uint8_t m_nTransLife = 0;
    uint8_t m_nExDescID = 0;
    uint16_t m_nItemMaskType = 0;
    uint16_t m_nItemMaskTypeF = 0;
    uint8_t m_bMaskPerm = 0;
    PackedNumbers<int16_t, 12> m_btMagicLevel{};
    PackedNumbers<uint16_t, 2> m_MagicExpand{};
    PackedNumbers<int16_t, 4> m_MagicSmelt{};
    PackedNumbers<int32_t, 6> m_EquipSkill{};
};

struct VIEW_EQUIP_SYNC_ITEM {
    uint8_t ProtocolType = s2c_viewequip_item;
    uint8_t Times = 0; ///< Which third of the fifteen parts.
    SViewItemInfo m_sInfo[ITEMS_PER_RECORD]{};
};
static_assert(sizeof(VIEW_EQUIP_SYNC_ITEM) == 427);

#pragma pack(pop)
