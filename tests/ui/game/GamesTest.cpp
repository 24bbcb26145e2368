// The five mini-games with the real shell and core: what the core reports reaches them, what they send is what the
// server reads, and the item pool is back where it was after each.
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/ui/trade/TradeFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiShell.h"

using ::testing::ElementsAre;

namespace {

// Drives the wheel, treasure, chest, bottle and duel windows from both ends. Report and Data push
// records in as the core does, Tap and WndProc act for the player, and Sent reads back the
// requests that resulted. Sent empties the outgoing queue, so a check covers just what happened
// since the previous one, and its place among the steps matters. The wheel, treasure and chest
// tests also note the count of the shared item pool before opening a window and compare it after
// closing, which shows up items that a window kept.
constexpr uint32_t kSpinItemId = 77;

class Games : public TradeFixture {
protected:
    void TearDown() override
    {
        // Runs before the base's clean-up, so that the windows close while the fixture they were
        // opened in still stands.
        UiCloseWndsInGame(true);
        TradeFixture::TearDown();
    }

    static void Report(unsigned uId, uintptr_t uParam, intptr_t nParam) { ::CoreDataChanged(uId, uParam, nParam); }
    template <class Record>
    static void Data(const Record& record, ITEM_DATA_KIND kind)
    {
        // Only the record's address travels. Tests pass temporaries, which die at the end of the
        // calling statement, so a window has to copy what it wants to keep.
        Report(GDCNI_ITEM_DATA_ARRIVE, reinterpret_cast<uintptr_t>(&record), kind);
    }
    static int Pool() { return ItemSet.GetCount(); }

    /// The requests of one kind since the last call.
    template <class Request>
    std::vector<Request> Sent(uint8_t id)
    {
        std::vector<Request> found;
        // Messages of other kinds are taken and dropped here as well, so two kinds sent by one
        // action cannot be read by two calls. Comparing the size first also keeps the read of the
        // first byte and Peek within the message.
        for (const Bytes& message : TakeSent()) {
            if (message.size() == sizeof(Request) && message[0] == id)
                found.push_back(*ByteReader(message).Peek<Request>());
        }
        return found;
    }
    std::vector<int> DataRequests()
    {
        std::vector<int> asked;
        for (const auto& request : Sent<REQUEST_DATA_COMMAND>(c2s_requestdata))
            asked.push_back(request.byParam);
        return asked;
    }

    static VDataItem Prizes(int nCount)
    {
        VDataItem data{.sam_g = 1, .sam_d = 0, .sam_p = 0, .item = {}};
        // The detail runs 0, 1, 2, 3, 0 and so on, so neighbours differ. nCount must not exceed
        // the length of item.
        for (int n = 0; n < nCount; ++n)
            data.item[n] = {.genre = 0, .detail = static_cast<int16_t>(n % 4), .part = 0, .level = 1, .series = 0};
        return data;
    }
};

TEST_F(Games, TheWheelSpinsAllUntilTheSpinItemsEnd)
{
    const int nPool = Pool();
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_LUCKY_WHEEL, 0);
    KUiLuckyGamb* pWheel = KUiLuckyGamb::GetIfVisible();
    ASSERT_NE(pWheel, nullptr);
    EXPECT_THAT(DataRequests(), ElementsAre(0));

    const VDataItem wheel = Prizes(KUiLuckyGamb::kCells);
    Data(wheel, ITEM_DATA_WHEEL_ITEMS);
    const int nShown = Pool();
    // The spin item is made with level 0, which the sample's tables may refuse.
    EXPECT_EQ(nShown, nPool + 22 + (pWheel->m_SampleIdx != 0 ? 1 : 0));
    Data(wheel, ITEM_DATA_WHEEL_ITEMS);
    EXPECT_EQ(Pool(), nShown) << "the old items went back first";

