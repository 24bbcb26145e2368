// One player's whole game in the real client against the sample's servers, from an empty data folder and by taps
// where a player taps: the HUD's windows, the village's people and their windows, the companion, the tasks and the
// games, and a second login that finds what the player set. Each stage checks what the game server received and
// leaves a picture, whole-NN-stage.png.
#include "base/container/ByteReader.h"
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "host/app/Clock.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleActors.h"
#include "testbed/server/SampleWardrobe.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/ServerInbox.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/companion/CompanionCache.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/shell/UiShell.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "ui/task/KUiTaskNote.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/task/UiTask.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using UI = FrontEndFixture;
using ::testing::Contains;

constexpr std::string_view kAccount = "hudplayer";
constexpr std::string_view kPassword = "hud-Secret7";
constexpr std::string_view kNote = "Mua thêm thuốc";

std::string Base64(std::string_view text)
{
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (size_t i = 0; i < text.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(text[i]) << 16;
        if (i + 1 < text.size())
            group |= static_cast<uint8_t>(text[i + 1]) << 8;
        if (i + 2 < text.size())
            group |= static_cast<uint8_t>(text[i + 2]);
        for (size_t digit = 0; digit < 4; ++digit)
            encoded += i + digit <= text.size() ? kDigits[(group >> (18 - 6 * digit)) & 63] : '=';
    }
    return encoded;
}

class WholeGame : public ClientFixture {
protected:
    WholeGame() : ClientFixture(1280, 720) {}

    testbed::Hero& Hero() { return *m_servers.world.FindHero(m_roleName); }
    testbed::Hero ServerHero()
    {
        return OnServer([this] { return Hero(); });
    }
    bool ServerSees(const std::function<bool(const testbed::Hero&)>& condition)
    {
        return StepUntil([&] { return condition(ServerHero()); });
    }

    template <class Record>
    std::vector<Record> Take()
    {
        return m_inbox.Take<Record>();
    }
    /// Waits for the first record of this kind from now on.
    template <class Record>
    std::optional<Record> AwaitSent()
    {
        std::vector<Record> records;
        if (!StepUntil([&] { return !(records = Take<Record>()).empty(); }))
            return std::nullopt;
        return records.front();
    }
    std::vector<Bytes> TakeId(uint8_t id) { return m_inbox.TakeId(id); }
    void Forget() { m_inbox.Forget(); }

