// Automatic play in the whole client against the sample's servers: out of potions in the forest, home by the town
// scroll, to the potion seller, the grocer and the carter, who takes the player back; and in the city an errand taken
// from its giver, its boar tusk bought at the stall search's second stall, the first being too dear, handed in and a
// prize chosen; a hunt taken there, the carter's trip to the forest's wolves, and the travel charm back to hand it in.
// Each stage leaves a picture.
#include "base/container/ByteReader.h"
#include "base/text/CodePage.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/ServerInbox.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/trade/KUiPlayerShop.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::Field;

class AutoPlayRoad : public ClientFixture {
protected:
    AutoPlayRoad() : ClientFixture(1600, 900) {}

    testbed::Hero& Me() { return *m_servers.world.FindHero(m_roleName); }

    /// What the game server received of this record since the last look; the rest is kept.
    template <class Record>
    std::vector<Record> Take()
    {
        return m_inbox.Take<Record>();
    }
    uint32_t IdOf(const std::string& name)
    {
        return OnServer(
            [&] { return std::ranges::find(m_servers.world.Creatures(), name, &testbed::Actor::name)->id; });
    }
    uint32_t IdOnMap(const std::string& name, int nMapId)
    {
        return OnServer([&] {
            return std::ranges::find_if(
                       m_servers.world.Creatures(),
                       [&](const testbed::Creature& npc) { return npc.name == name && npc.mapId == nMapId; })
                ->id;
        });
    }
    int Tusks()
    {
        return OnServer([this] {
            return static_cast<int>(std::ranges::count_if(Me().things, [](const testbed::Possession& thing) {
                return thing.type.genre == testbed::kErrandItem.genre &&
                       thing.type.detail == testbed::kErrandItem.detail &&
                       thing.type.particular == testbed::kErrandItem.particular;
            }));
        });
    }
    uint32_t KeeperId(const std::string& name)
    {
        return OnServer([&] { return std::ranges::find(m_servers.world.Keepers(), name, &testbed::Actor::name)->id; });
    }
    testbed::SampleErrands::Errand Errand()
    {
        return OnServer([this] { return m_servers.world.Errands().ErrandOf(Me().id); });
    }
    int Potions()
    {
        return OnServer([this] {
            int count = 0;
            for (const testbed::Possession& thing : Me().things)
                count +=
                    thing.type.genre == testbed::kLifePotion.genre && thing.place == pos_equiproom ? thing.count : 0;
            return count;
        });
    }
    bool OnMap(int nMapId)
    {
        return StepUntil(
            [&] { return OnServer([&] { return Me().mapId; }) == nMapId && SubWorld.m_SubWorldID == nMapId; });
    }
    void Give(const testbed::Possession& thing)
    {
        OnServer([&] {
            Me().things.push_back(thing);
            Me().SendThing(thing);
        });
    }

    void AskElder(std::string_view answer)
    {
        const uint32_t elder = OnServer([this] { return m_servers.world.ElderOf(Me().mapId); });
        TalkAndAnswer(elder, answer);
    }

