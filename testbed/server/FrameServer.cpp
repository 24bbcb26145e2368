/*
 * One thread polls the sockets, then under the lock serves each session, accepts at most one new
 * caller and lets the handler idle. Incoming bytes gather in a session until a whole frame is
 * there, which is decoded and offered to the interceptor and then the handler. Answers are coded
 * and queued, and what the socket does not take at once goes out on later passes. Closing only
 * marks a session; the serving thread removes it when its queue is empty. The lock is recursive,
 * so a handler may call the server's operations from inside its callbacks.
 */
#include "testbed/server/FrameServer.h"

#include "base/container/ByteWriter.h"
#include "net/protocol/ProtocolIds.h"
#include "net/transport/FrameCoder.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <stdexcept>

namespace testbed {

Session::Session(CSocket socket, uint32_t sendKey, uint32_t receiveKey)
    : m_Socket(std::move(socket)), m_SendKey(sendKey), m_ReceiveKey(receiveKey)
{
}

// The length counts the header too: a payload of 3 bytes is announced as 5. The header stays
// uncoded, so the receiver can read the length first. Frames must go out in the order they were
// encoded, as each one steps the key.
Bytes Session::Encode(ByteSpan payload)
{
    const size_t length = FRAME_HEADER_SIZE + payload.size();
    if (length > UINT16_MAX)
        throw std::length_error("the payload does not fit a frame");
    Bytes frame = ByteWriter().Write(static_cast<uint16_t>(length)).WriteBytes(payload).Take();
    if (!payload.empty())
        DQF_DecodeEncode(std::span(frame).subspan(FRAME_HEADER_SIZE), m_SendKey);
    return frame;
}

void Session::SendRaw(ByteSpan bytes)
{
    // After Close nothing more is queued, or the session might never run empty and end.
    if (m_bClosing)
        return;
    m_Outgoing.insert(m_Outgoing.end(), bytes.begin(), bytes.end());
    Flush();
}

void Session::Flush()
{
    if (m_Outgoing.empty())
        return;
    const CSocket::Transfer sent = m_Socket.Send(m_Outgoing);
    m_Outgoing.erase(m_Outgoing.begin(), m_Outgoing.begin() + static_cast<ptrdiff_t>(sent.count));
    // Nothing sent for a reason other than a full socket means the connection is gone. The queue
    // is dropped, since IsOver waits for it to be empty.
    if (sent.count == 0 && !sent.WouldBlock()) {
        m_Outgoing.clear();
        Close();
    }
}

// Reads at most one chunk a pass; the rest waits in the socket for the next. Quick acknowledgement
// is set again after each read because Linux does not keep it on for good.
void Session::Receive()
{
    std::array<uint8_t, 16384> chunk;
    const CSocket::Transfer read = m_Socket.Receive(chunk);
    m_Incoming.insert(m_Incoming.end(), chunk.begin(), chunk.begin() + read.count);
    if (read.count == 0 && !read.WouldBlock())
        Close();
    // The client holds a small frame back until its previous one is acknowledged.
    m_Socket.SetOption(IPPROTO_TCP, TCP_QUICKACK, 1);
}

std::optional<Bytes> Session::TakeMessage()
{
    ByteReader held(m_Incoming);
    const auto length = held.Read<uint16_t>();
    // Such a frame would have no payload. Closing here keeps the promise that the handler never
    // gets an empty message.
    if (length && *length <= FRAME_HEADER_SIZE)
        Close();
    // Until the whole frame has come the bytes stay where they are: with a length of 5 and 4 bytes
    // held, there is no message yet.
    const auto payload = length && !m_bClosing ? held.ReadBytes(*length - FRAME_HEADER_SIZE) : std::nullopt;
    if (!payload)
        return std::nullopt;
    Bytes message(payload->begin(), payload->end());
    m_Incoming.erase(m_Incoming.begin(), m_Incoming.begin() + *length);
    // Decoded only once it is complete and in order of arrival, so that the key keeps step with
    // the sender's.
    DQF_DecodeEncode(message, m_ReceiveKey);
    return message;
}

FrameServer::FrameServer(ISessionHandler& handler, uint16_t port) : FrameServer(handler, Listener(port)) {}

// The thread is the last member, so all that Serve uses is built before it starts. On destruction
// it goes first, and std::jthread asks it to stop and joins it.
FrameServer::FrameServer(ISessionHandler& handler, Listener listener)
    : m_Handler(handler), m_Listener(std::move(listener)),
      m_Thread([this](const std::stop_token& stop) { Serve(stop); })
{
}

int FrameServer::CallerCount()
{
    return Locked([&] { return m_nCallers; });
}

void FrameServer::ScriptGreetings(std::deque<Greeting> greetings)
{
    Locked([&] { m_Greetings = std::move(greetings); });
}

void FrameServer::SetInterceptor(Interceptor interceptor)
{
    Locked([&] { m_Interceptor = std::move(interceptor); });
}

void FrameServer::ForEachSession(const std::function<void(Session&)>& action)
{
    Locked([&] { std::ranges::for_each(m_Sessions, action); });
}

void FrameServer::SendToAll(ByteSpan payload)
{
    ForEachSession([&](Session& session) { session.Send(payload); });
}

void FrameServer::CloseAll()
{
    ForEachSession(&Session::Close);
}

// The wait is outside the lock, which gives other threads their chance to get in. OnClose comes
// before the erase, while the session still exists; the list keeps the addresses of the others
// unchanged.
void FrameServer::Serve(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        WaitForTraffic();
        const std::lock_guard lock(m_Lock);
        for (auto session = m_Sessions.begin(); session != m_Sessions.end();) {
            ServeSession(*session);
            if (session->IsOver()) {
                m_Handler.OnClose(*session);
                session = m_Sessions.erase(session);
            } else {
                ++session;
            }
        }
        if (CSocket caller = m_Listener.Accept(); caller.IsOpen())
            Greet(std::move(caller));
        // Only after the first caller, by when the handler is sure to be constructed.
        if (m_nCallers > 0)
            m_Handler.OnIdle();
    }
}

