/*
 * Tests what a tick of the auto-play does, page by page, with a TickingCore in the place of the
 * real core. Settings go in through the window's own controls or a settings text, the tick is run
 * by Breathe or by a page's SBreathe, and the results are read from the recorded steps or from
 * parameter blocks copied inside the handlers. Several pages act only once in a number of calls,
 * so the loops are long enough to cover such a period.
 */
#include "base/text/FixedField.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameRecords.h"
#include "tests/ui/autoplay/AutoPlayFixture.h"
#include "ui/social/KUiNotify.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using AutoPlayTick = AutoPlayFixture;

TEST_F(AutoPlayTick, NothingRunsWhileStoppedOrJustAfterAMapChange)
{
    TickingCore core;
    Window().Breathe();
    EXPECT_THAT(core.Steps(), IsEmpty());

    KUiAutoPlay::StartAuto();
    // Replaces the core's usual 100 for question 2 with 15, too short a time since the map change;
    // the clock itself still says 1000.
    core.OnQuery(GDI_GET_GAMETIME, [](uintptr_t uWhich, intptr_t) -> intptr_t { return uWhich == 2 ? 15 : 1000; });
    Window().Breathe();
    EXPECT_THAT(core.Steps(), IsEmpty());
}

TEST_F(AutoPlayTick, EachTickRecoversAndSendsOneFightRequest)
{
    TickingCore core;
    TeskAutoStruct fight;
    int nFights = 0;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        if (uStep == AUTO_FIGHT) {
            // Copied during the call, as the block belongs to the caller.
            fight = *reinterpret_cast<const TeskAutoStruct*>(nParam);
            ++nFights;
        }
        return 0;
    });
    UiFighting& page = Window().m_FightPad;
    page.m_RadiusEdit.SetIntText(5000);
    page.m_FightNearChecker.CheckButton(true);
    page.m_FightNearEdit.SetIntText(30);
    page.m_ChangeSkillEdit.SetIntText(0);
    KUiAutoPlay::StartAuto();
    for (int i = 0; i < 18; ++i)
        Window().Breathe();
    EXPECT_EQ(nFights, 18);
    // Numbers out of range are pulled to the nearest bound: the radius from 5000 down to 1200, the
    // near distance from 30 up to 75, and the skill change from 0 up to 1.
    EXPECT_EQ(fight.nAutoParam[TeskAutoStruct::nVision], 1200);
    EXPECT_EQ(fight.nAutoParam[TeskAutoStruct::nNearDistance], 75);
    EXPECT_EQ(fight.nAutoParam[TeskAutoStruct::nChangeSkillTime], 1);
    EXPECT_EQ(fight.nAutoParam[TeskAutoStruct::bKillNpc], 512);
    EXPECT_EQ(fight.nSeries[0], 5);
}

TEST_F(AutoPlayTick, PotionsAreDrunkUnderEachThresholdAndWaitTheirInterval)
{
    TickingCore core;
    // Life is at 100 of 1000, which lies under both life thresholds, 500 and 200.
    core.OnQuery(GDI_PLAYER_LIFE_MANA, [](uintptr_t uBars, intptr_t) -> intptr_t {
        *reinterpret_cast<KUiPlayerLifeMana*>(uBars) = {1000, 100, 1000, 900};
        return 0;
    });
    core.OnOperation(GOI_AUTOPLAY_STEP, [](uintptr_t, intptr_t) -> intptr_t { return 1; });
    UiRecover& page = Window().m_RecoverPad;
    page.m_LifeEdit[0].SetIntText(500);
    page.m_LifeEdit[1].SetIntText(200);
    page.m_LifeEdit[2].SetIntText(500);
    page.m_RepairChecker.CheckButton(false);
    const auto drinks = [&] { return std::ranges::count(core.Steps(), AUTO_USE_LIFE_POTION); };
    page.SBreathe();
    // One potion for each threshold passed, in the same call.
    EXPECT_EQ(drinks(), 2);
    // Nine more calls are still within the interval; the next, the eleventh in all, drinks both
    // again.
    for (int i = 0; i < 9; ++i)
        page.SBreathe();
    EXPECT_EQ(drinks(), 2);
    page.SBreathe();
    EXPECT_EQ(drinks(), 4);

    // Neither a threshold as high as the full bar of 1000 nor one of 0 leads to a potion, so the
    // count stays at 4 for two more intervals.
    page.m_LifeEdit[0].SetIntText(1000);
    page.m_LifeEdit[1].SetIntText(0);
    for (int i = 0; i < 20; ++i)
        page.SBreathe();
    EXPECT_EQ(drinks(), 4);
}

