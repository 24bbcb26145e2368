// What a newcomer sees over the heads of the world's people: every name apart from the others where he arrives, in the
// village, on the battlefield and in the city, at three screen sizes, and the names and figures of the people there
// clear of every window that the game shows by itself and of the HUD's sticks, so that he reads them and a tap on one
// talks to him; and that the choice of the options window is the one the world keeps, also after another start of the
// game.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/companion/CompanionCache.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiNotify.h"
#include "widgets/control/KWndImage.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/window/KWndWindow.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <functional>
#include <gmock/gmock.h>
#include <set>

namespace {

using UI = FrontEndFixture;

constexpr int kNamesToggle = 4; ///< checked hides the names

class NamesOverHeads : public ClientFixture {
protected:
    static bool InWorld() { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }

    static bool OptionShowsNames() { return !KUiOptions::GetSelf()->m_HideOptionBtn[kNamesToggle].IsButtonChecked(); }

    static int StoredShowName()
    {
        KIniFile* pFile = g_UiBase.GetPrivateSettingFile();
        const int nValue = pFile ? pFile->GetInteger("Player", "ShowName", -1) : -2;
        g_UiBase.ClosePrivateSettingFile(false);
        return nValue;
    }

    void LogInAgain()
    {
        Shutdown();
        Launch();
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
        UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
        ASSERT_TRUE(StepUntil(InWorld));
        StepFor(std::chrono::seconds(1));
    }
};

/// Where the names and the figures of the people lie where a newcomer arrives, in the towns and on the battlefield, at
/// a screen size: each pair of names that overlaps, and each name or figure that a window or a stick of the HUD hides.
class NamesApart : public ClientFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    NamesApart() : ClientFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    /// The names that the server gives the creatures of the map.
    std::set<std::string> NamesOn(int nMapId)
    {
        return OnServer([&] {
            std::set<std::string> names;
            for (const testbed::Creature& npc : m_servers.world.Creatures()) {
                if (npc.mapId == nMapId)
                    names.insert(npc.name);
            }
            return names;
        });
    }

    /// The people of the map who stand and talk, not the beasts that roam.
    std::vector<testbed::Creature> PeopleOn(int nMapId)
    {
        return OnServer([&] {
            std::vector<testbed::Creature> found;
            for (const testbed::Creature& npc : m_servers.world.Creatures()) {
                if (npc.mapId == nMapId && npc.kind == testbed::kTalkerKind)
                    found.push_back(npc);
            }
            return found;
        });
    }

