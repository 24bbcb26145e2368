// The crowd: 300 named players, each drawn from its parts, walking about the sample village, and the 300 missiles
// that they keep casting, all fed to the core as the game server's messages. Rows: memory-world, crowd-allocations,
// crowd-paint and crowd-growth.
#include "bench/Allocations.h"
#include "bench/Bench.h"
#include "bench/FrameRecording.h"
#include "bench/SdlReference.h"
#include "core/missile/KMissleSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/shell/OperationIds.h"
#include "host/render/Renderer.h"
#include "host/scene/Sprite.h"
#include "net/protocol/NpcRecords.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/server/SampleActors.h"
#include "tests/support/core/CoreFixture.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <random>
#include <set>
#include <thread>

namespace bench {
namespace {

using testbed::kArrival;

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kPlayers = 300;
constexpr uint32_t kFirstId = 5000;
/// A player sets off somewhere new this often, in ticks; players take turns.
constexpr int kWalkTicks = 36;
/// The server's refresh of a player's place and life.
constexpr int kRefreshTicks = 72;
/// A fireball lives 24 ticks: casting at this pace keeps one in the air for each caster.
constexpr int kCastTicks = 24;
constexpr int kWarmTicks = 240;

/// An empty host window, to measure what the engine alone takes.
class EmptyWindow final : public HostFixture {
public:
    EmptyWindow() : HostFixture(kWidth, kHeight) {}
    void TestBody() override {}

    void Show()
    {
        host::Engine::Get().SetDrawingEnabled(true);
        StepFrames(10);
        glFinish();
    }
};

class CrowdWorld final : public CoreFixture {
public:
    CrowdWorld() : CoreFixture(kWidth, kHeight) {}
    void TestBody() override {}

    void Enter();
    /// The messages of the server for the next tick. Nothing here is measured.
    void Serve();
    /// One engine frame of a tick's length, and the paint timer's work in it. With `bShow`, the frame is drawn.
    void TickAndPaint(bool bShow, const std::function<void(std::span<host::Sprite* const>)>& inspect = {});
    /// Serves, ticks and paints, waiting a little each time so that the sprite decoder keeps up.
    void Warm(int ticks);
    /// The players beyond `count` leave.
    void Shrink(int count);

    void SetCasting(bool bCasting) { m_bCasting = bCasting; }
    static host::Path Picture(std::string_view name) { return SaveScreenshot(name); }
    int CountPlayersShown() const;
    static int CountMissiles() { return MissleSet.GetCount(); }
    int ActivePlayers() const { return m_nActive; }

private:
    testbed::Spot SomewhereOnScreen();

