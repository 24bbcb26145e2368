/*
 * Turns a KeptHero into checked text and back. WriteHeroFile puts out one line a record, leaves
 * out most records that hold nothing but defaults, and closes with a digest of all the text before
 * it. ReadHeroFile proves the form and that digest first, then hands each line to ReadRecord
 * through a Fields cursor, and gives up the whole character at the first bad line. Writer and
 * reader share no table of fields, so a change to a record's order in one must be made in the
 * other.
 */
#include "testbed/server/HeroFile.h"

#include <cstring>

#include "base/codec/Md5.h"
#include "base/text/FixedField.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace testbed {
namespace {

constexpr std::string_view kForm = "orvo-testbed character 1";
constexpr std::string_view kEnd = "end ";
/// Of an MD5 digest in hex.
constexpr size_t kDigestSize = 32;

// Two digits a byte let Text() read the result back in pairs: "Jo" becomes "4a6f". No space or
// newline can come out, so a text never breaks its record apart. The cast matters where char is
// signed, as a byte above 0x7F would otherwise be formatted as a negative number.
std::string Hex(std::string_view text)
{
    std::string hex;
    for (const char c : text)
        hex += fmt::format("{:02x}", static_cast<uint8_t>(c));
    return hex.empty() ? "-" : hex;
}

std::string Digest(std::string_view text)
{
    return DQF_StringToMD5String(text);
}

// Serves both "thing" and "enclosed" records; ReadThing takes the fields back in this same order.
// Durability has to stay last, since its absence is how an older record is told.
std::string ThingFields(const Possession& thing)
{
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", thing.id, thing.type.genre, thing.type.detail,
                       thing.type.particular, thing.type.level, thing.type.kind, thing.type.width, thing.type.height,
                       static_cast<int>(thing.place), thing.x, thing.y, thing.count, thing.lock, thing.unlockMinutes,
                       thing.durability);
}

/// One record's fields, taken in order; any that is missing, malformed or left over fails the whole record.
class Fields {
public:
    explicit Fields(std::string_view line) : m_Rest(line) {}

    // Takes the text up to the next space and steps past that space. Two spaces in a row give an
    // empty word, which fails the record just as a missing field does.
    std::string_view Word()
    {
        if (m_Rest.empty()) {
            m_bFailed = true;
            return {};
        }
        const size_t space = m_Rest.find(' ');
        const std::string_view word = m_Rest.substr(0, space);
        m_Rest = space == std::string_view::npos ? std::string_view() : m_Rest.substr(space + 1);
        if (word.empty())
            m_bFailed = true;
        return word;
    }

    // Parses as int64_t first, so that a number too big for the target type is caught by the range
    // test and not wrapped: 300 for a uint8_t fails. The end test refuses trailing characters, as
    // in "12x". Once a field has failed, this and later calls return zero, so callers may read on
    // and ask Whole() at the end.
    template <class Number>
    Number Num(Number least = std::numeric_limits<Number>::min(), Number most = std::numeric_limits<Number>::max())
    {
        const std::string_view word = Word();
        int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < int64_t{least} || value > int64_t{most})
            m_bFailed = true;
        return m_bFailed ? Number{} : static_cast<Number>(value);
    }

    // Undoes Hex(): "4a6f" gives "Jo" and "-" gives an empty text. An odd length fails before the
    // loop starts, and a pair such as "4g" fails because parsing stops after one digit. What is
    // returned after a failure may be partial and must not be used.
    std::string Text()
    {
        const std::string_view hex = Word();
        if (hex == "-")
            return {};
        std::string text;
        if (hex.size() % 2 != 0)
            m_bFailed = true;
        for (size_t i = 0; !m_bFailed && i < hex.size(); i += 2) {
            unsigned byte = 0;
            const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
            if (error != std::errc() || end != hex.data() + i + 2)
                m_bFailed = true;
            text += static_cast<char>(byte);
        }
        return text;
    }

    // To be asked after the last field was taken: fields left over mean a record of another shape.
    bool Whole() const { return !m_bFailed && m_Rest.empty(); }
    /// Whether a field follows: one that older files lack.
    bool More() const { return !m_Rest.empty(); }

