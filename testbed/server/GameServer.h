/// The login side of a loopback game server: it takes a caller's ticket and then passes the player to a world.
/// Any thread may call it; tests script it through Link().
#pragma once

#include "testbed/server/AccountStore.h"
#include "testbed/server/FrameServer.h"

namespace testbed {

/// What happens on a game server. It is called on the server's thread, with the lock of its Link() held.
class IGameWorld {
public:
    virtual ~IGameWorld() = default;

    /// The client now awaits the world and the end of the first synchronisation.
    virtual void OnEnter(Session& session, const Visitor& visitor) = 0;
    /// One message of a player who has entered, id byte first.
    virtual void OnMessage(Session& /*session*/, ByteSpan /*message*/) {}
    virtual void OnLeave(Session& /*session*/) {}
    /// 18 times a second, by the host's clock.
    virtual void OnTick() {}
};

class GameServer final : private ISessionHandler {
public:
    explicit GameServer(AccountStore& accounts, uint16_t port = 0);

    FrameServer& Link() { return m_Link; }
    /// Without a world, players enter and meet silence. Set it before they do; it must outlive the server or be taken
    /// back with null.
    void SetWorld(IGameWorld* pWorld);
    /// How many tickets were taken so far.
    int EntryCount();
    /// Sends every player on to the game server on that port, which may be this one.
    void SwitchPlayersTo(uint16_t port);
    /// Sends one player on, as SwitchPlayersTo does; a session that has not entered is left alone.
    void SwitchPlayerTo(const Session& session, uint16_t port);

private:
    void OnMessage(Session& session, ByteSpan message) override;
    void OnClose(Session& session) override;
    void OnIdle() override;

    void Admit(Session& session, ByteSpan message);

    AccountStore& m_Accounts;
    IGameWorld* m_pWorld = nullptr;
    std::map<Session*, Visitor> m_Players;
    int m_nEntries = 0;
    std::chrono::microseconds m_NextTick{};
    FrameServer m_Link;
};

} // namespace testbed