    /// From an empty data folder, through the download, the login by taps and a new character, into the village.
    void Enter(std::string_view account, std::string_view password, std::string_view role)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, password, role));
        m_account = account;
        m_roleName = m_servers.login.accounts.Roles(std::string(account)).at(0).Name;
        ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture(); }));
    }

    /// Out by the game menu and the window, then a new launch and the login that the front end remembers, into the
    /// world again.
    void LeaveAndComeBack()
    {
        Tap(ToolButton("Tool_Player_Option"));
        ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
        Tap(KUiESCDlg::GetSelf()->m_ExitGameBtn);
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        Shutdown();
        Launch();
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
        ASSERT_TRUE(StepUntil([] { return KUiLoginEx::GetIfVisible() != nullptr; }));
        EXPECT_EQ(UI::TextOf(KUiLoginEx::GetIfVisible(), "Account"), m_account);
        Shoot("login-again");
        UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
        ASSERT_TRUE(StepUntil(InWorld));
        ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() != nullptr; }));
    }

    /// Saves the stage's picture once windows have slid in and sprites are drawn, and checks that the screen is no
    /// flat colour.
    void Shoot(std::string_view stage)
    {
        Pause(1200);
        const host::Image screen = Capture();
        SaveScreenshot(fmt::format("whole-{:02}-{}", ++m_nStage, stage));
        std::set<uint32_t> colours;
        for (size_t i = 0; i < screen.pixels.size(); i += 97)
            colours.insert(screen.pixels[i].r << 16 | screen.pixels[i].g << 8 | screen.pixels[i].b);
        EXPECT_GT(colours.size(), 50u) << stage;
    }
    /// Until this much time has passed both on the client's clock, by which taps this far apart are no double tap, and
    /// on the wall clock, by which the threads that decode the pictures go. A busy machine's slow beats move the
    /// client's clock less than the wall clock: 600 ms of the wall clock after the double tap on the potions, the first
    /// tap on the armour still fell within 0.4 s of theirs on the client's clock, so that both its taps wore it, and
    /// the second put the robe back on.
    static void Pause(int milliseconds)
    {
        const std::chrono::milliseconds duration(milliseconds);
        const auto until = std::chrono::steady_clock::now() + duration;
        const host::Microseconds clientUntil = host::SteadyTime() + duration;
        ASSERT_TRUE(
            StepUntil([&] { return std::chrono::steady_clock::now() > until && host::SteadyTime() >= clientUntil; }));
    }

    /// A button of the tools bar or of the header, by its section.
    static KWndWindow& ToolButton(std::string_view kind)
    {
        if (KWndWindow* pButton = UI::ToolsBarButton(kind))
            return *pButton;
        for (const auto& button : KUiHeaderControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == kind)
                return *button.m_pButton;
        }
        std::string titles;
        for (const auto& button : KUiHeaderControlBar::GetSelf()->GetButtons())
            titles += button.szTitle + " ";
        throw std::runtime_error(fmt::format("no {} on the HUD's bars, whose header holds {}", kind, titles));
    }
    /// Taps apart, so that none makes a double tap, until it is done; a busy machine may need another.
    static void TapUntil(const host::Node& node, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 5 && !done(); ++attempt) {
            Pause(600);
            Tap(node);
            const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            ASSERT_TRUE(StepUntil([&] { return done() || std::chrono::steady_clock::now() > wait; }));
        }
        ASSERT_TRUE(done());
    }
    static KWndObjectMatrix& Bag() { return KUiItem::GetSelf()->GetItemBox(); }
    static host::Vec2 Cell(KWndObjectMatrix& grid, int x, int y)
    {
        return grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter());
    }
    static uint32_t InBag(int x, int y)
    {
        KUiDraggedObject object;
        return Bag().GetObject(object, x, y) ? object.uId : 0;
    }
    /// Both taps within one beat: a double tap is told by the wall clock, which a busy machine's slow beats outrun.
    static void DoubleTap(host::Vec2 point)
    {
        TouchDown(point);
        TouchUp(point);
        TouchDown(point);
        TouchUp(point);
        StepFrames();
    }

    /// Taps the character of that server id where the screen shows it; the hero walks up and talks.
    void TapNpc(uint32_t id)
    {
        std::optional<testbed::Spot> shown;
        ASSERT_TRUE(StepUntil([&] { return (shown = ClientSpot(id)).has_value(); }));
        // On the body, above the feet, which the chat channels may cover.
        Tap(TouchOn({shown->x, shown->y - 100}));
    }
    uint32_t IdOf(const std::string& name)
    {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            const auto found = std::ranges::find_if(
                all, [&](const testbed::Creature& npc) { return npc.name == name && npc.mapId == Hero().mapId; });
            return found != all.end() ? found->id : 0u;
        });
    }
    /// Taps the character, then the answer that holds the text.
    void Ask(const std::string& name, std::string_view answerUtf8)
    {
        const uint32_t id = IdOf(name);
        ASSERT_NE(id, 0u) << name;
        ASSERT_NO_FATAL_FAILURE(TapNpc(id));
        if (!StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; })) {
            SaveScreenshot("whole-failed-talk");
            FAIL() << "no talk with " << name;
        }
        // The packed records' fields are read by value.
        std::vector<uint32_t> talkedTo;
        for (const PLAYER_DIALOG_NPC_COMMAND& talk : Take<PLAYER_DIALOG_NPC_COMMAND>())
            talkedTo.push_back(uint32_t{talk.nNpcId});
        EXPECT_THAT(talkedTo, Contains(id));
        const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8));
        ASSERT_GE(nAnswer, 0) << answerUtf8;
        Pause(300);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    int ServerCount(const testbed::SampleItem& type)
    {
        int count = 0;
        for (const testbed::Possession& thing : ServerHero().things)
            count += thing.type.genre == type.genre && thing.type.detail == type.detail && thing.place == pos_equiproom
                         ? thing.count
                         : 0;
        return count;
    }

    static bool Holds(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        return box.GetObject(object);
    }

    static bool InWorld() { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }

    ServerInbox m_inbox{m_servers.login.game.Link()};
    std::string m_account;
    std::string m_roleName; ///< As the server stores it.
    int m_nStage = 0;
};

/// Fails for each file below `folder` that holds the password in the clear, reversed, in hexadecimal or in base 64.
void ExpectNoPasswordIn(const host::Path& folder, std::string_view password)
{
    std::string reversed(password.rbegin(), password.rend());
    std::vector<std::string> forms = {std::string(password), reversed, fmt::format("{:02x}", fmt::join(password, "")),
                                      fmt::format("{:02X}", fmt::join(password, "")), Base64(password)};
    int nFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        ++nFiles;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const std::string& form : forms)
            EXPECT_EQ(bytes.find(form), std::string::npos) << entry.path() << " holds " << form;
    }
    EXPECT_GT(nFiles, 3);
}

