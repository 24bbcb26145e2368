// Tags and tag methods. A tag's metatable holds its number at [1], its tag methods under their event names, and the
// metamethods that call them.
#include "base/script/LuaRuntime.h"

#include <algorithm>

namespace lua4 {
namespace {

struct Event {
    const char* name;
    unsigned builtIn; ///< a bit for each basic tag whose own behaviour cannot be replaced
};

constexpr const char* kTypeNames[] = {"userdata", "nil", "number", "string", "table", "function"};

constexpr unsigned kNumbers = 1 << kNumber;
constexpr unsigned kNumbersAndStrings = kNumbers | 1 << kString;
constexpr Event kEvents[] = {
    {"gettable", 1 << kTable},
    {"settable", 1 << kTable},
    {"index", ~(1u << kTable)},
    {"getglobal", kNumbersAndStrings | 1 << kFunction},
    {"setglobal", kNumbersAndStrings | 1 << kFunction},
    {"add", kNumbers},
    {"sub", kNumbers},
    {"mul", kNumbers},
    {"div", kNumbers},
    {"pow", 0},
    {"unm", kNumbers},
    {"lt", kNumbersAndStrings},
    {"concat", kNumbersAndStrings},
    {"function", 1 << kFunction},
};

/// Raises the error of an operator on the two values on top of the stack that no tag method serves.
int OperatorError(lua_State* L, std::string_view event)
{
    if (event == "lt" && lua_type(L, -2) == lua_type(L, -1))
        return luaL_error(L, "attempt to compare two %s values", luaL_typename(L, -2));
    if (event == "lt")
        return luaL_error(L, "attempt to compare %s with %s", luaL_typename(L, -2), luaL_typename(L, -1));
    // The operand to blame is the first one that is not of the operator's type.
    const bool concat = event == "concat";
    const int blamed = lua_type(L, -2) == (concat ? LUA_TSTRING : LUA_TNUMBER) ? -1 : -2;
    return luaL_error(L, "attempt to %s a %s value", concat ? "concat" : "perform arithmetic on",
                      luaL_typename(L, blamed));
}

bool CanReplace(const Event& event, int tag)
{
    return tag >= kFirstNewTag || (event.builtIn >> tag & 1) == 0;
}

int TagCount(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kMetatables);
    const auto count = static_cast<int>(lua_rawlen(L, -1));
    lua_pop(L, 1);
    return count;
}

/// Calls the method on top of the stack with everything below it.
int ForwardCall(lua_State* L)
{
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

/// (table, key): the field, or what the "index" method says of an absent one.
int ReadField(lua_State* L)
{
    const int storage = PushStorage(L, 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, storage) != LUA_TNIL)
        return 1;
    lua_settop(L, 2);
    return PushTagMethod(L, TagOf(L, 1), "index") ? ForwardCall(L) : 0;
}

int OnIndex(lua_State* L)
{
    RestoreNumber(L, 2);
    if (PushTagMethod(L, TagOf(L, 1), "gettable"))
        return ForwardCall(L);
    return lua_istable(L, 1) ? ReadField(L) : luaL_error(L, "attempt to index a %s value", luaL_typename(L, 1));
}

int OnNewIndex(lua_State* L)
{
    RestoreNumber(L, 2);
    if (PushTagMethod(L, TagOf(L, 1), "settable"))
        return ForwardCall(L);
    if (!lua_istable(L, 1))
        return luaL_error(L, "attempt to index a %s value", luaL_typename(L, 1));
    PushStorage(L, 1);
    lua_replace(L, 1);
    lua_rawset(L, 1);
    return 0;
}

int OnCall(lua_State* L)
{
    if (!PushTagMethod(L, TagOf(L, 1), "function"))
        return luaL_error(L, "attempt to call a %s value", luaL_typename(L, 1));
    return ForwardCall(L);
}

template <int Operator>
int OnArithmetic(lua_State* L)
{
    constexpr const char* kNames[] = {"add", "sub", "mul", nullptr, nullptr, "div"};
    const auto a = Lua_ToNumber(L, 1);
    const auto b = Lua_ToNumber(L, 2);
    if (a && b) {
        lua_pushnumber(L, *a);
        lua_pushnumber(L, *b);
        lua_arith(L, Operator);
    } else {
        CallOperatorMethod(L, kNames[Operator]);
    }
    return 1;
}

int OnNegate(lua_State* L)
{
    if (const auto number = Lua_ToNumber(L, 1))
        return Result(L, -*number);
    lua_settop(L, 1);
    lua_pushnil(L);
    CallOperatorMethod(L, "unm");
    return 1;
}

int OnLess(lua_State* L)
{
    CallOperatorMethod(L, "lt");
    return 1;
}

int OnLessOrEqual(lua_State* L)
{
    lua_insert(L, 1);
    CallOperatorMethod(L, "lt");
    lua_pushboolean(L, lua_isnil(L, -1));
    return 1;
}

void AddMetamethods(lua_State* L, int tag)
{
    static constexpr luaL_Reg kMetamethods[] = {
        {"__index", OnIndex},
        {"__newindex", OnNewIndex},
        {"__call", OnCall},
        {"__add", OnArithmetic<LUA_OPADD>},
        {"__sub", OnArithmetic<LUA_OPSUB>},
        {"__mul", OnArithmetic<LUA_OPMUL>},
        {"__div", OnArithmetic<LUA_OPDIV>},
        {"__unm", OnNegate},
        {"__lt", OnLess},
        {"__le", OnLessOrEqual},
        {},
    };
    PushTagMetatable(L, tag);
    luaL_setfuncs(L, kMetamethods, 0);
    lua_pop(L, 1);
}

int NewMetatable(lua_State* L)
{
    const int tag = TagCount(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kMetatables);
    lua_newtable(L);
    lua_pushinteger(L, tag);
    lua_rawseti(L, -2, 1);
    lua_rawseti(L, -2, tag + 1);
    lua_pop(L, 1);
    return tag;
}

/// Pops a value and gives its whole type the tag's metatable.
void SetTypeMetatable(lua_State* L, int tag)
{
    PushTagMetatable(L, tag);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

/// (proxy, name): pushes the global's present value, and its method for the event when it has one.
bool PushGlobalMethod(lua_State* L, const char* event)
{
    Lua_GetGlobal(L, CheckString(L, 2));
    return PushTagMethod(L, TagOf(L, -1), event);
}

int OnGetGlobal(lua_State* L)
{
    if (!PushGlobalMethod(L, "getglobal"))
        return 1;
    lua_remove(L, 1);
    return ForwardCall(L);
}

int OnSetGlobal(lua_State* L)
{
    if (!PushGlobalMethod(L, "setglobal")) {
        lua_settop(L, 3);
        Lua_SetGlobal(L, CheckString(L, 2));
        return 0;
    }
    lua_replace(L, 1);
    lua_insert(L, 3);
    lua_call(L, 3, 0);
    return 0;
}

void ShareEnvironment(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobals);
    PushStorage(L, -1);
    lua_rawseti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kEnvironmentHolder);
    PushEnvironment(L);
    lua_setupvalue(L, -2, 1);
    lua_pop(L, 1);
}

