// The status window, the equipment view and the skills window on the real core, fed with the server's messages.
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/ui/hud/HudFixture.h"
#include "tests/ui/item/SentRecords.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiBoxPass.h"

using ::testing::IsEmpty;

namespace {

// Feeds server records into the status, equipment and skills windows and reads back their controls
// and the messages the client sent. Sent empties the queue of outgoing messages, so a test calls
// TakeSent first to drop what opening a window may have sent.
class ItemWindows : public HudFixture {
protected:
    // Takes the whole queue and keeps only the records of this kind; messages of other kinds are
    // gone afterwards. To check two kinds, the action has to be repeated between two calls.
    template <class Record>
    std::vector<Record> Sent()
    {
        return RecordsOf<Record>(TakeSent());
    }
    static std::string TextOf(KWndWindow* pWindow, std::string_view section)
    {
        return FrontEndFixture::TextOf(pWindow, section);
    }
    static KWndWindow& Control(KWndWindow* pWindow, std::string_view section)
    {
        return FrontEndFixture::Control(pWindow, section);
    }
    // Hands the click notification straight to the window procedure with the control as its first
    // parameter. No touch is simulated, so this exercises the window's handler and not the hit
    // test that Tap goes through.
    static void Click(KWndWindow& window, std::string_view section)
    {
        window.WndProc(WND_N_BUTTON_CLICK, ToParam(&Control(&window, section)), 0, 0);
    }
};

using StatusWindow = ItemWindows;
using SkillsWindow = ItemWindows;

} // namespace

TEST_F(StatusWindow, FiguresComeFromTheRecordsWithResistancesCapped)
{
    KUiStatus* pStatus = KUiStatus::OpenWindow();
    // With btTrans 3 the cap on a resistance is 81: fire 90 shows as 81% with the 9 above it
    // apart, while poison 81 sits exactly on the cap and leaves its plus text empty.
    KUiPlayerAttribute record{.nBARemainPoint = 5, .nAttack1 = 0, .nAttack2 = 7, .nFireDef = 90, .nPoisonDef = 81};
    record.btTrans = 3;
    pStatus->UpdateRuntimeAttribute(&record);
    EXPECT_EQ(TextOf(pStatus, "ResistFire"), "81%");
    EXPECT_EQ(TextOf(pStatus, "ResistFireplus"), "+9%");
    EXPECT_EQ(TextOf(pStatus, "ResistPoison"), "81%");
    EXPECT_EQ(TextOf(pStatus, "ResistPoisonplus"), "");
    // A zero attack figure shows as a dash on its own side: 0 and 7 give "-/7", and below 12 and 0
    // give "12/-".
    EXPECT_EQ(TextOf(pStatus, "Attack"), "-/7");
    EXPECT_FALSE(Control(pStatus, "AddVitality").IsDisabled());

    // The assignment replaces the whole record, so fields not named here fall back to their
    // defaults and btTrans has to be set again. With btTrans 9 the cap is 85, and the same 90 now
    // shows as 85%.
    record = {.nBARemainPoint = 0, .nAttack1 = 12, .nAttack2 = 0, .nFireDef = 90};
    record.btTrans = 9;
    pStatus->UpdateRuntimeAttribute(&record);
    EXPECT_EQ(TextOf(pStatus, "ResistFire"), "85%");
    EXPECT_EQ(TextOf(pStatus, "Attack"), "12/-");
    // The add button follows nBARemainPoint: enabled above with 5 points left, disabled here with
    // 0.
    EXPECT_TRUE(Control(pStatus, "AddVitality").IsDisabled());
    EXPECT_EQ(TextOf(pStatus, "Rank"), "?");
    // The name comes from the hero in the core; the test never puts one into the record.
    EXPECT_EQ(TextOf(pStatus, "Name"), Hero().Name);
}

