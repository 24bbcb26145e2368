/*
 * Opens the player's storage box as the server would and checks what its windows show and send:
 * money and item moves, the extra pages, the lock and the password dialogs. Storage stocks the box
 * before each test, Open feeds the server's record, and Move and Box build the expected requests.
 * The lock and the number of pages come from the server's record, so a test calls Open again to
 * change them while the box is already open.
 */
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "net/protocol/ObjectRecords.h"
#include "tests/ui/trade/TradeFixture.h"
#include "ui/shell/UiShell.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiStoreBox.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Defined here but declared in the shared fixture, so the shop tests need this file linked in too.
// The item must have been given first for the search to find it.
uint32_t TradeFixture::SlotOf(uint32_t id)
{
    return static_cast<uint32_t>(ItemSet.SearchID(id));
}

namespace {

class Storage : public TradeFixture {
protected:
    // The base goes first, because it enters the game and discards what was sent on the way in.
    // The armour then lies in the main room and five potions on the second extra page.
    void SetUp() override
    {
        TradeFixture::SetUp();
        SetPurse(800, 12345);
        GiveItem(7001, testbed::kArmour, pos_repositoryroom, 0, 0);
        GiveItem(7002, testbed::kLifePotion, pos_expandbox2, 1, 1, 5);
    }

    static KUiStoreBox& Open(bool bLocked, bool bHavePass, uint8_t nPages)
    {
        FeedRecord(OPEN_UI_BOX{.bIsLock = bLocked, .bHavePass = bHavePass, .btActive = nPages});
        Beat(2);
        EXPECT_NE(KUiStoreBox::GetIfVisible(), nullptr);
        return *KUiStoreBox::GetSelf();
    }

    /// A drop within a room, 3 onto a free cell.
    static Bytes Move(uint8_t kind, int room, std::pair<int, int> from, std::pair<int, int> to)
    {
        // Both ends of the move share one room. The message is 34 bytes: 2 for the head, 12 zeros,
        // then five 32-bit numbers with the low byte first.
        return Join(Bytes{106, kind}, Bytes(12, 0), Le32(room), Le32(from.first), Le32(from.second), Le32(to.first),
                    Le32(to.second));
    }

