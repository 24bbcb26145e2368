/// The server's side of the frame layer, on loopback: it greets each caller with a key record, decodes its frames and
/// codes the answers. It runs on a thread of its own.
///
/// The handler and the interceptor are called with the server's lock held. Other threads may call the server's own
/// operations at any time, but touch a session, or the handler's state, only inside ForEachSession or Locked.
#pragma once

#include "base/container/ByteReader.h"
#include "testbed/server/Listener.h"

#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <random>
#include <thread>

namespace testbed {

/// One caller. Its address stays the same until the handler's OnClose has returned.
class Session {
public:
    Session(CSocket socket, uint32_t sendKey, uint32_t receiveKey);

    /// One frame, of up to 65,533 bytes. A game server may put several messages in it.
    void Send(ByteSpan payload) { SendRaw(Encode(payload)); }
    template <PlainRecord Record>
    void SendRecord(const Record& record)
    {
        Send(RecordBytes(record));
    }

    /// The frame of a payload, for a test to cut or merge. The key steps as if it had been sent.
    Bytes Encode(ByteSpan payload);
    void SendRaw(ByteSpan bytes);
    /// Hangs up once everything queued has gone out.
    void Close() { m_bClosing = true; }

private:
    friend class FrameServer;

    void Flush();
    void Receive();
    std::optional<Bytes> TakeMessage();
    bool IsOver() const { return m_bClosing && m_Outgoing.empty(); }

    CSocket m_Socket;
    uint32_t m_SendKey;
    uint32_t m_ReceiveKey;
    Bytes m_Incoming;
    Bytes m_Outgoing;
    bool m_bClosing = false;
};

class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;

    /// One message, never empty.
    virtual void OnMessage(Session& session, ByteSpan message) = 0;
    virtual void OnClose(Session& session) = 0;
    /// Every few milliseconds.
    virtual void OnIdle() {}
};

/// What a new caller meets.
enum class Greeting { Accept, Refuse, Silence, HangUp };

class FrameServer {
public:
    /// Sees each message before the handler, which gets only those that it answers false for.
    using Interceptor = std::function<bool(Session&, ByteSpan)>;

    /// Serves at once, so its owner declares it after everything that the handler uses.
    FrameServer(ISessionHandler& handler, uint16_t port);
    /// On a port that is already held, so that nothing can take it between finding it free and serving on it.
    FrameServer(ISessionHandler& handler, Listener listener);

    uint16_t Port() const { return m_Listener.Port(); }
    /// The number of callers so far.
    int CallerCount();

    /// Greets the next callers so, in order; those after them are accepted.
    void ScriptGreetings(std::deque<Greeting> greetings);
    void SetInterceptor(Interceptor interceptor);
    void ForEachSession(const std::function<void(Session&)>& action);
    void SendToAll(ByteSpan payload);
    void CloseAll();

    template <typename Action>
    auto Locked(Action action)
    {
        const std::lock_guard lock(m_Lock);
        return action();
    }

private:
    void Serve(const std::stop_token& stop);
    void WaitForTraffic();
    void Greet(CSocket socket);
    void ServeSession(Session& session);

    ISessionHandler& m_Handler;
    Listener m_Listener;
    std::recursive_mutex m_Lock;
    std::list<Session> m_Sessions;
    std::deque<Greeting> m_Greetings;
    Interceptor m_Interceptor;
    int m_nCallers = 0;
    /// Not the client's generator, whose sequence a test may have seeded.
    std::mt19937 m_Keys;
    std::jthread m_Thread;
};

} // namespace testbed
