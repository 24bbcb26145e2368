/*
 * Checks how KUiChatPhrase stores quick phrases, saves them as script lines, numbers the emotes of
 * an ini and fills names into their placeholders. The tests on emotes start from WithEmotes, which
 * writes the ini text into the fixture's store and loads it; the tests on phrases use an object
 * that has loaded nothing.
 */
#include "ui/social/KUiChatPhrase.h"

#include "base/settings/KIniFile.h"
#include "base/text/Text.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

/// The colours of names need the colour table that windows have.
class ChatPhrase : public WindowFixture {
protected:
    KUiChatPhrase WithEmotes(int nMenu, int nPhrase);
};

KUiChatPhrase ChatPhrase::WithEmotes(int nMenu, int nPhrase)
{
    // Six different colour values, so that a converted text shows which setting it took: bytes 1 2
    // 3 stand before the speaker's name and 4 5 6 before the target's.
    std::string text = "[Main]\nMyNameColor=1,2,3\nTargetColor=4,5,6\n";
    text += "[Menu]\nCount=" + std::to_string(nMenu) + "\n";
    for (int i = 0; i < nMenu; ++i)
        text += std::to_string(i) + "_Name=menu" + std::to_string(i) + "\n" + std::to_string(i) +
                "_String=$N bows to $n\n" + std::to_string(i) + "_StringOnlyMe=$N bows to all of you here\n";
    text += "[Phrase]\nCount=" + std::to_string(nPhrase) + "\n";
    for (int i = 0; i < nPhrase; ++i)
        text += std::to_string(i) + "_String=phrase" + std::to_string(i) + "\n" + std::to_string(i) + "_Command=p" +
                std::to_string(i) + "\n";
    // The text has to be in the store before LoadEntireEmote reads it.
    m_store.Put("\\Ui\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEC\xB6\xAF\xEF\xBF\xBD\xEF\xBF\xBD.ini", text);
    KUiChatPhrase phrases;
    phrases.LoadEntireEmote();
    return phrases;
}

TEST_F(ChatPhrase, PhrasesKeepSixtyFourBytesAndRefuseMore)
{
    KUiChatPhrase phrases;
    const std::string full(64, 'x');
    // 64 bytes and the closing zero, which std::string(out) below relies on.
    char out[65];
    EXPECT_EQ(phrases.SetPhrase(3, full.data(), 64), 64);
    EXPECT_EQ(phrases.GetPhrase(3, out), 64);
    EXPECT_EQ(std::string(out), full);
    // The refused length is still returned, but the slot is emptied: the 64 bytes stored before
    // are gone too.
    EXPECT_EQ(phrases.SetPhrase(3, full.data(), 65), 65);
    EXPECT_EQ(phrases.GetPhrase(3, out), 0);
    // Slots run from 0 to 9, so 10 is the first index outside.
    EXPECT_EQ(phrases.SetPhrase(10, "a", 1), 0);
}

TEST_F(ChatPhrase, SavedPhrasesAreScriptLinesThatReadBackEveryByte)
{
    KUiChatPhrase phrases;
    // 61 bytes, within the limit of 64 although the escaped form is longer. Quote, backslash,
    // newline and byte 1 are saved as three-digit decimal escapes: \034, \092, \010 and \001.
    const std::string tricky = "say \"hi\"\\\n\x01" + std::string(50, 'z');
    phrases.SetPhrase(0, tricky.data(), static_cast<int>(tricky.size()));
    const std::string full(64, 'q');
    phrases.SetPhrase(1, full.data(), 64);
    KIniFile file;
    file.Create();
    // The ten slots take the keys 5 to 14, empty ones included, and the return value is the next
    // free key, 15.
    EXPECT_EQ(phrases.SavePrivateSetting(file, "Phrases", 5), 15);
    EXPECT_EQ(file.GetString("Phrases", "5"),
              "SetPhrase(0, \"say \\034hi\\034\\092\\010\\001" + std::string(50, 'z') + "\")");
    EXPECT_EQ(file.GetString("Phrases", "6"), "SetPhrase(1, \"" + full + "\")");
    EXPECT_EQ(file.GetString("Phrases", "14"), "SetPhrase(9, \"\")");
}

TEST_F(ChatPhrase, EmotesCountTheMenuOnesFirstAndCopyOnlyWhatFits)
{
    const KUiChatPhrase phrases = WithEmotes(2, 3);
    char out[256];
    // With two menu emotes the indexes 0 and 1 are theirs, 2 to 4 are the phrases, and 5 is past
    // the end.
    EXPECT_EQ(phrases.GetEmote(2, out, 256, 0), 7);
    EXPECT_EQ(std::string(out, 7), "phrase0");
    EXPECT_EQ(phrases.GetEmote(5, out, 256, 0), 0);
    EXPECT_EQ(phrases.GetEmote("p2", out, 256, 0), 7);
    // "menu0" needs 5 bytes. A text that does not fit is not cut short: the answer is 0 and the
    // buffer holds an empty string.
    EXPECT_EQ(phrases.GetMenuEmoteName(0, out, 4), 0);
    EXPECT_EQ(out[0], '\0');

    // The text said to nobody is longer than the other; what must fit is the one copied.
    EXPECT_EQ(phrases.GetMenuEmote(0, out, 20, 1), 0);
    // 26 is the length of the _StringOnlyMe text, which the last argument 1 selects. The 13 bytes
    // of the _String text would have fitted in 20.
    EXPECT_EQ(phrases.GetMenuEmote(0, out, 256, 1), 26);
}

TEST_F(ChatPhrase, NamesFillThePlaceholdersAfterATabAndNeverPassTheCapacity)
{
    const KUiChatPhrase phrases = WithEmotes(1, 0);
    char text[64] = "$N bows to $n, $X";
    // The text is converted in place: 17 is its length now, 64 the room it may grow into. An
    // unknown placeholder such as $X stays as it is.
    const int nLen = phrases.ConvertEmoteString(text, 17, 64, "Me", "You");
    EXPECT_EQ(std::string(text, nLen), "\t\x02\x01\x02\x03Me\x03 bows to \x02\x04\x05\x06You\x03, $X"s);

    // Room for the speaker, not for the target.
    char tight[24] = "$N hi $n";
    // The tab, the coloured speaker and " hi " take 12 bytes; the coloured target needs 12 more,
    // which passes 20, so $n is left unfilled.
    const int nTight = phrases.ConvertEmoteString(tight, 8, 20, "Me", "Someone");
    EXPECT_EQ(std::string(tight, nTight), "\t\x02\x01\x02\x03Me\x03 hi $n"s);
    EXPECT_LE(nTight, 20);
}

} // namespace
