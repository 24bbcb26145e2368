/// The chat service of the sample game server: it grants the channels that clients ask for by name, and passes each
/// channel line on to the other players, with an echo to the sender. Whispers go to the named player only.
#pragma once

#include "base/container/ByteReader.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testbed {

class SampleChat {
public:
    using Outlet = std::function<void(ByteSpan)>;
    struct Speaker {
        std::string name;
        Outlet send;
    };

    /// True when it was a chat or channel message.
    bool Receive(const Speaker& from, std::span<const Speaker> everyone, ByteSpan message);

    /// The id that a channel name is granted, made on first use.
    uint32_t ChannelId(std::string_view name);

private:
    void AnswerQuery(const Speaker& from, ByteReader body);
    void Relay(const Speaker& from, std::span<const Speaker> everyone, ByteReader body);
    void Whisper(const Speaker& from, std::span<const Speaker> everyone, ByteReader body);

    std::map<std::string, uint32_t, std::less<>> m_Channels;
    uint32_t m_nPackage = 0;
};

} // namespace testbed
