/*
 * Checks which texts the chat filter refuses, given a list of banned entries and a list of allowed
 * phrases in a scratch store. Both files must be in the store before Initialize reads them.
 */
#include "ui/shell/ChatFilter.h"

#include "base/text/Literals.h"
#include "host/device/Log.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatFilter, RefusesWholeWordsAndPhrasesOutsideAllowedOnes)
{
    ScratchStore store;
    store.Put(R"(\settings\chatf.flt)",
              "abc\r\n\r\n  # note\nBad  Deal\nx-abcd-long\nbcd\nq.q\n" + std::string("ngốc"_tcvn));
    store.Put(R"(\settings\chatf_white.flt)", "abc song\n");
    CChatFilter filter;
    ASSERT_TRUE(filter.Initialize());

    // "x-abc" and "x-abcd" end inside a longer word of the list, so only its failure links can decide.
    for (const char* text : {"abc", "xx ABC yy", "abc!", "a verybad \t\ndealer", "x-abc", "aq.qa", "abc song abc"})
        EXPECT_FALSE(filter.IsTextPass(text)) << text;
    // A single word counts only when it stands alone, so "xabc" passes, while "bad deal" is found
    // even inside "verybad dealer". The allowed "abc song" covers its own abc and no later one.
    for (const char* text : {"", "   ", "abcd", "xabc", "abc1", "x-abcd", "the ABC  song", "# note", "bad*deal"})
        EXPECT_TRUE(filter.IsTextPass(text)) << text;
    EXPECT_FALSE(filter.IsTextPass("đồ ngốc"_tcvn));
    EXPECT_TRUE(filter.IsTextPass("abcố"_tcvn));
}

TEST(ChatFilter, WithoutItsListSaysSoAndPassesEverything)
{
    ScratchStore store;
    CChatFilter filter;
    EXPECT_FALSE(filter.Initialize());
    EXPECT_EQ(host::ShownMessageBoxes().back().text, "Chat filter file not found");
    EXPECT_TRUE(filter.IsTextPass("abc"));
}

} // namespace