TEST_F(AutoPlayTick, AGreatMoneyLimitDoesNotWrapIntoASmallOne)
{
    TickingCore core;
    core.OnQuery(GDI_PLAYER_HOLD_MONEY, [](uintptr_t, intptr_t) -> intptr_t { return 2'000'000'000; });
    UiRecover& page = Window().m_RecoverPad;
    page.m_TPMoneyChecker.CheckButton(true);
    // The number in the field is scaled up before it is compared; a plain 300000 would lie far
    // below the 2,000,000,000 held. Scaled, it is more than that sum and must not overflow into a
    // smaller or negative limit.
    page.m_TPMoneyEdit.SetIntText(300000);
    for (int i = 0; i < 18; ++i)
        page.SBreathe();
    EXPECT_EQ(core.operations, std::vector<CoreCall>{});
    // Scaled in the same way, this limit is below the money held, so the trip home is asked for.
    page.m_TPMoneyEdit.SetIntText(100000);
    for (int i = 0; i < 18; ++i)
        page.SBreathe();
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_AUTOPLAY_STEP, AUTO_GO_HOME, AUTO_HOME_NOW}));
}

TEST_F(AutoPlayTick, TheFilterBlockHoldsLimitsWithin16Bits)
{
    TickingCore core;
    KAutoKeepRules rules;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        if (uStep == AUTO_JUDGE_PICKED)
            rules = *reinterpret_cast<const KAutoKeepRules*>(nParam);
        return 0;
    });
    UiPickUp& page = Window().m_PickPad;
    page.m_FilterChecker.CheckButton(true);
    // 40000 and 70000 are both over INT16_MAX, 32767, and have to stop there instead of turning
    // negative; 90 goes through as it is.
    page.m_SavePrice.SetIntText(40000);
    page.m_SaveLevel.SetIntText(90);
    page.m_FilterNum.SetIntText(70000);
    page.AddFilterSample();
    // The same filter a second time is refused, so the count stays at 1.
    page.AddFilterSample();
    EXPECT_EQ(page.m_FCount, 1);
    for (int i = 0; i < 12; ++i)
        page.SBreathe(0, 0, 0);
    EXPECT_EQ(rules.nPriceLimit, INT16_MAX);
    EXPECT_EQ(rules.nLevelLimit, 90);
    EXPECT_EQ(rules.aFilter[0].nMagic, 85);
    EXPECT_EQ(rules.aFilter[0].nValue, INT16_MAX);
    EXPECT_EQ(rules.nGenre, KAutoKeepRules::kNothingWanted);
    // The limit applies to the block sent to the core; the settings keep the number as typed.
    EXPECT_EQ(SavedSettings().GetInteger("AutoPlayer", "P15_0"), 70000);
}

TEST_F(AutoPlayTick, StoringSparesTheErrandItem)
{
    TickingCore core;
    KAutoSortRules rules;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        if (uStep == AUTO_STORE_WANTED)
            rules = *reinterpret_cast<const KAutoSortRules*>(nParam);
        return 0;
    });
    // A number that needs more than 16 bits, so a narrowed copy would show in dwSparedID.
    Window().m_nDTSaveID = 0x12345678;
    Window().m_PickPad.m_SaveRingCK.CheckButton(true);
    EXPECT_EQ(KUiAutoPlay::SaveItem(), 0);
    EXPECT_EQ(rules.dwSparedID, 0x12345678u);
    EXPECT_EQ(rules.bKeepJewellery, 1);
}

