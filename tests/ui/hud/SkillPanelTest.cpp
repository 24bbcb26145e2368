/*
 * Taps, drags and assigns on the skill panel, then checks what its seven slots hold, cast and
 * keep. Slots() gives the skill ids in slot order, with 0 for an empty slot; a new character has
 * kFist in slots 0 and 1. Skills get into slots through the picker, the assign popup, a scene
 * button's menu or the Assign helper. Tests rebuild the panel or log in again to make it read its
 * stored state afresh.
 */
#include "tests/ui/hud/HudFixture.h"

#include "base/file/KFilePath.h"
#include "base/text/KStrBase.h"
#include "ui/hud/KUiAssignSkill.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/KUiSceneBtn.h"
#include "ui/hud/KUiSelectSkill.h"
#include "ui/item/KUiSkills.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndPicture.h"

using host::Vec2;
using testbed::kFireBall;
using testbed::kIceDarts;
using testbed::kSparkRing;
using testing::ElementsAre;

namespace {

class SkillPanel : public HudFixture {
protected:
    /// Nothing in the client opens the picker.
    static void Choose(int nSlot, int nSkillId)
    {
        const KUiSelectSkill* pPicker = KUiSelectSkill::OpenWindow(true, nSlot);
        ASSERT_TRUE(pPicker->FindButton(nSkillId));
        Tap(*pPicker->FindButton(nSkillId));
        EXPECT_FALSE(KUiSelectSkill::GetIfVisible());
    }

    static void Notify(unsigned uDataId, uintptr_t uParam = 0) { ::CoreDataChanged(uDataId, uParam); }

    static KUiCustomPos& EditSlot(int nSlot)
    {
        // The mode has to be on before the tap, which then opens the editor for that slot; the
        // result is dereferenced without a check.
        g_UiBase.m_bCustomPos = true;
        Tap(SlotPoint(nSlot));
        return *KUiCustomPos::GetIfVisible();
    }

    void LogInAgain()
    {
        UiEndGame();
        EXPECT_FALSE(KUiSkillControl::GetSelf());
        Beat(5);
        LogIn();
    }
};

TEST_F(SkillPanel, ANewCharacterHasHisAttackAndPicksTheRest)
{
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, 0, 0, 0, 0, 0));
    KUiSelectSkill::OpenWindow(true, 2);
    SaveUiScreenshot("hud-picker");
    KUiSelectSkill::CloseWindow(false);

    Choose(2, kFireBall);
    Choose(6, kSparkRing);
    Choose(1, kIceDarts);
    EXPECT_THAT(Slots(), ElementsAre(kFist, kIceDarts, kFireBall, 0, 0, 0, kSparkRing));
    EXPECT_EQ(Panel().GetSlotStick(1)->GetSkillId(), kIceDarts);

    LogInAgain();
    EXPECT_THAT(Slots(), ElementsAre(kFist, kIceDarts, kFireBall, 0, 0, 0, kSparkRing));
    EXPECT_EQ(Panel().GetSlotStick(6)->GetSkillId(), kSparkRing);
}

TEST_F(SkillPanel, ATapMarksAnEmptySlotAndInAssignModeAFilledOne)
{
    const auto ringShown = [](int nSlot) { return Panel().GetFocusRing(nSlot)->IsVisible(); };
    Assign(kFireBall, 2);
    Tap(SlotPoint(3));
    EXPECT_TRUE(ringShown(3));
    ASSERT_NE(KUiSkills::GetIfVisible(), nullptr) << "the skills window opens for the slot";
    Beat(1);
    EXPECT_TRUE(ringShown(3)) << "the ring lasts while the skills window is open";
    Tap(SlotPoint(2));
    EXPECT_TRUE(ringShown(2)) << "while it is open a filled slot is chosen, not cast";
    EXPECT_FALSE(ringShown(3));
    KUiSkills::CloseWindow(true);
    Beat(1);
    EXPECT_FALSE(ringShown(2));
    Tap(SlotPoint(2));
    EXPECT_FALSE(ringShown(2)) << "a filled slot casts";
    // Drops the cast that the last tap sent, so that the empty list at the end speaks for assign
    // mode alone.
    ClearRecords();

    Panel().SwitchToAssignMode(true);
    Tap(SlotPoint(2));
    EXPECT_TRUE(ringShown(2));
    EXPECT_FALSE(KUiSelectSkill::GetIfVisible());
    EXPECT_TRUE(Sent<NPC_SKILL_COMMAND>().empty());
}

