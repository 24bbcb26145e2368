/// One item as the client knows it. Engine thread.
///
/// The generator fills an item from a row of the property tables; the server's message then completes it. Only the base
/// values are drawn here, within the table's ranges.
#pragma once

#include "base/container/LateArray.h"
#include "core/shell/GameEnums.h"
#include "core/skill/KMagicAttrib.h"
#include "scene/draw/RepresentUnit.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class KNpc;
struct KBASICPROP_EQUIPMENT;
struct KBASICPROP_ITEM;
struct KBASICPROP_MAGICSCRIPT;
struct KBASICPROP_MEDICINE;
struct KBASICPROP_QUEST;
struct KEQCP_BASIC;
struct KEQCP_REQ;

enum EQUIPDETAILTYPE : int {
    equip_meleeweapon,
    equip_rangeweapon,
    equip_armor,
    equip_ring,
    equip_amulet,
    equip_boots,
    equip_belt,
    equip_helm,
    equip_cuff,
    equip_pendant,
    equip_horse,
    equip_mask,
    equip_gown,
    equip_signet,
    equip_jewelry,
    equip_detailnum,
};

enum MEDICINEDETAILTYPE : int {
    medicine_blood,
    medicine_mana,
    medicine_both,
    medicine_stamina,
    medicine_antipoison,
    medicine_detailnum,
};

/// The bits of KItem::m_bLock.
enum ITEM_LOCK_BIT : uint8_t { ITEM_LOCK_INSURED = 1, ITEM_LOCK_FOREVER = 2 };

inline constexpr int ITEM_BASE_ATTRIBS = 7;
inline constexpr int ITEM_REQUIRE_ATTRIBS = 6;
inline constexpr int ITEM_MAGIC_ATTRIBS = 6;
/// The odd magic slots, which take effect only when they are activated.
inline constexpr int ITEM_HIDDEN_ATTRIBS = 3;
inline constexpr int ITEM_EXPAND_ATTRIBS = 2;
inline constexpr int ITEM_SMELT_ATTRIBS = 2;
inline constexpr int ITEM_EQUIP_SKILLS = 6;
/// The durability of an item that cannot break.
inline constexpr int16_t NO_DURABILITY = -1;

/// The server's numbers: the types of the six magic slots, then their first values.
using ItemMagicNumbers = std::array<int, 2 * ITEM_MAGIC_ATTRIBS>;
using ItemExpandNumbers = std::array<int, ITEM_EXPAND_ATTRIBS>;
/// The two types, then their values.
using ItemSmeltNumbers = std::array<int, 2 * ITEM_SMELT_ATTRIBS>;
/// Each time * 10,000,000 + id * 1000 + level.
using ItemSkillWords = std::array<int, ITEM_EQUIP_SKILLS>;

/// A packed expand attribute is type * this + value.
inline constexpr int ITEM_EXPAND_TYPE_STEP = 150;
/// A smelted magic_allskill_v is skill id * this + points.
inline constexpr int ITEM_SMELT_SKILL_STEP = 32;

/// The lasting attribute that the server means by a type and one value.
KMagicAttrib ItemAttribFromServer(int nType, int nValue);

struct KItemCommonAttrib {
    int16_t nItemGenre = item_equip;
    int32_t nDetailType = 0;
    int16_t nParticularType = 0;
    int16_t nObjIdx = 0; ///< Its template on the ground.
    int16_t nStack = 0;  ///< The largest count; 0 when it does not stack.
    uint8_t nWidth = 0;  ///< In cells.
    uint8_t nHeight = 0;
    int32_t nPrice = 0;
    uint8_t nLevel = 0;
    uint8_t nSeries = 0;
    std::string szItemName;
    std::string szImageName;
    std::string szIntro;
    bool bShortKey = false; ///< May lie on the quick-use bar.
    bool bCanSale = false;
    bool bNoNpcSale = false;
    bool bRemove = false; ///< Is used up when used.
    uint8_t nItemKind = ITEM_NORMAL;
    int16_t nGroup = 0;      ///< Its gold set; 0 for none.
    uint8_t nNumberSeri = 0; ///< Rows of a set that share a number other than 0 are one member.
    int16_t nCount = 1;
    uint8_t nGroupActive = 0; ///< How many members complete the set.
};

