// The chat lines: a channel message, a whisper or a system text becomes one coloured line with at most one link, and
// goes to the rooms of its channel.
//
// A message may end in link records, announced by a marker in its text:
//
// | marker (16-bit, little-endian) | record at the end of the message          |
// |--------------------------------|-------------------------------------------|
// | 9999                           | PostMsgItem, 136 bytes                    |
// | 10015                          | GetMovePos, 76 bytes                      |
// | both                           | PostMsgItem, then GetMovePos: 212 bytes   |
#include "ui/social/KUiMsgCentrePad.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiChatCentre.h"
#include "widgets/window/WndColor.h"

#include <cstring>

namespace {

// The markers are compared as two raw bytes, low byte first: 9999 is 0x270F and stands in the text
// as 0F 27, 10015 is 0x271F and stands as 1F 27.
constexpr uint16_t kItemMarker = 9999;
constexpr uint16_t kMoveMarker = 10015;
constexpr size_t kItemRecord = sizeof(PostMsgItem);
constexpr size_t kMoveRecord = sizeof(GetMovePos);
// Limit in bytes for the text between a marker and its record. A message with more is dropped
// whole, not shortened.
constexpr size_t kMaxLinkedText = 128;
// Limit for the finished line, control bytes, sender name and link included. A line of exactly
// 1024 bytes still passes.
constexpr size_t kLineBuffer = 1024;
// A channel message that starts with this byte is shown without the sender's name and title. The
// byte itself stays in the text.
constexpr char kEmoteStart = '\t';
// First byte of a whisper that was sent automatically. It is cut off before display and keeps two
// clients from answering each other without end.
constexpr char kAutoReply = 7;

// Records are copied as raw bytes and located by counting back from the end of the message, so a
// changed field or padding in either struct would shift each offset computed below.
static_assert(kItemRecord == 136 && kMoveRecord == 76);

struct Title {
    std::string_view text;
    uint8_t r, g, b;
};

// The order is part of the protocol with bMaster, which counts from 1: a value of 8 picks entry 7,
// "[Anh Hùng Thiên Hạ]". Inserting or reordering entries gives senders the wrong title.
const std::array<Title, 17> kTitles = {{
    {"[Tương Dương Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Phượng Tường Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Biện Kinh Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Dương Châu Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Thành Đô Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Đại Lý Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Lâm An Thái thú]"_tcvn, 0x08, 0x78, 0x10},
    {"[Anh Hùng Thiên Hạ]"_tcvn, 0x78, 0x08, 0x10},
    {"[Bách Chiến Bách Thắng]"_tcvn, 0x78, 0x60, 0x08},
    {"[Độc Cô Cầu Bại]"_tcvn, 0x08, 0x20, 0x78},
    {"[Hoàng Đồ Bá Nghiệp]"_tcvn, 0x60, 0x08, 0x78},
    {"[Võ Lâm Minh Chủ]"_tcvn, 0x10, 0x40, 0x78},
    {"[Thiên Hạ Vô Địch]"_tcvn, 0x78, 0x40, 0x20},
    {"[Thiên Hạ Vô Song]"_tcvn, 0x78, 0x08, 0x78},
    {"[Hùng Bá Thiên Hạ]"_tcvn, 0x78, 0x78, 0x10},
    {"[Danh Chấn Giang Hồ]"_tcvn, 0x78, 0x08, 0x10},
    {"[Nhất Đại Sát Thủ]"_tcvn, 0x84, 0x40, 0x10},
}};

// The alpha byte goes first because it holds the control code (KTC_COLOR for a title), with red,
// green and blue as its operands. A colour whose alpha byte is not a control code would put four
// stray bytes into the line.
void PutColor(std::string& line, KRColor color)
{
    line += static_cast<char>(color.Color_b.a);
    line += static_cast<char>(color.Color_b.r);
    line += static_cast<char>(color.Color_b.g);
    line += static_cast<char>(color.Color_b.b);
}

// The index follows its code low byte first, so picture 300 (0x012C) adds 2C 01. Either byte may
// be zero, which is why a line has to be handled by length and not as a C string.
void PutPicture(std::string& line, uint16_t wPic)
{
    line += static_cast<char>(KTC_INLINE_PIC);
    line += static_cast<char>(wPic & 0xFF);
    line += static_cast<char>(wPic >> 8);
}

// Undoes one text colour and one border colour. It belongs after a pair of PutColor calls laid
// over the line's own pair, so that the text behind it falls back to the line's colours.
void PutRestores(std::string& line)
{
    line += static_cast<char>(KTC_COLOR_RESTORE);
    line += static_cast<char>(KTC_BORDER_RESTORE);
}

/// The first place at which two bytes read the marker, or npos.
size_t FindMarker(std::string_view text, uint16_t wMarker)
{
    // Written as i + 1 < size because size() - 1 would wrap round for an empty text.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (static_cast<uint8_t>(text[i]) == (wMarker & 0xFF) && static_cast<uint8_t>(text[i + 1]) == (wMarker >> 8))
            return i;
    }
    return std::string_view::npos;
}

