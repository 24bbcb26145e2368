// What the player bar does with a line of chat: commands, the destination, the checks, the encoding with its links,
// the two records, the channels' send queues and what they cost, and the stored automatic reply.
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/KStrBase.h"
#include "base/text/Text.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/PlayerBarText.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/script/TextCtrlCmd.h"
#include "ui/shell/ChatFilter.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <array>
#include <cstring>

namespace {

// Takes a line of chat from the input or a script to the server. OnSend trims and remembers it,
// runs it as a command or finds its destination, asks the word filter, tells the add-ins and
// encodes it, in this order. A whisper becomes a record at once, while a channel line waits in a
// queue until DrainChannelQueues judges its cost; a game master's typed line skips that queue. The
// script's senders share the filter and the encoding but add no links. Channels and recent names
// share one index range, in which the names follow the last channel.
constexpr size_t kUsedInput = 128;
constexpr size_t kMaxReply = 500;
constexpr size_t kLineBuffer = 1024;
constexpr std::string_view kAutoReplyCommand = "/AutoReply ";
constexpr char kAutoReplyLead = 7;
constexpr uintptr_t kAutoReplySetNotice = 7;
constexpr int kSecondMs = 1000;
constexpr size_t kShortTextLength = 63;

using Centre = KUiMsgCentrePad;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsGameMaster()
{
    return g_pCoreShell && g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR, 0, 0) != 0;
}

/// "?gm" in any case opens a game master's command.
bool LooksLikeGmCommand(std::string_view message)
{
    // A fourth byte is required, so a bare "?gm" is ordinary text while "?GM x" is a command.
    // Setting bit 0x20 folds the letters to lower case.
    constexpr size_t kLeast = 4;
    return message.size() >= kLeast && message[0] == '?' && (message[1] | 0x20) == 'g' && (message[2] | 0x20) == 'm';
}

/// Faces become picture tags, within the line's buffer.
std::string ConvertFaces(std::string_view text)
{
    // The converter writes into 1,023 bytes, which are then cut to the length it returns; a
    // negative result gives an empty line.
    std::string converted(kLineBuffer - 1, '\0');
    converted.resize(std::max(FaceText::ConvertFaceText(converted, text), 0));
    return converted;
}

std::string_view AsText(const PostMsgItem& item)
{
    // The view covers the struct's raw bytes, zeros included, and must not outlive the struct.
    return {reinterpret_cast<const char*>(&item), sizeof(item)};
}

std::string_view AsText(const GetMovePos& place)
{
    return {reinterpret_cast<const char*>(&place), sizeof(place)};
}

void ShowFormatted(std::string_view key, int nValue)
{
    ShowPlayerBarMessage(FormatTextLimited(kShortTextLength, PlayerBarText(key), nValue));
}

} // namespace

/// Where a line goes.
struct KUiPlayerBar::Destination {
    bool bWhisper = false;
    // A channel when below the channel count, a recent name from there on, or -1 for none.
    int nIndex = -1;
    std::string name; ///< The addressee, or the channel's title.
    std::string message;
};

// ---- The input line

