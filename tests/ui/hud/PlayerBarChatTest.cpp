/*
 * Checks the chat's helper functions on plain values, with no window or game running: where a
 * whisper's name ends, how a line with an item is shortened, the bytes of both chat records, the
 * script text made for a chat event, and what a channel asks of a player. Expected bytes and sizes
 * are written out in full, so a change to a record's layout shows here first.
 */
#include "ui/hud/PlayerBarChat.h"

#include "base/text/FixedField.h"

#include <gmock/gmock.h>

using testing::ElementsAreArray;

namespace {

std::vector<KChatName> Names(std::initializer_list<std::string_view> names)
{
    std::vector<KChatName> stored;
    for (const std::string_view name : names) {
        stored.emplace_back();
        SetField(stored.back(), name);
    }
    return stored;
}

// The split counts the bytes up to the name's end, the slash included: "/Lan Anh" gives 1 + 7 = 8.
// A recent name matches only as a whole, ended by a blank, a tab or the line's end, so "/Lanh"
// does not match "Lan".
TEST(WhisperNameSplit, ARecentNameWinsOverTheFirstBlankAndTheLongestOverItsFirstWord)
{
    // Role names store a blank as 0xD9; the typed line has an ordinary one.
    const std::string lanAnh = std::string("Lan") + '\xD9' + "Anh";
    const auto recent = Names({"Lan", lanAnh, "Minh"});
    struct Case {
        std::string_view line;
        int nSplit;
        std::string_view canonical;
    } const cases[] = {
        {"/Lan Anh hi", 8, lanAnh},
        {"/Lan hi", 4, "Lan"},
        {"/Lan", 4, "Lan"},
        {"/Minh\thi", 5, "Minh"},
        {"/Lanh hi", 5, ""}, // not a recent name: up to the blank
        {"/Nobody", 7, ""},  // no blank at all
        {"/", 1, ""},
    };
    for (const Case& c : cases) {
        // New for each case, so that an empty result cannot be a leftover from the case before.
        std::string canonical;
        EXPECT_EQ(FindWhisperNameSplit(c.line, recent, &canonical), c.nSplit) << c.line;
        EXPECT_EQ(canonical, c.canonical) << c.line;
    }
}

/// 130 bytes of text with the item's marker at `nMarker`, then the 136 bytes of its record.
std::string LineWithItem(size_t nMarker)
{
    std::string text(130, 'a');
    // The running alphabet makes a shift visible: text moved by 16 bytes no longer equals itself,
    // as it would with one repeated letter.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('A' + i % 26);
    // Replaces two letters and inserts none, so the text stays at 130 bytes and the line at 266.
    text.replace(nMarker, 2, "\x0F\x27");
    return text + std::string(136, '\x5A');
}

TEST(ChatFit, AnItemLineGivesWayAfterAnEarlyMarkerElseAtItsStart)
{
    const std::string early = LineWithItem(4);
    std::string line = early;
    // 266 bytes must come down to 250, so 16 go. With the marker at 4 and 5, bytes 0 to 5 stay and
    // 6 to 21 are cut. The record at the end must remain whole.
    ChatFitSentence(line, true, false);
    ASSERT_EQ(line.size(), 250u);
    EXPECT_EQ(line.substr(0, 6), early.substr(0, 6));
    EXPECT_EQ(line.substr(6, 108), early.substr(22, 108)) << "16 bytes behind the marker went";
    EXPECT_EQ(line.substr(114), std::string(136, '\x5A'));

    const std::string late = LineWithItem(60);
    line = late;
    ChatFitSentence(line, true, false);
    ASSERT_EQ(line.size(), 250u);
    // With the marker at 60 the cut takes the line's first 16 bytes, and the marker moves to 44.
    EXPECT_EQ(line.substr(0, 114), late.substr(16, 114));
    EXPECT_EQ(line.substr(114), std::string(136, '\x5A'));

    std::string plain(300, 'x');
    ChatFitSentence(plain, false, false);
    EXPECT_EQ(plain.size(), 300u) << "without a record nothing is cut";
}

TEST(ChatRecords, WhisperAndChannelLinesHaveTheirHeadersAndOnlyOneLengthByte)
{
    // The explicit length keeps the zero byte inside the text, which must not end it.
    const std::string line("hi\0x", 4);
    const std::vector<uint8_t> whisper = MakeWhisperRecord("Lan", line);
    // The record has 43 + 4 = 47 bytes. The first length, 46, leaves out the leading byte; the
    // second, 43, leaves out the first four.
    std::vector<uint8_t> expected = {251, 46, 0, 32, 43, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'L', 'a', 'n'};
    // Fills the name's 32-byte field, bytes 10 to 41, with zeros; the text's length follows at 42.
    expected.resize(42);
    expected.push_back(4);
    expected.insert(expected.end(), {'h', 'i', 0, 'x'});
    EXPECT_THAT(whisper, ElementsAreArray(expected));

    // Here 17 bytes precede the text, so the lengths are 20 and 17. The channel's id is stored low
    // byte first.
    const std::vector<uint8_t> channel = {251, 20, 0, 33, 17, 0, 1, 0, 0, 0, 1, 4, 3, 2, 1, 3, 4, 'h', 'i', 0, 'x'};
    EXPECT_THAT(MakeChannelRecord(0x01020304, 3, 1, line), ElementsAreArray(channel));

    EXPECT_TRUE(MakeWhisperRecord(std::string(40, 'n'), line).size() == 43 + 4) << "the name is cut to 31 bytes";
    EXPECT_EQ(MakeWhisperRecord("Lan", std::string(255, 'a')).size(), 43u + 255);
    // One byte holds the text's length, so 255 is the most. A longer text gives an empty record
    // rather than a cut one, and so does an empty name.
    EXPECT_TRUE(MakeWhisperRecord("Lan", std::string(256, 'a')).empty());
    EXPECT_TRUE(MakeChannelRecord(1, 0, 1, std::string(256, 'a')).empty());
    EXPECT_TRUE(MakeWhisperRecord({}, line).empty());
}

TEST(ChatEvent, QuotesBackslashesZerosAndLineEndsCannotLeaveTheirString)
{
    EXPECT_EQ(MakeChatEvent(true, "Lan", "hi"), R"(Say("Lan", "hi"))");
    // The zero is written with three digits, so that a digit after it in the text could not join
    // the escape. The length of 19 counts the raw zero too.
    EXPECT_EQ(MakeChatEvent(false, "Kênh", std::string("a\"), Exit() --\\\n\r\0b", 19)),
              R"(Chat("Kênh", "a\"), Exit() --\\\n\r\000b"))");
    // The whole event is held to 1023 characters, the call around the text included.
    EXPECT_EQ(MakeChatEvent(true, "x", std::string(2000, 'a')).size(), 1023u);
}

TEST(ChatCost, LevelThenManaUnlessWaived)
{
    struct Case {
        uint8_t byCost;
        int nLevel, nMana, nFullMana;
        bool bExempt;
        ChatCost expected;
    } const cases[] = {
        {2, 25, 1000, 1000, false, {30, 800, 2}},
        {1, 90, 50, 1000, false, {0, 100, 3}},
        {1, 90, 50, 1000, true, {0, 100, 0}},
        {3, 20, 200, 1000, false, {20, 200, 0}},
        {0, 1, 0, 1000, false, {0, 0, 0}},
        // 80 % of the largest pools does not fit 32 bits on the way.
        {2, 90, 0, 2'000'000'000, false, {30, 1'600'000'000, 3}},
    };
    for (const Case& c : cases) {
        const ChatCost cost = JudgeChatCost(c.byCost, c.nLevel, c.nMana, c.nFullMana, c.bExempt);
        EXPECT_EQ(cost.nLevel, c.expected.nLevel) << int{c.byCost};
        EXPECT_EQ(cost.nMana, c.expected.nMana) << int{c.byCost};
        EXPECT_EQ(cost.nResult, c.expected.nResult) << int{c.byCost};
    }
}

} // namespace
