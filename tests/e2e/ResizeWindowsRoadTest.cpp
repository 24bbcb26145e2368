// Windows that the player has open, through changes of the screen's size and a lost and remade connection: they stay
// in front of the HUD and answer their own taps, and they are laid out for the new size, open or hidden.
// Each step leaves a picture.
#include "base/text/CodePage.h"
#include "core/player/KPlayer.h"
#include "scene/draw/W9Client.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/WorldProbe.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KWndWindow.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

/// Where a window lies on the screen, what its picture covers, and each of its controls from the window's lower left
/// corner.
std::vector<std::string> LayoutOf(const KWndWindow* pWnd)
{
    // Each place becomes a line of text with the control's name, so two layouts compare with ==
    // and a failure prints which control differs. No window gives an empty list.
    std::vector<std::string> places;
    if (!pWnd)
        return places;
    const host::Vec2 origin = pWnd->ToWorldSpace({});
    places.push_back(
        fmt::format("{} at {},{} {}x{}", pWnd->m_szWndName, origin.x, origin.y, pWnd->m_Width, pWnd->m_Height));
    if (const host::Node* pPicture = pWnd->FindChild("background")) {
        const host::Rect box = pPicture->GetBoundingBox();
        places.push_back(fmt::format("picture at {},{} {}x{}", box.x, box.y, box.width, box.height));
    }
    for (const KWndWindow* pChild = pWnd->GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
        // Taken from the window's corner, so moving the whole window changes only the first line:
        // a child at 130,90 in a window at 100,50 is written as 30,40.
        const host::Vec2 at = pChild->ToWorldSpace({}) - origin;
        places.push_back(fmt::format("{} at {},{} {}x{}", pChild->m_szWndName, at.x, at.y,
                                     pChild->GetContentSize().width, pChild->GetContentSize().height));
    }
    return places;
}

// The tests record what the client shows (layouts, window order, chat lines, typed text), change
// the size or cut the connection, and compare with a second recording. The expected values thus
// come from the client itself, and no coordinates of windows are written down here.
class ResizeWindowsRoad : public ClientFixture {
protected:
    static void ResizeTo(host::Size size)
    {
        host::Engine::Get().SetWindowSize(static_cast<int>(size.width), static_cast<int>(size.height));
        StepFor(500ms);
        ASSERT_EQ(Wnd_GetVisibleSize(), g_cVisibleSize);
    }
    static void Shoot(std::string_view step) { SaveScreenshot(fmt::format("resize-windows-{}", step)); }

    /// The shown top-level windows, from the back of the screen to the front, by their scheme files.
    static std::vector<std::string> ShownFromBackToFront()
    {
        std::vector<std::string> names;
        // The order of the children is taken as the drawing order, so the last name is the window
        // in front.
        for (const host::Node* pNode : g_W9Client->m_UiNode->GetChildren()) {
            const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode);
            // A window on its way out is skipped; otherwise a piece that was just replaced could
            // be listed beside its successor.
            if (pWnd && !pWnd->IsDestroying() && pWnd->CanBeSeen())
                names.push_back(pNode->GetName());
        }
        return names;
    }

    /// The lines of the chat pad, its system list first.
    static std::vector<std::string> PadLines()
    {
        std::vector<std::string> lines;
        KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
        // The lists are read in a fixed order, so a line that moved to another place makes the
        // result differ as well as a lost one.
        for (const KWndMessageListBox* pList : {&pad.m_Sys, &pad.m_ChatRoom, &pad.m_WhisperRoom, &pad.m_FactionRoom,
                                                &pad.m_SocietyRoom, &pad.m_OtherRoom}) {
            for (int i = 0; i < pList->GetMsgCount(); ++i)
                lines.push_back(pList->GetOneMessage(i, true).value_or(""));
        }
        return lines;
    }

    // A failed ASSERT leaves only this helper, so the tests call it within ASSERT_NO_FATAL_FAILURE
    // to stop there too. Each test passes an account name of its own.
    void EnterWorld(std::string_view account)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, "secret", "Co Gian"));
    }

    static constexpr host::Size kFirst{1280, 720};
    // Nearly the shape of kFirst, 1.79 against 1.78 wide to high; only the scale differs much.
    static constexpr host::Size kSmall{1000, 560};
};

