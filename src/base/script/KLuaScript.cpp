/*
 * Runs Lua code in a state that it owns and turns C++ calls into calls of script functions.
 * PushFunction puts the error handler and the global function on the stack, a Push follows for
 * each argument, and CallPushed makes the call and leaves the results there for
 * GetValuesFromStack. Code runs only while a state is open and m_IsRuning is set; Stop clears that
 * flag and Resume sets it again. ScriptError reports a code with the script's name and answers
 * false, so a method can return it directly.
 */
#include "base/script/KLuaScript.h"

#include "base/file/KPakFile.h"
#include "base/script/LuaExtend.h"

#include <fmt/format.h>

namespace {

constexpr size_t kMaxNameLength = 99;

} // namespace

KLuaScript::KLuaScript(int nStackSize)
{
    OpenState(nStackSize);
}

bool KLuaScript::OpenState(int nStackSize)
{
    // A state that is already open is closed here by the pointer's deleter, and its globals and
    // registered functions go with it.
    m_LuaState.reset(Lua_Create(nStackSize));
    m_IsRuning = m_LuaState != nullptr;
    if (!m_LuaState)
        return ScriptError(kNoState);
    m_szScriptName.clear();
    // Tags belong to one state, so a new state needs a new tag for the pointers that Push marks
    // with it.
    m_UserTag = Lua_NewTag(GetState());
    return true;
}

bool KLuaScript::Init()
{
    // The constructor has already tried to open a state, so this opens one only after Exit or
    // after that attempt failed.
    if (!m_LuaState && !OpenState(0))
        return false;
    RegisterStandardFunctions();
    return true;
}

void KLuaScript::RegisterStandardFunctions()
{
    if (m_LuaState)
        Lua_OpenStandardLibs(GetState());
}

void KLuaScript::Exit()
{
    m_LuaState.reset();
    m_IsRuning = false;
}

bool KLuaScript::Stop()
{
    return !std::exchange(m_IsRuning, false) || m_LuaState;
}

bool KLuaScript::Resume()
{
    // Without a state the flag stays as it is. A second Resume in a row answers false, because the
    // script was running already.
    return m_LuaState && !std::exchange(m_IsRuning, true);
}

void KLuaScript::SetScriptName(std::string_view name)
{
    // A name of 120 characters keeps its first 99.
    m_szScriptName = name.substr(0, kMaxNameLength);
}

bool KLuaScript::Load(std::string_view fileName)
{
    KPakFile file;
    // A file that cannot be read gives false without a report, unlike one that does not compile.
    const auto source = file.Open(fileName) ? g_ReadTextFile(file) : std::nullopt;
    const SafeCall frame(*this);
    // The chunk is named after the file, but ScriptError shows m_szScriptName, so that name has to
    // be set before Load for a report to carry it.
    return source && CompileAs(*source, fileName) && ExecuteCode();
}

bool KLuaScript::LoadBuffer(std::string_view source)
{
    return CompileAs(source, m_szScriptName.empty() ? std::string_view("?") : m_szScriptName);
}

bool KLuaScript::CompileAs(std::string_view source, std::string_view name)
{
    return (m_LuaState && lua_compilebuffer(GetState(), source, name) == LUA4_OK) || ScriptError(kCompile);
}

bool KLuaScript::ExecuteCode()
{
    if (!CanRun())
        return ScriptError(kRun);
    return lua_execute(GetState()) == LUA4_OK || ScriptError(kRun, 1);
}

bool KLuaScript::Execute()
{
    // Testing CanRun first lets a stopped script answer false without the kStopped report that
    // CanCall would make.
    return CanRun() && CallFunction("main", 0);
}

bool KLuaScript::HasFunction(std::string_view name) const
{
    if (!m_LuaState)
        return false;
    Lua_GetGlobal(GetState(), name);
    const bool bFunction = lua_isfunction(GetState(), -1);
    lua_pop(GetState(), 1);
    return bFunction;
}

bool KLuaScript::CanCall(int nArgs)
{
    // Room for the handler, the globals' storage, the function and its arguments, and LUA_MINSTACK more, which covers
    // a few results.
    return (CanRun() && lua_checkstack(GetState(), nArgs + 3 + LUA_MINSTACK)) || ScriptError(kStopped);
}

bool KLuaScript::PushFunction(std::string_view name, int nArgs)
{
    if (!CanCall(nArgs))
        return false;
    Lua_PushHandledGlobal(GetState(), name);
    return true;
}

