// The services beside the game world: the player community, chat and friends.
#include "base/text/Text.h"
#include "core/handler/HandlerSupport.h"
#include "net/protocol/ChatRecords.h"

namespace handler {
namespace {

// Width of a name that stands as bare bytes behind a record.
constexpr size_t kNameField = 32;

#pragma pack(push, 1)
// Laid over the received bytes, hence the packing: padding would shift whatever follows.
struct ServiceHead {
    tagExtendProtoHeader message;
    EXTEND_HEADER service;
};

// Chat messages carry a single id byte where the other services have a whole header.
struct ChatHead {
    tagExtendProtoHeader message;
    uint8_t id = 0;
};
#pragma pack(pop)

// ---- The community

void AddItemDesc(ByteReader body)
{
    const auto sync = body.Read<ITEM_DESC_SYNC>();
    // A short record, a negative length and an unknown item all end as null, and nothing happens.
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (KItem* item = sync && sync->nLength >= 0 ? FindItem(sync->dwItemID) : nullptr)
        item->AddDesc(TakeBytes(body, static_cast<size_t>(sync->nLength)));
}

void NotifyChannel(const PLAYERCOMM_NOTIFYCHANNELID& sync)
{
    ClientCallback().NotifyChannelID(FieldText(sync.channel), sync.channelid, sync.cost);
}

// Types other than the two listed are ignored.
void NotifyChatRoom(const PLAYERCOMM_NOTIFYCHATROOM& sync)
{
    enum Type { kCreated = 1, kJoined };
    const std::string_view room = FieldText(sync.roomname);
    if (sync.bType == kCreated)
        ClientCallback().ChatroomCreate(room, FieldText(sync.roommaster), Me().Name, sync.dwReTime, sync.nMemNum);
    else if (sync.bType == kJoined)
        ClientCallback().ChatroomLoginNotify(room, sync.nMemNum, sync.roomid);
}

/// The windows read these lists from the service's header on.
ByteSpan ServiceRecord(ByteReader body)
{
    // Whole() counts from the start of the message, not from the reading position, so the outer
    // header has to be skipped here.
    return body.Whole().subspan(sizeof(tagExtendProtoHeader));
}

HandlerTable CommunityHandlers()
{
    HandlerTable table;
    table.On(playercomm_s2c_notifychannelid, NotifyChannel);
    table.On(playercomm_s2c_chatroomnotify, NotifyChatRoom);
    table.On(playercomm_s2c_fullchatrooms,
             [](ByteReader body) { ClientCallback().SyncFullChatRooms(ServiceRecord(body)); });
    table.On(playercomm_s2c_chatroommember,
             [](ByteReader body) { ClientCallback().SyncChatRoomMem(ServiceRecord(body)); });
    table.On(playercomm_s2c_outchatroom, [] { ClientCallback().SyncOutChatRoom(); });
    return table;
}

// The item description is the one message of pf_extend handled here; other families and ids are
// dropped silently.
void s2cExtend(const ServiceHead& head, ByteReader body)
{
    // Built at the first message and then reused.
    static const HandlerTable community = CommunityHandlers();
    if (head.service.ProtocolFamily == pf_playercommunity)
        community.Call(head.service.ProtocolID, body);
    else if (head.service.ProtocolFamily == pf_extend && head.service.ProtocolID == extend_s2c_itemdesc)
        AddItemDesc(body);
}

// ---- Chat

void PrivateLine(const CHAT_SOMEONECHAT_SYNC& sync, ByteReader text)
{
    ClientCallback().MSNMessageArrival(FieldText(sync.someone), Me().Name, TakeBytes(text, sync.sentlen), true);
}

// The tags are encoded last, so that those brought in by the two steps before are encoded too.
std::string ResourceLine(ByteReader reference)
{
    constexpr size_t kMaxLine = 300;
    std::string text = ReadStringReference(reference, kMaxLine, UnsentParameter::kClearsMarks);
    ConvertFaceCodes(text, kMaxLine);
    TEncodeText(text);
    return text;
}

// With bMaster set the text comes as a string reference, otherwise as sentlen literal bytes.
// packageID picks the targets: 0 is the channel alone, 1 the channel and the mission record, 2 and
// above the record alone.
void SystemLine(const CHAT_CHANNELCHAT_SYNC& sync, ByteReader rest)
{
    constexpr size_t kStampLength = 6;
    const std::string text =
        sync.bMaster ? ResourceLine(rest) : std::string(AsText(rest.Rest()).substr(0, sync.sentlen));
    if (sync.packageID <= 1)
        ClientCallback().ChannelMessageArrival(sync.channelid, FieldText(sync.someone), text, true, 0);
    if (sync.packageID == 0 || text.empty())
        return;

    // So far the text was only looked at: ResourceLine got a copy of the reader and Rest() does
    // not advance it. This steps over the text to the stamp behind it.
    TakeBytes(rest, sync.sentlen);
    // "<color=cyan>" shrinks to four bytes and "<color>" to one, so only the stamp is coloured.
    // Tags in literal text are encoded here as well, though the channel received them unencoded.
    const std::string record =
        TEncodeTextCopy(fmt::format("<color=cyan>{}<color>{}", TakeText(rest, kStampLength), text));
    CoreDataChanged(GDCNI_MISSION_RECORD, TextParam(record), std::ssize(record));
}

void ChannelLine(const CHAT_CHANNELCHAT_SYNC& sync, ByteReader text)
{
    // Lines of this channel have their own layout, so they must branch off before the text is
    // taken.
    if (sync.channelid == IClientCallback::kSystemChannel)
        return SystemLine(sync, text);
    ClientCallback().ChannelMessageArrival(sync.channelid, FieldText(sync.someone), TakeBytes(text, sync.sentlen), true,
                                           sync.bMaster);
}

// The server's answer to a line the player sent. Here kSystemChannel marks a private line.
void OwnLine(const CHAT_FEEDBACK& sync, ByteReader rest)
{
    const bool bPrivate = sync.channelid == IClientCallback::kSystemChannel;
    // Only a private line has the addressee's 32 bytes ahead of the length byte. They must be
    // taken first, or the length would be read out of the name.
    const std::string_view addressee = bPrivate ? TakeText(rest, kNameField) : "";
    const auto length = rest.Read<uint8_t>();
    if (!length)
        return;
    // The player is named as the sender in both cases, and a bRefused of 1 turns the success flag
    // false.
    const std::string_view text = TakeBytes(rest, *length);
    if (bPrivate)
        ClientCallback().MSNMessageArrival(Me().Name, addressee, text, sync.bRefused != 1);
    else
        ClientCallback().ChannelMessageArrival(sync.channelid, Me().Name, text, sync.bRefused != 1, 0);
}

void ManagerLine(const CHAT_FILTERPLAYER_SYNC& sync, ByteReader text)
{
    ClientCallback().ManagerMSNMessage(sync.dwType, FieldText(sync.someone), TakeBytes(text, sync.sentlen),
                                       sync.bMaster);
}

HandlerTable LineHandlers()
{
    HandlerTable table;
    table.On(chat_someonechat, PrivateLine);
    table.On(chat_channelchat, ChannelLine);
    table.On(chat_feedback, OwnLine);
    table.On(chat_filterplayer, ManagerLine);
    return table;
}

void s2cExtendChat(const ChatHead& head, ByteReader body)
{
    static const HandlerTable lines = LineHandlers();
    lines.Call(head.id, body);
}

// ---- Friends

void FriendList(const FRIEND_LIST_SYNC& sync, ByteReader entries)
{
    // The entries vary in size, each being a fixed part and then nameLength bytes of name. The
    // first incomplete one ends the loop, and the friends before it have already been reported.
    for (int i = 0; i < sync.count; ++i) {
        const auto entry = entries.Read<FRIEND_LIST_ENTRY>();
        const auto name = entry ? entries.ReadText(entry->nameLength) : std::nullopt;
        if (!name)
            return;
        // The name is cut only after all its bytes were read: with a nameLength of 40, 32 are
        // used, but the next entry still starts in the right place.
        ClientCallback().FriendInfo(FieldText(name->substr(0, kNameField)), entry->unit, entry->state);
    }
}

HandlerTable FriendHandlers()
{
    HandlerTable table;
    table.On(friend_s2c_askaddfriend,
             [](const ASK_ADDFRIEND_SYNC& sync) { ClientCallback().FriendInvite(FieldText(sync.srcrole)); });
    table.On(friend_s2c_repaddfriend,
             [](const REP_ADDFRIEND_SYNC& sync) { ClientCallback().AddFriend(FieldText(sync.srcrole), sync.answer); });
    table.On(friend_s2c_friendstate,
             [](const FRIEND_STATE& sync) { ClientCallback().FriendStatus(FieldText(sync.friendrole), sync.state); });
    table.On(friend_s2c_friendlist, FriendList);
    // The record is just the unit byte; the name follows it as bare bytes.
    table.On(friend_s2c_addpeople, [](const uint8_t& unit, ByteReader name) {
        ClientCallback().AddPeople(unit, TakeText(name, kNameField));
    });
    return table;
}

void s2cExtendFriend(const ServiceHead& head, ByteReader body)
{
    static const HandlerTable friends = FriendHandlers();
    // Messages of another family are dropped.
    if (head.service.ProtocolFamily == pf_friend)
        friends.Call(head.service.ProtocolID, body);
}

} // namespace

// Registers only the outer messages. Each of the three handlers picks the final one by the inner
// id, so a new service message belongs in one of the inner tables.
void AddChatHandlers(HandlerTable& table)
{
    table.On(s2c_extend, s2cExtend);
    table.On(s2c_extendchat, s2cExtendChat);
    table.On(s2c_extendfriend, s2cExtendFriend);

    // The messages that the services have replaced.
    for (uint8_t id = s2c_chatapplyaddfriend; id <= s2c_syncrolelist; ++id)
        table.Ignore(id);
    table.Ignore(s2c_chatscreensingleerror);
}

} // namespace handler
