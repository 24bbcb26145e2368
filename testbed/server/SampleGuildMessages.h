/// What the sample guild's sources share to build their answers.
#pragma once

#include "base/container/ByteReader.h"
#include "base/container/ByteWriter.h"
#include "base/text/Literals.h"
#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/WorldMessages.h"

#include <algorithm>

namespace testbed {

inline constexpr std::string_view kNotRecruiting = "Bang hội đang ngừng thu nhận thành viên."_tcvn;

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

/// The text that follows a request's record, as far as the request's length says, up to a zero.
template <PlainRecord Record>
std::string_view TextAfter(ByteSpan message)
{
    const size_t nDeclared = message.size() >= 3 ? size_t{message[1]} + size_t{message[2]} * 256 + 1 : 0;
    const size_t nEnd = std::min(message.size(), nDeclared);
    const size_t nStart = std::min(nEnd, sizeof(Record));
    const std::string_view text = AsText(message.subspan(nStart, nEnd - nStart));
    return text.substr(0, text.find('\0'));
}

} // namespace testbed