    /// A new role, taken by the village's carter to the city, one of the places that he lists, with 1000 in its purse.
    void EnterTheCity(std::string_view account, std::string_view role)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, "errands", role));
        m_roleName = m_servers.login.accounts.Roles(std::string(account)).at(0).Name;
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(IdOf(testbed::kCarterName), "Nơi đã đến"));
        ASSERT_TRUE(StepUntil([] {
            return ShownDialogue::GetIfVisible() && ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Lâm An")) >= 0;
        }));
        Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Lâm An"))));
        ASSERT_TRUE(OnMap(testbed::kCity.id));
        OnServer([this] {
            Me().money = 1000;
            Me().SendPurse();
        });
        ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 1000; }));
    }

    /// Starts with errands on in the city alone, no going home, and of the given list of errand options only the one
    /// of that value: the errand settings are set in their window, which the Other page opens.
    void StartErrands(int nList, int nOption)
    {
        ASSERT_NO_FATAL_FAILURE(StartFromMinimap(
            [&](KUiAutoPlay& wnd) {
                wnd.m_HomePad.m_ReturnCK.CheckButton(false);
                Tap(wnd.m_OtherBtn);
                wnd.m_OtherPad.m_DTChecker.CheckButton(true);
                Tap(wnd.m_OtherPad.m_DTSettingBtn);
                ASSERT_TRUE(StepUntil([] { return UiAutoDTask::GetIfVisible() != nullptr; }));
                UiAutoDTask& task = *UiAutoDTask::GetIfVisible();
                constexpr int kCityPlace = 6;
                for (int i = 0; i < UiAutoDTask::kPlaces; ++i)
                    task.m_DGoPlaceCK[i].CheckButton(i == kCityPlace);
                UiAutoDTask::Panel& panel = task.m_Panels[nList];
                for (int row = 0; row < UiAutoDTask::kOptionCount[nList]; ++row)
                    panel.boxes[row].CheckButton(panel.values[row] == nOption);
                ShootNow("errand-settings");
                Tap(task.m_CloseBtn);
                ASSERT_TRUE(StepUntil([] { return UiAutoDTask::GetIfVisible() == nullptr; }));
            },
            "other-page"));
    }

    /// The list of things to fetch, with nothing but the search of the stalls.
    static constexpr int kItemList = 1;
    static constexpr int kStallSearch = 3;
    /// The hunt's list, with nothing but the trip by the carter.
    static constexpr int kHuntList = 0;
    static constexpr int kByTheCarter = 0;
    static constexpr uint32_t kCharmId = 952;

    /// Old enough for a hunt, with the travel charm that takes it back to the city. The forest's wolves fall to a
    /// blow, so that the hunt's fights are short.
    void GetReadyToHunt()
    {
        OnServer([this] {
            Me().level = testbed::kHuntLevel;
            m_servers.world.Weaken(testbed::kForest.id, testbed::kWolf, 20);
        });
        Give({.id = kCharmId, .type = testbed::kTravelCharm, .x = 0, .y = 3});
        ASSERT_TRUE(StepUntil([] { return ItemSet.SearchID(kCharmId) > 0; }));
    }

    /// The answers chosen since the last look.
    std::vector<int> Answers()
    {
        std::vector<int> answers;
        for (const PLAYER_SELECTUI_COMMAND& select : Take<PLAYER_SELECTUI_COMMAND>())
            answers.push_back(int{select.nSelectIndex});
        return answers;
    }

    /// The NPCs talked to since the last look, each once for a run of talks.
    std::vector<uint32_t> TalkedTo()
    {
        std::vector<uint32_t> talkedTo;
        for (const PLAYER_DIALOG_NPC_COMMAND& talk : Take<PLAYER_DIALOG_NPC_COMMAND>()) {
            const uint32_t npc = talk.nNpcId; // a field of a packed record
            if (talkedTo.empty() || talkedTo.back() != npc)
                talkedTo.push_back(npc);
        }
        return talkedTo;
    }

    /// Opens the window from the minimap, starts it and hides it.
    void StartFromMinimap(const std::function<void(KUiAutoPlay&)>& settings, std::string_view stage)
    {
        Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
        Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
        ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
        settings(*KUiAutoPlay::GetIfVisible());
        if (HasFatalFailure())
            return;
        Shoot(stage);
        Tap(KUiAutoPlay::GetIfVisible()->m_StartBtn);
        Tap(KUiAutoPlay::GetIfVisible()->m_Close);
        ASSERT_TRUE(KUiAutoPlay::IsRunning());
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1500ms);
        ShootNow(stage);
    }
    void ShootNow(std::string_view stage) { SaveScreenshot(fmt::format("e2e-{}-{:02}-{}", m_road, ++m_nStage, stage)); }

    ServerInbox m_inbox{m_servers.login.game.Link()};
    std::string m_roleName;
    std::string m_road = "autoplay";
    int m_nStage = 0;
};

