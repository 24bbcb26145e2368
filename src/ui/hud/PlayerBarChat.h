// The rules of a chat line that need no window: the whisper name at its start, the cut to 250 bytes, the two records
// that carry it to the server, the event that the script's add-ins hear, and what a channel costs. Engine thread only.
//
// A chat line is bytes, zeros included: it is never read as a terminated text. An encoded line may end in its link
// records:
//
// | bytes | what                                                                |
// |-------|---------------------------------------------------------------------|
// | n     | the text, with the marker 0F 27 for the item and 1F 27 for the place |
// | 136   | the item's PostMsgItem, when the text holds its marker               |
// | 76    | the place's GetMovePos, when the text holds its marker               |
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kChatNameSize = 32;
using KChatName = std::array<char, kChatNameSize>;

/// The longest line that a channel or a whisper record can carry: its length is one byte.
inline constexpr size_t kMaxSentLength = 255;
/// What fitting cuts a line down to.
inline constexpr size_t kFitLength = 250;
inline constexpr uint16_t kItemLinkMarker = 9999;
inline constexpr uint16_t kPlaceLinkMarker = 10015;

/// Where the name after the leading "/" ends in `text`. A recent name that the text spells, where blanks of any kind
/// count as one, wins over the first blank, and the longest one over a shorter one; it is copied into `pCanonical`.
int FindWhisperNameSplit(std::string_view text, std::span<const KChatName> recent, std::string* pCanonical);

/// Cuts an encoded line to kFitLength, keeping its link records whole. The text after a marker near the start gives
/// way, or else the text's start. A line whose marker lies too far back stays as it is, and may stay too long.
void ChatFitSentence(std::string& line, bool bHasItem, bool bHasPos);

/// Both are empty for a line that is empty or longer than kMaxSentLength.
std::vector<uint8_t> MakeChannelRecord(uint32_t uChannelId, uint8_t byCost, uint8_t bySyncGM, std::string_view line);
/// Also empty without a name. Only 31 bytes of the name are sent.
std::vector<uint8_t> MakeWhisperRecord(std::string_view name, std::string_view line);

/// A text as the body of a script string: quotes, backslashes, zeros and line ends are escaped.
std::string EscapeEventText(std::string_view text);
/// "Say(...)" for a whisper, "Chat(...)" for a channel, at most 1,023 bytes.
std::string MakeChatEvent(bool bWhisper, std::string_view destination, std::string_view message);

/// What a channel's cost byte asks of the player.
struct ChatCost {
    int nLevel = 0;  ///< Needed.
    int nMana = 0;   ///< Needed, of the maximum.
    int nResult = 0; ///< 0 affordable, 2 the level is too low, 3 the mana is too little.
};
/// `bExempt`: a skill or state that waives the mana.
ChatCost JudgeChatCost(uint8_t byCost, int nLevel, int nMana, int nFullMana, bool bExempt);
