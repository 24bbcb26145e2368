/// What the sample guild's sources share to build their answers.
#pragma once

#include "base/container/ByteWriter.h"
#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/WorldMessages.h"

namespace testbed {

inline Bytes TongMessage(uint8_t btMsgId, ByteSpan body)
{
    return Message(S2C_TONG_HEAD{.m_btMsgId = btMsgId}, body);
}

template <PlainRecord Record>
Bytes TongMessage(uint8_t btMsgId, const Record& record)
{
    return TongMessage(btMsgId, ByteWriter().Write(record).Take());
}

/// A message whose record holds its own head.
template <PlainRecord Record>
Bytes WholeTongMessage(Record record, uint8_t btMsgId)
{
    record.head = {.m_wLength = static_cast<uint16_t>(sizeof record - 1), .m_btMsgId = btMsgId};
    return Message(record);
}

} // namespace testbed