TEST_F(AutoPlayRoad, OutOfPotionsItGoesHomeBuysAndTheCarterTakesItBack)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("runner", "errands", "Chạy Việc"));
    m_roleName = m_servers.login.accounts.Roles("runner").at(0).Name;
    // Out of potions in the forest, with a town scroll in the bag.
    ASSERT_NO_FATAL_FAILURE(AskElder("Đến Rừng Trúc"));
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    OnServer([this] {
        for (const testbed::Possession& thing : std::vector(Me().things)) {
            if (thing.type.genre == testbed::kLifePotion.genre)
                Me().RemoveThing(thing.id);
        }
        Me().money = 2000;
        Me().SendPurse();
    });
    Give({.id = 951, .type = testbed::kTownScroll, .x = 0, .y = 3});
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 2000; }));
    Take<PLAYER_DIALOG_NPC_COMMAND>();
    ASSERT_NO_FATAL_FAILURE(StartFromMinimap(
        [](KUiAutoPlay& wnd) {
            wnd.m_OtherPad.m_DTChecker.CheckButton(false);
            wnd.m_RecoverPad.m_TPLifeNoLongerChecker.CheckButton(true);
            wnd.m_RecoverPad.m_RepairChecker.CheckButton(true);
            wnd.m_HomePad.m_BuyCK[0].CheckButton(true);
            wnd.m_HomePad.m_BuyNum[0].SetIntText(3);
            wnd.m_HomePad.m_TurnBackOldCK.CheckButton(true);
        },
        "home-settings"));

    // Home by the scroll, the potions bought at the potion seller, the grocer and the carter, and back.
    ASSERT_TRUE(OnMap(testbed::kVillage.id));
    const auto used = Take<PLAYER_EAT_ITEM_COMMAND>();
    EXPECT_THAT(used, Contains(::testing::AllOf(Field(&PLAYER_EAT_ITEM_COMMAND::m_btX, 0),
                                                Field(&PLAYER_EAT_ITEM_COMMAND::m_btY, 3))));
    Shoot("home");
    ASSERT_TRUE(StepUntil([&] { return Potions() >= 3; }));
    Shoot("potions-bought");
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    Shoot("back-in-the-forest");
    // The life potion of the first choice is the shop's level-5 one, its ninth ware.
    const auto bought = Take<PLAYER_BUY_ITEM_COMMAND>();
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(int{bought[0].m_BuyIdx}, 8);
    EXPECT_EQ(TalkedTo(),
              std::vector({IdOf(testbed::kPotionSellerName), IdOf(testbed::kGrocerName), IdOf(testbed::kCarterName)}));
}

TEST_F(AutoPlayRoad, InTheCityItTakesAnErrandAndBuysItsTuskAtTheSecondStall)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheCity("trader", "Việc Vặt"));
    ShootNow("city");
    m_inbox.Forget();

    // Errands on, bought at the stalls of the city alone, and no going home.
    ASSERT_NO_FATAL_FAILURE(StartErrands(kItemList, kStallSearch));

    // At the errand giver: the errand is taken.
    const uint32_t giver = IdOnMap(testbed::kErrandGiverName, testbed::kCity.id);
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    ShootNow("errand-taken");
    const auto talks = Take<PLAYER_DIALOG_NPC_COMMAND>();
    ASSERT_FALSE(talks.empty());
    const uint32_t firstTalk = talks.front().nNpcId; // fields of packed records
    EXPECT_EQ(firstTalk, giver);
    const auto taking = Take<PLAYER_SELECTUI_COMMAND>();
    ASSERT_EQ(taking.size(), 1u);
    const int takeAnswer = taking[0].nSelectIndex;
    EXPECT_EQ(takeAnswer, 0);

    // The stall search opens the dear trader's stall first, at the first stall place, and leaves it without buying:
    // its tusk costs more than the price limit. It buys the tusk at the next stall it sees.
    const uint32_t dear = KeeperId(testbed::kDearStallKeeperName);
    const uint32_t trader = KeeperId(testbed::kStallKeeperName);
    ASSERT_TRUE(StepUntil([] { return KUiItemSale::GetIfVisible() != nullptr; }));
    ShootNow("dear-stall-open");
    ASSERT_TRUE(StepUntil([this] { return Tusks() == 1; }));
    EXPECT_EQ(TalkedTo(), std::vector({dear, trader}));
    const auto bought = Take<PLAYER_CLICK_SHOP_COMMAND>();
    ASSERT_EQ(bought.size(), 1u);
    const int32_t seller = bought[0].m_DestIdx;
    const uint32_t ware = bought[0].m_dwItemID;
    EXPECT_EQ(seller, static_cast<int32_t>(trader));
    EXPECT_EQ(ware, 900u);
    EXPECT_EQ(OnServer([&] {
                  return std::ranges::find(m_servers.world.Keepers(), dear, &testbed::Actor::id)->things.size();
              }),
              1u);
    // The runner closes the stall once it has bought.
    ASSERT_TRUE(StepUntil([] { return KUiItemSale::GetIfVisible() == nullptr; }));
    ShootNow("tusk-bought");
}

