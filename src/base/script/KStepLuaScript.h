/// A script whose main function runs line by line, so that it can pause until the next tick or until a message comes.
/// One thread at a time.
///
/// The main body lies between the lines that hold "function main()" and "end;--main". The script has `Label`, `Goto`
/// and `Exit`; its owner registers any function that waits, which finds the script with FromState and sets its status.
#pragma once

#include "base/script/KLuaScript.h"

#include <deque>
#include <vector>

enum RunStatus {
    ssRunIdle,    ///< finished
    ssRunMain,    ///< running line by line
    ssRunFunc,    ///< run the current line again on the next tick
    ssRunResume,  ///< go on with the next line on the next tick
    ssRunWaitMsg, ///< go on when the awaited message has come
};

struct TScriptMsg {
    std::string szMessage;
    std::string szMsgData;
    lua_State* StateAddr; ///< the sender, if any
};

class KStepLuaScript : public KLuaScript {
public:
    using KLuaScript::KLuaScript;

    /// The step script that was loaded into this state, or null.
    static KStepLuaScript* FromState(lua_State* L);

    bool Load(std::string_view fileName) override;
    /// Take the text to step through; false when a marker line is missing.
    bool GetExeBuffer(std::string_view text);
    bool GetExeBufferFromFile(std::string_view fileName);

    /// One tick: delivers the waiting messages and runs lines until one pauses. True when the script has finished.
    bool Active();

    /// A message named "Hit" calls the script's OnHit(sender, data).
    bool AddMessage(lua_State* sender, std::string_view name, std::string_view data);
    bool SendMessage(KStepLuaScript& receiver, std::string_view name, std::string_view data);

    void GotoLabel(std::string_view label);
    void PosUp();
    bool ExeLine(std::string_view line);
    std::string_view GetNextLine();

    RunStatus GetStatus() const { return m_Status; }
    const std::string& GetWaitingMsg() const { return m_szWaitingMsg; }
    void RunIdle() { m_Status = ssRunIdle; }
    void RunMain() { m_Status = ssRunMain; }
    void RunFunc() { m_Status = ssRunFunc; }
    void RunResume() { m_Status = ssRunResume; }
    void RunWaitMsg(std::string_view name);
    bool IsRunIdle() const { return m_Status == ssRunIdle; }
    bool IsRunMain() const { return m_Status == ssRunMain; }
    bool IsRunFunc() const { return m_Status == ssRunFunc; }
    bool IsRunResume() const { return m_Status == ssRunResume; }
    bool IsRunWaitMsg() const { return m_Status == ssRunWaitMsg; }

private:
    void RegisterStepFunctions();
    void DeliverMessages();
    size_t LineStart(size_t position) const;
    size_t NextLineStart(size_t position) const;

    std::string m_Memory;
    std::deque<TScriptMsg> m_MsgQueue;
    std::string m_szWaitingMsg;
    RunStatus m_Status = ssRunIdle;
    size_t m_CurPos = 0;
    size_t m_FirstExecuteLine = 0;
    size_t m_EndExecuteLine = 0;
};

/// Drives step scripts once a tick, in the order they were added, and drops each when it has finished.
class KScriptList {
public:
    void Add(std::unique_ptr<KStepLuaScript> script) { m_Scripts.push_back(std::move(script)); }
    KStepLuaScript* GetScript(lua_State* L) const;
    void Activate();
    void SendMessage(std::string_view name, std::string_view data);

private:
    std::vector<std::unique_ptr<KStepLuaScript>> m_Scripts;
};