TEST_F(WholeGame, TheHudOpensEveryWindowOfTheCharacter)
{
    ASSERT_NO_FATAL_FAILURE(Enter(kAccount, kPassword, "Người Chơi"));
    Shoot("village");

    // ---- Status: the tools bar's button; a point on strength.
    Forget();
    Tap(ToolButton("Tool_Player_Status"));
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() != nullptr; }));
    const int nPoints = ServerHero().attributePoints;
    UI::TapOn(KUiStatus::GetSelf(), "AddStrength");
    ASSERT_TRUE(StepUntil([] { return KUiGetString::GetIfVisible() != nullptr; }));
    UI::TypeInto(KUiGetString::GetSelf(), "StringInput", "2");
    UI::TapOn(KUiGetString::GetSelf(), "OkBtn");
    ASSERT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.attributePoints == nPoints - 2; }));
    const auto points = Take<SEND_WORD_COMMAND>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(int{points[0].byCode}, 1) << "strength";
    EXPECT_EQ(int{points[0].wValue}, 2);
    ASSERT_TRUE(StepUntil([] { return UI::TextOf(KUiStatus::GetSelf(), "Strength") == "27"; }));
    Shoot("status");

    // ---- The bag, from the status window, and the equipment beside it.
    UI::TapOn(KUiStatus::GetSelf(), "Item");
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiItem::GetSelf(), "ItemExBtn");
    ASSERT_TRUE(StepUntil([] { return UiEquipEx::GetIfVisible() != nullptr; }));
    Shoot("equipment");
    UI::TapOn(UiEquipEx::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return UiEquipEx::GetIfVisible() == nullptr; }));

    // Use: a double tap on the potions drinks one.
    ASSERT_NE(InBag(0, 0), 0u);
    const int nPotions = ServerCount(testbed::kLifePotion);
    Pause(600);
    DoubleTap(Cell(Bag(), 0, 0));
    ASSERT_TRUE(StepUntil([&] { return ServerCount(testbed::kLifePotion) == nPotions - 1; }));
    const auto drunk = Take<PLAYER_EAT_ITEM_COMMAND>();
    ASSERT_EQ(drunk.size(), 1u);
    EXPECT_EQ(int{drunk[0].m_btX}, 0);
    EXPECT_EQ(int{drunk[0].m_btY}, 0);

    // Equip: a double tap on the armour puts it on, and the robe worn from the start comes where it lay.
    Pause(600);
    DoubleTap(Cell(Bag(), 1, 0));
    ASSERT_TRUE(StepUntil([] {
        return InBag(1, 0) == static_cast<uint32_t>(LocalPlayer().m_ItemList.SearchID(testbed::Hero::kRobeId));
    }));
    ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) {
        return std::ranges::any_of(
            hero.things, [](const testbed::Possession& thing) { return thing.id == 3 && thing.place == pos_equip; });
    }));
    EXPECT_FALSE(Take<PLAYER_EAT_ITEM_COMMAND>().empty());
    Shoot("bag-equipped");

    // Split: a tap on the potions shows their actions; "split" asks how many.
    Pause(600);
    Tap(Cell(Bag(), 0, 0));
    ASSERT_TRUE(StepUntil([] { return KUiButtonDesc::GetIfVisible() && KUiButtonDesc::GetIfVisible()->IsVisible(); }));
    Shoot("bag-actions");
    Tap(KUiButtonDesc::GetIfVisible()->m_pDescBtn[KUiButtonDesc::kSplit]);
    ASSERT_TRUE(StepUntil([] { return KUiSplitItem::GetIfVisible() != nullptr; }));
    UI::TypeInto(KUiSplitItem::GetSelf(), "BuyNumber", "2");
    Shoot("bag-split");
    UI::TapOn(KUiSplitItem::GetSelf(), "OkBtn");
    const auto split = AwaitSent<PLAYER_SPLIT_ITEM_COMMAND>();
    ASSERT_TRUE(split);
    EXPECT_EQ(int{split->nNum}, 2);
    EXPECT_EQ(int{split->m_X}, 0);
    EXPECT_EQ(int{split->m_Y}, 0);
    ASSERT_TRUE(StepUntil([] { return InBag(2, 0) != 0; })) << "the new stack lies in the first free cell";
    EXPECT_EQ(ServerCount(testbed::kLifePotion), nPotions - 1);

    // Throw: the bag's throw button, and a tap on the ring.
    UI::TapOn(KUiItem::GetSelf(), "ThrowItemBtn");
    Pause(600);
    Tap(Cell(Bag(), 3, 0));
    const auto thrown = AwaitSent<PLAYER_THROW_AWAY_ITEM_COMMAND>();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(int{thrown->m_nX}, 3);
    EXPECT_EQ(int{thrown->m_nY}, 0);
    ASSERT_TRUE(StepUntil([] { return InBag(3, 0) == 0; }));
    Shoot("bag-thrown");
    UI::TapOn(KUiItem::GetSelf(), "ThrowItemBtn");

    // A quick slot: the potions' actions put them on the minimap's first slot.
    Pause(600);
    Tap(Cell(Bag(), 0, 0));
    ASSERT_TRUE(StepUntil([] { return KUiButtonDesc::GetIfVisible() && KUiButtonDesc::GetIfVisible()->IsVisible(); }));
    Tap(KUiButtonDesc::GetIfVisible()->m_pDescBtn[KUiButtonDesc::kFirstSlot]);
    ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetSelf()->m_ImmediaItem[0].m_nIndex != 0; }));
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    UI::TapOn(KUiStatus::GetSelf(), "Close");
    ASSERT_TRUE(StepUntil([] { return !KUiItem::GetIfVisible() && !KUiStatus::GetIfVisible(); }));

    // ---- Skills: an empty slot of the skill panel opens the window; a point is spent and the skill goes on the slot.
    constexpr int kSlot = 3;
    ASSERT_EQ(KUiSkillControl::GetSkillSlotIndex(kSlot), -1);
    Tap(*KUiSkillControl::GetIfVisible()->GetSlotButton(kSlot));
    ASSERT_TRUE(StepUntil([] { return KUiSkills::GetIfVisible() != nullptr; }));
    KUiSkills& skills = *KUiSkills::GetSelf();
    const int nSkillPoints = ServerHero().skillPoints;
    Pause(600);
    Tap(skills.GetIncButton(1));
    ASSERT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.skillPoints == nSkillPoints - 1; }));
    const auto raised = Take<PLAYER_ADD_SKILL_POINT_COMMAND>();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(int{raised[0].m_nAddPoint}, 1);
    ASSERT_TRUE(StepUntil([&] { return skills.GetLevelText(1).GetText() == "2"; }));
    const uint32_t uSkill = skills.GetSelected().uId;
    EXPECT_EQ(static_cast<uint32_t>(raised[0].m_nSkillID), uSkill);
    Tap(skills.GetButton(KUiSkills::kSub));
    ASSERT_TRUE(StepUntil([&] { return KUiSkillControl::GetSkillSlotIndex(kSlot) == static_cast<int>(uSkill); }));
    Shoot("skills");
    UI::TapOn(&skills, "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiSkills::GetIfVisible() == nullptr; }));

    // ---- Out by the game menu, and in again: the quick slot is kept.
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack());
    ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetSelf()->m_ImmediaItem[0].m_nIndex != 0; }));
}