TEST_F(AutoPlayRoad, InTheCityAnErrandHeldWithItsTuskInTheBagIsHandedInAndAPrizeChosen)
{
    m_road = "autoplay-hand-in";
    ASSERT_NO_FATAL_FAILURE(EnterTheCity("bearer", "Giao Nanh"));
    // The errand taken at the giver by hand, and the tusk that the stalls sell in the bag.
    const uint32_t giver = IdOnMap(testbed::kErrandGiverName, testbed::kCity.id);
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(giver, "Nhận nhiệm vụ"));
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    Give({.id = 953, .type = testbed::kErrandItem, .x = 0, .y = 3});
    ASSERT_TRUE(StepUntil([] { return ItemSet.SearchID(953) > 0 && KUiMsgSel::GetIfVisible() == nullptr; }));
    const int potions = Potions();
    m_inbox.Forget();
    ASSERT_NO_FATAL_FAILURE(StartErrands(kItemList, kStallSearch));

    // At the giver: the tusk handed in through the give window, and the prize chosen.
    ASSERT_TRUE(StepUntil([this] { return Errand().done == 1; }));
    EXPECT_EQ(Tusks(), 0);
    ASSERT_TRUE(StepUntil([&] { return Potions() == potions + 5; }));
    ShootNow("handed-in");
    const auto handIn = Take<PLAYER_DIALOG_NPC_COMMAND>();
    ASSERT_FALSE(handIn.empty());
    const uint32_t handedTo = handIn.front().nNpcId;
    EXPECT_EQ(handedTo, giver);
    EXPECT_EQ(Take<PLAYER_EAT_ITEM_COMMAND>().size(), 1u);
    std::vector<std::pair<int, int>> answers;
    for (const PLAYER_SELECTUI_COMMAND& select : Take<PLAYER_SELECTUI_COMMAND>())
        answers.emplace_back(int{select.nSelectIndex}, int{select.bPutItem});
    // "Giao nanh heo", the give confirmed with the tusk in it, and the potions, the first kind of prize looked for;
    // then the runner may already be taking the next errand.
    ASSERT_GE(answers.size(), 3u);
    answers.resize(3);
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {2, 0}}));
}

TEST_F(AutoPlayRoad, AHuntTakesItByTheCarterToTheForestWhereItKillsOverTheWanderPoints)
{
    m_road = "autoplay-hunt";
    ASSERT_NO_FATAL_FAILURE(EnterTheCity("hunter", "Săn Sói"));
    ASSERT_NO_FATAL_FAILURE(GetReadyToHunt());
    m_inbox.Forget();

    ASSERT_NO_FATAL_FAILURE(StartErrands(kHuntList, kByTheCarter));

    // The hunt taken at the giver: three wolves in the forest.
    const uint32_t giver = IdOnMap(testbed::kErrandGiverName, testbed::kCity.id);
    const uint32_t carter = IdOnMap(testbed::kCarterName, testbed::kCity.id);
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    EXPECT_TRUE(Errand().bHunt);
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetSelf()->m_sDTInfo.m_nType == 4; }));
    const VAuto_DTStruct hunt = KUiAutoPlay::GetSelf()->m_sDTInfo;
    EXPECT_EQ(hunt.m_nStatus, 1);
    EXPECT_EQ(hunt.m_nGSIdx, testbed::kCityErrandTown);
    EXPECT_EQ(hunt.m_nValue2, testbed::kHuntKills);
    EXPECT_EQ(hunt.m_nValue4, 0);
    EXPECT_EQ(hunt.m_nValue5, testbed::kForest.id);

    // The carter asked for the errand giver's trip, and taken up on it.
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    ShootNow("hunt-forest");
    EXPECT_EQ(TalkedTo(), std::vector({giver, carter}));
    // The giver's "Nhận nhiệm vụ"; the carter's "Nhiệm vụ Dã Tẩu" and "Đi ngay".
    EXPECT_EQ(Answers(), std::vector({0, 2, 0}));
    // It roams over the forest's wander points.
    EXPECT_EQ(KUiAutoPlay::GetSelf()->m_nDLoadedMapId, testbed::kForest.id);
    EXPECT_EQ(KUiAutoPlay::GetSelf()->m_pDTPos.size(), 4u);

    // Each kill counted in the errand's record; the last ones and the way back are the next road's.
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetSelf()->m_sDTInfo.m_nValue4 >= 1; }));
    ShootNow("hunt-first-kill");
    EXPECT_GE(Errand().kills, 1);
    EXPECT_FALSE(Take<NPC_SKILL_COMMAND>().empty());
}