private:
    std::string_view m_Rest;
    bool m_bFailed = false;
};

Possession ReadThing(Fields& fields)
{
    Possession thing;
    thing.id = fields.Num<uint32_t>();
    thing.type.genre = fields.Num<int>(0, 255);
    thing.type.detail = fields.Num<int>(0, INT16_MAX);
    thing.type.particular = fields.Num<int>(0, INT16_MAX);
    thing.type.level = fields.Num<int>(0, 255);
    thing.type.kind = fields.Num<int>(0, 255);
    thing.type.width = fields.Num<int>(1, 16);
    thing.type.height = fields.Num<int>(1, 16);
    thing.place = static_cast<ITEM_POSITION>(fields.Num<int>(pos_hand, 255));
    thing.x = fields.Num<int>(0, 255);
    thing.y = fields.Num<int>(0, 255);
    thing.count = fields.Num<int>(1, INT16_MAX);
    thing.lock = fields.Num<uint8_t>();
    thing.unlockMinutes = fields.Num<uint32_t>();
    // Files written before durability was kept hold the wear that every thing showed then.
    if (fields.More())
        thing.durability = fields.Num<int>(0, INT16_MAX);
    return thing;
}

/// Null when the record is whole; else what is wrong with it.
std::optional<std::string> ReadRecord(std::string_view kind, Fields& fields, KeptHero& kept)
{
    // Values go straight into kept, even from a record that turns out bad, so the caller has to
    // drop kept on failure. A null result does not cover malformed fields; those show in
    // fields.Whole(), which the caller must ask next.
    Hero& hero = kept.hero;
    if (kind == "name") {
        hero.name = fields.Text();
        // A name as long as szName is refused too, which leaves room for a terminating zero in
        // that field.
        if (hero.name.empty() || hero.name.size() >= sizeof(VTMemInfomation::szName))
            return "a name that no role can have";
    } else if (kind == "figures") {
        hero.level = fields.Num<int>(1, 255);
        hero.exp = fields.Num<int>(0);
        hero.money = fields.Num<int>();
        hero.boxMoney = fields.Num<int>();
        hero.attributePoints = fields.Num<int>(0, UINT16_MAX);
        // Reads as many numbers as the array has elements, while the writer names elements 0 to 3
        // one by one.
        for (int& attribute : hero.attributes)
            attribute = fields.Num<int>(0, UINT16_MAX);
        hero.skillPoints = fields.Num<int>(0, UINT16_MAX);
        hero.locked = fields.Num<int>(0, 1) != 0;
        hero.portrait = fields.Num<int>(0, 255);
        hero.camp = static_cast<ActorCamp>(fields.Num<int>(kNewcomerCamp, kEventCamp));
    } else if (kind == "password") {
        // Taken with Word() and not Text(): the digest is hex already and is written bare.
        hero.storageCode = fields.Word();
        if (hero.storageCode.size() != kDigestSize ||
            !std::ranges::all_of(hero.storageCode, [](char c) { return std::isxdigit(static_cast<uint8_t>(c)); }))
            return "a password that is no digest";
    } else if (kind == "mask") {
        hero.showMask = true;
    } else if (kind == "place") {
        hero.mapId = fields.Num<int>();
        if (hero.mapId != kVillage.id && hero.mapId != kForest.id && hero.mapId != kCity.id)
            return "a map that the sample does not have";
        hero.at.x = fields.Num<int>(0);
        hero.at.y = fields.Num<int>(0);
    } else if (kind == "look") {
        // Braces guarantee evaluation from left to right, so the fields are taken in the order in
        // which they were written.
        hero.look = {fields.Num<int>(0, 255), fields.Num<int>(0, 255), fields.Num<int>(0, 255),
                     fields.Num<int>(-1, 254)};
    } else if (kind == "skill") {
        const int id = fields.Num<int>(0, UINT16_MAX);
        hero.skillLevels[id] = fields.Num<int>(0, 255);
    } else if (kind == "thing") {
        hero.things.push_back(ReadThing(fields));
    } else if (kind == "gift") {
        kept.gifts.insert(fields.Num<int>());
    } else if (kind == "welcomed") {
        kept.bWelcomed = true;
    } else if (kind == "friend") {
        kept.friends.push_back(fields.Text());
        if (kept.friends.back().empty() || kept.friends.back().size() >= sizeof(VTMemInfomation::szName))
            return "a friend that no role can be";
    } else if (kind == "letter") {
        SamplePost::Letter letter;
        letter.id = fields.Num<int64_t>(1);
        letter.from = fields.Text();
        letter.subject = fields.Text();
        letter.body = fields.Text();
        letter.money = fields.Num<uint32_t>();
        letter.coins = fields.Num<uint32_t>();
        letter.sentAt = fields.Num<uint32_t>();
        letter.expiresAt = fields.Num<uint32_t>();
        letter.flags = fields.Num<uint8_t>();
        kept.letters.push_back(std::move(letter));
    } else if (kind == "enclosed") {
        if (kept.letters.empty())
            return "a thing enclosed in no letter";
        // A thing belongs to the letter read last, so the order of these lines carries meaning.
        kept.letters.back().things.push_back(ReadThing(fields));
    } else if (kind == "guild") {
        KeptHero::GuildRow guild;
        guild.row.MemberClass = fields.Num<uint8_t>(1, 4);
        guild.row.dwParam = fields.Num<uint32_t>();
        guild.row.nOffer = fields.Num<int32_t>();
        guild.row.wWeeklyOffer = fields.Num<uint16_t>();
        guild.row.wCurTaskOffer = fields.Num<uint16_t>();
        guild.row.JoinDay = fields.Num<uint8_t>(1, 31);
        guild.row.JoinMon = fields.Num<uint8_t>(1, 12);
        guild.row.JoinYear = fields.Num<uint8_t>();
        guild.bLeads = fields.Num<int>(0, 1) != 0;
        kept.guild = guild;
    } else if (kind == "day") {
        hero.dayExp = fields.Num<int>(0);
        hero.expDay = fields.Num<int>(0, 99991231);
    } else if (kind == "entrust") {
        // Starts at 1, because the writer leaves the record out when there are none.
        hero.extraHandOvers = fields.Num<int>(1, UINT16_MAX);
    } else if (kind == "games") {
        SampleGames::Standing& games = kept.games;
        // This record has grown at its end, so it may stop after 4, 5 or 7 fields, or go on with
        // pairs for the draw. What a shorter one lacks keeps the defaults of Standing.
        games = {.wheelPrize = fields.Num<int>(0, 22),
                 .boxPrize = fields.Num<int>(0, 3),
                 .spins = fields.Num<int>(0),
                 .bonuses = fields.Num<int>(0)};
        // Files written before the dice table kept its accounts end here, and those written before the elder's Xu
        // and the treasure board were kept end after the account.
        if (fields.More())
            games.tableXu = fields.Num<int>(0);
        if (fields.More()) {
            games.bCoinsGiven = fields.Num<int>(0, 1) != 0;
            games.treasurePrize = fields.Num<int>(0, SampleGames::kTreasureKinds);
        }
        // Stops one short of kTreasurePicks; further pairs stay unread and make Whole() fail. A
        // kind without its cell fails as well, since Num() then finds no word.
        while (fields.More() && std::ssize(games.draw) < SampleGames::kTreasurePicks - 1) {
            const int pickKind = fields.Num<int>(1, SampleGames::kTreasureKinds);
            games.draw.push_back({pickKind, fields.Num<int>(0, SampleGames::kTreasureCells - 1)});
        }
    } else if (kind == "companion") {
        const bool bDefault = fields.Num<int>(0, 1) != 0;
        const std::string bytes = fields.Text();
        TCpnRecord rec;
        // The size must match exactly before the copy: memcpy takes sizeof rec bytes whatever the
        // text holds. A change to the layout's size therefore makes older companion records
        // unreadable.
        if (bytes.size() != sizeof rec)
            return "a companion of another size";
        std::memcpy(&rec, bytes.data(), sizeof rec);
        kept.companions.records.push_back(rec);
        // The default is marked on its record and kept by uid; if several were marked, the last
        // would win.
        if (bDefault)
            kept.companions.defaultUid = rec.dwUid;
    } else if (kind == "companions") {
        // The list is kept, empty too, once the window has been opened.
        kept.bCompanionsKept = true;
    } else if (kind == "errand") {
        SampleErrands::Errand& errand = kept.errand;
        errand.bHeld = fields.Num<int>(0, 1) != 0;
        errand.bHunt = fields.Num<int>(0, 1) != 0;
        errand.kills = fields.Num<int>(0, kHuntKills);
        errand.done = fields.Num<int>(0);
        errand.town = fields.Num<int>(0, 999);
        errand.bPrizeDue = fields.Num<int>(0, 1) != 0;
    } else {
        // An unknown kind refuses the file instead of being skipped, so a record added to the
        // writer needs a branch here too.
        return fmt::format("an unknown record \"{}\"", kind);
    }
    return std::nullopt;
}

} // namespace

