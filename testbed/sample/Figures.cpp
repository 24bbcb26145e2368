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

/// Calls `shoot(stage, frame)` in the order of a sprite file.
template <class Function>
void ForEachFrame(const Clip& clip, Function shoot)
{
    for (int direction = 0; direction < kFigureDirections; ++direction) {
        for (int frame = 0; frame < clip.frames; ++frame)
            shoot(Stage(direction), static_cast<double>(frame) / clip.frames);
    }
}

/// The body style that wears the element's robe, as the tables name it.
std::string RobeStyle(std::string_view folder, int element)
{
    return fmt::format("{}robe_{}", folder, kElementWords[element]);
}

void MakeHero(Content& content, bool female, const Clip& clip)
{
    const std::string folder = female ? "woman" : "man";
    std::map<std::string, std::vector<SpriteImage>> sheets;
    ForEachFrame(clip, [&](Stage stage, double phase) {
        if (IsMounted(clip.motion))
            sheets[folder + R"(\horse)"].push_back(stage.Shoot(PoseHorse(clip.motion, phase)));
        // Only the plain styles hide what comes after them, as the others cover at least as much.
        const Hero hero = PoseHero(female, clip.motion, phase);
        sheets[folder + R"(\armour)"].push_back(Stage(stage).Shoot(hero.bodies[1]));
        for (int element = 0; element < kElements; ++element)
            sheets[RobeStyle(folder + '\\', element)].push_back(Stage(stage).Shoot(hero.robes[element]));
        sheets[folder + R"(\coat)"].push_back(stage.Shoot(hero.bodies[0]));
        sheets[folder + R"(\helm)"].push_back(Stage(stage).Shoot(hero.heads[1]));
        sheets[folder + R"(\hair)"].push_back(stage.Shoot(hero.heads[0]));
        sheets[folder + R"(\sword)"].push_back(stage.Shoot(hero.sword));
    });
    for (const auto& [part, frames] : sheets)
        content.AddSprite(fmt::format(R"(\spr\npcres\{}_{}.spr)", part, clip.name), Stage::Header(), frames);
}

/// How far each direction's frames are raised so that no frame but the fall's reaches below the point that the figure
/// stands on. A tap picks a figure by a column that stands on that point: the near end of a beast, its legs and its
/// head or its rump, drawn below it, could be seen and not tapped, and one that walked up the screen slipped from under
/// the finger.
std::array<int, kFigureDirections> Lifts(std::span<const Clip> clips,
                                         const std::vector<std::vector<SpriteImage>>& shots)
{
    std::array<int, kFigureDirections> lifts{};
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].motion == Die)
            continue;
        for (size_t frame = 0; frame < shots[i].size(); ++frame) {
            const SpriteImage& image = shots[i][frame];
            int& lift = lifts[frame / static_cast<size_t>(clips[i].frames)];
            lift = std::max(lift, image.offsetY + image.height - Stage::Header().centerY);
        }
    }
    return lifts;
}

void Raise(std::vector<SpriteImage>& frames, int framesPerDirection, const std::array<int, kFigureDirections>& lifts)
{
    for (size_t frame = 0; frame < frames.size(); ++frame)
        frames[frame].offsetY -= lifts[frame / static_cast<size_t>(framesPerDirection)];
}

void MakeSpecies(Content& content, const Species& species)
{
    const std::span clips(kClips, &ClipOf(species.lastMotion) + 1);
    std::vector<std::vector<SpriteImage>> shots;
    for (const Clip& clip : clips) {
        std::vector<SpriteImage>& frames = shots.emplace_back();
        ForEachFrame(
            clip, [&](Stage stage, double phase) { frames.push_back(stage.Shoot(species.pose(clip.motion, phase))); });
    }
    // The shadow rises with its figure, which would float above it otherwise.
    const std::array<int, kFigureDirections> lifts = Lifts(clips, shots);
    for (size_t i = 0; i < clips.size(); ++i) {
        const Clip& clip = clips[i];
        std::vector<SpriteImage> shadows = ShadowFrames(species.shadowLength, species.shadowWidth, clip.frames);
        Raise(shots[i], clip.frames, lifts);
        Raise(shadows, clip.frames, lifts);
        const std::string stem = fmt::format(R"(\spr\npcres\{}\{})", species.name, clip.name);
        content.AddSprite(stem + ".spr", Stage::Header(), shots[i]);
        content.AddSprite(stem + "b.spr", Stage::Header(), shadows);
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
    for (const std::string_view folder : {"man", "woman"}) {
        content.AddSprite(fmt::format(R"(\spr\npcres\{}\shadow.spr)", folder), Stage::Header(),
                          ShadowFrames(34, 34, 1));
        content.AddSprite(fmt::format(R"(\spr\npcres\{}\rider.spr)", folder), Stage::Header(), ShadowFrames(76, 32, 1));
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