TEST_F(StatusWindow, EachDialogsAnswerGoesWhereItsParameterSays)
{
    KUiStatus* pStatus = KUiStatus::OpenWindow();
    KUiPlayerAttribute record{.nBARemainPoint = 5};
    pStatus->UpdateRuntimeAttribute(&record);
    // Drops what opening and updating the window may have sent, so that the counts below cover the
    // dialog answers alone.
    TakeSent();

    // Idle: a late lock box is dropped, the points and the password are sent.
    pStatus->WndProc(WND_N_DIALOG_RESULT, KUiStatus::kLockBoxParam, 0, 0);
    // The first parameter tells which question is answered and the second is the answer: 3 and 5
    // leave as byCode 3 and wValue 5.
    pStatus->WndProc(WND_N_DIALOG_RESULT, 3, 5, 0);
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, -1, 0);
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, 1234, 0);
    const auto words = Sent<SEND_WORD_COMMAND>();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(std::tuple(words[0].byCode, words[0].wValue), std::tuple(3, 5));
    // The password is answered a second time because the Sent call above emptied the queue, the
    // first password message included. The single record found below therefore belongs to this
    // line.
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, 1234, 0);
    const auto checks = Sent<WH_COMMAND_TOSERVER>();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(std::tuple(+checks[0].btProblem, +checks[0].uPassWord), std::tuple(2, 1234u));

    // In the unlock status a tap on a worn item asks, and the lock box's first button unlocks it.
    FeedRecord(ITEM_SYNC{.m_ID = 9001,
                         .m_Detail = testbed::kRing.detail,
                         .m_Series = series_num,
                         .m_Level = 1,
                         .m_btPlace = pos_equip,
                         .m_btX = itempart_ring1,
                         .m_bLock = ITEM_LOCK_INSURED});
    // GetObject fills this with the item in box 6, where the ring fed as itempart_ring1 appears.
    // The copy is then passed back as the object the player taps.
    KUiDraggedObject ring;
    ASSERT_TRUE(pStatus->GetEquipBox(6).GetObject(ring));
    // Fighting keeps the unlock status from starting; the same click works as soon as the flag is
    // cleared.
    Hero().m_FightMode = true;
    Click(*pStatus, "BtnUnBind");
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE) << "not while fighting";
    Hero().m_FightMode = false;
    Click(*pStatus, "BtnUnBind");
    ASSERT_EQ(g_UiBase.GetStatus(), UIS_S_UNLOCK_ITEM);
    pStatus->WndProc(WND_N_OBJECT_OPERATE, ToParam(&ring), static_cast<intptr_t>(ToParam(&pStatus->GetEquipBox(6))), 0);
    // Answer 1 sends no lock record and leaves the item waiting, so answer 0 after it still
    // unlocks. That makes one record in all, for item 9001 with bLock 0.
    pStatus->WndProc(WND_N_DIALOG_RESULT, KUiStatus::kLockBoxParam, 1, 0);
    pStatus->WndProc(WND_N_DIALOG_RESULT, KUiStatus::kLockBoxParam, 0, 0);
    const auto locks = Sent<ITEM_LOCK>();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(std::tuple(+locks[0].dwID, +locks[0].bLock), std::tuple(9001u, 0));

    // The unlock status is still on at this point; closing the window must end it, or later taps
    // would go on being read as unlock requests.
    KUiStatus::CloseWindow(false);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(StatusWindow, ALockedCharacterIsAskedThePasswordInADialogThatGoesWithTheWindow)
{
    KUiStatus* pStatus = KUiStatus::OpenWindow();
    // With the character locked, BtnLock opens the password box and stays checked while the box is
    // up.
    KUiStatus::Lock(true);
    Click(*pStatus, "BtnLock");
    ASSERT_NE(KUiBoxPass::GetIfVisible(), nullptr);
    EXPECT_TRUE(dynamic_cast<KWndButton&>(Control(pStatus, "BtnLock")).IsButtonChecked());
    KUiStatus::CloseWindow(true);
    // The box is looked for one beat after the close, and through GetSelf, since it has to be gone
    // and not merely hidden.
    Beat();
    EXPECT_EQ(KUiBoxPass::GetSelf(), nullptr);

    // The closer of all windows puts it away without an answer, too.
    KUiStatus::OpenWindow();
    KUiStatus::Lock(true);
    Click(*KUiStatus::GetSelf(), "BtnLock");
    ASSERT_NE(KUiBoxPass::GetIfVisible(), nullptr);
    // Emptied just before the close, so that a password message found afterwards could only come
    // from the closing itself.
    TakeSent();
    UiCloseWndsInGame(false);
    Beat();
    EXPECT_EQ(KUiBoxPass::GetSelf(), nullptr);
    EXPECT_THAT(Sent<WH_COMMAND_TOSERVER>(), IsEmpty());
}

