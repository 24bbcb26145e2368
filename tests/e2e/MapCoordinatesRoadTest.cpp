// The coordinate dialog of the minimap, as a player types into it: a point that no way leads to (the sample's maps have
// no ways to find) is refused with a line that says so, and the dialog offers the pair typed last when it opens again.
// The large map that a tap on the small one opens lies in front of the chat pad and the bars. Each stage leaves a
// picture.
#include "base/text/CodePage.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/MapModes.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class MapCoordinatesRoad : public ClientFixture {
protected:
    MapCoordinatesRoad() : ClientFixture(1280, 720) {}

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-coordinates-{:02}-{}", ++m_nStage, stage));
    }
    /// Taps the minimap's coordinates, types the pair into the dialog that opens, and confirms.
    void TypePair(std::string_view pair)
    {
        Tap(KUiMiniMap::GetSelf()->m_ScenePos);
        ASSERT_TRUE(StepUntil([] { return KUiGetPos::GetIfVisible() != nullptr; }));
        UI::TypeInto(KUiGetPos::GetIfVisible(), "PosInPut", pair);
        Shoot("typed");
        Tap(KUiGetPos::GetIfVisible()->m_OkBtn);
        ASSERT_TRUE(StepUntil([] { return KUiGetPos::GetIfVisible() == nullptr; }));
    }
    static std::vector<std::string> SystemLines()
    {
        std::vector<std::string> lines;
        const KWndMessageListBox& sys = KUiMsgCentrePad::GetSelf()->m_Sys;
        for (int i = 0; i < sys.GetMsgCount(); ++i)
            lines.push_back(Tcvn3ToUtf8(sys.GetOneMessage(i, true).value_or("")));
        return lines;
    }

    int m_nStage = 0;
};

TEST_F(MapCoordinatesRoad, ARefusedPointSaysWhyAndTheDialogOpensAgainWhereThePlayerStands)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("walker", "by-the-map", "Lữ Khách"));
    ASSERT_TRUE(StepUntil([] { return KUiMsgCentrePad::GetChannelCount() > 0; }));

    // No way leads there, and the chat says so.
    ASSERT_NO_FATAL_FAILURE(TypePair("24/32"));
    ASSERT_TRUE(StepUntil([] {
        return !SystemLines().empty() && SystemLines().back() == "Không tìm được đường đến tọa độ 24/32";
    })) << ::testing::PrintToString(SystemLines());
    Shoot("refused-says-why");

    // Opened again, the dialog is a new one: it offers where the player stands, as the minimap shows it, not what was
    // typed in the last.
    Tap(KUiMiniMap::GetSelf()->m_ScenePos);
    ASSERT_TRUE(StepUntil([] { return KUiGetPos::GetIfVisible() != nullptr; }));
    const std::string offered = UI::TextOf(KUiGetPos::GetIfVisible(), "PosInPut");
    EXPECT_NE(offered, "24/32");
    EXPECT_TRUE(KUiMiniMap::GetSelf()->m_ScenePos.GetText().starts_with(offered + " ")) << offered;
    Shoot("offers-the-place");
    // Cancel leaves without a word.
    const size_t nLines = SystemLines().size();
    Tap(KUiGetPos::GetIfVisible()->m_CancelBtn);
    ASSERT_TRUE(StepUntil([] { return KUiGetPos::GetIfVisible() == nullptr; }));
    StepFor(500ms);
    EXPECT_EQ(SystemLines().size(), nLines);
}

TEST_F(MapCoordinatesRoad, TheLargeMapOpensInFrontOfTheChatPadAndTheBars)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("viewer", "the-big-map", "Lữ Khách"));
    ASSERT_TRUE(StepUntil([] { return KUiMsgCentrePad::GetChannelCount() > 0; }));
    // A line at the left, where the large map comes to lie.
    ASSERT_NO_FATAL_FAILURE(TypePair("24/32"));
    ASSERT_TRUE(StepUntil([] { return !SystemLines().empty(); }));

    Tap(*KUiMiniMap::GetSelf()->GetClipper());
    ASSERT_TRUE(StepUntil([] { return MapGetMode() == MINIMAP_M_XXL_PIC && KUiMiniMap::GetIfVisible(); }));
    Shoot("large-map");
    // The map was built anew by the tap, and the windows that had come up before it must not lie over it.
    std::vector<std::string> shown;
    for (const host::Node* pNode : KUiMiniMap::GetSelf()->GetParent()->GetChildren()) {
        const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode);
        if (pWnd && !pWnd->IsDestroying() && pWnd->CanBeSeen())
            shown.push_back(pWnd->m_szWndName);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), KUiMiniMap::GetSelf()->m_szWndName) << ::testing::PrintToString(shown);
}

} // namespace