// The caller must make sure that offset plus the record size stays within the text; ItemLinkOf and
// MoveLinkOf return only such offsets. The bytes are copied because a record can begin at any
// address, aligned or not.
template <class Record>
Record ReadRecord(std::string_view text, size_t offset)
{
    Record record;
    std::memcpy(&record, text.data() + offset, sizeof(record));
    return record;
}

/// The item's name, from a display item that is made and given back at once.
std::optional<std::string> LinkedItemName(const PostMsgItem& item)
{
    const intptr_t nIndex = g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, reinterpret_cast<intptr_t>(&item));
    // Index 0 means that no item could be made, and the caller then drops the whole message. An
    // item with an empty name is still accepted and gives the link "<>".
    if (nIndex == 0)
        return std::nullopt;
    std::string name;
    // The name has to be read before the next call gives the temporary item back, since the index
    // stands for that item only until then.
    g_pCoreShell->GetGameData(GDI_ITEM_NAME, reinterpret_cast<uintptr_t>(&name), nIndex);
    g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, nIndex);
    return name;
}

std::string PlaceText(const GetMovePos& move)
{
    // The name may fill its field without a terminator.
    const std::string_view name = FieldText(move.szName);
    // The division drops the remainder, so map positions 1600 to 1607 are all shown as 200.
    return FormatText("%s, %d, %d", name, move.nMapX / 8, move.nMapY / 8);
}

// Compares the whole code, a backslash and one letter. An empty format, as for a channel without a
// resource, matches nothing.
bool IsOtherRoomChannel(std::string_view format)
{
    for (const std::string_view code : {"\\T", "\\C", "\\A", "\\D", "\\G", "\\J"}) {
        if (format == code)
            return true;
    }
    return false;
}

} // namespace

// Strips the colour and border codes in place, so that a sender cannot recolour the line or end
// the colours set around the text. Returns the length that is left.
int KUiMsgCentrePad::FilterTextColor(std::string& text)
{
    for (const uint8_t code : {KTC_COLOR, KTC_COLOR_RESTORE, KTC_BORDER_COLOR, KTC_BORDER_RESTORE})
        TClearSpecialCtrlInEncodedText(text, code);
    return static_cast<int>(text.size());
}

// Gives null when the configured index lies outside the loaded channels; SystemMessageArrival then
// drops its text.
const KChannelResourceInfo* KUiMsgCentrePad::DefaultResource() const
{
    if (m_nDefaultChannelResource < 0 || m_nDefaultChannelResource >= m_nChannelsResource)
        return nullptr;
    return &m_ChannelsResource[m_nDefaultChannelResource];
}

// ---- Building a line

