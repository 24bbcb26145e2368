// What the sample answers in words to a request made from inside a window, through the real client: the window lies
// over the chat's system strip, so each answer must be read on that window or in front of it while it is open. And the
// character lock, which a newcomer must always be able to lift: locked, he is told how, unlocks with the code he types,
// and buys in the coin shop with the answer on top. Each step leaves a picture, e2e-answers-NN-step.png.
#include "base/text/CodePage.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "host/scene/Sprite.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleCrafting.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/SampleTrading.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/PlayerTouches.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/item/KUiStatus.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;
using namespace testbed::notices;

class WindowAnswersRoad : public ClientFixture {
protected:
    void Enter(std::string_view account)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, "answers-Pass1", "Người Hỏi"));
        m_roleName = m_servers.login.accounts.Roles(std::string(account)).at(0).Name;
        ASSERT_TRUE(StepUntil([] { return KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture(); }));
    }

    void Shoot(std::string_view step)
    {
        StepFor(800ms);
        SaveScreenshot(fmt::format("e2e-answers-{:02}-{}", ++m_nStep, step));
    }

    /// Reads the answer on top of the window that asked, and touches the talk box away.
    void Read(const KWndWindow& asker, std::string_view answer, std::string_view step)
    {
        EXPECT_TRUE(ReadsOnTop(asker, answer))
            << Tcvn3ToUtf8(answer)
            << " is not in: " << Tcvn3ToUtf8(fmt::format("{}", fmt::join(ReadOnAndAbove(asker), " | ")));
        Shoot(step);
        ExpectTalkBoxOnItsPicture();
        EXPECT_TRUE(PutAwayTalkBox());
    }

    /// The talk box writes on a picture of its own, whole under the box, and not on the window that asked, whose
    /// controls would show through its words.
    static void ExpectTalkBoxOnItsPicture()
    {
        ASSERT_TRUE(g_UiInformation2.IsVisible());
        const auto* pPicture = dynamic_cast<const host::Sprite*>(g_UiInformation2.FindChild("background"));
        ASSERT_NE(pPicture, nullptr) << "the talk box has no picture";
        EXPECT_TRUE(pPicture->IsVisible() && pPicture->GetTexture() && pPicture->GetDisplayedColor().a == 255);
        const host::Rect box = WindowBox(g_UiInformation2);
        const host::Size size = pPicture->GetContentSize();
        const host::Vec2 from = pPicture->ToWorldSpace({0, 0}), to = pPicture->ToWorldSpace({size.width, size.height});
        EXPECT_NEAR(std::min(from.x, to.x), box.x, 1);
        EXPECT_NEAR(std::min(from.y, to.y), box.y, 1);
        EXPECT_NEAR(std::abs(to.x - from.x), box.width, 1);
        EXPECT_NEAR(std::abs(to.y - from.y), box.height, 1);
    }

    static UiMarket& OpenCoinShop()
    {
        Tap(KUiMiniMap::GetSelf()->m_MarketBtn);
        EXPECT_TRUE(StepUntil([] { return UiMarket::GetIfVisible() && UiMarket::GetSelf()->m_nPageCount == 2; }));
        return *UiMarket::GetSelf();
    }

    /// One unit of the ware in the slot, with coins.
    static void BuyOne(UiMarket& mall, int nSlot)
    {
        Tap(mall.m_BuyBtn[nSlot]);
        ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm3::GetIfVisible() != nullptr; }));
        Tap(KUiTradeConfirm3::GetSelf()->m_OkBtn);
    }

    static KUiStatus& OpenStatus()
    {
        KShortcutKeyCentre::ExcuteScript("Open([[status]])");
        EXPECT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() != nullptr; }));
        return *KUiStatus::GetSelf();
    }

    std::string m_roleName;
    int m_nStep = 0;
};