    Data(VDataItemRs{.ret = 23, .times = 9}, ITEM_DATA_WHEEL_RESULT);
    EXPECT_EQ(pWheel->m_UseText.GetText(), "") << "a result beyond the wheel changes nothing";
    // A zero result names no cell. The button must be enabled after it, or the taps below would
    // prove nothing.
    Data(VDataItemRs{.ret = 0, .times = 0}, ITEM_DATA_WHEEL_RESULT);
    ASSERT_FALSE(pWheel->m_OkAllBtn.IsDisabled());

    Tap(pWheel->m_OkAllBtn);
    EXPECT_THAT(DataRequests(), ::testing::IsEmpty()) << "no spin item in the bag";

    GiveItem(kSpinItemId, testbed::kLifePotion, pos_equiproom, 0, 0);
    Tap(pWheel->m_OkAllBtn);
    EXPECT_THAT(DataRequests(), ElementsAre(1));
    // Removed before the result comes, so that the bag is empty once the prize is taken and
    // spin-all has nothing to go on with.
    FeedRecord(ITEM_REMOVE_SYNC{.m_ID = kSpinItemId}); // the server takes the spin item
    Data(VDataItemRs{.ret = 5, .times = 1}, ITEM_DATA_WHEEL_RESULT);
    // The wheel turns over many beats. Result 5 must stop it at index 4, because results count
    // cells from 1 while m_CurPos and m_ItemIdx count from 0.
    ASSERT_TRUE(BeatUntil([&] { return pWheel->m_Loop >= 300; }));
    EXPECT_EQ(pWheel->m_CurPos, 4);
    KUiDraggedObject prize;
    ASSERT_TRUE(pWheel->m_AwardResult.GetObject(prize));
    EXPECT_EQ(prize.uId, static_cast<uint32_t>(pWheel->m_ItemIdx[4]));
    // Waits for the effect to end before reading the requests; a further spin would have added
    // another 1 to the list.
    ASSERT_TRUE(BeatUntil([&] { return pWheel->m_bEffect == 0; }));
    EXPECT_THAT(DataRequests(), ElementsAre(2)) << "the prize is taken, and no spin follows";
    EXPECT_FALSE(pWheel->m_OkBtn.IsDisabled());
    ShootWindow("lucky_wheel", pWheel);

    UiCloseWndsInGame2(false);
    EXPECT_EQ(KUiLuckyGamb::GetSelf(), nullptr) << "a change of server ends the wheel";
    EXPECT_EQ(Pool(), nPool);
}

TEST_F(Games, TheTreasureRebuildsADrawAndBelievesOnlyTheBoard)
{
    const int nPool = Pool();
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_TREASURE, 0);
    KUiTreasure* pBoard = KUiTreasure::GetIfVisible();
    ASSERT_NE(pBoard, nullptr);
    EXPECT_THAT(DataRequests(), ElementsAre(4));

    VDataItem board = Prizes(KUiTreasure::kKinds);
    // The first six entries are the kinds, which make the 6 pool items counted below. Entries 6
    // and 7 are cells already drawn, with the kind in genre: one of kind 1 and one of kind 2,
    // hence m_Step 2.
    board.item[6] = {.genre = 1, .detail = 3};
    board.item[7] = {.genre = 2, .detail = 8};
    Data(board, ITEM_DATA_TREASURE_ITEMS);
    Data(board, ITEM_DATA_TREASURE_ITEMS);
    EXPECT_EQ(pBoard->m_Step, 2) << "a reopened draw is rebuilt, not added to";
    EXPECT_EQ(Pool(), nPool + 6);

    // The button's index goes out unchanged, 10 as 10, unlike the chest's in the next test, which
    // is sent one higher.
    Tap(pBoard->m_SelectBtn[10]);
    EXPECT_EQ(+Sent<DWORD2_SYNC>(c2s_sync_2dword).at(0).dwVar, 10u);
    for (const VDataItemRs& result : {VDataItemRs{.ret = 7, .times = 1}, VDataItemRs{.ret = 1, .times = 30}})
        Data(result, ITEM_DATA_TREASURE_RESULT);
    EXPECT_EQ(pBoard->m_Step, 2) << "no kind 7, no cell 30";
    for (int nCell : {10, 11, 12})
        Data(VDataItemRs{.ret = 1, .times = nCell}, ITEM_DATA_TREASURE_RESULT);
    EXPECT_EQ(pBoard->m_Step, 5);
    Data(VDataItemRs{.ret = 1, .times = 13}, ITEM_DATA_TREASURE_RESULT);
    EXPECT_EQ(pBoard->m_Step, 5) << "a sixth result";
    // The rebuilt draw gave one of kind 1, and cells 10, 11 and 12 gave three more: 1 + 3 = 4, so
    // light 1 is on. Kind 2 has only its rebuilt one. Had cell 13 counted, kind 1 would stand at
    // five.
    EXPECT_THAT(pBoard->m_nLight, ElementsAre(0, 1, 0, 0, 0, 0)) << "four of kind 1";
    EXPECT_FALSE(pBoard->m_OkBtn.IsDisabled());
    ShootWindow("treasure", pBoard);

    KUiTreasure::CloseWindow();
    EXPECT_EQ(Pool(), nPool);
}