namespace {

/// A link's marker and where its record begins.
struct LinkPlace {
    // The marker is searched only in the bytes before the record, so nRecordAt is at least nMarker
    // + 2. The subtractions in AppendMessageText rely on this to avoid wrapping.
    size_t nMarker;
    size_t nRecordAt;
};

/// An item marker counts only where it ends before the item record: 136 bytes from the end, or 212 when a position
/// marker also ends before both records.
std::optional<LinkPlace> ItemLinkOf(std::string_view text)
{
    const size_t nLen = text.size();
    // The shortest item message has 138 bytes: the two marker bytes and the 136-byte record.
    if (nLen < kItemRecord + 2)
        return std::nullopt;
    // For a message of 300 bytes, both records would begin at 88 and a lone item record at 164.
    // Below 214 bytes the value is 0, which leaves beforeBoth empty and so rules out the case of
    // two records.
    const size_t nBothAt = nLen >= kItemRecord + kMoveRecord + 2 ? nLen - kItemRecord - kMoveRecord : 0;
    const std::string_view beforeBoth = text.substr(0, nBothAt);
    const bool bBoth = FindMarker(beforeBoth, kMoveMarker) != std::string_view::npos &&
                       FindMarker(beforeBoth, kItemMarker) != std::string_view::npos;
    const size_t nRecordAt = bBoth ? nBothAt : nLen - kItemRecord;
    // The first marker wins, so a later pair of equal bytes is treated as ordinary text.
    const size_t nMarker = FindMarker(text.substr(0, nRecordAt), kItemMarker);
    if (nMarker == std::string_view::npos)
        return std::nullopt;
    return LinkPlace{nMarker, nRecordAt};
}

std::optional<LinkPlace> MoveLinkOf(std::string_view text)
{
    if (text.size() < kMoveRecord + 2)
        return std::nullopt;
    const size_t nRecordAt = text.size() - kMoveRecord;
    const size_t nMarker = FindMarker(text.substr(0, nRecordAt), kMoveMarker);
    if (nMarker == std::string_view::npos)
        return std::nullopt;
    return LinkPlace{nMarker, nRecordAt};
}

} // namespace

// Adds the cleaned text and its link to the line. On false the line is unchanged but extras may
// already hold a record, so the caller must discard both. An item link is tried first, and a
// message with both records therefore links the item alone.
bool KUiMsgCentrePad::AppendMessageText(std::string& line, std::string_view text, bool bColor, KMsgExtras& extras) const
{
    // With bColor set, the text is encoded by TEncodeText, so colours written in it can take
    // effect; system and GM texts use this. Otherwise the colour codes are stripped, as for
    // players' messages and whispers.
    const auto clean = [bColor](std::string_view part) {
        std::string copy(part);
        bColor ? TEncodeText(copy) : FilterTextColor(copy);
        return copy;
    };
    // A marker that only the byte search sees lies inside a control sequence, and the line would lose it.
    const auto seenInLine = [this](std::string_view part, uint16_t wMarker) {
        int nWidest = 0, nLine = 0;
        return TFindCharPosInLine(part, 0, nWidest, m_ChatRoom.m_nFontSize, 0, 0, false, wMarker, nLine) >= 0;
    };
    // Removes the two marker bytes and leaves out the records. With the marker at 10 and the
    // record at 30, before takes bytes 0 to 9 and after takes the 18 bytes from 12 to 29.
    const auto split = [&](const LinkPlace& place) {
        return std::pair{clean(text.substr(0, place.nMarker)),
                         clean(text.substr(place.nMarker + 2, place.nRecordAt - place.nMarker - 2))};
    };
    const auto linkedTextFits = [](const LinkPlace& place) {
        return place.nRecordAt - place.nMarker - 2 <= kMaxLinkedText;
    };
    std::string link, before, after;
    if (const auto item = ItemLinkOf(text)) {
        // Both checks come before LinkedItemName, so a refused message does not make a temporary
        // item.
        if (!linkedTextFits(*item) || !seenInLine(text.substr(0, item->nRecordAt), kItemMarker))
            return false;
        const PostMsgItem record = ReadRecord<PostMsgItem>(text, item->nRecordAt);
        const std::optional<std::string> name = LinkedItemName(record);
        if (!name)
            return false;
        std::tie(before, after) = split(*item);
        link = '<' + *name + '>';
        extras.sItem = record;
        // Offset of the link's '<' in the finished line: 20 bytes already there and 10 cleaned
        // bytes before the link give 30. It must be taken after split, because cleaning can change
        // the length, and before the text is appended to the line.
        extras.nPos = static_cast<int>(line.size() + before.size());
    } else if (const auto move = MoveLinkOf(text)) {
        if (!linkedTextFits(*move) || !seenInLine(text.substr(0, move->nRecordAt), kMoveMarker))
            return false;
        const GetMovePos record = ReadRecord<GetMovePos>(text, move->nRecordAt);
        std::tie(before, after) = split(*move);
        link = '[' + PlaceText(record) + ']';
        extras.sMove = record;
        extras.nPosMove = static_cast<int>(line.size() + before.size());
    } else if (FindMarker(text, kItemMarker) != std::string_view::npos ||
               FindMarker(text, kMoveMarker) != std::string_view::npos) {
        // A marker without room for its record behind it.
        return false;
    } else {
        before = clean(text);
    }
    // Checked before the first append, so a message is added whole or not at all. Cutting it could
    // split a control sequence or the link.
    if (line.size() + before.size() + link.size() + after.size() > kLineBuffer)
        return false;
    line += before;
    line += link;
    line += after;
    return true;
}

