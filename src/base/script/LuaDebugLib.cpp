// The debug library of Lua 4.0. Scripts see their own locals and upvalues under the names they gave them; the helpers
// of translated code stay out of sight.
#include "base/script/LuaRuntime.h"

namespace lua4 {
namespace {

constexpr std::string_view kRenamedLocal = "_R_local_";
constexpr std::string_view kUpvalue = "_R_up";

/// The name a script gave a local, or null for a slot of its own that translation or the interpreter added.
const char* ScriptName(const char* name)
{
    if (!name || *name == '(')
        return nullptr;
    const std::string_view text = name;
    if (text.starts_with(kRenamedLocal))
        return name + kRenamedLocal.size();
    return text.starts_with("_R_") ? nullptr : name;
}

/// The interpreter's number of the `n`th local that the script declared, or 0.
int LocalSlot(lua_State* L, lua_Debug& frame, int n)
{
    for (int slot = 1, seen = 0; n > 0;) {
        const char* name = lua_getlocal(L, &frame, slot);
        if (!name)
            return 0;
        lua_pop(L, 1);
        if (ScriptName(name) && ++seen == n)
            return slot;
        ++slot;
    }
    return 0;
}

void SetField(lua_State* L, const char* key, const char* text)
{
    if (text)
        lua_pushstring(L, text);
    else
        lua_pushnil(L);
    lua_setfield(L, -2, key);
}

void SetField(lua_State* L, const char* key, int number)
{
    lua_pushnumber(L, number);
    lua_setfield(L, -2, key);
}

/// What the calling code had for a name: global, local, field, or nothing.
std::pair<const char*, const char*> CalledAs(const lua_Debug& frame)
{
    const std::string_view kind = frame.namewhat;
    const char* name = ScriptName(frame.name);
    if (name && (kind == "global" || kind == "local"))
        return {name, frame.namewhat};
    if (name && (kind == "field" || kind == "method"))
        return {name, "field"};
    return {nullptr, ""};
}

/// The upvalues that the script wrote as %name.
int ScriptUpvalues(lua_State* L, int function)
{
    int count = 0;
    for (int i = 1; const char* name = lua_getupvalue(L, function, i); ++i) {
        lua_pop(L, 1);
        count += std::string_view(name).starts_with(kUpvalue);
    }
    return count;
}

/// (level or function [, options]): a table of what the options ask for: S source, l current line, u upvalues,
/// n name, f the function.
int GetInfo(lua_State* L)
{
    const std::string options(OptionalString(L, 2, "flnSu"));
    luaL_argcheck(L, options.find_first_not_of("flnSu") == std::string::npos, 2, "invalid option");
    lua_Debug frame;
    if (lua_isnumber(L, 1)) {
        if (!lua_getstack(L, CheckInt(L, 1), &frame)) {
            lua_pushnil(L);
            return 1;
        }
        lua_getinfo(L, "Slnuf", &frame);
    } else {
        luaL_argexpected(L, lua_isfunction(L, 1), 1, "function or level");
        lua_pushvalue(L, 1);
        lua_getinfo(L, ">Slnuf", &frame);
    }
    const int function = lua_gettop(L);
    const bool isNative = *frame.what == 'C';
    Lua_NewTable(L);
    for (const char option : options) {
        switch (option) {
        case 'S':
            SetField(L, "source", isNative ? "=C" : frame.source);
            SetField(L, "short_src", isNative ? "C" : frame.short_src);
            SetField(L, "linedefined", frame.linedefined);
            SetField(L, "what", IsChunk(L, function) ? "main" : frame.what);
            break;
        case 'l': SetField(L, "currentline", frame.currentline); break;
        case 'u': SetField(L, "nups", isNative ? frame.nups : ScriptUpvalues(L, function)); break;
        case 'n': {
            const auto [name, kind] = CalledAs(frame);
            SetField(L, "name", name);
            SetField(L, "namewhat", kind);
            break;
        }
        default: lua_pushvalue(L, function); lua_setfield(L, -2, "func");
        }
    }
    return 1;
}

lua_Debug CheckLevel(lua_State* L)
{
    lua_Debug frame;
    luaL_argcheck(L, lua_getstack(L, CheckInt(L, 1), &frame), 1, "level out of range");
    return frame;
}

/// (level, n): the name and value of the nth local, or nil.
int GetLocal(lua_State* L)
{
    lua_Debug frame = CheckLevel(L);
    const int slot = LocalSlot(L, frame, CheckInt(L, 2));
    const char* name = slot ? lua_getlocal(L, &frame, slot) : nullptr;
    if (!name) {
        lua_pushnil(L);
        return 1;
    }
    RestoreNumber(L, -1);
    lua_pushstring(L, ScriptName(name));
    lua_insert(L, -2);
    return 2;
}

/// (level, n, value): the local's name, or nil when there is none.
int SetLocal(lua_State* L)
{
    lua_Debug frame = CheckLevel(L);
    luaL_checkany(L, 3);
    const int slot = LocalSlot(L, frame, CheckInt(L, 2));
    lua_settop(L, 3);
    const char* name = slot ? lua_setlocal(L, &frame, slot) : nullptr;
    lua_settop(L, 0);
    if (name)
        lua_pushstring(L, ScriptName(name));
    else
        lua_pushnil(L);
    return 1;
}

/// The call hook gets "call" or "return", the line hook the line number. Hooks do not run inside hooks, and calls to
/// the helpers of translated code and to metamethods are not the script's calls.
void Hook(lua_State* L, lua_Debug* frame)
{
    const bool isLine = frame->event == LUA_HOOKLINE;
    if (!isLine && IsHelper(L, *frame))
        return;
    if (lua_rawgeti(L, LUA_REGISTRYINDEX, isLine ? kLineHook : kCallHook) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return;
    }
    if (isLine)
        lua_pushnumber(L, frame->currentline);
    else
        lua_pushstring(L, frame->event == LUA_HOOKRET ? "return" : "call");
    lua_call(L, 1, 0);
}

void UpdateHook(lua_State* L)
{
    int mask = 0;
    for (const auto& [slot, events] : {std::pair(kCallHook, LUA_MASKCALL | LUA_MASKRET), {kLineHook, LUA_MASKLINE}}) {
        if (lua_rawgeti(L, LUA_REGISTRYINDEX, slot) != LUA_TNIL)
            mask |= events;
        lua_pop(L, 1);
    }
    lua_sethook(L, mask ? Hook : nullptr, mask, 0);
}

/// (function or nil): sets the hook and answers the one before.
int SetHook(lua_State* L, Slot slot)
{
    lua_settop(L, 1);
    luaL_argexpected(L, lua_isnil(L, 1) || lua_isfunction(L, 1), 1, "function");
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    lua_pushvalue(L, 1);
    lua_rawseti(L, LUA_REGISTRYINDEX, slot);
    UpdateHook(L);
    return 1;
}

} // namespace

void OpenDebugLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"getinfo", GetInfo},
        {"getlocal", GetLocal},
        {"setlocal", SetLocal},
        {"setcallhook", [](lua_State* L) { return SetHook(L, kCallHook); }},
        {"setlinehook", [](lua_State* L) { return SetHook(L, kLineHook); }},
    };
    RegisterAll(L, kFunctions);
}

} // namespace lua4
