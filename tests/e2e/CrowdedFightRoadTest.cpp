// A fight in the forest with a second player at hand, two whole clients as two players play them: the guild's master,
// whose title stands over his name, strikes the boars by the arrival one after another, and each time one turns on him
// the other player comes to stand just below him, where the beasts would bite from. In no paint of the fight does a
// beast's name lie on a player's name or title; the damage numbers rise across the names, as they are drawn, and are
// let be.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/LabelCrossings.h"
#include "tests/support/app/PeerClient.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

/// Map pixels of depth below the foe, where the other player's name prints just under the lines over the foe's head.
constexpr int kJustBelow = 96;

class CrowdedFight : public ClientFixture {
protected:
    CrowdedFight() : ClientFixture(1280, 720) {}

    static KNpc& Me() { return Npc[LocalPlayer().m_nIndex]; }

    static bool IsOf(const WorldText::ShownLabel& label, NPCKIND kind)
    {
        return label.nOwner > 0 && label.nOwner < MAX_NPC && Npc[label.nOwner].m_Kind == kind;
    }
    /// A beast's name, and a player's name or title.
    static bool BeastOnPlayer(const WorldText::ShownLabel& a, const WorldText::ShownLabel& b)
    {
        return (IsOf(a, kind_normal) && IsOf(b, kind_player)) || (IsOf(b, kind_normal) && IsOf(a, kind_player));
    }

    ::testing::AssertionResult Answered(const PeerClient::Answer& answer, std::string_view name)
    {
        if (answer.bOk)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << ": " << answer.text;
    }

    testbed::Creature Creature(uint32_t id)
    {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            return *std::ranges::find(all, id, &testbed::Creature::id);
        });
    }

    std::vector<uint32_t> Boars() { return ForestBoarsNearest(m_roleName); }

    std::optional<PeerClient> m_peer;
    std::string m_roleName;
    LabelCrossings m_crossings{BeastOnPlayer,
                               [this](size_t n) { SaveScreenshot(fmt::format("crowded-fight-overlap-{}", n)); }};
};

TEST_F(CrowdedFight, NoBeastsNameLiesOnAPlayersLinesWhileTheOtherStandsJustBelowTheFoe)
{
    m_peer.emplace(m_servers.update.BaseUrl());
    ASSERT_TRUE(m_peer->Send({"enter", "mist", "white-sky", "Hoa Đào"}));
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("fighter", "secret", "Mây Trắng"));
    m_roleName = m_servers.login.accounts.Roles("fighter").at(0).Name;
    ASSERT_TRUE(Answered(m_peer->Await(), "enter"));
    OnServer([this] { m_servers.world.Guild().HandLead(*m_servers.world.FindHero(m_roleName)); });
    ASSERT_TRUE(StepUntil([] { return Me().m_btTFigure != 0; })) << "the guild master's title";

    // The other player goes first, and stands on the forest's arrival; this one beside him.
    ASSERT_TRUE(Answered(m_peer->Do({"talk", "Trưởng Làng", "Đến Rừng Trúc"}), "talk"));
    ASSERT_NO_FATAL_FAILURE(
        TalkAndAnswer(OnServer([this] { return m_servers.world.ElderOf(testbed::kVillage.id); }), "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
    const std::string peerName = m_servers.login.accounts.Roles("mist").at(0).Name;
    ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchName(peerName) > 0; })) << "the other player";
    const std::vector<uint32_t> boars = Boars();
    ASSERT_EQ(boars.size(), 3u);
    ASSERT_TRUE(ShowsAll(boars)) << "the boars";
    StepFor(std::chrono::seconds(1));
    SaveScreenshot("crowded-fight-arrival");

    // The hero strikes the nearest boar until it falls; as soon as it has turned on him, the other comes below him.
    // Then once more when it is back on its ground.
    const uint32_t myId = OnServer([this] { return m_servers.world.FindHero(m_roleName)->id; });
    const uint32_t boar = boars.front();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(StepUntil([&] {
            m_crossings.Note();
            return Creature(boar).life > 0 && ClientSpot(boar).has_value();
        })) << "the boar comes back";
        bool bCalled = false;
        std::optional<PeerClient::Answer> came;
        int nFrames = 0;
        int nSinceCame = 0;
        ASSERT_TRUE(StepUntil([&] {
            m_crossings.Note();
            if (nFrames++ % 120 == 0 && Me().m_Doing == do_stand)
                if (const auto now = ClientSpot(boar))
                    Tap(TouchOn(*now));
            if (!bCalled && Creature(boar).foe == myId)
                bCalled = m_peer->Send({"come-below", Tcvn3ToUtf8(m_roleName), std::to_string(kJustBelow)});
            if (bCalled && !came)
                came = m_peer->Poll();
            // A moment after he came, when the beast has found its place.
            if (came && ++nSinceCame == LabelCrossings::kLasting)
                SaveScreenshot(fmt::format("crowded-fight-below-{}", round));
            return Creature(boar).life == 0;
        })) << "round "
            << round;
        ASSERT_TRUE(bCalled) << "the boar never turned on the hero";
        EXPECT_TRUE(Answered(came ? *came : m_peer->Await(), "come-below"));
        ASSERT_TRUE(StepUntil(m_crossings.NotingFor(std::chrono::seconds(3))));
        SaveScreenshot(fmt::format("crowded-fight-fallen-{}", round));
    }
    EXPECT_GT(m_crossings.DamageNumbers(), 0) << "the strikes showed their damage";
    EXPECT_EQ(m_crossings.Lasting(), "");
}

} // namespace
