// The sprites of the heroes and of the NPCs, and the tables below \settings\npcres that list them by action.
#include "testbed/sample/Content.h"
#include "testbed/sample/Creatures.h"

#include <array>
#include <fmt/format.h>
#include <map>

namespace testbed {
namespace {

using enum Motion;

constexpr uint32_t kGoldTrim = 0xD8A830;

struct Clip {
    Motion motion;
    const char* name;
    int frames; ///< for each direction
};

/// In the order of Motion. These are the heroes' actions.
constexpr Clip kClips[] = {
    {Stand, "stand", 4},          {Walk, "walk", 8}, {Run, "run", 6}, {Hurt, "hurt", 2}, {Die, "die", 5},
    {Attack, "attack", 6},        {Cast, "cast", 4}, {Sit, "sit", 1}, {Ride, "ride", 1}, {Gallop, "gallop", 6},
    {RideAttack, "rideattack", 4}};

/// What shows each thing that a creature can be doing, in the client's order. These are the NPCs' actions.
struct Doing {
    const char* name;
    Motion onFoot;
    Motion mounted;
};

constexpr Doing kDoings[] = {{"FightStand", Stand, Ride},
                             {"Stand", Stand, Ride},
                             {"Stand1", Stand, Ride},
                             {"FightWalk", Walk, Gallop},
                             {"Walk", Walk, Gallop},
                             {"FightRun", Run, Gallop},
                             {"Run", Run, Gallop},
                             {"Hurt", Hurt, Ride},
                             {"Death", Die, Die},
                             {"Attack", Attack, RideAttack},
                             {"Attack1", Attack, RideAttack},
                             {"Magic", Cast, RideAttack},
                             {"Sit", Sit, Ride},
                             {"Jump", Run, Gallop}};

struct Species {
    const char* name;
    Puppet (*pose)(Motion, double);
    Motion lastMotion; ///< it has all up to this one
    double shadowLength;
    double shadowWidth;

