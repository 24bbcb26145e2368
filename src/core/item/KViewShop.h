/// What the player sees of another player's stall or room. The view owns its slots of Item. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/ItemRecords.h"

#include <string>

struct PlayerShItem {
    int nIdx = 0; ///< 0 for an empty entry.
    int nX = 0;
    int nY = 0;
};

class KViewShop {
public:
    void DeleteAll();
    /// Both take the whole message, and replace the view: a PLAYER_SHOP_ITEM, and a QUERY_ITEM_SYNC.
    void GetData(ByteReader message);
    void RecvQueryItem(ByteReader message);
    int GetDestId() const { return m_nDestId; }

    int m_nDestId = 0; ///< The stall; 0 when none is viewed.
    std::array<PlayerShItem, MAX_VIEW_ITEMS> m_ItemId{};
    std::string m_szName; ///< Its owner.
};

extern KViewShop g_cViewShop;
