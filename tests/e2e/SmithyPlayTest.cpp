// A visit to the village goldsmith in the whole client against the sample's servers, as a newcomer: a smelt refused for
// want of a stone, gear taken apart for one and smelted up with it, a stone set as a gem in the armour and a signet
// engraved, each reached by talking to him and each changing the bag; then a log-out and back, which keeps it all and
// leaves no engraving window behind.
// Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "base/text/Format.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleNotices.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/craft/KUiSignet.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/KUiTrembleItem.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "widgets/window/WndShell.h"

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class SmithyPlay : public ClientFixture {
protected:
    SmithyPlay() : ClientFixture(1600, 900) {}

    testbed::Hero Me()
    {
        return OnServer([this] { return *m_servers.world.FindHero(m_roleName); });
    }
    const testbed::Possession* Held(uint32_t id)
    {
        m_me = Me();
        const auto found = std::ranges::find(m_me.things, id, &testbed::Possession::id);
        return found != m_me.things.end() ? &*found : nullptr;
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-smithy-{:02}-{}", ++m_nStage, stage));
    }

    /// Talks to the goldsmith and takes an answer.
    void AskGoldsmith(std::string_view answer)
    {
        const uint32_t smith = OnServer([this] {
            return std::ranges::find(m_servers.world.Creatures(), testbed::kGoldsmithName, &testbed::Creature::name)
                ->id;
        });
        TalkAndAnswer(smith, answer);
    }

    static uint32_t Holds(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        return box.GetObject(object) ? object.uId : 0;
    }
    /// The server's id of what a box shows, 0 for nothing.
    static uint32_t ServerIdIn(const KWndObjectBox& box)
    {
        const uint32_t uItem = Holds(box);
        return IsItemSlot(uItem) ? Item[uItem].m_dwID : 0;
    }
    static bool GuideEndsWith(const KUiSmeltPage& page, std::string_view utf8)
    {
        const KWndMessageListBox& list = page.m_GuideList.m_MsgList;
        return list.GetMsgCount() > 0 && list.GetOneMessage(-1, true) == Utf8ToTcvn3(utf8);
    }

    std::string m_roleName;
    testbed::Hero m_me;
    int m_nStage = 0;
};

constexpr uint32_t kArmour = 3;
constexpr uint32_t kRing = 4;

