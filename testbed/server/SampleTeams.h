/// The sample's teams: a player makes one and leads it, invites others near him, who join when they accept, sends one
/// away or hands the lead to one, and leaves it when he likes; a team whose captain leaves breaks up. Every member is
/// told of the whole team at each change, and each keeps his role in it for his vitals. Touched only from the game's
/// thread, as SampleGame is.
#pragma once

#include "testbed/server/SampleActors.h"

#include <functional>
#include <vector>

namespace testbed {

class SampleTeams {
public:
    static constexpr size_t kMaxMembers = 8;
    /// Finds an online player by id.
    using PlayerFinder = std::function<Hero*(uint32_t id)>;

    explicit SampleTeams(PlayerFinder findPlayer) : m_FindPlayer(std::move(findPlayer)) {}

    /// False for a message that is not about teams.
    bool Receive(Hero& hero, ByteSpan message);
    /// As the player leaves the game.
    void Leave(Hero& hero);
    /// The ids of the team that the player is in, its captain first; empty for none.
    std::vector<uint32_t> TeamOf(uint32_t heroId) const;

private:
    std::vector<std::vector<uint32_t>>::iterator Find(uint32_t heroId);
    void Create(Hero& hero);
    void Invite(const Hero& captain, uint32_t invitee);
    void Reply(Hero& hero, bool bAccept, uint32_t captain);
    void Quit(Hero& hero);
    void Kick(const Hero& captain, uint32_t member);
    void Appoint(Hero& captain, uint32_t member);
    /// Tells every member of the team who is in it.
    void Tell(const std::vector<uint32_t>& team) const;

    PlayerFinder m_FindPlayer;
    std::vector<std::vector<uint32_t>> m_Teams;
};

} // namespace testbed
