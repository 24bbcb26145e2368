// The chat channels of the centre: which the scheme knows, which the server opened, and their send queues.
#include "ui/social/KUiMsgCentrePad.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreShell.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ExtendHeader.h"
#include "net/protocol/ProtocolIds.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiChatCentre.h"

#include <algorithm>
#include <cstring>

// Keeps the list of open chat channels, each tied by index to an entry of the resource table, and
// paces what is sent on them. A channel notice goes through OpenChannel, which matches its name to
// a resource and activates it, or parks it in a static list while there is no centre or no
// resource; FlushPendingChannels replays that list. Outgoing messages are queued by
// PushChannelData, looked at through GetChannelData once due, and removed by PopChannelData, in
// that order. The static calls reach the centre through GetSelf and fall back to a neutral result
// without one. Indices refer to the active list unless they name a resource, and they shift when a
// channel closes.
const std::array<std::string_view, KUiMsgCentrePad::ch_Num> KUiMsgCentrePad::s_replacekeys = {
    "\\T", "\\F", "\\O", "\\S", "GM", "\\B", "\\U", "\\C", "\\A", "\\D", "\\G", "\\J"};
// Runs parallel to s_replacekeys: the same position in both is the same SelfChannel kind, so "\\T"
// and "TEAM" share position 0. Matching and querying convert between the two forms by position, so
// both lists must be reordered or extended together with the enum.
const std::array<std::string_view, KUiMsgCentrePad::ch_Num> KUiMsgCentrePad::s_keys = {
    "TEAM", "FACTION", "TONG", "NEARBY", "GM", "CITY", "TONGUNION", "CHATROOM", "ATTACK", "DEFEND", "SONG", "JIN"};

namespace {

/// A fixed list of at most 15 channel names with their ids, which outlives the centre.
struct KeptChannels {
    std::array<KPendingChannelNotify, KUiMsgCentrePad::kMaxKeptChannels> entries{};
    int count = 0;

    std::span<const KPendingChannelNotify> View() const { return {entries.data(), static_cast<size_t>(count)}; }

    /// Updates the entry of that name, else appends one; a 16th name is dropped.
    void Remember(std::string_view name, unsigned nChannelID, unsigned char cost)
    {
        // The name is cut to what the field can hold before comparing. Without the cut, an
        // overlong name would never equal its own stored form and would be appended again on each
        // notice.
        const std::string_view kept = name.substr(0, sizeof(KPendingChannelNotify::szName) - 1);
        for (KPendingChannelNotify& entry : std::span(entries.data(), count)) {
            if (FieldText(entry.szName) == kept) {
                entry.nChannelID = nChannelID;
                entry.cost = cost;
                return;
            }
        }
        if (count >= static_cast<int>(entries.size()))
            return;
        KPendingChannelNotify& entry = entries[count++];
        SetField(entry.szName, kept);
        entry.nChannelID = nChannelID;
        entry.cost = cost;
    }
};

// Notices that came before they could be matched to a resource. They wait here until
// FlushPendingChannels.
KeptChannels s_PendingChannels;
// Channels that OpenChannel has matched to a resource. EnsureChannels reopens them if the active
// list is found empty.
KeptChannels s_LastGoodChannels;
// Time of the last full query pass; 0 means that none was made, so the next pass is not held back.
uint32_t s_uLastQueryAllTime = 0;

// An empty part counts as absent, although find would report it at position 0. Otherwise a
// resource with an empty format name would match every channel.
bool HasPart(std::string_view text, std::string_view part)
{
    return !part.empty() && text.find(part) != std::string_view::npos;
}

/// Replays a copy, as OpenChannel may change the list it came from.
void OpenAll(const KeptChannels& channels)
{
    const KeptChannels copy = channels;
    for (const KPendingChannelNotify& entry : copy.View())
        KUiMsgCentrePad::OpenChannel(FieldText(entry.szName), entry.nChannelID, entry.cost);
}

constexpr uint8_t playercomm_c2s_querychannelid = 33;

#pragma pack(push, 1)
// Packed, because the record goes out as raw bytes: 3 bytes of header and 32 of name make the 35
// asserted below.
struct PLAYERCOMM_QUERYCHANNELID {
    EXTEND_HEADER Extend{pf_playercommunity, playercomm_c2s_querychannelid, 0};
    char channel[32]{};
};
static_assert(sizeof(PLAYERCOMM_QUERYCHANNELID) == 35);

/// The server answers with a channel-id notice for the name.
struct QueryChannelIdMessage {
    tagExtendProtoHeader Proto{c2s_extend, 37}; // the record less its first byte
    PLAYERCOMM_QUERYCHANNELID Query;
};
#pragma pack(pop)
// 3 bytes of outer header plus the 35 of the query make 38, which gives the 37 in Proto. A change
// to the name field's size must be carried into that number too.
static_assert(sizeof(QueryChannelIdMessage) == 38);

#pragma pack(push, 1)
// Precedes each message in a channel's buffer, with nLength counting only the message behind it.
// Packed to 4 + 4 + 1 = 9 bytes; with usual alignment it would be padded to 12 and no longer agree
// with kQueueRecordHeader.
struct QueueRecordHeader {
    uint32_t uDueTime;
    int32_t nLength;
    uint8_t bSyncGM;
};
#pragma pack(pop)
static_assert(sizeof(QueueRecordHeader) == KUiMsgCentrePad::kQueueRecordHeader);

// The oldest record always starts at the front of the buffer, since PopChannelData moves the rest
// down. The result means something only while uLeftSendMsgNum is above 0, which callers check
// first.
QueueRecordHeader OldestRecord(const KChannelActivateInfo& channel)
{
    QueueRecordHeader header;
    std::memcpy(&header, channel.Buffer.data(), sizeof(header));
    return header;
}

// Count and offset must be reset together: the count tells whether a record exists, the offset
// where the next one goes.
void EmptyQueue(KChannelActivateInfo& channel)
{
    channel.uLeftSendMsgNum = 0;
    channel.uBufferOffset = 0;
    channel.Buffer.fill(0);
}

} // namespace