TEST_F(WholeGame, TheGameMenuItsHelpTheWorldMapAndTheMinimap)
{
    m_nStage = 9;
    ASSERT_NO_FATAL_FAILURE(Enter(kAccount, kPassword, "Người Chơi"));

    // ---- The game menu and its help.
    Tap(ToolButton("Tool_Player_Option"));
    ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
    Shoot("game-menu");
    // Its options are shown on the road that keeps them for the next login.
    Tap(KUiESCDlg::GetSelf()->m_OptionsBtn);
    ASSERT_TRUE(StepUntil([] { return KUiOptions::GetIfVisible() != nullptr; }));
    ++m_nStage;
    UI::TapOn(KUiOptions::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiOptions::GetIfVisible() == nullptr; }));
    Tap(ToolButton("Tool_Player_Option"));
    ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
    Tap(KUiESCDlg::GetSelf()->m_HelpBtn);
    ASSERT_TRUE(StepUntil([] { return KUiHelper2::GetIfVisible() != nullptr; }));
    Shoot("help");
    UI::TapOn(KUiHelper2::GetSelf(), "BtnClose");
    ASSERT_TRUE(StepUntil([] { return KUiHelper2::GetIfVisible() == nullptr; }));

    // ---- The world map, from the minimap.
    Tap(KUiMiniMap::GetSelf()->m_WorldMapBtn);
    ASSERT_TRUE(StepUntil([] { return KUiWorldmap::GetIfVisible() != nullptr; }));
    Shoot("world-map");
    UI::TapOn(KUiWorldmap::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiWorldmap::GetIfVisible() == nullptr && KUiMiniMap::GetIfVisible(); }));
    Shoot("minimap");
}

TEST_F(WholeGame, InTheForestTheAutoPlayFightsAndDrinksBelowItsLifeLimit)
{
    m_nStage = 14;
    ASSERT_NO_FATAL_FAILURE(Enter(kAccount, kPassword, "Người Chơi"));

    // ---- To the forest, by the elder: the village keeps the peace, and the forest fights.
    EXPECT_FALSE(LocalPlayer().Body().m_FightMode);
    ASSERT_NO_FATAL_FAILURE(Ask("Trưởng Làng"_tcvn, "Đến Rừng Trúc"));
    ASSERT_TRUE(
        StepUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id && LocalPlayer().Body().m_FightMode; }));
    ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() != nullptr; }));

    // ---- The auto-play, from the minimap: it drinks below 80 life, and fights by itself.
    Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
    Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() != nullptr; }));
    KUiAutoPlay& autoPlay = *KUiAutoPlay::GetSelf();
    Tap(autoPlay.m_RecoverBtn);
    if (!autoPlay.m_RecoverPad.m_LifeChecker.IsButtonChecked())
        Tap(autoPlay.m_RecoverPad.m_LifeChecker);
    UI::TypeInto(&autoPlay.m_RecoverPad, "LifeEdit1", "80");
    Shoot("autoplay");
    Forget();
    Tap(autoPlay.m_StartBtn);
    UI::TapOn(&autoPlay, "CloseBtn");
    ASSERT_TRUE(KUiAutoPlay::IsRunning());
    ASSERT_TRUE(AwaitSent<NPC_SKILL_COMMAND>());
    Shoot("autoplay-fights");
    const int nBeforeDrink = ServerCount(testbed::kLifePotion);
    OnServer([this] {
        Hero().life = 40;
        Hero().SendVitals();
    });
    ASSERT_TRUE(AwaitSent<PLAYER_EAT_ITEM_COMMAND>());
    ASSERT_TRUE(StepUntil([&] { return ServerCount(testbed::kLifePotion) < nBeforeDrink; }));
    Shoot("autoplay-drinks");
    KUiAutoPlay::StartAuto();
    ASSERT_FALSE(KUiAutoPlay::IsRunning());
}

