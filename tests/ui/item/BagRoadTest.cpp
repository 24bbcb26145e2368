// The bag, the status window and the skills window in the running client, against the sample's game server: each
// change shows only once the server has answered. Each stage leaves a picture.
#include "core/item/KItem.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "testbed/server/SampleBag.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/KUiBase.h"

namespace {

constexpr uint32_t kPotions = testbed::Hero::kPotionsId;
constexpr uint32_t kArmour = 3;
constexpr uint32_t kRing = 4;

class BagRoad : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        LogInAndPlay();
        ASSERT_TRUE(BeatUntil([] { return PoolIndex(kRing) != 0; }));
    }

    testbed::Hero ServerHero()
    {
        return m_servers.game.Link().Locked([this] {
            const testbed::Hero* pHero = m_world.FindHero("Wanderer");
            return pHero ? *pHero : testbed::Hero{};
        });
    }

    static KWndWindow& ToolButton(std::string_view section)
    {
        for (const auto& button : KUiToolsControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return *button.m_pButton;
        }
        throw std::runtime_error("no such button");
    }
    static int PoolIndex(uint32_t id) { return LocalPlayer().m_ItemList.SearchID(id); }
    static KWndObjectMatrix& Bag() { return KUiItem::GetSelf()->GetItemBox(); }
    static host::Vec2 CellPoint(KWndObjectMatrix& grid, int nColumn, int nRow)
    {
        const host::Rect cell = grid.GetCellRect(nColumn, nRow);
        return grid.ToWorldSpace(cell.GetOrigin() + host::Vec2(cell.GetSize().width, cell.GetSize().height) / 2);
    }
    static uint32_t InBag(int nColumn, int nRow)
    {
        KUiDraggedObject object;
        return Bag().GetObject(object, nColumn, nRow) ? object.uId : 0;
    }
    static void DoubleTap(host::Vec2 point)
    {
        Tap(point);
        Tap(point);
    }
    /// What the player bar hands the status window every few beats.
    static void FeedFigures()
    {
        KUiPlayerAttribute attribute;
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_ATTRIBUTE, ParamOf(attribute), 0);
        KUiStatus::GetSelf()->UpdateRuntimeAttribute(&attribute);
        KUiPlayerRuntimeInfo info;
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_INFO, ParamOf(info), 0);
        KUiStatus::GetSelf()->UpdateRuntimeInfo(&info);
    }
    static uint32_t Worn(int nSlot)
    {
        KUiDraggedObject object;
        KUiStatus::GetSelf()->GetEquipBox(nSlot).GetObject(object);
        return object.uId;
    }
    static std::string Figure(std::string_view section) { return TextOf(KUiStatus::GetSelf(), section); }
};