TEST_F(SmithyPlay, SmeltingGemsAndASignetAtTheSmith)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("apprentice", "anvil", "Học Việc"));
    m_roleName = m_servers.login.accounts.Roles("apprentice").at(0).Name;
    const auto stones = [&] { return OnServer([&] { return testbed::CountInBag(Me(), testbed::kSmeltStone); }); };
    const auto levelOnClient = [](uint32_t id) {
        const int nIndex = LocalPlayer().m_ItemList.SearchID(id);
        return nIndex > 0 ? Item[nIndex].GetLevel() : 0;
    };

    // ---- Smelting: a newcomer has no stone, so the ring lies in the big box alone and the smelt is refused.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Luyện đúc trang bị"));
    ASSERT_TRUE(StepUntil([] {
        const KUiSmelt* pSmelt = KUiSmelt::GetIfVisible();
        return pSmelt && ServerIdIn(pSmelt->m_SteelPad.m_BigBox) == kRing && Holds(pSmelt->m_SteelPad.m_SmallBox) == 0;
    }));
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    Tap(smelt.m_SteelPad.m_ForgeBtn);
    ASSERT_TRUE(StepUntil([&] { return GuideEndsWith(smelt.m_SteelPad, "Thiếu trang bị hoặc đá luyện."); }));
    EXPECT_TRUE(ReadsOnTop(smelt, testbed::notices::kSmeltNeedsBoth));
    EXPECT_EQ(Held(kRing)->type.level, 1);
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-refused"));
    ASSERT_TRUE(PutAwayTalkBox());

    // Taking apart lays in the armour of the second level; it comes back at the first, with a stone.
    Tap(smelt.m_StoneBtn);
    ASSERT_TRUE(StepUntil([&] {
        return smelt.m_StonePad.IsVisible() && ServerIdIn(smelt.m_StonePad.m_BigBox) == kArmour &&
               Holds(smelt.m_StonePad.m_SmallBox) == 0;
    }));
    EXPECT_FALSE(smelt.m_SteelPad.IsVisible());
    EXPECT_TRUE(GuideEndsWith(smelt.m_StonePad,
                              "Tách đúc: đặt trang bị đã luyện\nvào ô lớn, rồi bấm Tách để lấy\nlại đá luyện."));
    Tap(smelt.m_StonePad.m_ForgeBtn);
    EXPECT_TRUE(KUiSmelt::IsEffect());
    ASSERT_TRUE(StepUntil([&] { return GuideEndsWith(smelt.m_StonePad, "Tách đúc thành công!"); }));
    EXPECT_FALSE(KUiSmelt::IsEffect());
    EXPECT_TRUE(ReadsOnTop(smelt, FormatText(testbed::notices::kTakenApart, 1)));
    EXPECT_EQ(Held(kArmour)->type.level, 1);
    EXPECT_EQ(levelOnClient(kArmour), 1);
    EXPECT_EQ(stones(), 1);
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-stone-done"));
    ASSERT_TRUE(PutAwayTalkBox());

    // Smelting now lays in the armour and the stone, and spends the stone to raise the armour a level.
    Tap(smelt.m_SteelBtn);
    ASSERT_TRUE(StepUntil([&] {
        return smelt.m_SteelPad.IsVisible() && ServerIdIn(smelt.m_SteelPad.m_BigBox) == kArmour &&
               Holds(smelt.m_SteelPad.m_SmallBox) != 0;
    }));
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-steel"));
    Tap(smelt.m_SteelPad.m_ForgeBtn);
    ASSERT_TRUE(StepUntil([&] { return GuideEndsWith(smelt.m_SteelPad, "Luyện đúc thành công!"); }));
    EXPECT_TRUE(ReadsOnTop(smelt, FormatText(testbed::notices::kSmelted, 2)));
    EXPECT_EQ(Held(kArmour)->type.level, 2);
    EXPECT_EQ(levelOnClient(kArmour), 2);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(Holds(smelt.m_SteelPad.m_SmallBox), 0u) << "the stone is spent";
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-steel-done"));
    ASSERT_TRUE(PutAwayTalkBox());

    // Once more apart, for a stone to set as a gem.
    Tap(smelt.m_StoneBtn);
    ASSERT_TRUE(StepUntil([&] { return ServerIdIn(smelt.m_StonePad.m_BigBox) == kArmour; }));
    Tap(smelt.m_StonePad.m_ForgeBtn);
    ASSERT_TRUE(StepUntil([&] { return stones() == 1; }));
    EXPECT_TRUE(ReadsOnTop(smelt, FormatText(testbed::notices::kTakenApart, 1)));
    ASSERT_TRUE(PutAwayTalkBox());

    Tap(smelt.m_Close);
    EXPECT_EQ(KUiSmelt::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    ASSERT_TRUE(StepUntil([&] {
        return Me().menuState == PLAYER_MENU_STATE_NORMAL && Held(kArmour)->place == pos_equiproom &&
               Held(kRing)->place == pos_equiproom;
    }));

    // ---- Gems: the armour, which can go up again, and the stone lie in the window, which shakes and closes itself;
    // the armour goes up a level.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Khảm đá quý"));
    ASSERT_TRUE(StepUntil([] {
        const KUiTrembleItem* pGems = KUiTrembleItem::GetIfVisible();
        return pGems && ServerIdIn(pGems->m_Item) == kArmour && Holds(pGems->m_GemGold) != 0;
    }));
    ASSERT_NO_FATAL_FAILURE(Shoot("gems"));
    Tap(KUiTrembleItem::GetSelf()->m_Confirm);
    ASSERT_TRUE(StepUntil([] { return KUiTrembleItem::GetSelf() == nullptr; }));
    ASSERT_TRUE(StepUntil([&] {
        return Me().menuState == PLAYER_MENU_STATE_NORMAL && Held(kArmour)->place == pos_equiproom &&
               Held(kArmour)->type.level == 2;
    }));
    EXPECT_TRUE(ReadsOnTop(*KUiToolsControlBar::GetSelf(), FormatText(testbed::notices::kGemSet, 2)));
    EXPECT_EQ(levelOnClient(kArmour), 2);
    EXPECT_EQ(stones(), 0);
    ASSERT_NO_FATAL_FAILURE(Shoot("gems-done"));
    ASSERT_TRUE(PutAwayTalkBox());

    // ---- The signet: a tap on the engravable one in the bag chooses it; the engraving answers with its cell.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Khắc ấn"));
    ASSERT_TRUE(StepUntil([] { return KUiSignet::GetIfVisible() != nullptr; }));
    KUiSignet& signet = *KUiSignet::GetSelf();
    KUiItem::OpenWindow();
    std::optional<std::pair<int, int>> cell;
    ASSERT_TRUE(StepUntil([&] {
        for (const testbed::Possession& thing : Me().things) {
            if (thing.type.particular == testbed::kEngravableSignet.particular &&
                thing.type.detail == testbed::kEngravableSignet.detail && LocalPlayer().m_ItemList.SearchID(thing.id))
                cell = std::pair(thing.x, thing.y);
        }
        return cell.has_value() && KUiItem::GetIfVisible() != nullptr;
    }));
    KWndObjectMatrix& grid = KUiItem::GetSelf()->GetItemBox();
    CenterOf(grid);
    Tap(grid.ToWorldSpace(grid.GetCellRect(cell->first, cell->second).GetCenter()));
    ASSERT_TRUE(StepUntil([&] { return signet.m_PosX == cell->first && signet.m_PosY == cell->second; }));
    EXPECT_NE(Holds(signet.m_ItemBox), 0u);
    ASSERT_NO_FATAL_FAILURE(Shoot("signet"));
    Tap(signet.m_BtnConfig);
    const std::string answer = fmt::format("{}/{}", cell->first, cell->second);
    ASSERT_TRUE(StepUntil(
        [&] { return OnServer([&] { return m_servers.world.Smithy().Engraved(); }) == std::vector{answer}; }));
    // It is the engraved signet now, in the bag and on the client.
    const auto engraved = [&] {
        for (const testbed::Possession& thing : Me().things) {
            if (thing.type.detail == testbed::kSignet.detail &&
                thing.type.particular == testbed::kEngravedSignet.particular)
                return thing.id;
        }
        return 0u;
    };
    ASSERT_TRUE(StepUntil([&] { return engraved() != 0; }));
    EXPECT_TRUE(ReadsOnTop(signet, testbed::notices::kSignetCut));
    EXPECT_EQ(Item[LocalPlayer().m_ItemList.SearchID(engraved())].GetParticular(), testbed::kEngravedSignet.particular);
    ASSERT_NO_FATAL_FAILURE(Shoot("signet-done"));
    ASSERT_TRUE(PutAwayTalkBox());

    // ---- Out of the game and back: nothing of the engraving is left, and the bag starts drags again.
    ASSERT_TRUE(ExitToServerList());
    EXPECT_EQ(KUiSignet::GetSelf(), nullptr);
    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && KUiToolsControlBar::GetSelf() != nullptr; }));
    EXPECT_EQ(KUiSignet::GetSelf(), nullptr);
    EXPECT_FALSE(Wnd_Shell().IsSignetOpen());
    // What the goldsmith made is kept: the armour raised again, and the engraved signet.
    EXPECT_EQ(Held(kArmour)->type.level, 2);
    EXPECT_EQ(Held(kRing)->type.level, 1);
    EXPECT_NE(engraved(), 0u);
    ASSERT_TRUE(StepUntil([&] { return levelOnClient(kArmour) == 2; }));
    ASSERT_NO_FATAL_FAILURE(Shoot("back-in-the-village"));
}

} // namespace
