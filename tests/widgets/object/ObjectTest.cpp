#include "base/text/FixedField.h"
#include "core/item/KItem.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::Return;

namespace {

constexpr uint32_t kRedItem = 3;
constexpr uint32_t kBlueStack = 4;

class ObjectTest : public WindowFixture {
protected:
    ObjectTest()
    {
        PutSprite(R"(\red.spr)", {host::kRed}, 40, 40);
        PutSprite(R"(\blue.spr)", {host::kBlue}, 40, 40);
        SetField(Item[kRedItem].m_Image.szImage, R"(\red.spr)");
        SetField(Item[kBlueStack].m_Image.szImage, R"(\blue.spr)");
        // The image names and the stack are written into the global Item array, from which the
        // widgets take them by id.
        Item[kBlueStack].m_CommonAttrib.nStack = 50;
        m_core.AnswerText(GDI_GAME_OBJ_DESC, "A plain thing");
        m_core.AnswerText(GDI_GAME_OBJ_DESC_INCLUDE_TRADEINFO, "For sale");
    }

    /// A bag of 5 by 2 cells at the top left, with the red item in (1, 1) and five drop targets below it.
    void MountGrid(int nContainer)
    {
        std::string scheme = "[G] Width=330 Height=130 HUnits=5 VUnits=2 BoxSize=60 ExtraMode=1";
        for (int i = 0; i < 5; ++i)
            scheme += fmt::format(" [ModeExtra_{}] Left={} Top=200 Width=60 Height=60", i, 70 * i);
        m_parent.AddChild(&m_grid);
        m_grid.Init(Scheme(scheme), "G");
        m_grid.SetContainerId(nContainer);
        m_grid.AddObject({.uGenre = CGOG_ITEM, .uId = kRedItem, .DataX = 1, .DataY = 1});
    }
    // Columns and rows repeat every 64.5, which is the BoxSize of 60 and a gap of 4.5. Heights
    // count from the bottom of a screen 1200 high, so row 0 is at 1170 and row 1 at 1105.5.
    static host::Vec2 Cell(int nColumn, int nRow) { return {64.5 * nColumn + 30, 1170 - 64.5 * nRow}; }
    // The targets are 60 high with Top=200, so their middle lies at 1200 - 200 - 30 = 970.
    static host::Vec2 Target(int nIndex) { return {70 * nIndex + 30, 970}; }
    static Message From(const KWndWindow& wnd, uint32_t uMsg)
    {
        return {uMsg, 0, static_cast<intptr_t>(ToParam(&wnd))};
    }

    RecordingCoreShell m_core;
    KWndObjectMatrix m_grid;
};

} // namespace

TEST_F(ObjectTest, GridTellsATapFromADoubleTap)
{
    MountGrid(UOC_ITEM_TAKE_WITH);
    // Cell (0, 0) is empty, and a tap on it tells the owner nothing.
    Tap(Cell(0, 0));
    EXPECT_THAT(m_parent.messages, IsEmpty());

    Tap(Cell(1, 1));
    Beat();
    EXPECT_EQ(g_MouseOver.GetTitle(), "A plain thing");
    EXPECT_THAT(m_shell.calls, ElementsAre("OpenItemActions 3 in 5"));
    EXPECT_TRUE(m_shell.itemActionsAt);

    // This tap follows the first closely enough to make a double tap, which activates the item and
    // takes the description away.
    Tap(Cell(1, 1));
    EXPECT_EQ(g_MouseOver.GetPanel(), nullptr);
    // The pause keeps the next tap from joining the one before. With the lock status set, that tap
    // operates on the item instead of describing it.
    StepSeconds(0.5);
    m_shell.status = UIS_S_LOCK_ITEM;
    Tap(Cell(1, 1));
    EXPECT_EQ(g_MouseOver.GetPanel(), nullptr);
    EXPECT_THAT(m_parent.Take(), ElementsAre(From(m_grid, WND_N_OBJECT_TAP), From(m_grid, WND_N_OBJECT_ACTIVATE),
                                             From(m_grid, WND_N_OBJECT_TAP), From(m_grid, WND_N_OBJECT_OPERATE)));
    EXPECT_EQ(m_parent.objects.back().uId, kRedItem);
}

