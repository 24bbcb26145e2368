/// The one way to send a message to the game server. Engine thread.
/// Both forms leave the caller's bytes alone, queue nothing and retry nothing. They answer false when the connection is
/// absent or down, which the watchdogs deal with, or when the message is empty or longer than 4,094 bytes.
///
///     SendToServer(NPC_SIT_COMMAND{.m_btSitFlag = 1});
///     SendBytesToServer(ByteWriter().Write(c2s_starsale).Write(length).WriteText(title).View());
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/ProtocolIds.h"

#include <functional>

/// Takes the messages in place of the game connection, and answers whether each was written.
using MessageOutlet = std::function<bool(ByteSpan message)>;
/// An empty outlet restores the connection.
void SetMessageOutlet(MessageOutlet outlet);

/// Whether a message sent now would leave: an outlet is set, or the game connection is up.
bool CanSendToServer();

/// Sends a message of any shape; its first byte is its id.
bool SendBytesToServer(ByteSpan message);

/// Sends a packed record whose first member is its id.
template <PlainRecord Record>
bool SendToServer(const Record& record)
{
    static_assert(alignof(Record) == 1, "not a packed wire record; for bytes use SendBytesToServer");
    return SendBytesToServer(RecordBytes(record));
}
