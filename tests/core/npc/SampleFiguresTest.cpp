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
#include "testbed/server/SampleGame.h"
#include "tests/support/SpriteBox.h"
#include "tests/support/core/CoreFixture.h"

#include <fmt/format.h>

#include <functional>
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
/// his slash from the saddle lifts the sword above the column, so that he fits it only drawn smaller than on foot.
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

    /// Each frame of the part's file drawn where the figure's painting puts it.
    static void CheckPart(const KNpc& npc, const KSprControl& part, std::vector<Miss>& misses)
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
            for (const SpritePixel pixel : ShownPixels(*sprite, nFrame)) {
                if (PickedAt(x + pixel.dx, y + pixel.dy) != npc.m_Index)
                    misses.push_back({part.m_szName, nDirection, nFrame, pixel});
            }
        }
    }

    /// A mesh is drawn by the graphics device, and no file tells what it shows: the screen does, painted with it alone,
    /// in each direction and through its motion. A pixel of the window is tapped on its middle.
    static void CheckMesh(const KNpc& npc, std::vector<Miss>& misses)
    {
        constexpr int kMoments = 4;
        constexpr int kLength = 40;
        Paint([] {});
        const host::Image empty = Capture();
        const host::Engine& engine = host::Engine::Get();
        int x0 = npc.GetMpsPos().x;
        int y0 = npc.GetMpsPos().y;
        g_SceneView.GetLocalPositionByMps(x0, y0, 0);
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
                int shown = 0;
                for (int y = 0; y < screen.height; ++y) {
                    for (int x = 0; x < screen.width; ++x) {
                        if (screen.At(x, y) == empty.At(x, y))
                            continue;
                        ++shown;
                        const host::Vec2 touch =
                            engine.WindowToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                        const tagPOINT tap = W9Client::TouchToScreen(touch);
                        if (LocalPlayer().FindSelectNpc(tap.x, tap.y, relation_all) != npc.m_Index)
                            misses.push_back({"its mesh", nDirection, nMoment, {tap.x - x0, tap.y - y0}});
                    }
                }
                ASSERT_GT(shown, 0) << "the mesh shows nothing facing " << nDirection;
            }
        }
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

INSTANTIATE_TEST_SUITE_P(Screens, SampleFigures, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
