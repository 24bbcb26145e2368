/*
 * Gathers an account, a password and a server choice, and starts the connection with them. The
 * choice consists of three indices with a copy of the server and its cluster title, which
 * `ResolveServerFromIndices` refreshes from the lists of `g_LoginLogic`. It is restored from the
 * saved user data when the scheme loads, and saved again when another country or server is picked
 * or a login goes ahead. The login button leads through the version check to `mLogin`, which hands
 * the server to the login logic, leaves the credentials in globals for the next window, and asks
 * for the server relay.
 */
#include "ui/login/KUiLoginEx.h"

#include "host/device/Device.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/login/KUiListAccountRemem.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiSelSvr.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/login/KUiUpdateNow.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"
#include "widgets/list/KPopupMenu.h"

namespace {

// Marks the country menu as the caller, so that the selection handler and the toggle in
// `PopupCountryMenu` ignore other popup menus.
constexpr uint32_t kCountryMenu = 100;

void RequestServerRelay()
{
    g_cActiveState.SetSelSvrAgree(true);
    if (g_cActiveState.GetState() != KActiveState::emSTATE_SELSVR) {
        g_cActiveState.SetState(KActiveState::emSTATE_SELSVR);
        return;
    }
    // An automatic login leaves the state here, where asking for it again would do nothing.
    g_LoginLogic.ReturnToIdle();
    KUiSelSvr::OpenWindow();
}

} // namespace

KUiLoginEx::KUiLoginEx() : KGameWindow({.file = "UiLogin.ini", .layer = WL_TOPMOST, .bSchemeFirst = true})
{
    AddControl(m_pAccountEdit, "Account");
    AddControl(m_pPasswordEdit, "Password");
    AddButton(m_pLoginBtn, "LoginBtn", [this] { OnLoginButton(); });
    AddButton(m_pCancelBtn, "CancelBtn", UiPostQuitMsg);
    AddControl(m_RememberAccount, "Remember");
    AddButton(m_BtnSettings, "BtnSettings", [] { KUiOptions::OpenWindow(true); });
    AddButton(m_AccListBtn, "AccountListBtn", [] { KUiListAccountRemem::OpenWindow(true); });
    AddButton(m_ViewPassword, "ViewPassword", [this] { OnViewPassword(); });
    AddButton(m_BtnSelectRegion, "BtnSelectRegion", [this] { PopupCountryMenu(); });
    AddButton(m_BtnSelectServer, "BtnSelectServer", [this] { OnSelectServer(); });
    AddControl(m_CountryNameTxt, "CountryName");
    AddControl(m_ServerNameTxt, "ServerName");
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        if (const KPopupMenuChoice choice(nParam); choice.uCallerParam == kCountryMenu)
            OnCountryChosen(choice.uID);
    });
    // Closing is left to `PopupCountryMenu`. If the click itself cancelled the menu, the handler
    // would find none open and pop it up again.
    m_BtnSelectRegion.m_bCancelPopupOnClick = false;
}

KUiLoginEx* KUiLoginEx::OpenWindow()
{
    KUiLoginEx* pSelf = Create();
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    pSelf->EnsureDefaultServerSelection();
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    KUiLoginBackGround::SetBackground(KUiLoginBackGround::kLoginPicture);
    return KGameWindow::OpenWindow();
}

void KUiLoginEx::CloseWindow()
{
    KUiListAccountRemem::CloseWindow(true);
    KUiSelectServer::CloseWindow();
    KPopupMenu::Cancel();
    if (m_pSelf)
        m_pSelf->m_pPasswordEdit.ClearText();
    KGameWindow::CloseWindow(true);
}

void KUiLoginEx::OpenWebView(const std::string& url)
{
    if (!url.empty())
        host::Device().OpenUrl(url);
}

void KUiLoginEx::OnSchemeLoaded(const KIniFile&)
{
    const KUserData userData;
    const KLoginInput last = userData.GetLastAccount();
    SetLoginInfo(last.szAccount, last.szPassword);
    // The saved choice is read before the default is sought, so the first server is taken only
    // when nothing could be restored.
    LoadLastServerSelection(userData.GetLastServer(0));
    EnsureDefaultServerSelection();
}

