// What a newcomer sees over the heads of the world's people: every name apart from the others where he arrives, in the
// village and in the city, and the people of both clear of the HUD's sticks, so that a tap on one talks to him; and
// that the choice of the options window is the one the world keeps, also after another start of the game.
#include "base/text/CodePage.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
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

/// Where the names of the townsfolk lie where a newcomer stands: each pair that overlaps, by their texts.
class NamesApart : public ClientFixture {
protected:
    template <class Action>
    auto OnServer(Action action)
    {
        return m_servers.login.game.Link().Locked(action);
    }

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

    /// Waits until the last paint shows the player's name and every one of the names of this map over a head, and none
    /// of that one.
    bool ShowsTheFolkOf(int nMapId, int nOtherMapId)
    {
        const std::set<std::string> here = NamesOn(nMapId);
        std::set<std::string> gone;
        std::ranges::set_difference(NamesOn(nOtherMapId), here, std::inserter(gone, gone.end()));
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

    /// Each pair of labels of the last paint whose boxes share some area, as "first" over "second", joined. The lines
    /// of one owner are laid out together, one font size apart, and are not compared.
    static std::string Overlaps()
    {
        const auto labels = g_W9Client->GetWorldText().GetShownLabels();
        std::vector<std::string> found;
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i].nOwner == labels[j].nOwner)
                    continue;
                const host::Rect common = labels[i].area.Intersection(labels[j].area);
                if (common.width > 0 && common.height > 0)
                    found.push_back(
                        fmt::format("\"{}\" over \"{}\"", Tcvn3ToUtf8(labels[i].text), Tcvn3ToUtf8(labels[j].text)));
            }
        }
        return fmt::format("{}", fmt::join(found, "; "));
    }

    /// The names of the people of the map whose figure, from the feet to the head, lies where a tap takes a stick of
    /// the HUD, joined.
    std::string UnderTheSticks(int nMapId)
    {
        const auto people = OnServer([&] {
            std::vector<testbed::Creature> found;
            for (const testbed::Creature& npc : m_servers.world.Creatures()) {
                if (npc.mapId == nMapId && npc.kind == testbed::kTalkerKind)
                    found.push_back(npc);
            }
            return found;
        });
        std::vector<std::string> hidden;
        for (const testbed::Creature& npc : people) {
            const auto shown = ClientSpot(npc.id);
            if (!shown)
                continue;
            // A figure stands some 150 map pixels high: its legs, its chest and its head.
            const bool bUnder = std::ranges::any_of(std::array{20, 80, 140}, [&](int up) {
                const host::Vec2 point = TouchOn({shown->x, shown->y - up});
                return KUiSkillControl::IsTouchOnMoveJoystick(point) || KUiSkillControl::IsTouchOnSkillJoystick(point);
            });
            if (bUnder)
                hidden.push_back(Tcvn3ToUtf8(npc.name));
        }
        return fmt::format("{}", fmt::join(hidden, ", "));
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

TEST_F(NamesApart, NoTwoNamesMeetWhereANewcomerArrives)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("apart", "secret", "Người Mới"));
    ASSERT_TRUE(NpcSet.CheckShowName());

    ASSERT_TRUE(ShowsTheFolkOf(testbed::kVillage.id, testbed::kCity.id));
    // The ground around comes a moment later.
    StepFor(std::chrono::seconds(1));
    SaveScreenshot("names-village-arrival");
    EXPECT_EQ(Overlaps(), "") << "in the village";
    EXPECT_EQ(UnderTheSticks(testbed::kVillage.id), "");

    ASSERT_NO_FATAL_FAILURE(RideToTheCity());
    ASSERT_TRUE(ShowsTheFolkOf(testbed::kCity.id, testbed::kVillage.id));
    StepFor(std::chrono::seconds(1));
    SaveScreenshot("names-city-arrival");
    EXPECT_EQ(Overlaps(), "") << "in the city";
    EXPECT_EQ(UnderTheSticks(testbed::kCity.id), "");
}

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