TEST_F(SkillPanel, AForgottenSkillLeavesItsSlots)
{
    Assign(kFireBall, 0);
    Assign(kFireBall, 3);
    Assign(kIceDarts, 4);
    Assign(kSparkRing, 5);
    // The skill sits in slots 0 and 3: slot 0 falls back to kFist, while slot 3 becomes empty.
    Hero().m_SkillList.Remove(kFireBall);
    Notify(GDCNI_SKILL_CHANGE);
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, 0, 0, kIceDarts, kSparkRing, 0));

    KUiSkillControl::ConsumeJustInitialized();
    Hero().m_SkillList.Remove(kIceDarts);
    Notify(GDCNI_GAME_START);
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, 0, 0, 0, kSparkRing, 0));
    EXPECT_EQ(KUiSkillControl::GetSavedSkillIdForSlot(4), 0);
    EXPECT_EQ(KUiSkillControl::GetSavedSkillIdForSlot(5), kSparkRing);

    // With 1 as its parameter the same notice resets the slots: kSparkRing goes although it was
    // not removed from the skill list.
    Notify(GDCNI_SKILL_CHANGE, 1);
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, 0, 0, 0, 0, 0));
}

TEST_F(SkillPanel, AnOlderClientsSlotsAreTakenOverOnce)
{
    const auto saveLegacy = [](std::string_view slots) {
        KIniFile::FromText(fmt::format("[Skill_Control_Hero]\n{}", slots)).Save(g_GetFullPath("userdata.ini"));
        RebuildPanel();
    };
    // ID_2 stands for slot 2. The id 10 is kFireBall's and is taken over, while 2400 leaves slot 3
    // empty.
    saveLegacy("ID_2=10\nID_3=2400\n");
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, kFireBall, 0, 0, 0, 0));

    // Even with these slots emptied, the next old file is ignored, so the takeover does not depend
    // on the panel being full or empty.
    Assign(-1, 2);
    Assign(-1, 3);
    saveLegacy("ID_4=11\n");
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFist, 0, 0, 0, 0, 0));
}

TEST_F(SkillPanel, SlotsThatTheSchemeLacksReadAsEmpty)
{
    // Slot 5 lies beyond each of these counts, so assigning to it must change nothing. With a
    // count of 1 only slot 0 exists and holds kFist, and the move stick has to answer for all
    // three counts.
    for (const int nCount : {-3, 0, 1}) {
        m_store.Put(R"(\Ui\Ui3\UiSkillControl.ini)", fmt::format("[Main]\nSkillBtnCount={}\n", nCount));
        RebuildPanel();
        Assign(kFireBall, 5);
        EXPECT_THAT(Slots(), ElementsAre(nCount > 0 ? kFist : 0, 0, 0, 0, 0, 0, 0));
        EXPECT_TRUE(KUiSkillControl::IsTouchOnMoveJoystick(kThumb));
    }
}

TEST_F(SkillPanel, ThePopupFillsOneFreeSlotAfterAnother)
{
    const auto open = [](uint32_t uSkillId, uint32_t uLevel = 1) {
        const KUiGameObject skill{CGOG_SKILL_SHORTCUT, uSkillId, uLevel};
        return KUiAssignSkill::OpenWindow(true, &skill);
    };
    // A sub skill goes into the first slot after 0 that is empty or still holds kFist: slot 1,
    // then slot 2. The main button writes slot 0, even for a skill that already sits in a sub
    // slot.
    Tap(open(kFireBall)->m_BtnSubSkill);
    Tap(open(kIceDarts)->m_BtnSubSkill);
    Tap(open(kIceDarts)->m_BtnMainSkill);
    EXPECT_THAT(Slots(), ElementsAre(kIceDarts, kFireBall, kIceDarts, 0, 0, 0, 0));
    SaveUiScreenshot("hud-assign");

    // The checks after the last open use this reference too, so they count on the popup staying
    // the same object.
    KUiAssignSkill& popup = *open(kIceDarts);
    EXPECT_TRUE(popup.m_BtnSubSkill.IsDisabled());
    Tap(popup.m_BtnRemoveSubSkill);
    Tap(popup.m_BtnRemoveMainSkill);
    EXPECT_THAT(Slots(), ElementsAre(kFist, kFireBall, 0, 0, 0, 0, 0));

    open(kSparkRing, 0);
    EXPECT_FALSE(popup.m_BtnMainSkill.IsVisible());
    EXPECT_TRUE(popup.m_BtnIncreasePoint.IsVisible());
}