void KUiPlayerBar::OnSend(bool bDirectSend)
{
    std::string text = m_InputEdit.GetTrimmedText();
    if (text.empty())
        return;
    // Cut before anything else looks at the line, so the history, the commands and the sent text
    // agree.
    if (text.size() > kUsedInput)
        text.resize(kUsedInput);
    // Tested ahead of RememberLine, so setting a reply leaves no entry in the history, and ahead
    // of the name search, which would take it for a whisper to "AutoReply".
    if (text.starts_with(kAutoReplyCommand) && text.size() > kAutoReplyCommand.size()) {
        SetAutoReply(std::string_view(text).substr(kAutoReplyCommand.size()));
        m_InputEdit.ClearText();
        return;
    }
    RememberLine(text);

    std::string canonical;
    // The comma expression runs the search only for canonical, which is filled when the text
    // spells a recent name. With "Ann" among them, "/Ann hi" gives "Ann" and skips the command
    // test.
    const bool bRecentName =
        text.starts_with('/') &&
        (FindWhisperNameSplit(text, {m_RecentPlayerName.data(), size_t(m_nRecentPlayerName)}, &canonical),
         !canonical.empty());
    // A recent whisper name is chosen by other players, and must not run as a command of the same name.
    if (!bDirectSend && !bRecentName && TextMsgFilter(text)) {
        m_InputEdit.ClearText();
        return;
    }
    if (!g_pCoreShell)
        return;
    // The check comes before the encoding, so that the filter and the add-ins see the typed words
    // and not tags, markers or record bytes.
    const std::optional<Destination> destination = FindDestination(text, canonical);
    if (!destination || !PassesHook(*destination, destination->message))
        return;
    const std::string line = EncodeLine(destination->message, true);
    // The records carry one length byte; a line that the fit could not shorten enough stays in the input.
    if (line.size() > kMaxSentLength)
        return;
    // Each keeps the input when it refuses.
    if (destination->bWhisper)
        SendWhisper(*destination, line);
    else
        SendOnChannel(*destination, line);
}

void KUiPlayerBar::RememberLine(std::string_view text)
{
    // The history is a ring: after the last slot the index returns to 0, and the oldest line is
    // overwritten.
    m_RecentMsg[m_cLatestMsgIndex] = text;
    m_cPreMsgCounter = 0;
    m_cLatestMsgIndex = static_cast<int8_t>((m_cLatestMsgIndex + 1) % kRecentMsgCount);
}

void KUiPlayerBar::SetAutoReply(std::string_view text)
{
    // The cut follows the encoding, which can change the length. The lead byte comes on top, so at
    // most 501 bytes are stored.
    std::string encoded = ConvertFaces(text);
    TEncodeText(encoded);
    if (encoded.size() > kMaxReply)
        encoded.resize(kMaxReply);
    m_AutoReplyMsg = kAutoReplyLead + encoded;
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kAutoReplySetNotice, 0);
}

// "/name message" is a whisper and "&title message" a channel line. Any other text, and a prefix
// with no name behind it, goes to the current channel, or to the first ch_Screen channel when
// m_nCurChannel is not a channel's index.
std::optional<KUiPlayerBar::Destination> KUiPlayerBar::FindDestination(std::string_view text,
                                                                       const std::string& canonical) const
{
    const int nChannels = ChannelCount();
    Destination destination;
    size_t nMessageAt = 0;
    if (text.starts_with('/')) {
        const int nSplit =
            FindWhisperNameSplit(text, {m_RecentPlayerName.data(), size_t(m_nRecentPlayerName)}, nullptr);
        // The split counts from the "/", so the name has nSplit - 1 bytes: "/Ann hi" splits at 4,
        // which gives "Ann" and a message from 5. Without a blank at the split the message is
        // empty.
        const bool bSeparated = nSplit < static_cast<int>(text.size()) && IsBlank(text[nSplit]);
        nMessageAt = bSeparated ? nSplit + 1 : text.size();
        destination.name = canonical.empty()
                               ? std::string(text.substr(1, std::min<size_t>(nSplit - 1, kChatNameSize - 1)))
                               : canonical;
        destination.bWhisper = !destination.name.empty();
    } else if (text.starts_with('&')) {
        // A missing blank becomes the text's end. "&Team hi" finds 5, which leaves 4 bytes for the
        // title and starts the message at 6.
        const size_t nBlank = std::min(text.find_first_of(" \t", 1), text.size());
        nMessageAt = nBlank == text.size() ? nBlank : nBlank + 1;
        destination.name = text.substr(1, std::min(nBlank - 1, kChatNameSize - 1));
        destination.nIndex = Centre::GetChannelIndex(destination.name);
        if (destination.nIndex < 0) {
            // A channel's title wins over a recent name. With 6 channels, the name in slot 2 gets
            // index 8. The first empty slot ends the search.
            for (int i = 0; i < m_nRecentPlayerName && m_RecentPlayerName[i][0]; ++i) {
                if (FieldText(m_RecentPlayerName[i]) == destination.name) {
                    destination.nIndex = nChannels + i;
                    break;
                }
            }
        }
    }
    if (!destination.bWhisper && destination.name.empty()) {
        if (m_nCurChannel >= 0 && m_nCurChannel < nChannels) {
            destination.nIndex = m_nCurChannel;
            // The title can be null, which a std::string cannot be assigned from.
            destination.name = Centre::GetChannelTitle(m_nCurChannel) ? Centre::GetChannelTitle(m_nCurChannel) : "";
        } else {
            destination.nIndex = -1;
            for (int i = 0; i < nChannels; ++i) {
                if (Centre::IsChannelType(i, Centre::ch_Screen)) {
                    destination.nIndex = i;
                    destination.name = Centre::GetChannelTitle(i) ? Centre::GetChannelTitle(i) : "";
                    break;
                }
            }
        }
    }
    destination.message = text.substr(std::min(nMessageAt, text.size()));
    return destination;
}

