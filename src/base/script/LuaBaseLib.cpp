// The base library of Lua 4.0, apart from tags.
#include "base/script/LuaRuntime.h"

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <cstdio>

namespace lua4 {
namespace {

int Alert(lua_State* L)
{
    lua_outerrmsg(CheckString(L, 1));
    return 0;
}

int ErrorMessage(lua_State* L)
{
    const std::string message = fmt::format("error: {}\n", CheckString(L, 1));
    // The global is looked up on each call, so a script can put its own function there; when it
    // holds no function, the message is dropped.
    Lua_GetGlobal(L, "_ALERT");
    if (lua_isfunction(L, -1))
        lua_call(L, Result(L, message), 0);
    return 0;
}

int Error(lua_State* L)
{
    // A nil error carries no message; Call raises the same for an error that has been reported
    // already.
    if (lua_isnoneornil(L, 1)) {
        lua_pushnil(L);
        return lua_error(L);
    }
    CheckString(L, 1);
    // lua_error raises the value on top, so any further arguments have to go first.
    lua_settop(L, 1);
    return lua_error(L);
}

int Assert(lua_State* L)
{
    luaL_checkany(L, 1);
    // Only nil fails. On success nothing is returned, unlike Lua 5's assert, which hands its
    // arguments back.
    return lua_isnil(L, 1) ? luaL_error(L, "assertion failed!  %s", OptionalString(L, 2, "").data()) : 0;
}

int Type(lua_State* L)
{
    luaL_checkany(L, 1);
    return Result(L, luaL_typename(L, 1));
}

int ToString(lua_State* L)
{
    luaL_checkany(L, 1);
    // lua_isstring also accepts numbers, so both kinds are handled here.
    if (lua_isstring(L, 1))
        return Result(L, Lua_ValueToString(L, 1));
    if (lua_isnil(L, 1))
        return Result(L, "nil");
    if (lua_type(L, 1) != LUA_TUSERDATA)
        return Result(L, fmt::format("{}: {}", luaL_typename(L, 1), lua_topointer(L, 1)));
    // User data shows the pointer that it carries, as printf's "%p" does.
    const void* pointer = *static_cast<void* const*>(lua_touserdata(L, 1));
    // fmt would show a null pointer as 0x0, so that case is spelt out.
    const std::string shown = pointer ? fmt::format("{}", pointer) : std::string("(nil)");
    return Result(L, fmt::format("userdata({}): {}", TagOf(L, 1), shown));
}

int ToNumber(lua_State* L)
{
    luaL_checkany(L, 1);
    const int base = OptionalInt(L, 2, 10);
    luaL_argcheck(L, base >= 2 && base <= 36, 2, "base out of range");
    // Base 10 goes through the runtime's own conversion, which also takes fractions; the other
    // bases read whole numbers only.
    if (base == 10) {
        if (const auto number = Lua_ToNumber(L, 1))
            return Result(L, *number);
    } else {
        const char* text = CheckString(L, 1).data();
        char* end = nullptr;
        const auto number = static_cast<double>(std::strtoul(text, &end, base));
        // There has to be at least one digit, and only white space may follow. In base 16, "ff "
        // gives 255, while "fg" stops at the g and gives nil.
        if (end != text && end[std::strspn(end, " \t\n\v\f\r")] == '\0')
            return Result(L, number);
    }
    lua_pushnil(L);
    return 1;
}

int Print(lua_State* L)
{
    std::string line;
    for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
        // The global is fetched for each argument, so a script's own tostring takes effect in
        // print.
        Lua_GetGlobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1))
            return luaL_error(L, "`tostring' must return a string to `print'");
        line += i > 1 ? "\t" : "";
        // Appending from a plain pointer stops at a zero byte inside the text.
        line += Lua_ValueToString(L, -1).data();
        lua_pop(L, 1);
    }
    std::puts(line.c_str());
    return 0;
}

// Running code