// The handles are gathered under the lock but polled without it. They stay open meanwhile, as only
// this thread removes sessions. The result is not needed, for every session is served anyway, and
// unsent output waits no longer than about a slice.
void FrameServer::WaitForTraffic()
{
    constexpr int kSliceMs = 5;
    std::vector<pollfd> watched = {{m_Listener.Handle(), POLLIN, 0}};
    ForEachSession([&](Session& session) { watched.push_back({session.m_Socket.GetHandle(), POLLIN, 0}); });
    poll(watched.data(), watched.size(), kSliceMs);
}

void FrameServer::Greet(CSocket socket)
{
    ++m_nCallers;
    Greeting greeting = Greeting::Accept;
    if (!m_Greetings.empty()) {
        greeting = m_Greetings.front();
        m_Greetings.pop_front();
    }
    // Each direction has its own key. The record carries their complements, while the session
    // keeps the keys themselves.
    const auto sendKey = static_cast<uint32_t>(m_Keys());
    const auto receiveKey = static_cast<uint32_t>(m_Keys());
    Session& session = m_Sessions.emplace_back(std::move(socket), sendKey, receiveKey);
    const KEY_RECORD record{.wLen = sizeof(KEY_RECORD),
                            .AccountBegin = {.ProtocolType = s2c_accountbegin,
                                             .Mode = greeting == Greeting::Refuse,
                                             .ServerKey = ~sendKey,
                                             .ClientKey = ~receiveKey}};
    // A caller hung up on has nothing queued, so it is removed on the next pass. A silent one
    // stays open but gets no record.
    if (greeting == Greeting::HangUp)
        session.Close();
    else if (greeting != Greeting::Silence)
        session.SendRaw(RecordBytes(record));
}

// What is left from earlier passes goes out first. The loop then takes all complete frames, and
// ends early if a handler closes the session.
void FrameServer::ServeSession(Session& session)
{
    session.Flush();
    session.Receive();
    while (const auto message = session.TakeMessage()) {
        if (!m_Interceptor || !m_Interceptor(session, *message))
            m_Handler.OnMessage(session, *message);
    }
}

} // namespace testbed
