/*
 * Steps through a script's main body one line of text at a time, while its other functions run as
 * ordinary Lua. Load rewrites the file with KLubCmpl_Blocker, keeps the text in m_Memory and runs
 * it once to define the functions; Active then executes lines from m_CurPos, an offset into that
 * text. Functions called by a line find the script through FromState and change its status or
 * position, which decides how Active goes on.
 */
#include "base/script/KStepLuaScript.h"

#include "base/file/KPakFile.h"
#include "base/script/KLubCmpl_Blocker.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr const char* kOwnerKey = "KStepLuaScript";

int LuaGoto(lua_State* L)
{
    KStepLuaScript::FromState(L)->GotoLabel(Lua_ValueToString(L, 1));
    return 0;
}

int LuaExit(lua_State* L)
{
    KStepLuaScript::FromState(L)->RunIdle();
    return 0;
}

} // namespace

KStepLuaScript* KStepLuaScript::FromState(lua_State* L)
{
    // RegisterStepFunctions stores the pointer under this key. In a state without it the field is
    // nil, for which lua_touserdata answers null.
    lua_getfield(L, LUA_REGISTRYINDEX, kOwnerKey);
    auto* script = static_cast<KStepLuaScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return script;
}

void KStepLuaScript::RegisterStepFunctions()
{
    // A label only marks its line in the text.
    static constexpr TLua_Funcs kFunctions[] = {
        {"Label", [](lua_State*) { return 0; }}, {"Goto", LuaGoto}, {"Exit", LuaExit}};
    if (!RegisterFunctions(kFunctions))
        return;
    lua_pushlightuserdata(GetState(), this);
    lua_setfield(GetState(), LUA_REGISTRYINDEX, kOwnerKey);
}

bool KStepLuaScript::Load(std::string_view fileName)
{
    SetScriptName(fileName);
    KLubCmpl_Blocker blocker;
    const SafeCall frame(*this);
    // The order matters: GetExeBuffer fills m_Memory, sets the bounds and registers the step
    // functions, and only then can the text be compiled and run.
    const bool loaded = blocker.Load(fileName) && blocker.ScanIf() && GetExeBuffer(blocker.GetBuffer()) &&
                        LoadBuffer(m_Memory) && ExecuteCode();
    m_Status = loaded ? ssRunMain : ssRunIdle;
    return loaded;
}

bool KStepLuaScript::GetExeBuffer(std::string_view text)
{
    m_Memory = fmt::format("{}\r\n", text);
    // Without the start marker this becomes the size of the text, no end marker is found behind
    // it, and the method answers false.
    m_CurPos = m_FirstExecuteLine = NextLineStart(m_Memory.find(kStepMainStart));
    const size_t end = m_Memory.find(kStepMainEnd, m_FirstExecuteLine);
    // The marker line itself is left out. An end of 0 makes Active finish at once.
    m_EndExecuteLine = end == std::string::npos ? 0 : LineStart(end);
    RegisterStepFunctions();
    return end != std::string::npos;
}

bool KStepLuaScript::GetExeBufferFromFile(std::string_view fileName)
{
    KPakFile file;
    return file.Open(fileName) && GetExeBuffer(g_ReadTextFile(file).value_or(""));
}

void KStepLuaScript::DeliverMessages()
{
    while (!m_MsgQueue.empty()) {
        // The message leaves the queue before its handler runs, as the handler may add more; those
        // are delivered in this same loop.
        const TScriptMsg message = std::move(m_MsgQueue.front());
        m_MsgQueue.pop_front();
        // Lua receives the address as a double, which is exact up to 2^53. A message without a
        // sender arrives with 0.
        const auto sender = static_cast<double>(reinterpret_cast<uintptr_t>(message.StateAddr));
        CallFunction("On" + message.szMessage, 0, sender, message.szMsgData);
        // The handler has already run when the main body is released, which then goes on in the
        // same tick.
        if (IsRunWaitMsg() && message.szMessage == m_szWaitingMsg)
            RunMain();
    }
}