TEST_F(BagRoad, ItemsMoveAreUsedWornAndLockedOnlyWhenTheServerSays)
{
    // The tools bar's bag button opens the bag; the status window opens by the script of the HUD's status button.
    Tap(ToolButton("Tool_Player_Items"));
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    KUiItem::CloseWindow(false);
    KShortcutKeyCentre::ExcuteScript("Open([[status]])");
    ASSERT_NE(KUiStatus::GetIfVisible(), nullptr);
    TapOn(KUiStatus::GetSelf(), "Item");
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    EXPECT_EQ(InBag(0, 0), static_cast<uint32_t>(PoolIndex(kPotions)));
    EXPECT_EQ(InBag(1, 0), static_cast<uint32_t>(PoolIndex(kArmour)));
    SaveUiScreenshot("bag_road_opened");

    // A potion: the server takes one from the stack.
    const int nPotion = PoolIndex(kPotions);
    DoubleTap(CellPoint(Bag(), 0, 0));
    ASSERT_TRUE(BeatUntil([this] { return ServerHero().Potions() == 4; }));
    EXPECT_TRUE(BeatUntil([nPotion] { return Item[nPotion].GetCount() == 4; }));
    EXPECT_EQ(InBag(0, 0), static_cast<uint32_t>(PoolIndex(kPotions)));

    // The ring, dragged to a free cell, stays until the server has moved it.
    StepSeconds(1);
    Drag(CellPoint(Bag(), 3, 0), CellPoint(Bag(), 4, 5));
    EXPECT_EQ(InBag(3, 0), static_cast<uint32_t>(PoolIndex(kRing)));
    ASSERT_TRUE(BeatUntil([] { return InBag(4, 5) != 0; }));
    EXPECT_EQ(InBag(3, 0), 0u);
    EXPECT_EQ(InBag(4, 5), static_cast<uint32_t>(PoolIndex(kRing)));
    SaveUiScreenshot("bag_road_moved");

    // The armour is worn in the robe's place, which goes where the armour lay, and the defence goes up; a double tap
    // on the status window takes the armour off again, and the robe worn again brings back the defence of the start.
    FeedFigures();
    const std::string defence = Figure("Defense");
    ASSERT_EQ(Worn(4), static_cast<uint32_t>(PoolIndex(testbed::Hero::kRobeId)));
    StepSeconds(1);
    DoubleTap(CellPoint(Bag(), 1, 0));
    ASSERT_TRUE(BeatUntil([] { return Worn(4) == static_cast<uint32_t>(PoolIndex(kArmour)); }));
    EXPECT_EQ(InBag(1, 0), static_cast<uint32_t>(PoolIndex(testbed::Hero::kRobeId)));
    FeedFigures();
    EXPECT_NE(Figure("Defense"), defence);
    SaveUiScreenshot("bag_road_worn");
    StepSeconds(1);
    DoubleTap(CenterOf(KUiStatus::GetSelf()->GetEquipBox(4)));
    ASSERT_TRUE(BeatUntil([] { return Worn(4) == 0; }));
    StepSeconds(1);
    DoubleTap(CellPoint(Bag(), 1, 0));
    ASSERT_TRUE(BeatUntil([] { return Worn(4) == static_cast<uint32_t>(PoolIndex(testbed::Hero::kRobeId)); }));
    FeedFigures();
    EXPECT_EQ(Figure("Defense"), defence);

    // Out of fight mode, as the village keeps everyone, the ring is locked: the bind button, a tap on it, and the
    // dialog's first button.
    ASSERT_TRUE(BeatUntil([] { return !Hero().m_FightMode; }));
    TapOn(KUiStatus::GetSelf(), "BtnBind");
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_LOCK_ITEM);
    StepSeconds(1);
    Tap(CellPoint(Bag(), 4, 5));
    ASSERT_TRUE(g_UiInformation.IsVisible());
    SaveUiScreenshot("bag_road_lock_dialog");
    g_UiInformation.Hide(0);
    ASSERT_TRUE(BeatUntil([] { return Item[PoolIndex(kRing)].m_bLock == ITEM_LOCK_INSURED; }));
    EXPECT_FALSE(Hero().m_FightMode);
    EXPECT_FALSE(g_UiInformation.IsVisible());
    TapOn(KUiStatus::GetSelf(), "BtnBind");
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(BagRoad, TheCharacterLocksAndAPasswordUnlocksItWhileALateLockBoxAnswerSpendsNothing)
{
    KShortcutKeyCentre::ExcuteScript("Open([[status]])");
    KUiStatus* pStatus = KUiStatus::GetIfVisible();
    ASSERT_NE(pStatus, nullptr);
    TapOn(pStatus, "BtnLock");
    ASSERT_TRUE(BeatUntil([pStatus] { return pStatus->IsLocked(); }));
    EXPECT_TRUE(ServerHero().locked);
    SaveUiScreenshot("status_road_locked");

    // As the password dialog answers: with its own parameter and the number typed. He has chosen no password, so
    // the first that he types is his; after that only it unlocks him.
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, 4321, 0);
    ASSERT_TRUE(BeatUntil([pStatus] { return !pStatus->IsLocked(); }));
    g_UiInformation2.Close();
    TapOn(pStatus, "BtnLock");
    ASSERT_TRUE(BeatUntil([pStatus] { return pStatus->IsLocked(); }));
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, 1234, 0);
    pStatus->WndProc(WND_N_DIALOG_RESULT, 0, 4321, 0);
    ASSERT_TRUE(BeatUntil([pStatus] { return !pStatus->IsLocked(); }));
    EXPECT_FALSE(ServerHero().locked);
    g_UiInformation2.Close();

    // A lock box that answers after its status has gone spends no point.
    pStatus->WndProc(WND_N_DIALOG_RESULT, KUiStatus::kLockBoxParam, 0, 0);
    const int nPoints = ServerHero().attributePoints;
    FeedFigures();
    TapOn(pStatus, "AddStrength");
    ASSERT_NE(KUiGetString::GetIfVisible(), nullptr);
    TypeInto(KUiGetString::GetSelf(), "StringInput", "2");
    TapOn(KUiGetString::GetSelf(), "OkBtn");
    ASSERT_TRUE(BeatUntil([&] { return ServerHero().attributePoints == nPoints - 2; }));
    EXPECT_EQ(ServerHero().attributes[0], 27);
    ASSERT_TRUE(BeatUntil([] { return LocalPlayer().m_nStrength == 27; }));
    FeedFigures();
    EXPECT_EQ(Figure("Strength"), "27");
    EXPECT_EQ(Figure("RemainPoint"), std::to_string(nPoints - 2));
    ShootWindow("status_road_points", pStatus);
}

