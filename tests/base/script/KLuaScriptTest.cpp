/*
 * Runs Lua sources through KLuaScript, KScriptCache and KStepLuaScript with native callbacks that
 * scripts call by name. What scripts say lands in s_Said; errors are read from the host's log,
 * which keeps growing, so later checks look at its end or past a noted size. Functions are
 * registered after Init, and the step tests then advance a script tick by tick.
 */
#include "base/script/KScriptCache.h"
#include "base/script/KStepLuaScript.h"
#include "base/script/LuaExtend.h"
#include "host/device/Log.h"
#include "tests/support/ScratchStore.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Shared by the callbacks and the tests: the first test expects it empty at its start, and the
// others that read it clear it first.
std::vector<std::string> s_Said;

int Say(lua_State* L)
{
    s_Said.emplace_back(Lua_ValueToString(L, 1));
    // The running count goes back to the script, so a result tells which call produced it.
    Lua_PushNumber(L, static_cast<double>(s_Said.size()));
    return 1;
}

int WaitFor(lua_State* L)
{
    KStepLuaScript::FromState(L)->RunWaitMsg(Lua_ValueToString(L, 1));
    return 0;
}

int Pause(lua_State* L)
{
    KStepLuaScript::FromState(L)->RunResume();
    return 0;
}

/// Asks for its line again until it has been called three times.
int Again(lua_State* L)
{
    s_Said.emplace_back("again");
    KStepLuaScript& script = *KStepLuaScript::FromState(L);
    // The new entry is already counted, so the first two calls choose RunFunc and the third
    // RunMain, which lets the script go on.
    std::ranges::count(s_Said, "again") < 3 ? script.RunFunc() : script.RunMain();
    return 0;
}