struct KItemGeneratorParam {
    int16_t nRowNum = 0; ///< A gold item's record index.
    int16_t nLuck = 0;   ///< For a violet item, how many magic slots it has.
};

/// What a description shows beside the item itself.
struct KItemDescOptions {
    bool bPriced = false; ///< The price that its owner asks in a stall.
    bool bShowPrice = false;
    int nPrice = 0;
    int nActiveAttrib = 0; ///< How many hidden attributes are active.
    std::string_view szPriceName{};
    int nMarketDate = 0;   ///< Minutes of selling time left.
    bool bNpcShop = false; ///< Elsewhere nPrice is scaled by the sale rate.
};

class KItem {
public:
    /// Back to the fresh state.
    void Remove() { *this = KItem(); }

    int GetGenre() const { return m_CommonAttrib.nItemGenre; }
    int GetDetailType() const { return m_CommonAttrib.nDetailType; }
    int GetParticular() const { return m_CommonAttrib.nParticularType; }
    int GetLevel() const { return m_CommonAttrib.nLevel; }
    int GetSeries() const { return m_CommonAttrib.nSeries; }
    int GetKind() const { return m_CommonAttrib.nItemKind; }
    int GetWidth() const { return m_CommonAttrib.nWidth; }
    int GetHeight() const { return m_CommonAttrib.nHeight; }
    int GetCount() const { return m_CommonAttrib.nCount; }
    const std::string& GetName() const { return m_CommonAttrib.szItemName; }
    /// Whole or damaged.
    bool IsEquipment() const { return GetGenre() == item_equip || GetGenre() == item_damaged; }
    bool IsGoldOrPlatinum() const { return GetKind() == ITEM_GOLD || GetKind() == ITEM_PLATINUM; }

    // ---- Filling from the property tables

    KItem& operator=(const KBASICPROP_EQUIPMENT& record);
    KItem& operator=(const KBASICPROP_MEDICINE& record);
    KItem& operator=(const KBASICPROP_QUEST& record);
    KItem& operator=(const KBASICPROP_MAGICSCRIPT& record);
    /// The common, base and requirement attributes. False without a record.
    bool SetAttrib_CBR(const KBASICPROP_EQUIPMENT* pRecord);
    void SetAttrib_Base(const std::array<KEQCP_BASIC, ITEM_BASE_ATTRIBS>& basics);
    void SetAttrib_Req(const std::array<KEQCP_REQ, ITEM_REQUIRE_ATTRIBS>& requirements);
    void SetAttrib_MA(const std::array<KMagicAttrib, ITEM_MAGIC_ATTRIBS>& attribs);
    /// Also counts the members of the set, so the name and nRowNum must be set already.
    void SetGoldGroup(int nGroup, int nNumberSeri);
    /// Becomes the placeholder for an item that the tables do not hold.
    void CreateUnAvailableItem();

    // ---- Completing from the server's numbers

    /// Becomes broken equipment, one cell in size.
    void SetDamaged();
    /// Only for a positive count of an item that stacks.
    void SetCount(int nCount);
    void SetPriced(int nPrice) { m_Priced = nPrice > 0 ? static_cast<uint32_t>(nPrice) : 0; }
    /// Of ten decimal digits, the first is unused, two are m_nMaskLevel, two m_nMaskRemainDay and five m_RichValue.
    void SetPackedRichValue(int32_t nPacked);
    /// Leaves m_bExMA alone.
    void SetPackedExpandAttribs(const ItemExpandNumbers& numbers);
    /// With `bSplitSkill`, a magic_allskill_v value also names its skill.
    void SetSmeltAttribs(const ItemSmeltNumbers& numbers, bool bSplitSkill = true);
    /// Expires `nGapMinutes` after `start`, which is laid out as m_shExpDate; never when its year is 0.
    void SetExpiry(const std::array<int, 5>& start, uint32_t nGapMinutes);
    ItemSkillWords PackEquipSkill() const;
    void UnpackEquipSkill(const ItemSkillWords& words);

    // ---- What wearing does. `nMagicActive` hidden attributes are active; `n` counts them from 1.