TEST_F(AutoPlayRoad, AHuntWithOneWolfLeftEndsInTheForestAndTheCharmTakesItBackToHandItIn)
{
    m_road = "autoplay-hunt-end";
    ASSERT_NO_FATAL_FAILURE(EnterTheCity("finisher", "Diệt Sói"));
    ASSERT_NO_FATAL_FAILURE(GetReadyToHunt());
    // The hunt taken at the giver by hand, and all of its wolves but one slain.
    const uint32_t giver = IdOnMap(testbed::kErrandGiverName, testbed::kCity.id);
    const uint32_t carter = IdOnMap(testbed::kCarterName, testbed::kCity.id);
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(giver, "Nhận nhiệm vụ"));
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    OnServer([this] {
        for (int i = 1; i < testbed::kHuntKills; ++i)
            m_servers.world.Errands().Killed(Me(), testbed::kForest.id, testbed::kWolf);
    });
    ASSERT_TRUE(StepUntil([] {
        const VAuto_DTStruct& hunt = KUiAutoPlay::GetSelf()->m_sDTInfo;
        return hunt.m_nType == 4 && hunt.m_nValue4 == testbed::kHuntKills - 1;
    }));
    ASSERT_TRUE(StepUntil([] { return KUiMsgSel::GetIfVisible() == nullptr; }));
    const int potions = Potions();
    m_inbox.Forget();

    // The hunt held, the runner goes straight to the carter.
    ASSERT_NO_FATAL_FAILURE(StartErrands(kHuntList, kByTheCarter));
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    ShootNow("hunt-forest");
    EXPECT_EQ(TalkedTo(), std::vector({carter}));
    EXPECT_EQ(Answers(), std::vector({2, 0}));

    // The last kill counted, and back to the city by the charm, which it keeps.
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetSelf()->m_sDTInfo.m_nValue4 == testbed::kHuntKills; }));
    EXPECT_EQ(Errand().kills, testbed::kHuntKills);
    EXPECT_FALSE(Take<NPC_SKILL_COMMAND>().empty());
    ASSERT_TRUE(OnMap(testbed::kCity.id));
    Shoot("hunt-back");
    std::vector<std::pair<int, int>> words;
    for (const SEND_WORD_COMMAND& word : Take<SEND_WORD_COMMAND>())
        words.emplace_back(int{word.byCode}, int{word.wValue});
    EXPECT_THAT(words, Contains(std::pair(int{SEND_WORD_GOTO_MAP}, testbed::kCity.id)));
    EXPECT_GT(ItemSet.SearchID(kCharmId), 0);

    // Handed in at the giver, and the prize chosen: the potions.
    ASSERT_TRUE(StepUntil([this] { return Errand().done == 1; }));
    ASSERT_TRUE(StepUntil([&] { return Potions() == potions + 5; }));
    ShootNow("hunt-handed-in");
    const std::vector<uint32_t> handIn = TalkedTo();
    ASSERT_FALSE(handIn.empty());
    EXPECT_EQ(handIn.front(), giver);
    // "Đã diệt đủ", then the potions; then the runner may already be taking the next errand.
    std::vector<int> answers = Answers();
    ASSERT_GE(answers.size(), 2u);
    answers.resize(2);
    EXPECT_EQ(answers, std::vector({1, 2}));
}

} // namespace