int Call(lua_State* L)
{
    constexpr int kHandler = 4;
    const std::string_view options = OptionalString(L, 3, "");
    // This has to come before lua_settop, which fills missing arguments with nil; afterwards an
    // omitted handler would look like an explicit nil, which does count as one.
    const bool hasHandler = !lua_isnone(L, kHandler);
    // With exactly four slots in use, what is pushed from here on has a known place above them.
    lua_settop(L, kHandler);
    const int arguments = PushStorage(L, 2);
    const int count = std::max(TableLength(L, arguments), 0);
    // The cap keeps the sum within int for a huge length; a request that large then fails with the
    // error message.
    luaL_checkstack(L, std::min(count, INT_MAX / 2) + LUA_MINSTACK, "too many arguments");

    // Exchanges slot 4 with the global _ERRORMESSAGE, so a second call puts the old handler back.
    // It pushes two values and takes two off, which lets it run above the results of the call.
    const auto swapHandler = [&] {
        if (!hasHandler)
            return;
        Lua_GetGlobal(L, "_ERRORMESSAGE");
        lua_pushvalue(L, kHandler);
        Lua_SetGlobal(L, "_ERRORMESSAGE");
        lua_replace(L, kHandler);
    };
    swapHandler();
    lua_pushvalue(L, 1);
    for (int i = 1; i <= count; ++i)
        lua_rawgeti(L, arguments, i);
    const LuaStatus status = Lua_Call(L, count, LUA_MULTRET);
    // Lua_Call answers a status when the function fails, so the old handler is restored in that
    // case too, before any error is raised below.
    swapHandler();
    if (status == LUA4_OK && options.find('p') != std::string_view::npos)
        return luaL_error(L, "deprecated option `p' in `call'");
    // The call has used up the function and its arguments, so its results begin right above the
    // storage: with that at 5 and the top at 7, there are two.
    if (status == LUA4_OK)
        return lua_gettop(L) - arguments;

    // The error has been reported, so it travels on without a message.
    lua_pushnil(L);
    // With the option x a failed call answers nil to the script; otherwise the error goes on to
    // the caller.
    return options.find('x') == std::string_view::npos ? lua_error(L) : 1;
}

/// The results of a chunk; without any, a value that is not nil; after a failure, nil and the kind of error.
int ChunkResults(lua_State* L, LuaStatus status, int base)
{
    // The status serves as the index, so the order of the names has to follow LuaStatus.
    static constexpr const char* kNames[] = {"ok",           "run-time error", "file error",
                                             "syntax error", "memory error",   "error in error handling"};
    if (status != LUA4_OK) {
        lua_pushnil(L);
        return 1 + Result(L, kNames[status]);
    }
    // The script could not tell success from failure by a nil, so a null pointer as user data
    // stands in for the missing result.
    if (lua_gettop(L) == base)
        Lua_PushUserTag(L, nullptr, 0);
    return lua_gettop(L) - base;
}

int DoString(lua_State* L)
{
    // The arguments stay below the results, so the height is noted before the chunk runs.
    const int base = lua_gettop(L);
    const std::string_view source = CheckString(L, 1);
    // Pre-compiled chunks begin with the escape character.
    if (source.starts_with('\033'))
        return luaL_error(L, "`dostring' cannot run pre-compiled code");
    const std::string name(OptionalString(L, 2, Lua_TextChunkName(source)));
    return ChunkResults(L, Lua_DoString(L, source, name), base);
}

int DoFile(lua_State* L)
{
    const int base = lua_gettop(L);
    const LuaStatus status = lua_compilefile(L, CheckString(L, 1));
    // After a successful compile the chunk waits on the stack for lua_execute; a failed one passes
    // its status on, and nothing runs.
    return ChunkResults(L, status == LUA4_OK ? lua_execute(L) : status, base);
}

int CollectGarbage(lua_State* L)
{
    // The argument is a limit in kilobytes. With 300 in use, collectgarbage(500) does nothing,
    // while the default of 0 always collects.
    if (OptionalInt(L, 1, 0) <= lua_gc(L, LUA_GCCOUNT))
        lua_gc(L, LUA_GCCOLLECT);
    return 0;
}

/// The kilobytes in use, and those at which the collector next starts.
int GcInfo(lua_State* L)
{
    const int kilobytes = lua_gc(L, LUA_GCCOUNT);
    Result(L, kilobytes);
    // Multiplying as a double keeps a large count from overflowing int.
    return 1 + Result(L, 2.0 * kilobytes);
}