std::string HeroFileName(std::string_view name)
{
    return Hex(name) + ".hero";
}

// Gifts, skills and the like come in the order of their containers, and the reader accepts the
// records in any order, save that "enclosed" must follow its letter.
std::string WriteHeroFile(const KeptHero& kept)
{
    const Hero& hero = kept.hero;
    std::string text = fmt::format("{}\nname {}\n", kForm, Hex(hero.name));
    text += fmt::format("figures {} {} {} {} {} {} {} {} {} {} {} {} {}\n", hero.level, hero.exp, hero.money,
                        hero.boxMoney, hero.attributePoints, hero.attributes[0], hero.attributes[1], hero.attributes[2],
                        hero.attributes[3], hero.skillPoints, hero.locked ? 1 : 0, hero.portrait,
                        static_cast<int>(hero.camp));
    if (!hero.storageCode.empty())
        text += fmt::format("password {}\n", hero.storageCode);
    if (hero.showMask)
        text += "mask\n";
    text += fmt::format("place {} {} {}\n", hero.mapId, hero.at.x, hero.at.y);
    text += fmt::format("look {} {} {} {}\n", hero.look.helm, hero.look.armor, hero.look.weapon, hero.look.horse);
    for (const auto& [id, level] : hero.skillLevels)
        text += fmt::format("skill {} {}\n", id, level);
    for (const Possession& thing : hero.things)
        text += fmt::format("thing {}\n", ThingFields(thing));
    for (const int gift : kept.gifts)
        text += fmt::format("gift {}\n", gift);
    if (kept.bWelcomed)
        text += "welcomed\n";
    for (const std::string& name : kept.friends)
        text += fmt::format("friend {}\n", Hex(name));
    for (const SamplePost::Letter& letter : kept.letters) {
        text +=
            fmt::format("letter {} {} {} {} {} {} {} {} {}\n", letter.id, Hex(letter.from), Hex(letter.subject),
                        Hex(letter.body), letter.money, letter.coins, letter.sentAt, letter.expiresAt, letter.flags);
        for (const Possession& thing : letter.things)
            text += fmt::format("enclosed {}\n", ThingFields(thing));
    }
    if (kept.guild) {
        // The unary plus on each field yields a temporary, which fmt can then take by reference.
        const VTMemInfomation& row = kept.guild->row;
        // The row is a packed record: its fields are copied out, never bound where they lie.
        text += fmt::format("guild {} {} {} {} {} {} {} {} {}\n", +row.MemberClass, +row.dwParam, +row.nOffer,
                            +row.wWeeklyOffer, +row.wCurTaskOffer, +row.JoinDay, +row.JoinMon, +row.JoinYear,
                            kept.guild->bLeads ? 1 : 0);
    }
    // With no experience earned, the day itself is dropped too and reads back as the default.
    if (hero.dayExp > 0)
        text += fmt::format("day {} {}\n", hero.dayExp, hero.expDay);
    if (hero.extraHandOvers > 0)
        text += fmt::format("entrust {}\n", hero.extraHandOvers);
    // The bare "companions" line tells an empty list from one never opened; without the flag, the
    // records are not written either.
    if (kept.bCompanionsKept) {
        text += "companions\n";
        for (const TCpnRecord& rec : kept.companions.records) {
            // The record is packed: its bytes are copied out whole, never bound where they lie.
            std::string bytes(sizeof rec, '\0');
            std::memcpy(bytes.data(), &rec, sizeof rec);
            text += fmt::format("companion {} {}\n", rec.dwUid == kept.companions.defaultUid ? 1 : 0, Hex(bytes));
        }
    }
    if (const SampleErrands::Errand& errand = kept.errand; errand != SampleErrands::Errand{})
        text += fmt::format("errand {} {} {} {} {} {}\n", errand.bHeld ? 1 : 0, errand.bHunt ? 1 : 0, errand.kills,
                            errand.done, errand.town, errand.bPrizeDue ? 1 : 0);
    // The newline waits until the picks are appended. A box prize of 2, 5 spins, 1 bonus, 300 Xu,
    // coins given and one pick of kind 1 at cell 0 make "games 0 2 5 1 300 1 0 1 0".
    if (const SampleGames::Standing& games = kept.games; games != SampleGames::Standing{}) {
        text += fmt::format("games {} {} {} {} {} {} {}", games.wheelPrize, games.boxPrize, games.spins, games.bonuses,
                            games.tableXu, games.bCoinsGiven ? 1 : 0, games.treasurePrize);
        for (const SampleGames::Pick& pick : games.draw)
            text += fmt::format(" {} {}", pick.kind, pick.cell);
        text += '\n';
    }
    // The digest covers the last record's newline but not the "end " line, which is the span that
    // ReadHeroFile checks.
    return text + fmt::format("{}{}\n", kEnd, Digest(text));
}

