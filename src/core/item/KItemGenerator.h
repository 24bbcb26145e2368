/// Turns the server's type numbers into filled items. Engine thread.
/// Each function expects a fresh item. The magic and expand numbers may be null.
#pragma once

#include "core/item/KBasPropTbl.h"

class KItemGenerator {
public:
    bool Init() { return m_BPTLib.Init(); }

    /// For a gold or platinum item `nDetailType` is the record index in the gold table.
    bool Gen_Equipment(int nItemKind, int nDetailType, int nParticularType, int nSeriesReq, int nLevel,
                       const ItemMagicNumbers* pnaryMALevel, int nLucky, KItem& item,
                       const ItemExpandNumbers* pnaryMAEx = nullptr) const;
    bool Gen_Medicine(int nDetailType, int nLevel, KItem& item) const;
    /// Without a record these two make the placeholder.
    void Gen_Quest(int nDetailType, KItem& item) const;
    void Gen_MagicScriptItem(int nDetailType, int nParticular, int nSeries, int nLevel,
                             const ItemMagicNumbers* pnaryMALevel, KItem& item) const;

    /// Whichever of the four the genre calls for; false for any other genre.
    bool Gen_Item(int nGenre, int nItemKind, int nDetailType, int nParticular, int nSeries, int nLevel,
                  const ItemMagicNumbers* pnaryMALevel, int nLucky, KItem& item,
                  const ItemExpandNumbers* pnaryMAEx = nullptr) const;
    /// An entry of an NPC shop or of the item mall: plain equipment, or gold with the genre GOODS_GENRE_GOLD.
    bool Gen_Goods(int nGenre, int nDetailType, int nParticular, int nSeries, int nLevel,
                   const ItemMagicNumbers* pnaryMALevel, KItem& item) const;

    KLibOfBPT m_BPTLib;

private:
    bool Gen_GoldEquipment(int nItemKind, int nRecord, int nLevel, const ItemMagicNumbers* pnaryMALevel, KItem& item,
                           const ItemExpandNumbers* pnaryMAEx) const;
};

extern KItemGenerator ItemGen;