// ---- Lookups on the instance

KChannelActivateInfo* KUiMsgCentrePad::ActiveChannel(int nChannelIndex)
{
    // Any index is accepted, including the -1 that the find methods return, so their result can be
    // passed straight in. The pointer refers into a vector and does not outlast opening or closing
    // a channel.
    if (nChannelIndex < 0 || nChannelIndex >= static_cast<int>(m_pActivateChannel.size()))
        return nullptr;
    return &m_pActivateChannel[nChannelIndex];
}

const KChannelActivateInfo* KUiMsgCentrePad::ActiveChannel(int nChannelIndex) const
{
    // Shares the bounds check with the other overload, which changes nothing itself, so casting
    // const away has no effect on the object.
    return const_cast<KUiMsgCentrePad*>(this)->ActiveChannel(nChannelIndex);
}

// Turns the stored index into the resource entry, or nullptr if the index lies outside the loaded
// part of the table. Callers must handle an active channel without a resource.
const KChannelResourceInfo* KUiMsgCentrePad::ResourceOf(const KChannelActivateInfo& channel) const
{
    if (channel.ResourceIndex < 0 || channel.ResourceIndex >= m_nChannelsResource)
        return nullptr;
    return &m_ChannelsResource[channel.ResourceIndex];
}

// Compares the whole title, unlike the search by key, which accepts a part of the format name.
int KUiMsgCentrePad::FindActivateChannelIndex(std::string_view cTitle) const
{
    if (cTitle.empty())
        return -1;
    for (size_t i = 0; i < m_pActivateChannel.size(); ++i) {
        const KChannelResourceInfo* pResource = ResourceOf(m_pActivateChannel[i]);
        if (pResource && FieldText(pResource->cTitle) == cTitle)
            return static_cast<int>(i);
    }
    return -1;
}

int KUiMsgCentrePad::FindActivateChannelIndex(unsigned nChannelID) const
{
    const auto found = std::ranges::find(m_pActivateChannel, nChannelID, &KChannelActivateInfo::nChannelID);
    return found == m_pActivateChannel.end() ? -1 : static_cast<int>(found - m_pActivateChannel.begin());
}

// Returns the first active channel whose format name contains the key, so list order decides when
// several do.
int KUiMsgCentrePad::FindActivateChannelIndexByKey(std::string_view cKey) const
{
    for (size_t i = 0; i < m_pActivateChannel.size(); ++i) {
        const KChannelResourceInfo* pResource = ResourceOf(m_pActivateChannel[i]);
        if (pResource && HasPart(FieldText(pResource->cFormatName), cKey))
            return static_cast<int>(i);
    }
    return -1;
}