TEST_F(WholeGame, TheOptionsTheAutoPlayAndTheNotebookAreKeptForTheNextLogin)
{
    m_nStage = 10;
    ASSERT_NO_FATAL_FAILURE(Enter(kAccount, kPassword, "Người Chơi"));

    // ---- The game menu's options: the music quieter.
    Tap(ToolButton("Tool_Player_Option"));
    ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
    Tap(KUiESCDlg::GetSelf()->m_OptionsBtn);
    ASSERT_TRUE(StepUntil([] { return KUiOptions::GetIfVisible() != nullptr; }));
    KUiOptions& options = *KUiOptions::GetSelf();
    const int nMusic = options.m_ScrollBars[SCROLL_MUSIC].GetScrollPos();
    for (int i = 0; i < 3; ++i)
        UI::TapOn(&options.m_ScrollBars[SCROLL_MUSIC], "Music_PreBtn");
    const int nQuieter = options.m_ScrollBars[SCROLL_MUSIC].GetScrollPos();
    EXPECT_LT(nQuieter, nMusic);
    Shoot("options");
    UI::TapOn(&options, "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiOptions::GetIfVisible() == nullptr; }));

    // ---- The auto-play's settings, from the minimap: it drinks below 80 life.
    Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
    Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() != nullptr; }));
    Tap(KUiAutoPlay::GetSelf()->m_RecoverBtn);
    if (!KUiAutoPlay::GetSelf()->m_RecoverPad.m_LifeChecker.IsButtonChecked())
        Tap(KUiAutoPlay::GetSelf()->m_RecoverPad.m_LifeChecker);
    UI::TypeInto(&KUiAutoPlay::GetSelf()->m_RecoverPad, "LifeEdit1", "80");
    UI::TapOn(KUiAutoPlay::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() == nullptr; }));

    // ---- The task notebook, by its chat command: a personal note, saved.
    m_nStage = 17;
    UI::TypeInto(KUiPlayerBar::GetSelf(), "InputEdit", "/sotay");
    UI::TapOn(KUiPlayerBar::GetSelf(), "SendBtn");
    ASSERT_TRUE(StepUntil([] { return KUiTaskNote::GetIfVisible() != nullptr; }));
    Tap(KUiTaskNote::GetSelf()->m_BtnPersonal);
    UI::TypeInto(&KUiTaskNote::GetSelf()->m_PersonalPad, "Editor", kNote);
    // The note's box takes more than a line: the Enter that ends the typing stays in it.
    const std::string note = KUiTaskNote::GetSelf()->m_PersonalPad.m_Editor.GetText();
    EXPECT_TRUE(note.starts_with(Utf8ToTcvn3(kNote))) << note;
    Tap(KUiTaskNote::GetSelf()->m_PersonalPad.m_BtnSave);
    Shoot("notebook");
    Tap(KUiTaskNote::GetSelf()->m_BtnClose);
    ASSERT_TRUE(StepUntil([] { return KUiTaskNote::GetIfVisible() == nullptr; }));

    // ---- Out by the game menu, and in again: the settings, the auto-play's settings and the note are kept, and the
    // login window remembers the account.
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack());
    Tap(ToolButton("Tool_Player_Option"));
    ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
    Tap(KUiESCDlg::GetSelf()->m_OptionsBtn);
    ASSERT_TRUE(StepUntil([] { return KUiOptions::GetIfVisible() != nullptr; }));
    EXPECT_EQ(KUiOptions::GetSelf()->m_ScrollBars[SCROLL_MUSIC].GetScrollPos(), nQuieter);
    UI::TapOn(KUiOptions::GetSelf(), "CloseBtn");
    Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
    Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() != nullptr; }));
    Tap(KUiAutoPlay::GetSelf()->m_RecoverBtn);
    EXPECT_TRUE(KUiAutoPlay::GetSelf()->m_RecoverPad.m_LifeChecker.IsButtonChecked());
    EXPECT_EQ(KUiAutoPlay::GetSelf()->m_RecoverPad.m_LifeEdit[0].GetText(), "80");
    UI::TapOn(KUiAutoPlay::GetSelf(), "CloseBtn");
    UI::TypeInto(KUiPlayerBar::GetSelf(), "InputEdit", "/sotay");
    UI::TapOn(KUiPlayerBar::GetSelf(), "SendBtn");
    ASSERT_TRUE(StepUntil([] { return KUiTaskNote::GetIfVisible() != nullptr; }));
    Tap(KUiTaskNote::GetSelf()->m_BtnPersonal);
    EXPECT_EQ(KUiTaskNote::GetSelf()->m_PersonalPad.m_Editor.GetText(), note);
    Shoot("kept");
    Tap(KUiTaskNote::GetSelf()->m_BtnClose);

    // No file of the data folder holds the password, as typed or in an obvious encoding.
    Shutdown();
    ExpectNoPasswordIn(m_scratch.Writable(), kPassword);
}