    Motion Showing(Motion wanted) const
    {
        wanted = wanted == Cast ? Attack : wanted;
        return wanted <= lastMotion ? wanted : Stand;
    }
};

using Look = VillagerLook;
constexpr Look kShopkeeper{0x8A2E2A, kGoldTrim, 0x3A3030, 0x302428, Look::kCap, 0x3A2A20, Look::kAbacus, 9.4, 12};
constexpr Look kHealer{0x3C7A58, 0xE8E0C8, 0x404848, 0xB8B8B0, Look::kBareHead, 0, Look::kGourd, 8, 18, true, true};
constexpr Look kGrocer{0xC89838,      0x6A4A28, 0x5A4A38, 0x342830, Look::kHeadband, 0xE8E0D0,
                       Look::kBasket, 8.6,      4,        false,    false,           0xE8E0D0};
// He stands just in front of where newcomers arrive, so no wide hat of his hides them.
constexpr Look kCarter{0x6A5038, 0x3A2A1A, 0x3A3A48, 0x342830, Look::kCap, 0xC8A850, Look::kWhip, 8.4, 2};
constexpr Look kRanger{0x2E4A70, 0xC8B070, 0x2A2A38, 0x605858, Look::kTallHat, 0x181820, Look::kScroll,
                       8,        20,       true,     true};
constexpr Look kSmith{0x9A5A3A,      0x302018, 0x302828, 0x201818, Look::kHeadband, 0xB03020,
                      Look::kHammer, 9.6,      2,        false,    false,           0x4A3020};
constexpr Look kGoldsmith{0x5A3A80, kGoldTrim, 0x302838, 0x342830, Look::kCap, 0x2A1A40, Look::kRing, 8, 14, true};
constexpr Look kTailor{0xD87898, 0xF0E0C8, 0x805070, 0x201820, Look::kBun, 0xD8A830, Look::kNeedle, 7.2, 18, true};

template <const Look& look>
Puppet PoseAs(Motion motion, double phase)
{
    return PoseVillager(look, motion, phase);
}

/// The village's people each have a type of their own, named as the tables name it, after the NPC table's rows.
constexpr Species kSpecies[] = {
    {"boar", PoseBoar, Attack, 60, 32},        {"wolf", PoseWolf, Attack, 62, 24},
    {"elder", PoseElder, Walk, 34, 34},        {"shopkeeper", PoseAs<kShopkeeper>, Walk, 34, 34},
    {"healer", PoseAs<kHealer>, Walk, 34, 34}, {"grocer", PoseAs<kGrocer>, Walk, 34, 34},
    {"carter", PoseAs<kCarter>, Walk, 34, 34}, {"ranger", PoseAs<kRanger>, Walk, 34, 34},
    {"smith", PoseAs<kSmith>, Walk, 34, 34},   {"goldsmith", PoseAs<kGoldsmith>, Walk, 34, 34},
    {"tailor", PoseAs<kTailor>, Walk, 34, 34}, {"master", PoseMaster, Walk, 34, 34}};

const Clip& ClipOf(Motion motion)
{
    return kClips[static_cast<int>(motion)];
}

std::string Timing(const Clip& clip)
{
    return fmt::format("{},{},18", clip.frames * kFigureDirections, kFigureDirections);
}

/// Calls `shoot(direction, phase)` in the order of a sprite file.
template <class Function>
void ForEachFrame(const Clip& clip, Function shoot)
{
    for (int direction = 0; direction < kFigureDirections; ++direction) {
        for (int frame = 0; frame < clip.frames; ++frame)
            shoot(direction, static_cast<double>(frame) / clip.frames);
    }
}

/// The body style that wears the element's robe, as the tables name it.
std::string RobeStyle(std::string_view folder, int element)
{
    return fmt::format("{}robe_{}", folder, kElementWords[element]);
}

/// A tap picks a body by a column 120 units tall that stands on the point it stands on, and the ground is drawn at half
/// height: 60 screen rows, one fewer where the point lies on an odd row of the world. A figure is drawn no taller, with
/// a row to spare for rounding.
constexpr int kTallest = 58;

/// How a figure is drawn so that a tap on any of it picks it: smaller where it would stand taller than the column, and
/// each direction raised so that no frame but the fall's reaches below the point that it stands on. What is drawn
/// below that point is seen and not tapped, and a figure that walked up the screen slipped from under the finger.
struct Fit {
    double scale = 1;
    std::array<int, kFigureDirections> lifts{};

