/// Table helpers for native script functions. The setters answer false when the value at `nIndex` is not a table.
#pragma once

#include "base/script/LuaLib.h"

bool Lua_SetTable_DoubleFromName(lua_State* L, int nIndex, std::string_view name, double number);
bool Lua_SetTable_IntFromName(lua_State* L, int nIndex, std::string_view name, int number);
bool Lua_SetTable_StringFromName(lua_State* L, int nIndex, std::string_view name, std::string_view text);
bool Lua_SetTable_CFunFromName(lua_State* L, int nIndex, std::string_view name, lua_CFunction function);
bool Lua_SetTable_DoubleFromId(lua_State* L, int nIndex, int id, double number);
bool Lua_SetTable_IntFromId(lua_State* L, int nIndex, int id, int number);
bool Lua_SetTable_StringFromId(lua_State* L, int nIndex, int id, std::string_view text);
bool Lua_SetTable_CFunFromId(lua_State* L, int nIndex, int id, lua_CFunction function);

bool Lua_GetValue(lua_State* L, int index, double& number);
bool Lua_GetValue(lua_State* L, int index, std::string& text);

/// Reads the top values of the stack, the lowest first, into doubles and strings; false at the first mismatch.
template <typename... Values>
bool Lua_GetValuesFromStack(lua_State* L, Values&... values)
{
    int index = std::max(lua_gettop(L) - static_cast<int>(sizeof...(values)), 0);
    return (Lua_GetValue(L, ++index, values) && ...);
}