TEST_F(BagRoad, ASkillIsRaisedAndPutOnTheSlotThatWasTapped)
{
    KUiSkillControl* pPanel = KUiSkillControl::GetIfVisible();
    ASSERT_NE(pPanel, nullptr);
    // An empty slot of the panel opens the skills window for it.
    constexpr int kSlot = 3;
    ASSERT_EQ(KUiSkillControl::GetSkillSlotIndex(kSlot), -1);
    Tap(*pPanel->GetSlotButton(kSlot));
    KUiSkills* pSkills = KUiSkills::GetIfVisible();
    ASSERT_NE(pSkills, nullptr);
    Beat(2);
    EXPECT_TRUE(pPanel->GetFocusRing(kSlot)->IsVisible());

    const int nPoints = ServerHero().skillPoints;
    Tap(pSkills->GetIncButton(1));
    ASSERT_TRUE(BeatUntil([&] { return ServerHero().skillPoints == nPoints - 1; }));
    ASSERT_TRUE(BeatUntil([pSkills] { return pSkills->GetLevelText(1).GetText() == "2"; }));
    EXPECT_EQ(pSkills->GetRemainPointText().GetText(), std::to_string(nPoints - 1));

    const uint32_t uSkill = pSkills->GetSelected().uId;
    ASSERT_NE(uSkill, 0u);
    Tap(pSkills->GetButton(KUiSkills::kSub));
    Beat();
    EXPECT_EQ(KUiSkillControl::GetSkillSlotIndex(kSlot), static_cast<int>(uSkill));
    ShootWindow("skills_road_assigned", pSkills);
    SaveUiScreenshot("skills_road_panel");
}

} // namespace

TEST_F(BagRoad, TheExtraBoxTakesTheRingMovesItInsideAndGivesItBack)
{
    KShortcutKeyCentre::ExcuteScript("Open([[status]])");
    TapOn(KUiStatus::GetSelf(), "Item");
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    TapOn(KUiItem::GetSelf(), "ItemExBtn");
    ASSERT_NE(UiEquipEx::GetIfVisible(), nullptr);
    KWndObjectMatrix& box = UiEquipEx::GetSelf()->GetItemBox();
    // The server gives every hero the box; until then the core keeps its grid inactive.
    ASSERT_TRUE(BeatUntil([] { return g_pCoreShell->GetGameData(GDI_IS_EQUIP_EX_ACTIVED) != 0; }));
    const auto inBox = [&](int nColumn, int nRow) {
        KUiDraggedObject object;
        return box.GetObject(object, nColumn, nRow) ? object.uId : 0u;
    };
    const auto placeOnServer = [this] {
        const testbed::Hero hero = ServerHero();
        return std::ranges::find(hero.things, kRing, &testbed::Possession::id)->place;
    };

    // A double tap in the bag puts the ring into the box, as the item's "Cất vào" does.
    StepSeconds(1);
    DoubleTap(CellPoint(Bag(), 3, 0));
    ASSERT_TRUE(BeatUntil([&] { return inBox(0, 0) != 0; }));
    EXPECT_EQ(placeOnServer(), pos_equipex);
    EXPECT_EQ(InBag(3, 0), 0u);

    // Dragged inside the box, it moves once the server has moved it.
    StepSeconds(1);
    Drag(CellPoint(box, 0, 0), CellPoint(box, 4, 5));
    ASSERT_TRUE(BeatUntil([&] { return inBox(4, 5) != 0; }));
    EXPECT_EQ(inBox(0, 0), 0u);
    SaveUiScreenshot("bag_road_extra_box");

    // A double tap in the box gives it back to the bag.
    StepSeconds(1);
    DoubleTap(CellPoint(box, 4, 5));
    ASSERT_TRUE(BeatUntil([&] { return inBox(4, 5) == 0; }));
    EXPECT_EQ(placeOnServer(), pos_equiproom);
}
