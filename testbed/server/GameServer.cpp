/*
 * Lets callers into a game world by ticket and passes their messages on to it. A session's first
 * message has to redeem a ticket from the account store; from then on it is a player, and its
 * messages, its leaving and the ticks go to the world if one is set. All state is guarded by the
 * link's lock, which the callbacks already hold.
 */
#include "testbed/server/GameServer.h"

#include "host/app/Clock.h"

namespace testbed {

GameServer::GameServer(AccountStore& accounts, uint16_t port) : m_Accounts(accounts), m_Link(*this, port) {}

void GameServer::SetWorld(IGameWorld* pWorld)
{
    m_Link.Locked([&] { m_pWorld = pWorld; });
}

int GameServer::EntryCount()
{
    return m_Link.Locked([&] { return m_nEntries; });
}

void GameServer::SwitchPlayersTo(uint16_t port)
{
    m_Link.Locked([&] {
        for (const auto& player : m_Players)
            SwitchPlayerTo(*player.first, port);
    });
}

// Does nothing for a session that is not a player. The ticket is issued first, since the notice
// carries its guid and index for the player to show at the other port.
void GameServer::SwitchPlayerTo(const Session& session, uint16_t port)
{
    m_Link.Locked([&] {
        const auto player = std::ranges::find(m_Players, &session, [](const auto& each) { return each.first; });
        if (player == m_Players.end())
            return;
        const Ticket ticket = m_Accounts.IssueTicket(player->second);
        player->first->SendRecord(
            tagNotifyPlayerExchange{.guid = ticket.guid, .nIPAddr = kLoopback, .nPort = port, .nIndex = ticket.index});
    });
}

void GameServer::OnMessage(Session& session, ByteSpan message)
{
    if (!m_Players.contains(&session))
        Admit(session, message);
    else if (m_pWorld)
        m_pWorld->OnMessage(session, message);
}

void GameServer::Admit(Session& session, ByteSpan message)
{
    const auto login = ByteReader(message).ReadPadded<tagLogicLogin>();
    const auto visitor =
        login.ProtocolType == c2s_logiclogin ? m_Accounts.Redeem({login.guid, login.nIndex}) : std::nullopt;
    if (!visitor)
        return session.Close();
    ++m_nEntries;
    // Recorded before OnEnter, so the world can already switch the player from there.
    m_Players[&session] = *visitor;
    if (m_pWorld)
        m_pWorld->OnEnter(session, *visitor);
}

void GameServer::OnClose(Session& session)
{
    // A caller that was never admitted leaves no entry, so the world hears only of players
    // leaving.
    if (m_Players.erase(&session) > 0 && m_pWorld)
        m_pWorld->OnLeave(session);
}

void GameServer::OnIdle()
{
    // 18 ticks a second, 55,555 microseconds apart. A tick due at 100 ms but run at 103 puts the
    // next at about 155.6; run at 400, it puts the next at 400.
    constexpr std::chrono::microseconds kTick(1'000'000 / 18);
    const auto now = host::SteadyTime();
    if (!m_pWorld || now < m_NextTick)
        return;
    // Keeps the rate through small delays, but does not make up for a long one.
    m_NextTick = std::max(m_NextTick + kTick, now);
    m_pWorld->OnTick();
}

} // namespace testbed
