// A newcomer in the forest taps a wolf as it walks, where he sees it: on its legs, which the picture that it shows at
// that moment draws at its foot. The hero goes for it and strikes. At the two smaller screen sizes, where the wolves
// roam nearest the HUD.
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/SceneView.h"
#include "tests/support/SpriteBox.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/WorldProbe.h"
#include "ui/hud/KUiSkillControl.h"

#include <gmock/gmock.h>

namespace {

class WalkingWolfRoad : public ClientFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    WalkingWolfRoad() : ClientFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    /// What the NPC's figure shows now, around the point it is drawn at.
    static std::optional<SpriteBox> ShownBox(const KNpc& npc)
    {
        std::optional<SpriteBox> all;
        for (const KSprControl& part : npc.m_DataRes.m_cNpcImage) {
            const std::optional<SpriteBox> box =
                part.HasFile() ? FrameBox(part.m_szName, part.m_nCurFrame) : std::nullopt;
            if (!box)
                continue;
            all = all ? SpriteBox{std::min(all->left, box->left), std::min(all->top, box->top),
                                  std::max(all->right, box->right), std::max(all->bottom, box->bottom)}
                      : *box;
        }
        return all;
    }

    /// The touch on a screen point of the figure, in pixels from the point that it is drawn at: the ground is drawn at
    /// half height.
    static host::Vec2 TouchOnFigure(const KNpc& npc, int dx, int dy)
    {
        return TouchOn({npc.m_DataRes.m_nXpos + dx, npc.m_DataRes.m_nYpos + 2 * dy});
    }

    int LifeOnServer(uint32_t id)
    {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            const auto found = std::ranges::find(all, id, &testbed::Creature::id);
            return found == all.end() ? 0 : found->life;
        });
    }
};

TEST_P(WalkingWolfRoad, ATapOnTheLegsOfAWalkingWolfSendsTheHeroToStrikeIt)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("hunter", "secret", "Thợ Săn"));
    const uint32_t elder = OnServer([this] { return m_servers.world.ElderOf(testbed::kVillage.id); });
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(elder, "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
    StepFor(std::chrono::seconds(1));

    // The wolves roam in turns: one that walks where a tap reaches the world, and not the sticks, comes soon.
    const host::Size design = SceneDesignSize();
    const WorldProbe probe;
    int wolf = 0;
    uint32_t wolfId = 0;
    int lifeBefore = 0;
    ASSERT_TRUE(StepUntil([&] {
        for (int slot = NpcSet.GetNextIdx(0); slot != 0; slot = NpcSet.GetNextIdx(slot)) {
            const KNpc& npc = Npc[slot];
            if (npc.m_Doing != do_walk || npc.Name != "Sói Xám"_tcvn)
                continue;
            const std::optional<SpriteBox> box = ShownBox(npc);
            if (!box)
                continue;
            const host::Vec2 legs = TouchOnFigure(npc, (box->left + box->right) / 2, box->bottom - 4);
            if (legs.x < 0 || legs.y < 0 || legs.x > design.width || legs.y > design.height ||
                KUiSkillControl::IsTouchOnMoveJoystick(legs) || KUiSkillControl::IsTouchOnSkillJoystick(legs))
                continue;
            lifeBefore = LifeOnServer(npc.m_dwID);
            const int reached = probe.Reached();
            Tap(legs);
            if (probe.Reached() == reached)
                continue;
            wolf = slot;
            wolfId = npc.m_dwID;
            return true;
        }
        return false;
    })) << "no wolf walked where a tap reaches the world";

    EXPECT_EQ(m_SelectPlayer.uId, wolfId) << "the tap did not pick the wolf";
    EXPECT_EQ(Npc[LocalPlayer().m_nIndex].m_nPeopleIdx, wolf) << "the hero did not go for it";
    ASSERT_TRUE(StepUntil([&] { return LifeOnServer(wolfId) < lifeBefore; })) << "the hero never struck";
    SaveScreenshot(fmt::format("walking-wolf-struck-{}x{}", GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Screens, WalkingWolfRoad, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
