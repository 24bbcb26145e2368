/// A character's whole keeping between runs of the sample game, as one text file: what he is and carries, where he
/// stands, the letters in his box, his friends and his row in the guild. Any thread; it touches no file itself.
///
/// A line a record, its fields apart by single spaces; texts are in hex ("-" when empty), so that any byte may be in
/// them. The first line names the form, the last checks everything before it, so that a file cut short or changed by
/// anything but this writer is refused as a whole:
///
/// | record     | fields |
/// |------------|--------|
/// | `orvo-testbed character 1` | the form; any other is refused |
/// | `name`     | the role's name |
/// | `figures`  | level, experience, money, money in the box, attribute points, strength, dexterity, vitality, |
/// |            | energy, skill points, locked (0/1), portrait, camp |
/// | `password` | the digest of his storage password (StorageCodeDigest); none while he has not chosen one |
/// | `mask`     | the figure shows the worn mask, as he switched it |
/// | `place`    | map, x, y: where he stood, or was going |
/// | `look`     | helm, armour, weapon and horse styles (-1 no horse) |
/// | `skill`    | id, level; one for each skill |
/// | `thing`    | id, genre, detail, particular, level, kind, width, height, place, x, y, count, lock bits, |
/// |            | minutes until unlocked, durability (which older files lack: they have the wear of every thing, 30) |
/// | `gift`     | a welcome gift already given, by its code |
/// | `welcomed` | the letters of welcome were posted |
/// | `letter`   | id, from, subject, body, money, coins, sent at, expires at, flags; its things follow as `enclosed` |
/// | `enclosed` | the fields of a `thing`, of the letter above |
/// | `friend`   | the name of one he is friends with |
/// | `guild`    | figure, rights, offer, weekly offer, errand offer, day, month and year of joining, leads it (0/1) |
/// | `day`      | the experience earned on a day toward its allowance, and that day as year, month, day in digits |
/// | `entrust`  | hand-overs to offline training that his entrust tokens gave and the console has yet to take |
/// | `companions` | the companions follow, none if none; absent while the companion window was never opened |
/// | `companion` | the default one (0/1), the companion's whole record in hex, as the window's messages carry it |
/// | `errand`   | the errand giver's errand: held (0/1), a hunt (0/1), wolves killed for it, errands handed in, the |
/// |            | giver's town, a prize that waits to be chosen (0/1); none while he has never taken one |
/// | `games`    | the wheel's cell and the mystery box's chest whose prizes wait (0 none), spins, bonuses taken, |
/// |            | Xu in the account at the dice table, the elder's Xu given (0/1), the treasure board's prize that |
/// |            | waits (its kind box from 1, 0 none), and a kind and a cell for each pick of its draw under way; |
/// |            | older files end after the bonuses or after the account |
/// | `end`      | the MD5 of all the bytes before this line, in hex |
///
/// Life and mana are not kept: they are full again when he comes back.
#pragma once

#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/SampleCompanions.h"
#include "testbed/server/SampleErrands.h"
#include "testbed/server/SampleGames.h"
#include "testbed/server/SamplePost.h"

#include <optional>
#include <set>
#include <string>
#include <variant>

namespace testbed {

struct KeptHero {
    /// Its id is not kept: each run gives its own.
    Hero hero;
    std::vector<SamplePost::Letter> letters;
    bool bWelcomed = false;
    std::set<int> gifts;
    std::vector<std::string> friends;
    struct GuildRow {
        VTMemInfomation row{};
        bool bLeads = false;
    };
    std::optional<GuildRow> guild;
    SampleGames::Standing games;
    bool bCompanionsKept = false;
    SampleCompanions::Kept companions;
    /// Its offered thing is not kept: the give window does not outlive the game.
    SampleErrands::Errand errand;
};

std::string WriteHeroFile(const KeptHero& kept);
/// The character, or why the text is none.
std::variant<KeptHero, std::string> ReadHeroFile(std::string_view text);

/// A name of any bytes as the name of its file: in hex, so that it stays below its folder.
std::string HeroFileName(std::string_view name);

} // namespace testbed
