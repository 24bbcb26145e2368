/// The Lua 4.0 that the game's scripts are written in, as native code sees it. A state belongs to one thread at a time.
///
/// The interpreter underneath is Lua 5.4. Its stack functions (lua_gettop, lua_isnumber, lua_pushnil...) can be used
/// as they are, but numbers, texts and tables must pass through the functions here, which keep the rules of 4.0:
/// every number is a double and prints with "%.16g", and there are no booleans.
#pragma once

#include <lua.hpp>

#include <optional>
#include <string>
#include <string_view>

/// What running or compiling answers.
enum LuaStatus { LUA4_OK, LUA4_ERRRUN, LUA4_ERRFILE, LUA4_ERRSYNTAX, LUA4_ERRMEM, LUA4_ERRERR };

struct TLua_Funcs {
    const char* name;
    lua_CFunction func;
};

/// A state without any library; null when there is no memory. Close it with lua_close.
lua_State* Lua_Create(int nStackSize = 0);
/// The base, I/O, string and math libraries. Files are reachable only inside the writable folder, and other programs,
/// the environment and the process not at all.
void Lua_OpenStandardLibs(lua_State* L);
/// Those and the debug library, which no script of the game is given.
void Lua_OpenAllLibs(lua_State* L);

/// Pushes the compiled chunk without running it. Precompiled chunks are refused as a syntax error.
LuaStatus lua_compilebuffer(lua_State* L, std::string_view source, std::string_view name = "?");
/// The same for a file of the writable folder.
LuaStatus lua_compilefile(lua_State* L, std::string_view fileName);
/// Calls the function below `nArgs` arguments, protected. On failure the error goes to the script's _ERRORMESSAGE
/// where it happened, and the function and its arguments are gone from the stack.
LuaStatus Lua_Call(lua_State* L, int nArgs, int nResults);
/// The same in two steps, for a caller that calls a global function by its name: the first pushes the handler, the
/// globals' storage and the function, found without any tag method; the caller pushes the arguments and the second
/// calls. The handler and the storage go with the function.
void Lua_PushHandledGlobal(lua_State* L, std::string_view name);
void Lua_PushHandledGlobal(lua_State* L, const char* name);
LuaStatus Lua_CallHandled(lua_State* L, int nArgs, int nResults);
/// Runs the function on top of the stack and keeps all its results.
LuaStatus lua_execute(lua_State* L);
/// Without a name the chunk is named after its text, as `string "x = 1"`.
LuaStatus Lua_DoString(lua_State* L, std::string_view source, std::string_view name = {});
std::string Lua_TextChunkName(std::string_view source);
int lua_gettopindex(lua_State* L);

/// A number, or a text that reads as one.
std::optional<double> Lua_ToNumber(lua_State* L, int index);
/// 0 for anything else.
double Lua_ValueToNumber(lua_State* L, int index);
/// Truncated, and clamped to the range of an int.
int Lua_ValueToInt(lua_State* L, int index);
/// A text, or a number, which becomes a text in its slot; empty for anything else. Valid while it is on the stack.
std::string_view Lua_ValueToString(lua_State* L, int index);

void Lua_PushNumber(lua_State* L, double number);
void Lua_PushString(lua_State* L, std::string_view text);
void Lua_PushUserTag(lua_State* L, void* pointer, int tag);
void Lua_NewTable(lua_State* L);
int Lua_NewTag(lua_State* L);
/// These run no tag method, so they cannot raise a script's error. A name that native code spells as a literal goes
/// through the interpreter's cache of C strings as it stands.
void Lua_GetGlobal(lua_State* L, std::string_view name);
void Lua_GetGlobal(lua_State* L, const char* name);
void Lua_SetGlobal(lua_State* L, std::string_view name);

/// Script errors go to the log; what scripts print goes to standard output. Both end the message with "'\n".
void lua_outerrmsg(std::string_view message);
void lua_outoutmsg(std::string_view message);