TEST_F(AutoPlayTick, BuffsAreCastOneByOneBeforeTheFight)
{
    TickingCore core;
    // Remembers which buffs are on, so that the core's answers follow the casts. If it kept
    // denying the state, the buffs would be cast again and the fight would not begin.
    std::set<intptr_t> on;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        if (uStep == AUTO_HAS_STATE)
            return on.contains(nParam);
        if (uStep == AUTO_SELF_BUFF)
            on.insert(nParam);
        return uStep == AUTO_SELF_BUFF;
    });
    UiFighting& page = Window().m_FightPad;
    page.m_Choices[UiFighting::kSupport1].nSkillId = 40;
    page.m_Choices[UiFighting::kSupport2].nSkillId = 41;
    KUiAutoPlay::StartAuto();
    const auto count = [&](unsigned uStep) { return std::ranges::count(core.Steps(), uStep); };
    Window().Breathe();
    EXPECT_EQ(count(AUTO_SELF_BUFF), 1);
    // The cast takes up the tick, and the fight waits until both buffs are on.
    EXPECT_EQ(count(AUTO_FIGHT), 0);
    for (int i = 0; i < 40; ++i)
        Window().Breathe();
    EXPECT_EQ(count(AUTO_SELF_BUFF), 2);
    EXPECT_GT(count(AUTO_FIGHT), 0);
    EXPECT_FALSE(LocalPlayer().m_sAutoPlayer.bPendingSupportBuff);
}

TEST_F(AutoPlayTick, TheShopWatchdogEndsAStallVisitOnce)
{
    TickingCore core;
    core.Answer(GDI_GET_NPC_MENUSTATE, 6);
    KUiAutoPlay::StartAuto();
    // The check is already pending, so the count starts with the first tick: 88 ticks pass quietly
    // and the 89th ends the visit.
    Window().m_nNextTimeCheckViewShop = 1;
    const auto ends = [&] { return std::ranges::count(core.operations, CoreCall{GOI_SET_GOTOSHOP, 0, 0}); };
    for (int i = 0; i < 88; ++i)
        Window().Breathe();
    EXPECT_EQ(ends(), 0);
    Window().Breathe();
    EXPECT_EQ(ends(), 1);
    // Longer than the first wait, so a watchdog that started over would show up here.
    for (int i = 0; i < 100; ++i)
        Window().Breathe();
    EXPECT_EQ(ends(), 1);
}

TEST_F(AutoPlayTick, TheRouteIsWalkedAndDeletingKeepsTheCursorInIt)
{
    TickingCore core;
    EXPECT_CALL(core, SceneMapOperation(GSMOI_GET_MAPIDX, ::testing::_, ::testing::_))
        .WillRepeatedly(::testing::Return(3));
    UiMove& move = Window().m_MovePad;
    const std::vector<VAuto_Coord> route = {{100, 200}, {300, 400}, {500, 600}};
    // The same map as the core reports, so the route belongs to where the player is.
    move.m_nMoveMapId = 3;
    move.m_MoveChecker.CheckButton(true);
    KUiAutoPlay::UpdateCoorMove(route);
    KUiAutoPlay::NextCoordSelect();
    KUiAutoPlay::NextCoordSelect();
    // Two steps on from {100, 200} stand at index 2, {500, 600}.
    EXPECT_EQ(KUiAutoPlay::GetCurCoordX(), 500);
    move.m_CoordList.SetCurSel(0);
    move.DelCoord();
    EXPECT_EQ(move.m_CoordCount, 2);
    // The row deleted lay before the cursor, which moves from 2 to 1 and so stays on {500, 600}.
    EXPECT_EQ(move.m_CurCoordSel, 1);
    move.m_CoordList.SetCurSel(-1);
    move.DelCoord();
    move.DownCoord();
    EXPECT_EQ(move.m_CoordCount, 2);
    // A route of one point would leave index 1 outside the list, so the cursor goes back to 0.
    KUiAutoPlay::UpdateCoorMove(std::span(route).first(1));
    EXPECT_EQ(move.m_CurCoordSel, 0);
}

} // namespace