    // In these tests request 1 locks the box, 2 offers a password to unlock it and 3 sets a new
    // password.
    static Bytes Box(uint8_t request, uint32_t pass = 0, uint32_t other = 0)
    {
        return Join(Bytes{133, request, 0}, Le32(pass), Le32(other));
    }
};

TEST_F(Storage, OpensWithItsMoneyAndItemsAndSendsMoneyMovesAboveZeroOnly)
{
    KUiStoreBox& box = Open(false, false, 0);
    EXPECT_EQ(box.m_Money.GetText(), "1 vạn 2345 lượng"_tcvn);
    KUiDraggedObject stored;
    EXPECT_TRUE(box.m_ItemBox.GetObject(stored, 0, 0));
    // The cell holds the item's pool slot, not the server's id 7001.
    EXPECT_EQ(stored.uId, SlotOf(7001));
    ShootWindow("storebox", &box);
    box.Show();

    // An amount of zero or less from the dialog must send nothing, while 500 and 300 below each
    // make a request.
    for (const intptr_t nNothing : {0, -1})
        box.WndProc(WND_N_DIALOG_RESULT, KUiStoreBox::kWithdraw, nNothing, 0);
    EXPECT_THAT(TakeSent(), IsEmpty());
    box.WndProc(WND_N_DIALOG_RESULT, KUiStoreBox::kWithdraw, 500, 0);
    box.WndProc(WND_N_DIALOG_RESULT, KUiStoreBox::kDeposit, 300, 0);
    Click(box.m_SortItem);
    EXPECT_THAT(TakeSent(),
                ElementsAre(Join(Bytes{124, 1}, Le32(500)), Join(Bytes{124, 0}, Le32(300)), Bytes{68, 6, 1, 0}));

    // Locking waits for the server to say so.
    Click(box.m_BtnLock);
    EXPECT_THAT(TakeSent(), ElementsAre(Box(1)));
    // No answer has been fed, so the button must still show the box as unlocked.
    EXPECT_FALSE(box.m_BtnLock.IsButtonChecked());
    EXPECT_TRUE(g_UiBase.GetStatus() == UIS_S_IDLE);
}

TEST_F(Storage, ExpandedWarehouseShowsOnlyOwnedPagesAndMovesBetweenThem)
{
    KUiStoreBox& box = Open(false, false, 0);
    Click(box.m_ExpandBtn);
    EXPECT_EQ(KUiExpandWarehouse::GetIfVisible(), nullptr);

    // A count of 4 is more than the 3 pages there are, so it is ignored and the count stays at 0.
    box.SetActiveExpand(4);
    EXPECT_EQ(box.m_bActived, 0);
    // The box is already open, so this record only raises its page count to 2, and the box
    // reference is used further.
    Open(false, false, 2);
    Click(box.m_ExpandBtn);
    KUiExpandWarehouse* pPages = KUiExpandWarehouse::GetIfVisible();
    ASSERT_NE(pPages, nullptr);
    EXPECT_EQ(pPages->m_ActiveInfo.GetText(), "Bạn đã mở rộng 2/3"_tcvn);
    // Buttons count from 0 and pages from 1: m_Expand[2] is page 3, which is not owned, so page 1
    // stays in view. m_Expand[1] then turns to page 2.
    Click(pPages->m_Expand[2]);
    EXPECT_EQ(KUiExpandWarehouse::GetCurVisibleBox(), 1);
    Click(pPages->m_Expand[1]);
    Beat();
    EXPECT_EQ(pPages->m_PageInfo.GetText(), "Rương số 2"_tcvn);
    EXPECT_TRUE(pPages->m_WarePad2.m_ExpItemBox.IsTraceClick());
    EXPECT_FALSE(pPages->m_WarePad3.m_ExpItemBox.IsTraceClick());
    ShootWindow("warehouse", pPages);
    pPages->Show();

    // The potions lie on page 2, in room 3; box 6 would be page 2 from the bag.
    KUiDraggedObject potions;
    ASSERT_TRUE(pPages->m_WarePad2.m_ExpItemBox.GetObject(potions, 1, 1));
    ITEM_PICKDROP_PLACE from{&pPages->m_WarePad2.m_ExpItemBox, 1, 1};
    ITEM_PICKDROP_PLACE to{&pPages->m_WarePad2.m_ExpItemBox, 4, 5};
    pPages->m_WarePad2.WndProc(WND_N_OBJECT_MOVE, ToParam(&from), ToParam(&to), 0);
    pPages->m_WarePad2.WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&potions), 0, 0);
    EXPECT_THAT(TakeSent(), ElementsAre(Move(3, 3, {1, 1}, {4, 5}), Join(Bytes{82, 10}, Le32(7002), Le32(3))));

    // Closing the storage box must take the window of extra pages with it.
    KUiStoreBox::CloseWindow(false);
    EXPECT_EQ(KUiExpandWarehouse::GetSelf(), nullptr);
}

// The same drop is tried twice. Nothing goes out while the box is locked and the move goes out
// after Lock(false), which shows that the lock alone held it back.
TEST_F(Storage, LockedBoxMovesNothing)
{
    KUiStoreBox& box = Open(true, true, 0);
    EXPECT_TRUE(box.m_BtnLock.IsButtonChecked());
    ITEM_PICKDROP_PLACE from{&box.m_ItemBox, 0, 0};
    ITEM_PICKDROP_PLACE to{&box.m_ItemBox, 3, 0};
    box.WndProc(WND_N_OBJECT_MOVE, ToParam(&from), ToParam(&to), 0);
    EXPECT_THAT(TakeSent(), IsEmpty());
    KUiStoreBox::Lock(false);
    box.WndProc(WND_N_OBJECT_MOVE, ToParam(&from), ToParam(&to), 0);
    EXPECT_THAT(TakeSent(), ElementsAre(Move(3, 1, {0, 0}, {3, 0})));
}