bool KLuaScript::PushFunction(const char* name, int nArgs)
{
    if (!CanCall(nArgs))
        return false;
    Lua_PushHandledGlobal(GetState(), name);
    return true;
}

bool KLuaScript::CallPushed(int nArgs, int nResults)
{
    // CanCall has left LUA_MINSTACK spare slots, so only a larger number of results needs more
    // room. LUA_MULTRET is negative and skips this.
    if (nResults > LUA_MINSTACK)
        lua_checkstack(GetState(), nResults);
    const LuaStatus status = Lua_CallHandled(GetState(), nArgs, nResults);
    return status == LUA4_OK || ScriptError(kRun, status);
}

void KLuaScript::Push(double number)
{
    Lua_PushNumber(GetState(), number);
}

void KLuaScript::Push(const char* text)
{
    lua_pushstring(GetState(), text);
}

void KLuaScript::Push(std::string_view text)
{
    Lua_PushString(GetState(), text);
}

void KLuaScript::Push(lua_CFunction function)
{
    lua_pushcfunction(GetState(), function);
}

void KLuaScript::Push(std::nullptr_t)
{
    lua_pushnil(GetState());
}

LuaStackValue KLuaScript::Anchored(LuaStackValue value) const
{
    // The handler and the function are pushed before the arguments, which would shift a relative
    // index. With five values on the stack, -1 becomes 5 and still means the same value
    // afterwards.
    return m_LuaState ? LuaStackValue{lua_absindex(GetState(), value.index)} : value;
}

void KLuaScript::Push(LuaStackValue value)
{
    lua_pushvalue(GetState(), value.index);
}

void KLuaScript::Push(LuaUserData data)
{
    Lua_PushUserTag(GetState(), data.pointer, m_UserTag);
}

bool KLuaScript::Read(int index, int& number)
{
    // When the value is not a number, the caller's variable keeps what it held.
    if (!Lua_ToNumber(GetState(), index))
        return ScriptError(kNotNumber);
    number = Lua_ValueToInt(GetState(), index);
    return true;
}

bool KLuaScript::Read(int index, double& number)
{
    return Lua_GetValue(GetState(), index, number) || ScriptError(kNotNumber);
}

bool KLuaScript::Read(int index, std::string& text)
{
    return Lua_GetValue(GetState(), index, text) || ScriptError(kNotString);
}

bool KLuaScript::RegisterFunction(std::string_view name, lua_CFunction function)
{
    if (!m_LuaState)
        return false;
    Push(function);
    SetGlobalName(name);
    return true;
}

bool KLuaScript::RegisterFunctions(std::span<const TLua_Funcs> functions)
{
    for (const auto& [name, function] : functions)
        RegisterFunction(name, function);
    // Without a state each registration above does nothing, so the state alone decides the answer.
    return m_LuaState != nullptr;
}

int KLuaScript::SafeCallBegin() const
{
    // The 0 for a missing state also makes GetValuesFromStack fail, since its index then falls
    // below zero.
    return m_LuaState ? lua_gettopindex(GetState()) : 0;
}

void KLuaScript::SafeCallEnd(int nIndex)
{
    // After an Exit inside a SafeCall there is no stack left to restore.
    if (m_LuaState)
        lua_settop(GetState(), nIndex);
}

int KLuaScript::CreateTable()
{
    if (!m_LuaState || !lua_checkstack(GetState(), LUA_MINSTACK))
        return -1;
    Lua_NewTable(GetState());
    return lua_gettop(GetState());
}

int KLuaScript::ModifyTable(std::string_view name)
{
    if (name.empty() || !m_LuaState || !lua_checkstack(GetState(), LUA_MINSTACK))
        return -1;
    Lua_GetGlobal(GetState(), name);
    return lua_gettop(GetState());
}

void KLuaScript::SetGlobalName(std::string_view name)
{
    // SafeCallBegin answers 0 for an empty stack and for a missing state, so one test covers both.
    if (SafeCallBegin() > 0)
        Lua_SetGlobal(GetState(), name);
}

bool KLuaScript::ScriptError(Error error) const
{
    lua_outerrmsg(fmt::format("ScriptError {}. ({}) \n", static_cast<int>(error), m_szScriptName));
    return false;
}

bool KLuaScript::ScriptError(Error error, int detail) const
{
    lua_outerrmsg(fmt::format("ScriptError {}:[{}] ({}) \n", static_cast<int>(error), detail, m_szScriptName));
    return false;
}