void KUiMsgCentrePad::Deliver(KWndMessageListBox& list, std::string_view line, const KMsgExtras& extras, uint32_t uRgb,
                              uint32_t uBKColor) const
{
    (void)uBKColor;
    // The colour is set on the list just before the line is added, and the setter takes decimal
    // text: 0xEE7600 becomes "238,118,0".
    list.m_MsgColor = ::GetColor(FormatText("%d,%d,%d", (uRgb >> 16) & 0xFF, (uRgb >> 8) & 0xFF, uRgb & 0xFF));
    list.AddOneMessage(line, extras);
}

// ---- Channel lines

void KUiMsgCentrePad::ChannelMessageArrival(int nChannelIndex, std::string_view szSendName, const char* pMsgBuff,
                                            unsigned short nMsgLength, KWndMessageListBox* pM, bool bName, bool bColor,
                                            unsigned char bMaster)
{
    const KChannelActivateInfo* pChannel = ActiveChannel(nChannelIndex);
    if (!pChannel || !g_pCoreShell || !pMsgBuff)
        return;
    const KChannelResourceInfo* pResource = ResourceOf(*pChannel);
    const std::string_view format = pResource ? FieldText(pResource->cFormatName) : std::string_view();
    // A name that comes from a fixed field can bring its padding along; without this cut the zero
    // bytes would end up in the line.
    szSendName = szSendName.substr(0, szSendName.find('\0'));
    if (format == "\\S" && g_pCoreShell->GetGameData(GDI_GET_NPC_MENUSTATE, 1, 0) != 0)
        return;
    // An empty sender is refused even when bName is false, so a caller that hides the name must
    // still pass one.
    if (szSendName.empty() || !pChannel->bSubscribe)
        return;
    // Built with the explicit length, because link records may contain zero bytes.
    const std::string_view text(pMsgBuff, nMsgLength);

    std::string line;
    // These colours are the base of the line and are not restored, so they hold for the message
    // text after the name. A channel without a resource gets no picture, colours or sound.
    if (pResource) {
        PutPicture(line, pResource->nTextPicIndex);
        KRColor color = pResource->uTextColor;
        if (format == "\\O" && bMaster != 0)
            color.Color_dw = 0x02EE7600;
        PutColor(line, color);
        PutColor(line, pResource->uTextBorderColor);
        if (pResource->szSoundFileName[0])
            UiSoundPlay(FieldText(pResource->szSoundFileName));
    }
    if (bName && !text.starts_with(kEmoteStart)) {
        // The name's colour pair lies on top of the channel's pair, and PutRestores takes it off
        // again after the colon.
        PutColor(line, m_NameColor);
        PutColor(line, m_BorderNameColor);
        line += szSendName;
        line += ':';
        PutRestores(line);
        // Only these two channels show titles. A bMaster of 0 or above 17 gives none, which also
        // keeps the index below inside the table.
        if ((format == "WORLD" || format == "\\B") && bMaster >= 1 && bMaster <= kTitles.size()) {
            const Title& title = kTitles[bMaster - 1];
            // The struct is filled blue first with the control code last, while PutColor writes
            // the code first. Entry 7 therefore reaches the line as KTC_COLOR, 78, 08, 10.
            PutColor(line, {.Color_b = {title.b, title.g, title.r, KTC_COLOR}});
            line += title.text;
            // A single restore is enough, as the title sets a text colour but no border colour.
            line += static_cast<char>(KTC_COLOR_RESTORE);
        }
    }
    KMsgExtras extras;
    if (!AppendMessageText(line, text, bColor, extras))
        return;

    // The top byte of the colour is the control code and is masked off, leaving 0xRRGGBB for the
    // list.
    const uint32_t uRgb = pResource ? pResource->uTextColor.Color_dw & 0xFFFFFF : 0;
    if (format == "\\F")
        Deliver(m_FactionRoom, line, extras, uRgb);
    if (format == "\\O" || format == "\\U") {
        KUiPlayerBaseInfo info{};
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, reinterpret_cast<uintptr_t>(&info), 0);
        // Leaves the whole method and not just this branch: a player without a tong does not get
        // the line in the list passed as pM either.
        if (info.nCurTong == 0)
            return;
        Deliver(m_SocietyRoom, line, extras, uRgb);
    }
    if (IsOtherRoomChannel(format))
        Deliver(m_OtherRoom, line, extras, uRgb);
    // Channels with no room above, such as "WORLD", are shown through this list alone.
    if (pM)
        Deliver(*pM, line, extras, uRgb);
    m_uLastDelMsgTime = GetTimeElapse();
}