    /// Waits until the last paint shows the player's name and every one of the names of this map over a head, and none
    /// of the others.
    bool ShowsTheFolkOf(int nMapId, std::initializer_list<int> otherMaps)
    {
        std::set<std::string> here;
        for (const testbed::Creature& npc : PeopleOn(nMapId))
            here.insert(npc.name);
        std::set<std::string> gone;
        for (const int nOther : otherMaps)
            std::ranges::set_difference(NamesOn(nOther), here, std::inserter(gone, gone.end()));
        return StepUntil([&] {
            std::set<std::string> shown;
            bool bOwnName = false;
            for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
                shown.emplace(label.text);
                bOwnName |= label.nOwner == LocalPlayer().m_nIndex;
            }
            return bOwnName && std::ranges::includes(shown, here) &&
                   std::ranges::none_of(gone, [&](const std::string& name) { return shown.contains(name); });
        });
    }

    /// Each pair of the labels of the people of the map, of the player and of the companions who follow players, in
    /// the last paint, whose boxes share some area, as "first" over "second", joined. The lines of one owner are laid
    /// out together, one font size apart, and are not compared; the beasts roam, and meet whom they meet.
    std::string Overlaps(int nMapId)
    {
        std::set<std::string> people;
        for (const testbed::Creature& npc : PeopleOn(nMapId))
            people.insert(npc.name);
        std::vector<WorldText::ShownLabel> labels;
        for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
            const bool bCompanion = label.nOwner > 0 && Npc[label.nOwner].m_Kind == kind_partner;
            if (label.nOwner == LocalPlayer().m_nIndex || bCompanion || people.contains(std::string(label.text)))
                labels.push_back(label);
        }
        std::vector<std::string> found;
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i].nOwner == labels[j].nOwner)
                    continue;
                if (Meet(labels[i].area, labels[j].area))
                    found.push_back(
                        fmt::format("\"{}\" over \"{}\"", Tcvn3ToUtf8(labels[i].text), Tcvn3ToUtf8(labels[j].text)));
            }
        }
        return fmt::format("{}", fmt::join(found, "; "));
    }

    static bool Meet(const host::Rect& a, const host::Rect& b)
    {
        const host::Rect common = a.Intersection(b);
        return common.width > 0 && common.height > 0;
    }

    /// What the windows that the game shows by itself once the player is in the world draw over it: the HUD's bars and
    /// buttons, the chat's tabs and lines, the minimap, the battle panel. A window with a picture covers its box; one
    /// without, such as a bar that only holds buttons, covers what its windows cover, and a frame that is only there
    /// for its windows (a dummy) nothing while they are hidden.
    static std::vector<const KWndWindow*> ShownWindows()
    {
        std::vector<const KWndWindow*> found;
        const std::function<void(const host::Node&)> walk = [&](const host::Node& node) {
            for (const host::Node* pChild : node.GetChildren()) {
                if (!pChild->IsVisible())
                    continue;
                const auto* pWnd = dynamic_cast<const KWndWindow*>(pChild);
                const auto* pImage = dynamic_cast<const KWndImage*>(pChild);
                const size_t nBefore = found.size();
                if (!pImage || pImage->GetImageName().empty())
                    walk(*pChild);
                if (pWnd && found.size() == nBefore && !pWnd->HasStyle(WND_S_DUMMY))
                    found.push_back(pWnd);
            }
        };
        walk(Scene());
        return found;
    }

    /// A window by its section and the scheme file of the outermost window that holds it.
    static std::string Describe(const KWndWindow& wnd)
    {
        const host::Node* pOuter = &wnd;
        for (const host::Node* up = wnd.GetParent(); up; up = up->GetParent()) {
            if (dynamic_cast<const KWndWindow*>(up))
                pOuter = up;
        }
        return fmt::format("{} of {}", wnd.m_szWndName, pOuter->GetName());
    }

    /// Each name or figure of the people of the map that a window of the game or a stick of the HUD hides, as "name
    /// under window", joined.
    std::string UnderTheHud(int nMapId)
    {
        std::vector<std::pair<std::string, host::Rect>> shown; // what a player must see, and where
        const std::vector<testbed::Creature> people = PeopleOn(nMapId);
        std::set<std::string> names;
        for (const testbed::Creature& npc : people)
            names.insert(npc.name);
        for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
            if (names.contains(std::string(label.text)))
                shown.emplace_back(Tcvn3ToUtf8(label.text), label.area);
        }
        std::vector<std::string> hidden;
        for (const testbed::Creature& npc : people) {
            const auto at = ClientSpot(npc.id);
            if (!at)
                continue;
            // A figure stands some 150 map pixels high, the ground being drawn at half height, and 40 wide.
            const host::Vec2 feet = TouchOn({at->x - 20, at->y});
            const host::Vec2 head = TouchOn({at->x + 20, at->y - 150});
            const std::string name = Tcvn3ToUtf8(npc.name);
            shown.emplace_back(fmt::format("{}'s figure", name),
                               host::Rect(std::min(feet.x, head.x), std::min(feet.y, head.y), std::abs(head.x - feet.x),
                                          std::abs(head.y - feet.y)));
            // A tap on him must talk to him, not take a stick: its legs, its chest and its head.
            const bool bUnderStick = std::ranges::any_of(std::array{20, 80, 140}, [&](int up) {
                const host::Vec2 point = TouchOn({at->x, at->y - up});
                return KUiSkillControl::IsTouchOnMoveJoystick(point) || KUiSkillControl::IsTouchOnSkillJoystick(point);
            });
            if (bUnderStick)
                hidden.push_back(fmt::format("{}'s figure under a stick", name));
        }
        for (const KWndWindow* pWnd : ShownWindows()) {
            const host::Rect box = WindowBox(*pWnd);
            for (const auto& [what, area] : shown) {
                if (Meet(area, box))
                    hidden.push_back(fmt::format("{} under {}", what, Describe(*pWnd)));
            }
        }
        return fmt::format("{}", fmt::join(hidden, "; "));
    }

    /// Each place where a beast whose ground lies on the screen, as the client shows it, would hide under a window or
    /// a stick of the HUD, or have its name on the name of one of the people or of the player, while it roams as far
    /// as it roams from its home: "name under window" or "name over name", joined. A newcomer must find them and tap
    /// them wherever they roam while he stands where he arrived.
    std::string BeastsUnderTheHud(int nMapId)
    {
        const auto beasts = OnServer([&] {
            std::vector<testbed::Creature> found;
            for (const testbed::Creature& npc : m_servers.world.Creatures()) {
                if (npc.mapId == nMapId && npc.kind == testbed::kMonsterKind)
                    found.push_back(npc);
            }
            return found;
        });
        std::set<std::string> people;
        for (const testbed::Creature& npc : PeopleOn(nMapId))
            people.insert(npc.name);
        const std::vector<WorldText::ShownLabel> labels = g_W9Client->GetWorldText().GetShownLabels();
        std::vector<WorldText::ShownLabel> others;
        for (const WorldText::ShownLabel& label : labels) {
            if (label.nOwner == LocalPlayer().m_nIndex || people.contains(std::string(label.text)))
                others.push_back(label);
        }
        const std::vector<const KWndWindow*> windows = ShownWindows();
        const host::Rect screen(0, 0, static_cast<float>(SceneDesignSize().width),
                                static_cast<float>(SceneDesignSize().height));
        std::set<std::string> hidden;
        for (const testbed::Creature& beast : beasts) {
            const auto at = ClientSpot(beast.id);
            const int nIndex = NpcSet.SearchID(beast.id);
            if (!at || nIndex <= 0)
                continue;
            const auto nameLabel = std::ranges::find(labels, nIndex, &WorldText::ShownLabel::nOwner);
            const host::Vec2 now = TouchOn(*at);
            const std::string name = Tcvn3ToUtf8(beast.name);
            for (const int dx : {-testbed::kRoamReach, 0, testbed::kRoamReach}) {
                for (const int dy : {-testbed::kRoamReach, 0, testbed::kRoamReach}) {
                    const testbed::Spot spot{beast.home.x + dx, beast.home.y + dy};
                    // A beast stands some 60 map pixels high and 60 wide.
                    const host::Vec2 feet = TouchOn({spot.x - 30, spot.y});
                    const host::Vec2 head = TouchOn({spot.x + 30, spot.y - 60});
                    const host::Rect figure(std::min(feet.x, head.x), std::min(feet.y, head.y),
                                            std::abs(head.x - feet.x), std::abs(head.y - feet.y));
                    if (!Meet(figure, screen))
                        continue;
                    const host::Vec2 point = TouchOn({spot.x, spot.y - 30});
                    if (KUiSkillControl::IsTouchOnMoveJoystick(point) || KUiSkillControl::IsTouchOnSkillJoystick(point))
                        hidden.insert(fmt::format("{} under a stick", name));
                    std::vector<std::pair<std::string, host::Rect>> shown{{name, figure}};
                    if (nameLabel != labels.end()) {
                        const host::Vec2 moved = TouchOn(spot) - now;
                        host::Rect area = nameLabel->area;
                        area.x += moved.x;
                        area.y += moved.y;
                        shown.emplace_back(fmt::format("{}'s name", name), area);
                        for (const WorldText::ShownLabel& other : others) {
                            if (Meet(area, other.area))
                                hidden.insert(fmt::format("{} over {}", name, Tcvn3ToUtf8(other.text)));
                        }
                    }
                    for (const KWndWindow* pWnd : windows) {
                        for (const auto& [what, area] : shown) {
                            if (Meet(area, WindowBox(*pWnd)))
                                hidden.insert(fmt::format("{} under {}", what, Describe(*pWnd)));
                        }
                    }
                }
            }
        }
        return fmt::format("{}", fmt::join(hidden, "; "));
    }

    /// Checks what the newcomer sees where he arrives, and leaves a picture of it.
    void LooksAroundOn(const testbed::SampleMap& map, std::initializer_list<int> otherMaps)
    {
        ASSERT_TRUE(ShowsTheFolkOf(map.id, otherMaps)) << map.path;
        // The ground around comes a moment later.
        StepFor(std::chrono::seconds(1));
        SaveScreenshot(fmt::format("names-{}-arrival-{}x{}", map.path, GetParam().width, GetParam().height));
        EXPECT_EQ(Overlaps(map.id), "") << "in the " << map.path;
        EXPECT_EQ(UnderTheHud(map.id), "") << "in the " << map.path;
        EXPECT_EQ(BeastsUnderTheHud(map.id), "") << "in the " << map.path;
    }

    /// The elder of the map, who shows the way to the forest and back.
    uint32_t ElderOf(int nMapId)
    {
        return OnServer([&] { return m_servers.world.ElderOf(nMapId); });
    }

    void RideToTheCity()
    {
        const uint32_t carter = OnServer([this] {
            return std::ranges::find_if(m_servers.world.Creatures(),
                                        [](const testbed::Creature& npc) {
                                            return npc.name == testbed::kCarterName &&
                                                   npc.mapId == testbed::kVillage.id;
                                        })
                ->id;
        });
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(carter, "Nơi đã đến"));
        const auto city = [] { return ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(testbed::kCity.name)); };
        ASSERT_TRUE(StepUntil([&] { return ShownDialogue::GetIfVisible() && city() >= 0; }));
        Tap(*ShownDialogue::Answers().FindLabelBtn(city()));
        ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == testbed::kCity.id; }));
    }
};