/// The add-ins hear every line. What they answer cannot tell that one of them took it, so the line goes on.
bool KUiPlayerBar::PassesHook(const Destination& destination, std::string_view message) const
{
    // A game master's command may go out as a whisper or on a ch_GM channel. Anywhere else it is
    // refused without a notice and stays in the input.
    if (!destination.bWhisper && !Centre::IsChannelType(destination.nIndex, Centre::ch_GM) &&
        LooksLikeGmCommand(message))
        return false;
    if (!g_ChatFilter.IsTextPass(message)) {
        ShowPlayerBarMessage(PlayerBarText("BadWord"));
        return false;
    }
    g_UiBase.NotifyEvent(MakeChatEvent(destination.bWhisper, destination.name, message));
    return true;
}

// The steps depend on their order. The item's name gives way to its marker before TEncodeText, and
// its record is appended afterwards, so the record's bytes are not encoded. The place is looked
// for in the encoded text, and its record comes after the item's. Only the first occurrence of
// each becomes a link.
std::string KUiPlayerBar::EncodeLine(std::string_view message, bool bWithPlace) const
{
    std::string line = ConvertFaces(message);
    bool bHasItem = false;
    if (const size_t at = m_ItemName.empty() ? std::string::npos : line.find(m_ItemName); at != std::string::npos) {
        // The marker 9999 is 0x270F, stored low byte first as 0F 27; the place's 10015 is 0x271F
        // and becomes 1F 27.
        line.replace(at, m_ItemName.size(), "\x0F\x27");
        TEncodeText(line);
        // Worked on as a copy, so that another name holds for this line only and the stored item
        // keeps its own.
        PostMsgItem item = m_PostMsgItemInfo;
        // A game master may show an item under another name: "#name" opens the line.
        if (line.starts_with('#') && IsGameMaster()) {
            // "#Sword for sale" has its blank at 6 and yields the 5 bytes "Sword"; without a blank
            // the word runs to the line's end. An empty word, or one of 32 bytes or more, leaves
            // the item's name alone. The word is a view into the line, so it must be used before
            // the record is appended.
            const size_t nEnd = line.find(' ', 1);
            const std::string_view word = std::string_view(line).substr(1, nEnd == std::string::npos ? nEnd : nEnd - 1);
            if (!word.empty() && word.size() < kChatNameSize)
                SetField(item.szName, word);
        }
        line += AsText(item);
        bHasItem = true;
    } else {
        TEncodeText(line);
    }
    bool bHasPos = false;
    if (bWithPlace && !m_PosText.empty()) {
        // Only in the text: the item's record is no place for it.
        const size_t nText = line.size() - (bHasItem ? sizeof(PostMsgItem) : 0);
        // With an item, a line of 170 bytes has only 34 bytes of text to search, as 136 are the
        // record.
        if (const size_t at = std::string_view(line).substr(0, nText).find(m_PosText); at != std::string::npos) {
            line.replace(at, m_PosText.size(), "\x1F\x27");
            line += AsText(m_PosMsgMove);
            bHasPos = true;
        }
    }
    ChatFitSentence(line, bHasItem, bHasPos);
    return line;
}