void UseGlobalsProxy(lua_State* L)
{
    static constexpr luaL_Reg kMetamethods[] = {{"__index", OnGetGlobal}, {"__newindex", OnSetGlobal}, {}};
    lua_newtable(L);
    lua_newtable(L);
    luaL_setfuncs(L, kMetamethods, 0);
    lua_setmetatable(L, -2);
    lua_rawseti(L, LUA_REGISTRYINDEX, kGlobalsProxy);
    ShareEnvironment(L);
}

/// Pops the method. The basic tags get their metamethods only now, so that scripts without tag methods keep the
/// interpreter's speed and its error messages.
void SetTagMethod(lua_State* L, int tag, std::string_view event)
{
    const bool isSet = !lua_isnil(L, -1);
    PushTagMetatable(L, tag);
    lua_insert(L, -2);
    lua_setfield(L, -2, event.data());
    lua_pop(L, 1);
    if (!isSet)
        return;
    if (event.ends_with("global"))
        return UseGlobalsProxy(L);
    AddMetamethods(L, tag);
    // A script reads its globals raw, so the globals table, a plain one, must not be seen through the "index" method
    // that all plain tables now have.
    if (tag == kTable && event == "index")
        UseGlobalsProxy(L);
    // The methods of tag 0 also serve operands that have none of their own.
    for (int basic = kNil; tag == kUserData && basic < kFirstNewTag; ++basic)
        AddMetamethods(L, basic);
}