TEST(KLuaScript, AScriptInAnArchiveCallsBackAndReturnsValues)
{
    ScratchStore store;
    store.Mount("a.pak",
                {{R"(\script\a.lua)", "function Greet(n, who, none) return Say(n * 2) + 0.9, who .. type(none) end\n"
                                      "function Kinds(u, v, t, f) return tag(u), u == v, t.x, f('x') end"},
                 {R"(\script\bad.lua)", "Greet = nil\nif"},
                 {R"(\script\packed.lua)", "\x1bLua\x40\x01\x04"}});
    KLuaScript script;
    script.Init();
    script.SetScriptName("greeter");
    script.RegisterFunction("Say", Say);
    ASSERT_TRUE(script.Load(R"(\script\a.lua)"));
    EXPECT_FALSE(script.Load(R"(\script\bad.lua)"));
    EXPECT_FALSE(script.Load(R"(\script\packed.lua)"));
    EXPECT_THAT(host::LoggedErrors(),
                ElementsAre(testing::StartsWith("error: \\script\\bad.lua:2: "), "ScriptError 3. (greeter) \n'\n",
                            testing::HasSubstr("precompiled"), "ScriptError 3. (greeter) \n'\n"));

    int count = 0;
    std::string text;
    {
        const KLuaScript::SafeCall frame(script);
        // Say(7 * 2) is the first entry and returns 1; adding 0.9 gives 1.9, which reaches the int
        // as 1. The nullptr arrives as nil, so the text becomes "An nil".
        ASSERT_TRUE(script.CallFunction("Greet", 2, 7, "An ", nullptr));
        EXPECT_TRUE(script.GetValuesFromStack(count, text));
        EXPECT_FALSE(script.GetValuesFromStack(count, count, count));
        EXPECT_FALSE(script.GetValuesFromStack(count));
    }
    EXPECT_EQ(count, 1);
    EXPECT_EQ(text, "An nil");
    EXPECT_THAT(s_Said, ElementsAre("14"));
    EXPECT_EQ(host::LoggedErrors().back(), "ScriptError 10. (greeter) \n'\n");

    // A pointer pushed twice with the script's tag is one value; a stack value is copied; a native function is called.
    {
        const KLuaScript::SafeCall frame(script);
        const int table = script.CreateTable();
        Lua_SetTable_DoubleFromName(script.GetState(), table, "x", 2.5);
        double userTag = -1, same = 0, field = 0, said = 0;
        // Kinds yields the pointers' tag, 1 for equality, 2.5 from the table and 2 from Say, whose
        // list already holds "14".
        ASSERT_TRUE(
            script.CallFunction("Kinds", 4, LuaUserData{&count}, LuaUserData{&count}, LuaStackValue{table}, Say));
        EXPECT_TRUE(script.GetValuesFromStack(userTag, same, field, said));
        EXPECT_EQ(userTag, script.GetUserTag());
        // Lua 4 gives tags 0 to 5 to its built-in types, so a tag of the script's own must be
        // higher.
        EXPECT_GT(userTag, 5);
        EXPECT_EQ(same, 1);
        EXPECT_EQ(field, 2.5);
        EXPECT_EQ(said, 2);
        ASSERT_TRUE(script.CallFunction("getglobal", 1, "nothing"));
        EXPECT_FALSE(script.GetValuesFromStack(text));
        EXPECT_EQ(host::LoggedErrors().back(), "ScriptError 11. (greeter) \n'\n");
    }

    // An index counted from the top names the value that lay there before the call.
    {
        const KLuaScript::SafeCall frame(script);
        const int table = script.CreateTable();
        Lua_SetTable_DoubleFromName(script.GetState(), table, "x", 4.5);
        double userTag = 0, same = 0, field = 0, said = 0;
        // Both pointers are pushed before this argument; resolved only then, -1 would name the
        // second pointer instead of the table.
        ASSERT_TRUE(script.CallFunction("Kinds", 4, LuaUserData{&count}, LuaUserData{&count}, LuaStackValue{-1}, Say));
        EXPECT_TRUE(script.GetValuesFromStack(userTag, same, field, said));
        EXPECT_EQ(field, 4.5);
    }

    EXPECT_FALSE(script.CallFunction("Missing", 1));
    EXPECT_EQ(host::LoggedErrors().back(), "ScriptError 4:[1] (greeter) \n'\n");
    script.Stop();
    EXPECT_FALSE(script.CallFunction("Say", 0, "x"));
    EXPECT_EQ(host::LoggedErrors().back(), "ScriptError 20. (greeter) \n'\n");
    EXPECT_FALSE(script.Load(R"(\script\a.lua)"));
    EXPECT_EQ(host::LoggedErrors().back(), "ScriptError 4. (greeter) \n'\n");
    // Resume brings the script back with its registered functions, so Say is callable without
    // another Init or Load.
    EXPECT_TRUE(script.Resume());
    EXPECT_TRUE(script.CallFunction("Say", 0, "x"));
    EXPECT_EQ(script.SafeCallBegin(), 0);

    KScriptCache cache;
    // Both paths yield a node, but only the one whose source compiles holds a script.
    EXPECT_NE(cache.GetNode(R"(\script\a.lua)")->GetData<KLuaScript>(), nullptr);
    EXPECT_EQ(cache.GetNode(R"(\script\bad.lua)")->GetData<KLuaScript>(), nullptr);
}

TEST(KLuaScript, NativeCallsFollowTheGlobalsThroughATagAndAReplacement)
{
    KLuaScript script;
    script.Init();
    const KLuaScript::SafeCall frame(script);
    // The globals get a tag of their own before Twice is defined, so the definition and the native
    // call both have to work through tagged globals.
    ASSERT_TRUE(script.LoadBuffer("settag(globals(), newtag()) function Twice(n) return n * 2 end") &&
                script.ExecuteCode());
    int number = 0;
    ASSERT_TRUE(script.CallFunction("Twice", 1, 4) && script.GetValuesFromStack(number));
    EXPECT_EQ(number, 8);

    ASSERT_TRUE(script.LoadBuffer("globals({Thrice = function(n) return Say(n * 3) end})") && script.ExecuteCode());
    // Registered after the swap, so that Say goes into the new globals; Thrice looks it up only
    // when called and passes it 2 * 3. Twice stayed behind in the old table, so its call fails.
    script.RegisterFunction("Say", Say);
    s_Said.clear();
    EXPECT_TRUE(script.CallFunction("Thrice", 1, 2));
    EXPECT_THAT(s_Said, ElementsAre("6"));
    EXPECT_FALSE(script.CallFunction("Twice", 1, 4));
}