// A new password is sent once both fields agree and the number fits 32 bits; otherwise the dialog
// stays open and nothing goes out.
TEST_F(Storage, PasswordIsSetThenRefusedWhenWrongAndSentWhenRight)
{
    KUiStoreBox& box = Open(false, false, 0);
    Click(box.m_PassBtn);
    UiCreatePass* pCreate = UiCreatePass::GetIfVisible();
    ASSERT_NE(pCreate, nullptr);
    Type(pCreate->m_NewPass, "0042");
    // The field keeps a number, so leading zeros are dropped and 0042 is the same password as 42.
    EXPECT_EQ(pCreate->m_NewPass.GetText(), "42");
    Type(pCreate->m_RePass, "43");
    Click(pCreate->m_OkBtn);
    EXPECT_NE(UiCreatePass::GetIfVisible(), nullptr);
    // Past what the server could ever check: the dialog stays and says nothing.
    Type(pCreate->m_NewPass, "4294967338");
    Type(pCreate->m_RePass, "4294967338");
    Click(pCreate->m_OkBtn);
    EXPECT_NE(UiCreatePass::GetIfVisible(), nullptr);
    EXPECT_THAT(TakeSent(), IsEmpty());
    Type(pCreate->m_RePass, "42");
    Type(pCreate->m_NewPass, "42");
    ShootWindow("newpassword", pCreate);
    Click(pCreate->m_OkBtn);
    EXPECT_EQ(UiCreatePass::GetSelf(), nullptr);
    EXPECT_THAT(TakeSent(), ElementsAre(Box(3, 42)));

    // The server locks the box that now has a password.
    Open(true, true, 0);
    // Both the wrong 12 and the right 42 are sent, since the client leaves the judgement to the
    // server. No answer is fed between them, so the lock button is still checked the second time.
    for (const char* typed : {"12", "42"}) {
        Click(box.m_BtnLock);
        EXPECT_TRUE(box.m_BtnLock.IsButtonChecked());
        // Looked up anew in each round, because OK destroys the dialog.
        KUiBoxPass* pEntry = KUiBoxPass::GetIfVisible();
        ASSERT_NE(pEntry, nullptr);
        for (const char* digit = typed; *digit; ++digit)
            Click(pEntry->m_NumBtn[*digit - '0']);
        if (std::string_view(typed) == "42")
            ShootWindow("enterpassword", pEntry);
        Click(pEntry->m_OkBtn);
        EXPECT_EQ(KUiBoxPass::GetSelf(), nullptr);
    }
    EXPECT_THAT(TakeSent(), ElementsAre(Box(2, 12), Box(2, 42)));
}

// The sixteenth digit is ignored. Delete empties the whole entry, not just the last digit, and
// confirming an empty entry sends 0 as the password.
TEST_F(Storage, KeypadStopsAtFifteenDigitsAndClearsWithDelete)
{
    KUiStoreBox& box = Open(true, true, 0);
    Click(box.m_BtnLock);
    KUiBoxPass& entry = *KUiBoxPass::GetIfVisible();
    for (int i = 0; i < 16; ++i)
        Click(entry.m_NumBtn[9]);
    EXPECT_EQ(entry.m_Pass.GetText(), std::string(15, '9'));
    Click(entry.m_DelBtn);
    Click(entry.m_OkBtn);
    EXPECT_THAT(TakeSent(), ElementsAre(Box(2, 0)));
}

TEST_F(Storage, ClosingEverythingDestroysThePasswordDialogsWithoutAnAnswer)
{
    KUiStoreBox& box = Open(false, true, 0);
    Click(box.m_PassBtn);
    ASSERT_NE(KUiBoxPass2::GetIfVisible(), nullptr);
    UiCloseWndsInGame(true);
    EXPECT_EQ(KUiBoxPass2::GetSelf(), nullptr);
    EXPECT_EQ(KUiStoreBox::GetSelf(), nullptr);
    // Gives a late request time to come out. Other messages may be sent meanwhile, so the check
    // rules out just those whose first byte is 133, the number of the box requests.
    Beat(3);
    for (const Bytes& sent : TakeSent())
        EXPECT_NE(sent[0], 133);
}

} // namespace