int CheckTag(lua_State* L, int argument)
{
    const int tag = CheckInt(L, argument);
    if (tag < 0 || tag >= TagCount(L))
        luaL_error(L, "%d is not a valid tag", tag);
    return tag;
}

/// Null for "gc", whose methods only native code could set, so that a script always finds none.
const Event* CheckEvent(lua_State* L, int argument, int tag)
{
    const std::string_view name = CheckString(L, argument);
    if (name == "le" || name == "gt" || name == "ge")
        luaL_error(L, "event `%s' is deprecated", name.data());
    if (name == "gc") {
        if (tag == kTable)
            luaL_error(L, "event `gc' for tables is deprecated");
        return nullptr;
    }
    const Event* event = std::ranges::find(kEvents, name, [](const Event& e) { return std::string_view(e.name); });
    if (event == std::end(kEvents))
        luaL_error(L, "`%s' is not a valid event name", name.data());
    return event;
}

/// Moves the fields of the table at index 1 into a storage table of its own.
void MoveFieldsToStorage(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kStorages);
    lua_pushvalue(L, 1);
    lua_newtable(L);
    const int storage = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, 1);) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, storage);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, 1);
    }
    lua_rawset(L, storage - 2);
    lua_pop(L, 1);
}

int SetTag(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    const int tag = CheckTag(L, 2);
    if (tag < kFirstNewTag)
        return luaL_error(L, "tag %d was not created by `newtag'", tag);
    if (TagOf(L, 1) == kTable)
        MoveFieldsToStorage(L);
    lua_settop(L, 1);
    PushTagMetatable(L, tag);
    lua_setmetatable(L, 1);
    ShareEnvironment(L);
    return 1;
}

int GetTagMethod(lua_State* L)
{
    const Event* event = CheckEvent(L, 2, CheckInt(L, 1));
    const int tag = CheckTag(L, 1);
    if (!event || !PushTagMethod(L, tag, event->name))
        lua_pushnil(L);
    return 1;
}

int ReplaceTagMethod(lua_State* L)
{
    CheckInt(L, 1);
    const std::string_view name = CheckString(L, 2);
    luaL_argexpected(L, lua_isfunction(L, 3) || lua_isnil(L, 3), 3, "function or nil");
    if (name == "gc")
        return luaL_error(L, "deprecated use: cannot set the `gc' tag method from Lua");
    const Event& event = *CheckEvent(L, 2, CheckInt(L, 1));
    const int tag = CheckTag(L, 1);
    if (!CanReplace(event, tag)) {
        const bool basic = tag == kTable || tag == kUserData;
        return luaL_error(L, "cannot change `%s' tag method for type `%s'%s", event.name, kTypeNames[tag],
                          basic ? " with default tag" : "");
    }
    GetTagMethod(L);
    lua_pushvalue(L, 3);
    SetTagMethod(L, tag, event.name);
    return 1;
}

int CopyTagMethods(lua_State* L)
{
    const int to = CheckTag(L, 1);
    const int from = CheckTag(L, 2);
    for (const Event& event : kEvents) {
        if (!CanReplace(event, to))
            continue;
        if (!PushTagMethod(L, from, event.name))
            lua_pushnil(L);
        SetTagMethod(L, to, event.name);
    }
    return Result(L, to);
}

int Tag(lua_State* L)
{
    luaL_checkany(L, 1);
    return Result(L, TagOf(L, 1));
}

} // namespace

void PushWeakTable(lua_State* L, const char* mode)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

