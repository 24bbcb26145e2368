/// One script: a Lua state with the program's functions registered in it. One thread at a time.
///
/// The usual order is Init, RegisterFunctions, SetScriptName, Load; then calls, each under a SafeCall:
///
///     const KLuaScript::SafeCall frame(script);
///     std::string data;
///     if (script.CallFunction("GetSkillLevelData", 1, setting, argument, level) && script.GetValuesFromStack(data))
#pragma once

#include "base/script/LuaLib.h"

#include <memory>
#include <span>

/// A script of any kind. Of itself it does nothing, and succeeds.
class KScript {
public:
    virtual ~KScript() = default;

    virtual bool Init() { return true; }
    virtual void Exit() {}
    virtual bool Load(std::string_view /*fileName*/) { return true; }
    /// Loading compiles; there is no separate step.
    virtual bool Compile(std::string_view /*source*/) { return true; }
    virtual bool Execute() { return true; }
    virtual bool RegisterFunction(std::string_view /*name*/, lua_CFunction /*function*/) { return true; }
};

/// Arguments for CallFunction: a copy of the value at a stack index, and a pointer with the script's user tag.
struct LuaStackValue {
    int index;
};
struct LuaUserData {
    void* pointer;
};

class KLuaScript : public KScript {
public:
    /// Puts the stack back as it was when it goes out of scope.
    class SafeCall {
    public:
        explicit SafeCall(KLuaScript& script) : m_Script(script), m_nTop(script.SafeCallBegin()) {}
        SafeCall(const SafeCall&) = delete;
        SafeCall& operator=(const SafeCall&) = delete;
        ~SafeCall() { m_Script.SafeCallEnd(m_nTop); }

    private:
        KLuaScript& m_Script;
        int m_nTop;
    };

    explicit KLuaScript(int nStackSize = 100);

    /// Opens a state when there is none, and the standard libraries.
    bool Init() override;
    void RegisterStandardFunctions();
    void Exit() override;
    bool Stop();
    bool Resume();

    lua_State* GetState() const { return m_LuaState.get(); }
    int GetUserTag() const { return m_UserTag; }
    const std::string& GetScriptName() const { return m_szScriptName; }
    void SetScriptName(std::string_view name);

    /// Reads the file from the archives and runs it, which defines its functions.
    bool Load(std::string_view fileName) override;
    /// Leaves the compiled chunk on the stack, for ExecuteCode.
    bool LoadBuffer(std::string_view source);
    bool ExecuteCode();
    /// Calls "main".
    bool Execute() override;
    /// Whether the global of that name holds a function. The lookup runs no tag method, and so reports nothing.
    bool HasFunction(std::string_view name) const;

    /// Calls a global function and leaves its results on the stack. An argument is a number, a text, a native function,
    /// nullptr for nil, a LuaStackValue or a LuaUserData. A name spelt as a literal is looked up without a copy.
    template <typename Name, typename... Args>
    bool CallFunction(const Name& name, int nResults, const Args&... args)
    {
        return CallAnchored(name, nResults, Anchored(args)...);
    }

    /// Reads the top values of the stack, the lowest first, into ints, doubles and strings. They are not popped.
    template <typename... Values>
    bool GetValuesFromStack(Values&... values)
    {
        int index = SafeCallBegin() - static_cast<int>(sizeof...(values));
        return sizeof...(values) > 0 && index >= 0 && (Read(++index, values) && ...);
    }

    bool RegisterFunction(std::string_view name, lua_CFunction function) override;
    bool RegisterFunctions(std::span<const TLua_Funcs> functions);

    int SafeCallBegin() const;
    void SafeCallEnd(int nIndex);
    /// These two push a table and answer its stack index, or -1.
    int CreateTable();
    int ModifyTable(std::string_view name);
    /// Pops the top value into a global.
    void SetGlobalName(std::string_view name);

private:
    enum Error { kNoState = 1, kCompile = 3, kRun = 4, kNotNumber = 10, kNotString = 11, kStopped = 20 };

    /// A stack index counted from the top means the value that was there before the call's own pushes.
    template <typename Value>
    static const Value& Anchored(const Value& value)
    {
        return value;
    }
    LuaStackValue Anchored(LuaStackValue value) const;
    template <typename Name, typename... Args>
    bool CallAnchored(const Name& name, int nResults, const Args&... args)
    {
        if (!PushFunction(name, sizeof...(args)))
            return false;
        (Push(args), ...);
        return CallPushed(sizeof...(args), nResults);
    }
    bool OpenState(int nStackSize);
    bool CanRun() const { return m_IsRuning && m_LuaState; }
    bool CompileAs(std::string_view source, std::string_view name);
    bool PushFunction(std::string_view name, int nArgs);
    bool PushFunction(const char* name, int nArgs);
    bool CanCall(int nArgs);
    bool CallPushed(int nArgs, int nResults);
    void Push(double number);
    void Push(const char* text);
    void Push(std::string_view text);
    void Push(lua_CFunction function);
    void Push(std::nullptr_t);
    void Push(LuaStackValue value);
    void Push(LuaUserData data);
    bool Read(int index, int& number);
    bool Read(int index, double& number);
    bool Read(int index, std::string& text);
    /// Both answer false.
    bool ScriptError(Error error) const;
    bool ScriptError(Error error, int detail) const;

    std::unique_ptr<lua_State, void (*)(lua_State*)> m_LuaState{nullptr, lua_close};
    std::string m_szScriptName;
    int m_UserTag = 0;
    bool m_IsRuning = false;
};
