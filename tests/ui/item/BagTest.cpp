// The bag and its small dialogs on the real core, fed with the server's messages.
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/core/ItemFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/ui/item/SentRecords.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/UiGive.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/UiEquipEx.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Plays both the server and the player. Give and FeedRecord bring the server's messages in;
// DragInBag, Activate and Operate hand the bag the messages of its grid; Sent shows what the
// client then asks for. Grid cells hold pool indexes, while the records that go out name an item
// by its m_dwID, so a test must not mix the two.
class BagTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
    }

    /// The pool index of the item that the server now puts there.
    int Give(const testbed::SampleItem& type, int x, int y, int nCount = 1, uint8_t byLock = 0)
    {
        // The id is raised first, so the first item gets 7001 and no two calls in a test share an
        // id; a repeated id would move the earlier item instead of adding one.
        FeedRecord(BagItemSync(type, ++m_lastId, x, y, nCount, byLock));
        return LocalPlayer().m_ItemList.SearchID(m_lastId);
    }

    // Takes everything sent since the last call and keeps only the asked type, so the other types
    // are lost with it. A bare TakeSent() before an action drops what came earlier.
    template <class Record>
    std::vector<Record> Sent()
    {
        return RecordsOf<Record>(TakeSent());
    }

    static KUiItem& Bag() { return *KUiItem::GetSelf(); }
    static uint32_t InBag(int x, int y)
    {
        KUiDraggedObject object;
        return Bag().GetItemBox().GetObject(object, x, y) ? object.uId : 0;
    }
    /// As the grid reports a drag that ends on another of its cells.
    static void DragInBag(int fromX, int fromY, int toX, int toY)
    {
        ITEM_PICKDROP_PLACE pick{&Bag().GetItemBox(), fromX, fromY};
        ITEM_PICKDROP_PLACE drop{&Bag().GetItemBox(), toX, toY};
        Bag().WndProc(WND_N_OBJECT_MOVE, ToParam(&pick), static_cast<intptr_t>(ToParam(&drop)), 0);
    }
    // Looks for the item in all 5 by 6 cells and sends the object as the grid fills it in. If the
    // item is not in the bag, the object keeps its defaults and the message goes out all the same.
    static void Activate(int nItem)
    {
        KUiDraggedObject object;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 5; ++x)
                if (InBag(x, y) == static_cast<uint32_t>(nItem))
                    Bag().GetItemBox().GetObject(object, x, y);
        Bag().WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&object), static_cast<intptr_t>(ToParam(&Bag().GetItemBox())), 0);
    }
    // Unlike Activate, this builds the object from its arguments and does not look in the grid, so
    // x and y have to be the cell where the item lies.
    static void Operate(int nItem, int x, int y)
    {
        const KUiDraggedObject object{.uGenre = CGOG_ITEM, .uId = static_cast<uint32_t>(nItem), .DataX = x, .DataY = y};
        Bag().WndProc(WND_N_OBJECT_OPERATE, ToParam(&object), static_cast<intptr_t>(ToParam(&Bag().GetItemBox())), 0);
    }

    uint32_t m_lastId = 7000;
};

} // namespace

TEST_F(BagTest, MoneyShowsInSilverAndTensOfThousands)
{
    KUiItem::OpenWindow();
    // One vạn is 10000: 9999 stays as it is, 10000 leaves no rest and shows none, and 12345 splits
    // into 1 vạn and 2345.
    const std::pair<int, std::string_view> cases[] = {
        {9999, "9999 lượng"_tcvn}, {10000, "1 vạn lượng"_tcvn}, {12345, "1 vạn 2345 lượng"_tcvn}};
    for (const auto& [nMoney, text] : cases) {
        Bag().SetMoney(nMoney);
        EXPECT_EQ(Bag().GetMoneyText(), text) << nMoney;
    }
    FeedRecord(PLAYER_MONEY_SYNC{.m_nMoney1 = 20000});
    EXPECT_EQ(Bag().GetMoneyText(), "2 vạn lượng"_tcvn);
}

