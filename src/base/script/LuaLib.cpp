#include "base/script/LuaLib.h"

#include "base/script/LuaLexer.h"
#include "base/script/LuaRuntime.h"
#include "base/script/LuaTranslator.h"
#include "host/device/FileUtils.h"
#include "host/device/Log.h"

#include <fmt/compile.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

using namespace lua4;

namespace {

constexpr char kPrecompiledMark = 27;

int TruncateToInt(double number)
{
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

/// Hands the message at the index to the script's error handler.
void Report(lua_State* L, int index)
{
    if (!lua_isstring(L, index))
        return;
    index = lua_absindex(L, index);
    Lua_GetGlobal(L, "_ERRORMESSAGE");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushvalue(L, index);
    // A handler that fails itself must not hide where the script went wrong.
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        lua_pop(L, 1);
        lua_outerrmsg(fmt::format("error: {}\n", lua_tostring(L, index)));
    }
}

/// Hands the message on top of the stack to the script's error handler, and pops it.
void ReportError(lua_State* L)
{
    Report(L, -1);
    lua_pop(L, 1);
}

/// The message handler of protected calls: as in Lua 4.0, _ERRORMESSAGE sees the error where it happened, so that it
/// can trace the stack. An error without a message, such as one that has been reported already, shows nothing.
int HandleError(lua_State* L)
{
    Report(L, 1);
    lua_settop(L, 1);
    return 1;
}

// The run-time functions of translated code, in the order of kRuntimeNames.

/// Turns a number into its text in its slot; false for a value that is neither.
bool MakeText(lua_State* L, int index)
{
    if (!lua_isstring(L, index))
        return false;
    Lua_ValueToString(L, index);
    return true;
}

/// Room for the text of any number.
constexpr size_t kNumberText = 32;

/// Writes the number as "%.16g" prints it and answers the end.
char* PrintNumber(char* text, double number)
{
    // Most numbers are whole, and print much faster as such; below 2^53 they have at most 16 digits, all exact.
    if (std::fabs(number) < 0x1p53) {
        const auto whole = static_cast<int64_t>(number);
        if (whole == number && whole != 0)
            return std::to_chars(text, text + kNumberText, whole).ptr;
    }
    return fmt::format_to(text, FMT_COMPILE("{:.16g}"), number);
}

/// Joins the arguments on the machine's stack in one pass, when they are all texts and numbers and their join is short,
/// which nearly all joins are. False, having pushed nothing, for the rest.
bool JoinShortTexts(lua_State* L, int count)
{
    char local[256];
    char* end = local;
    for (int i = 1; i <= count; ++i) {
        const auto room = static_cast<size_t>(std::end(local) - end);
        const int type = lua_type(L, i);
        if (type == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(L, i, &length);
            if (length > room)
                return false;
            end = std::copy_n(text, length, end);
        } else if (type != LUA_TNUMBER || room < kNumberText) {
            return false;
        } else {
            end = PrintNumber(end, lua_tonumber(L, i));
        }
    }
    lua_pushlstring(L, local, static_cast<size_t>(end - local));
    return true;
}

/// Joins the arguments in one buffer when they are all texts and numbers.
bool JoinTexts(lua_State* L, int count)
{
    if (JoinShortTexts(L, count))
        return true;
    // The texts of the first few arguments are kept from the first pass; a number has none.
    constexpr int kKept = 8;
    std::string_view kept[kKept];
    size_t size = 0;
    for (int i = 1; i <= count; ++i) {
        const int type = lua_type(L, i);
        size_t length = kNumberText;
        if (type == LUA_TSTRING) {
            const char* text = lua_tolstring(L, i, &length);
            if (i <= kKept)
                kept[i - 1] = {text, length};
        } else if (type != LUA_TNUMBER) {
            return false;
        }
        size += length;
    }
    // Short results, nearly all of them, are put together on the machine's stack.
    char local[256];
    luaL_Buffer buffer;
    char* const start = size <= sizeof local ? local : luaL_buffinitsize(L, &buffer, size);
    char* end = start;
    for (int i = 1; i <= count; ++i) {
        std::string_view text = i <= kKept ? kept[i - 1] : std::string_view();
        if (i > kKept && lua_type(L, i) == LUA_TSTRING) {
            size_t length = 0;
            const char* data = lua_tolstring(L, i, &length);
            text = {data, length};
        }
        end = text.data() ? std::copy(text.begin(), text.end(), end) : PrintNumber(end, lua_tonumber(L, i));
    }
    if (start == local)
        lua_pushlstring(L, start, static_cast<size_t>(end - start));
    else
        luaL_pushresultsize(&buffer, static_cast<size_t>(end - start));
    return true;
}

/// From the right: the two values on top go to the tag method unless both are texts, else all the texts in a row are
/// joined. A tag method sees a number on the left as its text, and one on the right as it is when the left is neither.
int Concatenate(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count > 1 && JoinTexts(L, count))
        return 1;
    while (lua_gettop(L) > 1) {
        if (!MakeText(L, -2) || !MakeText(L, -1)) {
            CallOperatorMethod(L, "concat");
            continue;
        }
        int texts = 2;
        while (texts < lua_gettop(L) && MakeText(L, -texts - 1))
            ++texts;
        lua_concat(L, texts);
    }
    return 1;
}