// Globals

int Globals(lua_State* L)
{
    const bool replace = !lua_isnone(L, 1);
    // The current table is pushed before any replacement, so globals(t) answers the table that was
    // in force until then.
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobals);
    if (replace) {
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_pushvalue(L, 1);
        SetGlobals(L);
    }
    return 1;
}

int GetGlobal(lua_State* L)
{
    const char* name = CheckString(L, 1).data();
    PushEnvironment(L);
    lua_getfield(L, -1, name);
    return 1;
}

int SetGlobal(lua_State* L)
{
    const char* name = CheckString(L, 1).data();
    // An explicit nil is accepted as the value, but leaving the value out is an error.
    luaL_checkany(L, 2);
    PushEnvironment(L);
    lua_pushvalue(L, 2);
    lua_setfield(L, -2, name);
    return 0;
}

// Tables

/// Puts the storage of the first argument in its place.
void UseStorage(lua_State* L)
{
    PushStorage(L, 1);
    lua_replace(L, 1);
}

int Next(lua_State* L)
{
    UseStorage(L);
    return NextField(L);
}

int RawGet(lua_State* L)
{
    luaL_checkany(L, 2);
    UseStorage(L);
    // lua_rawget takes the key from the top, so further arguments are cut off first.
    lua_settop(L, 2);
    lua_rawget(L, 1);
    return 1;
}

int RawSet(lua_State* L)
{
    luaL_checkany(L, 3);
    lua_settop(L, 3);
    PushStorage(L, 1);
    // The order becomes table, storage, key, value. The storage does not replace slot 1 here,
    // because the table that was passed in is the result.
    lua_insert(L, 2);
    lua_rawset(L, 2);
    lua_settop(L, 1);
    return 1;
}

int GetN(lua_State* L)
{
    // A table without a tag of its own holds its fields itself.
    luaL_checktype(L, 1, LUA_TTABLE);
    return Result(L, TableLength(L, TagOf(L, 1) == kTable ? 1 : PushStorage(L, 1)));
}

