/// Builds the game server's common messages. Each is whole, from its id on. Any thread.
#pragma once

#include "base/container/ByteWriter.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "testbed/sample/SampleWorld.h"

#include <array>
#include <string>

namespace testbed {

// The protocol's numbers for what an NPC is, does and belongs to.
enum ActorKind : uint8_t { kMonsterKind, kPlayerKind, kPartnerKind, kTalkerKind };
enum ActorDoing : uint8_t { kStanding = 1, kWalking, kRunning, kAttacking = 7, kSitting, kFlinching, kDying };
enum ActorCamp : uint8_t { kNewcomerCamp, kJusticeCamp, kEvilCamp, kBalanceCamp, kFreeCamp, kAnimalCamp, kEventCamp };
inline constexpr int kMaleBody = -1;
inline constexpr int kFemaleBody = -2;

/// An NPC or a player, as the server knows it.
struct Actor {
    uint32_t id = 0;
    int setting = kBoar; ///< a SampleNpc or a body
    Spot at = kArrival;
    std::string name{}; ///< game text
    ActorKind kind = kMonsterKind;
    ActorCamp camp = kAnimalCamp;
    ActorDoing doing = kStanding;
    int level = 10;
    uint8_t series = 0;
    int life = 100;
    int maxLife = 100;
    uint8_t walkSpeed = 5;
    uint8_t runSpeed = 10;
    /// A player in fight mode. On any other NPC it means that nobody may attack it.
    bool fighting = false;
    uint8_t boss = 0; ///< an NPCBOSSTYPE
};

Actor PlayerActor(uint32_t id, std::string name, Spot at = kArrival, bool female = false);

template <PlainRecord Record>
Bytes Message(const Record& record)
{
    return ByteWriter().Write(record).Take();
}

/// For a message of variable size: fills in its length.
template <PlainRecord Record>
Bytes Message(const Record& head, ByteSpan tail)
{
    ByteWriter message;
    message.Write(head).WriteBytes(tail);
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

/// The same message as pieces of a big pack.
std::vector<Bytes> InBigPacks(ByteSpan message);

Bytes OpenWorld(int mapId, Spot at);
/// What a player may spend: the four attributes and the points left for them and for skills.
struct Figures {
    std::array<int, 4> attributes{25, 25, 25, 25};
    int attributePoints = 0;
    int skillPoints = 0;
    int exp = 0;
    int worldRank = 0; ///< 0 for none
};

Bytes ShowPlayerFigures(const Actor& player, const Figures& figures = {});
Bytes ListSkills(std::span<const SKILL_SEND_ALL_SYNC_DATA> skills);
/// All that takes a player into a map, in order. The last one ends the synchronisation.
std::vector<Bytes> EnterWorldMessages(int mapId, const Actor& player,
                                      std::span<const SKILL_SEND_ALL_SYNC_DATA> skills = {},
                                      std::span<const Actor> others = {});

Bytes ShowNpc(const Actor& npc);
/// Carries its position and its life. The client forgets an NPC that is not refreshed for some seconds.
Bytes RefreshNpc(const Actor& npc);
Bytes MoveNpc(uint32_t id, Spot to, bool running = false);
/// Only the flinch; the damage shows with the next refresh.
Bytes HurtNpc(const Actor& npc, int ticks = 10);
Bytes KillNpc(uint32_t id);
Bytes RemoveNpc(uint32_t id);

} // namespace testbed