TEST_P(NamesApart, NoTwoNamesMeetWhereANewcomerArrives)
{
    using testbed::kCity, testbed::kForest, testbed::kVillage;
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("apart", "secret", "Người Mới"));
    ASSERT_TRUE(NpcSet.CheckShowName());
    ASSERT_NO_FATAL_FAILURE(LooksAroundOn(kVillage, {kCity.id, kForest.id}));
    // A notice waits: the button that opens the notices shows, clear of the people too.
    const std::string role = m_servers.login.accounts.Roles("apart").at(0).Name;
    OnServer([&] { m_servers.world.GainLevel(*m_servers.world.FindHero(role)); });
    ASSERT_TRUE(StepUntil([this] { return KUiNotify::GetNotifyCount() > 0 && HudButton("Notify") != nullptr; }));
    StepFor(std::chrono::seconds(1));
    SaveScreenshot(fmt::format("names-village-notices-{}x{}", GetParam().width, GetParam().height));
    EXPECT_EQ(UnderTheHud(kVillage.id), "") << "with a notice waiting";
    // Nor does a button of the bars lie on a text of another window of the HUD, such as the name of the one to talk to
    // under the talk button.
    std::vector<const KWndWindow*> topLevel;
    for (const host::Node* pNode : KUiPlayerBar::GetSelf()->GetParent()->GetChildren()) {
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode); pWnd && pWnd->IsVisible())
            topLevel.push_back(pWnd);
    }
    for (const KWndToolBar* pBar :
         std::initializer_list<const KWndToolBar*>{KUiToolsControlBar::GetSelf(), KUiHeaderControlBar::GetSelf()}) {
        for (const KWndToolBar::KButtonInfo& button : pBar->GetButtons()) {
            if (!button.m_pButton->IsVisible())
                continue;
            const host::Rect box = WindowBox(*button.m_pButton);
            for (const KWndWindow* pWnd : topLevel) {
                if (pWnd == pBar)
                    continue;
                for (const DrawnText& text : FindDrawnTexts(*pWnd))
                    EXPECT_FALSE(Meet(box, text.rect))
                        << button.szTitle << " lies on \"" << text.text << "\" of " << Describe(*pWnd);
            }
        }
    }

    // On the battlefield the battle's news brings its panel, which stays while he is there.
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(ElderOf(kVillage.id), "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == kForest.id && UiBattleAchieve::GetIfVisible(); }));
    ASSERT_NO_FATAL_FAILURE(LooksAroundOn(kForest, {kVillage.id, kCity.id}));

    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(ElderOf(kForest.id), "Về Làng Tre"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == kVillage.id; }));
    ASSERT_NO_FATAL_FAILURE(RideToTheCity());
    ASSERT_NO_FATAL_FAILURE(LooksAroundOn(kCity, {kVillage.id, kForest.id}));
}

