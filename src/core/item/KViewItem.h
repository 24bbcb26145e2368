/// The equipment of another player that the player asked to see. The view owns its slots of Item. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/ItemRecords.h"

class KViewItem {
public:
    void ApplyViewEquip(uint32_t dwNpcID) const;
    void DeleteAll();
    /// The answer: a head, then three parts.
    void GetData(const VIEW_EQUIP_SYNC& head);
    void GetData(const VIEW_EQUIP_SYNC_ITEM& part);
    /// Takes the whole QUERY_ITEM_SYNC message, and replaces the view.
    void RecvQueryItem(ByteReader message);

    std::array<int, itempart_num> m_sItem{}; ///< By ITEM_PART; 0 for an empty one.

private:
    void Store(int nPart, int nIdx);
};

extern KViewItem g_cViewItem;