TEST_F(WindowAnswersRoad, EachAnswerInWordsIsReadOnTopOfTheWindowThatAsked)
{
    ASSERT_NO_FATAL_FAILURE(Enter("asker"));

    // ---- The coin shop: its gift on the first visit, then a purchase.
    UiMarket& mall = OpenCoinShop();
    Read(mall, FormatText(kCoinGift, testbed::kStartingCoins), "coin-gift");
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().GetExtPointItem(false) == testbed::kStartingCoins; }));
    ASSERT_NO_FATAL_FAILURE(BuyOne(mall, 0));
    Read(mall,
         FormatText(kBought, "Thuốc Đỏ 1"_tcvn, testbed::kCoinPrice, testbed::kStartingCoins - testbed::kCoinPrice),
         "coin-bought");
    UiMarket::CloseWindow(false);

    // ---- The status window: more points than are left, and the mask.
    KUiStatus& status = OpenStatus();
    UI::TapOn(&status, "AddStrength");
    ASSERT_TRUE(StepUntil([] { return KUiGetString::GetIfVisible() != nullptr; }));
    UI::TypeInto(KUiGetString::GetSelf(), "StringInput", "250");
    UI::TapOn(KUiGetString::GetSelf(), "OkBtn");
    Read(status, FormatText(kPointsLeft, 5), "status-points");
    UI::TapOn(&status, "ShowMaskBtn");
    Read(status, "Đã bật hiện mặt nạ. Chưa đeo mặt nạ nào."_tcvn, "status-mask");
    KUiStatus::CloseWindow(false);

    // ---- A letter to a name that nobody bears: the letter stays as it was written.
    const Done letter = Touches::WriteMail("Không Ai Cả", "Chào", "Xin chào.");
    EXPECT_FALSE(letter.bOk);
    ASSERT_NE(KUiMailBox::GetIfVisible(), nullptr);
    EXPECT_TRUE(KUiMailBox::GetSelf()->IsComposing());
    Read(*KUiMailBox::GetSelf(), testbed::NoSuchName("Không Ai Cả"_tcvn), "letter-to-nobody");
    EXPECT_EQ(UI::TextOf(KUiMailBox::GetSelf(), "EditTo"), "Không Ai Cả"_tcvn);
    KUiMailBox::CloseWindow(false);

    // ---- The smith's alchemy window: its rows are lit, but it brews once a tab is chosen, and says so.
    int nSmith = 0;
    ASSERT_TRUE(StepUntil([&] { return (nSmith = NpcSet.SearchName(testbed::kSmithName)) > 0; }));
    LocalPlayer().DialogNpc(nSmith, false);
    ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
    Tap(*ShownDialogue::Answers().FindLabelBtn(1));
    ASSERT_TRUE(StepUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    const std::string chooseTab = "Hãy chọn trang Luyện đan hoặc Nung chảy trước."_tcvn;
    EXPECT_TRUE(ReadsOnTop(alchemy, chooseTab));
    Tap(alchemy.m_DistillPad.m_CraftBtn);
    // Said again when the craft is asked for, after the effect.
    EXPECT_TRUE(ReadsOnTop(alchemy, chooseTab + chooseTab));
    Shoot("alchemy-no-tab");
    UIAnchemy::CloseWindow(true);
}

TEST_F(WindowAnswersRoad, ALockedNewcomerIsToldHowToUnlockTheCodeHeTypesIsHisAndHeBuysAfterward)
{
    m_nStep = 10;
    ASSERT_NO_FATAL_FAILURE(Enter("locker"));
    KUiStatus& status = OpenStatus();
    UI::TapOn(&status, "BtnLock");
    ASSERT_TRUE(StepUntil([&] { return status.IsLocked(); }));
    Read(status, kLockedChooseCode, "locked");
    KUiStatus::CloseWindow(false);

    // Locked, the coin shop says on its first page that he cannot buy yet, and how to unlock; a purchase buys nothing.
    {
        UiMarket& mall = OpenCoinShop();
        // Two pages of the talk box, one to a touch.
        EXPECT_TRUE(ReadsOnTop(mall, FormatText(kCoinGift, testbed::kStartingCoins)));
        Shoot("locked-coin-gift");
        Tap(g_UiInformation2);
        Read(mall, kShopLockedChooseCode, "locked-coin-shop");
        ASSERT_TRUE(StepUntil([] { return LocalPlayer().GetExtPointItem(false) == testbed::kStartingCoins; }));
        ASSERT_NO_FATAL_FAILURE(BuyOne(mall, 2));
        StepFor(1s);
        EXPECT_EQ(LocalPlayer().GetExtPointItem(false), testbed::kStartingCoins);
        UiMarket::CloseWindow(false);
    }
    OpenStatus();

    // The lock button asks for the code, which he types on the dialog's keys.
    UI::TapOn(&status, "BtnLock");
    ASSERT_TRUE(StepUntil([] { return KUiBoxPass::GetIfVisible() != nullptr; }));
    for (const int digit : {2, 0, 2, 7})
        Tap(KUiBoxPass::GetSelf()->m_NumBtn[digit]);
    Shoot("code-typed");
    Tap(KUiBoxPass::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return !status.IsLocked(); }));
    EXPECT_TRUE(ReadsOnTop(status, kCodeChosen));
    Shoot("unlocked");
    ExpectTalkBoxOnItsPicture();
    EXPECT_TRUE(PutAwayTalkBox());
    EXPECT_EQ(OnServer([this] { return m_servers.world.FindHero(m_roleName)->storageCode; }),
              testbed::StorageCodeDigest(m_roleName, 2027));
    KUiStatus::CloseWindow(false);

    // Unlocked, he buys, and reads what he bought and what is left where he looks.
    UiMarket& mall = OpenCoinShop();
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().GetExtPointItem(false) == testbed::kStartingCoins; }));
    ASSERT_NO_FATAL_FAILURE(BuyOne(mall, 2));
    Read(mall,
         FormatText(kBought, "Nhẫn Đồng"_tcvn, 2 * testbed::kCoinPrice,
                    testbed::kStartingCoins - 2 * testbed::kCoinPrice),
         "bought-after-unlock");
    EXPECT_EQ(LocalPlayer().GetExtPointItem(false), testbed::kStartingCoins - 2 * testbed::kCoinPrice);
    UiMarket::CloseWindow(false);
}

} // namespace
