/// Which items a player owns and where each lies: the hand, the equipment and the rooms. Engine thread.
///
/// The server's messages drive every change, and each is reported to the windows. An `nIdx` is a slot of Item; the
/// list owns the slots that it has accepted. A refused call changes nothing.
#pragma once

#include "base/container/KLinkArray.h"
#include "core/item/KInventory.h"
#include "core/item/KItem.h"
#include "net/protocol/ClientCommands.h"

class KPlayer;

/// Entry 0 is never used.
inline constexpr int MAX_PLAYER_ITEM = 233;

struct PlayerItem {
    int nIdx = 0;
    int nPlace = 0; ///< An ITEM_POSITION.
    int nX = 0;     ///< In the equipment, the ITEM_PART.
    int nY = 0;
};

/// The answers of UseItem and ChangeEquip.
enum ITEM_USE_RESULT : int {
    ITEM_USE_REFUSED,
    ITEM_USE_WEAR,
    ITEM_USE_CONSUMED,
    ITEM_USE_SECOND_RING, ///< The first ring is worn and the second is free.
    ITEM_USE_CHOOSE_RING, ///< Both are worn.
};

/// Which items GetItemCount counts, by their permanent lock.
enum ITEM_COUNT_MODE : int { ITEM_COUNT_ALL, ITEM_COUNT_LOCKED, ITEM_COUNT_UNLOCKED };

struct WeaponDamage {
    int nMin = 0;
    int nMax = 0;
};

class KItemList {
public:
    /// Forgets everything without giving it back to the pool; RemoveAll does that.
    void Init(int nPlayerIdx);
    void SetPlayerIdx(int nPlayerIdx) { m_PlayerIdx = nPlayerIdx; }

    // ---- The server's changes

    /// Answers the entry, or 0; a refused item stays the caller's. A trade number first empties the partner's table.
    int Add(int nIdx, int nPlace, int nX, int nY, uint8_t nTradeNo = 0);
    /// Gives the item back to the pool. With `bCount` the windows recount the bag.
    bool Remove(int nGameIdx, bool bCount = true);
    /// Takes up what lies at the source, and puts what was in the hand at the destination, in the same place.
    void ExchangeItem(const ItemPos& SrcPos, const ItemPos& DesPos);
    void RemoveAll();
    void RemoveAllInOneRoom(int nRoom);
    void RemoveAllItemInRoom(int nRoom) { RemoveAllInOneRoom(nRoom); }
    /// Empties the cells and the money, but not the entries.
    void ClearRoom(int nRoom);

    // ---- Searches

    int Hand() const { return m_Hand; }
    /// 0 for an empty part, or none.
    int GetEquipment(int nPart) const;
    /// A free place in the bag, or else the empty hand.
    std::optional<ItemPos> SearchPosition(int nWidth, int nHeight) const;
    /// The slot of the item with that server id, or 0.
    int SearchID(uint32_t dwID, ItemPos* pPos = nullptr) const;
    /// The entries, newest first. There is one cursor: a walk that calls out should use Entries.
    PlayerItem* GetFirstItem();
    PlayerItem* GetNextItem();
    /// A copy of the entries, newest first.
    std::vector<PlayerItem> Entries() const;
    /// The entry that Add takes next, or 0.
    int FindFree() const { return m_FreeIdx.GetNext(0); }
    /// The entry that holds a slot, or 0.
    int FindSame(int nGameIdx) const;
    /// The summed stacks of a medicine, task or script item at an ITEM_POSITION. A level below 1 is any.
    int GetItemCount(int nDetailType, int nGenre, int nParti, int nLevel, int nPos,
                     int nCheckLock = ITEM_COUNT_ALL) const;
    /// The first free rectangle, row by row, in a room up to room_trade; any other means the bag.
    std::optional<tagPOINT> CheckCanPlaceInEquipment(int nWidth, int nHeight, int nRoom = room_equipment) const;
    /// In a room up to room_compound; any other means the bag.
    int CalcFreeItemCellCount(int nRoom = room_equipment) const;
    std::optional<RoomItem> FindSameDetailTypeInEquipment(int nGenre, int nDetail) const;
    /// Both answer the bag for what they do not know, which includes the partner's table.
    static int Room2Pos(int nRoom);
    static int Pos2Room(int nPos);

    // ---- Money

