// script-run: the sample's skill-level script compiled, run and asked for every level of every setting through the
// front end for the old dialect, against the same script written for the interpreter underneath and driven through
// its own interface.
#include "base/script/KLuaScript.h"
#include "bench/Bench.h"
#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace bench {
namespace {

// Levels run from 1 to 20 inclusive, so one pass over the eleven questions below makes 11 * 20 =
// 220 calls.
constexpr int kLevels = 20;

struct Question {
    const char* setting;
    const char* skill;
};
constexpr Question kQuestions[] = {
    {"skill_cost_v", "fireball"},      {"firedamage_v", "fireball"},      {"missle_speed_v", "fireball"},
    {"skill_showevent", "fireball"},   {"firedamage_v", "ember"},         {"skill_cost_v", "icedarts"},
    {"colddamage_v", "icedarts"},      {"skill_misslenum_v", "icedarts"}, {"skill_cost_v", "sparkring"},
    {"lightingdamage_v", "sparkring"}, {"stun_p", "sparkring"},
};

std::string ReadSource()
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an
    // empty string, which AnswersAgree then rejects because no question gets an answer.
    std::ifstream file(SourcePath("testbed/content/archive/script/skill/levels.lua"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text. "math.floor(" itself contains "floor(", so
    // searching again from the same place would never end: a match at 10 is replaced by 11
    // characters and the search goes on at 21.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// The same script for the newer dialect: its two library calls are spelt the newer way.
std::string ModernSource(const std::string& source)
{
    // This is plain text replacement, so the script must call both functions by their bare names:
    // "math.floor(" in the source would become "math.math.floor(".
    return Replace(Replace(source, "getn(", "#("), "floor(", "math.floor(");
}

std::string AskClient(KLuaScript& script, const Question& question, int level)
{
    const KLuaScript::SafeCall frame(script);
    std::string data;
    // A failed call and a result that cannot be read both come back as an empty string, which the
    // callers take for no answer.
    if (!script.CallFunction("GetSkillLevelData", 1, question.setting, question.skill, level) ||
        !script.GetValuesFromStack(data))
        return {};
    return data;
}

std::string AskModern(lua_State* L, const Question& question, int level)
{
    // Lua wants the function pushed first and its arguments after it in order; lua_pcall takes all
    // four off the stack.
    lua_getglobal(L, "GetSkillLevelData");
    lua_pushstring(L, question.setting);
    lua_pushstring(L, question.skill);
    lua_pushinteger(L, level);
    std::string data;
    // One value is left on the stack either way, the result or the error message, so the single
    // pop below balances both cases. The text is copied before that pop, after which Lua may
    // collect it.
    if (lua_pcall(L, 3, 1, 0) == LUA_OK && lua_isstring(L, -1))
        data = lua_tostring(L, -1);
    lua_pop(L, 1);
    return data;
}

/// Both sides must compute the same thing.
bool AnswersAgree(const std::string& source, const std::string& modern)
{
    KLuaScript script;
    script.Init();
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    bool bLoaded = false;
    {
        // This frame closes with the block, before AskClient opens one of its own for each
        // question.
        const KLuaScript::SafeCall frame(script);
        // Loading only compiles. Each chunk must also be run once, as that is what defines the
        // global function the questions call.
        bLoaded = script.LoadBuffer(source) && script.ExecuteCode() &&
                  luaL_loadbuffer(L, modern.data(), modern.size(), "levels.lua") == LUA_OK &&
                  lua_pcall(L, 0, 0, 0) == LUA_OK;
    }
    bool bSame = bLoaded;
    for (const Question& question : kQuestions) {
        // The first difference ends the asking, and after a failed load no question is asked at
        // all.
        for (int level = 1; level <= kLevels && bSame; ++level) {
            const std::string answer = AskClient(script, question, level);
            // Two failures would both give an empty string and compare equal, so an empty answer
            // counts as a disagreement.
            bSame = !answer.empty() && answer == AskModern(L, question, level);
        }
    }
    lua_close(L);
    return bSame;
}

} // namespace

void ScriptGroup()
{
    // Measure only registers the bodies, and main runs them after this function has returned.
    // Static storage keeps both texts alive until then and lets the lambdas use them without
    // capturing.
    static const std::string source = ReadSource();
    static const std::string modern = ModernSource(source);
    if (!AnswersAgree(source, modern))
        throw std::runtime_error("the two scripts do not give the same answers");

    Measure(
        "script-run/front-end",
        [](benchmark::State& state) {
            std::string last;
            for (auto _ : state) {
                // Creating the interpreter is left out of the time, here and on the other side;
                // loading, running and the 220 calls are what counts.
                state.PauseTiming();
                auto script = std::make_unique<KLuaScript>();
                script->Init();
                script->SetScriptName(R"(\script\skill\levels.lua)");
                state.ResumeTiming();
                {
                    const KLuaScript::SafeCall frame(*script);
                    if (!script->LoadBuffer(source) || !script->ExecuteCode()) {
                        state.SkipWithError("the script does not load");
                        return;
                    }
                }
                for (const Question& question : kQuestions)
                    for (int level = 1; level <= kLevels; ++level)
                        last = AskClient(*script, question, level);
                state.PauseTiming();
                script.reset();
                state.ResumeTiming();
            }
            // Only the answer to the last question at the last level is looked at here;
            // AnswersAgree has already compared them all.
            if (last.empty())
                state.SkipWithError("the script gave no answer");
        },
        Clock::Thread);
    Measure(
        "script-run/interpreter",
        [](benchmark::State& state) {
            std::string last;
            for (auto _ : state) {
                state.PauseTiming();
                lua_State* L = luaL_newstate();
                luaL_openlibs(L);
                state.ResumeTiming();
                if (luaL_loadbuffer(L, modern.data(), modern.size(), "levels.lua") != LUA_OK ||
                    lua_pcall(L, 0, 0, 0) != LUA_OK) {
                    // The state is a bare pointer, so this early way out has to close it itself,
                    // where the front end's side relies on unique_ptr.
                    state.SkipWithError("the modern script does not load");
                    lua_close(L);
                    return;
                }
                for (const Question& question : kQuestions)
                    for (int level = 1; level <= kLevels; ++level)
                        last = AskModern(L, question, level);
                state.PauseTiming();
                lua_close(L);
                state.ResumeTiming();
            }
            if (last.empty())
                state.SkipWithError("the modern script gave no answer");
        },
        Clock::Thread);
    // Both names must match those given to Measure, since main looks the times up by name. Medians
    // of 115 and 100 microseconds give 1.15 and pass; 125 and 100 give 1.25, which is over.
    RatioRow("script-run", "script-run/front-end", "script-run/interpreter", 1.2);
}

} // namespace bench