bool KUiPlayerBar::SendWhisper(const Destination& destination, std::string_view line)
{
    // A whisper to oneself is refused, and the line stays in the input.
    if (destination.name == m_szSelfName)
        return false;
    // An empty line sends no record, yet the steps below still make the name recent and turn the
    // input to it, so a name alone can open a whisper.
    OnSendSomeoneMessage(destination.name, line);
    const int nIndex = AddRecentPlayer(destination.name);
    if (nIndex == -1)
        return false;
    m_InputEdit.ClearText();
    InputCurrentChannel(nIndex, true);
    return true;
}

bool KUiPlayerBar::SendOnChannel(const Destination& destination, std::string_view line)
{
    if (Centre::GetChannelCount() == 0)
        Centre::EnsureChannels();
    // An index without an id falls back to the first channel, which is why the channels are set up
    // before the lookup.
    uint32_t uId = Centre::GetChannelID(destination.nIndex);
    if (uId == Centre::kNoChannelId && Centre::GetChannelCount() > 0)
        uId = Centre::GetChannelID(0);
    if (uId == Centre::kNoChannelId)
        return false;
    Centre::CheckChannel(destination.nIndex, true);
    // A game master's line goes out at once, without the queue's wait and without a look at
    // whether its cost can be paid.
    if (IsGameMaster())
        OnDirectSendChannelMessage(uId, Centre::GetChannelCost(uId), line, 1);
    else
        OnSendChannelMessage(uId, line, 1);
    m_InputEdit.ClearText();
    InputCurrentChannel(destination.nIndex, true);
    return true;
}

// ---- The records

void KUiPlayerBar::OnDirectSendChannelMessage(uint32_t uChannelId, uint8_t byCost, std::string_view line,
                                              uint8_t bySyncGM)
{
    if (line.empty() || uChannelId == Centre::kNoChannelId || !g_pCoreShell)
        return;
    if (const std::vector<uint8_t> record = MakeChannelRecord(uChannelId, byCost, bySyncGM, line); !record.empty())
        g_pCoreShell->SendNewDataToServer(record);
}

void KUiPlayerBar::OnSendSomeoneMessage(std::string_view name, std::string_view line)
{
    if (name.empty() || line.empty() || !g_pCoreShell || !m_pSelf)
        return;
    if (const std::vector<uint8_t> record = MakeWhisperRecord(name, line); !record.empty())
        g_pCoreShell->SendNewDataToServer(record);
}

// ---- The queues

void KUiPlayerBar::OnSendChannelMessage(uint32_t uChannelId, std::string_view line, uint8_t bySyncGM)
{
    // The queue's record cannot carry more either, and what it keeps goes out as it is.
    if (uChannelId == Centre::kNoChannelId || line.empty() || line.size() > kMaxSentLength)
        return;
    // A negative wait is a refusal and 0 needs no notice. A positive one is in milliseconds and is
    // rounded up: 1,500 shows as 2 seconds.
    const int nWait = Centre::PushChannelData(uChannelId, line.data(), static_cast<int>(line.size()), bySyncGM);
    if (nWait < 0)
        ShowPlayerBarMessage(PlayerBarText("ChannelBusy"));
    else if (nWait > 0)
        ShowFormatted("ChannelDelay", (nWait + kSecondMs - 1) / kSecondMs);
}