// First fills the HUD and the windows with state that a new layout could lose, then resizes four
// times, and only then taps. The later taps thus meet windows and bars that have been through all
// the changes.
TEST_F(ResizeWindowsRoad, ThreeOpenWindowsStayInFrontOfTheHudAndAnswerTheirTaps)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("stacker"));
    UI::TypeInto(KUiPlayerBar::GetIfVisible(), "InputEdit", "chào cả làng");
    UI::TapOn(KUiPlayerBar::GetIfVisible(), "SendBtn");
    // The pad needs at least one line before it is recorded, or an emptied pad would look
    // unchanged.
    ASSERT_TRUE(StepUntil([] { return KUiMsgCentrePad::GetSelf()->m_ChatRoom.GetMsgCount() > 0; }));
    UI::TypeInto(KUiPlayerBar::GetIfVisible(), "InputEdit", "chưa gửi");
    // Read back from the control instead of repeating the literal, so the later check compares two
    // readings of the same kind. This text is never sent.
    const std::string typed = UI::TextOf(KUiPlayerBar::GetIfVisible(), "InputEdit");
    ASSERT_FALSE(typed.empty());
    Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
    Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
    ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() != nullptr; }));
    Tap(*HudButton("Tool_Player_Status"));
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiStatus::GetIfVisible(), "Item");
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
    // The bag slides in.
    StepFor(600ms);
    Shoot("opened");

    const std::string money = KUiItem::GetSelf()->GetMoneyText();
    const std::vector<std::string> chat = PadLines();
    const std::vector<std::string> order = ShownFromBackToFront();
    // In the order of opening: the bag was opened last and is expected in front.
    const std::vector<std::string> players = {KUiAutoPlay::GetSelf()->GetName(), KUiStatus::GetSelf()->GetName(),
                                              KUiItem::GetSelf()->GetName()};
    // Guards the step back by three from the end just below, and shows that HUD windows are in the
    // list besides the player's three.
    ASSERT_GT(order.size(), players.size());
    ASSERT_THAT(std::vector(order.end() - 3, order.end()), testing::ElementsAreArray(players));
    const auto inFront = [&](std::string_view front, std::string_view back) {
        // Both searches run on one copy of the list, since iterators of two different lists cannot
        // be compared. A later position is further in front.
        const auto orderNow = ShownFromBackToFront();
        return std::ranges::find(orderNow, front) > std::ranges::find(orderNow, back);
    };
    ASSERT_TRUE(inFront(KUiToolsControlBar::GetSelf()->GetName(), KUiHeaderControlBar::GetSelf()->GetName()))
        << "the tools bar's first button lies over the end of the life and mana bars";

    // The second round starts from bars that were already built anew once, so an order that slips
    // only on a repeated resize is found too. The rounds end at kFirst.
    for (int nRound = 1; nRound <= 2; ++nRound) {
        for (const host::Size size : {kSmall, kFirst}) {
            ASSERT_NO_FATAL_FAILURE(ResizeTo(size));
            Shoot(fmt::format("round{}-{}x{}", nRound, size.width, size.height));
            // The bars, the sticks and the skill slots are built anew, each in the place of the one before.
            EXPECT_EQ(ShownFromBackToFront(), order) << "after " << size.width << "x" << size.height;
        }
    }
    EXPECT_TRUE(inFront(KUiToolsControlBar::GetSelf()->GetName(), KUiHeaderControlBar::GetSelf()->GetName()))
        << "the life and mana bars cover the talk button";
    EXPECT_EQ(PadLines(), chat) << "the chat pad lost its lines when it was built anew";
    EXPECT_EQ(UI::TextOf(KUiPlayerBar::GetIfVisible(), "InputEdit"), typed) << "the chat bar lost what was typed";

    // Made before the first tap and read after the last, so one count covers all the taps in
    // between.
    const WorldProbe world;
    // Kept because a tap that fell through to the skill slots could change it; it has to be the
    // same after both taps on the start button.
    const int nFighting = LocalPlayer().m_nPeapleIdx;
    Tap(KUiAutoPlay::GetIfVisible()->m_StartBtn);
    EXPECT_TRUE(KUiAutoPlay::IsRunning()) << "\"Bắt đầu\" went to the skill slots below it";
    // The same button stops it again, so auto-play does not act on its own during the checks that
    // follow.
    Tap(KUiAutoPlay::GetIfVisible()->m_StartBtn);
    EXPECT_FALSE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(LocalPlayer().m_nPeapleIdx, nFighting);

    // The text before the point is spent. The wait below looks for any change from it and needs no
    // knowledge of how many points a new character has.
    const std::string points = UI::TextOf(KUiStatus::GetIfVisible(), "RemainPoint");
    UI::TapOn(KUiStatus::GetIfVisible(), "AddStrength");
    ASSERT_TRUE(StepUntil([] { return KUiGetString::GetIfVisible() != nullptr; }))
        << "the strength button did not answer";
    Shoot("answered");
    UI::TypeInto(KUiGetString::GetSelf(), "StringInput", "1");
    UI::TapOn(KUiGetString::GetSelf(), "OkBtn");
    EXPECT_TRUE(StepUntil([&] { return UI::TextOf(KUiStatus::GetIfVisible(), "RemainPoint") != points; }));
    EXPECT_EQ(KUiItem::GetSelf()->GetMoneyText(), money) << "the bag forgot its money when it was laid out again";

    // Closed from front to back, the reverse of the opening, so no other player window lies over
    // the one being closed.
    UI::TapOn(KUiItem::GetIfVisible(), "CloseBtn");
    EXPECT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() == nullptr; }));
    UI::TapOn(KUiStatus::GetIfVisible(), "Close");
    EXPECT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() == nullptr; }));
    Tap(KUiAutoPlay::GetIfVisible()->m_Close);
    EXPECT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() == nullptr; }));
    EXPECT_EQ(world.Reached(), 0);
    // The talk button lies whole over the end of the life and mana bars.
    Shoot("closed");
}