TEST_F(ObjectTest, DraggedItemDropsOnlyOnTargetsThatShow)
{
    MountGrid(UOC_ITEM_TAKE_WITH);
    // Target 1 fills slot 0 and target 4 fills slot 3, so the slot is one less than the target.
    Drag(Cell(1, 1), Target(1));
    Drag(Cell(1, 1), Target(4));
    Drag(Cell(1, 1), Cell(3, 0));
    m_shell.status = UIS_S_TRADE_NPC;
    // During trade with an NPC the same kind of drop makes no call, which is why the list below
    // has only two.
    Drag(Cell(1, 1), Target(2));
    EXPECT_THAT(m_shell.calls, ElementsAre("SetImmediItem 1,1 on 0", "SetImmediItem 1,1 on 3"));
    // Only the drop on another cell of the grid is the owner's to carry out.
    EXPECT_THAT(m_parent.messages, ElementsAre(Field(&Message::uMsg, WND_N_OBJECT_MOVE)));
    EXPECT_THAT(m_core.queries, Contains(Field(&CoreCall::uId, GDI_CHAT_ITEM_IMAGE)));
    EXPECT_EQ(m_grid.FindChild("SHORTCUT"), nullptr);
}

TEST_F(ObjectTest, DragEndsHarmlesslyWhenItsItemGoesOrAnotherFingerComes)
{
    MountGrid(UOC_ITEM_TAKE_WITH);
    m_grid.AddObject({.uGenre = CGOG_ITEM, .uId = kBlueStack});
    // Clearing comes last because it empties the grid, and the other disturbance still needs an
    // item to drag.
    const std::function<void()> disturbances[] = {[] { TouchDown(Cell(0, 0), 1); }, [this] { m_grid.Clear(); }};
    for (const auto& disturb : disturbances) {
        TouchDown(Cell(1, 1));
        TouchMove(Target(1));
        // Proves that a drag is under way. Without it the empty list of calls at the end would
        // mean nothing.
        ASSERT_NE(m_grid.FindChild("SHORTCUT"), nullptr);
        disturb();
        TouchMove(Target(1));
        TouchUp(Target(1));
    }
    EXPECT_THAT(m_shell.calls, IsEmpty());
}

TEST_F(ObjectTest, GridDrawsWhatLiesInItsCellsAndNothingElse)
{
    m_core.Answer(GDI_ITEM_IN_ENVIRO_PROP, IIEP_NOT_USEABLE);
    WndObjContainerInit(Scheme("[ObjContColor] NotUseableColor=0,255,0"));
    MountGrid(UOC_STORE_BOX);
    // The second object has an id without a picture, and the third lies outside the 5 by 2 cells
    // and must be ignored.
    const KUiDraggedObject others[] = {
        {CGOG_ITEM, kBlueStack, 4, 0}, {CGOG_ITEM, 99999, 2, 0}, {CGOG_ITEM, kRedItem, 7, -1}};
    m_grid.AddObject(others);
    EXPECT_TRUE(ColorNear(PixelAt(Cell(1, 1)), host::kRed));
    // The picture is 40 wide in a cell of 60, so 25 to the left shows the background of the cell.
    // There the colour for items that cannot be used appears, darker than the scheme gives it.
    EXPECT_TRUE(ColorNear(PixelAt(Cell(1, 1) + host::Vec2(-25, 0)), {0, 200, 0}));
    EXPECT_TRUE(ColorNear(PixelAt(Cell(4, 0) + host::Vec2(-10, 10)), host::kBlue));
    // An object without a picture still gets the background of its cell.
    EXPECT_TRUE(ColorNear(PixelAt(Cell(2, 0)), {0, 200, 0}));

    EXPECT_TRUE(m_grid.RemoveObject({.DataX = 1, .DataY = 1}));
    Beat();
    EXPECT_TRUE(ColorNear(PixelAt(Cell(1, 1)), host::kBlack));

    m_grid.Init(Scheme("[G] Width=900 Height=900 HUnits=500 VUnits=500 BoxSize=20"), "G");
    m_grid.AddObject({CGOG_ITEM, kRedItem, 10, 10});
    EXPECT_EQ(m_grid.GetCellRect(1, 0).x, 29.5f);
}