TEST_F(BagTest, AMoveIsAskedForAndShownOnlyWhenTheServerMakesIt)
{
    const int nArmour = Give(testbed::kBigArmour, 1, 0);
    const int nRing = Give(testbed::kRing, 3, 0);
    KUiItem::OpenWindow();
    ASSERT_EQ(Item[nArmour].GetWidth(), 2);
    TakeSent();

    // Nothing answers between the drags, so the ring stays at (3, 0) and each one starts there.
    // The armour is two cells wide from (1, 0), which puts (2, 1) under it as well.
    DragInBag(3, 0, 4, 5);
    DragInBag(3, 0, 2, 1);
    DragInBag(3, 0, 1, 0);
    const auto moves = Sent<SEND_3DWORD_COMMAND>();
    ASSERT_EQ(moves.size(), 3u);
    const auto kindAndTarget = [](const SEND_3DWORD_COMMAND& move) {
        return std::tuple(+move.btType, +move.nPlace, +move.nX, +move.nY, +move.nXMove, +move.nYMove);
    };
    // The first number is 3 for a free cell and 4 for a taken one. The last two are the cell where
    // the drag ended, so (2, 1) goes out as it is and is not turned into the armour's corner.
    EXPECT_EQ(kindAndTarget(moves[0]), std::tuple(3, 0, 3, 0, 4, 5)) << "onto a free cell";
    EXPECT_EQ(kindAndTarget(moves[1]), std::tuple(4, 0, 3, 0, 2, 1)) << "onto the armour's other cell";
    EXPECT_EQ(kindAndTarget(moves[2]), std::tuple(4, 0, 3, 0, 1, 0)) << "onto the armour's corner";
    EXPECT_EQ(InBag(3, 0), static_cast<uint32_t>(nRing));

    // The server's answer moves it.
    ITEM_SYNC moved{.m_ID = Item[nRing].m_dwID, .m_Detail = 3, .m_Level = 1, .m_btPlace = pos_equiproom, .m_btX = 4};
    moved.m_btY = 5;
    FeedRecord(moved);
    EXPECT_EQ(InBag(3, 0), 0u);
    EXPECT_NE(InBag(4, 5), 0u);

    // In another status nothing is asked for.
    g_UiBase.SetStatus(UIS_S_THROW_ITEM);
    DragInBag(4, 5, 0, 0);
    EXPECT_THAT(Sent<SEND_3DWORD_COMMAND>(), IsEmpty());
}

TEST_F(BagTest, ADoubleTapUsesAnItemOrSendsItToTheOpenExtraBox)
{
    const int nPotions = Give(testbed::kLifePotion, 0, 0, 5);
    KUiItem::OpenWindow();
    EXPECT_EQ(Bag().GetPotionText(), "Thuốc hồi phục: 5 bình"_tcvn);
    TakeSent();
    Activate(nPotions);
    EXPECT_THAT(Sent<PLAYER_EAT_ITEM_COMMAND>(),
                ElementsAre(testing::Field(&PLAYER_EAT_ITEM_COMMAND::m_btPlace, static_cast<uint8_t>(pos_equiproom))));
    // Asking to eat takes nothing from the bag; the item goes when the server's remove record
    // arrives.
    EXPECT_EQ(InBag(0, 0), static_cast<uint32_t>(nPotions));
    FeedRecord(ITEM_REMOVE_SYNC{.m_ID = Item[nPotions].m_dwID});
    EXPECT_EQ(InBag(0, 0), 0u);

    const int nRing = Give(testbed::kRing, 2, 2);
    UiEquipEx::OpenWindow();
    SaveUiScreenshot("bag_and_extra_box");
    // With the extra box open the same message asks for a move into it: the record carries the
    // ring's id and the box as its goal.
    Activate(nRing);
    const auto sent = Sent<DWORD2_SYNC>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(+sent[0].Type, 10);
    EXPECT_EQ(+sent[0].dwVar, Item[nRing].m_dwID);
    EXPECT_EQ(+sent[0].dwmVar, static_cast<uint32_t>(item::kBoxEquipEx));
}

