// A newcomer's road through the whole client, by taps on the screen: from an empty data folder to a walk and a fight,
// a talk that leads to another map, and there the auto-play, the guild and two more logins. Each stage leaves a picture
// in the screenshots folder.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/NpcDefs.h"
#include "core/object/KObj.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "host/device/Log.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"

#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/shell/UiShell.h"
#include "ui/task/UiTask.h"
#include "widgets/list/KWndMessageButton.h"
#include <algorithm>

#include <gmock/gmock.h>

#include <set>

namespace {

using testbed::kArrival;
using UI = FrontEndFixture;

constexpr std::string_view kAccount = "newcomer";
constexpr std::string_view kRole = "Mây Trắng";
/// Where the thumb holds the move stick.
const host::Vec2 kStick(250, 200);

/// The kill count's box, with what it draws (its background and its digits), in the coordinates of the scene's
/// design, where the labels over the world are given too.
host::Rect KillBannerArea(const KUiKillerNum& banner)
{
    host::Rect area = WindowBox(banner);
    const auto join = [&](const KWndWindow& part) {
        if (!part.IsVisible() || part.m_Width <= 0 || part.m_Height <= 0)
            return;
        const host::Rect r = WindowBox(part);
        const float x = std::min(area.x, r.x), y = std::min(area.y, r.y);
        area = {x, y, std::max(area.MaxX(), r.MaxX()) - x, std::max(area.MaxY(), r.MaxY()) - y};
    };
    join(banner.m_Bg);
    for (const KWndImage& digit : banner.m_Digit)
        join(digit);
    return area;
}

class FirstPlay : public ClientFixture {
protected:
    FirstPlay() : ClientFixture(1280, 720)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            m_received.emplace_back(message.begin(), message.end());
            return false;
        });
    }

    ~FirstPlay() override { m_servers.login.game.Link().SetInterceptor({}); }

    /// A window over part of the world is neither mostly grass nor not.
    enum class Screen { Front, World, Window };

    /// Saves the stage's picture and checks that the screen is drawn: no more than a tenth of it is black, and it is no
    /// flat colour. The world is mostly grass, and the front end's night and dusk are not.
    static double BlackShare(const host::Image& screen)
    {
        const auto black = std::ranges::count_if(screen.pixels, [](host::Color c) { return c.r + c.g + c.b < 24; });
        return static_cast<double>(black) / static_cast<double>(screen.pixels.size());
    }
    /// Steps until the screen is drawn, or a minute has passed. Windows slide in, and the map's regions and sprites
    /// load on other threads, slowly under a sanitizer.
    static host::Image AwaitDrawn()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        host::Image screen;
        for (int second = 0;; ++second) {
            StepFor(std::chrono::seconds(1));
            screen = Capture();
            if ((second >= 1 && BlackShare(screen) < 0.1) || std::chrono::steady_clock::now() > deadline)
                return screen;
        }
    }

    void Shoot(std::string_view stage, Screen kind = Screen::World)
    {
        const host::Image screen = AwaitDrawn();
        SaveScreenshot(fmt::format("e2e-{:02}-{}", ++m_nStage, stage));
        EXPECT_LT(BlackShare(screen), 0.1) << stage;
        std::set<uint32_t> colours;
        for (size_t i = 0; i < screen.pixels.size(); i += 97)
            colours.insert(screen.pixels[i].r << 16 | screen.pixels[i].g << 8 | screen.pixels[i].b);
        EXPECT_GT(colours.size(), 50u) << stage;
        // The world is mostly grass; the front end has none. The HUD's red frames make the channels' sums too close
        // to tell them apart, so count the pixels where green leads.
        const auto greenShare = [&screen] {
            const auto green =
                std::ranges::count_if(screen.pixels, [](host::Color c) { return c.g > c.r && c.g > c.b; });
            return static_cast<double>(green) / static_cast<double>(screen.pixels.size());
        }();
        if (kind == Screen::World) {
            EXPECT_GT(greenShare, 0.25) << stage;
        } else if (kind == Screen::Front) {
            EXPECT_LT(greenShare, 0.1) << stage;
        }
    }

    /// What the game server has received from the client since the last call: one message each, id byte first.
    std::vector<Bytes> TakeReceived()
    {
        return m_servers.login.game.Link().Locked([this] { return std::exchange(m_received, {}); });
    }
    template <class Record>
    std::vector<Record> Received(const std::vector<Bytes>& messages)
    {
        std::vector<Record> records;
        for (const Bytes& message : messages) {
            if (message.front() == Record{}.ProtocolType)
                records.push_back(ByteReader(message).ReadPadded<Record>());
        }
        return records;
    }

    /// A copy of the role as the game server knows it.
    testbed::Hero ServerHero()
    {
        return m_servers.login.game.Link().Locked([this] {
            const testbed::Hero* hero = m_servers.world.FindHero(m_roleName);
            return hero ? *hero : testbed::Hero{};
        });
    }
    template <class Condition>
    bool ServerSees(Condition condition)
    {
        return StepUntil([&] { return condition(ServerHero()); });
    }

    /// The nearest living monster of that kind on the hero's map, or of any kind.
    testbed::Creature NearestMonster(std::optional<testbed::SampleNpc> kind = std::nullopt)
    {
        return m_servers.login.game.Link().Locked([this, kind] {
            const testbed::Hero* hero = m_servers.world.FindHero(m_roleName);
            testbed::Creature nearest;
            if (!hero)
                return nearest;
            int best = INT_MAX;
            for (const testbed::Creature& creature : m_servers.world.Creatures()) {
                const int distance = testbed::Distance(creature.at, hero->at);
                if (creature.kind == testbed::kMonsterKind && creature.mapId == hero->mapId && creature.life > 0 &&
                    (!kind || creature.setting == *kind) && distance < best) {
                    best = distance;
                    nearest = creature;
                }
            }
            return nearest;
        });
    }

    /// Nothing was logged as an error, and no message box came up.
    static void ExpectNoErrorShown()
    {
        EXPECT_THAT(host::LoggedErrors(), testing::IsEmpty());
        for (const auto& box : host::ShownMessageBoxes())
            ADD_FAILURE() << box.title << ": " << box.text;
    }

    static bool InWorld() { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }
    static std::vector<std::string> UiLines(const KWndMessageListBox& list)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < list.GetMsgCount(); ++i)
            lines.push_back(list.GetOneMessage(i, true).value_or(""));
        return lines;
    }
    static KNpc& Me() { return Npc[LocalPlayer().m_nIndex]; }

    /// A new character's first login, and from the arrival in the village the walk to the elder, who leads to the
    /// forest, until its battle shows.
    void ToTheForestByTheElder()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(kAccount, "first-time", kRole));
        m_roleName = m_servers.login.accounts.Roles(std::string(kAccount)).at(0).Name;
        ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture(); }));
        AwaitDrawn();
        // Out of the crowd at the arrival, to the fields south of it, as the first walk goes.
        TouchDown(kStick);
        TouchMove(kStick + host::Vec2(0, -60));
        ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.at.y > kArrival.y + 150; }));
        TouchUp(kStick + host::Vec2(0, -60));
        TakeReceived();

        // The elder asks where to go, and leads to the forest. From the fields the townsfolk stand between him and the
        // hero, whose steps go round one of them for each tap and stop at the next: the move stick first takes the hero
        // to the open ground north-east of them, and he comes to the elder from there. Each place on the screen is
        // taken once the hero, who may still be finishing his last steps, stands, or the view would move under the tap.
        const testbed::Spot clearing{kArrival.x + 150, kArrival.y - 160};
        const auto seenApart = [&] {
            const tagPOINT at = Me().GetMpsPos();
            return TouchOn(clearing) - TouchOn({at.x, at.y});
        };
        ASSERT_TRUE(StepUntil([] { return Me().m_Doing == do_stand; }));
        const auto arrivesSteering = [&] {
            const host::Vec2 apart = seenApart();
            if (apart.Length() < 16)
                return true;
            TouchMove(kStick + apart.Normalized() * 60);
            return false;
        };
        TouchDown(kStick);
        ASSERT_TRUE(StepUntil(arrivesSteering))
            << "the hero stops at " << Me().GetMpsPos().x << ", " << Me().GetMpsPos().y;
        TouchUp(kStick);
        ASSERT_TRUE(StepUntil([] { return Me().m_Doing == do_stand; }));
        const auto elder = m_servers.login.game.Link().Locked([&] {
            return *std::ranges::find(m_servers.world.Creatures(), +testbed::kElder, &testbed::Creature::setting);
        });
        const auto elderShown = ClientSpot(elder.id);
        ASSERT_TRUE(elderShown);
        // On his head, clear of the move stick's corner.
        const host::Vec2 onElder = TouchOn({elderShown->x, elderShown->y - 100});
        ASSERT_FALSE(KUiSkillControl::IsTouchOnMoveJoystick(onElder));
        Tap(onElder);
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        const auto talks = Received<PLAYER_DIALOG_NPC_COMMAND>(TakeReceived());
        ASSERT_EQ(talks.size(), 1u);
        EXPECT_EQ(static_cast<uint32_t>(talks[0].nNpcId), elder.id);
        EXPECT_EQ(ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Đến Rừng Trúc")), 0);
        Shoot("elder");
        Tap(*ShownDialogue::Answers().FindLabelBtn(0));
        ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.mapId == testbed::kForest.id; }));
        ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
        const auto answers = Received<PLAYER_SELECTUI_COMMAND>(TakeReceived());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(int{answers[0].nSelectIndex}, 0);
        // A battle goes on in the forest: its window shows with the minimap. The gold boss roams far from the arrival.
        ASSERT_TRUE(StepUntil([] {
            return UiBattleAchieve::GetIfVisible() && KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture();
        }));
        Shoot("forest");
    }

    /// A new character's first login, and at once a talk to the elder, who leads to the forest, until its minimap
    /// shows: the way that the road above walks by taps, when the forest is what a road is about.
    void ToTheForestByATalk()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(kAccount, "first-time", kRole));
        m_roleName = m_servers.login.accounts.Roles(std::string(kAccount)).at(0).Name;
        const uint32_t elder = m_servers.login.game.Link().Locked([&] {
            return std::ranges::find(m_servers.world.Creatures(), +testbed::kElder, &testbed::Creature::setting)->id;
        });
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(elder, "Đến Rừng Trúc"));
        ASSERT_TRUE(StepUntil([] {
            return SubWorld.m_SubWorldID == testbed::kForest.id && KUiMiniMap::GetIfVisible() &&
                   KUiMiniMap::GetSelf()->GetPicture();
        }));
    }

    /// What the first fight leaves in the purse.
    static constexpr int kMoney = 120;
    /// In the forest by a talk to the elder, with the money of the first fight.
    void InTheForestWithMoney()
    {
        ASSERT_NO_FATAL_FAILURE(ToTheForestByATalk());
        m_servers.login.game.Link().Locked([this] {
            testbed::Hero& hero = *m_servers.world.FindHero(m_roleName);
            hero.money = kMoney;
            hero.SendPurse();
        });
    }

    std::vector<Bytes> m_received; ///< Guarded by the game server's lock.
    std::string m_roleName;        ///< As the server stores it.
    int m_nStage = 0;
};

