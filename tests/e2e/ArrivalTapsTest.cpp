// Players who come into a map together can tap one another where they arrive: up to three of them in the village, four
// on the battlefield and in the city, each one's figure shows on every other one's screen where a tap reaches the
// world, not a control of the HUD, and picks him, at the screen sizes of the galleries up to 16:9. The HUD is the
// client's own, read at the test's size; the hero is drawn at the screen's centre on every client, so what another
// player sees of a third is what this one sees of a spot as far from him.
#include "base/container/ByteReader.h"
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleErrands.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/hud/KUiSkillControl.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

using namespace std::string_view_literals;

class ArrivalTaps : public ClientFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    ArrivalTaps() : ClientFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    struct Comer {
        std::string name; ///< TCVN3
        uint32_t id = 0;
        testbed::Spot at;
    };

    /// Whoever of the players is on that map now, as the server placed them.
    std::vector<Comer> ComersOn(int nMapId)
    {
        return OnServer([&] {
            std::vector<Comer> found;
            for (const std::string& name : m_Names) {
                const testbed::Hero* pHero = m_servers.world.FindHero(name);
                if (pHero && pHero->send && pHero->mapId == nMapId)
                    found.push_back({pHero->name, pHero->id, pHero->at});
            }
            return found;
        });
    }

    /// A player of another account comes into the map: born in the village or the forest, or gone to the city by his
    /// travel charm.
    void Comes(const std::string& nameUtf8, int nMapId)
    {
        m_Names.push_back(Utf8ToTcvn3(nameUtf8));
        OnServer([&] {
            const uint16_t birthplace = nMapId == testbed::kForest.id ? testbed::kForest.id : testbed::kVillage.id;
            testbed::Hero& hero =
                m_servers.world.Join({.Name = Utf8ToTcvn3(nameUtf8), .NativePlaceId = birthplace}, [](ByteSpan) {});
            if (nMapId == testbed::kCity.id)
                m_servers.world.Receive(hero, RecordBytes(DWORD2_SYNC{.Type = 14, .dwVar = uint32_t(nMapId)}));
        });
    }

    /// Whether a tap there reaches the world, clear of the windows and of both sticks.
    static bool TapReachesWorld(host::Vec2 touch)
    {
        return ReachesWorld(touch) && !KUiSkillControl::IsTouchOnMoveJoystick(touch) &&
               !KUiSkillControl::IsTouchOnSkillJoystick(touch);
    }

    /// Each pair of the comers where the one does not reach the other by a tap on his screen, "viewer: target", joined.
    /// A player taps the other's body, from his feet up to where the client stops looking for them.
    static std::string OutOfTaps(const std::vector<Comer>& comers)
    {
        const tagPOINT me = Npc[LocalPlayer().m_nIndex].GetMpsPos();
        std::vector<std::string> found;
        for (const Comer& viewer : comers) {
            for (const Comer& target : comers) {
                if (&viewer == &target)
                    continue;
                const bool bReached = std::ranges::all_of(std::array{10, 60, 110}, [&](int up) {
                    return TapReachesWorld(
                        TouchOn({me.x + target.at.x - viewer.at.x, me.y + target.at.y - viewer.at.y - up}));
                });
                if (!bReached)
                    found.push_back(fmt::format("{} at {}, {}: {} at {}, {}", Tcvn3ToUtf8(viewer.name), viewer.at.x,
                                                viewer.at.y, Tcvn3ToUtf8(target.name), target.at.x, target.at.y));
            }
        }
        return fmt::format("{}", fmt::join(found, "; "));
    }

    /// Checks every comer on the map against every other one, and taps each of the others on this screen: the tap
    /// picks him. The pick does not depend on who taps, since it looks at the spot of the world that the tap lands on.
    void AllTapEachOther(int nMapId, std::string_view step, bool bTap)
    {
        const std::vector<Comer> comers = ComersOn(nMapId);
        std::vector<uint32_t> ids;
        for (const Comer& comer : comers)
            ids.push_back(comer.id);
        ASSERT_TRUE(ShowsAll(ids));
        StepFor(std::chrono::seconds(1));
        SaveScreenshot(fmt::format("arrival-taps-{}x{}-{}", GetParam().width, GetParam().height, step));
        const std::string out = OutOfTaps(comers);
        EXPECT_EQ(out, "") << step << " with " << comers.size();
        // A tap on a player walks the hero up to him, so this screen taps once all have come.
        if (!out.empty() || !bTap)
            return;
        for (const Comer& target : comers) {
            if (target.id == Npc[LocalPlayer().m_nIndex].m_dwID)
                continue;
            const std::optional<testbed::Spot> at = ClientSpot(target.id);
            ASSERT_TRUE(at.has_value());
            ASSERT_EQ(Distance(*at, target.at), 0) << "shown where he stands";
            Tap(TouchOn({at->x, at->y - 60}));
            EXPECT_EQ(m_SelectPlayer.uId, target.id) << step << ": the tap on " << Tcvn3ToUtf8(target.name);
        }
    }

    uint32_t ElderOf(int nMapId)
    {
        return OnServer([&] { return m_servers.world.ElderOf(nMapId); });
    }

    std::vector<std::string> m_Names; ///< of the comers, this client's first
};

TEST_P(ArrivalTaps, EveryComerTapsEveryOtherWhereTheyArrive)
{
    using testbed::kCity, testbed::kForest, testbed::kVillage;
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("arrival", "secret", "Người Mới"));
    m_Names.push_back(m_servers.login.accounts.Roles("arrival").at(0).Name);
    for (const char* name : {"Lan", "Mai"}) {
        Comes(name, kVillage.id);
        ASSERT_NO_FATAL_FAILURE(AllTapEachOther(kVillage.id, fmt::format("village-{}", name), name == "Mai"sv));
    }

    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(ElderOf(kVillage.id), "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == kForest.id; }));
    for (const char* name : {"Kim", "Vy", "Thu"}) {
        Comes(name, kForest.id);
        ASSERT_NO_FATAL_FAILURE(AllTapEachOther(kForest.id, fmt::format("forest-{}", name), name == "Thu"sv));
    }

    // Back in the village, he comes last, among the two who stayed.
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(ElderOf(kForest.id), "Về Làng Tre"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == kVillage.id; }));
    ASSERT_NO_FATAL_FAILURE(AllTapEachOther(kVillage.id, "village-back", true));

    const uint32_t carter = OnServer([this] {
        return std::ranges::find_if(m_servers.world.Creatures(),
                                    [](const testbed::Creature& npc) {
                                        return npc.name == testbed::kCarterName && npc.mapId == kVillage.id;
                                    })
            ->id;
    });
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(carter, "Nơi đã đến"));
    const auto city = [] { return ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(kCity.name)); };
    ASSERT_TRUE(StepUntil([&] { return ShownDialogue::GetIfVisible() && city() >= 0; }));
    Tap(*ShownDialogue::Answers().FindLabelBtn(city()));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == kCity.id; }));
    for (const char* name : {"Lan", "Mai", "Kim"}) {
        OnServer([&] {
            testbed::Hero& hero = *m_servers.world.FindHero(Utf8ToTcvn3(name));
            m_servers.world.Receive(hero, RecordBytes(DWORD2_SYNC{.Type = 14, .dwVar = uint32_t(kCity.id)}));
        });
        ASSERT_NO_FATAL_FAILURE(AllTapEachOther(kCity.id, fmt::format("city-{}", name), name == "Kim"sv));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ArrivalTaps,
                         ::testing::Values(host::Size(1024, 600), host::Size(1280, 720), host::Size(1600, 900)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