unsigned char KUiMsgCentrePad::FindActivateChannelCost(unsigned nChannelID) const
{
    // An unknown id gives index -1, which ActiveChannel turns into nullptr, and so ends as
    // kNoCost.
    const KChannelActivateInfo* pChannel = ActiveChannel(FindActivateChannelIndex(nChannelID));
    return pChannel ? pChannel->cost : kNoCost;
}

int KUiMsgCentrePad::FindChannelResourceIndex(std::string_view cTitle) const
{
    if (cTitle.empty())
        return -1;
    for (int i = 0; i < m_nChannelsResource; ++i) {
        if (FieldText(m_ChannelsResource[i].cTitle) == cTitle)
            return i;
    }
    return -1;
}

bool KUiMsgCentrePad::IsNeverCloseActivateChannel(int nChannelIndex) const
{
    const KChannelActivateInfo* pChannel = ActiveChannel(nChannelIndex);
    const KChannelResourceInfo* pResource = pChannel ? ResourceOf(*pChannel) : nullptr;
    return pResource && pResource->nNeverClose != 0;
}

int KUiMsgCentrePad::FirstChannelOfKind(SelfChannel type) const
{
    if (type < 0 || type >= ch_Num)
        return -1;
    // Searches by the entry in s_replacekeys only. A resource whose format name is the long form,
    // such as "TEAM", does not contain "\\T" and is not found here.
    return FindActivateChannelIndexByKey(s_replacekeys[type]);
}

// ---- The active list

void KUiMsgCentrePad::CloseActivateChannel(int nChannelIndex)
{
    ReleaseActivateChannel(nChannelIndex);
}

int KUiMsgCentrePad::ReleaseActivateChannel(int nChannelIndex)
{
    if (!ActiveChannel(nChannelIndex))
        return -1;
    // The channel's queue goes with it, unsent messages included. Channels behind it move down by
    // one: after closing index 1, the former index 2 is 1, so indices held elsewhere must be
    // looked up again.
    m_pActivateChannel.erase(m_pActivateChannel.begin() + nChannelIndex);
    return static_cast<int>(m_pActivateChannel.size());
}

int KUiMsgCentrePad::AddActivateChannel(const KChannelActivateInfo& Item)
{
    // A resource has at most one entry in the active list. A second item for the same resource
    // replaces the first whole, queue and subscription included, and keeps its index.
    const auto found = std::ranges::find(m_pActivateChannel, Item.ResourceIndex, &KChannelActivateInfo::ResourceIndex);
    if (found != m_pActivateChannel.end()) {
        *found = Item;
        return static_cast<int>(found - m_pActivateChannel.begin());
    }
    m_pActivateChannel.push_back(Item);
    return static_cast<int>(m_pActivateChannel.size()) - 1;
}

// Returns how many channels were open, not how many remain as ReleaseActivateChannel does.
int KUiMsgCentrePad::ReleaseActivateChannelAll()
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return 0;
    const int nFormer = static_cast<int>(pSelf->m_pActivateChannel.size());
    pSelf->m_pActivateChannel.clear();
    pSelf->m_pActivateChannel.shrink_to_fit();
    return nFormer;
}

// Drops waiting notices and open channels, and lets the next query pass go out without waiting for
// the interval. s_LastGoodChannels is left as it is, so EnsureChannels can still reopen from it.
void KUiMsgCentrePad::ResetChatSession()
{
    s_PendingChannels.count = 0;
    s_uLastQueryAllTime = 0;
    ReleaseActivateChannelAll();
}

// ---- Opening

bool KUiMsgCentrePad::ChannelNameMatchesResource(std::string_view channelName, std::string_view cFormatName)
{
    if (channelName.empty() || cFormatName.empty())
        return false;
    // The name only has to contain the format name, as server names may carry more text.
    // "TONGUNION" therefore also contains "TONG", and as OpenChannel takes the first match, the
    // order of the resources matters.
    if (HasPart(channelName, cFormatName))
        return true;
    // Bridges the two spellings: a format name "\\T" accepts a channel name containing "TEAM", and
    // a format name "TEAM" accepts one containing "\\T". Here the format name must equal the key
    // exactly, while the channel name need only contain its counterpart.
    for (int kind = 0; kind < ch_Num; ++kind) {
        if (cFormatName == s_replacekeys[kind] && HasPart(channelName, s_keys[kind]))
            return true;
        if (cFormatName == s_keys[kind] && HasPart(channelName, s_replacekeys[kind]))
            return true;
    }
    return false;
}

