#include "net/protocol/Send.h"

#include "net/transport/Connections.h"
#include "net/transport/GameClient.h"

bool SendBytesToServer(ByteSpan message)
{
    if (!g_pClient)
        return false;
    // The connection codes in place. The copy keeps its capacity, so a warm send allocates nothing.
    static Bytes s_Copy;
    s_Copy.assign(message.begin(), message.end());
    return g_pClient->SendPackToServer(s_Copy);
}
