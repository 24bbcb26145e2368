/*
 * Takes a client's raw chat or friend message and turns it into the replies it calls for. Receive
 * picks a branch by the first byte and hands the rest to the channel query, the friend requests or
 * the two kinds of chat line; each handler reads a record, looks the characters up in the caller's
 * list and answers through their send callbacks. A speaker whose send is empty is a character who
 * exists but is away, and much of the branching rests on that difference. Between calls the class
 * keeps the channel ids, a running package number and the friendships, each stored as two ordered
 * pairs, one per direction.
 */
#include "testbed/server/SampleChat.h"

#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"

namespace testbed {
namespace {

constexpr uint8_t kQueryChannelId = 33;
// The width of a name on the wire, the same as SomeoneChatCommand's field; it also bounds names
// read from the raw end of a message.
constexpr size_t kNameField = 32;
/// What a client gets for its own line.
constexpr uint32_t kPrivateChannel = 0xFFFFFFFF;
/// The channel of the game's own lines.
constexpr uint32_t kSystemChannel = 0xFFFFFFFF;

#pragma pack(push, 1)
struct ChannelChatCommand {
    uint16_t wSize;
    uint32_t packageID;
    uint8_t filter;
    uint32_t channelid;
    uint8_t cost;
    uint8_t sentlen;
};
struct SomeoneChatCommand {
    uint16_t wSize;
    uint32_t packageID;
    char someone[32];
    uint8_t sentlen;
};
#pragma pack(pop)
// The commands are read straight from the wire, so they must have no padding: 2+4+1+4+1+1 is 13
// and 2+4+32+1 is 39. Without the packing, the four-byte packageID would move off its place behind
// the two-byte wSize.
static_assert(sizeof(ChannelChatCommand) == 13 && sizeof(SomeoneChatCommand) == 39);

/// A chat message to a client: its headers, the record and what follows, with the length filled in.
template <class Record>
Bytes ChatMessage(uint8_t byChat, const Record& record, ByteSpan tail)
{
    ByteWriter message;
    message.Write(uint8_t{s2c_extendchat}).Write(uint16_t{0}).Write(byChat).Write(record).WriteBytes(tail);
    // The length is known only once everything is written, so a zero holds its place at offset 1
    // until here. It leaves out the first byte, the message id: a record and tail of 20 bytes make
    // a message of 24 and a length of 23.
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

/// A message of the friend service.
template <class Record>
Bytes FriendMessage(uint8_t byId, const Record& record, ByteSpan tail = {})
{
    ByteWriter message;
    message.Write(uint8_t{s2c_extendfriend}).Write(uint16_t{0}).Write(EXTEND_HEADER{pf_friend, byId, 0});
    message.Write(record).WriteBytes(tail);
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

/// The character of that name, in the game or away.
const SampleChat::Speaker* Bearer(std::span<const SampleChat::Speaker> everyone, std::string_view name)
{
    // Names are matched through SameName, while the friend pairs are compared exactly. Callers
    // therefore go on with the name of the speaker found, not with the one typed.
    const auto found =
        std::ranges::find_if(everyone, [&](const SampleChat::Speaker& each) { return SameName(each.name, name); });
    // Points into the caller's list, so it is good only as long as that list is.
    return found != everyone.end() ? &*found : nullptr;
}

/// The character of that name while he is in the game.
const SampleChat::Speaker* Find(std::span<const SampleChat::Speaker> everyone, std::string_view name)
{
    const SampleChat::Speaker* pFound = Bearer(everyone, name);
    return pFound && pFound->send ? pFound : nullptr;
}

/// The echo of a player's own line: who it went to when it was private, then a length byte and the text.
Bytes Feedback(const CHAT_FEEDBACK& feedback, std::string_view addressee, std::string_view text)
{
    ByteWriter tail;
    // The name field is there only for a private line and then takes its full 32 bytes, zeros
    // after the name. The text "abc" gives a tail of 4 bytes without an addressee and 36 with one.
    if (!addressee.empty()) {
        char field[kNameField]{};
        SetField(field, addressee);
        tail.WriteBytes(AsBytes(std::string_view(field, kNameField)));
    }
    tail.Write(static_cast<uint8_t>(text.size())).WriteText(text);
    return ChatMessage(chat_feedback, feedback, tail.Take());
}

} // namespace

bool SampleChat::Receive(const Speaker& from, std::span<const Speaker> everyone, ByteSpan message)
{
    // One id byte, two length bytes and at least one more, which the tests below read as
    // message[3].
    if (message.size() < 4)
        return false;
    ByteReader body(message.subspan(3));
    if (message[0] == c2s_extend && message.size() >= 6 && message[3] == pf_playercommunity &&
        message[4] == kQueryChannelId) {
        AnswerQuery(from, ByteReader(message.subspan(6)));
        return true;
    }
    if (message[0] == c2s_extendfriend) {
        Befriend(from, everyone, message);
        return true;
    }
    if (message[0] != c2s_extendchat)
        return false;
    // The reader moves past this id, so the handlers find their record next. A chat message with
    // another id is still reported as taken, with nothing sent.
    const auto id = body.Read<uint8_t>();
    if (id == chat_channelchat)
        Relay(from, everyone, body);
    else if (id == chat_someonechat)
        Whisper(from, everyone, body);
    return true;
}

uint32_t SampleChat::ChannelId(std::string_view name)
{
    const auto found = m_Channels.find(name);
    if (found != m_Channels.end())
        return found->second;
    // Ids count up from 1 in the order in which names are first asked for: the first gets 1, the
    // second 2. They stay distinct only while no entry is ever removed from the table.
    const auto id = static_cast<uint32_t>(m_Channels.size() + 1);
    m_Channels.emplace(name, id);
    return id;
}

void SampleChat::AnswerQuery(const Speaker& from, ByteReader body)
{
    const std::string_view name = FieldText(AsText(body.Rest()).substr(0, kNameField));
    if (name.empty())
        return;
    PLAYERCOMM_NOTIFYCHANNELID notice;
    SetField(notice.channel, name);
    notice.channelid = ChannelId(name);
    ByteWriter message;
    message.Write(uint8_t{s2c_extend}).Write(uint16_t{0});
    message.Write(EXTEND_HEADER{pf_playercommunity, playercomm_s2c_notifychannelid, 0}).Write(notice);
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    from.send(message.Take());
}

void SampleChat::Relay(const Speaker& from, std::span<const Speaker> everyone, ByteReader body)
{
    const auto command = body.Read<ChannelChatCommand>();
    if (!command)
        return;
    const std::string_view text = AsText(body.Rest()).substr(0, command->sentlen);
    CHAT_CHANNELCHAT_SYNC line;
    // Channel and private lines draw on one counter. The sender's echo below carries the same
    // number as the line the others get.
    line.packageID = ++m_nPackage;
    SetField(line.someone, from.name);
    line.channelid = command->channelid;
    line.sentlen = command->sentlen;
    line.wSize = static_cast<uint16_t>(sizeof(line) + text.size());
    const Bytes toOthers = ChatMessage(chat_channelchat, line, AsBytes(text));
    // The same bytes go to each other speaker in the game, whatever channel the line names. The
    // sender is left out because he gets the echo instead.
    for (const Speaker& speaker : everyone) {
        if (speaker.send && speaker.name != from.name)
            speaker.send(toOthers);
    }
    from.send(Feedback({.packageID = line.packageID, .bRefused = 0, .channelid = command->channelid}, {}, text));
}

void SampleChat::Whisper(const Speaker& from, std::span<const Speaker> everyone, ByteReader body)
{
    const auto command = body.Read<SomeoneChatCommand>();
    if (!command)
        return;
    const std::string_view text = AsText(body.Rest()).substr(0, command->sentlen);
    const std::string_view to = FieldText(command->someone);
    // Bearer and not Find, since three cases must be told apart: no such character gets a system
    // line, one who is away a refused echo, and one in the game the whisper itself.
    const Speaker* pTarget = Bearer(everyone, to);
    // The client's answer for a refused whisper promises delivery later, which only a real character can get.
    if (!pTarget)
        return from.send(SystemText(NoSuchName(to)));
    const bool bFound = pTarget->send != nullptr;
    if (bFound) {
        CHAT_SOMEONECHAT_SYNC line;
        line.packageID = ++m_nPackage;
        SetField(line.someone, from.name);
        line.sentlen = command->sentlen;
        line.wSize = static_cast<uint16_t>(sizeof(line) + text.size());
        pTarget->send(ChatMessage(chat_someonechat, line, AsBytes(text)));
    }
    const uint8_t bRefused = bFound ? 0 : 1;
    from.send(Feedback({.packageID = 0, .bRefused = bRefused, .channelid = kPrivateChannel}, pTarget->name, text));
}

bool SampleChat::AreFriends(std::string_view first, std::string_view second) const
{
    // One lookup is enough because each friendship is stored in both directions; code that adds or
    // removes one must treat both pairs.
    return m_Friends.contains({std::string(first), std::string(second)});
}

std::vector<std::string> SampleChat::FriendsOf(std::string_view name) const
{
    std::vector<std::string> friends;
    for (const auto& [first, second] : m_Friends) {
        if (first == name)
            friends.push_back(second);
    }
    return friends;
}

void SampleChat::RestoreFriends(const std::string& name, const std::vector<std::string>& friends)
{
    for (const std::string& other : friends) {
        // Both directions go in even if the restored list belongs to one side only, so the other
        // character has the friendship as well.
        m_Friends.insert({name, other});
        m_Friends.insert({other, name});
    }
}

void SampleChat::ForgetFriends(std::string_view name)
{
    // Pairs with the name on either side go; otherwise his former friends would still list him.
    std::erase_if(m_Friends, [&](const auto& pair) { return pair.first == name || pair.second == name; });
}

void SampleChat::Befriend(const Speaker& from, std::span<const Speaker> everyone, ByteSpan message)
{
    constexpr uint8_t kAsk = 0;
    constexpr uint8_t kAnswer = 1;
    constexpr uint8_t kErase = 2;
    constexpr uint8_t kAccepted = 0;
    if (message.size() < 6 || message[3] != pf_friend)
        return;
    switch (message[4]) {
    case kAsk: {
        // Read from the very first byte of the message, so this record covers the headers too,
        // unlike the chat commands.
        const auto ask = ByteReader(message).ReadPadded<ASK_ADDFRIEND_CMD>();
        const Speaker* pBearer = Bearer(everyone, FieldText(ask.dstrole));
        // Each request that cannot reach anyone is told, since the client has already said it was sent.
        if (!pBearer)
            AnswerOnTop(from.send, NoSuchName(FieldText(ask.dstrole)));
        else if (pBearer->name == from.name)
            AnswerOnTop(from.send, "Không thể kết bạn với chính mình."_tcvn);
        else if (AreFriends(from.name, pBearer->name))
            AnswerOnTop(from.send, pBearer->name + " đã là bằng hữu của bạn."_tcvn);
        else if (!pBearer->send)
            AnswerOnTop(from.send, pBearer->name + " hiện không có trong trò chơi."_tcvn);
        else if (const Speaker* pTarget = pBearer) {
            ASK_ADDFRIEND_SYNC invite;
            SetField(invite.srcrole, from.name);
            pTarget->send(FriendMessage(friend_s2c_askaddfriend, invite));
        }
        break;
    }
    case kAnswer: {
        const auto answer = ByteReader(message).ReadPadded<REP_ADDFRIEND_CMD>();
        // The asker must still be in the game; if he has left, the answer is dropped and no
        // friendship is made.
        const Speaker* pAsker = Find(everyone, FieldText(answer.dstrole));
        if (!pAsker)
            break;
        const std::string asker = pAsker->name;
        REP_ADDFRIEND_SYNC reply;
        SetField(reply.srcrole, from.name);
        reply.answer = answer.answer == kAccepted ? 0 : 1;
        pAsker->send(FriendMessage(friend_s2c_repaddfriend, reply));
        if (answer.answer != kAccepted)
            break;
        m_Friends.insert({asker, from.name});
        m_Friends.insert({from.name, asker});
        // The record is used again with the other name in it. Its answer is still 0, since a
        // refusal has left the case above, so each side receives an acceptance naming the other.
        SetField(reply.srcrole, asker);
        from.send(FriendMessage(friend_s2c_repaddfriend, reply));
        // The client lists the new friend without a word, its own being one that its notices drop: both read it here.
        pAsker->send(SystemText(FormatText(notices::kBecameFriends, from.name)));
        from.send(SystemText(FormatText(notices::kBecameFriends, asker)));
        break;
    }
    case kErase: {
        const std::string_view typed = FieldText(AsText(message.subspan(6)).substr(0, kNameField));
        const Speaker* pGone = Bearer(everyone, typed);
        // A name that no character bears any more is used as typed, so such a friend can still be
        // struck off.
        const std::string gone = pGone ? pGone->name : std::string(typed);
        m_Friends.erase({from.name, gone});
        m_Friends.erase({gone, from.name});
        break;
    }
    default: break;
    }
}

void SampleChat::Announce(const Speaker& to, std::string_view text, std::string_view stamp)
{
    // Kept only: shown in the chat too, it would come between the lines of the players.
    constexpr uint32_t kRecordedOnly = 2;
    constexpr size_t kStampLength = 6;
    if (!to.send || stamp.size() != kStampLength)
        return;
    // The stamp follows the text but is not counted in sentlen, while wSize counts both. A text of
    // 300 bytes is cut to 255, and with the six of the stamp the tail is 261.
    CHAT_CHANNELCHAT_SYNC line{.packageID = kRecordedOnly,
                               .channelid = kSystemChannel,
                               .sentlen = static_cast<uint8_t>(std::min<size_t>(text.size(), UINT8_MAX))};
    SetField(line.someone, "Hệ Thống"_tcvn);
    const std::string tail = std::string(text.substr(0, line.sentlen)) + std::string(stamp);
    line.wSize = static_cast<uint16_t>(sizeof(line) + tail.size());
    to.send(ChatMessage(chat_channelchat, line, AsBytes(tail)));
}

void SampleChat::Online(const Speaker& who, std::span<const Speaker> everyone, bool bOnline)
{
    FRIEND_STATE state;
    state.state = bOnline ? 1 : 0;
    SetField(state.friendrole, who.name);
    // Walking the pairs by their first name meets each friendship of his once. Friends who are
    // away are passed over; they get the current states with their own list when they come in.
    for (const auto& [first, second] : m_Friends) {
        const Speaker* pFriend = first == who.name ? Find(everyone, second) : nullptr;
        if (pFriend && pFriend->name != who.name)
            pFriend->send(FriendMessage(friend_s2c_friendstate, state));
    }
    if (bOnline)
        SendFriends(who, everyone);
}

void SampleChat::SendFriends(const Speaker& who, std::span<const Speaker> everyone) const
{
    ByteWriter list;
    uint8_t count = 0;
    for (const auto& [first, second] : m_Friends) {
        if (first != who.name)
            continue;
        const Speaker* pFriend = Find(everyone, second);
        // Each entry is followed directly by its name, whose end only nameLength marks. A friend
        // who is away, or not in the list of characters at all, gets state 0.
        list.Write(FRIEND_LIST_ENTRY{
            .unit = 0, .state = uint8_t(pFriend ? 1 : 0), .nameLength = static_cast<uint8_t>(second.size())});
        list.WriteText(second);
        ++count;
    }
    // With no friends nothing is sent, not even an empty list.
    if (who.send && count > 0)
        who.send(FriendMessage(friend_s2c_friendlist, FRIEND_LIST_SYNC{.pckgid = 0, .count = count}, list.Take()));
}

} // namespace testbed