void KUiPlayerBar::DrainChannelQueues()
{
    if (!g_pCoreShell)
        return;
    KUiPlayerRuntimeInfo info;
    g_pCoreShell->GetGameData(GDI_PLAYER_RT_INFO, ParamOf(info), 0);
    const int nMana = std::max(info.nMana, 0);
    const int nFullMana = std::max(info.nManaFull, 0);
    const int nLevel = static_cast<int>(g_pCoreShell->GetGameData(GDI_GET_NPC_LEVEL, 0, 0));
    const bool bExempt = g_pCoreShell->GetGameData(GDI_CHECKSKILL_REDUCEMANA, 0, 0) != 0;

    uint32_t uId = 0;
    uint8_t byCost = 0;
    char* pText = nullptr;
    int nLength = 0;
    uint8_t bySyncGM = 0;
    // A line leaves the queue whatever the verdict: one that the player cannot afford is dropped
    // with a notice, not kept for later. pText is used before PopChannelData, as no copy is made
    // here. The notice stays empty for an affordable line that takes no mana.
    while (Centre::GetChannelData(uId, byCost, pText, nLength, bySyncGM)) {
        const ChatCost cost = JudgeChatCost(byCost, nLevel, nMana, nFullMana, bExempt);
        std::string notice;
        if (cost.nResult == 2) {
            notice = FormatTextLimited(kShortTextLength, PlayerBarText("NeedLevel"), cost.nLevel);
        } else if (cost.nResult == 3) {
            notice = FormatTextLimited(kShortTextLength, PlayerBarText("NeedMana"), cost.nMana);
        } else {
            OnDirectSendChannelMessage(uId, byCost, {pText, size_t(std::max(nLength, 0))}, bySyncGM);
            if (cost.nMana >= 1)
                notice = FormatTextLimited(kShortTextLength, PlayerBarText("UseMana"), cost.nMana);
        }
        Centre::PopChannelData(uId);
        ShowPlayerBarMessage(notice);
    }
    ShowFocusAffordability(nMana, nFullMana, nLevel);
}

// Expects g_pCoreShell to be set, which DrainChannelQueues has checked. The colour changes only
// while the input has the focus and a channel is current; on a recent name it stays as it was.
void KUiPlayerBar::ShowFocusAffordability(int nMana, int nFullMana, int nLevel)
{
    if (Wnd_GetFocusWnd() != &m_InputEdit || m_nCurChannel < 0 || m_nCurChannel >= ChannelCount())
        return;
    const uint8_t byCost = Centre::GetChannelCost(Centre::GetChannelID(m_nCurChannel));
    const bool bExempt = g_pCoreShell->GetGameData(GDI_CHECKSKILL_REDUCEMANA, 0, 0) != 0;
    const bool bAffordable = JudgeChatCost(byCost, nLevel, nMana, nFullMana, bExempt).nResult == 0;
    m_InputEdit.m_FocusBkColor = bAffordable ? m_uCanFocusColor : m_uNotCanFocusColor;
}

// The outputs tell what is needed, not what is lacking. Result 2 fills only the level, result 3
// only the mana, and result 0 gives the mana that the line takes. Money is always 0.
int KUiPlayerBar::IsHasCost(uint8_t byCost, int /*nMoney*/, int nLevel, int nMana, int nFullMana, int& nUseMoney,
                            int& nUseLevel, int& nUseMana) const
{
    const bool bExempt = g_pCoreShell && g_pCoreShell->GetGameData(GDI_CHECKSKILL_REDUCEMANA, 0, 0) != 0;
    const ChatCost cost = JudgeChatCost(byCost, nLevel, nMana, nFullMana, bExempt);
    nUseMoney = 0;
    nUseLevel = cost.nResult == 2 ? cost.nLevel : 0;
    nUseMana = cost.nResult == 2 ? 0 : cost.nMana;
    return cost.nResult;
}

// ---- Other senders

int KUiPlayerBar::IsCanSendMessage(std::string_view line, std::string_view destination, int nChannelID)
{
    // A refusal shows no notice, unlike in PassesHook. A negative channel turns the event into a
    // whisper's, which is how SayTo calls it.
    if (line.empty() || !g_ChatFilter.IsTextPass(line))
        return 0;
    if (m_pSelf)
        g_UiBase.NotifyEvent(MakeChatEvent(nChannelID < 0, destination, line));
    return 1;
}

void KUiPlayerBar::Pri_AutoSendTalkMsg(uint32_t uChannelId, std::string_view text)
{
    // Only the place link is turned off; the item's name in the text still becomes a link.
    const std::string line = EncodeLine(text, false);
    if (uChannelId != Centre::kNoChannelId)
        OnSendChannelMessage(uChannelId, line, 1);
}

