/*
 * Keeps each team as a list of player ids whose first entry is the captain, and no id stands in
 * two lists, since Create and Reply turn away a hero who is already in one. Receive picks the
 * handler from a message's first byte; the handler checks the request against the list, changes
 * the list and teamRole together, and sends the news to the members. Whoever would lead an action
 * must be at the front of his team's list. Lists hold ids rather than heroes, so each use looks
 * the player up again and must allow for his not being found.
 */
#include "testbed/server/SampleTeams.h"

#include "base/container/ByteReader.h"
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/TeamRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "testbed/server/WorldMessages.h"

namespace testbed {
namespace {

/// The server's messages about a team: one of it was sent away (with his name), its captain broke it up, one left
/// it (with his id), one joined it.
constexpr uint16_t kKickedFromTeam = 1;
constexpr uint16_t kTeamDismissed = 2;
constexpr uint16_t kLeftTeam = 3;
constexpr uint16_t kJoinedTeam = 5;

} // namespace

bool SampleTeams::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    // The reader starts at the same byte that is switched on, so each record is read with its
    // leading message code. A request that a handler refuses still returns true: the message was
    // about teams.
    switch (message[0]) {
    case c2s_teamapplycreate: Create(hero); return true;
    case c2s_teamapplyinfo:
        // Only of one's own team.
        if (const auto team = Find(hero.id); team != m_Teams.end())
            Tell(*team);
        return true;
    case c2s_teamapplyleave: Quit(hero); return true;
    case c2s_teaminviteadd: Invite(hero, reader.ReadPadded<TEAM_INVITE_ADD_COMMAND>().m_dwNpcID); return true;
    case c2s_teamapplykickmember: Kick(hero, reader.ReadPadded<PLAYER_TEAM_KICK_MEMBER>().m_dwNpcID); return true;
    case c2s_teamapplychangecaptain:
        Appoint(hero, reader.ReadPadded<PLAYER_APPLY_TEAM_CHANGE_CAPTAIN>().m_dwNpcID);
        return true;
    case c2s_teamreplyinvite: {
        const auto reply = reader.ReadPadded<TEAM_REPLY_INVITE_COMMAND>();
        // Only a result of 1 accepts; other values decline. The index is taken as the captain's
        // id, which Invite sent in m_nIdx.
        Reply(hero, reply.m_btResult == 1, static_cast<uint32_t>(reply.m_nIndex));
        return true;
    }
    default: return false;
    }
}

void SampleTeams::Leave(Hero& hero)
{
    Quit(hero);
}

std::vector<uint32_t> SampleTeams::TeamOf(uint32_t heroId) const
{
    const auto found = std::ranges::find_if(
        m_Teams, [&](const std::vector<uint32_t>& team) { return std::ranges::count(team, heroId); });
    return found != m_Teams.end() ? *found : std::vector<uint32_t>{};
}

std::vector<std::vector<uint32_t>>::iterator SampleTeams::Find(uint32_t heroId)
{
    // The iterator points into m_Teams, so adding or erasing a team there may invalidate it;
    // changing the ids within the team does not.
    return std::ranges::find_if(m_Teams,
                                [&](const std::vector<uint32_t>& team) { return std::ranges::count(team, heroId); });
}

void SampleTeams::Create(Hero& hero)
{
    if (Find(hero.id) != m_Teams.end())
        return hero.send(RecordBytes(PLAYER_SEND_CREATE_TEAM_FALSE{}));
    m_Teams.push_back({hero.id});
    hero.teamRole = TEAM_ROLE_CAPTAIN;
    hero.send(RecordBytes(PLAYER_SEND_CREATE_TEAM_SUCCESS{.nTeamServerID = hero.id}));
    Tell(m_Teams.back());
}

void SampleTeams::Invite(const Hero& captain, uint32_t invitee)
{
    const auto team = Find(captain.id);
    const Hero* pInvitee = m_FindPlayer(invitee);
    // A refused invitation gets no answer. The captain must lead a team with a free place, and the
    // invitee must be online, on the same map and in no team.
    if (team == m_Teams.end() || team->front() != captain.id || team->size() >= kMaxMembers || !pInvitee ||
        pInvitee->mapId != captain.mapId || Find(invitee) != m_Teams.end())
        return;
    TEAM_INVITE_ADD_SYNC invite{.m_nIdx = static_cast<int32_t>(captain.id)};
    // The length covers the record and the name written after it, less one byte: a name of 6 bytes
    // gives sizeof(invite) + 5.
    invite.m_wLength = static_cast<uint16_t>(sizeof(invite) + captain.name.size() - 1);
    pInvitee->send(ByteWriter().Write(invite).WriteText(captain.name).Take());
}

void SampleTeams::Reply(Hero& hero, bool bAccept, uint32_t captain)
{
    const auto team = Find(captain);
    // Checked again here, because the team may have filled, changed captain or broken up since the
    // invitation, or the hero may have joined another.
    if (!bAccept || team == m_Teams.end() || team->front() != captain || team->size() >= kMaxMembers ||
        Find(hero.id) != m_Teams.end())
        return;
    // Those already in it hear of the newcomer by name, and he hears whose team he joined; then all get the team.
    PLAYER_TEAM_ADD_MEMBER added{.m_btLevel = static_cast<uint8_t>(hero.level), .m_dwNpcID = hero.id};
    SetField(added.m_szName, hero.name);
    for (const uint32_t id : *team) {
        if (const Hero* pMember = m_FindPlayer(id); pMember && pMember->send)
            pMember->send(RecordBytes(added));
    }
    // Added only after the loop above, so the newcomer gets no notice of his own joining, yet
    // before Tell, so that he is in the list it sends.
    team->push_back(hero.id);
    hero.teamRole = TEAM_ROLE_MEMBER;
    Tell(*team);
    hero.send(Message(tagSHOW_MSG_SYNC{.m_wMsgID = kJoinedTeam}, ByteSpan{}));
}

