/*
 * Follows the interface from its first start through entering and leaving the game to quitting, a
 * lost connection and the pause scene. Start and entry are split into stages that run one a frame,
 * so the tests count frames to see how far things have come. The state looked at is global: the
 * status, the login logic, the world's id and the tree of windows. UiHeartBeat tells whether the
 * interface is running and also handles a lost connection.
 */
#include "core/item/KItemSet.h"
#include "core/world/KSubWorld.h"
#include "host/device/Log.h"
#include "host/render/TextureCache.h"
#include "net/login/KLoginLogic.h"
#include "tests/support/LoopbackClient.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/map/MapModes.h"
#include "ui/market/KUiDiBao.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "ui/social/KUiTeamManage.h"
#include "widgets/window/WndStation.h"

namespace {

using UiLife = UiFixture;

class UiFirstStart : public UiFixture {
    // The fixture's own start is skipped, because the test has to watch the start itself from the
    // first frame.
    void SetUp() override {}
};

TEST_F(UiFirstStart, TakesOneStepAFrameAndALaterStartTakesNone)
{
    int nCompleted = 0;
    UiStartApp([&] { ++nCompleted; });
    // The start takes four frames: after three it is not complete and the heartbeat says false,
    // and the fourth calls the callback.
    StepFrames(3);
    EXPECT_EQ(nCompleted, 0);
    EXPECT_FALSE(UiHeartBeat());

    StepFrames();
    EXPECT_EQ(nCompleted, 1);
    EXPECT_TRUE(UiHeartBeat());
    EXPECT_THAT(host::ShownMessageBoxes(), testing::IsEmpty());
    EXPECT_THAT(host::LoggedErrors(), testing::IsEmpty());

    // Everything is loaded by now, so the callback runs inside this call, without a frame in
    // between.
    UiStartApp([&] { ++nCompleted; });
    EXPECT_EQ(nCompleted, 2);
}

TEST_F(UiLife, LeavingTheGameAndEnteringAgainLeavesNoWindowBehind)
{
    const auto playOnce = [this] {
        EnterGame();
        Beat(2, true);
        EXPECT_TRUE(UiIsInGame());
        EXPECT_TRUE(Wnd_IsReceiveInput());

        UiEndGame();
        Beat();
        // Windows that are marked for destruction wait in a queue; without this flush they would
        // still be counted below.
        Wnd_FlushPendingDestroyAll();
        EXPECT_FALSE(m_bIsPlayerInGame);
        EXPECT_FALSE(Wnd_IsReceiveInput());
        EXPECT_EQ(SubWorld.m_SubWorldID, -1);
        return std::tuple(g_W9Client->m_UiNode->GetChildren().size(), ItemSet.GetCount(),
                          host::TextureCache::Get().GetCount());
    };
    // The first round is the measure, since it may load things that rightly stay. The second must
    // end with the same counts, or something is left behind with every game.
    const auto left = playOnce();
    EXPECT_EQ(playOnce(), left) << "windows, items and textures";
}

TEST_F(UiLife, TheStartOfTheGameReachesTheLoginLogicWhichNamesTheRolesFiles)
{
    UseRealConnection();
    const GameLink link(false);
    EXPECT_EQ(g_UiBase.GetUserAccountId(), "");

    EnterWorld();
    ::CoreDataChanged(GDCNI_GAME_START);
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IN_GAME);
    EXPECT_THAT(g_UiBase.GetUserAccountId(), testing::HasSubstr("6l4"));
}

TEST_F(UiLife, LeavingTheGameDropsTheStagesThatAreStillQueued)
{
    UiStartGame();
    StepFrames(2);
    UiEndGame();
    // Entry takes five frames and two have passed, so six more would be enough to finish it if its
    // stages were still queued.
    StepFrames(6);
    EXPECT_FALSE(Wnd_IsReceiveInput());

    UiStartGame();
    StepFrames(2);
    // Asked for again after two frames. The fifth frame since the first call completes the entry,
    // whereas stages started over would have had just three by then.
    UiStartGame();
    StepFrames(2);
    EXPECT_FALSE(Wnd_IsReceiveInput());
    StepFrames();
    EXPECT_TRUE(Wnd_IsReceiveInput()) << "the second call must not start the stages over";
}

TEST_F(UiLife, TheMinimapComesWithTheEntryIntoTheWorld)
{
    ASSERT_EQ(MapGetMode(), MINIMAP_M_NONE);
    UiStartGame();
    // Four of the five frames of the entry; the map mode changes in the fifth, together with the
    // input being let in.
    StepFrames(4);
    EXPECT_EQ(MapGetMode(), MINIMAP_M_NONE);
    StepFrames();
    EXPECT_EQ(MapGetMode(), MINIMAP_M_BRIEF_PIC);
    EXPECT_TRUE(Wnd_IsReceiveInput());
}

