// The mini-games, fed as the core feeds them, and the duel as the sample server opens it, on every screen.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ShellRecords.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/ShownDialogue.h"
#include "tests/ui/trade/TradeFixture.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

namespace {

// Takes the core's part on each screen: Report raises the notice that the core would raise, and
// Data sends a record with it, so a window can be opened and filled without a server.
class GamesGallery : public OnScreens<TradeFixture> {
protected:
    void TearDown() override
    {
        // The windows go first, while everything that the base fixture set up for them still
        // stands.
        UiCloseWndsInGame(true);
        TradeFixture::TearDown();
    }

    static void Report(unsigned uId, uintptr_t uParam, intptr_t nParam) { ::CoreDataChanged(uId, uParam, nParam); }
    // The record travels as its address inside an integer. The tests pass temporaries, which live
    // until the call returns, so whoever receives the notice has to read the record during the
    // call and not keep the pointer.
    template <class Record>
    static void Data(const Record& record, ITEM_DATA_KIND kind)
    {
        Report(GDCNI_ITEM_DATA_ARRIVE, reinterpret_cast<uintptr_t>(&record), kind);
    }
    // Fills the first nCount cells and leaves the rest zero; detail runs 0, 1, 2, 3 and starts
    // over, so cell 5 gets 1. Nothing checks nCount against the size of the array: callers pass
    // the window's own number of cells.
    static VDataItem Prizes(int nCount)
    {
        VDataItem data{.sam_g = 1, .sam_d = 0, .sam_p = 0, .item = {}};
        for (int n = 0; n < nCount; ++n)
            data.item[n] = {.genre = 0, .detail = static_cast<int16_t>(n % 4), .part = 0, .level = 1, .series = 0};
        return data;
    }
};
GALLERY_ON_SCREENS(GamesGallery);

TEST_P(GamesGallery, TheTreasureBeforeAndDuringADraw)
{
    // The board is opened before its prizes are sent, as the notice with the prizes is meant for a
    // board that is there.
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_TREASURE, 0);
    KUiTreasure* pBoard = KUiTreasure::GetIfVisible();
    ASSERT_NE(pBoard, nullptr);
    Data(Prizes(KUiTreasure::kKinds), ITEM_DATA_TREASURE_ITEMS);
    ShootWindow(Named("treasure"), pBoard);
    // Shown again, the board keeps its start disabled until the server's answer to its request.
    pBoard->Show();
    Data(Prizes(KUiTreasure::kKinds), ITEM_DATA_TREASURE_ITEMS);
    Tap(pBoard->m_OkBtn);
    // The covers show only if the tap really started a draw; without that the results below would
    // have nothing to turn over.
    ASSERT_TRUE(pBoard->m_SelectBtn[0].IsVisible());
    // Each result names its cell in times and one of three outcomes in ret: cell 3 gives 1 + 0 =
    // 1, cell 10 gives 1 + 1 = 2 and cell 17 gives 1 + 2 = 3, so the picture shows all three.
    for (int nCell : {3, 10, 17})
        Data(VDataItemRs{.ret = static_cast<uint8_t>(1 + nCell % 3), .times = nCell}, ITEM_DATA_TREASURE_RESULT);
    ShootWindow(Named("treasure_draw"), pBoard);
}

TEST_P(GamesGallery, TheWheelTheBoxAndTheBottles)
{
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_LUCKY_WHEEL, 0);
    Data(Prizes(KUiLuckyGamb::kCells), ITEM_DATA_WHEEL_ITEMS);
    ShootWindow(Named("lucky_wheel"), KUiLuckyGamb::GetIfVisible());

    V3BoxDataItem box{.nType = 0, .nCell = 0, .nItemID = 555, .item = {}};
    for (auto& prize : box.item)
        prize = {.genre = 0, .detail = 2, .level = 1};
    // No notice to open a window comes before this one: the arrival of the data is itself what
    // brings the box up.
    Data(box, ITEM_DATA_MYSTERY_BOX);
    ShootWindow(Named("mystery_box"), VUiMysBox::GetIfVisible());

    BOTTLE_SYNC sync{};
    sync.ProtocolType = 200;
    sync.nOwnerMoney = 125000;
    sync.wLimitMin = 1;
    sync.wLimitMax = 10000;
    // Three letters without a terminator; the record was zeroed when it was made, so the bytes
    // after them end the name.
    std::memcpy(sync.szOwner, "Lan", 3);
    // The notice carries the address of this span, and the span in turn points into sync. Both are
    // named locals so that they are still alive while the notice is handled.
    const ByteSpan table = RecordBytes(sync);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_BOTTLE, reinterpret_cast<intptr_t>(&table));
    ShootWindow(Named("bottle_game"), VBottleGame::GetIfVisible());
}