void KUiPlayerBar::AutoReply(std::string_view name)
{
    // An empty stored text means that the automatic reply is off. SetAutoReply has already encoded
    // it, so it is sent as it is.
    if (!m_AutoReplyMsg.empty() && !name.empty())
        OnSendSomeoneMessage(name, m_AutoReplyMsg);
}

void KUiPlayerBar::CancelAutoReply()
{
    m_AutoReplyMsg.clear();
}

void KUiPlayerBar::ReplaceSpecialName(char* szDest, unsigned long nDestSize, std::string_view szSrc)
{
    Centre::ReplaceChannelName(szDest, nDestSize, szSrc);
}

// ---- Names put into the input

void KUiPlayerBar::InputNameMsg(bool bChannel, std::string_view name, bool bFocus, bool bCommunicate,
                                std::string_view insertChannel)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // The focus comes before the check of the name, which lets FocusWindow pass an empty name just
    // to reach the input.
    if (bFocus)
        Wnd_SetFocusWnd(&pSelf->m_InputEdit);
    if (name.empty())
        return;
    // With bChannel the name is only remembered, and the input's text stays.
    AddRecentPlayer(name);
    if (bChannel)
        return;
    constexpr size_t kMaxInput = 511, kMaxName = 510;
    const std::string old = pSelf->m_InputEdit.GetText().substr(0, kMaxInput);
    std::string_view rest = old;
    bool bPrefixed = false;
    std::string word;
    // A leading name is replaced and the text behind it kept: for Bob, "/Ann hi" becomes "/Bob hi"
    // and a bare "/Ann" becomes "/Bob ". A plain "hi" gets the prefix put in front and becomes
    // "/Bob hi" as well.
    if (old.starts_with('/') || (old.starts_with('#') && bCommunicate)) {
        const auto recent = std::span(pSelf->m_RecentPlayerName).first(pSelf->m_nRecentPlayerName);
        const size_t nSplit = FindWhisperNameSplit(old, recent, nullptr);
        if (nSplit < old.size() && IsBlank(old[nSplit])) {
            word = old.substr(1, nSplit - 1);
            const size_t nRest = old.find_first_not_of(" \t", nSplit);
            rest = nRest == std::string::npos ? std::string_view() : std::string_view(old).substr(nRest);
            bPrefixed = true;
        } else if (nSplit >= old.size() || old[nSplit] == '\0') {
            word = old.substr(1);
            rest = {};
            bPrefixed = true;
        }
    }
    std::string text;
    // When the first word is a command or an alias, the name becomes its argument instead: if
    // "cmd" is one, "/cmd" turns into "/cmd Bob".
    if (bPrefixed && (KShortcutKeyCentre::FindCommand(word) >= 0 || KShortcutKeyCentre::IsFunctionAlias(word))) {
        text = old + ' ' + std::string(name);
    } else {
        text = bCommunicate ? '#' : '/';
        text += name.substr(0, kMaxName);
        text += ' ';
        // Only the first byte of insertChannel goes in, right before the kept text.
        if (bCommunicate && !insertChannel.empty())
            text += insertChannel.front();
        text += bPrefixed ? rest : std::string_view(old);
    }
    pSelf->m_InputEdit.SetText(std::string_view(text).substr(0, kMaxInput));
}

void KUiPlayerBar::InputNameAdvance(std::string_view name)
{
    // A visible string dialog takes the name ahead of the chat input.
    if (KUiGetString::GetIfVisible())
        KUiGetString::InputName(name);
    else
        InputNameMsg(false, name, true);
}

int KUiPlayerBar::IsInputing()
{
    return m_pSelf && Wnd_GetFocusWnd() == &m_pSelf->m_InputEdit ? 1 : 0;
}

// ---- The script

void KUiPlayerBar::FocusWindow(std::string_view window)
{
    if (g_EqualsNoCase(window, "commandline"))
        InputNameMsg(false, {}, true);
}