TEST_F(WholeGame, TheShopkeeperSellsBuysAndRepairsAndKeepsTheStorageBoxUnderAPassword)
{
    m_nStage = 30;
    ASSERT_NO_FATAL_FAILURE(Enter("villager", "village-pass", "Khách Làng"));
    // Takings from the fields around the village.
    OnServer([this] {
        Hero().money = 5000;
        Hero().SendPurse();
    });
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 5000; }));
    Forget();

    // ---- The shopkeeper's shop: a potion bought, a stack sold, the armour repaired.
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kShopkeeperName, "Mua bán"));
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() && KUiItem::GetIfVisible(); }));
    KUiShop& shop = *KUiShop::GetSelf();
    const int nPotions = ServerCount(testbed::kLifePotion);
    for (int attempt = 0; attempt < 5 && !KUiTradeConfirm2::GetIfVisible(); ++attempt) {
        Pause(600);
        Tap(Cell(shop.m_ItemsBox, 0, 0));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        ASSERT_TRUE(StepUntil(
            [&] { return KUiTradeConfirm2::GetIfVisible() != nullptr || std::chrono::steady_clock::now() > until; }));
    }
    ASSERT_NE(KUiTradeConfirm2::GetIfVisible(), nullptr);
    UI::TypeInto(KUiTradeConfirm2::GetSelf(), "BuyNumber", "3");
    Shoot("shop-buy");
    Tap(KUiTradeConfirm2::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return ServerCount(testbed::kLifePotion) == nPotions + 3; }));
    const auto bought = Take<PLAYER_BUY_ITEM_COMMAND>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(int{bought[0].m_BuyIdx}, 0);
    EXPECT_EQ(int{bought[0].m_Count}, 3);

    Pause(600);
    Tap(Cell(Bag(), 0, 0));
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }));
    Shoot("shop-sell");
    const int nBeforeSale = ServerHero().money;
    const int nSalePrice = KUiTradeConfirm::GetSelf()->m_PriceInfo.nPrice;
    Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return ServerCount(testbed::kLifePotion) == 0; }));
    EXPECT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.money == nBeforeSale + nSalePrice; }))
        << "the sale pays what its dialog said, " << nSalePrice;
    const auto sold = AwaitSent<PLAYER_SELL_ITEM_COMMAND>();
    ASSERT_TRUE(sold);
    EXPECT_EQ(static_cast<uint32_t>(sold->m_ID), testbed::Hero::kPotionsId);

    Tap(shop.m_RepairBtn);
    const int nMoney = ServerHero().money;
    Pause(600);
    Tap(Cell(Bag(), 1, 0));
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }));
    Shoot("shop-repair");
    const int nRepairPrice = KUiTradeConfirm::GetSelf()->m_PriceInfo.nPrice;
    Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    ASSERT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.money < nMoney; }));
    EXPECT_EQ(ServerHero().money, nMoney - nRepairPrice) << "the repair costs what its dialog said";
    const KItem& armour = Item[ItemSet.SearchID(3)];
    EXPECT_TRUE(StepUntil([&] { return armour.m_nCurrentDur == armour.GetMaxDurability(); })) << "and mends it whole";
    const auto repaired = AwaitSent<ITEM_REPAIR>();
    ASSERT_TRUE(repaired);
    EXPECT_EQ(uint32_t{repaired->dwItemID}, 3u) << "the armour";
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return !KUiShop::GetIfVisible(); }));

    // ---- The storage box, and its password: set, locked, a wrong one refused and the right one taken.
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kShopkeeperName, "Rương chứa đồ"));
    ASSERT_TRUE(StepUntil([] { return KUiStoreBox::GetIfVisible() && KUiStoreBox::GetSelf()->m_bActived == 2; }));
    KUiStoreBox& box = *KUiStoreBox::GetSelf();
    Shoot("storage");
    Tap(box.m_PassBtn);
    ASSERT_TRUE(StepUntil([] { return UiCreatePass::GetIfVisible() != nullptr; }));
    UI::TypeInto(UiCreatePass::GetSelf(), "NewPass", "4242");
    UI::TypeInto(UiCreatePass::GetSelf(), "ReNewPass", "4242");
    Shoot("storage-new-password");
    Tap(UiCreatePass::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return box.m_bHavePass; }));
    Tap(box.m_BtnLock);
    ASSERT_TRUE(StepUntil([&] { return box.m_bLock; }));
    for (const char* typed : {"1111", "4242"}) {
        Tap(box.m_BtnLock);
        ASSERT_TRUE(StepUntil([] { return KUiBoxPass::GetIfVisible() != nullptr; }));
        for (const char* digit = typed; *digit; ++digit)
            Tap(KUiBoxPass::GetSelf()->m_NumBtn[*digit - '0']);
        if (std::string_view(typed) == "1111")
            Shoot("storage-password");
        Tap(KUiBoxPass::GetSelf()->m_OkBtn);
        if (std::string_view(typed) == "1111") {
            ASSERT_TRUE(StepUntil([] { return KUiBoxPass::GetIfVisible() == nullptr; }));
            Pause(1000);
            EXPECT_TRUE(box.m_bLock) << "a wrong password leaves the box locked";
        } else {
            EXPECT_TRUE(StepUntil([&] { return !box.m_bLock; }));
        }
    }
    std::vector<uint32_t> passwords;
    for (const WH_COMMAND_TOSERVER& command : Take<WH_COMMAND_TOSERVER>())
        passwords.push_back(uint32_t{command.uPassWord});
    EXPECT_EQ(passwords, std::vector<uint32_t>({4242, 0, 1111, 4242}));
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return !KUiStoreBox::GetIfVisible(); }));
}

