// windows-paint: a tick and paint of the village, the engine frame that shows it included, to glFinish, with the
// in-game windows, the bag and the chat pad open, against SDL's renderer drawing every triangle of that frame. The
// notes also give the paint with every window hidden.
#include "bench/Bench.h"
#include "bench/FrameRecording.h"
#include "bench/SdlReference.h"
#include "host/render/Renderer.h"
#include "scene/draw/W9Client.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/item/KUiItem.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <thread>

namespace bench {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

class VillageWindows final : public UiFixture {
public:
    VillageWindows() : UiFixture(kWidth, kHeight) {}
    void TestBody() override {}

    void Enter()
    {
        UiFixture::SetUp();
        EnterGame();
        WaitForMap();
        if (!KUiItem::OpenWindow() || !KUiMsgCentrePad::OpenWindow())
            throw std::runtime_error("the bag or the chat pad did not open");
        // The map's regions and the windows' sprites are decoded on other threads.
        for (int i = 0; i < 60; ++i) {
            Paint();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    /// Shows or hides the windows' layers, and paints a few times so that what they change settles.
    static void ShowWindows(bool bShow)
    {
        g_W9Client->m_UiNode->SetVisible(bShow);
        g_W9Client->m_UiTopLoad->SetVisible(bShow);
        for (int i = 0; i < 3; ++i)
            Paint();
    }

    /// What the program's paint timer does, and the engine frame that draws it, to the end of the GPU's work.
    static void Paint()
    {
        host::Engine::Get().SetDrawingEnabled(true);
        StepLongFrame(1.0 / 18);
        if (g_W9Client->BeginPaintFrame()) {
            g_pCoreShell->Breathe();
            UiHeartBeat();
            g_W9Client->BeginSceneDrawing();
            UiPaint();
            g_W9Client->EndPaintFrame();
        }
        glFinish();
    }

    static host::Path Picture(std::string_view name) { return SaveScreenshot(name); }
};

VillageWindows* s_pVillage = nullptr;
SdlReference* s_pReference = nullptr;

void PaintVillage(benchmark::State& state)
{
    for (auto _ : state)
        VillageWindows::Paint();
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

/// What reached the window in the frame that shows a paint: the frame after it.
DrawnFrame RecordFrame()
{
    FrameRecording recording;
    VillageWindows::Paint();
    recording.TakeFrame();
    VillageWindows::Paint();
    DrawnFrame frame = recording.TakeFrame();
    size_t nTriangles = 0;
    for (const DrawnPiece& piece : frame.pieces)
        nTriangles += piece.indices.size() / 3;
    Remark(fmt::format("SDL's renderer draws the frame of one paint: {} runs of one texture, {} triangles; {} draws "
                       "of a shader of the client's own drawn plain, {} masked drawn unmasked, {} meshes left out",
                       frame.pieces.size(), nTriangles, frame.nOwnShaders, frame.nMasked, frame.nMeshes));
    return frame;
}

/// Draw calls, texture binds and processor time of a paint, over 40 paints: counts and processor time move far less
/// with the machine's load than the wall clock.
std::string DescribePaint()
{
    constexpr int kPaints = 40;
    const host::RenderStats before = host::Renderer::Get().GetStats();
    const double process = ProcessSeconds();
    const double thread = ThreadSeconds();
    for (int i = 0; i < kPaints; ++i)
        VillageWindows::Paint();
    const double threadMs = (ThreadSeconds() - thread) * 1e3 / kPaints;
    const double processMs = (ProcessSeconds() - process) * 1e3 / kPaints;
    const host::RenderStats& after = host::Renderer::Get().GetStats();
    return fmt::format("{} draw calls, {} texture binds, {:.2f} ms of processor time on the main thread, {:.1f} ms "
                       "on all threads",
                       (after.drawCalls - before.drawCalls) / kPaints,
                       (after.textureBinds - before.textureBinds) / kPaints, threadMs, processMs);
}

} // namespace

void WindowsGroup()
{
    s_pVillage = new VillageWindows;
    s_pVillage->Enter();
    VillageWindows::ShowWindows(true);
    const host::Path picture = VillageWindows::Picture("bench-windows");
    Remark(fmt::format("the windows as drawn: {}", picture.string()));
    Remark(fmt::format("a paint with the windows: {}", DescribePaint()));
    VillageWindows::ShowWindows(false);
    Remark(fmt::format("a paint without them: {}", DescribePaint()));
    VillageWindows::ShowWindows(true);

    s_pReference = new SdlReference(RecordFrame(), kWidth, kHeight);
    const std::string reference = (picture.parent_path() / "bench-windows-sdl.png").string();
    if (s_pReference->SavePicture(reference))
        Remark(fmt::format("the same frame as SDL's renderer draws it: {}", reference));
    Remark(fmt::format("SDL's renderer, a frame: {}", s_pReference->Describe()));

    Measure("windows-paint/client", PaintVillage);
    Measure("windows-paint/sdl", PaintReference);
    RatioRow("windows-paint", "windows-paint/client", "windows-paint/sdl", 1.0);
}

} // namespace bench