std::variant<KeptHero, std::string> ReadHeroFile(std::string_view text)
{
    // The check first: a file cut short anywhere has lost its last line, or that line's newline.
    const size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos)
        return std::string("cut short: not even its first line is whole");
    // The form is compared before the digest, so that a file of another form is named as such and
    // not as damaged.
    if (text.substr(0, firstEnd) != kForm)
        return text.starts_with("orvo-testbed character ") ? std::string("of another form")
                                                           : std::string("not a character's file");
    // Searching from the back finds the closing line even though "friend " contains "end " as
    // well. If the closing line is lost, the match may fall inside such a record, and the test for
    // a newline before it refuses that. The order of the tests matters: the position is checked
    // before text[endLine - 1] is read, and the final newline before the length is computed, which
    // could otherwise wrap below zero.
    const size_t endLine = text.rfind(kEnd);
    if (endLine == std::string_view::npos || endLine <= firstEnd || text[endLine - 1] != '\n' ||
        !text.ends_with('\n') ||
        text.substr(endLine + kEnd.size(), text.size() - endLine - kEnd.size() - 1) != Digest(text.substr(0, endLine)))
        return std::string("cut short or changed: its check does not match");

    KeptHero kept;
    // Whatever a default Hero starts with must go, or the file's things would be added to it.
    kept.hero.things.clear();
    kept.hero.skillLevels.clear();
    bool bNamed = false, bFigures = false, bPlaced = false;
    size_t lineNumber = 1;
    for (size_t at = firstEnd + 1; at < endLine; ++lineNumber) {
        // A newline is found each time, because the character just before endLine was checked to
        // be one.
        const size_t next = text.find('\n', at);
        const std::string_view line = text.substr(at, next - at);
        at = next + 1;
        Fields fields(line);
        const std::string_view kind = fields.Word();
        // ReadRecord's reason comes first as the more telling one; Whole() then catches fields
        // that are missing, malformed or left over.
        if (const auto wrong = ReadRecord(kind, fields, kept))
            return fmt::format("line {}: {}", lineNumber + 1, *wrong);
        if (!fields.Whole())
            return fmt::format("line {}: a \"{}\" record that cannot be read", lineNumber + 1, kind);
        bNamed |= kind == "name";
        bFigures |= kind == "figures";
        bPlaced |= kind == "place";
    }
    // The writer puts these three out every time; the other records may be absent and leave their
    // defaults.
    if (!bNamed || !bFigures || !bPlaced)
        return std::string("its name, figures or place is missing");
    // The recipient is not stored, and is filled in after the loop because the name's line may
    // stand anywhere among the records.
    for (SamplePost::Letter& letter : kept.letters)
        letter.to = kept.hero.name;
    if (kept.guild)
        SetField(kept.guild->row.szName, kept.hero.name);
    return kept;
}

} // namespace testbed