// An open bag is compared with one closed and opened again at the same size; a hidden status
// window is compared with its own first layout once the first size is back.
TEST_F(ResizeWindowsRoad, WindowsOpenOrHiddenAreLaidOutForTheNewSize)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("layouts"));
    // A shape unlike the first one, where the windows lie otherwise.
    constexpr host::Size kLow{1600, 600};

    Tap(*HudButton("Tool_Player_Status"));
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() != nullptr; }));
    const std::vector<std::string> status = LayoutOf(KUiStatus::GetSelf());
    UI::TapOn(KUiStatus::GetIfVisible(), "Close");
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() == nullptr; }));
    // GetSelf still gives the window while GetIfVisible does not. Were it destroyed, the status
    // check at the end would look at a newly made window and say nothing about hidden ones.
    ASSERT_NE(KUiStatus::GetSelf(), nullptr) << "the status window is only hidden";

    Tap(*HudButton("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
    // The bag slides in; measured earlier, its corner would be somewhere along the way.
    StepFor(600ms);
    const std::vector<std::string> bag = LayoutOf(KUiItem::GetSelf());

    for (const host::Size size : {kLow, kSmall}) {
        ASSERT_NO_FATAL_FAILURE(ResizeTo(size));
        StepFor(600ms);
        Shoot(fmt::format("bag-{}x{}", size.width, size.height));
        // Taken while the bag has stayed open through the resize. Closing and opening it then
        // yields the reference, and leaves it open for the next size.
        const std::vector<std::string> followed = LayoutOf(KUiItem::GetIfVisible());
        UI::TapOn(KUiItem::GetIfVisible(), "CloseBtn");
        ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() == nullptr; }));
        Tap(*HudButton("Tool_Player_Items"));
        ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
        StepFor(600ms);
        EXPECT_EQ(followed, LayoutOf(KUiItem::GetIfVisible()))
            << "the open bag is not laid out as one opened at " << size.width << "x" << size.height;
    }

    ASSERT_NO_FATAL_FAILURE(ResizeTo(kFirst));
    StepFor(600ms);
    // The way led through 1600x600 and 1000x560, so this also finds an error that adds up from one
    // change to the next.
    EXPECT_EQ(LayoutOf(KUiItem::GetIfVisible()), bag) << "the bag keeps the places of another size";
    UI::TapOn(KUiItem::GetIfVisible(), "CloseBtn");
    Tap(*HudButton("Tool_Player_Status"));
    ASSERT_TRUE(StepUntil([] { return KUiStatus::GetIfVisible() != nullptr; }));
    // The window was hidden during all three changes and is shown again only now.
    EXPECT_EQ(LayoutOf(KUiStatus::GetSelf()), status) << "the hidden status window kept the places of another size";
    Shoot("status-back");
}