TEST_F(WholeGame, TheSmithCraftsAndTheTailorChangesTheLookOfTheArmour)
{
    m_nStage = 36;
    ASSERT_NO_FATAL_FAILURE(Enter("crafter", "anvil-pass", "Khách Lò"));

    // ---- The smith's crafting window, straight from the arrival: a craft of the atlas page, whose two red potions
    // the starting bag holds.
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kSmithName, "Chế tạo"));
    ASSERT_TRUE(StepUntil([] { return KUiEnchase::GetIfVisible() != nullptr; }));
    KUiEnchase& crafting = *KUiEnchase::GetSelf();
    Tap(crafting.m_AtlasBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_AtlasPad.m_Box[0]); }));
    Shoot("crafting");
    Forget();
    Tap(crafting.m_AtlasPad.m_AtlasBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_AtlasPad.m_Box[0]); }));
    EXPECT_TRUE(StepUntil([this] { return !TakeId(c2s_startenchasing).empty(); }));
    // What it made is said in front of the window, and touched away.
    EXPECT_TRUE(StepUntil([&] { return ReadsOnTop(crafting, "Chế tạo được Bùa Về Làng."_tcvn); }));
    Shoot("crafted");
    EXPECT_TRUE(PutAwayTalkBox());
    Tap(crafting.m_Close);
    ASSERT_TRUE(StepUntil([] { return !KUiEnchase::GetSelf(); }));
    // The bag, which the crafting window opened beside it, stays.
    UI::TapOn(KUiItem::GetIfVisible(), "CloseBtn");

    // ---- The tailor's appearance change: the bag's armour is picked, its first look chosen and sent.
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kTailorName, "Đổi áo giáp"));
    ASSERT_TRUE(StepUntil([] { return KUiItemChangeRes::GetIfVisible() != nullptr; }));
    KUiItemChangeRes& changer = *KUiItemChangeRes::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return changer.GetPreviewTexture() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(TapUntil(changer.m_ItemBox, [&] { return changer.IsPickerOpen(); }));
    ASSERT_EQ(changer.GetCandidates().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(TapUntil(changer.m_CandBox[0], [&] { return changer.GetPendingCandidate() == 0; }));
    ASSERT_TRUE(StepUntil([] { return KUiButtonDesc::GetIfVisible() && KUiButtonDesc::GetSelf()->IsVisible(); }));
    Tap(KUiButtonDesc::GetSelf()->m_pDescBtn[KUiButtonDesc::kMain]);
    EXPECT_EQ(changer.GetChosenCell(), (tagPOINT{1, 0}));
    Tap(*changer.m_ResList.FindLabelBtn(1));
    Shoot("appearance");
    TakeId(c2s_send3dword);
    Tap(changer.m_Done);
    std::vector<Bytes> looks;
    ASSERT_TRUE(StepUntil([&] { return !(looks = TakeId(c2s_send3dword)).empty(); }));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(int{looks[0].at(1)}, 13) << "an appearance change";
    ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.look.armor == 1; }));
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().Body().m_ArmorType == 1; }));
    Shoot("appearance-worn");
    Tap(ToolButton("Wardrobe"));
    ASSERT_TRUE(StepUntil([] { return KUiItemChangeRes::GetSelf() == nullptr; }));
    if (KUiItem::GetIfVisible())
        UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
}

TEST_F(WholeGame, TheErrandGiverTakesTheTuskThroughTheGiveWindowAndGivesThePrizeChosen)
{
    m_nStage = 40;
    ASSERT_NO_FATAL_FAILURE(Enter("errander", "errand-pass", "Khách Việc"));

    // ---- The errand giver's errand: taken, the tusk handed in through the give window, and a prize chosen.
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kErrandGiverName, "Nhận nhiệm vụ"));
    ASSERT_TRUE(
        StepUntil([&] { return OnServer([&] { return m_servers.world.Errands().ErrandOf(Hero().id).bHeld; }); }));
    // A tusk from the boars of the meadow.
    OnServer([this] {
        const testbed::Possession tusk{.id = 951, .type = testbed::kBoarTusk, .x = 0, .y = 5};
        Hero().things.push_back(tusk);
        Hero().SendThing(tusk);
    });
    ASSERT_TRUE(StepUntil([] { return ItemSet.SearchID(951) > 0; }));
    ASSERT_NO_FATAL_FAILURE(Ask(testbed::kErrandGiverName, "Giao nanh heo"));
    ASSERT_TRUE(StepUntil([] { return UiGive::GetIfVisible() && KUiItem::GetIfVisible(); }));
    Pause(600);
    DoubleTap(Cell(Bag(), 0, 5));
    // The sample's errand giver takes what is used while his window shows.
    ASSERT_TRUE(StepUntil(
        [&] { return OnServer([&] { return m_servers.world.Errands().ErrandOf(Hero().id).offered == 951; }); }));
    Shoot("errand-give");
    Take<PLAYER_SELECTUI_COMMAND>();
    Tap(UiGive::GetSelf()->m_OkBtn);
    const auto handed = AwaitSent<PLAYER_SELECTUI_COMMAND>();
    ASSERT_TRUE(handed);
    EXPECT_EQ(int{handed->nSelectIndex}, 0);
    EXPECT_EQ(int{handed->bPutItem}, 1);
    ASSERT_TRUE(StepUntil([] { return UiShowPrize::GetIfVisible() != nullptr; }));
    EXPECT_EQ(ItemSet.SearchID(951), 0) << "the tusk is gone";
    Shoot("errand-prize");
    const int nBeforePrize = ServerHero().money;
    Tap(UiShowPrize::GetSelf()->m_BtnReward[0]);
    ASSERT_TRUE(
        ServerSees([&](const testbed::Hero& hero) { return hero.money == nBeforePrize + testbed::kErrandPrizeMoney; }));
    EXPECT_EQ(OnServer([&] { return m_servers.world.Errands().ErrandOf(Hero().id).done; }), 1);
    const auto prize = Take<PLAYER_SELECTUI_COMMAND>();
    ASSERT_EQ(prize.size(), 1u);
    EXPECT_EQ(int{prize[0].nSelectIndex}, 0);
}

