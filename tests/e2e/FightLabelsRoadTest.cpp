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
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "tests/support/app/ClientFixture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace {

class FightLabels : public ClientFixture {
protected:
    static KNpc& Me() { return Npc[LocalPlayer().m_nIndex]; }

    static bool IsDamageNumber(std::string_view text)
    {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    }

    /// What a label is, for the messages: a creature's line by his name, or the text itself.
    static std::string Describe(const WorldText::ShownLabel& label)
    {
        const std::string text = Tcvn3ToUtf8(label.text);
        if (label.nOwner <= 0 || label.nOwner >= MAX_NPC || Npc[label.nOwner].Name == label.text)
            return fmt::format("\"{}\"", text);
        return fmt::format("\"{}\" of {}", text, Tcvn3ToUtf8(Npc[label.nOwner].Name));
    }

    /// Notes each pair of the labels of the last paint whose boxes share some area: the lines of one creature are laid
    /// out together a line apart, and the damage numbers rise through them.
    void NoteOverlaps()
    {
        std::vector<WorldText::ShownLabel> labels;
        for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
            if (IsDamageNumber(label.text))
                ++m_nDamageNumbers;
            else
                labels.push_back(label);
        }
        std::set<std::string> now;
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i].nOwner == labels[j].nOwner && labels[i].nOwner != 0)
                    continue;
                const host::Rect common = labels[i].area.Intersection(labels[j].area);
                if (common.width > 0 && common.height > 0)
                    now.insert(fmt::format("{} on {}", Describe(labels[i]), Describe(labels[j])));
            }
        }
        for (auto run = m_runs.begin(); run != m_runs.end();)
            run = now.contains(run->first) ? std::next(run) : m_runs.erase(run);
        for (const std::string& pair : now) {
            const int frames = ++m_runs[pair];
            int& longest = m_longest[pair];
            if (frames > longest && (longest = frames) == kLasting)
                SaveScreenshot(fmt::format("fight-labels-overlap-{}", m_longest.size()));
        }
    }

    /// The pairs that lay on each other for a while, with the frames of their longest stay.
    std::string Lasting() const
    {
        std::vector<std::string> found;
        for (const auto& [pair, frames] : m_longest) {
            if (frames >= kLasting)
                found.push_back(fmt::format("{} ({} frames)", pair, frames));
        }
        return fmt::format("{}", fmt::join(found, "; "));
    }

    /// The living boars of the forest, nearest to the hero first.
    std::vector<uint32_t> Boars()
    {
        return OnServer([this] {
            const testbed::Hero* hero = m_servers.world.FindHero(m_roleName);
            std::vector<std::pair<int, uint32_t>> found;
            for (const testbed::Creature& creature : m_servers.world.Creatures()) {
                if (creature.setting == testbed::kBoar && creature.mapId == testbed::kForest.id && creature.life > 0)
                    found.emplace_back(testbed::Distance(creature.at, hero->at), creature.id);
            }
            std::ranges::sort(found);
            std::vector<uint32_t> ids;
            for (const auto& [distance, id] : found)
                ids.push_back(id);
            return ids;
        });
    }

    bool Fallen(uint32_t id)
    {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            const auto found = std::ranges::find(all, id, &testbed::Creature::id);
            return found == all.end() || found->life == 0;
        });
    }

    std::string m_roleName;
    /// Frames of the client's clock, a second and a half. Lines cross for a moment as their creatures pass each other:
    /// a hero who comes up to a beast from below has his lines under its name until it has run to its place beside
    /// him.
    static constexpr int kLasting = 90;
    std::map<std::string, int> m_runs;
    std::map<std::string, int> m_longest;
    int m_nDamageNumbers = 0;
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
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::all_of(boars, [](uint32_t id) { return ClientSpot(id).has_value(); });
    })) << "the boars";
    StepFor(std::chrono::seconds(1));
    NoteOverlaps();
    SaveScreenshot("fight-labels-arrival");

    // The hero strikes the nearest boar until it falls, and a moment longer while its number rises and its drops land;
    // and once more when it is back on its ground, with the first drops still lying there.
    const uint32_t boar = boars.front();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(StepUntil([&] {
            NoteOverlaps();
            return !Fallen(boar) && ClientSpot(boar).has_value();
        })) << "the boar comes back";
        int nFrames = 0;
        ASSERT_TRUE(StepUntil([&] {
            NoteOverlaps();
            if (nFrames++ % 120 == 0 && Me().m_Doing == do_stand)
                if (const auto now = ClientSpot(boar))
                    Tap(TouchOn(*now));
            if (nFrames == 60)
                SaveScreenshot(fmt::format("fight-labels-strikes-{}", round));
            return Fallen(boar);
        })) << "round "
            << round;
        const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        ASSERT_TRUE(StepUntil([&] {
            NoteOverlaps();
            return std::chrono::steady_clock::now() > settled;
        }));
        SaveScreenshot(fmt::format("fight-labels-fallen-{}", round));
    }
    EXPECT_GT(m_nDamageNumbers, 0) << "the strikes showed their damage";
    // Two kills leave four drops; a tap on the boar may have picked up one that lay under it.
    EXPECT_GE(OnServer([this] { return m_servers.world.Drops().size(); }), 3u);
    EXPECT_EQ(Lasting(), "");
}

} // namespace