    /// Of the bag, the storage and the own trade table. A negative amount leaves that one as it is.
    void SetMoney(int nMoney1, int nMoney2, int nMoney3);
    int GetMoney(int nRoom) const;
    int GetEquipmentMoney() const { return GetMoney(room_equipment); }
    bool AddMoney(int nRoom, int nMoney);
    /// Tells nobody.
    void SetRoomMoney(int nRoom, int nMoney);
    /// Asks the server to move money between room_equipment and room_repository.
    void ExchangeMoney(int pos1, int pos2, int nMoney) const;

    // ---- What may be worn. An `nPlace` is an ITEM_PART, or -1 for wherever the item belongs.

    /// The part of an EQUIPDETAILTYPE, or -1.
    static int GetEquipPlace(int nType);
    static bool Fit(const KItem& item, int nPlace);
    static bool Fit(int nIdx, int nPlace) { return IsItemSlot(nIdx) && Fit(Item[nIdx], nPlace); }
    /// `bPassStrDx` waives strength, dexterity, vitality and energy.
    bool CanEquip(int nIdx, int nPlace, bool bPassStrDx = false) const;
    /// For goods that are not in the pool. The genre is not checked.
    bool CanEquip(const KItem& item, int nPlace) const;
    bool EnoughAttrib(const KMagicAttrib& requirement, bool bPassStrDx = false) const;
    ITEM_USE_RESULT ChangeEquip(int nIdx, int nPlace) const;
    /// The client's own check before it asks the server. A medicine takes effect at once.
    ITEM_USE_RESULT UseItem(int nIdx);
    bool EatMecidine(int nIdx);

    // ---- Wearing

    /// Checks no requirement.
    bool Equip(int nIdx, int nPlace = -1);
    bool UnEquip(int nIdx, int nPos = -1);
    /// How many hidden attributes of the item at a part are active, 0 to 3.
    int GetEquipEnhance(int nPlace) const;
    /// The same for an item; 0 when it is not worn.
    int GetActiveAttribNum(int nIdx) const;
    /// Switches the hidden attributes that the item at a part activates in others.
    void InfectionNextEquip(int nEquipPlace, bool bEquip);
    /// Whether the set of the item at a part is complete.
    bool IsFullActiveAdd(int nEquipPlace) const;
    /// Whether any set is complete.
    bool IsFullActiveRemove() const;
    /// Whether this member of a set is worn.
    bool IsLight(int nDetail, int nGroup, int nNoSeri, int nRow, std::string_view name) const;
    int GetEquipRichValue() const;
    /// The weapon's detail type, and its particular type; -1 without one.
    int GetWeaponType() const;
    int GetWeaponParticular() const;
    WeaponDamage GetWeaponDamage() const;

    int m_PlayerIdx = 0;
    int m_Hand = 0;
    std::array<int, itempart_num> m_EquipItem{};
    std::array<PlayerItem, MAX_PLAYER_ITEM> m_Items{};
    std::array<KInventory, room_num> m_Room;
    bool m_bAllInfect = false; ///< A set is complete, which activates everything that is worn.

private:
    KPlayer& Owner() const;
    /// Null while the player has no character.
    KNpc* OwnerNpc() const;
    int MenuState() const;
    void StandUp() const;

    bool Occupy(PlayerItem& entry, uint8_t nTradeNo);
    bool Vacate(const PlayerItem& entry);
    void FreeEntry(int nEntry);
    void SetEntryPos(int nIdx, const ItemPos& pos);
    /// Both answer what the hand is to hold: what it holds now when the exchange was undone, and nothing at all when
    /// the source could not be taken up.
    std::optional<int> ExchangeEquipment(int nSrcPart, int nDesPart);
    std::optional<int> ExchangeInRoom(const ItemPos& SrcPos, const ItemPos& DesPos);
    void NotifyExchange(int nDropped, int nTaken, const ItemPos& SrcPos, const ItemPos& DesPos) const;

    /// -1 when it is not worn.
    int FindWornPart(int nIdx) const;
    bool MeetsRequirements(const KItem& item, int nPlace, bool bPassStrDx) const;
    int CountCarriedMedicines() const;
    int CountSetMembers(int nGroup) const;
    bool IsRingOfSet(int nPart, int nGroup, int nNoSeri, int nRow, std::string_view name) const;

    KLinkArray m_FreeIdx;
    KLinkArray m_UseIdx;
    int m_nListCurIdx = 0;
};