TEST_F(ResizeWindowsRoad, WhatATapOpenedBesideAThingClosesWithAResize)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("popups"));
    Tap(*HudButton("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
    StepFor(600ms);
    // This reference is used only by the first opener, which runs before the first resize. An
    // opener added after it should fetch the bag's grid again.
    KWndObjectMatrix& bag = KUiItem::GetSelf()->GetItemBox();
    const std::pair<std::string_view, std::function<void()>> openers[] = {
        {"the potions' description and actions", [&] { Tap(bag.ToWorldSpace(bag.GetCellRect(0, 0).GetCenter())); }},
        {"the channels' menu", [] { UI::TapOn(KUiPlayerBar::GetIfVisible(), "ChannelBtn"); }},
    };
    // True for any of the three kinds: a menu, a description panel or the action buttons. The wait
    // after a tap ends with the first to appear, while the check after the resize needs all of
    // them gone.
    const auto popupShown = [] {
        const KUiButtonDesc* pActions = KUiButtonDesc::GetIfVisible();
        return KPopupMenu::GetMenu() || g_MouseOver.GetPanel() || (pActions && pActions->IsVisible());
    };
    for (size_t i = 0; i < std::size(openers); ++i) {
        const auto& [what, tap] = openers[i];
        tap();
        ASSERT_TRUE(StepUntil(popupShown)) << what;
        Shoot(fmt::format("popup{}-open", i + 1));
        // Step 0 goes to 1000x560 and step 1 to 1280x720. Alternating matters, since setting the
        // same size twice would be no change.
        ASSERT_NO_FATAL_FAILURE(ResizeTo(i % 2 == 0 ? kSmall : kFirst));
        StepFrames(2);
        EXPECT_FALSE(popupShown()) << what << " stayed where the other size had put it";
        Shoot(fmt::format("popup{}-resized", i + 1));
    }
}

// The order and the skill panel are recorded before the connection is cut and compared after it is
// back; then a drag and taps check that the mailbox also receives the touches.
TEST_F(ResizeWindowsRoad, AnOpenWindowStaysInFrontOfTheHudThroughAReconnect)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("redial"));
    Tap(*HudButton("Tool_Player_Mail"));
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() != nullptr; }));
    StepFor(500ms);
    const std::string mailbox = KUiMailBox::GetSelf()->GetName();
    // The mailbox must be in front to begin with, or an unchanged order would not show what the
    // test is about.
    ASSERT_EQ(ShownFromBackToFront().back(), mailbox);
    const std::vector<std::string> order = ShownFromBackToFront();
    // Kept only to compare addresses and never followed, so it does no harm if the panel is
    // replaced.
    const KWndWindow* pSkills = KUiSkillControl::GetSelf();
    ASSERT_NE(pSkills, nullptr);

    m_servers.login.game.Link().CloseAll();
    // The start of the reconnect is awaited first. Right after the cut the client may not have
    // noticed it yet, and the next wait would be met at once by the old state.
    ASSERT_TRUE(StepUntil(KReconnectWnd::IsReconnecttingGoingOn));
    ASSERT_TRUE(StepUntil([] { return !KReconnectWnd::IsReconnecttingGoingOn() && UiIsInGame(); }));
    // Gives windows that the new game start may still raise the time to do so before the order is
    // read.
    StepFor(1000ms);
    Shoot("reconnected");
    ASSERT_NE(KUiMailBox::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiSkillControl::GetSelf(), pSkills) << "the skill panel was built anew";
    EXPECT_EQ(ShownFromBackToFront(), order) << "the game start raised a HUD window over the mailbox";

    const WorldProbe world;
    // The move stick lies below the mailbox's list; a drag there is the mailbox's.
    const host::Vec2 stick(250, 200);
    // Proves that the point belongs to the stick; on any other spot, the stick not being held
    // would mean nothing.
    ASSERT_TRUE(KUiSkillControl::IsTouchOnMoveJoystick(stick));
    TouchDown(stick);
    TouchMove(stick + host::Vec2(0, -60));
    StepFor(300ms);
    // Read while the finger is still down, after a drag from 250,200 to 250,140; once it is
    // lifted, a stick that had wrongly taken it could already be free again.
    EXPECT_FALSE(KUiSkillControl::IsMoveJoystickHeld()) << "the move stick took a drag on the mailbox";
    TouchUp(stick + host::Vec2(0, -60));
    Tap(KUiMailBox::GetSelf()->m_BtnCompose);
    EXPECT_TRUE(StepUntil(KUiMailBox::IsComposeMode)) << "the mailbox's compose button did not answer";
    Tap(KUiMailBox::GetSelf()->m_BtnClose);
    EXPECT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() == nullptr; }));
    EXPECT_EQ(world.Reached(), 0);
}

} // namespace