TEST_F(Games, TheMysteryBoxTakesOnePickAndGivesItsPrizesBack)
{
    const int nPool = Pool();
    V3BoxDataItem box{.nType = 0, .nCell = 0, .nItemID = 555, .item = {}};
    for (auto& prize : box.item)
        prize = {.genre = 0, .detail = 2, .level = 1};
    Data(box, ITEM_DATA_MYSTERY_BOX);
    VUiMysBox* pBox = VUiMysBox::GetIfVisible();
    ASSERT_NE(pBox, nullptr);
    // Two taps make a single pick, since the first one settles the choice. The button at index 1
    // is sent as 2, together with the nItemID that the record brought.
    Tap(pBox->m_BtnBox[1]);
    Tap(pBox->m_BtnBox[2]);
    const auto picks = Sent<DWORD2_SYNC>(c2s_sync_2dword);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Type, 11);
    EXPECT_EQ(+picks[0].dwVar, 2u);
    EXPECT_EQ(+picks[0].dwmVar, 555u);

    box.nType = 2;
    box.nCell = 4;
    Data(box, ITEM_DATA_MYSTERY_BOX);
    EXPECT_FALSE(pBox->m_bShowEffect) << "no such chest";
    // This time the cell exists, and the record goes in twice. The pool still grows by three only,
    // so a repeated result adds no items.
    box.nType = 1;
    box.nCell = 2;
    Data(box, ITEM_DATA_MYSTERY_BOX);
    Data(box, ITEM_DATA_MYSTERY_BOX);
    EXPECT_EQ(Pool(), nPool + 3);
    ShootWindow("mystery_box", pBox);
    // Shown again after the picture, so that the tap lands on a visible window.
    pBox->Show();
    Tap(pBox->m_AwardBtn);
    EXPECT_EQ(Sent<DWORD2_SYNC>(c2s_sync_2dword).at(0).Type, 12);
    EXPECT_EQ(VUiMysBox::GetIfVisible(), nullptr);
    EXPECT_EQ(Pool(), nPool);
}