// Expects nResource to be a valid resource index; OpenChannel takes it from its loop over the
// table. Activating an open resource again keeps its index but takes the new id and cost, switches
// the subscription on and discards queued messages.
void KUiMsgCentrePad::ActivateResource(int nResource, unsigned nChannelID, unsigned char cost)
{
    const uint32_t now = IR_GetCurrentTime();
    auto reused = std::ranges::find(m_pActivateChannel, nResource, &KChannelActivateInfo::ResourceIndex);
    // emplace_back may move the whole vector, so pointers and references to other active channels
    // must not be kept across this call.
    KChannelActivateInfo& channel = reused != m_pActivateChannel.end() ? *reused : m_pActivateChannel.emplace_back();
    channel.ResourceIndex = nResource;
    channel.nChannelID = nChannelID;
    channel.cost = cost;
    channel.bSubscribe = true;
    // One interval back, so that the first message may leave at once.
    channel.uLastSendMsgTime = now - m_ChannelsResource[nResource].uSendMsgInterval;
    EmptyQueue(channel);
}

void KUiMsgCentrePad::OpenChannel(std::string_view channelName, unsigned nChannelID, unsigned char cost)
{
    // Cuts at the first zero byte, since a name taken from a fixed-size field may bring its
    // padding along, which would spoil the comparisons.
    channelName = channelName.substr(0, channelName.find('\0'));
    if (channelName.empty() || nChannelID == kNoChannelId)
        return;
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || pSelf->m_nChannelsResource == 0) {
        // Without a centre or resources nothing can be matched yet, so the notice is kept. A
        // repeated name overwrites the earlier id and cost, so only the latest notice is replayed.
        s_PendingChannels.Remember(channelName, nChannelID, cost);
        return;
    }
    // The first matching resource wins and at most one is opened. A name that matches none is
    // dropped without being remembered.
    for (int k = 0; k < pSelf->m_nChannelsResource; ++k) {
        if (ChannelNameMatchesResource(channelName, FieldText(pSelf->m_ChannelsResource[k].cFormatName))) {
            pSelf->ActivateResource(k, nChannelID, cost);
            s_LastGoodChannels.Remember(channelName, nChannelID, cost);
            return;
        }
    }
}

void KUiMsgCentrePad::EnsureChannels()
{
    KUiMsgCentrePad* pSelf = GetSelf();
    // Acts only when no channel at all is open; a partly filled list is left to the server's
    // notices.
    if (pSelf && s_LastGoodChannels.count > 0 && pSelf->m_pActivateChannel.empty())
        OpenAll(s_LastGoodChannels);
}

void KUiMsgCentrePad::FlushPendingChannels()
{
    const KeptChannels pending = s_PendingChannels;
    // Emptied before the replay, because OpenChannel puts a notice back in this list if there is
    // still no centre or resource. Clearing it afterwards would lose those.
    s_PendingChannels.count = 0;
    OpenAll(pending);
}

void KUiMsgCentrePad::QueryChannelID(std::string_view pChannel)
{
    if (pChannel.empty() || !g_pCoreShell)
        return;
    QueryChannelIdMessage message;
    // The remaining bytes of the name are zero from the member's initializer, so the record always
    // has its full fixed size.
    SetField(message.Query.channel, pChannel);
    g_pCoreShell->SendNewDataToServer(RecordBytes(message));
}

void KUiMsgCentrePad::QueryAllChannel()
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || g_LoginLogic.m_Status != LL_S_IN_GAME)
        return;
    // Runs ahead of the interval check, so lost channels are reopened even on calls that send no
    // query.
    EnsureChannels();
    const uint32_t now = IR_GetCurrentTime();
    // The unsigned difference stays right when the clock wraps. The stored time is set only when a
    // pass really starts, so refused calls do not push the next one back.
    if (s_uLastQueryAllTime != 0 && now - s_uLastQueryAllTime < kQueryPassInterval)
        return;
    s_uLastQueryAllTime = now;
    for (int k = 0; k < pSelf->m_nChannelsResource; ++k) {
        const std::string_view format = FieldText(pSelf->m_ChannelsResource[k].cFormatName);
        if (format.empty())
            continue;
        QueryChannelID(format);
        // The server knows the own channels by either name; for the GM channel both are "GM", and it is asked twice.
        const auto kind = std::ranges::find(s_replacekeys, format);
        // With format name "\\T" the server is asked for "\\T" and then for "TEAM". A format name
        // not found in s_replacekeys is asked for once, as it stands.
        if (kind != s_replacekeys.end())
            QueryChannelID(s_keys[kind - s_replacekeys.begin()]);
    }
}

