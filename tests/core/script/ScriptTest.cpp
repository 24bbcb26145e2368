/*
 * Loads Lua scripts named in a list file from a scratch store and checks which are registered and
 * what the functions offered to them return. The list is read by g_InitClientScript, and a script
 * is then found by the id made from its path. The number functions are tested through real
 * scripts, rewritten and loaded again for each case.
 */
#include "base/file/KFilePath.h"
#include "base/script/KLuaScript.h"
#include "core/script/ScriptRegistry.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kList = R"(\script\list.txt)";

TEST(ScriptRegistry, SkipsWhatFailsAndStopsAtAnEmptyLine)
{
    ScratchStore store;
    store.Put(R"(\bad.lua)", "function (");
    store.Put(R"(\good.lua)", "x = 1");
    store.Put(R"(\late.lua)", "x = 2");
    // The broken script is passed over and loading goes on, but the empty line ends the list, so
    // late.lua is not reached.
    store.Put(kList, "\\bad.lua\r\n\\good.lua\r\n\r\n\\late.lua\r\n");
    g_InitClientScript(kList);

    EXPECT_EQ(g_GetScript(g_FileName2Id(R"(\bad.lua)")), nullptr);
    EXPECT_NE(g_GetScript(g_FileName2Id(R"(\good.lua)")), nullptr);
    EXPECT_EQ(g_GetScript(g_FileName2Id(R"(\late.lua)")), nullptr);
}

TEST(ScriptFunctions, PackAndUnpackNumbers)
{
    // Bits, bytes and words are counted from the top, starting at 1, so bit 32 is the lowest.
    // SetByte keeps the low eight bits of 511, giving FF000000. Cells skip the leading tenth
    // digit: in 1234567890 the first pair is 23. Setting a digit of 2000000000 to 5 would
    // overflow, and the value stays as it was.
    const std::pair<const char*, double> cases[] = {
        {"GetBit(1, 32)", 1},
        {"GetBit(-1, 33)", 0},
        {"SetBit(0, 1, 2)", -2147483648.0},
        {"SetByte(0, 1, 511)", -16777216},
        {"GetWord(-1, 1)", 65535},
        {"Set2Cell(1234567890, 1, 99)", 1994567890},
        {"Get2Cell(1234567890, 4)", 89},
        {"Get2Cell(1234567890, 5)", 0},
        {"Set1Cell(2000000000, 1, 5)", 2000000000},
        {"Set3Cell(0, 1, -1234)", 234000000},
        {"Get5Cell(123456789, 1)", 12345},
        {"Get5Cell(123456789, 2)", 56789},
        {"Get6Cell(123456789, 2)", 456789},
        {"Number2u(-5)", 0},
        {"Number2d(3.9)", 3},
        {"Included", 7},
    };
    ScratchStore store;
    store.Put(R"(\lib.lua)", "Included = 7");
    store.Put(kList, "\\main.lua\r\n");
    for (const auto& [expression, expected] : cases) {
        store.Put(R"(\main.lua)", fmt::format(R"(Include("\\lib.lua") function f() return {} end)", expression));
        g_InitClientScript(kList);
        KLuaScript* script = g_GetScript(g_FileName2Id(R"(\main.lua)"));
        // Starts at -1, a value no case expects, so a result that was never written cannot pass.
        double result = -1;
        ASSERT_TRUE(script && script->CallFunction("f", 1) && script->GetValuesFromStack(result)) << expression;
        EXPECT_EQ(result, expected) << expression;
    }
}

} // namespace
