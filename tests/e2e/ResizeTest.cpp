// The window is resized by hand in the front end and in the world: what is drawn fills the new screen, and touches
// still land where the buttons are drawn.
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "scene/draw/W9Client.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"
#include "update/KUiAutoUpdate.h"
#include "widgets/control/KWndButton.h"
#include "widgets/list/KPopupMenu.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using UI = FrontEndFixture;

// ResizeTo changes the window's size and waits; ShownTexts, ExpectOnScreen and FindLayoutFaults
// then judge what is on the screen, and ResizeWith joins them for a front-end window. Windows are
// looked up again after each change, so the checks run on what the client shows now.
class Resize : public ClientFixture {
protected:
    void ResizeTo(host::Size size)
    {
        host::Engine::Get().SetWindowSize(static_cast<int>(size.width), static_cast<int>(size.height));
        StepSeconds(0.5);
        // The checks below measure against g_cVisibleSize, so they mean something only once this
        // global agrees with the engine's size.
        ASSERT_EQ(Wnd_GetVisibleSize(), g_cVisibleSize);
    }
    static void Shoot(std::string_view name, host::Size window)
    {
        SaveScreenshot(fmt::format("resize-{}-{}x{}", name, window.width, window.height));
    }
    static host::Rect ScreenBox(const KWndWindow& wnd)
    {
        // Both corners are mapped, so the box carries whatever scale ToWorldSpace applies: content
        // 100 wide that is drawn at half size gives a box 50 wide.
        const host::Vec2 low = wnd.ToWorldSpace({});
        const host::Vec2 high = wnd.ToWorldSpace({wnd.GetContentSize().width, wnd.GetContentSize().height});
        return {low, host::Size(high.x - low.x, high.y - low.y)};
    }
    /// Every control of the window lies whole on the screen, and no button on another: their labels are pictures.
    static void ExpectOnScreen(KWndWindow* pWnd, std::string_view what)
    {
        ASSERT_TRUE(pWnd) << what;
        const host::Rect screen({}, g_cVisibleSize);
        // Holds the buttons already visited, so each pair is compared once and no button with
        // itself.
        std::vector<const KWndWindow*> buttons;
        for (KWndWindow* pChild = pWnd->GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            // Only visible direct children count; a hidden control may lie anywhere.
            if (!pChild->IsVisible())
                continue;
            const host::Rect box = ScreenBox(*pChild);
            // The part on the screen equals the box only if nothing sticks out: on a screen 720
            // wide, a box 40 wide at x 700 is cut to 20 and fails.
            EXPECT_EQ(box.Intersection(screen), box) << what << " " << pChild->m_szWndName;
            if (!dynamic_cast<const KWndButton*>(pChild))
                continue;
            for (const KWndWindow* pOther : buttons) {
                const host::Rect common = box.Intersection(ScreenBox(*pOther));
                // Both sides must exceed 1, so neighbours that touch or share a thin edge pass: an
                // overlap of 0.5x40 is allowed, one of 2x40 is not.
                EXPECT_FALSE(common.width > 1 && common.height > 1)
                    << what << ": " << pChild->m_szWndName << " lies on " << pOther->m_szWndName;
            }
            buttons.push_back(pChild);
        }
    }
    /// The texts that the window shows, in no order.
    static std::multiset<std::string> ShownTexts(KWndWindow* pWnd)
    {
        // A multiset keeps repeats, so losing one of two equal labels still shows as a difference,
        // while a new drawing order does not.
        std::multiset<std::string> texts;
        for (const DrawnText& text : FindDrawnTexts(*pWnd))
            texts.insert(text.text);
        return texts;
    }
    /// A front-end window, open through the change of size: it shows what it showed, whole on the screen, and no text
    /// of it lies on another or leaves its box.
    template <class Window>
    void ResizeWith(host::Size size, std::string_view what)
    {
        // Asks for the window anew on each call, because a pointer taken before the resize may not
        // outlive a new layout.
        const auto shown = [] { return Window::GetIfVisible(); };
        ASSERT_TRUE(shown()) << what;
        const std::multiset<std::string> before = ShownTexts(shown());
        // Two empty sets would compare equal and the check after the resize would prove nothing.
        ASSERT_FALSE(before.empty()) << what;
        ResizeTo(size);
        ASSERT_TRUE(shown()) << what;
        ExpectOnScreen(shown(), what);
        EXPECT_EQ(ShownTexts(shown()), before) << what;
        for (const LayoutFault& fault : FindLayoutFaults(*shown()))
            ADD_FAILURE() << what << ": " << fault.text;
        Shoot(what, size);
    }
    static bool InWorld() { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }

    // The shapes run from 8:3 through 1:1 to 9:16, so places kept from one of them do not fit the
    // next.
    static constexpr host::Size kWide{1600, 600};
    static constexpr host::Size kSquare{900, 900};
    static constexpr host::Size kTall{720, 1280};
    static constexpr host::Size kFirst{1280, 720};
};

TEST_F(Resize, TheFrontEndAndTheWorldFollowTheWindowAndTouchesLandOnTheButtons)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));

    ResizeWith<KUiSelectServer>(kWide, "servers");
    // The tap comes after the resize, so reaching the login window shows that the touch found the
    // button at its new place.
    UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    ASSERT_TRUE(StepUntil([] { return KUiLoginEx::GetIfVisible() != nullptr; }));
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Account", "stretcher");

    // What was typed stays through the new layout, and the open menu closes.
    UI::TapOn(KUiLoginEx::GetIfVisible(), "BtnSelectRegion");
    // The menu has to be open before the resize, or its absence afterwards would say nothing.
    ASSERT_NE(KPopupMenu::GetMenu(), nullptr);
    ResizeWith<KUiLoginEx>(kSquare, "login");
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr) << "the regions' menu stayed where the other size had put it";
    EXPECT_EQ(UI::TextOf(KUiLoginEx::GetIfVisible(), "Account"), "stretcher");
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Password", "secret");
    UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
    StepSeconds(0.5);
    ResizeWith<KUiSelNativePlace>(kTall, "birthplace");
    UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));

    // The series' description stays.
    ResizeWith<KUiNewPlayer>(kWide, "character");
    UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", "Co Gian");
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil(InWorld));

    // The character window left the size at kWide, so starting with kSquare makes each of the four
    // steps a real change.
    for (const host::Size size : {kSquare, kTall, kWide, kFirst}) {
        ResizeTo(size);
        ASSERT_TRUE(KUiSkillControl::GetIfVisible());
        ExpectOnScreen(KUiSkillControl::GetIfVisible(), "skills");
        // The hero has not moved, and the world is drawn around him: he stands in the middle of the screen.
        const tagPOINT hero = Npc[LocalPlayer().m_nIndex].GetMpsPos();
        const host::Vec2 shown = TouchOn({hero.x, hero.y});
        // On a visible width of 900 the middle is 450, and 448 to 452 passes.
        EXPECT_NEAR(shown.x, g_cVisibleSize.width / 2, 2) << size.width << "x" << size.height;
        EXPECT_NEAR(shown.y, g_cVisibleSize.height / 2, 2) << size.width << "x" << size.height;
        Shoot("world", size);
    }
}

// The window is already 2000x900, which is 20:9, when the client starts, so the first picture
// shows a layout made for that shape and not one reached by a resize.
class DownloadScreen : public ClientFixture {
protected:
    DownloadScreen() : ClientFixture(2000, 900) {}
};

/// Where the download screen's picture lies on the screen.
std::optional<host::Rect> DownloadPicture()
{
    for (host::Node* pNode : g_W9Client->m_UiTopLoad->GetChildren()) {
        // The check for children comes before front(), which must not be called on an empty list.
        if (!dynamic_cast<KUiAutoUpdate*>(pNode) || pNode->GetChildren().empty())
            continue;
        const host::Node& picture = *pNode->GetChildren().front();
        const host::Vec2 low = picture.ToWorldSpace({});
        const host::Vec2 high = picture.ToWorldSpace({picture.GetContentSize().width, picture.GetContentSize().height});
        return host::Rect(low, host::Size(high.x - low.x, high.y - low.y));
    }
    return std::nullopt;
}

TEST_F(DownloadScreen, ShowsItsLogoWholeAtTwentyToNineAndCoversTheScreenAfterAResize)
{
    Launch();
    // The button is awaited but not tapped, so the client stays on the download screen for the
    // resize.
    ASSERT_TRUE(StepUntil([] { return DialogButton("Tải xuống") != nullptr; }));
    SaveScreenshot("download-2000x900");

    host::Engine::Get().SetWindowSize(720, 1280);
    StepSeconds(0.5);
    const std::optional<host::Rect> picture = DownloadPicture();
    ASSERT_TRUE(picture);
    const host::Rect screen({}, g_cVisibleSize);
    // The reverse of ExpectOnScreen: the picture may reach beyond the screen but must leave no
    // gap. Over a 720x1280 screen, a centred 1600x1280 passes and a 720x405 fails.
    EXPECT_EQ(picture->Intersection(screen), screen) << "the picture lies where the first size had it";
    // Covering alone would also let a larger picture hang too high or too low.
    EXPECT_NEAR(picture->GetCenter().y, screen.GetCenter().y, 1);
    SaveScreenshot("download-720x1280");
}

} // namespace
