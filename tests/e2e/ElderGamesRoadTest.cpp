// A newcomer's road through the village in the real client against the sample's servers, by taps where a player taps:
// the townsfolk each in a figure of his own, one rank on the HUD, the status window and the ranking, an errand that
// the task notebook keeps, the extra equipment box of the bag, and each of the elder's games played to its end. Each
// step leaves a picture, e2e-elder-NN-step.png. The village, the wheel, the dice table and the other games are four
// roads, each from a new account.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleGames.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/game/GameItems.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/social/KUiStrengthRank.h"
#include "ui/task/KUiTaskNote.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class ElderGamesRoad : public ClientFixture {
protected:
    void Enter()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole("villager", "village-Pass1", "Khách Mới"));
        m_roleName = m_servers.login.accounts.Roles("villager").at(0).Name;
        ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture(); }));
    }

    void Shoot(std::string_view step)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-elder-{:02}-{}", ++m_nStep, step));
    }

    uint32_t IdOf(const std::string& name)
    {
        return OnServer([&] {
            const testbed::Hero* pMe = m_servers.world.FindHero(m_roleName);
            for (const testbed::Creature& npc : m_servers.world.Creatures()) {
                if (npc.name == name && pMe && npc.mapId == pMe->mapId)
                    return npc.id;
            }
            return 0u;
        });
    }

    /// Taps the answer that holds the text in the next question, once the one before it has gone.
    static void AnswerNext(std::string_view answerUtf8)
    {
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() == nullptr; }));
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8));
        ASSERT_GE(nAnswer, 0) << answerUtf8;
        Pause(300);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    void AskElderFor(std::string_view game)
    {
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(IdOf("Trưởng Làng"_tcvn), "Chơi trò chơi"));
        ASSERT_NO_FATAL_FAILURE(AnswerNext(game));
    }

    /// Taps the button and answers its number input as the player types it.
    static void EnterNumber(KWndButton& button, int nNumber)
    {
        ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
        Pause(300);
        Tap(button);
        ASSERT_TRUE(StepUntil([] { return KUiGetString::GetIfVisible() != nullptr; }));
        UI::TypeInto(KUiGetString::GetSelf(), "StringInput", std::to_string(nNumber));
        UI::TapOn(KUiGetString::GetSelf(), "OkBtn");
        ASSERT_TRUE(StepUntil([] { return KUiGetString::GetIfVisible() == nullptr; }));
    }

    /// The Xu that the hero's bag holds, on the server.
    int XuInBag()
    {
        return OnServer([this] { return testbed::XuInBag(*m_servers.world.FindHero(m_roleName)); });
    }

    std::string m_roleName;
    int m_nStep = 0;
};