void OpenTags(lua_State* L)
{
    lua_newtable(L);
    lua_rawseti(L, LUA_REGISTRYINDEX, kMetatables);
    for (int tag = 0; tag < kFirstNewTag; ++tag)
        NewMetatable(L);
    PushTagMetatable(L, kTable);
    // Most values whose tag is asked for are plain tables, known by their metatable's address.
    *static_cast<const void**>(lua_getextraspace(L)) = lua_topointer(L, -1);
    lua_rawseti(L, LUA_REGISTRYINDEX, kPlainMetatable);

    lua_pushnil(L);
    SetTypeMetatable(L, kNil);
    lua_pushnumber(L, 0);
    SetTypeMetatable(L, kNumber);
    lua_pushcfunction(L, Tag);
    SetTypeMetatable(L, kFunction);
    lua_pushliteral(L, "");
    SetTypeMetatable(L, kString);
    // Arithmetic on texts that read as numbers is a metamethod's work.
    AddMetamethods(L, kString);

    PushWeakTable(L, "k");
    lua_rawseti(L, LUA_REGISTRYINDEX, kStorages);
}

void OpenTagLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"tag", Tag},
        {"newtag", [](lua_State* L) { return Result(L, Lua_NewTag(L)); }},
        {"settag", SetTag},
        {"gettagmethod", GetTagMethod},
        {"settagmethod", ReplaceTagMethod},
        {"copytagmethods", CopyTagMethods},
    };
    RegisterAll(L, kFunctions);
}

int TagOf(lua_State* L, int index)
{
    if (!lua_getmetatable(L, index))
        return lua_istable(L, index) ? kTable : kUserData;
    if (lua_topointer(L, -1) == *static_cast<const void**>(lua_getextraspace(L))) {
        lua_pop(L, 1);
        return kTable;
    }
    lua_rawgeti(L, -1, 1);
    const auto tag = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 2);
    return tag;
}

void PushTagMetatable(lua_State* L, int tag)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kMetatables);
    lua_rawgeti(L, -1, tag + 1);
    lua_remove(L, -2);
}

bool PushTagMethod(lua_State* L, int tag, const char* event)
{
    PushTagMetatable(L, tag);
    const bool found = lua_getfield(L, -1, event) != LUA_TNIL;
    lua_remove(L, -2);
    if (!found)
        lua_pop(L, 1);
    return found;
}

void CallOperatorMethod(lua_State* L, const char* event)
{
    if (!PushTagMethod(L, TagOf(L, -2), event) && !PushTagMethod(L, TagOf(L, -1), event) &&
        !PushTagMethod(L, kUserData, event)) {
        OperatorError(L, event);
        return;
    }
    lua_insert(L, -3);
    lua_pushstring(L, event);
    lua_call(L, 3, 1);
}

int PushStorage(lua_State* L, int argument)
{
    luaL_checktype(L, argument, LUA_TTABLE);
    lua_pushvalue(L, argument);
    if (TagOf(L, -1) != kTable) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, kStorages);
        lua_insert(L, -2);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    return lua_gettop(L);
}

void PushEnvironment(lua_State* L)
{
    if (lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsProxy) != LUA_TNIL)
        return;
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kGlobalsStorage);
}

void SetGlobals(lua_State* L)
{
    lua_rawseti(L, LUA_REGISTRYINDEX, kGlobals);
    ShareEnvironment(L);
}

} // namespace lua4

int Lua_NewTag(lua_State* L)
{
    const int tag = lua4::NewMetatable(L);
    lua4::AddMetamethods(L, tag);
    return tag;
}

/// As in Lua 4.0, a pointer and a tag make one value: pushed twice it is equal to itself and the same key of a table.
/// The values of a tag are kept, weakly, at [2] of its metatable.
void Lua_PushUserTag(lua_State* L, void* pointer, int tag)
{
    lua4::PushTagMetatable(L, tag);
    if (lua_rawgeti(L, -1, 2) == LUA_TNIL) {
        lua_pop(L, 1);
        lua4::PushWeakTable(L, "v");
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, 2);
    }
    lua_pushlightuserdata(L, pointer);
    if (lua_rawget(L, -2) == LUA_TNIL) {
        lua_pop(L, 1);
        *static_cast<void**>(lua_newuserdatauv(L, sizeof pointer, 0)) = pointer;
        lua_pushvalue(L, -3);
        lua_setmetatable(L, -2);
        lua_pushlightuserdata(L, pointer);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_replace(L, -3);
    lua_pop(L, 1);
}
