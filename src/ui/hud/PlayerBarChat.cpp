/*
 * Does the text and byte work of chat without touching any window: it finds where a whisper's name
 * ends, shortens lines that carry link records, builds the outgoing messages, writes chat events
 * as quoted calls and judges what a channel costs. Both message builders return an empty vector
 * for a line that is empty or too long, so callers must check for that. Nothing is kept between
 * calls.
 */
#include "ui/hud/PlayerBarChat.h"

#include "base/text/FixedField.h"
#include "net/protocol/ChatCommands.h"
#include "net/protocol/ProtocolIds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kItemRecordSize = 136;
constexpr size_t kPlaceRecordSize = 76;
constexpr size_t kMaxEventLength = 1023;

/// Character names store a blank as 0xD9, and typed texts have several kinds of blank.
bool IsBlankLike(uint8_t byte)
{
    return byte == ' ' || byte == '\t' || byte == 0x80 || byte == 0xA0 || byte == 0xD9;
}

bool SameNameByte(char a, char b)
{
    return a == b || (IsBlankLike(static_cast<uint8_t>(a)) && IsBlankLike(static_cast<uint8_t>(b)));
}

bool EndsName(std::string_view text, size_t at)
{
    // The other bytes that IsBlankLike accepts do not end a name, because they can stand inside
    // one.
    return at >= text.size() || text[at] == '\0' || text[at] == ' ' || text[at] == '\t';
}

/// Whether the text spells the name from its second byte on, and ends it there.
bool SpellsName(std::string_view text, std::string_view name)
{
    if (name.size() + 1 > text.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!SameNameByte(text[i + 1], name[i]))
            return false;
    }
    return EndsName(text, name.size() + 1);
}

bool IsMarkerAt(std::string_view line, size_t at)
{
    // Reads two bytes, low byte first, so the caller must make sure that at + 1 is still inside
    // the line.
    const auto value = static_cast<uint16_t>(static_cast<uint8_t>(line[at]) | static_cast<uint8_t>(line[at + 1]) << 8);
    return value == kItemLinkMarker || value == kPlaceLinkMarker;
}

template <class Record>
void Append(std::vector<uint8_t>& message, const Record& record)
{
    // Copies the record as it lies in memory, padding included, so its layout must be exactly the
    // one to be sent.
    const auto* pBytes = reinterpret_cast<const uint8_t*>(&record);
    message.insert(message.end(), pBytes, pBytes + sizeof(Record));
}

std::vector<uint8_t> StartChatMessage(chat_PROTOCOL eCommand, size_t nTotal)
{
    std::vector<uint8_t> message;
    message.reserve(nTotal);
    // The header's length leaves out the first byte, and the commands' wSize leaves out 4: a
    // message of 100 bytes carries 99 and 96.
    Append(message, tagExtendProtoHeader{c2s_extendchat, static_cast<uint16_t>(nTotal - 1)});
    message.push_back(eCommand);
    return message;
}

bool CanCarry(std::string_view line)
{
    // The length is later stored in the one byte of sentlen, so kMaxSentLength must not exceed
    // 255.
    return !line.empty() && line.size() <= kMaxSentLength;
}

} // namespace

// Returns the position just after the name, whose first letter is at index 1. The longest matching
// recent name wins, so names with blanks stay whole: with "Red" and "Red Fox" stored, "/Red Fox
// hello" gives 8. With neither stored, the first blank decides and gives 4. `pCanonical` is
// written only on a match and receives the stored spelling.
int FindWhisperNameSplit(std::string_view text, std::span<const KChatName> recent, std::string* pCanonical)
{
    const int nLen = static_cast<int>(text.size());
    if (nLen < 2)
        return nLen;
    std::string_view best;
    for (const KChatName& stored : recent) {
        const std::string_view name = FieldText(stored);
        if (!name.empty() && name.size() > best.size() && SpellsName(text, name))
            best = name;
    }
    if (!best.empty()) {
        if (pCanonical)
            *pCanonical = best.substr(0, kChatNameSize - 1);
        return static_cast<int>(best.size()) + 1;
    }
    const size_t blank = text.find_first_of(" \t", 1);
    return blank == std::string_view::npos ? nLen : static_cast<int>(blank);
}