TEST_F(BagTest, StackAndThrowAreOneAtATimeAndClosingTheBagEndsThem)
{
    KUiItem::OpenWindow();
    KWndButton& stack = dynamic_cast<KWndButton&>(FrontEndFixture::Control(&Bag(), "StackItem"));
    KWndButton& toss = dynamic_cast<KWndButton&>(FrontEndFixture::Control(&Bag(), "ThrowItemBtn"));
    // The click goes to the bag as a message and the button itself is not touched, so the checked
    // states below are the bag's doing.
    Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&stack), 0, 0);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_STACK_ITEM);
    Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&toss), 0, 0);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_THROW_ITEM);
    EXPECT_FALSE(stack.IsButtonChecked());
    EXPECT_TRUE(toss.IsButtonChecked());
    Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&toss), 0, 0);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);

    Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&stack), 0, 0);
    UiEquipEx::OpenWindow();
    KUiSaleTitle::OpenWindow(&Bag(), 0);
    KUiItem::CloseWindow(false);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    EXPECT_FALSE(stack.IsButtonChecked());
    EXPECT_EQ(UiEquipEx::GetIfVisible(), nullptr) << "the windows that work on the bag close with it";
    EXPECT_EQ(KUiSaleTitle::GetSelf(), nullptr) << "the sign's dialog is not kept";
}

// A mode that stays on after its button is let go changes what every later tap on an item does: the button shows it
// plainly, and not by a shade that the eye does not catch.
TEST_F(BagTest, EachModeOfTheBagShowsOnItsButtonAsLongAsItLasts)
{
    KUiItem::OpenWindow();
    // Mean of red, green and blue over every second pixel, from 2 inside the edge: a button 40
    // wide gives x = 2, 4 and so on to 36, or 18 samples a row. Each call takes a new picture. A
    // button 4 or less in width or height gives no samples, and 0.0 / 0 is NaN, which fails both
    // checks.
    const auto brightness = [](const KWndWindow& button) {
        const host::Image screen = Capture();
        const host::Size size = button.GetContentSize();
        double sum = 0;
        int nCount = 0;
        for (float y = 2; y < size.height - 2; y += 2) {
            for (float x = 2; x < size.width - 2; x += 2) {
                const host::Color pixel = PixelAt(screen, button.ToWorldSpace({x, y}));
                sum += (pixel.r + pixel.g + pixel.b) / 3.0;
                ++nCount;
            }
        }
        return sum / nCount;
    };
    struct Mode {
        std::string_view section;
        UISYS_STATUS eStatus; ///< Idle for the stall, which the core reports open.
    };
    for (const Mode& mode : {Mode{"StackItem", UIS_S_STACK_ITEM},
                             {"ThrowItemBtn", UIS_S_THROW_ITEM},
                             {"MarkPriceBtn", UIS_S_SET_PRICE},
                             {"MakeStallBtn", UIS_S_IDLE}}) {
        SCOPED_TRACE(mode.section);
        auto& button = dynamic_cast<KWndButton&>(FrontEndFixture::Control(&Bag(), mode.section));
        const double off = brightness(button);
        // Idle doubles as the mark for the stall, whose sign follows the hero's state and not a
        // click.
        if (mode.eStatus == UIS_S_IDLE)
            Hero().m_nState = PLAYER_MENU_STATE_ACTIVED_SALE;
        else
            Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&button), 0, 0);
        Bag().Breathe();
        ASSERT_EQ(g_UiBase.GetStatus(), mode.eStatus);
        EXPECT_GT(std::abs(brightness(button) - off), 25.0) << "the mode shows no sign";
        SaveUiScreenshot(fmt::format("bag_mode_{}", mode.section));
        // Each mode is undone before the next round, because the stall's round expects to find the
        // status idle.
        if (mode.eStatus == UIS_S_IDLE)
            Hero().m_nState = PLAYER_MENU_STATE_NORMAL;
        else
            Bag().WndProc(WND_N_BUTTON_CLICK, ToParam(&button), 0, 0);
        Bag().Breathe();
        EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
        EXPECT_NEAR(brightness(button), off, 1.0) << "the sign stays after the mode";
    }
}

