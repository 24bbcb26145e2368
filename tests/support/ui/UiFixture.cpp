#include "tests/support/ui/UiFixture.h"
#include "tests/support/Patience.h"
#include "tests/support/ui/LayoutCheck.h"

#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/Send.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/window/KWndWindow.h"

#include <thread>

using namespace std::chrono_literals;

UiFixture::UiFixture(int windowWidth, int windowHeight) : CoreFixture(windowWidth, windowHeight) {}

UiFixture::~UiFixture()
{
    UiExit();
    GameExit();
    g_cActiveState = {};
    g_bDisconnect = false;
}

void UiFixture::StartUi()
{
    constexpr int kStartFrames = 4;
    UiStartApp();
    StepFrames(kStartFrames);
    ASSERT_FALSE(UiIsAlreadyQuit()) << "the user interface did not start";
}

KNpc& UiFixture::EnterGame(int nMapId, testbed::Spot spot)
{
    g_UiBase.SetUserAccount(kAccount, "Hero");
    KNpc& hero = EnterWorld(nMapId, spot);
    m_bIsPlayerInGame = true;
    UiOnGameServerStartSyncEnd();
    UiStartGame();
    StepFrames(UiWindows::kGameStageCount);
    ClearRecords();
    return hero;
}

void UiFixture::UseRealConnection()
{
    SetMessageOutlet({});
}

void UiFixture::Beat(int count, bool bPaintWorld)
{
    for (int i = 0; i < count; ++i) {
        g_LoginLogic.Update();
        StepFrames(3);
        const bool bPlaying = !g_bDisconnect && !UiWindows::IsReconnecting() && g_W9Client->BeginPaintFrame();
        if (bPlaying)
            g_pCoreShell->Breathe();
        UiHeartBeat();
        if (bPlaying && bPaintWorld) {
            g_W9Client->BeginSceneDrawing();
            UiPaint();
            g_W9Client->EndPaintFrame();
        }
    }
}

bool UiFixture::BeatUntil(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] {
        Beat();
        std::this_thread::sleep_for(5ms);
    });
}

void UiFixture::AwaitPictures()
{
    constexpr int kBeats = 40;
    for (int i = 0; i < kBeats; ++i) {
        Beat();
        std::this_thread::sleep_for(25ms);
    }
}

host::Path UiFixture::SaveUiScreenshot(std::string_view name)
{
    constexpr int kDecodeBeats = 12;
    for (int i = 0; i < kDecodeBeats; ++i) {
        Beat(1, i % 2 == 1);
        std::this_thread::sleep_for(15ms);
    }
    return SaveScreenshot(name);
}

void UiFixture::ShootWindow(std::string_view name, KWndWindow* pWnd, const LayoutAllowance& allowance)
{
    SCOPED_TRACE(name);
    ASSERT_NE(pWnd, nullptr);
    SaveUiScreenshot(name);
    EXPECT_TRUE(pWnd->IsVisible() && !pWnd->GetBoundingBox().GetSize().IsEmpty());
    for (const LayoutFault& fault : FindLayoutFaults(*pWnd, allowance))
        ADD_FAILURE() << fault.text;
    pWnd->Hide();
}

void UiFixture::ExpectNoTextCovered()
{
    const KUiPlayerBar* pBar = KUiPlayerBar::GetSelf();
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->GetParent(), nullptr);
    // The top-level windows, in the order they are drawn.
    std::vector<const KWndWindow*> windows;
    for (const host::Node* pNode : pBar->GetParent()->GetChildren()) {
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode); pWnd && pWnd->IsVisible())
            windows.push_back(pWnd);
    }
    EXPECT_GT(windows.size(), 3u);
    for (const LayoutFault& fault : FindCoveredTexts(windows))
        ADD_FAILURE() << fault.text;
    for (const KWndWindow* pWnd : windows) {
        for (const LayoutFault& fault : FindStackedControls(*pWnd))
            ADD_FAILURE() << pWnd->m_szWndName << ": " << fault.text;
    }
}