TEST_F(ObjectTest, SpecialItemGlowsInItsOwnCellUntilItGoes)
{
    ON_CALL(m_core, GetKind(kRedItem)).WillByDefault(Return(2));
    MountGrid(UOC_STORE_BOX);
    // The two effects are children named after the column and row of the item, so removing the
    // item can find exactly its own.
    for (const std::string_view name : {"BODER_1_1", "CHASE_1_1"})
        EXPECT_NE(m_grid.FindChild(name), nullptr) << name;
    EXPECT_TRUE(ColorNear(PixelAt(Cell(1, 1) + host::Vec2(-4, -29)), {250, 250, 0}, 8));

    EXPECT_TRUE(m_grid.RemoveObject({.DataX = 1, .DataY = 1}));
    EXPECT_EQ(m_grid.FindChild("BODER_1_1"), nullptr);
    EXPECT_EQ(m_grid.FindChild("CHASE_1_1"), nullptr);
}

TEST_F(ObjectTest, ShopGridFindsItsGoodsByColumnAndRowAndNeverDrags)
{
    MountGrid(UOC_NPC_SHOP);
    m_shell.status = UIS_S_TRADE_NPC;
    // The gesture starts on the goods and ends on another cell, yet it is reported as an
    // operation, not as a move. The description comes from the text with trade information.
    Drag(Cell(1, 1), Cell(3, 1));
    EXPECT_THAT(m_parent.Take(), ElementsAre(From(m_grid, WND_N_OBJECT_OPERATE)));
    EXPECT_EQ(g_MouseOver.GetTitle(), "For sale");
}

TEST_F(ObjectTest, WhatTwoQuickTapsOnABoxMeanDependsOnItsContainerAndTheStatus)
{
    constexpr uint32_t kOperate = WND_N_OBJECT_OPERATE;
    constexpr uint32_t kActivate = WND_N_OBJECT_ACTIVATE;
    const struct {
        int nContainer;
        UISYS_STATUS status;
        std::vector<uint32_t> messages;
        bool bDescribed;
    } cases[] = {
        {UOC_EQUIPTMENT, UIS_S_IDLE, {kActivate}, true},
        {UOC_EQUIPTMENT, UIS_S_TRADE_NPC, {kOperate, kOperate}, false},
        {UOC_MAIL, UIS_S_TRADE_NPC, {kActivate}, true},
        {UOC_IN_HAND, UIS_S_IDLE, {kOperate, kOperate}, false},
        {UOC_IMMEDIA_ITEM, UIS_S_IDLE, {kActivate, kActivate}, false},
        {UOC_SKILL_LIST, UIS_S_IDLE, {kActivate, kOperate, kActivate}, true},
    };
    for (const auto& [nContainer, status, expected, bDescribed] : cases) {
        SCOPED_TRACE(nContainer);
        // The description outlives the box that opened it, so one left from the case before would
        // make bDescribed seem true.
        g_MouseOver.CancelMouseHoverInfo();
        m_shell.status = status;
        KWndObjectBox box;
        Mount(box, "Width=60 Height=60");
        box.SetContainerId(nContainer);
        box.HoldObject(CGOG_ITEM, kRedItem);
        Tap(box);
        Tap(box);

        std::vector<uint32_t> messages;
        for (const Message& message : m_parent.Take())
            messages.push_back(message.uMsg);
        EXPECT_EQ(messages, expected);
        EXPECT_EQ(g_MouseOver.GetTitle() == "A plain thing", bDescribed);
    }
}

