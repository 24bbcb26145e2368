/*
 * Reading moves an index instead of erasing from the vector. The Get that finds nothing left
 * empties both, so the memory is used again.
 */
#include "core/world/KWorldMsg.h"

#include <algorithm>

void KWorldMsg::Send(WORLDMSG dwMsgType, int nParam1, int nParam2, int nParam3)
{
    m_Queue.push_back({dwMsgType, {nParam1, nParam2, nParam3}});
}

std::optional<KWorldMsgNode> KWorldMsg::Get()
{
    if (m_nHead < m_Queue.size())
        return m_Queue[m_nHead++];
    Clear();
    return std::nullopt;
}

void KWorldMsg::Clear()
{
    m_Queue.clear();
    m_nHead = 0;
}

void KWorldMsg::Forget(WORLDMSG removal, WORLDMSG move, int nIdx)
{
    const auto concerns = [=](const KWorldMsgNode& message) {
        return (message.m_dwMsgType == removal && message.m_nParam[0] == nIdx) ||
               (message.m_dwMsgType == move && message.m_nParam[2] == nIdx);
    };
    // Starts at m_nHead: erasing entries already read would shift unread ones below the index and
    // skip them.
    m_Queue.erase(std::remove_if(m_Queue.begin() + static_cast<ptrdiff_t>(m_nHead), m_Queue.end(), concerns),
                  m_Queue.end());
}