TEST_F(BagTest, AStackIsSplitByTheCountChosenWithinItsSize)
{
    const int nPotions = Give(testbed::kLifePotion, 1, 1, 2);
    KUiItem::OpenWindow();
    g_UiBase.SetStatus(UIS_S_STACK_ITEM);
    Operate(nPotions, 1, 1);
    KUiSplitItem* pSplit = KUiSplitItem::GetIfVisible();
    ASSERT_NE(pSplit, nullptr);
    EXPECT_EQ(pSplit->GetCount(), 1);
    SaveUiScreenshot("split_dialog");
    KWndWindow* pPlus = &FrontEndFixture::Control(pSplit, "Increase");
    KWndWindow* pMinus = &FrontEndFixture::Control(pSplit, "Decrease");
    // The count goes 1, 2, 2, 2, held by the stack of 2; the three minus clicks below take it 2,
    // 1, 1, 1, since a split is of at least one.
    for (KWndWindow* pButton : {pPlus, pPlus, pPlus})
        pSplit->WndProc(WND_N_BUTTON_CLICK, ToParam(pButton), 0, 0);
    EXPECT_EQ(pSplit->GetCount(), 2) << "no more than the stack";
    for (KWndWindow* pButton : {pMinus, pMinus, pMinus})
        pSplit->WndProc(WND_N_BUTTON_CLICK, ToParam(pButton), 0, 0);
    EXPECT_EQ(pSplit->GetCount(), 1);

    // Both closers put the dialog away without a split.
    UiCloseWndsInGame(false);
    // The dialog is gone after this beat, so pSplit and its buttons must not be used below.
    Beat();
    EXPECT_EQ(KUiSplitItem::GetSelf(), nullptr);
}

TEST_F(BagTest, ALockIsAskedOnlyByTheDialogsFirstButton)
{
    const int nRing = Give(testbed::kRing, 0, 0);
    const int nForever = Give(testbed::kRing, 1, 0, 1, ITEM_LOCK_FOREVER);
    KUiItem::OpenWindow();
    g_UiBase.SetStatus(UIS_S_LOCK_ITEM);
    TakeSent();
    // Answer 1 comes first and must send nothing; only answer 0 asks for the lock, so the two
    // rounds leave one record.
    for (const int nAnswer : {1, 0}) {
        Operate(nRing, 0, 0);
        ASSERT_TRUE(g_UiInformation.IsVisible());
        g_UiInformation.Hide(nAnswer);
    }
    const auto locks = Sent<ITEM_LOCK>();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(+locks[0].dwID, Item[nRing].m_dwID);
    EXPECT_EQ(+locks[0].bLock, 1);

    // An item locked for good is only explained.
    Operate(nForever, 1, 0);
    ASSERT_TRUE(g_UiInformation.IsVisible());
    g_UiInformation.Hide(0);
    EXPECT_THAT(Sent<ITEM_LOCK>(), IsEmpty());
}

TEST_F(BagTest, TheRingsFingerIsChosenFromTheMenu)
{
    KUiItem::OpenWindow();
    KUiItem::PopupSelRing(2, 3);
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    TakeSent();
    // The pick 0xFFFF must ask for nothing and must not make the bag forget the cell (2, 3), which
    // the next pick still uses. Pick 1 goes out as type 3.
    Bag().WndProc(WND_N_POPUPMENU_SELECT, ToParam(&Bag()), 0xFFFF, 0);
    Bag().WndProc(WND_N_POPUPMENU_SELECT, ToParam(&Bag()), 1, 0);
    const auto uses = Sent<PLAYER_EAT_ITEM_COMMAND>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(std::tuple(uses[0].m_btX, uses[0].m_btY, uses[0].m_nType), std::tuple(2, 3, 3));
}