// ---- Closing

void KUiMsgCentrePad::CloseSelfChannel(std::string_view szChann)
{
    szChann = szChann.substr(0, szChann.find('\0'));
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || szChann.empty())
        return;
    for (size_t i = 0; i < pSelf->m_pActivateChannel.size(); ++i) {
        const KChannelResourceInfo* pResource = pSelf->ResourceOf(pSelf->m_pActivateChannel[i]);
        // Unlike opening, closing does not try the other spelling: the given name must contain the
        // format name itself.
        if (pResource && HasPart(szChann, FieldText(pResource->cFormatName))) {
            pSelf->ReleaseActivateChannel(static_cast<int>(i));
            // Positions behind the closed channel have shifted, so the player bar's selection is
            // set back to 0. The return that follows also matters, as the loop must not go on over
            // the changed list as if nothing had moved.
            KUiPlayerBar::SetCurrentChannel(0);
            return;
        }
    }
}

void KUiMsgCentrePad::CloseSelfChannel(SelfChannel type)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    // The GM channel cannot be closed by kind. For a kind that is not open, the index is -1 and
    // ReleaseActivateChannel does nothing.
    if (!pSelf || type == ch_GM)
        return;
    pSelf->ReleaseActivateChannel(pSelf->FirstChannelOfKind(type));
}

// ---- Subscription

int KUiMsgCentrePad::CheckChannel(int nChannelIndex, bool b)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(nChannelIndex) : nullptr;
    // Channels marked nNeverClose cannot be switched either way here; the 0 tells the caller that
    // nothing was applied.
    if (!pChannel || pSelf->IsNeverCloseActivateChannel(nChannelIndex))
        return 0;
    const bool bChanged = pChannel->bSubscribe != b;
    pChannel->bSubscribe = b;
    // A line is posted only on a real change, so setting the same state again stays silent, yet
    // still returns 1.
    if (const KChannelResourceInfo* pResource = pSelf->ResourceOf(*pChannel); bChanged && pResource)
        pSelf->PostSubscribeLine(*pResource, b);
    return 1;
}

void KUiMsgCentrePad::PostSubscribeLine(const KChannelResourceInfo& resource, bool bSubscribe)
{
    constexpr size_t kMaxLine = 127;
    std::string line(FieldText(bSubscribe ? resource.cMenuText : resource.cMenuDeactivateText));
    line += bSubscribe ? " đã được mở "_tcvn : " đã đóng lại "_tcvn;
    // The cut counts bytes and comes after joining, so a long menu text shortens or removes the
    // ending. It also keeps the length well within the unsigned short passed on.
    line.resize(std::min(line.size(), kMaxLine));
    SystemMessageArrival(line.data(), static_cast<unsigned short>(line.size()));
}

int KUiMsgCentrePad::GetChannelSubscribe(int nChannelIndex)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    const KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(nChannelIndex) : nullptr;
    return pChannel && pChannel->bSubscribe ? 1 : 0;
}

// ---- Static lookups

int KUiMsgCentrePad::GetChannelCount()
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    return pSelf ? static_cast<int>(pSelf->m_pActivateChannel.size()) : 0;
}

unsigned KUiMsgCentrePad::GetChannelID(int nChannelIndex)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    const KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(nChannelIndex) : nullptr;
    return pChannel ? pChannel->nChannelID : kNoChannelId;
}

// The pointer leads into the resource table, not the active entry, so closing the channel does not
// invalidate it.
const char* KUiMsgCentrePad::GetChannelTitle(int nChannelIndex)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    const KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(nChannelIndex) : nullptr;
    const KChannelResourceInfo* pResource = pChannel ? pSelf->ResourceOf(*pChannel) : nullptr;
    return pResource ? pResource->cTitle : nullptr;
}

int KUiMsgCentrePad::GetChannelIndex(std::string_view channelName)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    return pSelf ? pSelf->FindActivateChannelIndex(channelName) : -1;
}

int KUiMsgCentrePad::GetChannelIndex(unsigned dwID)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    return pSelf ? pSelf->FindActivateChannelIndex(dwID) : -1;
}