/// Calls the second argument with the two values on top of the stack; true when it answered something.
bool Visit(lua_State* L)
{
    lua_pushvalue(L, 2);
    // Puts the function below its two arguments, as lua_call expects. After a nil answer the stack
    // is as it was before the two values were pushed.
    lua_insert(L, -3);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

int ForEach(lua_State* L)
{
    UseStorage(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    for (lua_pushnil(L); lua_next(L, 1);) {
        // lua_next needs the original key to find the next one, so RestoreNumber and the call work
        // on a copy. Visit uses up the copy and the value and leaves the key on top.
        lua_pushvalue(L, -2);
        RestoreNumber(L, -1);
        lua_insert(L, -2);
        if (Visit(L))
            return 1;
    }
    return 0;
}

int ForEachIndex(lua_State* L)
{
    UseStorage(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    // The length is read once, so elements that the function appends are not visited. The wide
    // index can step past INT_MAX and end the loop.
    for (lua_Integer i = 1, length = TableLength(L, 1); i <= length; ++i) {
        lua_pushnumber(L, static_cast<double>(i));
        lua_rawgeti(L, 1, i);
        if (Visit(L))
            return 1;
    }
    return 0;
}

void CopyElement(lua_State* L, int from, lua_Integer fromKey, int to, lua_Integer toKey)
{
    lua_rawgeti(L, from, fromKey);
    lua_rawseti(L, to, toKey);
}

int Insert(lua_State* L)
{
    luaL_checkany(L, 2);
    UseStorage(L);
    // The cap leaves room for the 1 that is added, so the new length cannot overflow.
    const int last = std::min(TableLength(L, 1), INT_MAX - 1) + 1;
    // With only a table and a value, the value goes to the end.
    const int position = lua_gettop(L) == 2 ? last : CheckInt(L, 2);
    SetTableLength(L, 1, last);
    // Elements move up starting from the last, so none is overwritten before it is copied.
    // Inserting at 2 in {a, b, c} copies 3 to 4, then 2 to 3, and slot 2 takes the value on top of
    // the stack.
    for (int i = last; i > position; --i)
        CopyElement(L, 1, i - 1, 1, i);
    lua_rawseti(L, 1, position);
    return 0;
}

int Remove(lua_State* L)
{
    UseStorage(L);
    const int length = TableLength(L, 1);
    const int position = OptionalInt(L, 2, length);
    if (length <= 0)
        return 0;
    // The removed element stays on the stack below the copying and is the result. Removing 1 from
    // {a, b, c} answers a, moves b and c down and sets slot 3 to nil.
    lua_rawgeti(L, 1, position);
    for (int i = position; i < length; ++i)
        CopyElement(L, 1, i + 1, 1, i);
    SetTableLength(L, 1, length - 1);
    lua_pushnil(L);
    lua_rawseti(L, 1, length);
    return 1;
}

/// The interpreter's own sort, kept in an upvalue, does the work on a copy of the elements.
int Sort(lua_State* L)
{
    UseStorage(L);
    lua_settop(L, 2);
    const int length = TableLength(L, 1);
    // Nothing is written back until the sort has finished, so an error in the comparison leaves
    // the script's table as it was.
    lua_newtable(L);
    const int copy = lua_gettop(L);
    for (lua_Integer i = 1; i <= length; ++i) {
        if (lua_rawgeti(L, 1, i) == LUA_TNIL)
            return luaL_error(L, "attempt to sort a nil value");
        lua_rawseti(L, copy, i);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, copy);
    // Without a comparison function slot 2 is nil, which table.sort treats as not given.
    lua_pushvalue(L, 2);
    lua_call(L, 2, 0);
    for (lua_Integer i = 1; i <= length; ++i)
        CopyElement(L, copy, i, 1, i);
    return 0;
}

/// The old functions on the globals, which call their successors with the table of globals first.
void OpenDeprecated(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"foreachvar", ForEach}, {"nextvar", Next}, {"rawgetglobal", RawGet}, {"rawsetglobal", RawSet}};
    const lua_CFunction onGlobals = [](lua_State* L) {
        // The table is fetched at each call, so the old functions follow a change made through
        // globals.
        lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobals);
        lua_insert(L, 1);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        // foreachvar(f) has ForEach, the globals and f on the stack by now: a top of 3, hence 2
        // arguments. The call uses them all up, so what remains is exactly the results.
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    };
    for (const auto& [name, function] : kFunctions) {
        lua_pushcfunction(L, function);
        // The closure takes the function off the stack as its upvalue, and onGlobals finds it
        // there.
        lua_pushcclosure(L, onGlobals, 1);
        Lua_SetGlobal(L, name);
    }
}

} // namespace

void OpenBaseLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"_ALERT", Alert},
        {"_ERRORMESSAGE", ErrorMessage},
        {"assert", Assert},
        {"call", Call},
        {"collectgarbage", CollectGarbage},
        {"dofile", DoFile},
        {"dostring", DoString},
        {"error", Error},
        {"foreach", ForEach},
        {"foreachi", ForEachIndex},
        {"gcinfo", GcInfo},
        {"getglobal", GetGlobal},
        {"getn", GetN},
        {"globals", Globals},
        {"next", Next},
        {"print", Print},
        {"rawget", RawGet},
        {"rawgettable", RawGet},
        {"rawset", RawSet},
        {"rawsettable", RawSet},
        {"setglobal", SetGlobal},
        {"tinsert", Insert},
        {"tonumber", ToNumber},
        {"tostring", ToString},
        {"tremove", Remove},
        {"type", Type},
    };
    RegisterAll(L, kFunctions);
    OpenDeprecated(L);
    lua_pushliteral(L, "Lua 4.0.1");
    Lua_SetGlobal(L, "_VERSION");

    lua_pushcfunction(L, luaopen_table);
    lua_call(L, 0, 1);
    // Sort reaches the interpreter's function through this upvalue. The library table is popped
    // afterwards and is not made a global here.
    lua_getfield(L, -1, "sort");
    lua_pushcclosure(L, Sort, 1);
    Lua_SetGlobal(L, "sort");
    lua_pop(L, 1);
}

} // namespace lua4