TEST_F(BagTest, InAShopATapAsksForTheSalePriceAndASecondTapSellsAtOnce)
{
    const int nRing = Give(testbed::kRing, 0, 0);
    KUiItem::OpenWindow();
    g_UiBase.SetStatus(UIS_S_TRADE_NPC);
    Operate(nRing, 0, 0);
    ASSERT_NE(KUiTradeConfirm::GetIfVisible(), nullptr);
    // A double tap reaches the bag after its first tap has opened the confirmation, so Activate
    // has to close it.
    Activate(nRing);
    EXPECT_EQ(KUiTradeConfirm::GetIfVisible(), nullptr) << "the confirmation gives way to the sale";
}

namespace {

/// Data whose potion count asks for a text where the number goes.
class BagWithOddTexts : public BagTest {
protected:
    // Put in the store by the constructor, because googletest calls SetUp after it and the game is
    // entered there.
    BagWithOddTexts() { m_store.Put(R"(\settings\encodetextui.ini)", "[KUiItem]\nMedCount=%s left %n\n"); }
};

} // namespace

TEST_F(BagWithOddTexts, APotionCountWhoseFormatDoesNotFitShowsAsItStands)
{
    Give(testbed::kLifePotion, 0, 0, 5);
    KUiItem::OpenWindow();
    // In a printf format %s and %n both expect a pointer, and the count 5 is a number, so the text
    // must be shown without being filled in.
    EXPECT_EQ(Bag().GetPotionText(), "%s left %n");
}

TEST_F(BagTest, TheGiveWindowOpensTheBagAndClosingTheBagCancelsIt)
{
    UiGive::OpenWindow(nullptr);
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    // The give window had set the status to UIS_S_OTHER; closing must put it back to idle, as a
    // status left over can keep later drags from being sent.
    KUiItem::CloseWindow(false);
    EXPECT_EQ(UiGive::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(BagTest, TheMoneyDialogAnswersWithinItsMaximumOrMinusOneForCancel)
{
    // The dialog sends its answer to this window, so it has to live until both answers are in.
    RecordingWindow requester;
    KUiGetMoney* pMoney = KUiGetMoney::OpenWindow(0, 500, &requester, 7);
    ASSERT_NE(pMoney, nullptr);
    auto& field = dynamic_cast<KWndEdit&>(FrontEndFixture::Control(pMoney, "MoneyInput"));
    field.SetText("900");
    // SetText is followed by the change message by hand, and on that message the dialog brings 900
    // down to the maximum of 500.
    pMoney->WndProc(WND_N_EDIT_CHANGE, ToParam(&field), 0, 0);
    EXPECT_EQ(field.GetText(), "500");
    ShootWindow("money_dialog", pMoney);
    pMoney->WndProc(WND_N_BUTTON_CLICK, ToParam(&FrontEndFixture::Control(pMoney, "OkBtn")), 0, 0);
    // The maximum is negative this time, and cancelling must still answer -1 and not -3.
    KUiGetMoney::OpenWindow(0, -3, &requester, 7);
    KUiGetMoney::GetSelf()->WndProc(WND_N_BUTTON_CLICK,
                                    ToParam(&FrontEndFixture::Control(KUiGetMoney::GetSelf(), "CancelBtn")), 0, 0);
    EXPECT_THAT(requester.Take(), ElementsAre(RecordingWindow::Message{WND_N_DIALOG_RESULT, 7, 500},
                                              RecordingWindow::Message{WND_N_DIALOG_RESULT, 7, -1}));
}
