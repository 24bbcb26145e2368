// A visit to the village tailor in the whole client against the sample's servers: the appearance changer opens from
// his question, the armour in the bag takes the armoured look while the move stick turns the model, the server puts the
// look on the figure, and the header's button closes the window. Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "net/protocol/ProtocolIds.h"
#include "testbed/server/SampleWardrobe.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;
using host::Vec2;

/// Inside the move stick's area, left of the window.
constexpr Vec2 kThumb{250, 200};

class WardrobePlay : public ClientFixture {
protected:
    WardrobePlay() : ClientFixture(1600, 900)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            if (message[0] == c2s_send3dword)
                m_requests.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    ~WardrobePlay() override { m_servers.login.game.Link().SetInterceptor({}); }

    void Shoot(std::string_view stage)
    {
        StepFor(1500ms);
        SaveScreenshot(fmt::format("e2e-wardrobe-{:02}-{}", ++m_nStage, stage));
    }

    void EnterGame()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::LogIn("dandy", "silk");
        ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "Male");
        UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", "Công Tử");
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
        m_roleName = m_servers.login.accounts.Roles("dandy").at(0).Name;
    }

    testbed::Hero Me()
    {
        return m_servers.login.game.Link().Locked([this] { return *m_servers.world.FindHero(m_roleName); });
    }

    void AskTailor(std::string_view answer)
    {
        const uint32_t tailor = m_servers.login.game.Link().Locked([this] {
            return std::ranges::find(m_servers.world.Creatures(), testbed::kTailorName, &testbed::Creature::name)->id;
        });
        ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchID(tailor) > 0; }));
        LocalPlayer().DialogNpc(NpcSet.SearchID(tailor), false);
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answer));
        ASSERT_GE(nAnswer, 0);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    /// A tap longer after the last than a double tap on the client's clock, and the wait for what it brings.
    static void TapUntil(const host::Node& node, const std::function<bool()>& done)
    {
        StepFor(600ms);
        Tap(node);
        ASSERT_TRUE(StepUntil(done));
    }

    std::vector<Bytes> TakeRequests()
    {
        return m_servers.login.game.Link().Locked([this] { return std::exchange(m_requests, {}); });
    }

    std::vector<Bytes> m_requests; ///< Guarded by the game server's lock.
    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(WardrobePlay, TheTailorsChangerSendsALookForTheBagsArmourWhileTheStickTurnsTheModel)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    ASSERT_NO_FATAL_FAILURE(AskTailor("Đổi áo giáp"));
    ASSERT_TRUE(StepUntil([] { return KUiItemChangeRes::GetIfVisible() != nullptr; }));
    KUiItemChangeRes& window = *KUiItemChangeRes::GetSelf();
    EXPECT_EQ(window.GetActiveTab(), 1);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    ASSERT_TRUE(StepUntil([&] { return window.GetPreviewTexture() != nullptr; }));
    Shoot("open");

    // The armour that every new character carries, two cells wide at (1, 0) of the bag.
    ASSERT_NO_FATAL_FAILURE(TapUntil(window.m_ItemBox, [&] { return window.IsPickerOpen(); }));
    ASSERT_EQ(window.GetCandidates().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(TapUntil(window.m_CandBox[0], [&] { return window.GetPendingCandidate() == 0; }));
    ASSERT_TRUE(StepUntil([] { return KUiButtonDesc::GetIfVisible() && KUiButtonDesc::GetSelf()->IsVisible(); }));
    Shoot("picker");
    Tap(KUiButtonDesc::GetSelf()->m_pDescBtn[KUiButtonDesc::kMain]);
    EXPECT_EQ(window.GetChosenCell(), (tagPOINT{1, 0}));
    Tap(*window.m_ResList.FindLabelBtn(1));
    EXPECT_EQ(window.GetPreviewStyles()[1], 1);

    // The stick turns the model to the right and runs it; the character does not move.
    const testbed::Spot standing = Me().at;
    TouchDown(kThumb);
    TouchMove(kThumb + Vec2(70, 0));
    ASSERT_TRUE(StepUntil([&] { return window.GetPreviewFacing() == 6 && window.GetPreviewDoing() == cdo_run; }));
    Tap(window.m_Done);
    ASSERT_TRUE(StepUntil([&] { return m_servers.login.game.Link().Locked([this] { return !m_requests.empty(); }); }));
    const Bytes expected = {106, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                            0,   1,  0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THAT(TakeRequests(), testing::ElementsAre(expected));
    ASSERT_TRUE(StepUntil([&] { return Me().look.armor == 1 && LocalPlayer().Body().m_ArmorType == 1; }));
    EXPECT_EQ(window.GetPreviewStyles()[1], 1);
    Shoot("turned");
    TouchUp(kThumb + Vec2(70, 0));
    ASSERT_TRUE(StepUntil([&] { return window.GetPreviewDoing() != cdo_run; }));
    EXPECT_EQ(std::pair(Me().at.x, Me().at.y), std::pair(standing.x, standing.y));
    Shoot("worn");

    // The header's button closes the changer.
    const auto& buttons = KUiHeaderControlBar::GetSelf()->GetButtons();
    const auto button = std::ranges::find(buttons, std::string_view("Wardrobe"), &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(button, buttons.end());
    Tap(*button->m_pButton);
    EXPECT_EQ(KUiItemChangeRes::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

} // namespace