    std::vector<testbed::Hero> m_Players;
    std::minstd_rand m_Dice{18};
    int m_nTick = 0;
    int m_nActive = kPlayers;
    bool m_bCasting = true;
};

testbed::Spot CrowdWorld::SomewhereOnScreen()
{
    // The screen shows 800 pixels each way from the hero and, at half height, 900 up and down.
    const auto spread = [this](int most) { return static_cast<int>(m_Dice() % (2 * most + 1)) - most; };
    return {kArrival.x + spread(740), kArrival.y + spread(820)};
}

void CrowdWorld::Enter()
{
    StartCore();
    std::vector<testbed::Actor> others;
    for (int i = 0; i < kPlayers; ++i) {
        testbed::Hero& player = m_Players.emplace_back();
        static_cast<testbed::Actor&>(player) = testbed::PlayerActor(
            kFirstId + static_cast<uint32_t>(i), fmt::format("Khach {}", i), SomewhereOnScreen(), i % 2 == 1);
        player.fighting = true;
        others.push_back(player);
    }
    const SKILL_SEND_ALL_SYNC_DATA skills[] = {{0, 1, 0}, {testbed::kFireBall, 1, 0}};
    for (const Bytes& message :
         testbed::EnterWorldMessages(testbed::kVillage.id, testbed::PlayerActor(kPlayerId, "Hero"), skills, others))
        Feed(message);
    for (const testbed::Hero& player : m_Players)
        Feed(player.Looks());
    WaitForMap();
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_NAME, 0, 1);
    g_pCoreShell->OperationRequest(GOI_SHOW_PLAYERS_LIFE, 0, 1);
}

void CrowdWorld::Serve()
{
    ++m_nTick;
    for (int i = 0; i < m_nActive; ++i) {
        testbed::Hero& player = m_Players[static_cast<size_t>(i)];
        if ((m_nTick + i) % kRefreshTicks == 0) {
            if (const int nIndex = NpcSet.SearchID(player.id); nIndex > 0) {
                const tagPOINT at = Npc[nIndex].GetMpsPos();
                player.at = {at.x, at.y};
            }
            Feed(testbed::RefreshNpc(player));
        }
        if ((m_nTick + i) % kWalkTicks == 0) {
            player.goal = SomewhereOnScreen();
            player.doing = i % 3 == 0 ? testbed::kRunning : testbed::kWalking;
            Feed(testbed::MoveNpc(player.id, player.goal, player.doing == testbed::kRunning));
        }
        if (m_bCasting && (m_nTick + i) % kCastTicks == 0) {
            const testbed::Spot aim = SomewhereOnScreen();
            Feed(RecordBytes(NPC_SKILL_SYNC{s2c_skillcast, player.id, testbed::kFireBall, 1, aim.x, aim.y}));
        }
    }
    ClearRecords();
}

void CrowdWorld::TickAndPaint(bool bShow, const std::function<void(std::span<host::Sprite* const>)>& inspect)
{
    host::Engine::Get().SetDrawingEnabled(bShow);
    StepLongFrame(1.0 / 18);
    if (!g_W9Client->BeginPaintFrame())
        return;
    g_pCoreShell->Breathe();
    g_W9Client->BeginSceneDrawing();
    g_ScenePlace.Paint();
    if (inspect)
        inspect(g_W9Client->GetQueuedSprites());
    g_W9Client->EndPaintFrame();
}

void CrowdWorld::Warm(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        Serve();
        TickAndPaint(true);
        glFinish();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void CrowdWorld::Shrink(int count)
{
    for (int i = count; i < m_nActive; ++i)
        Feed(testbed::RemoveNpc(m_Players[static_cast<size_t>(i)].id));
    m_nActive = count;
}

int CrowdWorld::CountPlayersShown() const
{
    int nShown = 0;
    for (int i = 0; i < m_nActive; ++i) {
        const int nIndex = NpcSet.SearchID(m_Players[static_cast<size_t>(i)].id);
        nShown += nIndex > 0 && Npc[nIndex].IsInWorld();
    }
    return nShown;
}

CrowdWorld* s_pWorld = nullptr;
SdlReference* s_pReference = nullptr;

void Describe(std::string_view when)
{
    size_t nSprites = 0;
    std::set<const host::Texture*> textures;
    s_pWorld->TickAndPaint(true, [&](std::span<host::Sprite* const> sprites) {
        nSprites = sprites.size();
        for (const host::Sprite* pSprite : sprites) {
            if (pSprite->GetTexture())
                textures.insert(pSprite->GetTexture());
        }
    });
    glFinish();
    Remark(fmt::format("{}: {} players shown, {} missiles, {} sprites queued on {} textures", when,
                       s_pWorld->CountPlayersShown(), CrowdWorld::CountMissiles(), nSprites, textures.size()));

    // Counts, and the processor time of every thread, which a busy machine disturbs far less than the wall clock.
    constexpr int kPaints = 40;
    const host::RenderStats before = host::Renderer::Get().GetStats();
    double seconds = 0;
    double threadSeconds = 0;
    for (int i = 0; i < kPaints; ++i) {
        s_pWorld->Serve();
        const double start = ProcessSeconds();
        const double threadStart = ThreadSeconds();
        s_pWorld->TickAndPaint(true);
        glFinish();
        threadSeconds += ThreadSeconds() - threadStart;
        seconds += ProcessSeconds() - start;
    }
    const host::RenderStats& after = host::Renderer::Get().GetStats();
    Remark(fmt::format("{}, a paint: {} draw calls, {} texture binds, {:.2f} ms of processor time on the main thread, "
                       "{:.1f} ms on all threads",
                       when, (after.drawCalls - before.drawCalls) / kPaints,
                       (after.textureBinds - before.textureBinds) / kPaints, threadSeconds * 1e3 / kPaints,
                       seconds * 1e3 / kPaints));
}

/// What reached the window in the frame that shows a paint of the crowd: the frame after it.
DrawnFrame RecordFrame()
{
    FrameRecording recording;
    s_pWorld->Serve();
    s_pWorld->TickAndPaint(true);
    glFinish();
    recording.TakeFrame();
    s_pWorld->Serve();
    s_pWorld->TickAndPaint(true);
    glFinish();
    DrawnFrame frame = recording.TakeFrame();
    size_t nTriangles = 0;
    for (const DrawnPiece& piece : frame.pieces)
        nTriangles += piece.indices.size() / 3;
    Remark(fmt::format("SDL's renderer draws the frame of one paint: {} runs of one texture, {} triangles; {} draws "
                       "of a shader of the client's own drawn plain, {} masked drawn unmasked, {} meshes left out",
                       frame.pieces.size(), nTriangles, frame.nOwnShaders, frame.nMasked, frame.nMeshes));
    return frame;
}

/// One tick and paint of the crowd as the client does it, to the end of the GPU's work.
void PaintCrowd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        s_pWorld->Serve();
        state.ResumeTiming();
        s_pWorld->TickAndPaint(true);
        glFinish();
    }
}

