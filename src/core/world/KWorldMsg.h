/// Removals and region changes that are asked for while the regions' lists are being walked. They wait here, first in
/// first out, for the start of the next tick. Engine thread.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

/// Only the kinds whose parameters are given here are carried out. Regions are slots of the window, or -1.
enum WORLDMSG : int {
    GWM_MAP_BEGIN = 0,
    GWM_NPC_BEGIN = 1000,
    GWM_NPC_DEL, ///< slot, server id
    GWM_NPC_CHANGE_REGION,
    GWM_OBJ_BEGIN = 2000,
    GWM_OBJ_DEL,           ///< slot, server id
    GWM_OBJ_CHANGE_REGION, ///< from, to, slot
    GWM_ITEM_BEGIN = 3000,
    GWM_MISSLE_BEGIN = 4000,
    GWM_MISSLE_DEL,           ///< slot
    GWM_MISSLE_CHANGE_REGION, ///< from, to, slot
    GWM_PLAYER_BEGIN = 5000,
    GWM_PLAYER_SKILL,
    GWM_PLAYER_WALKTO,
    GWM_PLAYER_RUNTO,
    GWM_PLAYER_JUMPTO,
    GWM_PLAYER_CHANGE_REGION,
};

struct KWorldMsgNode {
    WORLDMSG m_dwMsgType;
    int m_nParam[3];
};

class KWorldMsg {
public:
    void Send(WORLDMSG dwMsgType, int nParam1 = 0, int nParam2 = 0, int nParam3 = 0);
    std::optional<KWorldMsgNode> Get();
    void Clear();
    /// Both drop what waits for a slot that has been freed, so that it cannot hit the next user.
    void ForgetObj(int nIdx) { Forget(GWM_OBJ_DEL, GWM_OBJ_CHANGE_REGION, nIdx); }
    void ForgetMissle(int nIdx) { Forget(GWM_MISSLE_DEL, GWM_MISSLE_CHANGE_REGION, nIdx); }

private:
    void Forget(WORLDMSG removal, WORLDMSG move, int nIdx);

    std::vector<KWorldMsgNode> m_Queue;
    size_t m_nHead = 0;
};
