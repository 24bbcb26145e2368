// A newcomer in the village taps the elder where his eye goes first: on the top of his head, as the picture that he
// shows at that moment draws it. The hero walks up to him and the elder speaks. At the two smaller screen sizes.
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/shell/UiGlobals.h"
#include "scene/draw/SceneView.h"
#include "tests/support/SpriteBox.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/hud/KUiSkillControl.h"

namespace {

class VillagerHeadRoad : public ClientFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    VillagerHeadRoad() : ClientFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    /// The highest pixel that the figure shows now, in screen pixels from the point that it is drawn at; of a row,
    /// the middle one.
    static std::optional<SpritePixel> TopOfHead(const KNpc& npc)
    {
        std::vector<SpritePixel> top;
        for (const KSprControl& part : npc.m_DataRes.m_cNpcImage) {
            const std::optional<SprHeader> sprite = part.HasFile() ? SprGetHeader(part.m_szName) : std::nullopt;
            if (!sprite)
                continue;
            for (const SpritePixel pixel : ShownPixels(*sprite, part.m_nCurFrame)) {
                if (!top.empty() && pixel.dy > top.front().dy)
                    continue;
                if (!top.empty() && pixel.dy < top.front().dy)
                    top.clear();
                top.push_back(pixel);
            }
        }
        if (top.empty())
            return std::nullopt;
        std::ranges::sort(top, {}, &SpritePixel::dx);
        return top[top.size() / 2];
    }

    /// The touch on a screen pixel of the figure: the ground is drawn at half height.
    static host::Vec2 TouchOnFigure(const KNpc& npc, SpritePixel pixel)
    {
        return TouchOn({npc.m_DataRes.m_nXpos + pixel.dx, npc.m_DataRes.m_nYpos + 2 * pixel.dy});
    }

    std::string Shot(std::string_view step) const
    {
        return fmt::format("villager-head-{}x{}-{}", GetParam().width, GetParam().height, step);
    }
};

TEST_P(VillagerHeadRoad, ATapOnTheTopOfAVillagersHeadSendsTheHeroToHimAndHeSpeaks)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("newcomer", "secret", "Lữ Khách"));
    const uint32_t elderId = OnServer([this] { return m_servers.world.ElderOf(testbed::kVillage.id); });
    ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchID(elderId) > 0; }));
    const KNpc& elder = Npc[NpcSet.SearchID(elderId)];
    StepFor(std::chrono::seconds(1));
    SaveScreenshot(Shot("1-in-the-village"));

    const host::Size design = SceneDesignSize();
    host::Vec2 head;
    ASSERT_TRUE(StepUntil([&] {
        const std::optional<SpritePixel> top = TopOfHead(elder);
        if (!top)
            return false;
        head = TouchOnFigure(elder, *top);
        return head.x >= 0 && head.y >= 0 && head.x <= design.width && head.y <= design.height &&
               !KUiSkillControl::IsTouchOnMoveJoystick(head) && !KUiSkillControl::IsTouchOnSkillJoystick(head);
    })) << "the elder's head never showed where a tap reaches the world";
    Tap(head);
    SaveScreenshot(Shot("2-head-tapped"));
    EXPECT_EQ(m_SelectPlayer.uId, elderId) << "the tap on his head did not pick the elder";

    ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }))
        << "the hero never reached the elder, or the elder never spoke";
    SaveScreenshot(Shot("3-the-elder-speaks"));
}

INSTANTIATE_TEST_SUITE_P(Screens, VillagerHeadRoad, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
