/// What the Lua 4.0 libraries share with the run-time support of translated code. For this folder only.
///
/// A tag is a metatable whose metamethods look up the tag methods. Because "gettable" and "settable" must see every
/// access, a table with a tag of its own is left empty and its fields live in a storage table; likewise scripts reach
/// the globals through an empty proxy as soon as any "getglobal" or "setglobal" method exists.
#pragma once

#include "base/script/LuaLib.h"

#include <span>

namespace lua4 {

/// The tags of the types, in their order in Lua 4.0; `newtag` counts on from kFirstNewTag.
enum BasicTag { kUserData, kNil, kNumber, kString, kTable, kFunction, kFirstNewTag };

/// Registry slots. The registry's own integer keys stay below these. kGlobalsStorage holds the storage of the globals
/// for native code, and follows them whenever they or their tag change.
enum Slot {
    kGlobals = 100,
    kEnvironmentHolder,
    kMetatables,
    kStorages,
    kPlainMetatable,
    kGlobalsProxy,
    kChunks, ///< the main functions of compiled chunks, as weak keys
    kCallHook,
    kLineHook,
    kGlobalsStorage,
};

/// Pushes a new table whose keys ("k") or values ("v") do not keep what they refer to alive.
void PushWeakTable(lua_State* L, const char* mode);

void OpenTags(lua_State* L);
void OpenTagLib(lua_State* L);
void OpenBaseLib(lua_State* L);
void OpenStringLib(lua_State* L);
void OpenMathLib(lua_State* L);
void OpenIoLib(lua_State* L);
void OpenDebugLib(lua_State* L);
void RegisterAll(lua_State* L, std::span<const TLua_Funcs> functions);
/// Whether the function at the index is the main function of a compiled chunk.
bool IsChunk(lua_State* L, int index);
/// Whether the frame is the message handler that hands an error to _ERRORMESSAGE.
bool IsErrorHandler(lua_State* L, lua_Debug& frame);
/// Whether the frame is a helper of translated code or a metamethod, which scripts do not see as calls of their own.
bool IsHelper(lua_State* L, lua_Debug& frame);

int TagOf(lua_State* L, int index);
void PushTagMetatable(lua_State* L, int tag);
/// Pushes the method for the value's tag and answers true, or pushes nothing.
bool PushTagMethod(lua_State* L, int tag, const char* event);
/// Replaces the two values on top of the stack by the result of their tag method for an operator.
void CallOperatorMethod(lua_State* L, const char* event);
/// Pushes the table that holds the fields of the argument, which must be a table, and answers its index.
int PushStorage(lua_State* L, int argument);
/// Pushes what scripts use as their globals: the table itself or its proxy.
void PushEnvironment(lua_State* L);
/// Pops a table and makes it the globals.
void SetGlobals(lua_State* L);

/// `next` over a storage table.
int NextField(lua_State* L);
/// The interpreter turns a whole-number key into an integer, which must not reach a script.
void RestoreNumber(lua_State* L, int index);
/// The field "n" of a storage table, or else its largest numeric key.
int TableLength(lua_State* L, int storage);
void SetTableLength(lua_State* L, int storage, int length);

/// Argument checks, which raise a script error.
double CheckNumber(lua_State* L, int argument);
int CheckInt(lua_State* L, int argument);
int OptionalInt(lua_State* L, int argument, int fallback);
std::string_view CheckString(lua_State* L, int argument);
std::string_view OptionalString(lua_State* L, int argument, std::string_view fallback);

/// Push one result and answer 1.
int Result(lua_State* L, double number);
int Result(lua_State* L, std::string_view text);

} // namespace lua4