TEST_F(ElderGamesRoad, TheVillageItsPeopleItsErrandAndTheBox)
{
    ASSERT_NO_FATAL_FAILURE(Enter());

    // ---- The townsfolk wear figures of their own; the HUD, the status window and the ranking agree on the rank.
    const int nRank = OnServer([this] { return m_servers.world.FindHero(m_roleName)->worldRank; });
    ASSERT_GE(nRank, 1);
    auto* pRank = dynamic_cast<KWndImageTextButton*>(HudButton("WorldSort"));
    ASSERT_NE(pRank, nullptr);
    ASSERT_TRUE(StepUntil([&] { return pRank->GetText() == std::to_string(nRank); }));
    Shoot("village");
    KShortcutKeyCentre::ExcuteScript("Open([[status]])");
    ASSERT_NE(KUiStatus::GetIfVisible(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return UI::TextOf(KUiStatus::GetSelf(), "Rank") == std::to_string(nRank); }));
    Shoot("status-rank");
    KUiStatus::CloseWindow(false);
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() == nullptr; }));
    Pause(600);
    Tap(*pRank);
    ASSERT_TRUE(StepUntil([] { return KUiStrengthRank::GetIfVisible() != nullptr; }));
    ASSERT_TRUE(StepUntil([&] { return KUiStrengthRank::GetSelf()->m_RankText[nRank - 1].GetText() == m_roleName; }));
    Shoot("ranking");
    KUiStrengthRank::CloseWindow(true);

    // ---- The errand giver's errand shows on the errands page of the task notebook.
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(IdOf("Dã Tẩu"_tcvn), "Nhận nhiệm vụ"));
    ASSERT_TRUE(StepUntil([this] {
        return OnServer(
            [this] { return m_servers.world.Errands().ErrandOf(m_servers.world.FindHero(m_roleName)->id).bHeld; });
    }));
    KShortcutKeyCentre::ExcuteScript("Open([[tasknote]])");
    ASSERT_TRUE(StepUntil([] { return KUiTaskNote::GetIfVisible() != nullptr; }));
    Tap(KUiTaskNote::GetSelf()->m_BtnSystem);
    ASSERT_TRUE(
        StepUntil([] { return KUiTaskNote::GetSelf()->m_SystemPad.m_RecordList.m_MsgList.GetMsgCount() == 1; }));
    Shoot("notebook-errand");
    Tap(KUiTaskNote::GetSelf()->m_BtnClose);
    ASSERT_TRUE(StepUntil([] { return KUiTaskNote::GetIfVisible() == nullptr; }));

    // ---- The bag's box takes the ring by the double tap that its "Cất vào" stands for.
    KShortcutKeyCentre::ExcuteScript("Open([[status]])");
    UI::TapOn(KUiStatus::GetSelf(), "Item");
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    UI::TapOn(KUiItem::GetSelf(), "ItemExBtn");
    ASSERT_NE(UiEquipEx::GetIfVisible(), nullptr);
    ASSERT_TRUE(StepUntil([] { return g_pCoreShell->GetGameData(GDI_IS_EQUIP_EX_ACTIVED) != 0; }));
    KWndObjectMatrix& bag = KUiItem::GetSelf()->GetItemBox();
    KWndObjectMatrix& box = UiEquipEx::GetSelf()->GetItemBox();
    const auto centre = [](KWndObjectMatrix& grid, int x, int y) {
        return grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter());
    };
    const auto held = [](KWndObjectMatrix& grid, int x, int y) {
        KUiDraggedObject object;
        return grid.GetObject(object, x, y);
    };
    ASSERT_TRUE(held(bag, 3, 0));
    Pause(600);
    Tap(centre(bag, 3, 0));
    Tap(centre(bag, 3, 0));
    ASSERT_TRUE(StepUntil([&] { return held(box, 0, 0); }));
    Shoot("extra-box");
    UiEquipEx::CloseWindow(true);
    KUiItem::CloseWindow(false);
    KUiStatus::CloseWindow(false);
}