TEST(KLuaScript, AFailedCallIsReportedWhereItFailedAndLeavesTheStackAsItWas)
{
    KLuaScript script;
    script.Init();
    script.SetScriptName("calls");
    {
        const KLuaScript::SafeCall frame(script);
        ASSERT_TRUE(script.LoadBuffer("Number = 3\nfunction Fails(n)\n  return n .. {}\nend") && script.ExecuteCode());
    }
    struct Case {
        const char* name;
        const char* reported;
    };
    const Case cases[] = {
        {"Missing", "error: attempt to call a nil value\n'\n"},
        {"Number", "error: attempt to call a number value\nstack traceback:\n   1:  C\n'\n"},
        {"Fails",
         "error: calls:3: attempt to concat a table value\nstack traceback:\n   1:  function <2:calls> at line 3\n'\n"},
    };
    for (const auto& [name, reported] : cases) {
        SCOPED_TRACE(name);
        const KLuaScript::SafeCall frame(script);
        // A value lying below the call must survive it: afterwards the stack holds exactly this
        // one.
        lua_pushliteral(script.GetState(), "below");
        const size_t earlierErrors = host::LoggedErrors().size();
        EXPECT_FALSE(script.CallFunction(name, 1, 2));
        const auto errors = host::LoggedErrors();
        EXPECT_THAT(std::vector(errors.begin() + static_cast<ptrdiff_t>(earlierErrors), errors.end()),
                    ElementsAre(reported, "ScriptError 4:[1] (calls) \n'\n"));
        EXPECT_EQ(script.SafeCallBegin(), 1);
        EXPECT_STREQ(lua_tostring(script.GetState(), 1), "below");
    }
}

TEST(KStepLuaScript, WaitsForAMessageAndBranches)
{
    ScratchStore store;
    store.Mount("a.pak", {{R"(\step.lua)", R"(
function OnAnswer(sender, data) answer = data end
function OnOther() Say("other") end
function main()
    WaitFor("Answer");
    if answer == "a" then -- the first choice
        Say("A");
    elseif answer == "b" then
        WaitFor("Answer");
        if (answer == "b") then
            Say("B again");
        end
        Say("B");
    else
        Say("C");
    end;
    Say("done");
end;--main
)"}});
    // With "b" the first answer opens the elseif branch, which waits again, and the second
    // finishes it; "a" and "c" need one answer. "other" comes first because its message is handled
    // during the wait without ending it.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a", {"other", "A", "done"}}, {"b", {"other", "B again", "B", "done"}}, {"c", {"other", "C", "done"}}};
    for (const auto& [answer, said] : cases) {
        s_Said.clear();
        auto script = std::make_unique<KStepLuaScript>();
        // Noted before the list takes over the script; the state then serves as the key for
        // finding it.
        lua_State* state = script->GetState();
        script->Init();
        script->RegisterFunction("Say", Say);
        script->RegisterFunction("WaitFor", WaitFor);
        ASSERT_TRUE(script->Load(R"(\step.lua)"));
        KScriptList list;
        list.Add(std::move(script));

        list.Activate();
        list.SendMessage("Other", "");
        list.Activate();
        ASSERT_TRUE(list.GetScript(state)->IsRunWaitMsg());
        for (int tick = 0; tick < 2; ++tick) {
            list.SendMessage("Answer", answer);
            list.Activate();
        }
        EXPECT_EQ(s_Said, said);
        EXPECT_EQ(list.GetScript(state), nullptr);
    }
}

TEST(KStepLuaScript, APauseGoesOnAtTheNextTickAndARepeatRunsItsLineAgain)
{
    ScratchStore store;
    store.Mount("a.pak", {{R"(\step.lua)", "function main()\nSay(1)\nPause()\nSay(2)\nAgain()\nSay(3)\nend;--main\n"}});
    s_Said.clear();
    KStepLuaScript script;
    script.Init();
    script.RegisterFunction("Say", Say);
    script.RegisterFunction("Pause", Pause);
    script.RegisterFunction("Again", Again);
    ASSERT_TRUE(script.Load(R"(\step.lua)"));
    // One row per tick, holding all that was said so far. Pause ends the first tick after "1"; the
    // second says "2" and reaches Again, whose line repeats in the next two until its third call
    // lets "3" through.
    const std::vector<std::vector<std::string>> ticks = {
        {"1"}, {"1", "2", "again"}, {"1", "2", "again", "again"}, {"1", "2", "again", "again", "again", "3"}};
    for (size_t tick = 0; tick < ticks.size(); ++tick) {
        EXPECT_EQ(script.Active(), tick + 1 == ticks.size()) << tick;
        EXPECT_EQ(s_Said, ticks[tick]) << tick;
    }
}

} // namespace