void SampleTeams::Quit(Hero& hero)
{
    const auto team = Find(hero.id);
    if (team == m_Teams.end()) {
        // Told anyway, so that the client's own team, if any, ends.
        if (hero.send)
            hero.send(RecordBytes(PLAYER_LEAVE_TEAM{.m_dwNpcID = hero.id}));
        return;
    }
    // A copy, because the list is changed or erased below while everyone who was in it must still
    // be told.
    const std::vector<uint32_t> members = *team;
    const bool bCaptain = members.front() == hero.id;
    // Told while they still hold the team, so that each names who left it.
    for (const uint32_t id : members) {
        // The leaving hero is used directly, so his part does not depend on the lookup finding
        // him.
        if (const Hero* pMember = id == hero.id ? &hero : m_FindPlayer(id); pMember && pMember->send) {
            pMember->send(bCaptain
                              ? Message(tagSHOW_MSG_SYNC{.m_wMsgID = kTeamDismissed}, ByteSpan{})
                              : Message(tagSHOW_MSG_SYNC{.m_wMsgID = kLeftTeam}, ByteWriter().Write(hero.id).Take()));
        }
    }
    if (bCaptain) {
        // From here the iterator must not be used; the loop below works from the copy.
        m_Teams.erase(team);
    } else {
        std::erase(*team, hero.id);
    }
    for (const uint32_t id : members) {
        Hero* pMember = id == hero.id ? &hero : m_FindPlayer(id);
        if (pMember && (bCaptain || pMember == &hero))
            pMember->teamRole = TEAM_ROLE_NONE;
        if (!pMember || !pMember->send)
            continue;
        // A captain who leaves takes the team with him: each member leaves it.
        pMember->send(RecordBytes(PLAYER_LEAVE_TEAM{.m_dwNpcID = bCaptain ? id : hero.id}));
    }
}

void SampleTeams::Kick(const Hero& captain, uint32_t member)
{
    const auto team = Find(captain.id);
    if (team == m_Teams.end() || team->front() != captain.id || member == captain.id ||
        !std::ranges::count(*team, member))
        return;
    // Copied before the erase, so that the one sent away is also among those told.
    const std::vector<uint32_t> members = *team;
    std::erase(*team, member);
    Hero* pKicked = m_FindPlayer(member);
    if (pKicked)
        pKicked->teamRole = TEAM_ROLE_NONE;
    // A member who is offline can be sent away too; the message then carries an empty name.
    const std::string name = pKicked ? pKicked->name : std::string();
    for (const uint32_t id : members) {
        const Hero* pMember = m_FindPlayer(id);
        if (!pMember || !pMember->send)
            continue;
        pMember->send(Message(tagSHOW_MSG_SYNC{.m_wMsgID = kKickedFromTeam}, AsBytes(name)));
        pMember->send(RecordBytes(PLAYER_LEAVE_TEAM{.m_dwNpcID = member}));
    }
}

void SampleTeams::Appoint(Hero& captain, uint32_t member)
{
    const auto team = Find(captain.id);
    if (team == m_Teams.end() || team->front() != captain.id || member == captain.id)
        return;
    const auto at = std::ranges::find(*team, member);
    Hero* pMember = m_FindPlayer(member);
    if (at == team->end() || !pMember)
        return;
    // The swap is what hands over the lead: 7, 9, 12 with 12 appointed becomes 12, 9, 7. The roles
    // below must follow it.
    std::iter_swap(team->begin(), at);
    captain.teamRole = TEAM_ROLE_MEMBER;
    pMember->teamRole = TEAM_ROLE_CAPTAIN;
    for (const uint32_t id : *team) {
        if (const Hero* pEach = m_FindPlayer(id); pEach && pEach->send)
            pEach->send(RecordBytes(PLAYER_TEAM_CHANGE_CAPTAIN{.m_dwCaptainID = member, .m_dwMemberID = captain.id}));
    }
}

void SampleTeams::Tell(const std::vector<uint32_t>& team) const
{
    PLAYER_SEND_SELF_TEAM_INFO info;
    // The team goes by its current captain's id, so this value changes after Appoint. The list
    // must not be empty.
    info.nTeamServerID = team.front();
    std::vector<const Hero*> members;
    for (size_t i = 0; i < team.size(); ++i) {
        const Hero* pMember = m_FindPlayer(team[i]);
        // Slots follow the list's order, captain first. An offline member keeps his slot and id,
        // but his name and level are not filled in.
        info.m_dwNpcID.value[i] = static_cast<int32_t>(team[i]);
        if (pMember) {
            SetField(info.m_szNpcName[i], pMember->name);
            info.m_btLevel[i] = static_cast<uint8_t>(pMember->level);
            members.push_back(pMember);
        }
    }
    // Sent in a second pass, once the record holds every member.
    for (const Hero* pMember : members)
        pMember->send(RecordBytes(info));
}

} // namespace testbed
