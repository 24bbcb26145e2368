/// The game server's view of what a test sent: the messages of one kind, as records.
#pragma once

#include "base/container/ByteReader.h"

#include <vector>

template <class Record>
std::vector<Record> RecordsOf(const std::vector<Bytes>& messages)
{
    std::vector<Record> records;
    for (const Bytes& message : messages) {
        if (!message.empty() && message.front() == Record{}.ProtocolType)
            records.push_back(ByteReader(message).ReadPadded<Record>());
    }
    return records;
}