bool KStepLuaScript::Active()
{
    DeliverMessages();
    while (!IsRunIdle()) {
        if (m_CurPos < m_FirstExecuteLine || m_CurPos >= m_EndExecuteLine)
            break;
        if (IsRunWaitMsg())
            return false;
        const size_t lineStart = m_CurPos;
        ExeLine(GetNextLine());
        // m_CurPos is already on the next line, so resetting the status is enough to go on there
        // in the next tick.
        if (IsRunResume()) {
            RunMain();
            return false;
        }
        if (IsRunFunc()) {
            // The same line runs again next tick with the status still ssRunFunc, so the function
            // that waits has to set another status when it is done.
            m_CurPos = lineStart;
            return false;
        }
    }
    RunIdle();
    return true;
}

bool KStepLuaScript::AddMessage(lua_State* sender, std::string_view name, std::string_view data)
{
    if (!name.empty())
        m_MsgQueue.push_back({std::string(name), std::string(data), sender});
    return !name.empty();
}

bool KStepLuaScript::SendMessage(KStepLuaScript& receiver, std::string_view name, std::string_view data)
{
    return receiver.AddMessage(GetState(), name, data);
}

void KStepLuaScript::RunWaitMsg(std::string_view name)
{
    m_Status = ssRunWaitMsg;
    m_szWaitingMsg = name;
}

void KStepLuaScript::GotoLabel(std::string_view label)
{
    // The label is found by its exact spelling, `Label("name")`, at its first place in the whole
    // text. An unknown one leaves the position alone, so stepping goes on with the next line.
    if (const size_t at = m_Memory.find(fmt::format("Label(\"{}\")", label)); at != std::string::npos)
        m_CurPos = NextLineStart(at);
}

void KStepLuaScript::PosUp()
{
    if (m_CurPos > 2)
        m_CurPos = LineStart(m_CurPos - 1);
}

bool KStepLuaScript::ExeLine(std::string_view line)
{
    const SafeCall frame(*this);
    // Each line is a chunk of its own, so a `local` set in one line is gone in the next.
    return GetState() && Lua_DoString(GetState(), line, GetScriptName()) == LUA4_OK;
}

std::string_view KStepLuaScript::GetNextLine()
{
    // Empty lines are skipped. The view returned points into m_Memory and holds only until that
    // text changes.
    const size_t start = std::min(m_Memory.find_first_not_of("\r\n", m_CurPos), m_Memory.size());
    m_CurPos = NextLineStart(start);
    return std::string_view(m_Memory).substr(start, m_CurPos - start);
}

size_t KStepLuaScript::LineStart(size_t position) const
{
    // On the first line rfind gives npos, and adding 1 wraps it to 0.
    return position == 0 ? 0 : m_Memory.rfind('\n', position - 1) + 1;
}

size_t KStepLuaScript::NextLineStart(size_t position) const
{
    const size_t end = m_Memory.find('\n', position);
    return end == std::string::npos ? m_Memory.size() : end + 1;
}

KStepLuaScript* KScriptList::GetScript(lua_State* L) const
{
    const auto script = std::ranges::find(m_Scripts, L, &KStepLuaScript::GetState);
    return script == m_Scripts.end() ? nullptr : script->get();
}

void KScriptList::Activate()
{
    // By index: a running script may look at the list, or add to it. The collector runs by itself in small steps, so
    // there is no threshold to lower for the scripts that go on running.
    for (size_t i = 0; i < m_Scripts.size();) {
        // Erasing moves the next script to index i, so the index advances only past a script that
        // stays.
        if (m_Scripts[i]->Active())
            m_Scripts.erase(m_Scripts.begin() + static_cast<ptrdiff_t>(i));
        else
            ++i;
    }
}

void KScriptList::SendMessage(std::string_view name, std::string_view data)
{
    for (const auto& script : m_Scripts)
        script->AddMessage(nullptr, name, data);
}