unsigned char KUiMsgCentrePad::GetChannelCost(unsigned dwID)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    return pSelf ? pSelf->FindActivateChannelCost(dwID) : kNoCost;
}

// Needs the format name to be exactly "WORLD"; containing it is not enough. nChann is written only
// when the channel is found, so callers must test the returned id before using it.
unsigned KUiMsgCentrePad::GetWorldChannelID(int& nChann)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return kNoChannelId;
    for (size_t i = 0; i < pSelf->m_pActivateChannel.size(); ++i) {
        const KChannelResourceInfo* pResource = pSelf->ResourceOf(pSelf->m_pActivateChannel[i]);
        if (pResource && FieldText(pResource->cFormatName) == "WORLD") {
            nChann = static_cast<int>(i);
            return pSelf->m_pActivateChannel[i].nChannelID;
        }
    }
    return kNoChannelId;
}

bool KUiMsgCentrePad::IsChannelType(int nChannelIndex, SelfChannel type)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    // The check for a negative index is needed because FirstChannelOfKind returns -1 when none is
    // open; otherwise -1 would pass as every missing kind. Of several channels of one kind, only
    // the first counts.
    return pSelf && nChannelIndex >= 0 && pSelf->FirstChannelOfKind(type) == nChannelIndex;
}

int KUiMsgCentrePad::GetSelfChannelIndex(SelfChannel type)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    return pSelf ? pSelf->FirstChannelOfKind(type) : -1;
}

// Takes a resource index, as SetChannelTextColor returns, not an index of the active list. Both
// colours stay untouched when the result is nullptr.
const char* KUiMsgCentrePad::GetChannelTextColor(int nIndex, unsigned& uTextColor, unsigned& uTextBorderColor)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || nIndex < 0 || nIndex >= pSelf->m_nChannelsResource)
        return nullptr;
    const KChannelResourceInfo& resource = pSelf->m_ChannelsResource[nIndex];
    uTextColor = resource.uTextColor.Color_dw;
    uTextBorderColor = resource.uTextBorderColor.Color_dw;
    return resource.cTitle;
}

void KUiMsgCentrePad::ReplaceChannelName(char* szDest, unsigned long nDestSize, std::string_view szSrc)
{
    if (!szDest || nDestSize == 0)
        return;
    // Copies at most nDestSize bytes and ends the text only if room is left. With a size of 4,
    // "GM" gets its zero, while "TEAM" fills all four bytes and has none.
    const size_t length = std::min<size_t>(szSrc.size(), nDestSize);
    std::memcpy(szDest, szSrc.data(), length);
    if (length < nDestSize)
        szDest[length] = '\0';
}

// ---- Menus of the player bar

int KUiMsgCentrePad::GetChannelMenuinfo(int nChannelIndex, unsigned short* pnPicIndex, unsigned short* pPicHei,
                                        KRColor* puTextColor, KRColor* puBkColor, char* pszMenuText,
                                        short* pnCheckPicIndex)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    const KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(nChannelIndex) : nullptr;
    const KChannelResourceInfo* pResource = pChannel ? pSelf->ResourceOf(*pChannel) : nullptr;
    // On failure none of the outputs is written. On success each pointer may be null to skip that
    // value.
    if (!pResource)
        return 0;
    const bool bOn = pChannel->bSubscribe;
    if (pnPicIndex)
        *pnPicIndex = bOn ? pResource->nMenuPicIndex : pResource->nMenuDeactivatePicIndex;
    if (pPicHei)
        *pPicHei = bOn ? pResource->nMenuPicHeight : pResource->nMenuDeactivatePicHeight;
    if (puTextColor)
        *puTextColor = pResource->uTextColor;
    if (puBkColor)
        *puBkColor = pResource->uMenuBkColor;
    // The caller's buffer must hold at least as many bytes as cMenuText, since only a pointer
    // arrives and its real size cannot be checked.
    if (pszMenuText)
        SetField(std::span(pszMenuText, sizeof(pResource->cMenuText)),
                 FieldText(bOn ? pResource->cMenuText : pResource->cMenuDeactivateText));
    // A channel that can never be closed gets -1 in place of a check mark picture, which fits
    // CheckChannel refusing to switch it.
    if (pnCheckPicIndex)
        *pnCheckPicIndex = pResource->nNeverClose ? -1 : (bOn ? pSelf->m_nCheckOnPicIndex : pSelf->m_nCheckOffPicIndex);
    return 1;
}