TEST_F(WholeGame, TheCompanionTheTasksTheHandbookAndTheGames)
{
    m_nStage = 60;
    ASSERT_NO_FATAL_FAILURE(Enter("gamer", "games-pass", "Kẻ Chơi"));

    // ---- The companion, from the tools bar: the server sends the list.
    Forget();
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] { return KUiCompanion::GetIfVisible() && s_nCpUiState == cpn_ui_ready; }));
    EXPECT_FALSE(TakeId(c2s_companioncmd).empty());
    Shoot("companion");
    // Summoned, the first of the list comes into the world beside the player, and recalled it goes.
    ASSERT_TRUE(StepUntil([] { return s_nCpSel == 0 && s_Cp[0].Brief.byState == cpn_state_rest; }));
    Tap(KUiCompanion::GetSelf()->ActionButton(0));
    ASSERT_TRUE(StepUntil([] { return s_Cp[0].Brief.byState == cpn_state_summon; }));
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] { return KUiCompanion::GetIfVisible() == nullptr; }));
    const uint32_t companionId =
        OnServer([&] { return m_servers.world.Followers().empty() ? 0u : m_servers.world.Followers().front().id; });
    ASSERT_NE(companionId, 0u);
    const auto companionShown = [companionId] {
        const int nIdx = NpcSet.SearchID(companionId);
        return nIdx != 0 && Npc[nIdx].IsInWorld();
    };
    ASSERT_TRUE(StepUntil(companionShown));
    StepFor(std::chrono::seconds(1));
    Shoot("companion-beside");
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] { return KUiCompanion::GetIfVisible() && s_nCpUiState == cpn_ui_ready; }));
    ASSERT_TRUE(StepUntil([] { return s_nCpSel == 0 && s_Cp[0].Brief.byState == cpn_state_summon; }));
    Tap(KUiCompanion::GetSelf()->ActionButton(1));
    ASSERT_TRUE(StepUntil([&] { return !companionShown(); }));
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] { return KUiCompanion::GetIfVisible() == nullptr; }));

    // ---- The task guide from the minimap, the daily activities and the rules from the tools bar.
    Tap(KUiMiniMap::GetSelf()->m_TaskGuideBtn);
    ASSERT_TRUE(StepUntil([] { return UiTask::GetIfVisible() != nullptr; }));
    Shoot("task-guide");
    UI::TapOn(UiTask::GetSelf(), "BtnClose");
    ASSERT_TRUE(StepUntil([] { return UiTask::GetIfVisible() == nullptr; }));
    Tap(ToolButton("Tool_Player_Activity"));
    ASSERT_TRUE(StepUntil([] { return KUiActivityDaily::GetIfVisible() != nullptr; }));
    EXPECT_GT(KUiActivityDaily::GetSelf()->m_ActivityList.GetMsgCount(), 0);
    Shoot("activities");
    UI::TapOn(KUiActivityDaily::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiActivityDaily::GetIfVisible() == nullptr; }));
    Tap(ToolButton("Tool_Player_Rules"));
    ASSERT_TRUE(StepUntil([] { return KUiRules::GetIfVisible() != nullptr; }));
    EXPECT_GT(KUiRules::GetSelf()->m_RulesList.GetMsgCount(), 0);
    Shoot("rules");
    UI::TapOn(KUiRules::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiRules::GetIfVisible() == nullptr; }));

    // ---- The handbook, which the elder keeps.
    const std::string elder = "Trưởng Làng"_tcvn;
    ASSERT_NO_FATAL_FAILURE(Ask(elder, "Xem cẩm nang"));
    ASSERT_TRUE(StepUntil([] { return UiCamNangHK::GetIfVisible() != nullptr; }));
    const auto chosen = Take<PLAYER_SELECTUI_COMMAND>();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(int{chosen[0].nSelectIndex}, 2);
    Shoot("handbook");
    UI::TapOn(UiCamNangHK::GetSelf(), "BtnClose");
    ASSERT_TRUE(StepUntil([] { return UiCamNangHK::GetIfVisible() == nullptr; }));

    // ---- Each game that the elder offers in the village.
    struct Game {
        const char* answer;
        const char* stage;
        std::function<KWndWindow*()> shown;
        const char* close;
    };
    const Game games[] = {
        {"Vòng quay may mắn", "lucky-wheel", [] { return KUiLuckyGamb::GetIfVisible(); }, "btnClose"},
        {"Lật bài tìm báu vật", "treasure", [] { return KUiTreasure::GetIfVisible(); }, "btn_close"},
        {"Bảo rương thần bí", "mystery-box", [] { return VUiMysBox::GetIfVisible(); }, "btnClose"},
        {"Xúc xắc", "bottle-game", [] { return VBottleGame::GetIfVisible(); }, "CloseBtn"},
        {"Oẳn tù tì", "duel", [] { return VUiRPS::GetIfVisible(); }, "btnClose"},
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.stage);
        ASSERT_NO_FATAL_FAILURE(Ask(elder, "Chơi trò chơi"));
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() == nullptr; }));
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(game.answer));
        ASSERT_GE(nAnswer, 0);
        Take<PLAYER_SELECTUI_COMMAND>();
        Pause(300);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
        ASSERT_TRUE(StepUntil([&] { return game.shown() != nullptr; }));
        const auto taken = Take<PLAYER_SELECTUI_COMMAND>();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(int{taken[0].nSelectIndex}, nAnswer);
        Shoot(game.stage);
        UI::TapOn(game.shown(), game.close);
        ASSERT_TRUE(StepUntil([&] { return game.shown() == nullptr; }));
    }
}

} // namespace