int AdoptTable(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kPlainMetatable);
    lua_setmetatable(L, 1);
    return 1;
}

/// Adopts the table on top of the stack, and the constructors written inside it: the values that are tables without
/// a metatable, which no other table can be. The translator tells how deep they go: a table at that depth holds none,
/// so it is not looked into. The metatable is at `metatable`.
void AdoptConstructors(lua_State* L, int metatable, int depth, int deepest)
{
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, -2);
    if (depth >= deepest)
        return;
    luaL_checkstack(L, 3, nullptr);
    const int table = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        if (lua_type(L, -1) != LUA_TTABLE)
            continue;
        if (lua_getmetatable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        lua_pushvalue(L, -1);
        AdoptConstructors(L, metatable, depth + 1, deepest);
        lua_pop(L, 1);
    }
}

/// (table, depth of its deepest constructor)
int AdoptTree(lua_State* L)
{
    constexpr lua_Integer kMaxDepth = 200;
    const auto deepest = static_cast<int>(std::clamp<lua_Integer>(lua_tointeger(L, 2), 0, kMaxDepth));
    lua_settop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kPlainMetatable);
    lua_pushvalue(L, 1);
    AdoptConstructors(L, 2, 0, deepest);
    lua_settop(L, 1);
    return 1;
}

int PackArguments(lua_State* L)
{
    const int count = lua_gettop(L);
    Lua_NewTable(L);
    lua_insert(L, 1);
    for (int i = count; i >= 1; --i)
        lua_rawseti(L, 1, i);
    SetTableLength(L, 1, count);
    return 1;
}

int EachField(lua_State* L)
{
    if (!lua_istable(L, 1))
        return luaL_error(L, "`for' table must be a table");
    lua_pushcfunction(L, NextField);
    PushStorage(L, 1);
    return 2;
}

/// For a method whose name cannot be written after a colon.
int BindMethod(lua_State* L)
{
    lua_gettable(L, 1);
    const lua_CFunction call = [](lua_State* L) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_rotate(L, 1, 2);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    };
    lua_pushcclosure(L, call, 2);
    return 1;
}

/// (value [, isStep]): a step of 0 would never end the loop, so it is an error, as in the loops without assignments.
int LoopNumber(lua_State* L)
{
    const double number = CheckNumber(L, 1);
    if (number == 0 && !lua_isnone(L, 2))
        return luaL_error(L, "`for' step is zero");
    return Result(L, number);
}

int Power(lua_State* L)
{
    lua_settop(L, 2);
    CallOperatorMethod(L, "pow");
    return 1;
}

constexpr lua_CFunction kRuntime[] = {Concatenate, AdoptTable, AdoptTree,  PackArguments,
                                      EachField,   BindMethod, LoopNumber, Power};
static_assert(std::size(kRuntime) == std::size(kRuntimeNames));