    void ApplyMagicAttribToNPC(KNpc& npc, int nMagicActive) const;
    void RemoveMagicAttribFromNPC(KNpc& npc, int nMagicActive) const;
    void ApplyExpandAttribToNPC(KNpc& npc) const;
    void RemoveExpandAttribFromNPC(KNpc& npc) const;
    void ApplyHiddenMagicAttribToNPC(KNpc& npc, int n) const;
    void RemoveHiddenMagicAttribFromNPC(KNpc& npc, int n) const;
    /// Null outside the six slots.
    const KMagicAttrib* GetRequirement(int i) const;

    // ---- Wear

    /// NO_DURABILITY when it has none.
    int GetMaxDurability() const;
    bool CanBeRepaired() const;
    int GetRepairPrice() const;

    // ---- Showing

    /// Only prepares m_Image; the caller draws it.
    void Paint(int x, int y);
    /// The long description, with colour tags.
    std::string GetDesc(const KItemDescOptions& options = {}) const;
    /// Keeps a description from the server, which replaces the built one.
    void AddDesc(std::string_view text);

    KItemCommonAttrib m_CommonAttrib;
    std::array<KMagicAttrib, ITEM_BASE_ATTRIBS> m_aryBaseAttrib{};
    std::array<KMagicAttrib, ITEM_REQUIRE_ATTRIBS> m_aryRequireAttrib{};
    std::array<KMagicAttrib, ITEM_MAGIC_ATTRIBS> m_aryMagicAttrib{};
    std::array<KMagicAttrib, ITEM_EXPAND_ATTRIBS> m_aryExpandAttrib{}; ///< Take effect while a set is complete.
    std::array<KMagicAttrib, ITEM_SMELT_ATTRIBS> m_arySmeltAttrib{};
    std::array<int32_t, ITEM_EQUIP_SKILLS> m_nEquipSkillID{};
    std::array<int32_t, ITEM_EQUIP_SKILLS> m_nEquipSkillLevel{};
    std::array<int32_t, ITEM_EQUIP_SKILLS> m_nEquipSkillTime{}; ///< Seconds until each takes effect.
    KItemGeneratorParam m_GeneratorParam;
    uint32_t m_Priced = 0;           ///< What its owner asks in a stall; 0 when it is not for sale.
    uint8_t m_bLock = 0;             ///< ITEM_LOCK_BIT values.
    uint32_t m_RemainUnlockTime = 0; ///< Minutes.
    int32_t m_RichValue = 0;
    uint8_t m_ReqTransLife = 0;
    std::array<int16_t, 5> m_shExpDate{}; ///< Year (0: never expires), month, day, hour, minute.
    std::string m_szItemChatName;         ///< The owner of a linked item.
    int16_t m_Place = -1;                 ///< The ITEM_PART at which it is worn.
    KRUImage m_Image{};
    mutable std::string m_szExDescript; ///< Row m_nExDescID of the extra descriptions, once it has been read.
    int32_t m_nMaskRemainDay = 0;
    uint16_t m_nItemMaskType = 0;
    uint16_t m_nItemMaskTypeF = 0;
    bool m_bMaskPerm = false;
    int16_t m_BagCount = -1; ///< How many it still holds; not shown when negative.
    uint8_t m_nExDescID = 0;
    uint8_t m_nMaskLevel = 0; ///< Of its appearance effect; 0 for none.
    bool m_bJustPick = false;
    std::optional<std::string> m_pszDesc; ///< See AddDesc.
    uint8_t m_bLightType = 0;
    bool m_bExMA = false; ///< The expand attributes came with its message.
    uint32_t m_dwID = 0;  ///< The server's id.
    int16_t m_nCurrentDur = NO_DURABILITY;

private:
    void SetCommonAttrib(const KBASICPROP_ITEM& record);
    void SetIcon(std::string_view imageName);
};

/// Slots of the array Item. Slot 0 is never handed out and stands for "nothing".
inline constexpr int MAX_ITEM = 640;

constexpr bool IsItemSlot(intptr_t nIdx)
{
    return nIdx > 0 && nIdx < MAX_ITEM;
}

extern LateArray<KItem, MAX_ITEM> Item;
