// memory-drift and memory-drift-rss: rounds of logging in through the windows, two map changes through the elder and
// logging out, against the loopback servers of the sample game, with every beat painted. The memory after 50 rounds is
// compared with that after 5: memory-drift what the client itself holds, memory-drift-rss the resident size of the
// process, in a run of its own with the software rasteriser's threads off.
#include "bench/Allocations.h"
#include "bench/Bench.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "host/render/Renderer.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/login/KUiInit.h"
#include "ui/login/KUiLoginBackGround.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>

#include <thread>

namespace bench {
namespace {

class DriftWorld final : public FrontEndFixture {
public:
    DriftWorld()
    {
        FrontEndFixture::SetUp();
        m_servers.accounts.AddRole(kAccount, {.Name = "Wanderer"});
    }
    void TestBody() override {}

    void Round()
    {
        LogIn(kAccount, "secret");
        PlayUntil("the world", [] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); });
        Play(20);
        for (const int nMapId : {testbed::kForest.id, testbed::kVillage.id}) {
            int nElder = 0;
            PlayUntil("the elder", [&] { return (nElder = NpcSet.SearchID(ElderId())) > 0; });
            LocalPlayer().DialogNpc(nElder, false);
            PlayUntil("the elder's question", [] { return ShownDialogue::GetIfVisible() != nullptr; });
            Tap(*ShownDialogue::Answers().FindLabelBtn(0));
            PlayUntil(fmt::format("map {}", nMapId), [&] { return SubWorld.m_SubWorldID == nMapId; });
            Play(20);
        }
        // As the windows do when the player leaves the game.
        UiReturnToLogin();
        Play(5);
    }

private:
    /// The elder of the map that the client is on.
    uint32_t ElderId()
    {
        return m_servers.game.Link().Locked([&] {
            for (const testbed::Creature& creature : m_world.Creatures()) {
                if (creature.setting == testbed::kElder && creature.mapId == SubWorld.m_SubWorldID)
                    return creature.id;
            }
            return uint32_t{0};
        });
    }

    static void Play(int beats)
    {
        for (int i = 0; i < beats; ++i) {
            Beat(1, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static void PlayUntil(const std::string& what, const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(fmt::format("the round never reached {}", what));
            Play(1);
        }
    }
};

constexpr int kEarly = 5;

/// Plays the rounds, measuring after the early ones and after the last; answers the two figures.
std::pair<double, double> PlayRounds(const std::function<double()>& measure)
{
    const int nRounds = IsQuickRun() ? kEarly + 1 : 50;
    DriftWorld world;
    double early = 0;
    for (int round = 1; round <= nRounds; ++round) {
        world.Round();
        if (round == kEarly)
            early = measure();
    }
    return {early, measure()};
}

constexpr double kMiB = 1024.0 * 1024.0;

} // namespace

void DriftGroup()
{
    // What the client holds: its C++ objects, its interpreter states and its textures.
    CountLuaMemory();
    std::string parts;
    const auto [early, late] = PlayRounds([&parts] {
        const host::RenderStats& stats = host::Renderer::Get().GetStats();
        const double objects = static_cast<double>(LiveAllocatedBytes()) / kMiB;
        const double lua = static_cast<double>(LuaAllocatedBytes()) / kMiB;
        const double textures = static_cast<double>(stats.liveTextureBytes) / kMiB;
        parts += fmt::format("{}{:.2f} MiB of objects, {:.2f} MiB in Lua, {} textures of {:.2f} MiB",
                             parts.empty() ? "" : "; then ", objects, lua, stats.liveTextures, textures);
        return objects + lua + textures;
    });
    Remark(fmt::format("live: {:.2f} MiB after {} rounds, {:.2f} MiB at the end ({})", early, kEarly, late, parts));
    FigureRow("memory-drift", late / early, 1.01, "x");
}

void DriftRssGroup()
{
    const auto [early, late] = PlayRounds(ResidentMiB);
    Remark(fmt::format("resident: {:.1f} MiB after {} rounds, {:.1f} MiB at the end", early, kEarly, late));
    FigureRow("memory-drift-rss", late / early, 1.05, "x");
}

} // namespace bench