int KUiMsgCentrePad::GetPeopleMenuinfo(std::string_view szDest, unsigned short* pnPicIndex, unsigned short* pPicHei,
                                       KRColor* puTextColor, KRColor* puBkColor)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return 0;
    const KMSN_ChannelInfo& info = pSelf->m_MSNInfo;
    // One lookup decides all values below, so picture, height and colours always belong to the
    // same group.
    const bool bFriend = KUiChatCentre::IsMyFriend(szDest);
    if (pnPicIndex)
        *pnPicIndex = bFriend ? info.nFriendMenuPicIndex : info.nStrangerMenuPicIndex;
    if (pPicHei)
        *pPicHei = bFriend ? info.nFriendMenuPicHeight : info.nStrangerMenuPicHeight;
    // A friend's entry shows in the colour of one's own whispers.
    if (puTextColor)
        *puTextColor = bFriend ? info.uTextColorSelf : info.uTextColorUnknown;
    if (puBkColor)
        *puBkColor = bFriend ? info.uFriendMenuBkColor : info.uStrangerMenuBkColor;
    return 1;
}

// ---- Colours set by scripts

namespace {

// Overwrites the a byte of the given colour with a control code, so whatever a script passed in
// that byte is lost.
KRColor WithControl(unsigned uColor, uint8_t byControl)
{
    KRColor color{.Color_dw = uColor};
    color.Color_b.a = byControl;
    return color;
}

} // namespace

// Searches the resource table by title, so a channel's colours can be set whether it is open or
// not. Returns the resource index, or -1 if the title is unknown.
int KUiMsgCentrePad::SetChannelTextColor(std::string_view cTitle, unsigned uTextColor, unsigned uTextBorderColor)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    const int nResource = pSelf ? pSelf->FindChannelResourceIndex(cTitle) : -1;
    if (nResource < 0)
        return -1;
    pSelf->m_ChannelsResource[nResource].uTextColor = WithControl(uTextColor, KTC_COLOR);
    pSelf->m_ChannelsResource[nResource].uTextBorderColor = WithControl(uTextBorderColor, KTC_BORDER_COLOR);
    return nResource;
}

void KUiMsgCentrePad::SetMSNTextColor(int nType, unsigned uTextColor, unsigned uTextBorderColor)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return;
    KMSN_ChannelInfo& info = pSelf->m_MSNInfo;
    const KRColor text = WithControl(uTextColor, KTC_COLOR);
    const KRColor border = WithControl(uTextBorderColor, KTC_BORDER_COLOR);
    // Type 0 is one's own text, 1 that of friends, 2 that of unknown people. Other values change
    // nothing; GetMSNTextColor uses the same numbering, and the two must stay in step.
    switch (nType) {
    case 0: info.uTextColorSelf = text, info.uTextBorderColorSelf = border; break;
    case 1: info.uTextFriendColor = text, info.uTextBorderFriendColor = border; break;
    case 2: info.uTextColorUnknown = text, info.uTextBorderColorUnknown = border; break;
    default: break;
    }
}

// Returns the stored values with the control byte that SetMSNTextColor put in, so they can differ
// from what was passed there. For another type or without a centre, the outputs keep their former
// values.
void KUiMsgCentrePad::GetMSNTextColor(int nType, unsigned& uTextColor, unsigned& uTextBorderColor)
{
    const KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return;
    const KMSN_ChannelInfo& info = pSelf->m_MSNInfo;
    switch (nType) {
    case 0: uTextColor = info.uTextColorSelf.Color_dw, uTextBorderColor = info.uTextBorderColorSelf.Color_dw; break;
    case 1: uTextColor = info.uTextFriendColor.Color_dw, uTextBorderColor = info.uTextBorderFriendColor.Color_dw; break;
    case 2:
        uTextColor = info.uTextColorUnknown.Color_dw, uTextBorderColor = info.uTextBorderColorUnknown.Color_dw;
        break;
    default: break;
    }
}

// ---- The send queues

