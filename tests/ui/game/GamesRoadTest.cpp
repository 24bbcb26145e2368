// The player's way to the mini-games against the loopback servers: the village elder offers them, and each is played
// once as a player would, with the item pool back where it was after each.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/game/GameItems.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

namespace {

class GamesRoad : public FrontEndFixture {
protected:
    /// Things in the bag of that name, stacks counted by their counts.
    static int CountInBagNamed(const std::string& name)
    {
        int nCount = 0;
        KItemList& items = LocalPlayer().m_ItemList;
        for (const PlayerItem* pEntry = items.GetFirstItem(); pEntry; pEntry = items.GetNextItem()) {
            if (pEntry->nPlace == pos_equiproom && Item[pEntry->nIdx].GetName() == name)
                nCount += Item[pEntry->nIdx].GetCount();
        }
        return nCount;
    }

    /// The player's own things, wherever they lie.
    static int OwnEntries()
    {
        int nCount = 0;
        KItemList& items = LocalPlayer().m_ItemList;
        for (const PlayerItem* pEntry = items.GetFirstItem(); pEntry; pEntry = items.GetNextItem())
            ++nCount;
        return nCount;
    }

    void TearDown() override
    {
        UiCloseWndsInGame(true);
        FrontEndFixture::TearDown();
    }

    /// Waits for the word in the box in front of the windows that begins so, and closes it with a tap.
    static void HearAndClose(std::string_view start)
    {
        EXPECT_TRUE(BeatUntil([&] {
            return g_UiInformation2.IsVisible() && g_UiInformation2.GetInformation().starts_with(start);
        })) << Tcvn3ToUtf8(g_UiInformation2.GetInformation());
        Tap(g_UiInformation2);
        ASSERT_TRUE(BeatUntil([] { return !g_UiInformation2.IsVisible(); }));
    }

    /// Talks to the elder once, asks for his games and takes game n.
    static void AskForGame(int nGame)
    {
        constexpr int kPlayGames = 1;
        int nElder = 0;
        ASSERT_TRUE(BeatUntil([&] { return (nElder = NpcSet.SearchName("Trưởng Làng"_tcvn)) > 0; }));
        LocalPlayer().DialogNpc(nElder, false);
        ASSERT_NO_FATAL_FAILURE(Answer("Con muốn đi đâu?"_tcvn, kPlayGames));
        ASSERT_NO_FATAL_FAILURE(Answer("Con muốn chơi trò nào?"_tcvn, nGame));
    }