namespace {

TEST_F(AutoPlayTick, InvitationsAreAnsweredByTheJoinRule)
{
    TickingCore core;
    UiOther& other = Window().m_OtherPad;
    other.m_PTInChecker.CheckButton(true);
    // Auto-play is not running yet, so the invitation is turned down with 0 although the box is
    // ticked.
    EXPECT_EQ(KUiAutoPlay::AddTeamInviteList(7, "Someone"), 0);

    KUiAutoPlay::StartAuto();
    // Three invitations wait together; over the 48 calls just one is accepted, the latest.
    for (const int nInviter : {3, 4, 5})
        EXPECT_NE(KUiAutoPlay::AddTeamInviteList(nInviter, "Someone"), 0);
    for (int i = 0; i < 48; ++i)
        other.SBreathe();
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_AUTOPLAY_STEP, AUTO_ACCEPT_INVITE, 5}}));

    core.operations.clear();
    // With this rule the name decides, upper and lower case included, and the answer is given at
    // once, without a call to SBreathe.
    LoadSettings("O2=1\nO3=0\nO4=Friend");
    KUiAutoPlay::AddTeamInviteList(8, "friend");
    EXPECT_THAT(core.operations, IsEmpty());
    KUiAutoPlay::AddTeamInviteList(9, "Friend");
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_AUTOPLAY_STEP, AUTO_ACCEPT_INVITE, 9}}));
}

TEST_F(AutoPlayTick, ATeamInvitationInTheNotificationListIsOfferedToo)
{
    TickingCore core;
    Window().m_OtherPad.m_PTInChecker.CheckButton(true);
    KUiAutoPlay::StartAuto();
    LoadSettings("O2=1\nO3=0\nO4=Friend");
    // Builds a notification as the core would send it, with its kind and stated parameter size
    // left to the caller; the inviter behind it is the same in the three calls.
    const auto invite = [](uint8_t eType, uint8_t byParamSize) {
        KSystemMessage message{.eType = eType, .byConfirmType = SMCT_UI_TEAM_INVITE, .byParamSize = byParamSize};
        SetField(message.szMessage, "invite");
        KUiPlayerItem inviter{.nIndex = 9};
        SetField(inviter.Name, "Friend");
        KUiNotify::OnSystemMessageArrival(&message, &inviter);
    };
    // Only a whole team invitation counts: not another kind of message, nor a block too short to hold the inviter.
    invite(SMT_SYSTEM, sizeof(KUiPlayerItem));
    invite(SMT_TEAM, 36);
    EXPECT_THAT(core.operations, IsEmpty());
    invite(SMT_TEAM, sizeof(KUiPlayerItem));
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_AUTOPLAY_STEP, AUTO_ACCEPT_INVITE, 9}}));
    KUiNotify::CloseWindow(true);
}

TEST_F(AutoPlayTick, AddingPartyNamesRefusesRepeatsEmptiesAndAnEleventh)
{
    UiOther& other = Window().m_OtherPad;
    // P0 to P10 are eleven names, of which the last finds the list full.
    for (int i = 0; i < 11; ++i) {
        other.m_NearEdit.SetText(fmt::format("P{}", i));
        other.AddPTName();
    }
    other.AddPTName();
    other.m_NearEdit.SetText({});
    other.AddPTName();
    EXPECT_EQ(other.NameCount(), 10);
    other.m_PTList.SetCurSel(1);
    other.UpPTName();
    // The selection follows the name, so the second move starts at the top and does nothing; had
    // it stayed on row 1, P0 would be back on top.
    other.UpPTName();
    EXPECT_EQ(other.m_PTList.GetOneMessage(0, true), "P1");
    EXPECT_EQ(SavedSettings().GetString("AutoPlayer", "O6_0"), "P1");
}

} // namespace