TEST_F(StatusWindow, AWornItemComesOffByADoubleTapOnlyInTheIdleStatus)
{
    KUiStatus* pStatus = KUiStatus::OpenWindow();
    FeedRecord(ITEM_SYNC{.m_ID = 9002,
                         .m_Detail = testbed::kHelm.detail,
                         .m_Series = series_num,
                         .m_Level = 1,
                         .m_btPlace = pos_equip,
                         .m_btX = itempart_head});
    KUiDraggedObject helm;
    ASSERT_TRUE(pStatus->GetEquipBox(0).GetObject(helm));
    // The character stays locked for the rest of the test, which does not keep the worn item from
    // coming off.
    KUiStatus::Lock(true);
    TakeSent();
    // The double tap reaches the window as an activation, with the item as the first parameter and
    // the window as the second.
    const auto activate = [&] {
        pStatus->WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&helm), static_cast<intptr_t>(ToParam(pStatus)), 0);
    };
    // In the trade status the same activation must send no move; the Sent check also empties the
    // queue for the idle try that follows.
    g_UiBase.SetStatus(UIS_S_TRADE_NPC);
    activate();
    EXPECT_THAT(Sent<DWORD2_SYNC>(), IsEmpty());
    g_UiBase.SetStatus(UIS_S_IDLE);
    activate();
    const auto moves = Sent<DWORD2_SYNC>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::tuple(+moves[0].Type, +moves[0].dwVar, +moves[0].dwmVar), std::tuple(10, 9002u, 3u));

    // The server's answer empties the slot.
    FeedRecord(ITEM_SYNC{.m_ID = 9002,
                         .m_Detail = testbed::kHelm.detail,
                         .m_Series = series_num,
                         .m_Level = 1,
                         .m_btPlace = pos_equiproom,
                         .m_btX = 4,
                         .m_btY = 5});
    // The same item id 9002 now has a place in pos_equiproom, so box 0 gives no object any more.
    EXPECT_FALSE(pStatus->GetEquipBox(0).GetObject(helm));
}

TEST_F(StatusWindow, TheEquipmentViewTakesEachViewedPlayersLayout)
{
    // The view finds the character by the record's uId, 301 or 302, and its template index decides
    // between the male and the female layout.
    KNpc& man = AddNpc(testbed::kBoar, 301, 40, 0);
    man.m_NpcSettingIdx = PLAYER_MALE_NPCTEMPLATEID;
    KNpc& woman = AddNpc(testbed::kBoar, 302, -40, 0);
    woman.m_NpcSettingIdx = PLAYER_FEMALE_NPCTEMPLATEID;
    woman.Name = "Hoa";

    // A world rank of 1000 is shown as "?", and a TransLife of 2 ends up as the number in its
    // text.
    KUiPlayerItem her{.uId = 302, .m_RankInWorld = 1000, .m_sAvaNum = 2, .TransLife = 2};
    KUiParadeItem::OnViewChanged(ToParam(&her), VIEW_PLAYERITEM_OPEN);
    KUiParadeItem* pView = KUiParadeItem::GetIfVisible();
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->IsMaleLayout());
    EXPECT_EQ(TextOf(pView, "Rank"), "?");
    EXPECT_EQ(TextOf(pView, "TransLife"), "Trùng sinh 2"_tcvn);
    ShootWindow("parade_female", pView);

    // A view moved by the player stays where it is for a player of the same sex.
    const KUiPlayerItem him{.uId = 301, .m_RankInWorld = 1};
    KUiParadeItem::OnViewChanged(ToParam(&him), VIEW_PLAYERITEM_OPEN);
    // The pointer from the first opening is still used: the view is one window that changes its
    // layout from player to player.
    EXPECT_TRUE(pView->IsMaleLayout());
    pView->SetPosition(100, 100);
    KUiParadeItem::OnViewChanged(ToParam(&him), VIEW_PLAYERITEM_OPEN);
    EXPECT_EQ(pView->GetPosition().x, 100);
    EXPECT_EQ(TextOf(pView, "TransLife"), "Chưa trùng sinh"_tcvn);
    // The parameter is a text here and not a KUiPlayerItem. It brings no uId to look up a template
    // with, so the male layout of the last view remains.
    KUiParadeItem::OnViewChanged(TextParam("Ai"), VIEW_PLAYERITEM_OPEN_NAMED);
    EXPECT_TRUE(pView->IsMaleLayout()) << "a name alone keeps the layout";
    EXPECT_EQ(pView->GetShownName(), "Ai");
}