TEST_F(SkillPanel, AMovedAndScaledSlotSurvivesNewLogins)
{
    Assign(kFireBall, 4);
    const Vec2 moved = SlotPoint(4) + Vec2(-160, 40);
    KUiCustomPos& editor = EditSlot(4);
    Drag(SlotPoint(4), moved);
    Tap(editor.m_sliderHorizontal.m_PreBtn);
    EXPECT_EQ(editor.m_sliderHorizontal.GetScrollPos(), 42);
    EXPECT_EQ(editor.m_sliderHorizontal.m_Text.GetText(), "90%");
    // Positions 73 and 72 both come out as a scale of 1.5 after the login, so the scale moves in
    // steps.
    editor.m_sliderHorizontal.SetScrollPos(73);
    editor.m_sliderVertical.SetScrollPos(72);
    SaveUiScreenshot("hud-layout");
    EXPECT_EQ(CenterOf(*Panel().GetSlotStick(4)), moved);

    Tap(editor.m_FinishBtn);
    // The panel goes before the editor does. LogIn is not called here, yet the loop reads the slot
    // at once, so the panel has to be back by then.
    Beat(25);
    EXPECT_FALSE(KUiSkillControl::GetSelf());
    Beat(25);
    EXPECT_FALSE(KUiCustomPos::GetSelf());

    // The second pass catches a layout that loads well but is saved wrongly: a scale applied
    // twice, for example, would read 2.25.
    for (int nLogin = 0; nLogin < 2; ++nLogin) {
        EXPECT_EQ(SlotPoint(4), moved);
        EXPECT_EQ(Panel().GetSlotButton(4)->m_ScaleSize, host::Size(1.5f, 1.5f));
        EXPECT_TRUE(KUiSkillControl::IsTouchOnSkillJoystick(moved + Vec2(-75, 0)));
        Wnd_FlushAllCustomPosNow();
        LogInAgain();
    }
}

TEST_F(SkillPanel, RecoveringForgetsTheLayoutAndLeavesTheGame)
{
    const Vec2 home = SlotPoint(4);
    KUiCustomPos& editor = EditSlot(4);
    Drag(home, home + Vec2(-160, 40));
    Wnd_FlushAllCustomPosNow();

    // Replaces the slot that the editor was opened for, and the flush after it carries out the
    // pending destruction, so the slider then moves without a target.
    RebuildPanel();
    Wnd_FlushPendingDestroyAll();
    editor.m_sliderVertical.SetScrollPos(99);
    EXPECT_EQ(editor.m_sliderVertical.m_Text.GetText(), "200%") << "and its target, which is gone, is left alone";

    Tap(editor.m_RecoverBtn);
    EXPECT_FALSE(UiIsInGame());
    EXPECT_FALSE(KUiCustomPos::GetSelf());
    LogIn();
    EXPECT_EQ(SlotPoint(4), home);
}

TEST_F(SkillPanel, SceneButtonsMoveSaveAndOfferSkills)
{
    KUiSceneBtn layer;
    Scene().AttachChild(&layer, 1000);
    layer.init();
    // Only button 1 is made, and it is the one being moved, so the tap at (900, 600) places it and
    // the file gets a single section, Key_1.
    layer.m_bSceneBtn[1] = layer.CreateChild<host::Button>();
    layer.m_bInfoCustom = layer.CreateChild<host::Node>();
    layer.nNumberLoad = 2;
    layer.m_bChangeIndex = 1;
    Tap({900, 600});
    layer.SaveCustomBtn();
    const auto pSaved = g_OpenIniFile(g_GetFullPath("userdata.ini"));
    ASSERT_TRUE(pSaved);
    EXPECT_EQ(pSaved->GetSectionCount(), 1);
    EXPECT_EQ(pSaved->GetFloat("Key_1", "PostionY"), 600);

    layer.OpenCustomBtn();
    // Entry 3 picks the slot to fill. The last item in the view is kSparkRing, and tapping it puts
    // that skill into slot 3.
    layer.onClickMenuItem(3);
    const host::Node& item = *layer.m_ViewSkill->GetInner().GetChildren().back();
    const KWndFrame icon = Wnd_LoadFrame(g_ToLower(GetSkillIcon(kSparkRing)));
    EXPECT_EQ(item.GetContentSize(), host::Size(icon.GetSize().width * 1.5f, icon.GetSize().height * 1.5f))
        << "a skill's button is half as large again as its icon";
    Tap(item.ToWorldSpace({20, 20}));
    EXPECT_EQ(Slots()[3], kSparkRing);
}

} // namespace