int KUiMsgCentrePad::PushChannelData(unsigned dwID, const char* Buffer, int nLen, unsigned char bSyncGM)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    KChannelActivateInfo* pChannel = pSelf ? pSelf->ActiveChannel(pSelf->FindActivateChannelIndex(dwID)) : nullptr;
    const KChannelResourceInfo* pResource = pChannel ? pSelf->ResourceOf(*pChannel) : nullptr;
    // uSendMsgNum limits how many messages may wait, whatever their size; the check below limits
    // their bytes. Both leave the queue unchanged on refusal.
    if (!pResource || nLen <= 0 || !Buffer || pChannel->uLeftSendMsgNum >= pResource->uSendMsgNum)
        return -1;
    const size_t nRecord = kQueueRecordHeader + static_cast<size_t>(nLen);
    // Comparing with the free space relies on uBufferOffset never exceeding the buffer size, which
    // this check itself maintains. A 20-byte message needs 29 bytes with its header.
    if (nRecord > pChannel->Buffer.size() - pChannel->uBufferOffset)
        return -1;

    const uint32_t now = IR_GetCurrentTime();
    const uint32_t interval = pResource->uSendMsgInterval;
    const uint32_t elapsed = now - pChannel->uLastSendMsgTime;
    // What is left of the interval since the last send, held at 0 once it has passed, as the
    // unsigned subtraction would otherwise wrap to a huge wait.
    const uint32_t rest = interval >= elapsed ? interval - elapsed : 0;
    // Each message already queued adds one full interval. With an interval of 1000, 400 elapsed
    // and 2 queued, rest is 600 and the wait 600 + 2000 = 2600.
    const uint32_t wait = rest + interval * pChannel->uLeftSendMsgNum;

    // The due time is fixed on queueing and may wrap past the clock's end; GetChannelData compares
    // it by signed difference for that reason.
    const QueueRecordHeader header{now + wait, nLen, bSyncGM};
    char* pRecord = pChannel->Buffer.data() + pChannel->uBufferOffset;
    std::memcpy(pRecord, &header, sizeof(header));
    std::memcpy(pRecord + sizeof(header), Buffer, static_cast<size_t>(nLen));
    ++pChannel->uLeftSendMsgNum;
    pChannel->uBufferOffset += static_cast<uint32_t>(nRecord);
    return static_cast<int>(wait);
}

// Only looks at the queue: the message stays and is returned again on the next call until
// PopChannelData removes it. Channels are tried in list order, so an earlier one with a due
// message goes first.
int KUiMsgCentrePad::GetChannelData(unsigned& dwID, unsigned char& cost, char*& Buffer, int& nLen,
                                    unsigned char& bSyncGM)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return 0;
    const uint32_t now = IR_GetCurrentTime();
    for (KChannelActivateInfo& channel : pSelf->m_pActivateChannel) {
        if (channel.uLeftSendMsgNum == 0)
            continue;
        // Only the front record is examined, so messages of one channel leave in the order they
        // were queued.
        const QueueRecordHeader header = OldestRecord(channel);
        // Due when the due time is not ahead of now, on a clock that wraps.
        if (static_cast<int32_t>(now - header.uDueTime) < 0)
            continue;
        dwID = channel.nChannelID;
        cost = channel.cost;
        // Points into the channel's own buffer, behind the header, and is not a copy. Use it
        // before popping, reopening or closing the channel, as each of these moves or clears the
        // bytes.
        Buffer = channel.Buffer.data() + sizeof(header);
        nLen = header.nLength;
        bSyncGM = header.bSyncGM;
        return 1;
    }
    return 0;
}

int KUiMsgCentrePad::PopChannelData(unsigned dwID)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return 0;
    for (KChannelActivateInfo& channel : pSelf->m_pActivateChannel) {
        // A channel with an empty queue is passed over, so the header read below belongs to a real
        // record.
        if (channel.nChannelID != dwID || channel.uLeftSendMsgNum == 0)
            continue;
        const uint32_t nRecord = kQueueRecordHeader + static_cast<uint32_t>(OldestRecord(channel).nLength);
        // Source and target can overlap, which memmove allows and memcpy does not. With records of
        // 29 and 24 bytes, popping the first moves 24 bytes to the front and leaves the offset at
        // 24.
        std::memmove(channel.Buffer.data(), channel.Buffer.data() + nRecord, channel.uBufferOffset - nRecord);
        channel.uBufferOffset -= nRecord;
        std::fill(channel.Buffer.begin() + channel.uBufferOffset, channel.Buffer.end(), 0);
        // The interval for later pushes counts from this moment, when the message is taken off,
        // rather than from its planned due time. Records still queued keep the due times they were
        // given.
        channel.uLastSendMsgTime = IR_GetCurrentTime();
        --channel.uLeftSendMsgNum;
        return 1;
    }
    return 0;
}