TEST_F(SkillsWindow, ASkillGoesToTheFirstFreeSubSlotAndLeavesItsOtherSlot)
{
    // Slots 1, 2 and 5 are taken, so slot 3 is the first free one. The offset counts from slot 1,
    // hence the 2 expected below.
    Assign(testbed::kFireBall, 1);
    Assign(testbed::kIceDarts, 2);
    Assign(testbed::kSparkRing, 5);
    KUiSkills* pSkills = KUiSkills::OpenWindow(-1);
    ASSERT_NE(pSkills, nullptr);
    int nBox = -1;
    // The box is searched by its skill id, so the test does not depend on the order in which the
    // window lays out its skills.
    for (int i = 0; i < KUiSkills::kBoxes && nBox < 0; ++i) {
        KUiDraggedObject skill;
        if (pSkills->GetBox(i).GetObject(skill) && skill.uId == static_cast<uint32_t>(testbed::kSparkRing))
            nBox = i;
    }
    ASSERT_GE(nBox, 0);
    // A first tap names the box in uParam.
    pSkills->WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&pSkills->GetBox(nBox)), 0, 0);
    EXPECT_EQ(pSkills->GetSelected().uId, static_cast<uint32_t>(testbed::kSparkRing));
    EXPECT_EQ(pSkills->GetAvailableOffset(), 2);
    pSkills->WndProc(WND_N_BUTTON_CLICK, ToParam(&pSkills->GetButton(KUiSkills::kSub)), 0, 0);
    const std::vector<int> slots = Slots();
    EXPECT_EQ(slots[3], testbed::kSparkRing);
    // A skill holds one slot at a time: the move to slot 3 has to clear slot 5.
    EXPECT_EQ(slots[5], 0) << "it left the slot that held it";

    // Neither parameter a box: the selection stays.
    pSkills->WndProc(WND_N_OBJECT_ACTIVATE, 0, 0, 0);
    EXPECT_EQ(pSkills->GetSelected().uId, static_cast<uint32_t>(testbed::kSparkRing));
}

TEST_F(SkillsWindow, PointsAreSpentOnlyWhileThereAreAny)
{
    KUiSkills* pSkills = KUiSkills::OpenWindow(-1);
    TakeSent();
    // No skill points have been reported yet, so the tap must send nothing.
    Tap(pSkills->GetIncButton(0));
    EXPECT_THAT(Sent<PLAYER_ADD_SKILL_POINT_COMMAND>(), IsEmpty());

    // The server's record both raises the skill and reports 2 points left; the window takes the
    // count from it, and the button then sends one command for one tap.
    FeedRecord(PLAYER_SKILL_LEVEL_SYNC{.m_nSkillID = kFist, .m_nSkillLevel = 1, .m_nLeavePoint = 2});
    EXPECT_EQ(pSkills->GetRemainPointText().GetText(), "2");
    Tap(pSkills->GetIncButton(0));
    EXPECT_EQ(Sent<PLAYER_ADD_SKILL_POINT_COMMAND>().size(), 1u);
    SaveUiScreenshot("skills_window");
}

// The window has only the fighting skills to show: it offers the player no tab of life skills that would show them
// again.
TEST_F(SkillsWindow, OffersNoTabItHasNothingFor)
{
    KUiSkills* pSkills = KUiSkills::OpenWindow(-1);
    ASSERT_NE(pSkills, nullptr);
    AwaitPictures();
    SaveUiScreenshot("skills_tabs");
    const KWndWindow& fight = Control(pSkills, "FightBtn");
    EXPECT_TRUE(fight.IsVisible() && fight.m_Width > 0 && fight.m_Height > 0);
    const KWndWindow& life = Control(pSkills, "LiveBtn");
    // Being hidden or having no area in either direction counts as not offered, since in each case
    // nothing shows.
    EXPECT_TRUE(!life.IsVisible() || life.m_Width <= 0 || life.m_Height <= 0)
        << "a life-skill tab of " << life.m_Width << " by " << life.m_Height << " shows";
}

TEST_F(StatusWindow, ItsTextsAreDrawnAsOneBatch)
{
    KUiStatus* pStatus = KUiStatus::OpenWindow();
    KUiPlayerAttribute record{.nStrength = 31, .nDexterity = 32};
    pStatus->UpdateRuntimeAttribute(&record);
    Capture();
    const auto* pBatch = dynamic_cast<const AsfGlyphBatchNode*>(pStatus->FindChild("STATUS_TEXT_BATCH"));
    ASSERT_NE(pBatch, nullptr);
    const auto& strength = dynamic_cast<const KWndText&>(Control(pStatus, "Strength"));
    ASSERT_NE(strength.m_TextRoot, nullptr);
    // The text node still lays out its quads but skips its own drawing, because the batch draws
    // them; without the flag the text would be drawn twice.
    EXPECT_TRUE(strength.m_TextRoot->m_skipDraw);
    // The batch must hold the quads of Strength and at least two more, so it cannot consist of
    // that one text alone.
    EXPECT_GE(pBatch->m_quads.size(), strength.m_TextRoot->m_quads.size() + 2);

    // A change shows in the batch after the next frame.
    const size_t nBefore = pBatch->m_quads.size();
    record.nStrength = 1000;
    pStatus->UpdateRuntimeAttribute(&record);
    Capture();
    // Strength goes from "31" to "1000", two digits more at one quad each, while the other texts
    // stay the same. The batch node is also the same one, as its pointer is kept across the
    // change.
    EXPECT_EQ(pBatch->m_quads.size(), nBefore + 2);
}