/// Pushes the chunk, or the error message.
bool Compile(lua_State* L, std::string_view source, std::string_view name)
{
    if (source.starts_with(kPrecompiledMark)) {
        Lua_PushString(L, fmt::format("{}: precompiled scripts are not run", name));
        return false;
    }
    Translation code;
    try {
        code = Translate(source);
    } catch (const SyntaxError& error) {
        Lua_PushString(L, fmt::format("{}:{}: {}", name, error.line, error.message));
        return false;
    }
    const std::string chunkName = '@' + std::string(name);
    if (luaL_loadbufferx(L, code.code.data(), code.code.size(), chunkName.c_str(), "t") != LUA_OK)
        return false;

    // All chunks share one _ENV, so that replacing the globals reaches the functions that already exist.
    lua_rawgeti(L, LUA_REGISTRYINDEX, kEnvironmentHolder);
    lua_upvaluejoin(L, -2, 1, -1, 1);
    lua_pop(L, 1);
    int count = 0;
    for (size_t i = 0; i < std::size(kRuntime); ++i) {
        if (code.runtime & (1u << i)) {
            lua_pushcfunction(L, kRuntime[i]);
            ++count;
        }
    }
    if (lua_pcall(L, count, 1, 0) != LUA_OK)
        return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, kChunks);
    lua_pushvalue(L, -2);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return true;
}

} // namespace

lua_State* Lua_Create(int nStackSize)
{
    lua_State* L = luaL_newstate();
    if (!L)
        return nullptr;
    lua_checkstack(L, nStackSize);
    luaL_loadstring(L, "");
    lua_rawseti(L, LUA_REGISTRYINDEX, kEnvironmentHolder);
    PushWeakTable(L, "k");
    lua_rawseti(L, LUA_REGISTRYINDEX, kChunks);
    OpenTags(L);
    Lua_NewTable(L);
    SetGlobals(L);
    return L;
}

void Lua_OpenStandardLibs(lua_State* L)
{
    OpenBaseLib(L);
    OpenTagLib(L);
    OpenIoLib(L);
    OpenStringLib(L);
    OpenMathLib(L);
}

void Lua_OpenAllLibs(lua_State* L)
{
    Lua_OpenStandardLibs(L);
    OpenDebugLib(L);
}

LuaStatus lua_compilebuffer(lua_State* L, std::string_view source, std::string_view name)
{
    if (!lua_checkstack(L, LUA_MINSTACK))
        return LUA4_ERRMEM;
    if (Compile(L, source, name))
        return LUA4_OK;
    ReportError(L);
    return LUA4_ERRSYNTAX;
}

LuaStatus lua_compilefile(lua_State* L, std::string_view fileName)
{
    const auto path = host::WritableFile(fileName);
    const auto source = path ? host::ReadTextFile(*path) : std::nullopt;
    return source ? lua_compilebuffer(L, *source, fileName) : LUA4_ERRFILE;
}

namespace {
void PushGlobalName(lua_State* L, std::string_view name);
} // namespace

namespace {

/// Calls the function below `nArgs` arguments with the handler `below` slots under it, and removes those slots.
LuaStatus CallAbove(lua_State* L, int nArgs, int nResults, int below)
{
    const int handler = lua_gettop(L) - nArgs - below;
    const int status = lua_pcall(L, nArgs, nResults, handler);
    lua_rotate(L, handler, -below);
    lua_pop(L, below);
    // Results may fill the stack to the brim, and callers go on to push.
    lua_checkstack(L, LUA_MINSTACK);
    if (status == LUA_OK)
        return LUA4_OK;
    // The handler has reported the message.
    lua_pop(L, 1);
    return status == LUA_ERRMEM ? LUA4_ERRMEM : (status == LUA_ERRERR ? LUA4_ERRERR : LUA4_ERRRUN);
}

} // namespace

LuaStatus Lua_Call(lua_State* L, int nArgs, int nResults)
{
    lua_pushcfunction(L, HandleError);
    lua_insert(L, lua_gettop(L) - nArgs - 1);
    return CallAbove(L, nArgs, nResults, 1);
}

