// A visit to the village goldsmith in the whole client against the sample's servers: smelting on both pages, a gem
// setting and a signet engraving, each reached by talking to him, and a log-out that leaves no engraving window behind.
// Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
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
constexpr uint32_t kSignet = 5;

TEST_F(SmithyPlay, SmeltingGemsAndASignetAtTheSmith)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("apprentice", "anvil", "Học Việc"));
    m_roleName = m_servers.login.accounts.Roles("apprentice").at(0).Name;

    // ---- Smelting: the armour and the ring lie in the crafting room, on the page of each tab in turn.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Luyện đúc trang bị"));
    ASSERT_TRUE(StepUntil([] {
        const KUiSmelt* pSmelt = KUiSmelt::GetIfVisible();
        return pSmelt && ServerIdIn(pSmelt->m_SteelPad.m_BigBox) == kArmour &&
               ServerIdIn(pSmelt->m_SteelPad.m_SmallBox) == kRing;
    }));
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-steel"));

    Tap(smelt.m_StoneBtn);
    ASSERT_TRUE(StepUntil([&] {
        return smelt.m_StonePad.IsVisible() && ServerIdIn(smelt.m_StonePad.m_BigBox) == kArmour &&
               ServerIdIn(smelt.m_StonePad.m_SmallBox) == kRing;
    }));
    EXPECT_FALSE(smelt.m_SteelPad.IsVisible());
    EXPECT_TRUE(GuideEndsWith(smelt.m_StonePad,
                              "Tách đúc: đặt trang bị đã luyện\nvào ô lớn, rồi bấm Tách để lấy\nlại đá luyện."));
    Tap(smelt.m_StonePad.m_ForgeBtn);
    EXPECT_TRUE(KUiSmelt::IsEffect());
    ASSERT_TRUE(StepUntil([&] { return GuideEndsWith(smelt.m_StonePad, "Tách đúc thành công!"); }));
    EXPECT_FALSE(KUiSmelt::IsEffect());
    ASSERT_NO_FATAL_FAILURE(Shoot("smelt-stone-done"));

    Tap(smelt.m_Close);
    EXPECT_EQ(KUiSmelt::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    ASSERT_TRUE(StepUntil([&] {
        return Me().menuState == PLAYER_MENU_STATE_NORMAL && Held(kArmour)->place == pos_equiproom &&
               Held(kRing)->place == pos_equiproom;
    }));

    // ---- Gems: the window shakes, closes itself and answers; the server gives the things back.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Khảm đá quý"));
    ASSERT_TRUE(StepUntil([] {
        const KUiTrembleItem* pGems = KUiTrembleItem::GetIfVisible();
        return pGems && ServerIdIn(pGems->m_Item) == kRing && ServerIdIn(pGems->m_GemGold) == kSignet;
    }));
    ASSERT_NO_FATAL_FAILURE(Shoot("gems"));
    Tap(KUiTrembleItem::GetSelf()->m_Confirm);
    ASSERT_TRUE(StepUntil([] { return KUiTrembleItem::GetSelf() == nullptr; }));
    ASSERT_TRUE(StepUntil([&] {
        return Me().menuState == PLAYER_MENU_STATE_NORMAL && Held(kRing)->place == pos_equiproom &&
               Held(kSignet)->place == pos_equiproom;
    }));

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

    // ---- Out of the game and back: nothing of the engraving is left, and the bag starts drags again.
    ASSERT_TRUE(ExitToServerList());
    EXPECT_EQ(KUiSignet::GetSelf(), nullptr);
    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && KUiToolsControlBar::GetSelf() != nullptr; }));
    EXPECT_EQ(KUiSignet::GetSelf(), nullptr);
    EXPECT_FALSE(Wnd_Shell().IsSignetOpen());
    ASSERT_NO_FATAL_FAILURE(Shoot("back-in-the-village"));
}

} // namespace