TEST_F(ElderGamesRoad, TheElderLuckyWheelToItsEnd)
{
    m_nStep = 5;
    ASSERT_NO_FATAL_FAILURE(Enter());

    // ---- The lucky wheel: the server's first answer lets the player spin, and spinning all ends with the elder's
    // three tickets, with a prize for each in the bag.
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Vòng quay may mắn"));
    ASSERT_TRUE(StepUntil([] { return KUiLuckyGamb::GetIfVisible() != nullptr; }));
    KUiLuckyGamb& wheel = *KUiLuckyGamb::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return !wheel.m_OkBtn.IsDisabled() && !wheel.m_OkAllBtn.IsDisabled(); }));
    // The tickets' stack goes with the last of them.
    const size_t nThings = OnServer([this] { return m_servers.world.FindHero(m_roleName)->things.size(); }) - 1;
    const auto bag = [this](const testbed::SampleItem& type) {
        return OnServer([&] { return testbed::CountInBag(*m_servers.world.FindHero(m_roleName), type); });
    };
    std::array<int, 4> heldBefore{};
    for (int nKind = 0; nKind < 4; ++nKind)
        heldBefore[static_cast<size_t>(nKind)] = bag({0, nKind, 0, 1});
    Shoot("wheel-ready");
    Tap(wheel.m_OkAllBtn);
    ASSERT_TRUE(StepUntil([&] { return wheel.m_bEffect != 0; }));
    ASSERT_TRUE(StepUntil([&] { return wheel.m_bEffect == 0 && !wheel.m_OkBtn.IsDisabled(); }));
    EXPECT_EQ(wheel.m_InfoText.GetText(), "Đã hết Vé Quay, ngừng quay."_tcvn);
    Shoot("wheel-spun");
    EXPECT_EQ(OnServer([this] { return m_servers.world.FindHero(m_roleName)->things.size(); }), nThings + 3);
    // Each prize is said in front of the wheel as it goes into the bag: the cells hold the first level of the four
    // kinds of equipment, by detail.
    const std::array<std::string, 4> kinds{"Kiếm Sắt"_tcvn, "Phi Tiêu Tre"_tcvn, "Áo Da"_tcvn, "Nhẫn Đồng"_tcvn};
    std::array<int, 4> said{};
    for (int nSpin = 1; nSpin <= 3; ++nSpin) {
        const std::string start = fmt::format("Lượt quay thứ {} cho con "_tcvn, nSpin);
        ASSERT_TRUE(StepUntil([&] {
            return g_UiInformation2.IsVisible() && g_UiInformation2.GetInformation().starts_with(start);
        })) << Tcvn3ToUtf8(g_UiInformation2.GetInformation());
        const std::string word = g_UiInformation2.GetInformation();
        const auto kind = std::ranges::find_if(
            kinds, [&](const std::string& name) { return word == start + name + ",\nđã vào hành trang."_tcvn; });
        ASSERT_NE(kind, kinds.end()) << Tcvn3ToUtf8(word);
        ++said[static_cast<size_t>(kind - kinds.begin())];
        if (nSpin == 1)
            Shoot("wheel-prize");
        Pause(300);
        Tap(g_UiInformation2);
    }
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
    for (int nKind = 0; nKind < 4; ++nKind)
        EXPECT_EQ(bag({0, nKind, 0, 1}), heldBefore[static_cast<size_t>(nKind)] + said[static_cast<size_t>(nKind)])
            << Tcvn3ToUtf8(kinds[static_cast<size_t>(nKind)]);
    // The bonus button is answered in front of the wheel, which covers the chat pad: three spins are two short of a
    // bonus.
    ASSERT_FALSE(wheel.m_TimesBonusBtn.IsDisabled());
    Tap(wheel.m_TimesBonusBtn);
    EXPECT_TRUE(StepUntil([] {
        return g_UiInformation2.IsVisible() &&
               g_UiInformation2.GetInformation() == "Quay thêm 2 lần nữa để nhận thưởng."_tcvn;
    })) << g_UiInformation2.GetInformation();
    EXPECT_EQ(wheel.m_UseText.GetText(), "Đã quay 3 lần."_tcvn);
    EXPECT_FALSE(wheel.m_OkBtn.IsDisabled());
    Shoot("wheel-bonus");
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
    UI::TapOn(&wheel, "btnClose");
    ASSERT_TRUE(StepUntil([] { return KUiLuckyGamb::GetIfVisible() == nullptr; }));
}