// Shows a system text through the default channel, in m_Sys. That channel's subscription, picture,
// colours and sound apply to it as to any message.
void KUiMsgCentrePad::SystemMessageArrival(const char* pMsgBuff, unsigned short nMsgLength)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    const KChannelResourceInfo* pDefault = pSelf ? pSelf->DefaultResource() : nullptr;
    if (!pDefault || !pMsgBuff || nMsgLength == 0)
        return;
    const int nChannel = pSelf->FindActivateChannelIndex(FieldText(pDefault->cTitle));
    // The sender name is not displayed, but it must not be empty or ChannelMessageArrival returns
    // early.
    pSelf->ChannelMessageArrival(nChannel, FieldText(pSelf->m_DefaultChannelSendName), pMsgBuff, nMsgLength,
                                 &pSelf->m_Sys, false, true, 0);
}

int KUiMsgCentrePad::NewChannelMessageArrival(unsigned nChannelID, std::string_view szSendName, const char* pMsgBuff,
                                              unsigned short nMsgLength, unsigned char bMaster)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    const int nChannel = pSelf && pMsgBuff ? pSelf->FindActivateChannelIndex(nChannelID) : -1;
    if (nChannel < 0)
        return -1;
    const KChannelResourceInfo* pResource = pSelf->ResourceOf(pSelf->m_pActivateChannel[nChannel]);
    if (pResource && FieldText(pResource->cFormatName) == "GM") {
        // A GM line goes to two rooms by running the whole arrival twice. Its format matches no
        // room inside that method, so neither list receives it a second time. bMaster is passed as
        // 0 here.
        pSelf->ChannelMessageArrival(nChannel, szSendName, pMsgBuff, nMsgLength, &pSelf->m_OtherRoom, true, true, 0);
        pSelf->ChannelMessageArrival(nChannel, szSendName, pMsgBuff, nMsgLength, &pSelf->m_ChatRoom, true, true, 0);
    } else {
        pSelf->ChannelMessageArrival(nChannel, szSendName, pMsgBuff, nMsgLength, &pSelf->m_ChatRoom, true, false,
                                     bMaster);
    }
    // The index says that the channel was found, not that the message was shown; it may still have
    // been dropped on the way.
    return nChannel;
}

// ---- Whispers

void KUiMsgCentrePad::NewMSNMessageArrival(std::string_view szSourceName, std::string_view szSendName,
                                           const char* pMsgBuff, unsigned short nMsgLength)
{
    if (KUiMsgCentrePad* pSelf = GetSelf())
        pSelf->MSNMessageArrival(szSourceName, szSendName, pMsgBuff, nMsgLength);
}

