// The sample's figures as a player taps them. A tap picks a body by a column that stands on the point it stands on and
// is 60 screen pixels tall, so what of its picture is drawn below that point or above the column is seen and not
// tapped: a beast that walks up the screen slips from under a finger that aims at its middle, a villager whose head
// rises above the column is not picked by his head. Every pixel that any part of a figure shows, in every direction,
// frame and action that play shows it in, taken to the world as a tap on the screen is, picks that figure.
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "host/app/Engine.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/SpriteBox.h"
#include "tests/support/core/CoreFixture.h"

#include <fmt/format.h>

#include <functional>
#include <limits>
#include <map>
#include <set>

namespace {

/// The sample's figures turn to eight sides.
constexpr int kDirections = 8;

/// Standing, walking, running and fighting. The fall is left out: nobody taps the fallen.
constexpr int kDoings[] = {cdo_fightstand, cdo_stand, cdo_stand1, cdo_fightwalk, cdo_walk, cdo_fightrun,
                           cdo_run,        cdo_hurt,  cdo_attack, cdo_attack1,   cdo_magic};

/// The styles of a hero's head, body and weapon that the sample wears: hair or helm, a plain coat, armour or the robe
/// of an element, bare hands or a sword. Other players, the stall keepers and the companions are drawn with them. A
/// hero on the horse of the coin shop is left out: the horse's gallop reaches below the point that he stands on, and
/// the saddle lifts his head above the column, so that he fits it only drawn smaller than on foot.
struct Look {
    int nHelm;
    int nArmor;
    int nWeapon;
};

std::vector<Look> HeroLooks()
{
    std::vector<Look> looks{{0, testbed::kPlainCoatStyle, 0}, {1, testbed::kArmourStyle, 1}};
    for (int element = 0; element < testbed::kElements; ++element)
        looks.push_back({0, testbed::kFirstElementRobe + element, 1});
    return looks;
}

struct Figure {
    std::string name;
    int nSetting;
};

/// Every kind of body that the sample game puts where a player can tap it.
std::vector<Figure> TappableFigures()
{
    const testbed::SampleGame game;
    std::vector<Figure> figures{{"a hero", PLAYER_MALE_NPCTEMPLATEID}, {"a heroine", PLAYER_FEMALE_NPCTEMPLATEID}};
    std::set<int> settings;
    for (const testbed::Creature& creature : game.Creatures()) {
        if (settings.insert(creature.setting).second)
            figures.push_back({fmt::format("the figure of NPC row {}", creature.setting), creature.setting});
    }
    return figures;
}

/// A pixel of a figure that a tap on it does not pick.
struct Miss {
    std::string file;
    int nDirection;
    int nFrame;
    SpritePixel pixel;
};

/// The screen row of a height in the scene, which rises: a touch there would reach the core at that row.
float SceneToScreenY(float y)
{
    const float centre = static_cast<float>(SceneDesignSize().height) / 2;
    return g_cVisibleSize.height - (centre + (y - centre) / SceneZoom() - g_cOrigin.y);
}

class SampleFigures : public CoreFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    SampleFigures() : CoreFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    void SetUp() override
    {
        StartCore();
        EnterWorld();
    }

