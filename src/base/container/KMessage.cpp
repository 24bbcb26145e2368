/*
 * A fixed array serves as a stack: m_nMsgNum counts the filled slots from the front, a send fills
 * the next slot and a read takes the last filled one.
 */
#include "base/container/KMessage.h"

#include <array>

namespace {

std::array<KMessage, 100> m_MsgList;
size_t m_nMsgNum = 0;

} // namespace

void g_SendMessage(int nType, int nP0, int nP1, int nP2)
{
    if (m_nMsgNum < m_MsgList.size())
        m_MsgList[m_nMsgNum++] = {nType, {nP0, nP1, nP2}};
}

bool g_PeekMessage(KMessage& message)
{
    if (m_nMsgNum == 0) {
        message.nType = 0;
        return false;
    }
    message = m_MsgList[m_nMsgNum - 1];
    return true;
}

bool g_GetMessage(KMessage& message)
{
    if (!g_PeekMessage(message))
        return false;
    --m_nMsgNum;
    return true;
}

void g_ClearMessage()
{
    // Old entries stay in the array until later sends overwrite them.
    m_nMsgNum = 0;
}
