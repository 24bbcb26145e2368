/// Hands out the slots of Item, and holds the rates of repairs and sales. Engine thread.
/// Whoever takes a slot gives it back. Every Add answers the slot, or 0 when the pool is full or no item can be built.
#pragma once

#include "base/container/KLinkArray.h"
#include "core/item/KItem.h"

struct ITEM_SYNC;

struct REPAIR_ITEM_PARAM {
    int32_t nPriceScale = 0; ///< The percent of an item's price that a full repair costs.
    int32_t nMagicScale = 0; ///< Divides the surcharge for magic attributes; 0 makes repairs free.
    int32_t nRepairRate = 0; ///< Percent; counts below 100 only.
    int32_t nSaleRate = 0;   ///< Likewise.
};

class KItemSet {
public:
    /// Frees every slot and reads the rates.
    void Init();

    /// The magic and expand numbers may be null.
    int Add(int nItemGenre, int nSeries, int nLevel, int nLuck, int nDetailType, int nParticularType,
            const ItemMagicNumbers* pnMagicLevel = nullptr, int nItemKind = ITEM_NORMAL,
            const ItemExpandNumbers* pnMagicEx = nullptr);
    /// As Add, but also builds item_damaged.
    int AddMaybeDamaged(int nItemGenre, int nSeries, int nLevel, int nLuck, int nDetailType, int nParticularType,
                        const ItemMagicNumbers& magic, int nItemKind, const ItemExpandNumbers& expand);
    /// Everything that the record says of the item, but for its place and m_bJustPick.
    int Add(const ITEM_SYNC& sync);
    int Add(const KItem& item);
    /// A slot that is not in use is ignored.
    void Remove(int nIdx);

    /// The newest item with that server id, or 0.
    int SearchID(uint32_t dwID) const;
    int GetCount() const { return m_UseIdx.GetCount(); }

    REPAIR_ITEM_PARAM m_sRepairParam;
    std::string m_szUnavailable; ///< The placeholder's introduction.

private:
    KLinkArray m_FreeIdx;
    KLinkArray m_UseIdx;
};

extern KItemSet ItemSet;