void ChatFitSentence(std::string& line, bool bHasItem, bool bHasPos)
{
    const size_t nRecords = (bHasItem ? kItemRecordSize : 0) + (bHasPos ? kPlaceRecordSize : 0);
    if (line.size() <= kFitLength || nRecords == 0 || line.size() < nRecords)
        return;
    // The records sit at the end of the line and must survive whole, so only the text before them
    // shrinks. kFitLength must be at least 212, the size of both records, or this subtraction
    // wraps. If it were 300, a line of 320 bytes with an item record would have nKeep 164, nExcess
    // 20 and nText 184.
    const size_t nKeep = kFitLength - nRecords;
    const size_t nExcess = line.size() - kFitLength;
    const size_t nText = line.size() - nRecords;

    size_t nMarker = std::string::npos;
    for (size_t i = 0; i + 1 < nText; ++i) {
        if (IsMarkerAt(line, i)) {
            nMarker = i;
            break;
        }
    }
    std::string text;
    // A marker within the first nExcess bytes would be lost by cutting the front, so the cut is
    // made right behind it. With the numbers above and a marker at 5, bytes 0 to 6 stay, 20 are
    // dropped and 157 follow: 164 again.
    if (nMarker != std::string::npos && nMarker < nExcess) {
        if (nMarker + 2 >= nKeep)
            return;
        text = line.substr(0, nMarker + 2) + line.substr(nMarker + 2 + nExcess, nKeep - nMarker - 2);
    } else {
        text = line.substr(nExcess, nKeep);
    }
    line = text + line.substr(nText);
}

std::vector<uint8_t> MakeChannelRecord(uint32_t uChannelId, uint8_t byCost, uint8_t bySyncGM, std::string_view line)
{
    if (!CanCarry(line))
        return {};
    const size_t nTotal = kChannelChatTextAt + line.size();
    std::vector<uint8_t> message = StartChatMessage(chat_channelchat, nTotal);
    CHAT_CHANNELCHAT_CMD command;
    command.wSize = static_cast<uint16_t>(nTotal - 4);
    command.packageID = bySyncGM;
    command.channelid = uChannelId;
    command.cost = byCost;
    command.sentlen = static_cast<uint8_t>(line.size());
    Append(message, command);
    message.insert(message.end(), line.begin(), line.end());
    return message;
}

std::vector<uint8_t> MakeWhisperRecord(std::string_view name, std::string_view line)
{
    if (name.empty() || !CanCarry(line))
        return {};
    const size_t nTotal = kSomeoneChatTextAt + line.size();
    std::vector<uint8_t> message = StartChatMessage(chat_someonechat, nTotal);
    CHAT_SOMEONECHAT_CMD command;
    command.wSize = static_cast<uint16_t>(nTotal - 4);
    SetField(command.someone, name);
    command.sentlen = static_cast<uint8_t>(line.size());
    Append(message, command);
    message.insert(message.end(), line.begin(), line.end());
    return message;
}

std::string EscapeEventText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': escaped += "\\\""; break;
        case '\\': escaped += "\\\\"; break;
        // Three digits are written so that a digit following in the text cannot be read as part of
        // the escape.
        case '\0': escaped += "\\000"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string MakeChatEvent(bool bWhisper, std::string_view destination, std::string_view message)
{
    std::string event = bWhisper ? "Say(\"" : "Chat(\"";
    event += EscapeEventText(destination);
    event += "\", \"";
    event += EscapeEventText(message);
    event += "\")";
    if (event.size() > kMaxEventLength)
        event.resize(kMaxEventLength);
    return event;
}

// The level is checked before the mana, and bExempt lifts only the mana demand. With a full mana
// of 1000, byCost 2 asks for level 30 and 800 mana, so a player of level 25 gets result 2 even
// when exempt.
ChatCost JudgeChatCost(uint8_t byCost, int nLevel, int nMana, int nFullMana, bool bExempt)
{
    constexpr int kMidLevel = 20, kHighLevel = 30;
    // The high channel asks 80 % of the maximum, which overflows 32 bits for the largest pools.
    const int64_t nFull = std::max(nFullMana, 0);
    ChatCost cost;
    switch (byCost) {
    case 1: cost.nMana = static_cast<int>(nFull / 10); break;
    case 2:
        cost.nLevel = kHighLevel;
        cost.nMana = static_cast<int>(nFull * 80 / 100);
        break;
    case 3:
        cost.nLevel = kMidLevel;
        cost.nMana = static_cast<int>(nFull / 5);
        break;
    default: break;
    }
    if (nLevel < cost.nLevel)
        cost.nResult = 2;
    else if (nMana < cost.nMana && !bExempt)
        cost.nResult = 3;
    return cost;
}
