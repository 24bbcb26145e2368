// Errands on the settings that a new player finds: in the city the runner takes the city's errand; one who still holds
// the village's errand is taken there by his travel charm, and without a charm is told why the errands stop. Each stage
// leaves a picture.
#include "base/text/CodePage.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;

class ErrandDefaultsRoad : public ClientFixture {
protected:
    ErrandDefaultsRoad() : ClientFixture(1600, 900) {}

    testbed::Hero& Me() { return *m_servers.world.FindHero(m_roleName); }
    uint32_t IdOnMap(const std::string& name, int nMapId)
    {
        return OnServer([&] {
            return std::ranges::find_if(
                       m_servers.world.Creatures(),
                       [&](const testbed::Creature& npc) { return npc.name == name && npc.mapId == nMapId; })
                ->id;
        });
    }
    testbed::SampleErrands::Errand Errand()
    {
        return OnServer([this] { return m_servers.world.Errands().ErrandOf(Me().id); });
    }
    bool OnMap(int nMapId)
    {
        return StepUntil(
            [&] { return OnServer([&] { return Me().mapId; }) == nMapId && SubWorld.m_SubWorldID == nMapId; });
    }

    void EnterAsNewcomer(std::string_view account, std::string_view role)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, "errands", role));
        m_roleName = m_servers.login.accounts.Roles(std::string(account)).at(0).Name;
    }
    /// The village's carter takes the player to the city.
    void RideToTheCity()
    {
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(IdOnMap(testbed::kCarterName, testbed::kVillage.id), "Nơi đã đến"));
        ASSERT_TRUE(StepUntil([] {
            return ShownDialogue::GetIfVisible() && ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Lâm An")) >= 0;
        }));
        Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Lâm An"))));
        ASSERT_TRUE(OnMap(testbed::kCity.id));
    }
    /// Opens the window from the minimap, switches the errands on and nothing else, (re)starts it and puts it away.
    void StartErrandsOnDefaults()
    {
        Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
        Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
        ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
        KUiAutoPlay& wnd = *KUiAutoPlay::GetIfVisible();
        // Stopped first when it runs.
        if (KUiAutoPlay::IsRunning())
            Tap(wnd.m_StartBtn);
        Tap(wnd.m_OtherBtn);
        ASSERT_FALSE(wnd.m_OtherPad.m_DTChecker.IsButtonChecked()) << "off at first";
        Tap(wnd.m_OtherPad.m_DTChecker);
        ASSERT_TRUE(wnd.m_OtherPad.m_DTChecker.IsButtonChecked());
        Shoot("errands-on");
        Tap(wnd.m_StartBtn);
        Tap(wnd.m_Close);
        ASSERT_TRUE(KUiAutoPlay::IsRunning());
    }
    static bool ChatShows(std::string_view utf8)
    {
        const KUiMsgCentrePad* pPad = KUiMsgCentrePad::GetSelf();
        const std::string wanted = Utf8ToTcvn3(utf8);
        for (int i = 0; pPad && i < pPad->m_ChatRoom.GetMsgCount(); ++i) {
            if (pPad->m_ChatRoom.GetOneMessage(i, true).value_or("").find(wanted) != std::string::npos)
                return true;
        }
        return false;
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1500ms);
        SaveScreenshot(fmt::format("e2e-errand-defaults-{:02}-{}", ++m_nStage, stage));
    }

    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(ErrandDefaultsRoad, ANewPlayerInTheCityTakesTheCityErrand)
{
    ASSERT_NO_FATAL_FAILURE(EnterAsNewcomer("newcomer", "Tân Thủ"));
    ASSERT_NO_FATAL_FAILURE(RideToTheCity());
    ASSERT_NO_FATAL_FAILURE(StartErrandsOnDefaults());
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    EXPECT_EQ(Errand().town, testbed::kCityErrandTown);
    Shoot("city-errand-taken");
}

TEST_F(ErrandDefaultsRoad, AVillageErrandHeldInTheCityTakesHimHomeOrSaysWhyNot)
{
    ASSERT_NO_FATAL_FAILURE(EnterAsNewcomer("holder", "Giữ Việc"));
    // The village's errand first, from its giver.
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(IdOnMap(testbed::kErrandGiverName, testbed::kVillage.id), "Nhận nhiệm vụ"));
    ASSERT_TRUE(StepUntil([this] { return Errand().bHeld; }));
    ASSERT_EQ(Errand().town, testbed::kErrandTown);
    ASSERT_NO_FATAL_FAILURE(RideToTheCity());

    // Without a travel charm he cannot go back for it: the errands stop, and the chat says why.
    ASSERT_NO_FATAL_FAILURE(StartErrandsOnDefaults());
    ASSERT_TRUE(StepUntil([] { return ChatShows("Không có Thổ Địa Phù, đã tắt nhiệm vụ Dã Tẩu"); }));
    EXPECT_FALSE(KUiAutoPlay::GetSelf()->m_OtherPad.m_DTChecker.IsButtonChecked());
    EXPECT_EQ(Errand().town, testbed::kErrandTown) << "still the village's";
    Shoot("no-charm-says-why");

    // With one, the runner takes him to the village, where his errand is to be handed in.
    OnServer([this] {
        const testbed::Possession charm{.id = 961, .type = testbed::kTravelCharm, .x = 0, .y = 4};
        Me().things.push_back(charm);
        Me().SendThing(charm);
    });
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.SearchID(961) > 0; }));
    ASSERT_NO_FATAL_FAILURE(StartErrandsOnDefaults());
    ASSERT_TRUE(OnMap(testbed::kVillage.id));
    Shoot("home-for-the-village-errand");
}

} // namespace