TEST_F(Games, TheBottleTableShowsTheServersStateAndChecksEveryNumber)
{
    BOTTLE_SYNC sync{};
    sync.ProtocolType = 200;
    sync.nOwnerMoney = 1000;
    sync.wLimitMin = 1;
    sync.wLimitMax = 10000;
    // The span itself is passed by address in nParam, so it and sync must live through Report. The
    // later states reuse sync with a few fields changed.
    const ByteSpan empty = RecordBytes(sync);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_BOTTLE, reinterpret_cast<intptr_t>(&empty));
    VBottleGame* pTable = VBottleGame::GetIfVisible();
    ASSERT_NE(pTable, nullptr);
    for (const KWndButton& add : pTable->m_AddBetBtn)
        EXPECT_TRUE(add.IsDisabled()) << "no owner, no bets";

    std::memset(sync.szOwner, 'A', sizeof sync.szOwner - 1);
    // Byte 31 of the owner's field carries the turn. The 31 bytes before it hold no ending zero,
    // so the window has to end the name by itself.
    sync.szOwner[31] = VBottleGame::kTurnResult;
    sync.nOwnerMoney = 1099;
    const ByteSpan turn = RecordBytes(sync);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_BOTTLE, reinterpret_cast<intptr_t>(&turn));
    EXPECT_THAT(pTable->m_OwnerTxt.GetText(), ::testing::StartsWith(std::string(30, 'A')));
    EXPECT_EQ(pTable->m_OwnerMoneyTxt.GetText(), "1099 Xu") << "99 is shown at once";
    EXPECT_FALSE(pTable->m_AddBetBtn[0].IsDisabled());

    // From 1099 to 1199 is a step of 100, against the 99 that was shown at once before, so this
    // one is counted up.
    sync.nOwnerMoney = 1199;
    const ByteSpan counted = RecordBytes(sync);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_BOTTLE, reinterpret_cast<intptr_t>(&counted));
    EXPECT_EQ(pTable->m_OwnerMoneyTxt.GetText(), "1099 Xu");
    ASSERT_TRUE(BeatUntil([&] { return pTable->m_nRunNumber1 > 0; })) << "the dice roll first";
    // After 48 beats the text has gained 96, from 1099 to 1195. The next beat adds the remaining 4
    // and ends exactly on the server's figure.
    Beat(48);
    EXPECT_EQ(pTable->m_OwnerMoneyTxt.GetText(), "1195 Xu");
    Beat();
    EXPECT_EQ(pTable->m_OwnerMoneyTxt.GetText(), "1199 Xu");

    TakeSent();
    // The typed number is the third argument. The record's limits are 1 and 10000, so 10001 and 0
    // fall just outside at either end, and 10000 passes below.
    pTable->WndProc(WND_N_DIALOG_RESULT, 4, 10001, 0);
    pTable->WndProc(WND_N_DIALOG_RESULT, 0, 0, 0);
    EXPECT_TRUE(Sent<SEND_WORD_COMMAND>(c2s_syncword).empty());
    EXPECT_EQ(UIMessageBox_GetString(), "Số lượt nhập vào không hợp lệ."_tcvn);
    UiCloseMessageBox();
    pTable->WndProc(WND_N_DIALOG_RESULT, 9, 10000, 0);
    EXPECT_EQ(Sent<SEND_WORD_COMMAND>(c2s_syncword).at(0).byCode, 22);
    ShootWindow("bottle_game", pTable);

    pTable->Show();
    Tap(pTable->m_Close);
    EXPECT_EQ(Sent<SEND_WORD_COMMAND>(c2s_syncword).at(0).byCode, 16);
    UiCloseWndsInGame(true);
    EXPECT_TRUE(Sent<SEND_WORD_COMMAND>(c2s_syncword).empty()) << "a hidden table was left already";
}

