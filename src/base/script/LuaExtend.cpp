/*
 * Writes single entries into script tables and reads stack values into C++ variables. The public
 * setters share one template, which picks a Push overload by the type of key and value. The
 * readers answer false on a mismatch and then leave the caller's variable as it was.
 */
#include "base/script/LuaExtend.h"

#include "base/script/LuaRuntime.h"

namespace {

// Also takes int keys and values, which widen to double without loss.
void Push(lua_State* L, double number)
{
    Lua_PushNumber(L, number);
}

void Push(lua_State* L, std::string_view text)
{
    Lua_PushString(L, text);
}

void Push(lua_State* L, lua_CFunction function)
{
    lua_pushcfunction(L, function);
}

template <typename Key, typename Value>
bool SetTableField(lua_State* L, int nIndex, Key key, Value value)
{
    if (!lua_istable(L, nIndex))
        return false;
    // Resolved before the key and value are pushed, since a negative nIndex would then name
    // another slot.
    const int storage = lua4::PushStorage(L, nIndex);
    Push(L, key);
    Push(L, value);
    lua_rawset(L, storage);
    // The raw set has already taken the key and value; this drops what PushStorage left.
    lua_pop(L, 1);
    return true;
}

} // namespace

bool Lua_SetTable_DoubleFromName(lua_State* L, int nIndex, std::string_view name, double number)
{
    return SetTableField(L, nIndex, name, number);
}

bool Lua_SetTable_IntFromName(lua_State* L, int nIndex, std::string_view name, int number)
{
    return SetTableField(L, nIndex, name, number);
}

bool Lua_SetTable_StringFromName(lua_State* L, int nIndex, std::string_view name, std::string_view text)
{
    return SetTableField(L, nIndex, name, text);
}

bool Lua_SetTable_CFunFromName(lua_State* L, int nIndex, std::string_view name, lua_CFunction function)
{
    return SetTableField(L, nIndex, name, function);
}

bool Lua_SetTable_DoubleFromId(lua_State* L, int nIndex, int id, double number)
{
    return SetTableField(L, nIndex, id, number);
}

bool Lua_SetTable_IntFromId(lua_State* L, int nIndex, int id, int number)
{
    return SetTableField(L, nIndex, id, number);
}

bool Lua_SetTable_StringFromId(lua_State* L, int nIndex, int id, std::string_view text)
{
    return SetTableField(L, nIndex, id, text);
}

bool Lua_SetTable_CFunFromId(lua_State* L, int nIndex, int id, lua_CFunction function)
{
    return SetTableField(L, nIndex, id, function);
}

bool Lua_GetValue(lua_State* L, int index, double& number)
{
    const auto value = Lua_ToNumber(L, index);
    // Without a value, number is assigned to itself, so a caller's default survives.
    number = value.value_or(number);
    return value.has_value();
}

bool Lua_GetValue(lua_State* L, int index, std::string& text)
{
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        // The explicit length keeps zero bytes inside the string.
        size_t length = 0;
        const char* value = lua_tolstring(L, index, &length);
        text.assign(value, length);
        return true;
    }
    if (type != LUA_TNUMBER)
        return false;
    // Numbers bypass lua_tolstring, which would turn the stack value itself into a string.
    text = Lua_ValueToString(L, index);
    return true;
}
