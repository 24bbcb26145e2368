// The player's way to the companions against the loopback servers: the HUD's button opens the window, the newcomer's
// one companion shows with its details, and a new one is made.
#include "base/text/FixedField.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "ui/hud/KUiToolsControlBar.h"

namespace {

class CompanionRoad : public FrontEndFixture {
protected:
    void TearDown() override
    {
        KUiCompanion::CloseWindow(true);
        FrontEndFixture::TearDown();
    }
};

TEST_F(CompanionRoad, TheHudButtonOpensTheListTheTabsAndTheCreationDialog)
{
    LogInAndPlay();
    TapOn(KUiToolsControlBar::GetSelf(), "Tool_Player_Companion");
    ASSERT_TRUE(BeatUntil([] {
        const KCpEntry* pSel = CpSelected();
        return KUiCompanion::GetIfVisible() && s_nCpCount == 1 && pSel && pSel->bDetail;
    }));
    KUiCompanion& wnd = *KUiCompanion::GetSelf();
    EXPECT_EQ(s_nCpUiState, cpn_ui_ready);
    EXPECT_EQ(FieldText(s_Cp[0].Brief.szName), FieldText(s_Cp[0].Det.Rec.szName));
    SaveUiScreenshot("road_companion");

    EXPECT_EQ(s_Cp[0].Brief.wLevel, 1) << "a newcomer's companion has earned nothing yet";

    wnd.SelectTab(1);
    ASSERT_TRUE(BeatUntil([] { return s_CpFacSk[CpFactionRow(s_Cp[0].Brief.byFaction)].bHave; }));
    SaveUiScreenshot("road_companion_skills");
    wnd.Select(0);
    wnd.SelectTab(2);
    // The follow slider, dragged to its far end, reaches the server.
    wnd.OnTouchBegan(711, 377);
    wnd.OnTouchEnded(711, 377);
    ASSERT_TRUE(BeatUntil([] { return s_Cp[0].Det.Rec.wFollow == 1024; }));
    SaveUiScreenshot("road_companion_ai");

    wnd.SelectTab(0);
    ASSERT_EQ(wnd.OnClick(100, 70 + 62 + 20), 1) << "the create row";
    KUiCompanionCreate* pCreate = KUiCompanionCreate::GetIfVisible();
    ASSERT_NE(pCreate, nullptr);
    pCreate->ChooseElement(4);
    pCreate->NameEdit().SetText("HacPhong");
    pCreate->Submit();
    ASSERT_TRUE(BeatUntil([] { return s_nCpCount == 2 && !KUiCompanionCreate::GetIfVisible(); }));
    EXPECT_EQ(FieldText(s_Cp[1].Brief.szName), "HacPhong");
    EXPECT_EQ(s_Cp[1].Brief.byFaction, 8);
    EXPECT_EQ(s_Cp[1].Brief.wLevel, 1);
    EXPECT_EQ(s_nCpSel, 1);

    TapOn(KUiToolsControlBar::GetSelf(), "Tool_Player_Companion");
    EXPECT_EQ(KUiCompanion::GetIfVisible(), nullptr);

    // The end of the game forgets the list and the skill tables; the next opening brings both back.
    KUiCompanion::CloseWindow(true);
    ASSERT_FALSE(s_CpFacSk[CpFactionRow(s_Cp[0].Brief.byFaction)].bHave);
    TapOn(KUiToolsControlBar::GetSelf(), "Tool_Player_Companion");
    ASSERT_TRUE(BeatUntil([] {
        const KCpEntry* pSel = CpSelected();
        return KUiCompanion::GetIfVisible() && s_nCpCount == 2 && pSel && pSel->bDetail &&
               s_CpFacSk[CpFactionRow(pSel->Brief.byFaction)].bHave;
    }));
}

} // namespace