// Where he arrives the townsfolk stand close: the companion that he summons there stands where the lines over its
// head, its name and whose it is, print clear of theirs.
TEST_P(NamesApart, ACompanionSummonedWhereANewcomerArrivesStandsWhereItsLinesMeetNobodys)
{
    using testbed::kCity, testbed::kForest, testbed::kVillage;
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("follow", "secret", "Kẻ Chơi"));
    ASSERT_TRUE(ShowsTheFolkOf(kVillage.id, {kCity.id, kForest.id}));
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] {
        return KUiCompanion::GetIfVisible() && s_nCpUiState == cpn_ui_ready && s_nCpSel == 0 &&
               s_Cp[0].Brief.byState == cpn_state_rest;
    }));
    Tap(KUiCompanion::GetSelf()->ActionButton(0));
    ASSERT_TRUE(StepUntil([] { return s_Cp[0].Brief.byState == cpn_state_summon; }));
    Tap(ToolButton("Tool_Player_Companion"));
    ASSERT_TRUE(StepUntil([] { return KUiCompanion::GetIfVisible() == nullptr; }));
    ASSERT_TRUE(StepUntil([] {
        const auto labels = g_W9Client->GetWorldText().GetShownLabels();
        return std::ranges::count_if(labels, [](const WorldText::ShownLabel& label) {
                   return label.nOwner > 0 && Npc[label.nOwner].m_Kind == kind_partner;
               }) >= 2;
    })) << "the companion's name and its owner's line";
    StepFor(std::chrono::seconds(1));
    SaveScreenshot(fmt::format("names-village-companion-{}x{}", GetParam().width, GetParam().height));
    EXPECT_EQ(Overlaps(kVillage.id), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, NamesApart,
                         ::testing::Values(host::Size(1024, 600), host::Size(1280, 720), host::Size(1600, 900)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

TEST_F(NamesOverHeads, ShowByDefaultAndKeepThePlayersChoice)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("names", "secret", "Tên Hiện"));
    StepFor(std::chrono::seconds(1));
    EXPECT_TRUE(OptionShowsNames());
    EXPECT_TRUE(NpcSet.CheckShowName());
    EXPECT_EQ(StoredShowName(), 1);
    SaveScreenshot("names-default");

    LogInAgain();
    EXPECT_TRUE(OptionShowsNames());
    EXPECT_TRUE(NpcSet.CheckShowName());

    // The player hides them; the next start keeps his choice, in the window and in the world.
    ASSERT_NE(KUiOptions::OpenWindow(true), nullptr);
    Tap(KUiOptions::GetSelf()->m_HideOptionBtn[kNamesToggle]);
    EXPECT_FALSE(OptionShowsNames());
    EXPECT_FALSE(NpcSet.CheckShowName());
    SaveScreenshot("names-hidden-option");
    Tap(KUiOptions::GetSelf()->m_CloseBtn);
    ASSERT_EQ(KUiOptions::GetIfVisible(), nullptr);

    LogInAgain();
    EXPECT_FALSE(OptionShowsNames());
    EXPECT_FALSE(NpcSet.CheckShowName());
    EXPECT_EQ(StoredShowName(), 0);
    SaveScreenshot("names-hidden-again");
}

} // namespace