    /// What the tap on the middle of a screen pixel picks, as a finger's touch reaches the core.
    static int PickedAt(int x, int y)
    {
        const tagPOINT tap =
            W9Client::TouchToScreen(ScreenToScene(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        return LocalPlayer().FindSelectNpc(tap.x, tap.y, relation_all);
    }

    /// Calls `shown(direction, frame, x, y)` for each screen pixel that a frame of the part's file shows, drawn where
    /// the figure's painting puts it.
    template <class Shown>
    static void ForEachPartPixel(const KNpc& npc, const KSprControl& part, Shown shown)
    {
        const std::optional<SprHeader> sprite = SprGetHeader(part.m_szName);
        ASSERT_TRUE(sprite) << part.m_szName;
        const int nPerDirection = sprite->head.Frames / std::max<int>(sprite->head.Directions, 1);
        const tagPOINT feet = npc.GetMpsPos();
        for (int nFrame = 0; nFrame < sprite->head.Frames; ++nFrame) {
            const int nDirection = nFrame / std::max(nPerDirection, 1);
            const SprOffsets::Entry shift = part.m_Offsets.For(nDirection);
            int x = feet.x + shift.nX;
            int y = feet.y;
            g_SceneView.GetLocalPositionByMps(x, y, shift.nY);
            for (const SpritePixel pixel : ShownPixels(*sprite, nFrame))
                shown(nDirection, nFrame, x + pixel.dx, y + pixel.dy);
        }
    }

    static void CheckPart(const KNpc& npc, const KSprControl& part, std::vector<Miss>& misses)
    {
        const tagPOINT feet = npc.GetMpsPos();
        int x0 = feet.x;
        int y0 = feet.y;
        g_SceneView.GetLocalPositionByMps(x0, y0, 0);
        ForEachPartPixel(npc, part, [&](int nDirection, int nFrame, int x, int y) {
            if (PickedAt(x, y) != npc.m_Index)
                misses.push_back({part.m_szName, nDirection, nFrame, {x - x0, y - y0}});
        });
    }

    /// A mesh is drawn by the graphics device, and no file tells what it shows: the screen does, painted with it alone.
    /// Calls `shown(direction, moment, pixel)` for each window pixel that it covers, in each direction and through its
    /// motion.
    template <class Shown>
    static void ForEachMeshPixel(const KNpc& npc, Shown shown)
    {
        constexpr int kMoments = 4;
        constexpr int kLength = 40;
        Paint([] {});
        const host::Image empty = Capture();
        int x0 = npc.GetMpsPos().x;
        int y0 = npc.GetMpsPos().y;
        g_SceneView.GetLocalPositionByMps(x0, y0, 0);
        const host::Engine& engine = host::Engine::Get();
        // Texts of the screen's corners change on their own; the figure stands within this of its feet.
        constexpr int kReach = 120;
        for (int nDirection = 0; nDirection < kDirections; ++nDirection) {
            for (int nMoment = 0; nMoment < kMoments; ++nMoment) {
                // The ring under a chosen target is not the figure.
                LocalPlayer().m_nPeapleIdx = 0;
                const auto draw = [&] {
                    Npc[npc.m_Index].m_DataRes.Draw(npc.m_Index, nDirection * MAX_NPC_DIR / kDirections, kLength,
                                                    nMoment * kLength / kMoments, false, 0, false, 0, false, true);
                };
                Paint(draw);
                const host::Image screen = Capture();
                int nShown = 0;
                for (int y = 0; y < screen.height; ++y) {
                    for (int x = 0; x < screen.width; ++x) {
                        if (screen.At(x, y) == empty.At(x, y))
                            continue;
                        const host::Vec2 pixel(static_cast<float>(x), static_cast<float>(y));
                        const tagPOINT seen = W9Client::TouchToScreen(engine.WindowToWorld(pixel));
                        if (std::abs(seen.x - x0) > kReach || std::abs(seen.y - y0) > kReach)
                            continue;
                        ++nShown;
                        shown(nDirection, nMoment, pixel);
                    }
                }
                ASSERT_GT(nShown, 0) << "the mesh shows nothing facing " << nDirection;
            }
        }
    }

    /// A pixel of the window is tapped on its middle.
    static void CheckMesh(const KNpc& npc, std::vector<Miss>& misses)
    {
        int x0 = npc.GetMpsPos().x;
        int y0 = npc.GetMpsPos().y;
        g_SceneView.GetLocalPositionByMps(x0, y0, 0);
        const host::Engine& engine = host::Engine::Get();
        ForEachMeshPixel(npc, [&](int nDirection, int nMoment, host::Vec2 pixel) {
            const tagPOINT tap = W9Client::TouchToScreen(engine.WindowToWorld(pixel + host::Vec2(0.5f, 0.5f)));
            if (LocalPlayer().FindSelectNpc(tap.x, tap.y, relation_all) != npc.m_Index)
                misses.push_back({"its mesh", nDirection, nMoment, {tap.x - x0, tap.y - y0}});
        });
    }

    /// The screen row of the top of the highest pixel that the figure shows while it stands, facing any way.
    static float StandingTop(KNpc& npc)
    {
        float top = std::numeric_limits<float>::max();
        KNpcRes& look = npc.m_DataRes;
        if (!look.m_pcResNode) {
            const host::Engine& engine = host::Engine::Get();
            ForEachMeshPixel(npc, [&](int, int, host::Vec2 pixel) {
                top = std::min(top, SceneToScreenY(engine.WindowToWorld(pixel).y));
            });
            return top;
        }
        for (const int nDoing : {cdo_fightstand, cdo_stand, cdo_stand1}) {
            look.SetAction(nDoing);
            for (const KSprControl& part : look.m_cNpcImage) {
                if (part.HasFile()) {
                    ForEachPartPixel(npc, part,
                                     [&](int, int, int, int y) { top = std::min(top, static_cast<float>(y)); });
                }
            }
        }
        return top;
    }
};

TEST_P(SampleFigures, ATapOnAnyPixelOfAFigurePicksItHoweverItTurnsMovesOrFights)
{
    const std::vector<Figure> figures = TappableFigures();
    const auto has = [&](int nSetting) {
        return std::ranges::find(figures, nSetting, &Figure::nSetting) != figures.end();
    };
    for (const int nSetting : {testbed::kBoar, testbed::kWolf, testbed::kElder, testbed::kShopkeeper, testbed::kSmith,
                               testbed::kTailor, testbed::kSchoolMaster}) {
        ASSERT_TRUE(has(nSetting)) << "the sample no longer has the figure of NPC row " << nSetting;
    }

    uint32_t id = 7;
    for (const Figure& figure : figures) {
        // On an odd row of the world the column reaches a screen row less high, as the ground is drawn at half height.
        KNpc& npc = AddNpc(figure.nSetting, id++, 100, 1 - (testbed::kArrival.y & 1));
        Tick();
        ASSERT_EQ(npc.GetMpsPos().y & 1, 1) << figure.name;
        KNpcRes& look = npc.m_DataRes;
        const bool bHero = npc.HasPlayerBody();
        std::set<std::string> checked;
        std::vector<Miss> misses;
        if (!look.m_pcResNode) {
            ASSERT_NE(look.m_bMesh, MESH_NONE) << figure.name;
            ASSERT_NO_FATAL_FAILURE(CheckMesh(npc, misses));
            checked.insert("its mesh");
        }
        for (const Look& style : !look.m_pcResNode ? std::vector<Look>{}
                                 : bHero           ? HeroLooks()
                                                   : std::vector<Look>{{}}) {
            if (bHero) {
                look.SetHelm(style.nHelm);
                look.SetArmor(style.nArmor);
                look.SetWeapon(style.nWeapon);
            }
            for (const int nDoing : kDoings) {
                look.SetAction(nDoing);
                for (const KSprControl& part : look.m_cNpcImage) {
                    if (part.HasFile() && checked.insert(part.m_szName).second) {
                        ASSERT_NO_FATAL_FAILURE(CheckPart(npc, part, misses));
                    }
                }
            }
        }
        EXPECT_FALSE(checked.empty()) << figure.name << " shows nothing";
        // The highest and the lowest pixel that miss say how far the figure overreaches the column.
        std::map<std::string, std::pair<const Miss*, const Miss*>> worst;
        for (const Miss& miss : misses) {
            auto& [highest, lowest] = worst[miss.file];
            if (!highest || miss.pixel.dy < highest->pixel.dy)
                highest = &miss;
            if (!lowest || miss.pixel.dy > lowest->pixel.dy)
                lowest = &miss;
        }
        for (const auto& [file, pair] : worst) {
            for (const Miss* miss : {pair.first, pair.second}) {
                ADD_FAILURE() << figure.name << ": a tap on " << file << " facing " << miss->nDirection << ", frame "
                              << miss->nFrame << ", at (" << miss->pixel.dx << ", " << miss->pixel.dy
                              << ") from the feet does not pick it";
            }
        }
        NpcSet.Remove(npc.m_Index);
    }
}

TEST_P(SampleFigures, HeroesStandAsTallAsTheTownsfolkInEveryLook)
{
    // Each figure is made as small as its tallest motion needs: a sword that a hero lifts above his head shrinks him.
    constexpr float kShorterAtMost = 2;
    const auto standing = [](KNpc& npc) {
        int x = npc.GetMpsPos().x;
        int y = npc.GetMpsPos().y;
        g_SceneView.GetLocalPositionByMps(x, y, 0);
        return static_cast<float>(y) - StandingTop(npc);
    };
    uint32_t id = 7;
    float shortest = std::numeric_limits<float>::max();
    for (const Figure& figure : TappableFigures()) {
        KNpc& npc = AddNpc(figure.nSetting, id++, 100, 0);
        Tick();
        if (npc.m_Kind == kind_dialoger && npc.m_DataRes.m_pcResNode)
            shortest = std::min(shortest, standing(npc));
        NpcSet.Remove(npc.m_Index);
    }
    ASSERT_LT(shortest, std::numeric_limits<float>::max()) << "the sample has no townsfolk";
    for (const int nSetting : {PLAYER_MALE_NPCTEMPLATEID, PLAYER_FEMALE_NPCTEMPLATEID}) {
        KNpc& hero = AddNpc(nSetting, id++, 100, 0);
        Tick();
        for (const Look& style : HeroLooks()) {
            hero.m_DataRes.SetHelm(style.nHelm);
            hero.m_DataRes.SetArmor(style.nArmor);
            hero.m_DataRes.SetWeapon(style.nWeapon);
            EXPECT_GE(standing(hero), shortest - kShorterAtMost)
                << (nSetting == PLAYER_MALE_NPCTEMPLATEID ? "a hero" : "a heroine") << " in helm " << style.nHelm
                << ", body " << style.nArmor << " and weapon " << style.nWeapon << " stands " << standing(hero)
                << " pixels tall, the shortest of the townsfolk " << shortest;
        }
        NpcSet.Remove(hero.m_Index);
    }
}

class FigureNames : public SampleFigures {
protected:
    /// The screen row of the lower edge of the line that the creature's name is written on; none when it is not shown.
    static std::optional<float> NameBottom(KNpc& npc)
    {
        Paint([&] { npc.PaintOverhead(); });
        for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
            if (label.nOwner == npc.m_Index && label.text == npc.Name)
                return SceneToScreenY(label.area.y);
        }
        return std::nullopt;
    }
};

TEST_P(FigureNames, EachCreaturesNameStandsAFewPixelsAboveItsHead)
{
    constexpr float kNearest = 2;
    constexpr float kFarthest = 10;
    struct Display {
        const char* what;
        bool bLifeBars;
        bool bChosen;
    };
    // The options show the life bars under the names, and the chosen target's name is written larger.
    constexpr Display kDisplays[] = {{"", false, false},
                                     {" with life bars", true, false},
                                     {" chosen", false, true},
                                     {" chosen with life bars", true, true}};

    uint32_t id = 7;
    for (const Figure& figure : TappableFigures()) {
        // A player's name stands at one height over every body.
        if (figure.nSetting < 0)
            continue;
        // The ground is drawn at half height, so a point on an odd row of the world may be drawn a row higher.
        for (const int nRow : {0, 1}) {
            KNpc& npc = AddNpc(figure.nSetting, id++, 100, nRow);
            Tick();
            const std::string where =
                fmt::format("{} standing on {} row", figure.name, npc.GetMpsPos().y & 1 ? "an odd" : "an even");
            const float top = StandingTop(npc);
            for (const Display& display : kDisplays) {
                NpcSet.SetShowLifeFlag(display.bLifeBars);
                LocalPlayer().m_nPeapleIdx = display.bChosen ? npc.m_Index : 0;
                const std::optional<float> bottom = NameBottom(npc);
                ASSERT_TRUE(bottom) << where << display.what << " shows no name";
                EXPECT_GE(top - *bottom, kNearest)
                    << where << display.what << ": its name lies " << *bottom - top << " pixels into its head";
                EXPECT_LE(top - *bottom, kFarthest)
                    << where << display.what << ": its name floats " << top - *bottom << " pixels above its head";
            }
            NpcSet.Remove(npc.m_Index);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FigureNames, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, SampleFigures, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
