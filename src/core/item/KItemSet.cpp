/*
 * Keeps the pool of item slots as two lists of indices, free and in use, with each slot from 1 up
 * on just one of them. Every way of adding an item ends in the Add that takes a finished KItem,
 * which moves the index from one list to the other; Remove moves it back. Index 0 ends a walk
 * through either list, which is why it can stand for failure. Init must run first, as it fills the
 * free list.
 */
#include "core/item/KItemSet.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "core/item/ItemSyncFields.h"
#include "core/item/KItemGenerator.h"

KItemSet ItemSet;

void KItemSet::Init()
{
    Item.WhenMade([](std::span<KItem> items) {
        for (KItem& item : items)
            item.Remove();
    });
    m_FreeIdx.InitFull(MAX_ITEM);
    m_UseIdx.Init(MAX_ITEM);
    // Reset before the file is read: if it can't be loaded, all rates stay 0 and the introduction
    // stays empty. The defaults below serve only keys that a loaded file lacks.
    m_sRepairParam = {};
    m_szUnavailable.clear();

    KIniFile ini;
    if (!ini.Load(R"(\settings\item\AbradeRate.ini)"))
        return;
    m_sRepairParam = {.nPriceScale = ini.GetInteger("Repair", "ItemPriceScale", 100),
                      .nMagicScale = ini.GetInteger("Repair", "MagicPriceScale", 10),
                      .nRepairRate = ini.GetInteger("Repair", "RepairRate", 100),
                      .nSaleRate = ini.GetInteger("Repair", "SellRate", 100)};
    constexpr size_t kIntroSize = 100;
    m_szUnavailable = ini.GetString(
        "UnKnownItem", "Intro", "Cần nâng cấp lên phiên bản mới nhất<enter>để hiển thị vật phẩm này"_tcvn, kIntroSize);
}

int KItemSet::Add(int nItemGenre, int nSeries, int nLevel, int nLuck, int nDetailType, int nParticularType,
                  const ItemMagicNumbers* pnMagicLevel, int nItemKind, const ItemExpandNumbers* pnMagicEx)
{
    // Built outside the pool, so a failed build takes no slot. The count is tested first, and
    // nothing is generated when the pool is full.
    KItem item;
    const bool bBuilt =
        m_FreeIdx.GetCount() > 0 && ItemGen.Gen_Item(nItemGenre, nItemKind, nDetailType, nParticularType, nSeries,
                                                     nLevel, pnMagicLevel, nLuck, item, pnMagicEx);
    return bBuilt ? Add(item) : 0;
}

int KItemSet::AddMaybeDamaged(int nItemGenre, int nSeries, int nLevel, int nLuck, int nDetailType, int nParticularType,
                              const ItemMagicNumbers& magic, int nItemKind, const ItemExpandNumbers& expand)
{
    const bool bDamaged = nItemGenre == item_damaged;
    // Damaged equipment is generated as ordinary equipment and marked afterwards.
    const int nIdx = Add(bDamaged ? item_equip : nItemGenre, nSeries, nLevel, nLuck, nDetailType, nParticularType,
                         &magic, nItemKind, &expand);
    if (nIdx != 0 && bDamaged)
        Item[nIdx].SetDamaged();
    return nIdx;
}

int KItemSet::Add(const ITEM_SYNC& sync)
{
    const int nIdx = AddMaybeDamaged(sync.m_Genre, sync.m_Series, sync.m_Level, sync.m_Luck, sync.m_Detail,
                                     sync.m_Particur, sync.m_MagicLevel.Get(), sync.m_btKind, sync.m_MagicExpand.Get());
    if (nIdx == 0)
        return 0;
    KItem& item = Item[nIdx];
    // The generator knows nothing of the server's record, so id, lock, condition and extras are
    // filled in once the item has its slot.
    item.m_dwID = sync.m_ID;
    item.m_bLock = sync.m_bLock;
    item.m_RemainUnlockTime = sync.m_RemainLock;
    ReadItemCondition(item, sync);
    ReadItemExtras(item, sync, sync.m_TradeNo, true);
    return nIdx;
}

int KItemSet::Add(const KItem& item)
{
    const int nIdx = m_FreeIdx.GetNext(0);
    if (nIdx == 0)
        return 0;
    // Replaces the whole slot, so nothing of an earlier item remains.
    Item[nIdx] = item;
    m_FreeIdx.Remove(nIdx);
    m_UseIdx.Insert(nIdx);
    return nIdx;
}

void KItemSet::Remove(int nIdx)
{
    // A slot that is already free is left alone: putting it on the free list twice would hand it out twice.
    if (!IsItemSlot(nIdx) || !m_UseIdx.Contains(nIdx))
        return;
    Item[nIdx].Remove();
    m_UseIdx.Remove(nIdx);
    m_FreeIdx.Insert(nIdx);
}

int KItemSet::SearchID(uint32_t dwID) const
{
    // Only slots in use are searched. Running off the end leaves nIdx at 0, which is also the
    // answer for an unknown id.
    int nIdx = m_UseIdx.GetNext(0);
    while (nIdx != 0 && Item[nIdx].m_dwID != dwID)
        nIdx = m_UseIdx.GetNext(nIdx);
    return nIdx;
}
