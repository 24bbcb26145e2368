#include "net/protocol/Send.h"

#include "net/transport/Connections.h"
#include "net/transport/GameClient.h"

namespace {

MessageOutlet s_Outlet;

} // namespace

void SetMessageOutlet(MessageOutlet outlet)
{
    s_Outlet = std::move(outlet);
}

bool CanSendToServer()
{
    return s_Outlet || IsGameConnectionUp();
}

bool SendBytesToServer(ByteSpan message)
{
    if (s_Outlet)
        return s_Outlet(message);
    if (!g_pClient)
        return false;
    // The connection codes in place. The copy keeps its capacity, so a warm send allocates nothing.
    static Bytes s_Copy;
    s_Copy.assign(message.begin(), message.end());
    return g_pClient->SendPackToServer(s_Copy);
}
