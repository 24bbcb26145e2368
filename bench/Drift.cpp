// memory-drift: rounds of entering the game, two map changes through the elder and leaving it, against the sample
// game in lockstep, with every tick painted. The resident memory after 50 rounds is compared with that after 5.
#include "bench/Bench.h"
#include "core/shell/OperationIds.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/Send.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/core/CoreFixture.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <thread>

namespace bench {
namespace {

class DriftWorld final : public CoreFixture {
public:
    DriftWorld() : CoreFixture(1600, 900) {}
    void TestBody() override {}

    void Start() { StartCore(); }

    void Round()
    {
        m_pHero = &m_Game.Join({.Name = "Mai", .Gender = 1}, [](ByteSpan message) { Feed(message); });
        Play(20);
        WaitForMap();
        for (const int nMapId : {testbed::kForest.id, testbed::kVillage.id}) {
            SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = ElderId()});
            Play(1);
            SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
            Play(20);
            WaitForMap();
            Play(20);
            if (SubWorld.m_SubWorldID != nMapId)
                throw std::runtime_error(fmt::format("the elder did not lead to map {}", nMapId));
        }
        m_Game.Leave(*m_pHero);
        // As the windows do when the player leaves the game.
        g_W9Client->CleanupOnExitGame();
        g_pCoreShell->OperationRequest(GOI_EXIT_GAME);
        Play(5);
    }

private:
    uint32_t ElderId() const
    {
        for (const testbed::Creature& creature : m_Game.Creatures()) {
            if (creature.setting == testbed::kElder && creature.mapId == m_pHero->mapId)
                return creature.id;
        }
        return 0;
    }

    void Play(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            for (const Bytes& message : TakeSent())
                m_Game.Receive(*m_pHero, message);
            m_Game.OnTick();
            host::Engine::Get().SetDrawingEnabled(true);
            StepLongFrame(1.0 / 18);
            if (g_W9Client->BeginPaintFrame()) {
                g_pCoreShell->Breathe();
                g_W9Client->BeginSceneDrawing();
                g_ScenePlace.Paint();
                g_W9Client->EndPaintFrame();
            }
            glFinish();
            ClearRecords();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testbed::SampleGame m_Game;
    testbed::Hero* m_pHero = nullptr;
};

} // namespace

void DriftGroup()
{
    constexpr int kEarly = 5;
    const int nRounds = IsQuickRun() ? kEarly + 1 : 50;
    DriftWorld world;
    world.Start();
    double earlyMiB = 0;
    for (int round = 1; round <= nRounds; ++round) {
        world.Round();
        if (round == kEarly)
            earlyMiB = ResidentMiB();
    }
    const double lateMiB = ResidentMiB();
    Remark(
        fmt::format("resident: {:.1f} MiB after {} rounds, {:.1f} MiB after {}", earlyMiB, kEarly, lateMiB, nRounds));
    FigureRow("memory-drift", lateMiB / earlyMiB, 1.05, "x");
}

} // namespace bench
