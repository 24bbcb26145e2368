/*
 * Tests the table that maps attribute ids to names and back, and the expansion of description
 * patterns read from an ini file. The pattern test stores one pattern at a time and loads it again
 * before expanding it.
 */
#include "base/text/Literals.h"
#include "core/skill/KMagicDesc.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

TEST(MagicNames, LookUpBothWays)
{
    EXPECT_EQ(g_MagicID2String(magic_anti_enhancehiteffect_rate), "anti_enhancehiteffect_rate");
    EXPECT_EQ(g_MagicID2String(magic_horsetimereduce_p), "empty");
    // Ids outside the table, below or above, give the end marker's name instead of failing.
    EXPECT_EQ(g_MagicID2String(-3), "normal_end");
    EXPECT_EQ(g_MagicID2String(400), "normal_end");
    EXPECT_EQ(g_String2MagicID("lifemax_v"), 85);
    EXPECT_EQ(g_String2MagicID("empty"), 44);
    // Names are stored without the magic_ prefix, so the enum's spelling is not found.
    EXPECT_EQ(g_String2MagicID("magic_lifemax_v"), -1);
    EXPECT_EQ(g_String2MagicID(""), -1);
}

// A token is four characters: #, a kind, a value selector and a sign mode, where ~ negates. f
// divides by 18, so 36 gives 2.00. 1029 splits into 4 and 5 by 256. An unknown kind vanishes, a
// token cut short stays as text, and output ends at 255 characters.
TEST(MagicDesc, ExpandsTokens)
{
    const struct {
        std::string pattern;
        KMagicAttrib attrib;
        std::string expected;
    } cases[] = {
        {"A#d1+B#d2+C#d3-", {magic_life_v, {5, -5, 7}}, "A+5B-5C7"},
        {"#d1~ #d2~ #d3~", {magic_life_v, {5, INT32_MIN, 0}}, "-5 +2147483648 -0"},
        {"#f1 /#f2+/#f3~", {magic_life_v, {36, 9, -9}}, "2.00/+0.50/+0.50"},
        {"#dA /#d7 /#d6 /#d9 ", {magic_life_v, {1029, 0, -513}}, "4/5/-2/-1"},
        {"#s1 #s2 #x3 ", {magic_life_v, {4, 7, 1}}, std::string("Hệ Thổ Vô Hệ Nữ"_tcvn)},
        {"#l1 #k2 #m3 ", {magic_life_v, {0, 3, 99}}, std::string("Võ công vốn có???"_tcvn)},
        {"a#q1 b#d1", {magic_life_v, {1}}, "ab#d1"},
        {"#d1 ", {magic_addstealfeatureskill, {513}}, "1"},
        {"#d1 ", {magic_addstealfeatureskill, {512}}, ""},
        {std::string(250, 'x') + "#d1 ", {magic_life_v, {123456789}}, std::string(250, 'x') + "12345"},
    };
    ScratchStore store;
    KMagicDesc desc;
    EXPECT_FALSE(desc.Init());
    for (const auto& [pattern, attrib, expected] : cases) {
        store.Put(R"(\settings\magicdesc.ini)",
                  "[Descript]\n" + std::string(g_MagicID2String(attrib.nAttribType)) + "=" + pattern + "\n");
        ASSERT_TRUE(desc.Init());
        EXPECT_EQ(desc.GetDesc(attrib), expected) << pattern;
    }
    EXPECT_EQ(desc.GetDesc({magic_mana_v}), "");
}
