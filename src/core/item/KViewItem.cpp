#include "core/item/KViewItem.h"

#include "base/text/FixedField.h"
#include "core/item/ItemSyncFields.h"
#include "core/item/KItemSet.h"
#include "core/shell/CoreListeners.h"
#include "net/protocol/Send.h"

KViewItem g_cViewItem;

namespace {

/// Answers the slot, or 0. Damaged equipment is not shown.
int AddViewedItem(const SViewItemInfo& entry)
{
    const ItemMagicNumbers magic = entry.m_btMagicLevel.Get();
    const ItemExpandNumbers expand = entry.m_MagicExpand.Get();
    const int nIdx = ItemSet.Add(entry.m_btGenre, entry.m_btSeries, entry.m_btLevel, entry.m_btLuck, entry.m_btDetail,
                                 entry.m_btParticur, &magic, entry.m_btKind.Low(), &expand);
    if (nIdx == 0)
        return 0;
    Item[nIdx].m_dwID = entry.m_nID;
    ReadItemExtras(Item[nIdx], entry, entry.m_btKind, false);
    ReadItemMask(Item[nIdx], entry);
    return nIdx;
}

void NotifyName(std::span<const char> field, VIEW_PLAYERITEM_STEP eStep)
{
    CoreDataChanged(GDCNI_VIEW_PLAYERITEM, TextParam(std::string(FieldText(field))), eStep);
}

} // namespace

void KViewItem::ApplyViewEquip(uint32_t dwNpcID) const
{
    SendToServer(VIEW_EQUIP_COMMAND{.m_dwNpcID = dwNpcID});
}

void KViewItem::DeleteAll()
{
    for (int nPart = 0; nPart < itempart_num; ++nPart)
        Store(nPart, 0);
}

void KViewItem::Store(int nPart, int nIdx)
{
    // The item that the slot held goes back to the pool; a second entry for one part would otherwise leak it.
    ItemSet.Remove(std::exchange(m_sItem[nPart], nIdx));
}

void KViewItem::GetData(const VIEW_EQUIP_SYNC& head)
{
    DeleteAll();
    const KUiPlayerItem player{.uId = head.m_dwNpcID,
                               .m_PKValue = head.m_PKValue,
                               .m_RankInWorld = head.m_RankInWorld,
                               .m_nRepute = head.m_nRepute,
                               .m_sAvaNum = head.m_AvatarNum,
                               .TransLife = head.m_TransLife,
                               .Title = head.m_Title};
    CoreDataChanged(GDCNI_VIEW_PLAYERITEM, ParamOf(player), VIEW_PLAYERITEM_OPEN);
    NotifyName(head.m_MateName, VIEW_PLAYERITEM_MATE_NAME);
}

void KViewItem::GetData(const VIEW_EQUIP_SYNC_ITEM& part)
{
    const int nFirstPart = std::min(part.Times * ITEMS_PER_RECORD, itempart_num - ITEMS_PER_RECORD);
    for (int i = 0; i < ITEMS_PER_RECORD; ++i) {
        if (part.m_sInfo[i].m_nID == 0)
            continue;
        if (const int nIdx = AddViewedItem(part.m_sInfo[i]))
            Store(nFirstPart + i, nIdx);
    }
    CoreDataChanged(GDCNI_VIEW_PLAYERITEM, 0, VIEW_PLAYERITEM_REFRESH);
}

void KViewItem::RecvQueryItem(ByteReader message)
{
    const auto head = message.Read<QUERY_ITEM_SYNC>();
    if (!head)
        return;
    DeleteAll();
    for (const ITEM_SYNC& entry : ReadViewEntries<ITEM_SYNC>(message, head->nCount)) {
        // An entry for no equipment part is not built at all: it would take a pool slot that nothing gives back.
        const int nIdx = entry.m_btPlace < itempart_num ? ItemSet.Add(entry) : 0;
        if (nIdx == 0)
            continue;
        // This view never splits a smelted skill bonus.
        Item[nIdx].SetSmeltAttribs(entry.m_MagicSmelt.Get(), false);
        Store(entry.m_btPlace, nIdx);
    }
    NotifyName(head->szName, VIEW_PLAYERITEM_OPEN_NAMED);
}