    void Place(SpriteImage& image, int direction) const { image.offsetY -= lifts[static_cast<size_t>(direction)]; }
    /// The shadow rises with its figure, which would float above it otherwise.
    std::vector<SpriteImage> Shadows(double length, double width, int frames) const
    {
        std::vector<SpriteImage> shadows = ShadowFrames(length * scale, width * scale, frames);
        for (size_t frame = 0; frame < shadows.size(); ++frame)
            Place(shadows[frame], static_cast<int>(frame) / frames);
        return shadows;
    }
};

/// `poses(motion, phase)` gives every puppet that a frame is drawn from. Only the actions on foot count, and not the
/// fall: nobody taps the fallen, and a hero keeps his size on horseback, where his slash from the saddle lifts the
/// sword above the column.
template <class Poses>
Fit FitOf(std::span<const Clip> clips, Poses poses)
{
    const auto rowsOf = [&](double scale) {
        std::array<std::pair<int, int>, kFigureDirections> rows;
        rows.fill({Stage::Header().height, -Stage::Header().height});
        for (const Clip& clip : clips) {
            if (clip.motion == Die || IsMounted(clip.motion))
                continue;
            for (int direction = 0; direction < kFigureDirections; ++direction) {
                const Stage stage(direction);
                auto& [top, bottom] = rows[static_cast<size_t>(direction)];
                for (int frame = 0; frame < clip.frames; ++frame) {
                    for (Puppet puppet : poses(clip.motion, static_cast<double>(frame) / clip.frames)) {
                        puppet.Scale(scale);
                        const auto [first, past] = stage.Rows(puppet);
                        top = std::min(top, first);
                        bottom = std::max(bottom, past);
                    }
                }
            }
        }
        return rows;
    };
    int tallest = 0;
    for (const auto& [top, bottom] : rowsOf(1))
        tallest = std::max(tallest, bottom - top);
    Fit fit{.scale = std::min(1.0, static_cast<double>(kTallest) / tallest)};
    const auto rows = rowsOf(fit.scale);
    for (size_t direction = 0; direction < rows.size(); ++direction)
        fit.lifts[direction] = rows[direction].second;
    return fit;
}

std::vector<Puppet> HeroPuppets(bool female, Motion motion, double phase)
{
    const Hero hero = PoseHero(female, motion, phase);
    std::vector<Puppet> puppets{hero.bodies[0], hero.bodies[1], hero.heads[0], hero.heads[1], hero.sword};
    puppets.insert(puppets.end(), std::begin(hero.robes), std::end(hero.robes));
    return puppets;
}

Fit HeroFit(bool female)
{
    return FitOf(kClips, [female](Motion motion, double phase) { return HeroPuppets(female, motion, phase); });
}

void MakeHero(Content& content, bool female, const Clip& clip)
{
    const std::string folder = female ? "woman" : "man";
    const Fit fit = HeroFit(female);
    std::map<std::string, std::vector<SpriteImage>> sheets;
    ForEachFrame(clip, [&](int direction, double phase) {
        // Only the plain styles hide what comes after them, as the others cover at least as much.
        Stage stage(direction);
        const auto shoot = [&](const std::string& sheet, Puppet puppet, bool bPlain) {
            puppet.Scale(fit.scale);
            fit.Place(sheets[sheet].emplace_back(bPlain ? stage.Shoot(puppet) : Stage(stage).Shoot(puppet)), direction);
        };
        if (IsMounted(clip.motion))
            shoot(folder + R"(\horse)", PoseHorse(clip.motion, phase), true);
        const Hero hero = PoseHero(female, clip.motion, phase);
        shoot(folder + R"(\armour)", hero.bodies[1], false);
        for (int element = 0; element < kElements; ++element)
            shoot(RobeStyle(folder + '\\', element), hero.robes[element], false);
        shoot(folder + R"(\coat)", hero.bodies[0], true);
        shoot(folder + R"(\helm)", hero.heads[1], false);
        shoot(folder + R"(\hair)", hero.heads[0], true);
        shoot(folder + R"(\sword)", hero.sword, true);
    });
    for (const auto& [part, frames] : sheets)
        content.AddSprite(fmt::format(R"(\spr\npcres\{}_{}.spr)", part, clip.name), Stage::Header(), frames);
}

void MakeSpecies(Content& content, const Species& species)
{
    const std::span clips(kClips, &ClipOf(species.lastMotion) + 1);
    const Fit fit = FitOf(clips, [&](Motion motion, double phase) { return std::array{species.pose(motion, phase)}; });
    for (const Clip& clip : clips) {
        std::vector<SpriteImage> frames;
        ForEachFrame(clip, [&](int direction, double phase) {
            Puppet puppet = species.pose(clip.motion, phase);
            puppet.Scale(fit.scale);
            fit.Place(frames.emplace_back(Stage(direction).Shoot(puppet)), direction);
        });
        const std::string stem = fmt::format(R"(\spr\npcres\{}\{})", species.name, clip.name);
        content.AddSprite(stem + ".spr", Stage::Header(), frames);
        content.AddSprite(stem + "b.spr", Stage::Header(),
                          fit.Shadows(species.shadowLength, species.shadowWidth, clip.frames));
    }
}

/// A table's row: its name, and a cell for each of the things.
template <class Things, class Function>
std::string Row(std::string_view name, const Things& things, Function cell)
{
    std::string row(name);
    for (const auto& thing : things)
        row.append("\t").append(std::invoke(cell, thing));
    return row + '\n';
}

void AddTable(Content& content, std::string_view name, const std::string& text)
{
    content.AddText(fmt::format(R"(\settings\npcres\{}.txt)", name), text);
}

/// One row for each style; an empty style shows nothing.
void AddPartTables(Content& content, const std::string& table, const std::vector<std::string_view>& styles)
{
    std::string files = Row("EquipStyle", kClips, &Clip::name);
    std::string timings = files;
    for (const std::string_view style : styles) {
        files += Row(style, kClips, [&](const Clip& clip) {
            const bool shown = !style.empty() && (style != "horse" || IsMounted(clip.motion));
            return shown ? fmt::format("{}_{}.spr", style, clip.name) : "";
        });
        timings += Row(style, kClips, Timing);
    }
    AddTable(content, table, files);
    AddTable(content, table + "信息", timings);
}

void MakeHeroTables(Content& content)
{
    std::string actions = "Action\n";
    for (const Clip& clip : kClips)
        actions += fmt::format("{}\n", clip.name);
    AddTable(content, "动作编号表", actions);

    AddPartTables(content, "head", {"hair", "helm"});
    std::vector<std::string> robes;
    for (int element = 0; element < kElements; ++element)
        robes.push_back(RobeStyle({}, element));
    std::vector<std::string_view> bodies{"coat", "armour"};
    bodies.insert(bodies.end(), robes.begin(), robes.end());
    AddPartTables(content, "body", bodies);
    AddPartTables(content, "weapon", {"", "sword"});
    AddPartTables(content, "horse", {"horse", "horse"});
    for (const auto& [table, motion] : {std::pair{"onfoot", &Doing::onFoot}, {"mounted", &Doing::mounted}}) {
        const auto action = [member = motion](const Doing& doing) { return ClipOf(doing.*member).name; };
        AddTable(content, table,
                 Row("Weapon", kDoings, &Doing::name) + Row("hands", kDoings, action) + Row("sword", kDoings, action));
    }

    const auto shadow = [](const Clip& clip) {
        return IsMounted(clip.motion) ? "rider.spr\t8,8,1" : "shadow.spr\t8,8,1";
    };
    const auto heading = [](const Clip& clip) { return fmt::format("{}\tTiming", clip.name); };
    AddTable(content, "主角动作阴影对应表",
             Row("Type", kClips, heading) + Row("MainMan", kClips, shadow) + Row("MainLady", kClips, shadow));
    for (const bool female : {false, true}) {
        const std::string_view folder = female ? "woman" : "man";
        const Fit fit = HeroFit(female);
        content.AddSprite(fmt::format(R"(\spr\npcres\{}\shadow.spr)", folder), Stage::Header(), fit.Shadows(34, 34, 1));
        content.AddSprite(fmt::format(R"(\spr\npcres\{}\rider.spr)", folder), Stage::Header(), fit.Shadows(76, 32, 1));
    }
}

void MakeNpcTables(Content& content)
{
    std::string actions = "Action\tAnimation\tSecondAnimation\n";
    for (const Doing& doing : kDoings)
        actions += fmt::format("{0}\t{0}\t0\n", doing.name);
    AddTable(content, "npc动作表", actions);

    std::string files = Row("Type", kDoings, &Doing::name);
    std::string timings = files;
    for (const Species& species : kSpecies) {
        const auto clip = [&](const Doing& doing) { return ClipOf(species.Showing(doing.onFoot)); };
        files +=
            Row(species.name, kDoings, [&](const Doing& doing) { return fmt::format("{}.spr", clip(doing).name); });
        timings += Row(species.name, kDoings, [&](const Doing& doing) { return Timing(clip(doing)); });
    }
    AddTable(content, "普通npc资源", files);
    AddTable(content, "普通npc资源信息", timings);

    // No sample figure is assembled from meshes, but the client wants these two.
    AddTable(content, "无坐骑行为关联表", Row("Weapon", kDoings, &Doing::name));
    AddTable(content, "有坐骑行为关联表", Row("Weapon", kDoings, &Doing::name));
}

const Maker kHeroTables(MakeHeroTables);
const Maker kNpcTables(MakeNpcTables);

/// Several makers, so that the work spreads over the cores.
const bool kFigures = [] {
    for (const bool female : {false, true}) {
        for (const Clip& clip : kClips)
            Maker([female, &clip](Content& content) { MakeHero(content, female, clip); });
    }
    for (const Species& species : kSpecies)
        Maker([&species](Content& content) { MakeSpecies(content, species); });
    return true;
}();

} // namespace
} // namespace testbed