/// Faces and tags are encoded as the bar's own lines are, without the links.
void KUiPlayerBar::SayTo(std::string_view name, std::string_view message)
{
    // IsCanSendMessage stands last because it tells the add-ins, which would otherwise hear a line
    // that its name already rules out.
    if (name.empty() || name == m_szSelfName || !IsCanSendMessage(message, name, -1))
        return;
    std::string line = ConvertFaces(message);
    TEncodeText(line);
    OnSendSomeoneMessage(name, line);
}

void KUiPlayerBar::ChatOn(std::string_view channel, std::string_view message)
{
    if (channel.empty())
        return;
    const int nIndex = Centre::GetChannelIndex(channel);
    const uint32_t uId = Centre::GetChannelID(nIndex);
    // There is no fallback to the first channel as in SendOnChannel: a channel without an id sends
    // nothing, and the add-ins hear nothing.
    if (uId == Centre::kNoChannelId || !IsCanSendMessage(message, channel, nIndex))
        return;
    std::string line = ConvertFaces(message);
    TEncodeText(line);
    Centre::CheckChannel(nIndex, true);
    OnSendChannelMessage(uId, line, 1);
}

void KUiPlayerBar::SayPhrase(int nPhrase)
{
    std::array<char, KUiChatPhrase::kPhraseSize + 1> phrase{};
    const int nLen = g_UiChatPhrase.GetPhrase(nPhrase, phrase.data());
    int nIndex = -1;
    for (int i = 0; i < Centre::GetChannelCount() && nIndex < 0; ++i) {
        if (Centre::IsChannelType(i, Centre::ch_Screen))
            nIndex = i;
    }
    const uint32_t uId = Centre::GetChannelID(nIndex);
    // A negative length counts as an empty phrase, which the check below refuses.
    const std::string_view message(phrase.data(), static_cast<size_t>(std::max(nLen, 0)));
    const char* pTitle = Centre::GetChannelTitle(nIndex);
    if (message.empty() || uId == Centre::kNoChannelId ||
        !IsCanSendMessage(message, pTitle ? pTitle : std::string_view(), nIndex))
        return;
    std::string line = ConvertFaces(message);
    TEncodeText(line);
    OnSendChannelMessage(uId, line, 1);
}

void KUiPlayerBar::ShowSomeoneMessage(std::string_view name, std::string_view message)
{
    if (name.empty())
        return;
    std::string line = ConvertFaces(message);
    TEncodeText(line);
    // The length is passed as an unsigned short; without the limit, 65,536 bytes would be
    // announced as 0.
    Centre::ShowSomeoneMessage(name, line.data(), static_cast<unsigned short>(std::min<size_t>(line.size(), 0xFFFF)));
}

std::string_view KUiPlayerBar::GetCurrentChannelName()
{
    const int nIndex = GetCurChannel();
    // From the channel count on, an index stands for a recent name, which GetCurrentWhisperName
    // returns instead.
    if (nIndex < 0 || nIndex >= Centre::GetChannelCount())
        return {};
    const char* pTitle = Centre::GetChannelTitle(nIndex);
    return pTitle ? pTitle : std::string_view();
}

std::string_view KUiPlayerBar::GetCurrentWhisperName()
{
    const int nIndex = GetCurChannel();
    return nIndex < Centre::GetChannelCount() ? std::string_view() : GetRecentPlayerName(nIndex);
}

void KUiPlayerBar::Replay(std::string_view command)
{
    // The position of each word is the kind that Rec takes, so the order is fixed: rec is 0 and
    // starts, endrec is 1 and saves, pauserec is 2 and pauses.
    constexpr std::array<std::string_view, 3> kCommands = {"rec", "endrec", "pauserec"};
    for (size_t i = 0; i < kCommands.size(); ++i) {
        // The lengths must match too, so "record" does not pass for "rec". Only the script's word
        // is folded to lower case, so the table has to stay in it.
        if (std::ranges::equal(command, kCommands[i], [](char a, char b) { return (a | 0x20) == b; }))
            Rec(static_cast<int>(i));
    }
}
