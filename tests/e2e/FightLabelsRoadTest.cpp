// A fight in the forest as a newcomer fights it, by taps: the guild's master, whose title stands over his name, falls
// on the boars by the arrival one after another, where the elder and the statue stand, and what they leave lies there.
// In no paint of the fight do two names, titles or labels of the ground lie on each other. The damage numbers are let
// be: each starts on its creature's body and rises a line at a time through its life bar and its name, and so through
// whatever stands over it.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/LabelCrossings.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

class FightLabels : public ClientFixture {
protected:
    static KNpc& Me() { return Npc[LocalPlayer().m_nIndex]; }

    std::vector<uint32_t> Boars() { return ForestBoarsNearest(m_roleName); }

    bool Fallen(uint32_t id)
    {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            const auto found = std::ranges::find(all, id, &testbed::Creature::id);
            return found == all.end() || found->life == 0;
        });
    }

    std::string m_roleName;
    /// Any two labels but the damage numbers.
    LabelCrossings m_crossings{[](const auto&, const auto&) { return true; },
                               [this](size_t n) { SaveScreenshot(fmt::format("fight-labels-overlap-{}", n)); }};
};

TEST_F(FightLabels, NoNameTitleOrLabelOfTheGroundLiesOnAnotherInAFightByTheArrival)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("fighter", "secret", "Mây Trắng"));
    m_roleName = m_servers.login.accounts.Roles("fighter").at(0).Name;
    OnServer([this] { m_servers.world.Guild().HandLead(*m_servers.world.FindHero(m_roleName)); });
    ASSERT_TRUE(StepUntil([] { return Me().m_btTFigure != 0; })) << "the guild master's title";
    ASSERT_NO_FATAL_FAILURE(
        TalkAndAnswer(OnServer([this] { return m_servers.world.ElderOf(testbed::kVillage.id); }), "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
    const std::vector<uint32_t> boars = Boars();
    ASSERT_EQ(boars.size(), 3u);
    ASSERT_TRUE(ShowsAll(boars)) << "the boars";
    StepFor(std::chrono::seconds(1));
    m_crossings.Note();
    SaveScreenshot("fight-labels-arrival");

    // The hero strikes the nearest boar until it falls, and a moment longer while its number rises and its drops land;
    // and once more when it is back on its ground, with the first drops still lying there.
    const uint32_t boar = boars.front();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(StepUntil([&] {
            m_crossings.Note();
            return !Fallen(boar) && ClientSpot(boar).has_value();
        })) << "the boar comes back";
        int nFrames = 0;
        ASSERT_TRUE(StepUntil([&] {
            m_crossings.Note();
            if (nFrames++ % 120 == 0 && Me().m_Doing == do_stand)
                if (const auto now = ClientSpot(boar))
                    Tap(TouchOn(*now));
            if (nFrames == 60)
                SaveScreenshot(fmt::format("fight-labels-strikes-{}", round));
            return Fallen(boar);
        })) << "round "
            << round;
        ASSERT_TRUE(StepUntil(m_crossings.NotingFor(std::chrono::seconds(3))));
        SaveScreenshot(fmt::format("fight-labels-fallen-{}", round));
    }
    EXPECT_GT(m_crossings.DamageNumbers(), 0) << "the strikes showed their damage";
    // Two kills leave four drops; a tap on the boar may have picked up one that lay under it.
    EXPECT_GE(OnServer([this] { return m_servers.world.Drops().size(); }), 3u);
    EXPECT_EQ(m_crossings.Lasting(), "");
}

} // namespace
