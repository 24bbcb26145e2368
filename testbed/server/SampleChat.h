/// The chat and friend services of the sample game server: it grants the channels that clients ask for by name, and
/// passes each channel line on to the other players, with an echo to the sender; whispers go to the named player
/// only. A friend request goes to the named player, an accepted one makes both friends, and friends are told when
/// one of them comes or goes.
#pragma once

#include "base/container/ByteReader.h"

#include <functional>
#include <map>
#include <set>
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
    /// Tells the player's friends that he came or went, and him, as he comes, the list of his friends.
    void Online(const Speaker& who, std::span<const Speaker> everyone, bool bOnline);
    /// Tells him the list of his friends alone: he came back from another game server, which was no coming to them.
    void SendFriends(const Speaker& who, std::span<const Speaker> everyone) const;
    bool AreFriends(std::string_view first, std::string_view second) const;
    /// Whom the player is friends with, for keeping him between runs.
    std::vector<std::string> FriendsOf(std::string_view name) const;
    /// Makes him friends again with those he was friends with, both ways.
    void RestoreFriends(const std::string& name, const std::vector<std::string>& friends);
    /// A deleted role is nobody's friend.
    void ForgetFriends(std::string_view name);
    /// A line of the system channel that the client keeps among the bulletins of its task notebook, after its
    /// six-byte stamp.
    static void Announce(const Speaker& to, std::string_view text, std::string_view stamp);

private:
    void AnswerQuery(const Speaker& from, ByteReader body);
    void Relay(const Speaker& from, std::span<const Speaker> everyone, ByteReader body);
    void Whisper(const Speaker& from, std::span<const Speaker> everyone, ByteReader body);
    void Befriend(const Speaker& from, std::span<const Speaker> everyone, ByteSpan message);

    std::map<std::string, uint32_t, std::less<>> m_Channels;
    std::set<std::pair<std::string, std::string>> m_Friends; ///< Both ways.
    uint32_t m_nPackage = 0;
};

} // namespace testbed