void PaintReference(benchmark::State& state)
{
    if (!s_pReference->IsReady()) {
        state.SkipWithError("SDL's renderer did not open");
        return;
    }
    for (auto _ : state)
        s_pReference->Draw();
    s_pReference->GiveBackContext();
}

/// Tick, queueing and composition, on the main thread's clock: the driver rasterises on threads of its own, and the
/// work that the GPU has been given is finished outside the measurement.
void ComposeCrowd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        s_pWorld->Serve();
        glFinish();
        state.ResumeTiming();
        s_pWorld->TickAndPaint(false);
    }
    glFinish();
}

} // namespace

void CrowdGroup()
{
    double emptyMiB = 0;
    {
        EmptyWindow window;
        window.Show();
        emptyMiB = ResidentMiB();
    }

    s_pWorld = new CrowdWorld;
    s_pWorld->Enter();
    s_pWorld->Warm(kWarmTicks);
    Describe("the crowd");
    const host::Path picture = CrowdWorld::Picture("bench-crowd");
    Remark(fmt::format("the crowd as drawn: {}", picture.string()));
    const double crowdMiB = ResidentMiB();
    Remark(fmt::format("resident: {:.1f} MiB with an empty window, {:.1f} MiB in the crowd", emptyMiB, crowdMiB));
    FigureRow("memory-world", crowdMiB - emptyMiB, 150, "MiB");

    // Nobody arrives or casts in the counted tick; the missiles in the air fly on.
    s_pWorld->SetCasting(false);
    s_pWorld->Warm(2);
    s_pWorld->Serve();
    StartCountingAllocations();
    s_pWorld->TickAndPaint(true);
    glFinish();
    const uint64_t uAllocations = StopCountingAllocations();
    Remark(fmt::format("allocations counted with {} missiles in the air", CrowdWorld::CountMissiles()));
    FigureRow("crowd-allocations", static_cast<double>(uAllocations), 50);
    s_pWorld->SetCasting(true);
    s_pWorld->Warm(kCastTicks);

    s_pReference = new SdlReference(RecordFrame(), kWidth, kHeight);
    const std::string reference = (picture.parent_path() / "bench-crowd-sdl.png").string();
    if (s_pReference->SavePicture(reference))
        Remark(fmt::format("the same frame as SDL's renderer draws it: {}", reference));
    Remark(fmt::format("SDL's renderer, a frame: {}", s_pReference->Describe()));

    Measure("crowd-paint/client", PaintCrowd);
    Measure("crowd-paint/sdl", PaintReference);
    Measure("crowd-growth/crowd", ComposeCrowd, Clock::Thread);
    Measure(
        "crowd-growth/quarter",
        [](benchmark::State& state) {
            if (s_pWorld->ActivePlayers() == kPlayers) {
                s_pWorld->Shrink(kPlayers / 4);
                s_pWorld->Warm(kCastTicks * 2);
                Describe("a quarter of the crowd");
            }
            ComposeCrowd(state);
        },
        Clock::Thread);
    RatioRow("crowd-paint", "crowd-paint/client", "crowd-paint/sdl", 1.0);
    RatioRow("crowd-growth", "crowd-growth/crowd", "crowd-growth/quarter", 4.6);
}

} // namespace bench