TEST_F(ElderGamesRoad, TheElderTreasureBoardMysteryBoxAndDuelToTheirEnd)
{
    m_nStep = 9;
    ASSERT_NO_FATAL_FAILURE(Enter());
    const auto bag = [this](const testbed::SampleItem& type) {
        return OnServer([&] { return testbed::CountInBag(*m_servers.world.FindHero(m_roleName), type); });
    };

    // ---- The treasure board: the elder hands out its tickets, and a draw's first pick takes one.
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Lật bài tìm báu vật"));
    ASSERT_TRUE(StepUntil([] { return KUiTreasure::GetIfVisible() && !KUiTreasure::GetSelf()->m_OkBtn.IsDisabled(); }));
    ASSERT_EQ(bag(testbed::kTreasureTicket), 3);
    const auto turn = [](int nCell) {
        KUiTreasure& board = *KUiTreasure::GetSelf();
        const int nBefore = board.m_Step;
        Pause(300);
        Tap(board.m_SelectBtn[nCell]);
        ASSERT_TRUE(StepUntil([&] { return board.m_Step == nBefore + 1; })) << nCell;
    };
    Tap(KUiTreasure::GetSelf()->m_OkBtn);
    ASSERT_NO_FATAL_FAILURE(turn(0));
    ASSERT_NO_FATAL_FAILURE(turn(5));
    EXPECT_EQ(bag(testbed::kTreasureTicket), 2);
    // Closed half way, the board opens again on the same draw.
    UI::TapOn(KUiTreasure::GetSelf(), "btn_close");
    ASSERT_TRUE(StepUntil([] { return KUiTreasure::GetIfVisible() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Lật bài tìm báu vật"));
    ASSERT_TRUE(StepUntil([] { return KUiTreasure::GetIfVisible() && KUiTreasure::GetSelf()->m_Step == 2; }));
    KUiTreasure& board = *KUiTreasure::GetSelf();
    EXPECT_TRUE(board.m_OkBtn.IsDisabled()) << "the draw goes on";
    EXPECT_TRUE(board.m_SelectItemImg[5].IsVisible());
    Shoot("treasure-again");
    // The five picks earn the kind box lit: 5 less those of the first kind, the horse, the rarest the best.
    const std::array<std::pair<testbed::SampleItem, std::string>, 6> prizes{{
        {testbed::kHorse, "Ngựa Nâu"_tcvn},
        {testbed::kBigArmour, "Áo Da cấp 2"_tcvn},
        {{0, 0, 0, 2}, "Kiếm Sắt cấp 2"_tcvn},
        {testbed::kRing, "Nhẫn Đồng"_tcvn},
        {testbed::kManaPotion, "3 bình thuốc xanh"_tcvn},
        {testbed::kLifePotion, "3 bình thuốc đỏ"_tcvn},
    }};
    std::array<int, 6> held{};
    for (size_t n = 0; n < held.size(); ++n)
        held[n] = bag(prizes[n].first);
    for (const int nCell : {10, 15, 20})
        ASSERT_NO_FATAL_FAILURE(turn(nCell));
    const auto nFirstKind = static_cast<int>(std::ranges::count(board.m_nResult, 1));
    const auto won = static_cast<size_t>(5 - nFirstKind);
    EXPECT_EQ(board.m_nLight[won], 1);
    EXPECT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
    EXPECT_EQ(
        g_UiInformation2.GetInformation(),
        fmt::format(
            "Lật được {} lá Ngựa Nâu: thưởng {},\nđã vào hành trang.\nLượt này tốn 1 Vé Lật Bài, con còn 3 vé."_tcvn,
            nFirstKind, prizes[won].second))
        << "the elder topped the tickets up again as the board was chosen anew";
    EXPECT_GT(bag(prizes[won].first), held[won]);
    EXPECT_FALSE(board.m_OkBtn.IsDisabled()) << "a new draw may start";
    Shoot("treasure-prize");
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
    UI::TapOn(&board, "btn_close");
    ASSERT_TRUE(StepUntil([] { return KUiTreasure::GetIfVisible() == nullptr; }));

    // ---- The mystery box: a chest opens, and its prize, the thing under it, goes into the bag with a word.
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Bảo rương thần bí"));
    ASSERT_TRUE(StepUntil([] { return VUiMysBox::GetIfVisible() != nullptr; }));
    VUiMysBox& chests = *VUiMysBox::GetSelf();
    Pause(300);
    Tap(chests.m_BtnBox[1]);
    ASSERT_TRUE(StepUntil([&] { return !chests.m_AwardBtn.IsDisabled(); }));
    const std::string chestPrize = game::ItemName(chests.m_nItemIdx[1]);
    EXPECT_EQ(chestPrize, "Phi Tiêu Tre"_tcvn);
    Shoot("mystery-box");
    const testbed::SampleItem darts{0, 1, 0, 1};
    const int nDarts = bag(darts);
    Tap(chests.m_AwardBtn);
    ASSERT_TRUE(StepUntil([] { return VUiMysBox::GetIfVisible() == nullptr; }));
    EXPECT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
    EXPECT_EQ(g_UiInformation2.GetInformation(), "Bảo rương cho con Phi Tiêu Tre,\nđã vào hành trang."_tcvn);
    EXPECT_EQ(bag(darts), nDarts + 1);
    Shoot("mystery-box-prize");
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));

    // ---- The duel against the elder's nephew, for 10 of the Xu that the elder gave for a first go, to its result.
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Oẳn tù tì"));
    ASSERT_TRUE(StepUntil([] { return VUiRPS::GetIfVisible() != nullptr; }));
    VUiRPS& duel = *VUiRPS::GetSelf();
    EXPECT_EQ(XuInBag(), testbed::SampleGames::kFirstGoXu);
    ASSERT_TRUE(StepUntil([&] { return duel.m_myCoinText.GetText() == "100 Xu"; }));
    ASSERT_NO_FATAL_FAILURE(EnterNumber(duel.m_CoinInputBtn, 10));
    ASSERT_TRUE(StepUntil([&] { return duel.m_CoinText.GetText() == "10 Xu"; }));
    // Rounds of rock until one is won or lost. The nephew's hand is drawn anew each run: twelve draws in a row come
    // once in half a million runs.
    int nChange = 0;
    for (int nRound = 0; nRound < 12 && nChange == 0; ++nRound) {
        Pause(300);
        Tap(duel.m_OkBtn);
        ASSERT_TRUE(StepUntil([&] { return duel.m_nStep == 2; })) << Tcvn3ToUtf8(duel.m_ErrorText.GetText());
        Pause(300);
        Tap(duel.m_RockBtn);
        Pause(300);
        Tap(duel.m_OkBtn);
        ASSERT_TRUE(StepUntil([&] { return duel.m_nStep == 0; }));
        const std::string result = duel.m_ErrorText.GetText();
        ASSERT_TRUE(result.starts_with("Kết quả"_tcvn)) << Tcvn3ToUtf8(result);
        nChange = result.starts_with("Kết quả: Chúc mừng"_tcvn)  ? 10
                  : result.starts_with("Kết quả: Bạn thua"_tcvn) ? -10
                                                                 : 0;
    }
    ASSERT_NE(nChange, 0) << "twelve draws in a row";
    EXPECT_EQ(XuInBag(), 100 + nChange);
    EXPECT_EQ(duel.m_myCoinText.GetText(), fmt::format("{} Xu", 100 + nChange)) << "the window shows what he holds";
    EXPECT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
    EXPECT_EQ(g_UiInformation2.GetInformation(),
              nChange > 0 ? "Con thắng 10 Xu của Cháu Trưởng Làng."_tcvn : "Con thua 10 Xu cho Cháu Trưởng Làng."_tcvn);
    Shoot("duel");
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
    UI::TapOn(&duel, "btnClose");
    ASSERT_TRUE(StepUntil([] { return VUiRPS::GetIfVisible() == nullptr; }));
}

TEST_F(ElderGamesRoad, TheDiceTableTakesXuInPlaysATurnToItsEndAndGivesTheXuBack)
{
    m_nStep = 14;
    ASSERT_NO_FATAL_FAILURE(Enter());
    // A newcomer plays with the Xu that the elder gives for a first go at his games.
    ASSERT_NO_FATAL_FAILURE(AskElderFor("Xúc xắc"));
    ASSERT_TRUE(StepUntil([] { return VBottleGame::GetIfVisible() != nullptr; }));
    VBottleGame& table = *VBottleGame::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return table.m_MyMoneyTxt.GetText() == "100 Xu"; }));
    EXPECT_EQ(table.m_MoneyAccTxt.GetText(), "0 Xu");
    EXPECT_EQ(table.m_RemainTurnTxt.GetText(), "20");
    Shoot("dice-table");

    // "Nạp" puts Xu from the bag into the table's account.
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_SendToBtn, 60));
    ASSERT_TRUE(StepUntil([&] { return table.m_MoneyAccTxt.GetText() == "60 Xu"; }));
    EXPECT_EQ(table.m_MyMoneyTxt.GetText(), "40 Xu");
    EXPECT_EQ(XuInBag(), 40);

    // A bet beyond the account is refused in front of the table, and nothing lies on its box.
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_AddBetBtn[2], 100));
    ASSERT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
    EXPECT_EQ(g_UiInformation2.GetInformation(),
              "Tài khoản ở bàn còn 60 Xu chưa cược,\nkhông đủ cược 100 Xu. Hãy nạp thêm Xu."_tcvn);
    EXPECT_EQ(table.m_MyBetTxt[2].GetText(), "0 Xu");
    Shoot("dice-refused");
    Tap(g_UiInformation2);

    // Two bets, before the clock runs out: they wait on their boxes while the dice roll.
    ASSERT_TRUE(StepUntil([&] { return table.m_nSecTime > 15 && !table.m_AddBetBtn[2].IsDisabled(); }));
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_AddBetBtn[2], 30));
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_AddBetBtn[4], 20));
    // His own bet and the table's total come in two messages, which a busy client may take in two beats.
    ASSERT_TRUE(StepUntil(
        [&] { return table.m_MyBetTxt[4].GetText() == "20 Xu" && table.m_TotalBetTxt[4].GetText() == "20 Xu"; }));
    EXPECT_EQ(table.m_MyBetTxt[2].GetText(), "30 Xu");
    Shoot("dice-bets");

    // The turn is thrown; once the dice stop, the player reads what he won or lost, and the account, the last
    // turn's result and the turns left have changed by it.
    ASSERT_TRUE(StepUntil([&] { return table.m_nRunImg > 0; }));
    ASSERT_TRUE(StepUntil([] {
        return g_UiInformation2.IsVisible() && g_UiInformation2.GetInformation().starts_with("Xúc xắc ra"_tcvn);
    }));
    int nSum = 0;
    for (int nFace = 1; nFace <= 6; ++nFace) {
        const int nShown = static_cast<int>(std::ranges::count(table.m_btResult, nFace - 1));
        const int nBet = nFace == 3 ? 30 : nFace == 5 ? 20 : 0;
        nSum += nShown > 0 ? nShown * nBet : -nBet;
    }
    const std::string outcome = nSum > 0   ? fmt::format("bạn thắng {} Xu"_tcvn, nSum)
                                : nSum < 0 ? fmt::format("bạn thua {} Xu"_tcvn, -nSum)
                                           : "bạn hòa vốn"_tcvn;
    EXPECT_EQ(g_UiInformation2.GetInformation(),
              fmt::format("Xúc xắc ra {} - {} - {}: {}.\nTài khoản ở bàn còn {} Xu."_tcvn, table.m_btResult[0] + 1,
                          table.m_btResult[1] + 1, table.m_btResult[2] + 1, outcome, 60 + nSum));
    ASSERT_TRUE(StepUntil([&] { return table.m_MoneyAccTxt.GetText() == fmt::format("{} Xu", 60 + nSum); }));
    EXPECT_EQ(table.m_PrevSumTxt.GetText(), fmt::format("{} Xu", nSum));
    EXPECT_EQ(table.m_RemainTurnTxt.GetText(), "19");
    Shoot("dice-thrown");
    Tap(g_UiInformation2);

    // The next turn starts with its clock whole and the boxes cleared.
    ASSERT_TRUE(StepUntil([&] { return table.m_MyBetTxt[2].GetText() == "0 Xu"; }));
    EXPECT_EQ(table.m_MyBetTxt[4].GetText(), "0 Xu");
    EXPECT_GE(table.m_nSecTime, 28);
    EXPECT_FALSE(table.m_AddBetBtn[0].IsDisabled());

    // "Rút" refuses more than the account holds, with a word, and takes the whole account back into the bag.
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_WithdrawBtn, 61 + nSum));
    ASSERT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
    EXPECT_EQ(g_UiInformation2.GetInformation(), fmt::format("Tài khoản ở bàn chỉ rút được {} Xu."_tcvn, 60 + nSum));
    EXPECT_EQ(XuInBag(), 40);
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
    ASSERT_NO_FATAL_FAILURE(EnterNumber(table.m_WithdrawBtn, 60 + nSum));
    ASSERT_TRUE(StepUntil([&] { return table.m_MoneyAccTxt.GetText() == "0 Xu"; }));
    EXPECT_EQ(table.m_MyMoneyTxt.GetText(), fmt::format("{} Xu", 100 + nSum));
    EXPECT_EQ(XuInBag(), 100 + nSum);
    Shoot("dice-taken-out");
    UI::TapOn(&table, "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return VBottleGame::GetIfVisible() == nullptr; }));
}

} // namespace