void Lua_PushHandledGlobal(lua_State* L, std::string_view name)
{
    lua_pushcfunction(L, HandleError);
    // The storage stays between the handler and the function until the call is over, which saves moving the function.
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    PushGlobalName(L, name);
    lua_rawget(L, -2);
}

void Lua_PushHandledGlobal(lua_State* L, const char* name)
{
    lua_pushcfunction(L, HandleError);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    lua_pushstring(L, name);
    lua_rawget(L, -2);
}

LuaStatus Lua_CallHandled(lua_State* L, int nArgs, int nResults)
{
    return CallAbove(L, nArgs, nResults, 2);
}

LuaStatus lua_execute(lua_State* L)
{
    return lua_gettop(L) == 0 ? LUA4_ERRRUN : Lua_Call(L, 0, LUA_MULTRET);
}

std::string Lua_TextChunkName(std::string_view source)
{
    constexpr size_t kMaxShown = 43;
    const std::string_view line = source.substr(0, std::min(source.find('\n'), kMaxShown));
    return fmt::format("string \"{}{}\"", line, line.size() < source.size() ? "..." : "");
}

LuaStatus Lua_DoString(lua_State* L, std::string_view source, std::string_view name)
{
    const LuaStatus status = lua_compilebuffer(L, source, name.empty() ? Lua_TextChunkName(source) : name);
    return status == LUA4_OK ? lua_execute(L) : status;
}

int lua_gettopindex(lua_State* L)
{
    return lua_gettop(L);
}

std::optional<double> Lua_ToNumber(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type == LUA_TNUMBER)
        return lua_tonumber(L, index);
    if (type != LUA_TSTRING)
        return std::nullopt;
    const char* text = lua_tostring(L, index);
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text)
        return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0' ? std::optional(number) : std::nullopt;
}

double Lua_ValueToNumber(lua_State* L, int index)
{
    return Lua_ToNumber(L, index).value_or(0);
}

int Lua_ValueToInt(lua_State* L, int index)
{
    return TruncateToInt(Lua_ValueToNumber(L, index));
}

std::string_view Lua_ValueToString(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        char digits[kNumberText];
        const char* end = PrintNumber(digits, lua_tonumber(L, index));
        index = lua_absindex(L, index);
        Lua_PushString(L, {digits, end});
        lua_replace(L, index);
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text ? text : "", length};
}

void Lua_PushNumber(lua_State* L, double number)
{
    lua_pushnumber(L, number);
}

void Lua_PushString(lua_State* L, std::string_view text)
{
    lua_pushlstring(L, text.data(), text.size());
}

void Lua_NewTable(lua_State* L)
{
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kPlainMetatable);
    lua_setmetatable(L, -2);
}

namespace {

/// Pushes a global's name. Native code names the same few globals again and again: a short name goes through the
/// interpreter's cache of C strings, which finds the string of the last such call without hashing the name anew.
void PushGlobalName(lua_State* L, std::string_view name)
{
    char text[64];
    if (name.size() >= sizeof text || name.find('\0') != std::string_view::npos) {
        Lua_PushString(L, name);
        return;
    }
    std::ranges::copy(name, text);
    text[name.size()] = '\0';
    lua_pushstring(L, text);
}

} // namespace

void Lua_GetGlobal(lua_State* L, std::string_view name)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    PushGlobalName(L, name);
    lua_rawget(L, -2);
    lua_replace(L, -2);
}

void Lua_GetGlobal(lua_State* L, const char* name)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_replace(L, -2);
}

void Lua_SetGlobal(lua_State* L, std::string_view name)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    PushGlobalName(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void lua_outerrmsg(std::string_view message)
{
    host::LogError("{}'\n", message);
}

void lua_outoutmsg(std::string_view message)
{
    std::fputs(fmt::format("{}'\n", message).c_str(), stdout);
}

namespace lua4 {

bool IsChunk(lua_State* L, int index)
{
    index = lua_absindex(L, index);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kChunks);
    lua_pushvalue(L, index);
    const bool found = lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 2);
    return found;
}