void KUiLoginEx::SetLoginInfo(std::string_view account, std::string_view password)
{
    m_pAccountEdit.SetText(account);
    m_pPasswordEdit.SetText(password);
}

void KUiLoginEx::OnLoginButton()
{
    const auto pIni = g_OpenIniFile(R"(\Settings\Version.ini)");
    if (!pIni)
        return;
    // Any difference counts, in either direction: with a client version of 51, both 50 and 52 open
    // the update window instead of logging in.
    if (const int nVersion = pIni->GetInteger("Main", "Ver"); nVersion != kClientVersion)
        KUiUpdateNow::OpenWindow(kClientVersion, nVersion, pIni->GetString("Main", "Android"));
    else
        mLogin();
}

void KUiLoginEx::mLogin()
{
    // Resolved once more, so that the address used below comes from the present server list.
    EnsureDefaultServerSelection();
    if (m_nServerIndex < 0 || m_SelectedServer.Address.empty())
        return;
    g_SeverSelSelect = m_nServerIndex;
    g_LoginLogic.SetCountryIndex(m_nCountryIndex);
    g_LoginLogic.SetServerRegionIndex(m_nRegionIndex);
    g_LoginLogic.SetAccountServer(m_SelectedServer);

    // By now the login logic already has the server. Refused input only leaves this window open,
    // and the next attempt sets the server again.
    const auto input = GetLoginInput(m_pAccountEdit, m_pPasswordEdit);
    if (!input)
        return;
    KUserData().RememberLogin(*input, GetChoice());
    g_LoginUser = input->szAccount;
    // Wiped before the assignment, which may reallocate and release the old buffer with the former
    // password still in it.
    WipeSecret(g_LoginPwd);
    g_LoginPwd = input->szPassword;
    RequestServerRelay();
    CloseWindow();
}

void KUiLoginEx::OnViewPassword()
{
    m_bPasswordShown = !m_bPasswordShown;
    m_ViewPassword.CheckButton(m_bPasswordShown);
    m_pPasswordEdit.ViewInput(m_bPasswordShown);
}

void KUiLoginEx::OnSelectServer()
{
    EnsureDefaultServerSelection();
    KUiSelectServer::OpenWindow(m_nCountryIndex, m_nRegionIndex, m_nServerIndex);
}

// ---- The country

void KUiLoginEx::PopupCountryMenu()
{
    constexpr int kFontSize = 32;
    constexpr int kItemHeight = 52;
    constexpr int kExtraWidth = 28;
    constexpr int kMinWidth = 200;
    constexpr int kGap = 8;

    // A second click on the button closes the menu that the first one opened.
    if (KPopupMenu::GetMenu() && KPopupMenu::GetCallerParam() == kCountryMenu) {
        KPopupMenu::Cancel();
        return;
    }
    const int nCountries = g_LoginLogic.GetCountryCount();
    if (nCountries < 1)
        return;
    KPopupMenuData menu = KPopupMenu::InitMenuData(nCountries);
    // `uID` serves as the country index, here for the title and later in `OnCountryChosen`.
    for (KPopupMenuItem& item : menu.Items)
        item.szData = g_LoginLogic.GetCountryTitle(item.uID);
    menu.byFontSize = kFontSize;
    menu.nItemHeight = kItemHeight;
    // A button 150 wide gives 178, which is raised to 200; one 240 wide gives 268.
    menu.nItemWidth = std::max(m_BtnSelectRegion.m_Width + kExtraWidth, kMinWidth);
    menu.nSelectedItem = m_nCountryIndex;

    // The point one button height below the button's origin, converted through world space into
    // the parent's coordinates, in which the menu is placed.
    const host::Vec2 corner = GetParent()->ToNodeSpace(m_BtnSelectRegion.ToWorldSpace({0, m_BtnSelectRegion.m_Height}));
    KPopupMenu::Popup(std::move(menu), this, kCountryMenu);
    KPopupMenu::SetPos(static_cast<int>(corner.x), static_cast<int>(corner.y) + kGap);
}

void KUiLoginEx::OnCountryChosen(int nCountry)
{
    if (nCountry != m_nCountryIndex) {
        m_nCountryIndex = nCountry;
        // The same region and server numbers are tried in the new country first. If that region is
        // empty or the server has no address, the first server of the first region is tried.
        if (!ResolveServerFromIndices(nCountry, m_nRegionIndex, m_nServerIndex))
            ResolveServerFromIndices(nCountry, 0, 0);
        SaveLastServerSelection();
        UpdateSelectionLabels();
    }
    KPopupMenu::Cancel();
}