void KUiMsgCentrePad::MSNMessageArrival(std::string_view szSourceName, std::string_view szSendName,
                                        const char* pMsgBuff, unsigned short nMsgLength)
{
    if (!pMsgBuff || !g_pCoreShell)
        return;
    szSourceName = szSourceName.substr(0, szSourceName.find('\0'));
    szSendName = szSendName.substr(0, szSendName.find('\0'));
    std::string_view text(pMsgBuff, nMsgLength);
    const bool bAutoReply = text.starts_with(kAutoReply);
    // The marker byte goes before the test for emptiness, so a whisper of nothing but that byte
    // ends here without display or answer.
    if (bAutoReply)
        text.remove_prefix(1);
    if (text.empty())
        return;
    const KMSN_ChannelInfo& info = m_MSNInfo;
    // The player's own whisper comes back with the player as source. It is shown under the other
    // person's name in the self colours, and returning here skips the sound and the automatic
    // reply.
    if (szSourceName == KUiPlayerBar::GetSelfName()) {
        ShowMSNMessage(szSendName, text.data(), static_cast<unsigned short>(text.size()), info.uTextColorSelf,
                       info.uTextBKColorSelf, info.uTextBorderColorSelf, info.nSelfTextPicIndex);
        return;
    }
    // A sender found in a server unit counts as a friend too, for the colours, the picture and the
    // sound.
    const bool bFriend = KUiChatCentre::IsMyFriend(szSourceName) ||
                         KUiChatCentre::FindUnitIndexByRoleNameAtServerUnit(szSourceName) >= 0;
    // An automatic reply never answers another.
    if (!bAutoReply)
        KUiPlayerBar::AutoReply(szSourceName);
    if (bFriend) {
        if (info.szFriendSoundFileName[0])
            UiSoundPlay(FieldText(info.szFriendSoundFileName));
        ShowMSNMessage(szSourceName, text.data(), static_cast<unsigned short>(text.size()), info.uTextFriendColor, 0,
                       info.uTextBorderFriendColor, info.nFriendTextPicIndex);
    } else {
        ShowMSNMessage(szSourceName, text.data(), static_cast<unsigned short>(text.size()), info.uTextColorUnknown, 0,
                       info.uTextBorderColorUnknown, info.nStrangerTextPicIndex);
    }
}

// Displays a whisper without the steps of MSNMessageArrival: no automatic reply is sent, no marker
// byte is removed, the player's own name is not treated apart, and only IsMyFriend decides who is
// a friend.
void KUiMsgCentrePad::ShowSomeoneMessage(std::string_view szSourceName, const char* pMsgBuff, unsigned short nMsgLength)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || !pMsgBuff)
        return;
    szSourceName = szSourceName.substr(0, szSourceName.find('\0'));
    const KMSN_ChannelInfo& info = pSelf->m_MSNInfo;
    if (KUiChatCentre::IsMyFriend(szSourceName)) {
        if (info.szFriendSoundFileName[0])
            UiSoundPlay(FieldText(info.szFriendSoundFileName));
        pSelf->ShowMSNMessage(szSourceName, pMsgBuff, nMsgLength, info.uTextFriendColor, 0, info.uTextBorderFriendColor,
                              info.nFriendTextPicIndex);
    } else {
        pSelf->ShowMSNMessage(szSourceName, pMsgBuff, nMsgLength, info.uTextColorUnknown, 0,
                              info.uTextBorderColorUnknown, info.nStrangerTextPicIndex);
    }
}

// Builds the whisper line that MSNMessageArrival and ShowSomeoneMessage share. The whisper's
// colours come first and the name's lie over them, so the restores after the colon bring the
// whisper's back for the text.
void KUiMsgCentrePad::ShowMSNMessage(std::string_view szName, const char* pMsgBuff, unsigned short nMsgLength,
                                     KRColor uColor, uint32_t uBKColor, KRColor uBorderColor, unsigned short nPic)
{
    if (!g_pCoreShell || !pMsgBuff)
        return;
    std::string line;
    PutPicture(line, nPic);
    PutColor(line, uColor);
    PutColor(line, uBorderColor);
    PutColor(line, m_NameColor);
    PutColor(line, m_BorderNameColor);
    line += szName;
    line += ':';
    PutRestores(line);
    KMsgExtras extras;
    if (!AppendMessageText(line, std::string_view(pMsgBuff, nMsgLength), false, extras))
        return;
    const uint32_t uRgb = uColor.Color_dw & 0xFFFFFF;
    // Both rooms get the same line and extras, so the link offset is valid in each of them.
    Deliver(m_ChatRoom, line, extras, uRgb, uBKColor);
    Deliver(m_WhisperRoom, line, extras, uRgb, uBKColor);
    m_uLastDelMsgTime = GetTimeElapse();
}
