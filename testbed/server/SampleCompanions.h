/// The sample's companions: each player starts with one, may make more up to four, and every request of the companion
/// window is answered with the changed list and record. Nothing fights: a companion only changes on request. The game
/// shows a summoned one in the world beside its owner (SampleGame.h), with the look that LookMessage tells.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "net/protocol/CompanionRecords.h"
#include "testbed/server/SampleActors.h"

#include <map>
#include <string>
#include <vector>

struct CPN_UI_C2S;

namespace testbed {

class SampleCompanions {
public:
    static constexpr int kMaxCompanions = 4;

    /// Whether the message was a companion request.
    bool Receive(Hero& hero, ByteSpan message);

    /// A companion that follows its owner, as the world shows it.
    struct Summoned {
        uint32_t uid = 0;
        std::string name; ///< game text
        bool bFemale = false;
        int level = 0;
        int star = 0;
        int faction = 0;
        int life = 0;
        int maxLife = 0;
    };
    /// The hero's companions that are summoned now, in the order of his list.
    std::vector<Summoned> SummonedOf(const Hero& hero) const;
    /// How the companion with that NPC id looks and whose it is, for the clients that see it.
    static Bytes LookMessage(const Summoned& companion, uint32_t npcId, uint32_t ownerId);

    /// A player's companions as a character's file keeps them: each one's record, in the order of his list, and the
    /// one that the window marks as his default.
    struct Kept {
        std::vector<TCpnRecord> records;
        uint32_t defaultUid = 0;
    };
    /// Whether the player has his list yet: it is made, with the newcomer's one, as he first asks for it.
    bool Knows(std::string_view name) const { return m_Keepers.contains(name); }
    Kept KeptOf(std::string_view name) const;
    void Restore(std::string_view name, const Kept& kept);
    /// A role deleted takes its companions with it.
    void Forget(std::string_view name);

    /// The skill table of every faction; the later skills need a higher level.
    static std::vector<CPN_UI_SKILLDEF> SkillTable();
    /// The skills that a new companion knows and the one it puts in its first AI slot.
    static void GiveFirstSkills(TCpnRecord& rec);

private:
    struct Keeper {
        std::vector<CPN_UI_DETAIL> list;
        uint32_t defaultUid = 0;
        std::vector<bool> skillsSent = std::vector<bool>(11);
    };

    Keeper& KeeperOf(const Hero& hero);
    CPN_UI_DETAIL Make(std::string_view name, uint8_t faction, uint8_t sex, uint8_t avatar);
    /// What the window shows of a kept record: a newcomer's figures, which nothing in the sample changes.
    static CPN_UI_DETAIL DetailOf(const TCpnRecord& rec);
    void Serve(Hero& hero, const CPN_UI_C2S& request);
    void Change(Keeper& keeper, CPN_UI_DETAIL& detail, const CPN_UI_C2S& request, const Hero& hero);
    void SendList(const Hero& hero, const Keeper& keeper, uint8_t select = 255) const;
    void SendDetail(const Hero& hero, Keeper& keeper, size_t index);
    void SendSkills(const Hero& hero, Keeper& keeper, uint8_t faction) const;
    static void SendNotice(const Hero& hero, std::string_view text);

    std::map<std::string, Keeper, std::less<>> m_Keepers;
    uint32_t m_LastUid = 7000;
};

} // namespace testbed