// ---- The server

void KUiLoginEx::SetSelectedServer(int nCountry, int nRegion, int nServer, const KLoginServer& server,
                                   std::string_view clusterTitle)
{
    m_nCountryIndex = nCountry;
    m_nRegionIndex = nRegion;
    m_nServerIndex = nServer;
    m_SelectedServer = server;
    // Must precede the title lookup, which takes only a region and so depends on the country in
    // force.
    g_LoginLogic.SetCountryIndex(nCountry);
    m_szClusterTitle = clusterTitle.empty() ? g_LoginLogic.GetServerRegionTitle(nRegion) : std::string(clusterTitle);
    SaveLastServerSelection();
    UpdateSelectionLabels();
}

KServerChoice KUiLoginEx::GetChoice() const
{
    return {m_nCountryIndex, m_nRegionIndex, m_nServerIndex, m_SelectedServer.Title, m_szClusterTitle};
}

void KUiLoginEx::LoadLastServerSelection(const KServerChoice& last)
{
    // A negative server index stands for no saved choice.
    if (last.nServer < 0 || !ResolveServerFromIndices(last.nCountry, last.nRegion, last.nServer))
        return;
    // `ResolveServerFromIndices` has just put the looked-up title here, so the saved one has to be
    // set after it.
    if (!last.szClusterTitle.empty())
        m_szClusterTitle = last.szClusterTitle;
    if (last.szServerTitle.empty())
        return;
    // A server that has moved inside its region is found by its title.
    int nAdvice = 0;
    const std::vector<KLoginServer> servers = g_LoginLogic.GetServerList(m_nRegionIndex, nAdvice);
    // If the saved choice was server 2 and its title now stands at 4, the index becomes 4. When
    // the title is not found, the server at the saved index stays chosen.
    if (const auto found = std::ranges::find(servers, last.szServerTitle, &KLoginServer::Title);
        found != servers.end()) {
        m_nServerIndex = static_cast<int>(found - servers.begin());
        m_SelectedServer = *found;
    }
}

void KUiLoginEx::SaveLastServerSelection() const
{
    KUserData().SetLastServer(GetChoice());
}

bool KUiLoginEx::ResolveServerFromIndices(int nCountry, int nRegion, int nServer)
{
    nCountry = std::max(nCountry, 0);
    nRegion = std::max(nRegion, 0);
    // `GetServerList` takes no country, so the country has to be set first.
    g_LoginLogic.SetCountryIndex(nCountry);
    int nAdvice = 0;
    const std::vector<KLoginServer> servers = g_LoginLogic.GetServerList(nRegion, nAdvice);
    if (servers.empty())
        return false;

    m_nCountryIndex = nCountry;
    m_nRegionIndex = nRegion;
    // Among 5 servers, 3 stays 3, while 7 and -1 both become 0.
    m_nServerIndex = nServer >= 0 && nServer < std::ssize(servers) ? nServer : 0;
    m_SelectedServer = servers[m_nServerIndex];
    m_szClusterTitle = g_LoginLogic.GetServerRegionTitle(nRegion);
    return !m_SelectedServer.Address.empty();
}

void KUiLoginEx::EnsureDefaultServerSelection()
{
    // An existing choice is only refreshed and never swapped for another country's. Without one,
    // the first server of the current region is tried, then that of the first country's first
    // region.
    if (m_nServerIndex >= 0 && !m_SelectedServer.Title.empty())
        ResolveServerFromIndices(m_nCountryIndex, m_nRegionIndex, m_nServerIndex);
    else if (!ResolveServerFromIndices(m_nCountryIndex, m_nRegionIndex, 0))
        ResolveServerFromIndices(0, 0, 0);
    UpdateSelectionLabels();
}

void KUiLoginEx::UpdateSelectionLabels()
{
    m_CountryNameTxt.SetText(g_LoginLogic.GetCountryTitle(m_nCountryIndex));
    m_ServerNameTxt.SetText(m_SelectedServer.Title);
}
