/*
 * Starts the interface against loopback servers and plays the user on it. SetUp leaves the server
 * selection open; LogIn goes from there through the login window, and the Await methods run the
 * client until a message or the world appears. The tapping and typing helpers all find their
 * target through Control.
 */
#include "tests/support/ui/FrontEndFixture.h"

#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "widgets/list/KWndMessageButton.h"

namespace {

/// Long enough for a window to slide into its place.
constexpr double kSlideSeconds = 0.35;

} // namespace

FrontEndFixture::FrontEndFixture(int windowWidth, int windowHeight) : UiFixture(windowWidth, windowHeight)
{
    // The game server is given the address of m_world, which is declared before m_servers and so
    // outlives it.
    m_servers.game.SetWorld(&m_world);
}

FrontEndFixture::~FrontEndFixture()
{
    // Runs before the members are destroyed, so the login logic shuts down while the loopback
    // servers still exist.
    g_LoginLogic.Shutdown();
}

void FrontEndFixture::SetUp()
{
    StartUi();
    UseRealConnection();
    g_cActiveState.SetState(KActiveState::emSTATE_INIT);
    UseServerList(testbed::ServerListText(m_servers.gateway.Link().Port()));
}

void FrontEndFixture::UseServerList(std::string_view text)
{
    m_store.Put(testbed::kServerListName, text);
    ASSERT_TRUE(g_LoginLogic.Init());
    KUiLoginEx::CloseWindow();
    KUiSelectServer::OpenWindowFromLastLogin();
}

KWndWindow& FrontEndFixture::Control(KWndWindow* pWindow, std::string_view section)
{
    // Looks at direct children only and takes the first match. A null window skips the loop and
    // ends in the same throw as a missing section.
    for (KWndWindow* pChild = pWindow ? pWindow->GetFirstChild() : nullptr; pChild; pChild = pChild->GetNextWnd()) {
        if (pChild->m_szWndName == section)
            return *pChild;
    }
    throw std::runtime_error(fmt::format("no control {} on the screen", section));
}

void FrontEndFixture::TapOn(KWndWindow* pWindow, std::string_view section)
{
    // Looked up before the wait, so a missing control throws at once; the tap then comes after the
    // window has had time to slide into place.
    const KWndWindow& control = Control(pWindow, section);
    StepSeconds(kSlideSeconds);
    Tap(control);
}

void FrontEndFixture::TapRow(KWndWindow* pWindow, std::string_view list, int nRow)
{
    const auto* pButton = dynamic_cast<KWndMessageListBox&>(Control(pWindow, list)).FindLabelBtn(nRow);
    ASSERT_TRUE(pButton);
    Capture();
    Tap(*pButton);
}

void FrontEndFixture::TypeInto(KWndWindow* pWindow, std::string_view section, std::string_view utf8)
{
    TapOn(pWindow, section);
    // The size is in bytes, so a character stored in several bytes costs extra presses.
    for (size_t i = TextOf(pWindow, section).size(); i > 0; --i)
        PressKey(host::Key::Backspace);
    TypeText(utf8);
    PressKey(host::Key::Enter);
}

std::string FrontEndFixture::TextOf(KWndWindow* pWindow, std::string_view section)
{
    const KWndWindow& control = Control(pWindow, section);
    const auto* pEdit = dynamic_cast<const KWndEdit*>(&control);
    // A control that is neither an edit box nor a text makes this reference cast throw
    // std::bad_cast.
    return pEdit ? pEdit->GetText() : dynamic_cast<const KWndText&>(control).GetText();
}

void FrontEndFixture::LogIn(std::string_view account, std::string_view password)
{
    if (KUiSelectServer::GetIfVisible())
        TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    // The window is asked for anew at each step; if it is not visible, the null pointer makes
    // Control throw.
    TypeInto(KUiLoginEx::GetIfVisible(), "Account", account);
    TypeInto(KUiLoginEx::GetIfVisible(), "Password", password);
    TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
}

void FrontEndFixture::LogInAndPlay()
{
    m_servers.accounts.AddRole(kAccount, {.Name = "Wanderer"});
    LogIn(kAccount, "secret");
    ASSERT_TRUE(AwaitWorld());
}

bool FrontEndFixture::AwaitMessage(LOGIN_BG_INFO_MSG_INDEX eIndex)
{
    return BeatUntil(
        [eIndex] { return KUiConnectInfo::GetIfVisible() && KUiConnectInfo::GetSelf()->GetInfoMsg() == eIndex; });
}

bool FrontEndFixture::AwaitWorld()
{
    // Being in the game is not enough: the login background must be gone too.
    return BeatUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); });
}

KWndWindow* FrontEndFixture::ToolsBarButton(std::string_view kind)
{
    const KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf();
    if (!pBar)
        return nullptr;
    for (const auto& button : pBar->GetButtons()) {
        if (button.szTitle == kind)
            return button.m_pButton.Get();
    }
    return nullptr;
}