TEST_F(ObjectTest, BoxShowsOnlyTheLookOfWhatItHoldsNow)
{
    ON_CALL(m_core, GetKind(kRedItem)).WillByDefault(Return(2));
    KWndObjectBox box;
    Mount(box, "Width=60 Height=60");
    box.SetContainerId(UOC_EQUIPTMENT);
    box.SetObjectGenre(CGOG_ITEM);

    box.HoldObject(CGOG_ITEM, kRedItem);
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(box)), host::kRed));
    // The box covers the heights 1140 to 1200, so this point lies on its lower edge, where the
    // glow runs outside the 40 by 40 picture.
    EXPECT_TRUE(ColorNear(PixelAt({25, 1141}), {250, 250, 0}, 8));

    // No picture was set for id 640. Both the picture and the glow of the red item must go, though
    // the box still holds something.
    box.HoldObject(CGOG_ITEM, 640);
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(box)), host::kBlack));
    EXPECT_TRUE(ColorNear(PixelAt({25, 1141}), host::kBlack));

    box.SetContainerId(UOC_SUPER_SHOP);
    box.HoldObject(CGOG_MARKETITEM, 77, 9);
    EXPECT_EQ(box.m_ImageSprite, nullptr);
}

TEST_F(ObjectTest, DescriptionStaysOnTheScreenAndGoesWithItsWindow)
{
    SetMouseHoverObjectDesc(&m_parent, 0, "Low", 800, 100, false);
    // The panel exists at once but stays hidden until the next beat has passed.
    EXPECT_FALSE(g_MouseOver.GetPanel()->IsVisible());
    Beat();
    // Near the bottom of the screen the panel stands on the given point, so its lower edge is at
    // 100. The second one, higher up, hangs from its point with the upper edge at 900.
    EXPECT_EQ(g_MouseOver.GetPanel()->GetBoundingBox().y, 100);
    EXPECT_FALSE(m_shell.itemActionsAt);

    SetMouseHoverObjectDesc(&m_parent, 1, "High<enter>and right", 1590, 900, true);
    Beat();
    const host::Rect panel = g_MouseOver.GetPanel()->GetBoundingBox();
    EXPECT_EQ(panel.MaxY(), 900);
    // Room for the whole action popup beside it, 2 apart.
    EXPECT_EQ(panel.MaxX(), 1600 - 180 - 2);
    EXPECT_EQ(m_shell.itemActionsAt, (tagPOINT{1600 - 180, static_cast<int>(panel.y)}));

    // Hiding the window that the description was opened for removes the panel and the item actions
    // together.
    m_parent.Hide();
    EXPECT_THAT(Wnd_GetTopNode()->GetChildren(), IsEmpty());
    EXPECT_FALSE(m_shell.itemActionsAt);
}

TEST_F(ObjectTest, LongDescriptionShowsItsBeginning)
{
    // The limit has to hold on both ways in: text that the core supplies for an object, and text
    // passed directly.
    m_core.AnswerText(GDI_GAME_OBJ_DESC, std::string(2000, 'a'));
    SetMouseHoverObjectDesc(nullptr, 0, {CGOG_ITEM, kRedItem, UOC_ITEM_TAKE_WITH}, 0, 0, false);
    EXPECT_EQ(g_MouseOver.GetTitle(), std::string(KMouseOver::kMaxTitleLength, 'a'));

    SetMouseHoverObjectDesc(nullptr, 0, std::string(2000, 'b'), 0, 0, false);
    EXPECT_EQ(g_MouseOver.GetTitle(), std::string(KMouseOver::kMaxTitleLength, 'b'));
}

TEST_F(ObjectTest, MaskOfAnItemPlaysBesideItsDescription)
{
    PutSprite(R"(\mask.spr)", {host::kRed, host::kGreen}, 100, 100);
    m_core.AnswerText(GDI_GETMASK_NPCRES, R"(\mask.spr)");
    SetMouseHoverObjectDesc(nullptr, 0, {CGOG_ITEM, kRedItem, UOC_ITEM_TAKE_WITH}, 0, 0, false);
    Wnd_RenderWindows();
    // The first frame of the mask is red. The long step below moves it on to the second frame,
    // which is green.
    EXPECT_TRUE(ColorNear(PixelAt({70, 50}), host::kRed));
    StepLongFrame(0.0015);
    EXPECT_TRUE(ColorNear(PixelAt({70, 50}), host::kGreen));
}