bool IsErrorHandler(lua_State* L, lua_Debug& frame)
{
    lua_getinfo(L, "f", &frame);
    const bool found = lua_tocfunction(L, -1) == HandleError;
    lua_pop(L, 1);
    return found;
}

bool IsHelper(lua_State* L, lua_Debug& frame)
{
    lua_getinfo(L, "nf", &frame);
    const lua_CFunction function = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    return (frame.namewhat && std::string_view(frame.namewhat) == "metamethod") ||
           (function && std::ranges::find(kRuntime, function) != std::end(kRuntime));
}

void RegisterAll(lua_State* L, std::span<const TLua_Funcs> functions)
{
    for (const auto& [name, function] : functions) {
        lua_pushcfunction(L, function);
        Lua_SetGlobal(L, name);
    }
}

void RestoreNumber(lua_State* L, int index)
{
    if (!lua_isinteger(L, index))
        return;
    index = lua_absindex(L, index);
    lua_pushnumber(L, lua_tonumber(L, index));
    lua_replace(L, index);
}

int NextField(lua_State* L)
{
    lua_settop(L, 2);
    // The interpreter finds a whole-number key only as the integer that it stored.
    int isWhole = 0;
    const lua_Integer key = lua_type(L, 2) == LUA_TNUMBER ? lua_tointegerx(L, 2, &isWhole) : 0;
    if (isWhole)
        lua_pushinteger(L, key);
    if (!lua_next(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    RestoreNumber(L, -2);
    return 2;
}

/// Whether the string at the index is "n".
bool IsLengthKey(lua_State* L, int index)
{
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return size == 1 && text[0] == 'n';
}

int TableLength(lua_State* L, int storage)
{
    // The walk covers the whole table, as Lua 4.0's did: a whole-number key set where the table had room among its
    // named fields stays in its hash part, where a larger one may come before any border that the interpreter finds.
    // The field "n" turns up on the way.
    double length = 0;
    for (lua_pushnil(L); lua_next(L, storage); lua_pop(L, 1)) {
        // Whole-number keys are integers, and quicker to read as such.
        if (lua_isinteger(L, -2)) {
            length = std::max(length, static_cast<double>(lua_tointeger(L, -2)));
            continue;
        }
        const int type = lua_type(L, -2);
        if (type == LUA_TNUMBER) {
            length = std::max(length, lua_tonumber(L, -2));
        } else if (type == LUA_TSTRING && lua_type(L, -1) == LUA_TNUMBER && IsLengthKey(L, -2)) {
            const double stated = lua_tonumber(L, -1);
            lua_pop(L, 2);
            return TruncateToInt(stated);
        }
    }
    return TruncateToInt(length);
}

void SetTableLength(lua_State* L, int storage, int length)
{
    lua_pushliteral(L, "n");
    lua_pushnumber(L, length);
    lua_rawset(L, storage);
}

double CheckNumber(lua_State* L, int argument)
{
    // Nearly every argument is a number already, which needs no look at a text.
    if (lua_type(L, argument) == LUA_TNUMBER)
        return lua_tonumber(L, argument);
    const auto number = Lua_ToNumber(L, argument);
    luaL_argexpected(L, number.has_value(), argument, "number");
    return number.value_or(0);
}

int CheckInt(lua_State* L, int argument)
{
    return TruncateToInt(CheckNumber(L, argument));
}

int OptionalInt(lua_State* L, int argument, int fallback)
{
    return lua_isnone(L, argument) ? fallback : CheckInt(L, argument);
}

std::string_view CheckString(lua_State* L, int argument)
{
    luaL_argexpected(L, lua_isstring(L, argument), argument, "string");
    return Lua_ValueToString(L, argument);
}

std::string_view OptionalString(lua_State* L, int argument, std::string_view fallback)
{
    return lua_isnone(L, argument) ? fallback : CheckString(L, argument);
}

int Result(lua_State* L, double number)
{
    lua_pushnumber(L, number);
    return 1;
}

int Result(lua_State* L, std::string_view text)
{
    Lua_PushString(L, text);
    return 1;
}

} // namespace lua4