TEST_F(UiLife, ClosingThePanelsTakesTheSocialWindowsAndMindsOnlyTheListedOnes)
{
    EnterGame();
    const std::pair<std::function<void()>, std::function<bool()>> windows[] = {
        {[] { KUiTeamManage::OpenWindow(); }, [] { return KUiTeamManage::GetIfVisible() != nullptr; }},
        {[] { KUiSelPlayerNearby::OpenWindow(); }, [] { return KUiSelPlayerNearby::GetIfVisible() != nullptr; }},
        {[] { KUiFaceSelector::OpenWindow(nullptr, 0); }, [] { return KUiFaceSelector::GetIfVisible() != nullptr; }},
    };
    for (size_t i = 0; i < std::size(windows); ++i) {
        const auto& [open, isShown] = windows[i];
        open();
        ASSERT_TRUE(isShown()) << i;
        EXPECT_TRUE(UiCloseWndsInGame(false)) << i;
        EXPECT_FALSE(isShown()) << i;
        // The second call finds nothing left to close and says so, which shows that the true
        // before it came from the window just opened.
        EXPECT_FALSE(UiCloseWndsInGame(false)) << i;
    }

    // The limited-stock shop is closed with the panels, but is no reason to close them.
    KUiDiBao::OpenWindow();
    EXPECT_FALSE(UiCloseWndsInGame(false));
    EXPECT_NE(KUiDiBao::GetIfVisible(), nullptr);
    KUiTongCreateSheet::OpenWindow();
    // The creation sheet is a reason to close the panels, and the shop that was spared a moment
    // ago now goes along with it.
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_EQ(KUiDiBao::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiTongCreateSheet::GetSelf(), nullptr) << "the creation sheet is destroyed";
}

TEST_F(UiLife, QuittingSavesAndEndsTheProgramInTheNextFrame)
{
    EnterGame();
    const host::Path config = *host::WritableFile(g_UiBase.GetUserPrivateDataFolder() + "UiConfig.ini");
    // The old file is removed, so the Scheme entry found at the end can only have been written by
    // quitting.
    host::RemoveFile(config);

    UiPostQuitMsg();
    // From the request on the heartbeat says false, but the engine is asked to quit only in the
    // next frame, after the settings have been saved.
    EXPECT_FALSE(UiHeartBeat());
    EXPECT_FALSE(host::Engine::Get().IsQuitRequested());
    StepFrames();

    EXPECT_TRUE(host::Engine::Get().IsQuitRequested());
    EXPECT_THAT(host::ReadTextFile(config).value_or(""), testing::HasSubstr("Scheme="));
    Capture();
}

TEST_F(UiLife, ALostConnectionIsHandledOnce)
{
    g_LoginLogic.m_Status = LL_S_WAIT_INPUT_ACCOUNT;
    // The heartbeat takes the flag back as it handles it, so one loss is not handled again a frame
    // later. At the login it becomes a failed connection, and in the game it leaves the world,
    // which sets the id to -1.
    g_bDisconnect = true;
    UiHeartBeat();
    EXPECT_FALSE(g_bDisconnect);
    EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_FAILED);

    EnterGame();
    g_bDisconnect = true;
    UiHeartBeat();
    EXPECT_FALSE(g_bDisconnect);
    EXPECT_EQ(SubWorld.m_SubWorldID, -1);
}

TEST_F(UiLife, TheCoreSetsAndReadsTheStatusAndEndsTheGame)
{
    EnterGame();
    ::CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_SET_SITDOWN_SALE);
    EXPECT_FALSE(Wnd_IsReceiveInput());
    // The answer is the status that was in force before the change, so the sale status comes back
    // although idle has just been asked for.
    EXPECT_EQ(::CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_SET_IDLE, 1), UIS_S_SITDOWN_SALE);
    EXPECT_EQ(::CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_GET_ERRAND_TOWN), -1);

    ::CoreDataChanged(GDCNI_PLAYER_OFFLINE);
    EXPECT_FALSE(UiIsInGame());
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(UiLife, ThePauseSceneGoesWithItsButton)
{
    // The game's scene stays alive beneath the pause scene. Its address is kept to show that the
    // tap brings back the same scene and not a new one.
    const host::Node* pGame = &Scene();
    UiPushBlackPauseScene();
    EXPECT_NE(&Scene(), pGame);
    Tap({800, 360});
    EXPECT_EQ(&Scene(), pGame);
}

} // namespace