TEST_P(GamesGallery, TheDuelAndItsResult)
{
    // Two numbers share this value: 1 placed at bit 28 and 5 in the low bits, 268435461 in all.
    V1Value1Name rival{.nValue = static_cast<int32_t>((1u << 28) | 5u), .szName = {}};
    std::memcpy(rival.szName, "Lan", 3);
    Report(GDCNI_OPEN_INTERFACE, UI_INTERFACE_DUEL_START, reinterpret_cast<intptr_t>(&rival));
    VUiRPS* pDuel = VUiRPS::GetIfVisible();
    ASSERT_NE(pDuel, nullptr);
    ShootWindow(Named("duel"), pDuel);
    // The cast selects Show as KWndWindow declares it.
    static_cast<KWndWindow*>(pDuel)->Show();
    // Again two numbers in one: 3 in the second byte and 1 in the lowest, which makes 769. The
    // second field stands apart.
    const V2ValueInfo result{(3 << 8) | 1, 1};
    Report(GDCNI_SETTING_FOR_UI, UI_SETTING_DUEL_FIRST + 3, reinterpret_cast<intptr_t>(&result));
    ShootWindow(Named("duel_result"), pDuel);
}

/// The elder's games as the sample server opens them.
class ElderGamesGallery : public OnScreens<FrontEndFixture> {
protected:
    /// The question that shows next, answered by the answer that holds that text.
    static void Answer(std::string_view answerUtf8)
    {
        // Waits for the answer's own text and not for just any dialogue, since one question
        // follows another. Index 0 is a valid find and a negative one means not there. A failed
        // assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // as well.
        ASSERT_TRUE(BeatUntil([&] {
            return ShownDialogue::GetIfVisible() && ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8)) >= 0;
        })) << answerUtf8;
        StepSeconds(0.5);
        // The index is looked up afresh, because half a second has passed since the wait found it.
        Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8))));
        Beat(2);
    }
};
GALLERY_ON_SCREENS(ElderGamesGallery);

TEST_P(ElderGamesGallery, TheDuelWithTheEldersNephew)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    int nElder = 0;
    // The elder is not known to the client at once after the login, so the search is repeated
    // until it gives an index above 0.
    ASSERT_TRUE(BeatUntil([&] { return (nElder = NpcSet.SearchName("Trưởng Làng"_tcvn)) > 0; }));
    LocalPlayer().DialogNpc(nElder, false);
    // The games lie one question deeper: the first answer leads to the list of games, and the
    // second picks the duel from it.
    ASSERT_NO_FATAL_FAILURE(Answer("Chơi trò chơi"));
    ASSERT_NO_FATAL_FAILURE(Answer("Oẳn tù tì"));
    ASSERT_TRUE(BeatUntil([] { return VUiRPS::GetIfVisible() != nullptr; }));
    AwaitPictures();
    // The rival by his name, in the game's letters.
    const std::vector<DrawnText> texts = FindDrawnTexts(*VUiRPS::GetSelf());
    // Looks for the name inside each drawn text, so a text that holds more than the name counts
    // too.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const DrawnText& text) {
        return text.text.find("Cháu Trưởng Làng") != std::string::npos;
    })) << "no rival's name among the duel's texts";
    ShootWindow(Named("duel_served"), VUiRPS::GetSelf());
}

} // namespace
