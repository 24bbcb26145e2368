/*
 * Routes each message by its first byte to the handler registered for it. A big pack is instead
 * collected in a buffer for its inner id, and once the last piece is in, the joined bytes go back
 * through Dispatch, where they are measured and routed like a message that came whole.
 */
#include "core/handler/KProtocolProcess.h"

#include "core/handler/HandlerTable.h"
#include "host/device/Log.h"
#include "net/protocol/BigPack.h"
#include "net/protocol/ProtocolSize.h"

KProtocolProcess g_ProtocolProcess;

namespace {

const handler::HandlerTable& ProcessFunc()
{
    // Built on the first call and not changed afterwards, so the order in which the groups are
    // added matters only if two of them register the same id: the later one would win.
    static const handler::HandlerTable table = [] {
        using namespace handler;
        HandlerTable all;
        for (const auto add : {AddNpcSyncHandlers, AddNpcCommandHandlers, AddPlayerHandlers, AddValueHandlers,
                               AddItemHandlers, AddObjectHandlers, AddTeamHandlers, AddContestHandlers, AddTextHandlers,
                               AddChatHandlers, AddTongHandlers})
            add(all);
        return all;
    }();
    return table;
}

} // namespace

void KProtocolProcess::ProcessNetMsg(ByteSpan message)
{
    const size_t size = g_MeasureMessage(message);
    // Size 0 means the message could not be measured; neither the observer nor a handler sees it.
    if (size != 0 && m_Observer)
        m_Observer(message.first(size));
    Dispatch(message);
}

void KProtocolProcess::Dispatch(ByteSpan message)
{
    const size_t size = g_MeasureMessage(message);
    if (size == 0)
        return;
    const ByteReader reader(message.first(size));
    if (message[0] == s2c_bigpack)
        GetBigPack(*reader.Peek<SYNC_BIGPACK>());
    else
        ProcessFunc().Call(message[0], reader);
}

void KProtocolProcess::GetBigPack(const SYNC_BIGPACK& piece)
{
    TESK_PACKUPBUFFER& pack = m_mapPackData[piece.ProtocolType];
    // A piece that is flagged as both first and further is stored twice.
    if (piece.Flag & BIGPACK_FIRST) {
        pack.Buffer.clear();
        pack.bBroken = false;
        pack.Append(piece);
    }
    if (piece.Flag & BIGPACK_FURTHER)
        pack.Append(piece);
    if (!(piece.Flag & BIGPACK_LAST))
        return;

    // The table has no entry for a big pack, so one inside another is refused too.
    if (!ProcessFunc().Has(piece.ProtocolType))
        host::ShowMessageBox("", "[error]PackUp Error");
    else if (!pack.Buffer.empty() && pack.Buffer[0] == piece.ProtocolType)
        Dispatch(pack.Buffer);
}

void KProtocolProcess::TESK_PACKUPBUFFER::Append(const SYNC_BIGPACK& piece)
{
    // Once set, the flag makes later pieces drop out too. Otherwise the tail of an oversized pack
    // could be taken for a message of its own. The buffer stays empty, which GetBigPack checks
    // before it dispatches.
    bBroken = bBroken || piece.PackSize > sizeof piece.Data || Buffer.size() + piece.PackSize > MAX_BIGPACK_MESSAGE;
    if (bBroken)
        Buffer.clear();
    else
        Buffer.insert(Buffer.end(), piece.Data, piece.Data + piece.PackSize);
}
