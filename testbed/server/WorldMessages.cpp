/*
 * Turns the testbed's actors, positions and skills into protocol records and then into bytes, and
 * keeps no state between calls. Most records go through the one-argument Message, while ShowNpc
 * and ListSkills use the overload that also writes the message's length. EnterWorldMessages
 * strings several of these messages together for a player's arrival on a map, and InBigPacks cuts
 * a finished message into pieces.
 */
#include "testbed/server/WorldMessages.h"

#include "base/text/FixedField.h"
#include "net/protocol/BigPack.h"

namespace testbed {

Actor PlayerActor(uint32_t id, std::string name, Spot at, bool female)
{
    // The fields not given here keep Actor's defaults, so the player stands at level 10 with 100
    // of 100 life.
    return {id, female ? kFemaleBody : kMaleBody, at, std::move(name), kPlayerKind, kJusticeCamp};
}

std::vector<Bytes> InBigPacks(ByteSpan message)
{
    std::vector<Bytes> pieces;
    // An empty message gives no pieces, so message[0] below is read only when there is a first
    // byte.
    for (ByteReader rest(message); !rest.AtEnd();) {
        SYNC_BIGPACK piece{.ProtocolType = message[0], .Flag = pieces.empty() ? BIGPACK_FIRST : BIGPACK_FURTHER};
        // Each piece goes out as a whole record, even a short last one; PackSize tells how many
        // bytes of Data count.
        piece.PackSize = static_cast<uint16_t>(std::min(sizeof piece.Data, rest.Remaining()));
        std::ranges::copy(*rest.ReadBytes(piece.PackSize), piece.Data);
        // A message that fits into one piece carries both the first and the last flag.
        if (rest.AtEnd())
            piece.Flag |= BIGPACK_LAST;
        pieces.push_back(Message(piece));
    }
    return pieces;
}

Bytes OpenWorld(int mapId, Spot at)
{
    // The y part fills the upper 16 bits and the x part the lower: x 2600 and y 3200 give 3 << 16
    // | 5, or 0x30005.
    return Message(defWORLD_SYNC{.SubWorld = mapId, .Region = (at.y / 1024) << 16 | at.x / 512});
}

Bytes ShowPlayerFigures(const Actor& player, const Figures& figures)
{
    // Keeps the low 16 bits, so a figure must lie between 0 and 65535 to arrive unchanged.
    const auto word = [](int value) { return static_cast<uint16_t>(value); };
    return Message(
        CURPLAYER_SYNC{.m_dwID = player.id,
                       .m_btBitParam = static_cast<uint8_t>(player.setting == kFemaleBody ? CURPLAYER_FEMALE : 0),
                       .m_btLevel = static_cast<uint8_t>(player.level),
                       .m_btKind = player.kind,
                       .m_btSeries = player.series,
                       .m_wAttributePoint = word(figures.attributePoints),
                       .m_wSkillPoint = word(figures.skillPoints),
                       .m_wStrength = word(figures.attributes[0]),
                       .m_wDexterity = word(figures.attributes[1]),
                       .m_wVitality = word(figures.attributes[2]),
                       .m_wEngergy = word(figures.attributes[3]),
                       .m_nExp = figures.exp,
                       .m_nNextExp = 100 * player.level,
                       .m_wWorldStat = word(figures.worldRank)});
}

Bytes ListSkills(std::span<const SKILL_SEND_ALL_SYNC_DATA> skills)
{
    ByteWriter entries;
    for (const auto& skill : skills)
        entries.Write(skill);
    return Message(SKILL_SEND_ALL_SYNC{}, entries.View());
}

std::vector<Bytes> EnterWorldMessages(int mapId, const Actor& player, std::span<const SKILL_SEND_ALL_SYNC_DATA> skills,
                                      std::span<const Actor> others)
{
    std::vector messages{OpenWorld(mapId, player.at), ShowNpc(player), ShowPlayerFigures(player), ListSkills(skills)};
    std::ranges::transform(others, std::back_inserter(messages), ShowNpc);
    messages.push_back({s2c_syncend});
    return messages;
}

Bytes ShowNpc(const Actor& npc)
{
    // The camp fills both halves of its byte: camp 5 becomes 0x55. NpcSettingIdx holds the setting
    // above the level, so setting 3 at level 10 is 0x3000A. Adding the level, not OR-ing fields,
    // also suits the negative body numbers: -1 at level 10 gives -65526.
    NPC_SYNC sync{.Camp = static_cast<uint8_t>(npc.camp << 4 | npc.camp),
                  .m_bySeries = static_cast<uint8_t>(npc.series | (npc.fighting ? NPC_FIGHTS : 0)),
                  .m_Doing = npc.doing,
                  .m_btKind = npc.kind,
                  .MapX = npc.at.x,
                  .MapY = npc.at.y,
                  .ID = npc.id,
                  .NpcSettingIdx = npc.setting * 0x10000 + npc.level,
                  .Blueboss = npc.boss,
                  .nCurLife = npc.life,
                  .nMaxLife = npc.maxLife,
                  .m_nMaskKind = -1,
                  .WalkSpeed = npc.walkSpeed,
                  .RunSpeed = npc.runSpeed};
    SetField(sync.m_szName, npc.name);
    // The empty tail selects the overload that fills in the length.
    return Message(sync, {});
}

Bytes RefreshNpc(const Actor& npc)
{
    constexpr uint16_t kRetention = 120;
    // Unlike in ShowNpc, the camp is written once and fight mode travels in State. LifePerCent
    // takes the life in points: 150 of 200 is sent as 150, not 75.
    return Message(NPC_NORMAL_SYNC{.ID = npc.id,
                                   .MapX = npc.at.x,
                                   .MapY = npc.at.y,
                                   .Camp = npc.camp,
                                   .Doing = npc.doing,
                                   .State = static_cast<uint8_t>(npc.fighting ? STATE_FIGHT : 0),
                                   .WalkSpeed = npc.walkSpeed,
                                   .RunSpeed = npc.runSpeed,
                                   .CurLifeMax = npc.maxLife,
                                   .LifePerCent = npc.life,
                                   .m_nMaskKind = -1,
                                   .wNpcNode = kRetention});
}

Bytes MoveNpc(uint32_t id, Spot to, bool running)
{
    // Walking and running share one record and differ only in the id.
    return Message(NPC_RUN_SYNC{running ? s2c_npcrun : s2c_npcwalk, id, to.x, to.y});
}

Bytes HurtNpc(const Actor& npc, int ticks)
{
    return Message(NPC_HURT_SYNC{.ID = npc.id, .nFrames = ticks, .nX = npc.at.x, .nY = npc.at.y});
}

Bytes KillNpc(uint32_t id)
{
    return Message(NPC_ID_SYNC{s2c_npcdeath, id});
}

Bytes RemoveNpc(uint32_t id)
{
    return Message(NPC_ID_SYNC{s2c_npcremove, id});
}

} // namespace testbed