TEST_F(FirstPlay, FromAnEmptyDataFolderToAWalkAFightAndTheMoneyItLeaves)
{
    // The download.
    Launch();
    ASSERT_TRUE(StepUntil([] { return DialogButton("Tải xuống") != nullptr; }));
    Shoot("consent", Screen::Front);
    Tap(*DialogButton("Tải xuống"));
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
    EXPECT_TRUE(host::FileExists(m_scratch.Writable() / "data/servers.pak"));
    Shoot("servers", Screen::Front);

    // A new account and its first character.
    UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Account", kAccount);
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Password", "first-time");
    Shoot("login", Screen::Front);
    UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
    Shoot("birthplace", Screen::Front);
    UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "Water");
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "Female");
    UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", kRole);
    Shoot("character", Screen::Front);
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil(InWorld));
    const auto roles = m_servers.login.accounts.Roles(std::string(kAccount));
    ASSERT_EQ(roles.size(), 1u);
    // The edit box gives a blank as the game's hard space.
    EXPECT_EQ(roles[0].Name, Utf8ToTcvn3("Mây\u00A0Trắng"));
    m_roleName = roles[0].Name;
    EXPECT_EQ(roles[0].Gender, 1);
    EXPECT_EQ(ServerHero().mapId, testbed::kVillage.id);
    Shoot("village");

    // A drag on the move stick walks, and the server follows.
    TakeReceived();
    ASSERT_TRUE(KUiSkillControl::IsTouchOnMoveJoystick(kStick));
    TouchDown(kStick);
    TouchMove(kStick + host::Vec2(0, -60));
    ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.at.y > kArrival.y + 150; }));
    TouchUp(kStick + host::Vec2(0, -60));
    const auto runs = Received<NPC_RUN_COMMAND>(TakeReceived());
    ASSERT_FALSE(runs.empty());
    // The fields of packed records are copied before the checks take references to them.
    EXPECT_GT(int{runs.back().nMpsY}, kArrival.y) << "southwards";
    Shoot("walked");

    // Towns are places of peace: no monster roams the village.
    EXPECT_EQ(NearestMonster().id, 0u);

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, TheElderLeadsToTheForestWhereABattleGoesOn)
{
    m_nStage = 9;
    ASSERT_NO_FATAL_FAILURE(ToTheForestByTheElder());
    EXPECT_EQ(KUiFightBoss::GetIfVisible(), nullptr) << "the boss by the boars' meadow";

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, InTheForestABoarFallsToATapAndATapPicksUpTheMoneyItLeaves)
{
    m_nStage = 11;
    ASSERT_NO_FATAL_FAILURE(ToTheForestByATalk());
    EXPECT_EQ(KUiFightBoss::GetIfVisible(), nullptr) << "the boss by the boars' meadow";
    // The fight is the first road's; here the boars fall sooner, shortened on the server.
    m_servers.login.game.Link().Locked([this] { m_servers.world.Weaken(testbed::kForest.id, testbed::kBoar, 20); });

    // The forest's boars roam their meadow north of the arrival, in the upper middle of the screen, where no control
    // of the HUD takes a tap. A tap on the nearest, some 300 pixels away, as soon as the forest shows: the hero goes up
    // to it and strikes until it falls.
    const testbed::Creature monster = NearestMonster(testbed::kBoar);
    ASSERT_NE(monster.id, 0u);
    const auto boars = m_servers.login.game.Link().Locked([&] {
        std::vector<uint32_t> ids;
        for (const testbed::Creature& creature : m_servers.world.Creatures()) {
            if (creature.setting == testbed::kBoar && creature.mapId == testbed::kForest.id)
                ids.push_back(creature.id);
        }
        return ids;
    });
    ASSERT_EQ(boars.size(), 3u);
    // On a busy machine the boars may reach the client some beats after the forest shows, and the hero, whom the
    // screen follows, may still be on his way onto the arrival.
    ASSERT_TRUE(StepUntil([&boars] {
        const tagPOINT at = Me().GetMpsPos();
        return at.x == kArrival.x && at.y == kArrival.y &&
               std::ranges::all_of(boars, [](uint32_t id) { return ClientSpot(id).has_value(); });
    })) << "the client does not show all three boars, or the hero away from the arrival";
    const host::Vec2 corner(static_cast<float>(SceneDesignSize().width), static_cast<float>(SceneDesignSize().height));
    for (const uint32_t id : boars) {
        const auto spot = ClientSpot(id);
        ASSERT_TRUE(spot) << "the client does not show the boar " << id;
        const host::Vec2 point = TouchOn(*spot);
        EXPECT_TRUE(point.x > 0 && point.y > 0 && point.x < corner.x && point.y < corner.y) << "on the screen";
        EXPECT_GT(point.y, corner.y / 2) << "in the screen's upper half";
        EXPECT_FALSE(KUiSkillControl::IsTouchOnMoveJoystick(point)) << id;
        EXPECT_FALSE(KUiSkillControl::IsTouchOnSkillJoystick(point)) << id;
    }
    const auto shown = ClientSpot(monster.id);
    ASSERT_TRUE(shown);
    {
        const tagPOINT at = Me().GetMpsPos();
        EXPECT_EQ(at.x, kArrival.x) << "straight from the arrival";
        EXPECT_EQ(at.y, kArrival.y);
        EXPECT_GT(testbed::Distance(*shown, {at.x, at.y}), 250) << "far beyond the sword's reach";
    }
    Shoot("boar-seen");
    TakeReceived();
    // The boar may have wandered while the screen was taken: the tap goes where the client shows it now.
    const auto now = ClientSpot(monster.id);
    ASSERT_TRUE(now);
    Tap(TouchOn(*now));
    const auto fallen = [&] {
        return m_servers.login.game.Link().Locked([&] {
            const auto& all = m_servers.world.Creatures();
            const auto found = std::ranges::find(all, monster.id, &testbed::Creature::id);
            return found != all.end() && found->life == 0;
        });
    };
    ASSERT_TRUE(StepUntil(fallen));
    const auto strikes = Received<NPC_SKILL_COMMAND>(TakeReceived());
    ASSERT_FALSE(strikes.empty());
    for (const NPC_SKILL_COMMAND& strike : strikes) {
        EXPECT_EQ(int{strike.nSkillID}, +testbed::kSwordStroke);
        EXPECT_EQ(int{strike.nMpsX}, -1) << "aimed at the monster";
        EXPECT_EQ(static_cast<uint32_t>(strike.nMpsY), monster.id);
    }
    Shoot("fight");

    // It leaves money and its tusk; a tap on the money picks it up.
    const testbed::Drop money = m_servers.login.game.Link().Locked([&] {
        const auto& drops = m_servers.world.Drops();
        const auto found = std::ranges::find_if(drops, [](const testbed::Drop& drop) { return drop.money > 0; });
        return found == drops.end() ? testbed::Drop{} : *found;
    });
    ASSERT_NE(money.id, 0);
    ASSERT_TRUE(StepUntil([&] { return ObjSet.FindID(money.id) > 0; })) << "the client does not show the drop";
    // The battle counts the kill, and the fallen's drops show their names where he fell: the count lies on none of
    // them.
    const std::vector<int> dropIds = m_servers.login.game.Link().Locked([&] {
        std::vector<int> ids;
        for (const testbed::Drop& drop : m_servers.world.Drops())
            ids.push_back(drop.id);
        return ids;
    });
    std::vector<WorldText::ShownLabel> dropLabels;
    ASSERT_TRUE(StepUntil([&] {
        std::set<std::string> names;
        for (const int id : dropIds) {
            if (const int nIndex = ObjSet.FindID(id); nIndex > 0)
                names.insert(Object[nIndex].m_szDrawName);
        }
        dropLabels.clear();
        for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
            if (names.contains(std::string(label.text)))
                dropLabels.push_back(label);
        }
        return KUiKillerNum::GetIfVisible() && dropLabels.size() >= dropIds.size();
    })) << "the kill count and the names of the drops";
    const host::Rect banner = KillBannerArea(*KUiKillerNum::GetSelf());
    for (const WorldText::ShownLabel& label : dropLabels) {
        const host::Rect common = label.area.Intersection(banner);
        EXPECT_FALSE(common.width > 0 && common.height > 0) << fmt::format(
            "the kill count at ({}, {}) {} x {} lies on \"{}\" at ({}, {}) {} x {}", banner.x, banner.y, banner.width,
            banner.height, Tcvn3ToUtf8(label.text), label.area.x, label.area.y, label.area.width, label.area.height);
    }
    // Nor do the names of the drops lie on each other, or on the hero's name, over his head by where the boar fell.
    std::vector<WorldText::ShownLabel> names = dropLabels;
    for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
        if (label.nOwner == Me().m_Index)
            names.push_back(label);
    }
    ASSERT_GT(names.size(), dropLabels.size()) << "the hero's name";
    for (size_t i = 0; i < dropLabels.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const host::Rect common = names[i].area.Intersection(names[j].area);
            EXPECT_FALSE(common.width > 0 && common.height > 0)
                << fmt::format("\"{}\" lies on \"{}\"", Tcvn3ToUtf8(names[i].text), Tcvn3ToUtf8(names[j].text));
        }
    }
    Shoot("drops");
    // On its picture, which stands on its spot.
    Tap(TouchOn({money.at.x, money.at.y - 20}));
    ASSERT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.money == money.money; }));
    const auto pickups = Received<PLAYER_PICKUP_ITEM_COMMAND>(TakeReceived());
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(int{pickups[0].m_nObjID}, money.id);
    ASSERT_TRUE(StepUntil([&] { return ObjSet.FindID(money.id) <= 0; })) << "the money stays on the ground";

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, TheTaskGuideListsWhatTheSampleOffers)
{
    m_nStage = 20;
    ASSERT_NO_FATAL_FAILURE(ToTheForestByTheElder());

    // The minimap's task guide lists what the sample offers a newcomer: on its gold tab first the gold boss, on the
    // task tab the first levels, and the errand giver's errand in its own cell.
    Tap(KUiMiniMap::GetSelf()->m_TaskGuideBtn);
    ASSERT_TRUE(StepUntil([] { return UiTask::GetIfVisible() != nullptr; }));
    UiTask& guide = *UiTask::GetIfVisible();
    EXPECT_THAT(UiLines(guide.m_TabGold.MsgBox[0]),
                testing::ElementsAre(Utf8ToTcvn3("Sói Chúa, thủ lĩnh bầy sói, ở Rừng Trúc")));
    Shoot("guide-gold", Screen::Window);
    Tap(guide.BtnTask);
    ASSERT_TRUE(guide.m_TabTask.IsVisible());
    EXPECT_EQ(guide.m_TabTask.MsgBox[0].GetMsgCount(), 2);
    Shoot("guide-tasks", Screen::Window);
    Tap(guide.m_TabTask.ChildBtn[1]);
    ASSERT_TRUE(guide.m_TabTask.MsgBox[1].IsVisible());
    EXPECT_THAT(UiLines(guide.m_TabTask.MsgBox[1]),
                testing::ElementsAre(Utf8ToTcvn3("Gặp Dã Tẩu ở Làng Tre nhận nhiệm vụ")));
    Shoot("guide-errand", Screen::Window);

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, TheTaskGuidesLineOfTheGoldBossLeadsToIt)
{
    m_nStage = 25;
    ASSERT_NO_FATAL_FAILURE(ToTheForestByATalk());
    Tap(KUiMiniMap::GetSelf()->m_TaskGuideBtn);
    ASSERT_TRUE(StepUntil([] { return UiTask::GetIfVisible() != nullptr; }));
    UiTask& guide = *UiTask::GetIfVisible();
    // Its window slides in: its lines take taps once it stands.
    AwaitDrawn();

    // A tap on the boss's line walks the hero to where it roams, until its window shows.
    Tap(guide.BtnGut);
    ASSERT_TRUE(guide.m_TabGold.IsVisible());
    const host::ListView* pLines = guide.m_TabGold.MsgBox[0].GetListView();
    ASSERT_TRUE(pLines && pLines->GetItemCount() == 1);
    TakeReceived();
    Tap(*pLines->GetItem(0));
    Tap(guide.m_Close);
    EXPECT_EQ(UiTask::GetIfVisible(), nullptr);
    ASSERT_TRUE(StepUntil([] { return KUiFightBoss::GetIfVisible() != nullptr; }))
        << "the hero stops at " << Me().GetMpsPos().x << ", " << Me().GetMpsPos().y;
    const char* pBoss = nullptr;
    int nLife = 0;
    int nLifeMax = 0;
    ASSERT_EQ(KUiFightBoss::GetBossInfo(pBoss, nLife, nLifeMax), 1);
    EXPECT_STREQ(pBoss, "Sói Chúa"_tcvn);
    Shoot("boss");

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, InTheForestTheAutoPlayFightsAndTheGuildOpens)
{
    m_nStage = 11;
    ASSERT_NO_FATAL_FAILURE(InTheForestWithMoney());

    // The auto-play, opened from the minimap's auto button, started and hidden, fights by itself.
    Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
    Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
    ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
    Shoot("autoplay", Screen::Window);
    Tap(KUiAutoPlay::GetIfVisible()->m_StartBtn);
    Tap(KUiAutoPlay::GetIfVisible()->m_Close);
    EXPECT_TRUE(KUiAutoPlay::IsRunning());
    TakeReceived();
    ASSERT_TRUE(StepUntil([&] { return !Received<NPC_SKILL_COMMAND>(TakeReceived()).empty(); }));
    Shoot("autoplay-fights");
    KUiAutoPlay::StartAuto();

    // A new character is in no guild: the guild button of the tools bar opens the board of recruiting guilds, where
    // the sample's guild has its notice; a look at it shows the guild, led by one of its own.
    KWndWindow* pGuildButton = UI::ToolsBarButton("Tool_Player_Faction");
    ASSERT_NE(pGuildButton, nullptr);
    Tap(*pGuildButton);
    ASSERT_TRUE(StepUntil([] {
        const KUiTongManager* pGuild = KUiTongManager::GetIfVisible();
        return pGuild && pGuild->m_OtherRecruitPad.m_Boards[0].m_TName.IsVisible() &&
               pGuild->m_OtherRecruitPad.m_Boards[0].m_TName.GetText() == testbed::kGuildName;
    }));
    EXPECT_FALSE(KUiTongManager::GetSelf()->m_BtnFunUse.IsVisible());
    Shoot("guild", Screen::Window);
    Tap(KUiTongManager::GetSelf()->m_OtherRecruitPad.m_Boards[0].m_LookBtn);
    ASSERT_TRUE(StepUntil([] {
        const KUiTongManager* pGuild = KUiTongManager::GetIfVisible();
        return pGuild && pGuild->m_GuildInfoPad.Master.value.GetLabel() == testbed::kGuildLeaderName;
    }));
    Shoot("guild-looked-at", Screen::Window);
    Tap(*pGuildButton);
    EXPECT_EQ(KUiTongManager::GetIfVisible(), nullptr);

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, TwoLoginsFindTheCharacterInTheForestWithItsMoney)
{
    m_nStage = 14;
    ASSERT_NO_FATAL_FAILURE(InTheForestWithMoney());

    // The menu button of the tools bar opens the game menu, whose exit leads to the server list of this login; the
    // account logs in again from there.
    KWndWindow* pMenuButton = UI::ToolsBarButton("Tool_Player_Option");
    ASSERT_NE(pMenuButton, nullptr);
    Tap(*pMenuButton);
    ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
    Shoot("game-menu");
    Tap(KUiESCDlg::GetIfVisible()->m_ExitGameBtn);
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    ASSERT_TRUE(StepUntil([] { return KUiLoginEx::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    ASSERT_TRUE(StepUntil(InWorld));
    EXPECT_EQ(SubWorld.m_SubWorldID, testbed::kForest.id);
    TakeReceived();

    // Closing the window leaves the game. The next launch needs no download, remembers the account, and finds the
    // character in the forest with its money.
    Shutdown();
    ASSERT_TRUE(StepUntil([&] {
        return m_servers.login.game.Link().Locked([&] { return !m_servers.world.FindHero(m_roleName)->send; });
    }));
    Launch();
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
    EXPECT_EQ(DialogButton("Tải xuống"), nullptr);
    EXPECT_EQ(m_servers.update.RequestCount("data/sample.pak"), 1);
    UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    EXPECT_EQ(UI::TextOf(KUiLoginEx::GetIfVisible(), "Account"), kAccount);
    Shoot("login-again", Screen::Front);
    UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    ASSERT_TRUE(StepUntil(InWorld));
    EXPECT_EQ(SubWorld.m_SubWorldID, testbed::kForest.id);
    EXPECT_EQ(m_servers.login.accounts.Roles(std::string(kAccount)).size(), 1u);
    EXPECT_EQ(ServerHero().money, kMoney);
    Shoot("forest-again");

    ExpectNoErrorShown();
}

TEST_F(FirstPlay, EveryNewCharacterArrivesInItsElementsRobe)
{
    struct Newcomer {
        const char* account;
        const char* element; ///< its button
        const char* gender;  ///< its button
        const char* name;
        int robe; ///< the body style that the server sends
        host::Color colour;
    };
    // Water takes only women. The robes' colours are the new-character window's: fire red, water blue.
    const Newcomer newcomers[] = {{"firstman", "Fire", "Male", "Hỏa Nam", 5, {184, 56, 40}},
                                  {"firstlady", "Fire", "Female", "Hỏa Nữ", 5, {184, 56, 40}},
                                  {"waterlady", "Water", "Female", "Thủy Nữ", 4, {56, 120, 184}}};
    const auto nearColour = [](host::Color pixel, host::Color robe) {
        // The figures are shaded, so compare the channels' proportions as well as their size.
        const int lightest = std::max({pixel.r, pixel.g, pixel.b});
        const auto scaled = [&](int channel, int robeChannel) {
            const int robeLightest = std::max({robe.r, robe.g, robe.b});
            return std::abs(channel * robeLightest - robeChannel * lightest) < 40 * lightest;
        };
        return lightest > 60 && scaled(pixel.r, robe.r) && scaled(pixel.g, robe.g) && scaled(pixel.b, robe.b);
    };

    ASSERT_TRUE(LaunchAndUpdate());
    for (const Newcomer& newcomer : newcomers) {
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
        ASSERT_TRUE(StepUntil([] { return KUiLoginEx::GetIfVisible() != nullptr; }));
        UI::TypeInto(KUiLoginEx::GetIfVisible(), "Account", newcomer.account);
        UI::TypeInto(KUiLoginEx::GetIfVisible(), "Password", "robes");
        UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
        ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiNewPlayer::GetIfVisible(), newcomer.element);
        UI::TapOn(KUiNewPlayer::GetIfVisible(), newcomer.gender);
        UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", newcomer.name);
        SaveScreenshot(fmt::format("e2e-robe-{}-character", newcomer.account));
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil(InWorld)) << newcomer.account;
        const auto roles = m_servers.login.accounts.Roles(newcomer.account);
        ASSERT_EQ(roles.size(), 1u);
        m_roleName = roles[0].Name;
        ASSERT_TRUE(
            m_servers.login.game.Link().Locked([&] { return m_servers.world.FindHero(m_roleName) != nullptr; }));

        // The server sends the robe, and the client wears it.
        const auto sent = ByteReader(ServerHero().Looks()).Read<PLAYER_NORMAL_SYNC>();
        ASSERT_TRUE(sent);
        EXPECT_EQ(int{sent->ArmorType}, newcomer.robe) << newcomer.account;
        ASSERT_TRUE(StepUntil([&] { return Me().m_ArmorType == newcomer.robe; })) << newcomer.account;
        EXPECT_EQ(Me().m_NpcSettingIdx, std::string_view(newcomer.gender) == "Male" ? PLAYER_MALE_NPCTEMPLATEID
                                                                                    : PLAYER_FEMALE_NPCTEMPLATEID);
        Shoot(fmt::format("robe-{}", newcomer.account));

        // Over the body, from the knees to the shoulders, the share of the fire's and of the water's colour. The
        // sprites are decoded on a worker, so the body may show some frames late.
        const host::Vec2 feet = TouchOn(ServerHero().at);
        const auto robeShares = [&] {
            const host::Image screen = Capture();
            std::array<double, 2> shares{};
            int sampled = 0;
            for (float dx = -11; dx <= 11; dx += 2) {
                for (float dy = 10; dy <= 36; dy += 2, ++sampled) {
                    const host::Color pixel = PixelAt(screen, feet + host::Vec2(dx, dy));
                    shares[0] += nearColour(pixel, newcomers[0].colour);
                    shares[1] += nearColour(pixel, newcomers[2].colour);
                }
            }
            return std::array{shares[0] / sampled, shares[1] / sampled};
        };
        const size_t own = newcomer.colour == newcomers[0].colour ? 0 : 1;
        std::array<double, 2> shares{};
        EXPECT_TRUE(StepUntil([&] { return (shares = robeShares())[own] > 0.1; })) << newcomer.account;
        EXPECT_LT(shares[1 - own], 0.02) << newcomer.account << " wears no other robe";

        ASSERT_NE(UI::ToolsBarButton("Tool_Player_Option"), nullptr);
        Tap(*UI::ToolsBarButton("Tool_Player_Option"));
        ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
        Tap(KUiESCDlg::GetIfVisible()->m_ExitGameBtn);
    }
    EXPECT_THAT(host::LoggedErrors(), testing::IsEmpty());
}

} // namespace