    /// Waits for the question that holds the text, so that no other dialogue is taken for it, and taps answer n.
    static void Answer(std::string_view question, int nAnswer)
    {
        ASSERT_TRUE(BeatUntil([&] { return ShownDialogue::FindQuestionString(question); })) << nAnswer;
        // Every answer shows whole in its list, none cut off by its foot.
        const KWndMessageListBox& answers = ShownDialogue::Answers();
        const host::Rect list(answers.ToWorldSpace({}), answers.GetContentSize());
        for (int n = 0; const KWndMessageButton* pButton = answers.FindLabelBtn(n); ++n) {
            const host::Rect button(pButton->ToWorldSpace({}), pButton->GetContentSize());
            EXPECT_EQ(button.Intersection(list), button)
                << "answer " << n << " at " << button.y << ", list from " << list.y << " to " << list.MaxY();
        }
        KWndMessageButton* pAnswer = ShownDialogue::Answers().FindLabelBtn(nAnswer);
        ASSERT_NE(pAnswer, nullptr);
        Tap(*pAnswer);
        ASSERT_TRUE(BeatUntil([] { return ShownDialogue::GetIfVisible() == nullptr; }));
    }
};

// A villager speaks beside his own figure, which the portrait panel of the dialogue shows.
TEST_F(GamesRoad, EachVillagerSpeaksBesideHisOwnFigure)
{
    LogInAndPlay();
    std::vector<std::string> figures;
    for (const std::string_view name : {"Trưởng Làng"_tcvn, "Thợ Rèn"_tcvn}) {
        int nVillager = 0;
        ASSERT_TRUE(BeatUntil([&] { return (nVillager = NpcSet.SearchName(name)) > 0; }));
        LocalPlayer().DialogNpc(nVillager, false);
        ASSERT_TRUE(BeatUntil([] { return KUiMsgSel2::GetIfVisible() != nullptr; })) << Tcvn3ToUtf8(name);
        const KWndImage& portrait = KUiMsgSel2::GetSelf()->m_NpcSpr;
        EXPECT_TRUE(portrait.IsVisible());
        EXPECT_FALSE(portrait.GetImageName().empty());
        figures.push_back(portrait.GetImageName());
        ShootWindow(fmt::format("road_portrait_{}", figures.size()), KUiMsgSel2::GetSelf());
        KUiMsgSel2::CloseWindow(true);
    }
    EXPECT_NE(figures[0], figures[1]);
}

TEST_F(GamesRoad, EachGameIsOfferedPlayedAndGivesItsItemsBack)
{
    LogInAndPlay();

    // Each spin costs one of the tickets that the elder hands out, and its prize is the thing of the cell where the
    // wheel stopped, which a window closed before it was taken shows again.
    ASSERT_NO_FATAL_FAILURE(AskForGame(0));
    ASSERT_TRUE(BeatUntil([] { return KUiLuckyGamb::GetIfVisible() && KUiLuckyGamb::GetSelf()->m_ItemIdx[21] != 0; }));
    KUiLuckyGamb* pWheel = KUiLuckyGamb::GetSelf();
    EXPECT_EQ(pWheel->m_szSampleItem, "Vé Quay"_tcvn);
    EXPECT_EQ(game::CountInBag(pWheel->m_SampleItem), 3);
    const int nWithTickets = ItemSet.GetCount() - (22 + 1);
    // The server's answer to the window's first request is what lets the player spin.
    ASSERT_TRUE(BeatUntil([&] { return !pWheel->m_OkBtn.IsDisabled() && !pWheel->m_OkAllBtn.IsDisabled(); }));
    Tap(pWheel->m_OkBtn);
    ASSERT_TRUE(BeatUntil([&] { return pWheel->m_bEffect == 0 && !pWheel->m_AwardBtn.IsDisabled(); }));
    const int nCell = pWheel->m_CurPos;
    const std::string prize = game::ItemName(pWheel->m_ItemIdx[nCell]);
    ASSERT_FALSE(prize.empty());
    KUiLuckyGamb::CloseWindow();
    ASSERT_NO_FATAL_FAILURE(AskForGame(0));
    ASSERT_TRUE(
        BeatUntil([] { return KUiLuckyGamb::GetIfVisible() && !KUiLuckyGamb::GetSelf()->m_AwardBtn.IsDisabled(); }));
    pWheel = KUiLuckyGamb::GetSelf();
    EXPECT_EQ(pWheel->m_CurPos, nCell) << "the prize not taken waits";
    EXPECT_TRUE(pWheel->m_OkBtn.IsDisabled());
    EXPECT_EQ(game::CountInBag(pWheel->m_SampleItem), 3) << "topped up again";
    const int nPrizesBefore = CountInBagNamed(prize);
    Tap(pWheel->m_AwardBtn);
    ASSERT_TRUE(BeatUntil([&] { return CountInBagNamed(prize) == nPrizesBefore + 1; }));
    ASSERT_NO_FATAL_FAILURE(HearAndClose("Lượt quay thứ 1 cho con "_tcvn + prize + ",\nđã vào hành trang."_tcvn));

    // Spinning all ends with the tickets, each prize taken on the way.
    ASSERT_TRUE(BeatUntil([&] { return !pWheel->m_OkAllBtn.IsDisabled(); }));
    Tap(pWheel->m_OkAllBtn);
    ASSERT_TRUE(BeatUntil([&] { return pWheel->m_bEffect == 0 && !pWheel->m_OkBtn.IsDisabled(); }));
    EXPECT_EQ(pWheel->m_InfoText.GetText(), "Đã hết Vé Quay, ngừng quay."_tcvn);
    EXPECT_EQ(game::CountInBag(pWheel->m_SampleItem), 0);
    // One word for each of the three spins, each page after the one before.
    for (int nSpin = 2; nSpin <= 4; ++nSpin) {
        const std::string start = fmt::format("Lượt quay thứ {} cho con "_tcvn, nSpin);
        ASSERT_TRUE(BeatUntil([&] {
            return g_UiInformation2.IsVisible() && g_UiInformation2.GetInformation().starts_with(start);
        })) << Tcvn3ToUtf8(g_UiInformation2.GetInformation());
        Tap(g_UiInformation2);
    }
    ASSERT_TRUE(BeatUntil([] { return !g_UiInformation2.IsVisible(); }));
    EXPECT_FALSE(pWheel->m_UseText.GetText().empty());
    Tap(pWheel->m_OkBtn);
    EXPECT_EQ(pWheel->m_InfoText.GetText(), "Mỗi lần quay cần có một Vé Quay trong hành trang."_tcvn);
    ShootWindow("road_lucky_wheel", pWheel);
    KUiLuckyGamb::CloseWindow();
    ASSERT_TRUE(BeatUntil([&] { return ItemSet.GetCount() == nWithTickets - 1 + 4; }))
        << "the tickets left the pool, and the four prizes came";
    // What the pool holds beside the player's own things, which a game's window gives back as it closes.
    const int nLoose = ItemSet.GetCount() - OwnEntries();

    // Five cells of the treasure board: the draw takes one of the elder's tickets of its own, and its prize, the kind
    // that the board lights, comes into the bag.
    ASSERT_NO_FATAL_FAILURE(AskForGame(1));
    ASSERT_TRUE(BeatUntil([] { return KUiTreasure::GetIfVisible() && !KUiTreasure::GetSelf()->m_OkBtn.IsDisabled(); }));
    KUiTreasure& board = *KUiTreasure::GetSelf();
    // The first kind's pictures are an ornament over the board: not a row that reads as turned before any turn, nor
    // a column that seems to belong to the prizes.
    const auto rect = [](const KWndWindow& wnd) { return host::Rect(wnd.ToWorldSpace({}), wnd.GetContentSize()); };
    for (const KWndImage& picture : board.m_MainItemImg) {
        for (const KWndObjectBox& kind : board.m_ItemKind)
            EXPECT_LE(rect(picture).MaxX(), rect(kind).x) << "an ornament at " << rect(picture).x;
        // The world's y runs up the screen.
        for (const KWndButton& cover : board.m_SelectBtn)
            EXPECT_GE(rect(picture).y, rect(cover).MaxY()) << "an ornament at " << rect(picture).y;
    }
    EXPECT_EQ(CountInBagNamed("Vé Lật Bài"_tcvn), 3);
    std::array<int, 6> kindsBefore{};
    for (size_t n = 0; n < kindsBefore.size(); ++n)
        kindsBefore[n] = CountInBagNamed(game::ItemName(board.m_ItemIdx[n]));
    Tap(board.m_OkBtn);
    for (int nCell : {0, 5, 10, 15, 20})
        board.OnPick(nCell);
    ASSERT_TRUE(BeatUntil([&] { return board.m_Step == 5; }));
    const auto lit = static_cast<size_t>(std::ranges::find(board.m_nLight, 1) - board.m_nLight.begin());
    ASSERT_LT(lit, kindsBefore.size());
    const std::string treasure = game::ItemName(board.m_ItemIdx[lit]);
    EXPECT_TRUE(BeatUntil([&] { return CountInBagNamed(treasure) > kindsBefore[lit]; })) << Tcvn3ToUtf8(treasure);
    EXPECT_EQ(CountInBagNamed("Vé Lật Bài"_tcvn), 2);
    ShootWindow("road_treasure", &board);
    ASSERT_NO_FATAL_FAILURE(HearAndClose("Lật được "_tcvn));
    KUiTreasure::CloseWindow();
    EXPECT_EQ(ItemSet.GetCount() - OwnEntries(), nLoose) << "the kinds left the pool";
    const int nAfterTreasure = ItemSet.GetCount();

    // The second chest opens, and its prize, the thing shown under it, is taken into the bag.
    ASSERT_NO_FATAL_FAILURE(AskForGame(2));
    ASSERT_TRUE(BeatUntil([] { return VUiMysBox::GetIfVisible() != nullptr; }));
    VUiMysBox& box = *VUiMysBox::GetSelf();
    box.OnDeal(1);
    box.OnDeal(2);
    ASSERT_TRUE(BeatUntil([&] { return !box.m_AwardBtn.IsDisabled(); }));
    EXPECT_EQ(box.m_nSelCell, 1);
    ShootWindow("road_mystery_box", &box);
    const std::string chestPrize = game::ItemName(box.m_nItemIdx[1]);
    ASSERT_FALSE(chestPrize.empty());
    const int nChestPrizesBefore = CountInBagNamed(chestPrize);
    static_cast<KWndWindow&>(box).Show();
    Tap(box.m_AwardBtn);
    EXPECT_EQ(VUiMysBox::GetIfVisible(), nullptr);
    ASSERT_TRUE(BeatUntil([&] { return CountInBagNamed(chestPrize) == nChestPrizesBefore + 1; }));
    ASSERT_NO_FATAL_FAILURE(HearAndClose("Bảo rương cho con "_tcvn + chestPrize));
    EXPECT_EQ(ItemSet.GetCount(), nAfterTreasure + 1) << "the chests' prizes left the pool, and the one taken came";
    const int nAfterBox = ItemSet.GetCount();

    // At the dice table a bet comes out of the table's account, which is empty until Xu are put in: the refusal is
    // said in front of the table, and the bet stays off its box.
    ASSERT_NO_FATAL_FAILURE(AskForGame(3));
    ASSERT_TRUE(BeatUntil([] { return VBottleGame::GetIfVisible() != nullptr; }));
    VBottleGame& table = *VBottleGame::GetSelf();
    ASSERT_FALSE(table.m_AddBetBtn[2].IsDisabled());
    table.WndProc(WND_N_DIALOG_RESULT, 6, 500, 0);
    ASSERT_TRUE(BeatUntil([] {
        return g_UiInformation2.IsVisible() &&
               g_UiInformation2.GetInformation() ==
                   "Tài khoản ở bàn còn 0 Xu chưa cược,\nkhông đủ cược 500 Xu. Hãy nạp thêm Xu."_tcvn;
    })) << g_UiInformation2.GetInformation();
    EXPECT_EQ(table.m_MyBetTxt[2].GetText(), "0 Xu");
    ShootWindow("road_bottle_game", &table);
    g_UiInformation2.Close();
    VBottleGame::CloseWindow(true);

    // A duel against the elder's nephew, to its result.
    ASSERT_NO_FATAL_FAILURE(AskForGame(4));
    ASSERT_TRUE(BeatUntil([] { return VUiRPS::GetIfVisible() != nullptr; }));
    VUiRPS& duel = *VUiRPS::GetSelf();
    // The stake is silver, such as a drop picked up in the forest brings.
    m_servers.game.Link().Locked([this] {
        testbed::Hero& hero = *m_world.FindHero("Wanderer");
        hero.money += 100;
        hero.SendPurse();
    });
    ASSERT_TRUE(BeatUntil([] { return g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0) >= 100; }));
    duel.WndProc(WND_N_DIALOG_RESULT, 0, 10, 0);
    Tap(duel.m_OkBtn);
    ASSERT_TRUE(BeatUntil([&] { return duel.m_nStep == 2; })) << Tcvn3ToUtf8(duel.m_ErrorText.GetText());
    Tap(duel.m_RockBtn);
    Tap(duel.m_OkBtn);
    ASSERT_TRUE(BeatUntil([&] { return duel.m_nStep == 0; }));
    EXPECT_TRUE(duel.m_ErrorText.GetText().starts_with("Kết quả"_tcvn));
    ShootWindow("road_duel", &duel);
    VUiRPS::CloseWindow(true);
    EXPECT_EQ(ItemSet.GetCount(), nAfterBox);
}

} // namespace