TEST_F(Games, TheDuelChecksStakesAndHands)
{
    // 25000 splits into 2 × 10000 and 5000. A zero remainder is left out, and below 10000 so is
    // the larger unit.
    EXPECT_EQ(VUiRPS::SilverText(25000), "2 vạn 5000 lượng"_tcvn);
    EXPECT_EQ(VUiRPS::SilverText(20000), "2 vạn lượng"_tcvn);
    EXPECT_EQ(VUiRPS::SilverText(9999), "9999 lượng"_tcvn);

    // nValue packs several figures: bit 28 and a low 5 are set, and the bits between stay zero.
    // szName is filled to its last byte, so the name must end by the field's size and not by a
    // zero.
    V1Value1Name rival{.nValue = static_cast<int32_t>((1u << 28) | 5u), .szName = {}};
    std::memset(rival.szName, 'B', sizeof rival.szName);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_DUEL_START, reinterpret_cast<intptr_t>(&rival));
    VUiRPS* pDuel = VUiRPS::GetIfVisible();
    ASSERT_NE(pDuel, nullptr);
    EXPECT_EQ(pDuel->m_RivalName.GetText(), std::string(32, 'B'));
    EXPECT_EQ(pDuel->m_nCostItemIdx, 0) << "a zero detail is no cost item";
    // Closed first, so that the null below means a refused opening.
    KUiItem::CloseWindow(true);
    EXPECT_EQ(KUiItem::OpenWindow(), nullptr) << "the bag stays shut during a duel";

    // The cap is inclusive: 500000001 leaves the bet at 0, while 500000000 is kept.
    pDuel->WndProc(WND_N_DIALOG_RESULT, 0, 500000001, 0);
    EXPECT_EQ(pDuel->m_nCurBetMoney, 0);
    UiCloseMessageBox();
    pDuel->WndProc(WND_N_DIALOG_RESULT, 0, 500000000, 0);
    EXPECT_EQ(pDuel->m_nCurBetMoney, 500000000);
    SetPurse(1999999999);
    TakeSent();
    Tap(pDuel->m_OkBtn);
    EXPECT_EQ(pDuel->m_ErrorText.GetText(), "Số tiền trong hành trang vượt hạn mức. Không thể bắt đầu."_tcvn);
    SetPurse(1000);
    pDuel->WndProc(WND_N_DIALOG_RESULT, 0, 100, 0);
    Tap(pDuel->m_OkBtn);
    // Covers both taps on the button, as the queue was last emptied before the first. A single
    // proposal shows that the refused start sent nothing.
    const auto proposals = Sent<GAME_P2P_COMMAND>(c2s_invitep2p);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].nValue1, 100);

    const V2ValueInfo stakes{100, 0};
    // Numbered settings lead the duel: 1 brings the stakes, 2 asks for a hand, and 3 brings the
    // result and puts m_nStep back to 0.
    Report(GDCNI_SETTING_FOR_UI, UI_SETTING_DUEL_FIRST + 1, reinterpret_cast<intptr_t>(&stakes));
    EXPECT_EQ(pDuel->m_nStep, 1);
    Report(GDCNI_SETTING_FOR_UI, UI_SETTING_DUEL_FIRST + 2, 0);
    EXPECT_EQ(pDuel->m_nStep, 2);
    Tap(pDuel->m_OkBtn);
    EXPECT_TRUE(Sent<GAME_P2P_COMMAND>(c2s_invitep2p).empty()) << "no hand chosen";
    // One command serves both steps: nValue1 was the stake of 100 above and is the hand here, 2
    // for paper.
    Tap(pDuel->m_PaperBtn);
    Tap(pDuel->m_OkBtn);
    EXPECT_EQ(Sent<GAME_P2P_COMMAND>(c2s_invitep2p).at(0).nValue1, 2);

    // Two hands share one number, 3 in the second byte and 7 in the low one (3 × 256 + 7 = 775).
    // The unknown hand only costs the picture; the win is still told.
    const V2ValueInfo result{(3 << 8) | 7, 1};
    Report(GDCNI_SETTING_FOR_UI, UI_SETTING_DUEL_FIRST + 3, reinterpret_cast<intptr_t>(&result));
    EXPECT_EQ(pDuel->m_nStep, 0);
    EXPECT_FALSE(pDuel->m_Result.IsVisible()) << "no picture for a hand 7";
    EXPECT_EQ(pDuel->m_ErrorText.GetText(), "Kết quả: Chúc mừng bạn đã thắng!!! Bạn đã nhận được tiền thưởng!"_tcvn);
    ShootWindow("duel", pDuel);
    static_cast<KWndWindow*>(pDuel)->Show();
    UiCloseWndsInGame(false);
    EXPECT_EQ(VUiRPS::GetSelf(), nullptr);
}

} // namespace
