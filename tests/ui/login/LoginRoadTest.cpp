/*
 * Walks the login windows by taps and typing, from the server list to the world, against the
 * sample's gateway and game servers. Each test checks the window the player sees next and, where
 * it matters, what the servers or the store on disk now hold. Answers arrive over a connection, so
 * the tests step the client until a window, a message or the world appears before they go on. Two
 * further fixtures repeat parts of the road in several window sizes and save pictures of them.
 */
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/npc/KNpc.h"
#include "host/device/DesktopDevice.h"
#include "host/scene/Sprite.h"
#include "net/login/KLoginLogic.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiInit.h"
#include "ui/login/KUiListAccountRemem.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/login/KUiUpdateNow.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/list/MessageLayout.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// Keeps the addresses that would go to the desktop's opener.
struct LinkRecorder : host::DesktopDevice {
    // Registers itself as the desktop device for as long as it lives. It has to be created before
    // the tap that opens a link.
    LinkRecorder() { host::SetDevice(this); }
    // Sets the device to null and does not bring back an earlier one, so recorders must not be
    // nested.
    ~LinkRecorder() override { host::SetDevice(nullptr); }

    // Answers true without opening anything, so the caller carries on as after a successful
    // opening.
    bool OpenUrl(const std::string& url) override
    {
        urls.push_back(url);
        return true;
    }

    std::vector<std::string> urls;
};

// The window getters look the window up at every call and give null while it is not visible. That
// lets them serve as conditions for BeatUntil, and a window that closed and came back is found
// again.
class LoginRoad : public FrontEndFixture {
protected:
    using FrontEndFixture::FrontEndFixture;

    static KWndWindow* Servers() { return KUiSelectServer::GetIfVisible(); }
    static KWndWindow* Login() { return KUiLoginEx::GetIfVisible(); }
    static KWndWindow* Info() { return KUiConnectInfo::GetIfVisible(); }
    static KWndWindow* Places() { return KUiSelNativePlace::GetIfVisible(); }
    static KWndWindow* NewPlayer() { return KUiNewPlayer::GetIfVisible(); }

    // Needs an account without a role, for one with a role enters the game when its role list
    // comes. The OK accepts the birthplace without tapping a row.
    static void ReachNewPlayer()
    {
        LogIn(kAccount, "secret");
        ASSERT_TRUE(BeatUntil(Places));
        TapOn(Places(), "OK");
    }
};

class LoginRoadOnScreen : public LoginRoad, public testing::WithParamInterface<int> {
protected:
    // The parameter is the window's height; it also goes into the picture names, so the runs do
    // not overwrite each other.
    LoginRoadOnScreen() : LoginRoad(GetParam()) {}

    static void Shoot(std::string_view name) { SaveUiScreenshot(fmt::format("login-{}-{}", name, GetParam())); }
};

INSTANTIATE_TEST_SUITE_P(Heights, LoginRoadOnScreen, testing::Values(900, 720));

TEST_P(LoginRoadOnScreen, ANewAccountCreatesACharacterAndEntersTheWorld)
{
    Shoot("servers");
    TapOn(Servers(), "OKBtn");
    TypeInto(Login(), "Account", "NewComer7");
    TypeInto(Login(), "Password", "p@ss w0rd!");
    Shoot("account");
    TapOn(Login(), "LoginBtn");

    ASSERT_TRUE(BeatUntil(Places));
    Shoot("birthplace");
    // Row 1 is the second birthplace, and the role made from it has NativePlaceId 3: the id is the
    // place's own and not its row.
    TapRow(Places(), "List", 1);
    TapOn(Places(), "OK");
    // Cancel leads back to the birthplaces with the chosen row kept. The next OK taps no row
    // again, yet the role still gets place 3.
    TapOn(NewPlayer(), "Cancel");
    TapOn(Places(), "OK");
    TapOn(NewPlayer(), "Fire");
    TapOn(NewPlayer(), "Female");
    TypeInto(NewPlayer(), "Name", "Mây Bay");
    Shoot("character");
    TapOn(NewPlayer(), "OK");
    ASSERT_TRUE(AwaitWorld());

    // The account was typed as NewComer7 and its role is looked up under the lower-case name,
    // while the login window below still shows it as typed.
    const auto roles = m_servers.accounts.Roles("newcomer7");
    ASSERT_EQ(roles.size(), 1u);
    // The name is stored with one byte a letter: the â is A9 and the space is D9. The literal is
    // split because B and a are hex digits and would otherwise be read as part of the \xD9 escape.
    EXPECT_EQ(roles[0].Name, "M\xA9y\xD9"
                             "Bay");
    EXPECT_EQ(roles[0].Gender, 1);
    EXPECT_EQ(roles[0].Attribute, series_fire);
    EXPECT_EQ(roles[0].NativePlaceId, 3);
    EXPECT_EQ(Hero().Name, roles[0].Name);

    UiReturnToLogin();
    TapOn(Servers(), "CloseBtn");
    EXPECT_EQ(TextOf(Login(), "Account"), "NewComer7");
    EXPECT_EQ(TextOf(Login(), "Password"), "p@ss w0rd!");
    // The password comes back into the login window, yet no file in the store may contain it in
    // plain text. Entries that cannot be read as text count as empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_store.Root()))
        EXPECT_EQ(host::ReadTextFile(entry.path()).value_or("").find("p@ss"), std::string::npos) << entry.path();
    TapOn(Login(), "LoginBtn");
    EXPECT_TRUE(AwaitWorld());
}

// The description of a birthplace breaks its lines where the row is full, inside a word too, and keeps every letter: a
// Vietnamese letter is one byte, so no break can part it.
TEST_F(LoginRoad, ABirthplacesDescriptionWrapsByColumnsAndKeepsEveryLetter)
{
    KWndWindow* pPlaces = KUiSelNativePlace::OpenWindow(-1);
    ASSERT_NE(pPlaces, nullptr);
    Beat();
    auto& desc = dynamic_cast<KWndMessageListBox&>(Control(pPlaces, "PlaceDescText"));
    ASSERT_EQ(desc.GetMsgCount(), 1);
    // With true as its second argument GetOneMessage gives the text without colour tags; without
    // it, the raw message that the layout takes as input.
    EXPECT_NE(desc.GetOneMessage(0, true).value().find("lũy tre"_tcvn), std::string::npos)
        << "the sample's village lies behind its bamboo hedge";
    // The sample writes its lines for the box; a description without line breaks shows how the box wraps.
    desc.Clear();
    desc.AddOneMessage(TEncodeTextCopy(
        "Ngôi làng nhỏ yên bình nép sau lũy tre. <color=yellow>Trưởng làng<color> luôn sẵn lòng chỉ đường."_tcvn));
    const std::string message = desc.GetOneMessage(0).value();
    const std::string shown = desc.GetOneMessage(0, true).value();

    // Laid out with the box's own width and font size, so that the lines break where the box
    // breaks them.
    const MsgLayout layout = LayOutMessage(message, {.nWidth = desc.m_Width, .nFontSize = desc.m_nFontSize});
    // Each line, from where it starts: the first a little further in than the others.
    std::map<int, std::pair<int, std::string>> lines;
    for (const MsgRun& run : layout.runs) {
        // try_emplace stores x only for the first run of a line, which makes it the line's start.
        // A colour change splits a line into several runs, and the later ones only add their text.
        auto [line, added] = lines.try_emplace(run.nLine, run.x, std::string());
        line->second.second += run.text;
    }
    ASSERT_GT(lines.size(), 1u);
    // The usable width is the box less 8, but at least one font size: with size 16, a box of 200
    // gives 192 and a box of 20 gives 16.
    const int nLimit = std::max(desc.m_nFontSize, desc.m_Width - 8);
    std::string joined;
    for (const auto& [nLine, line] : lines) {
        const auto& [x, text] = line;
        joined += text;
        // A line ends only where its next letter would not fit.
        if (const auto next = lines.find(nLine + 1); next != lines.end()) {
            // The line plus the first letter of the next is measured against the room left after
            // the indent x. Exactly the line's own bytes must fit: fewer would mean it overflows,
            // one more that it broke too early.
            EXPECT_EQ(CountFittingBytes(text + next->second.second.substr(0, 1), desc.m_nFontSize, nLimit - x),
                      text.size())
                << Tcvn3ToUtf8(text);
        }
    }
    // The lines put together equal the shown text, so no letter is lost or doubled at a break.
    EXPECT_EQ(joined, shown);
}

TEST_F(LoginRoad, AWrongPasswordLeadsBackAndTheRightOneEnters)
{
    m_servers.accounts.SetPassword(kAccount, "secret");
    LogIn(kAccount, "guess");
    ASSERT_TRUE(AwaitMessage(CI_MI_ACCOUNT_PWD_ERROR));
    SaveUiScreenshot("login-wrong-password");
    // The way back goes through the server list, and the message says so: the login window comes after it, with the
    // account kept.
    EXPECT_THAT(TextOf(Info(), "Message"), HasSubstr("chọn máy chủ"_tcvn));
    TapOn(Info(), "ConfirmBtn");
    ASSERT_TRUE(Servers());
    TapOn(Servers(), "OKBtn");
    EXPECT_EQ(TextOf(Login(), "Account"), kAccount);
    LogInAndPlay();
}

TEST_F(LoginRoad, ANewAccountKeepsThePasswordItFirstCameWith)
{
    // The account does not exist before this login, which creates it with its password. After that
    // "guess" is refused and "secret" still enters.
    LogInAndPlay();
    UiReturnToLogin();
    LogIn(kAccount, "guess");
    ASSERT_TRUE(AwaitMessage(CI_MI_ACCOUNT_PWD_ERROR));
    TapOn(Info(), "ConfirmBtn");
    LogIn(kAccount, "secret");
    EXPECT_TRUE(AwaitWorld());
}

TEST_F(LoginRoad, BadInputStaysInTheWindowAndIsNotRemembered)
{
    // The cases are a space, a dot and an at sign in the account, then an empty account and an
    // empty password.
    for (const auto& [account, password] : {std::pair("a b", "x"), {"a.b", "x"}, {"a@b", "x"}, {"", "x"}, {"ab", ""}}) {
        LogIn(account, password);
        ASSERT_TRUE(AwaitMessage(CI_MI_ERROR_LOGIN_INPUT)) << account;
        TapOn(Info(), "ConfirmBtn");
    }
    // The client itself turned the input down: no call reached the gateway, and no account was
    // remembered.
    EXPECT_EQ(m_servers.gateway.Link().CallerCount(), 0);
    EXPECT_TRUE(KUserData().GetAccounts(20).empty());
    EXPECT_TRUE(CheckValidInput("Đêm9"_tcvn, 32));
    EXPECT_TRUE(CheckValidInput(std::string(31, 'a'), 32));
    // The length has to stay below the limit: with 32, a text of 31 letters passes and one of 32
    // does not.
    EXPECT_FALSE(CheckValidInput(std::string(32, 'a'), 32));
}

TEST_F(LoginRoad, AnotherVersionIsToldToUpdate)
{
    LinkRecorder device;
    // Any login now meets a version number other than the client's own. The update window offers
    // it together with the link from the same file.
    m_store.Put(R"(\settings\version.ini)", "[Main]\nVer=52\nAndroid=https://update.example.org/orvo\n");
    LogIn(kAccount, "secret");
    EXPECT_EQ(TextOf(KUiUpdateNow::GetIfVisible(), "NewVersion"), "52");
    SaveUiScreenshot("login-update");
    TapOn(KUiUpdateNow::GetIfVisible(), "UpdateBtn");
    EXPECT_THAT(device.urls, testing::ElementsAre("https://update.example.org/orvo"));
    // The version is compared before connecting, so the gateway has had no caller.
    EXPECT_EQ(m_servers.gateway.Link().CallerCount(), 0);
}

TEST_F(LoginRoad, TheLinksShowOnlyOverTheLoginPicture)
{
    LinkRecorder device;
    // The background stays the same window throughout the test; only its link buttons are hidden
    // and shown again, so the pointer can be kept.
    KUiLoginBackGround* pBackground = KUiLoginBackGround::GetSelf();
    TapOn(pBackground, "ZaloBtn");
    EXPECT_THAT(device.urls, testing::ElementsAre("https://orvo.example.org/zalo"));

    ReachNewPlayer();
    for (const char* link : {"FanPageBtn", "RegisterBtn", "HomeBtn", "ZaloBtn"})
        EXPECT_FALSE(Control(pBackground, link).IsVisible()) << link;
    TapOn(NewPlayer(), "Cancel");
    TapOn(Places(), "Cancel");
    ASSERT_TRUE(Login());
    for (const char* link : {"FanPageBtn", "RegisterBtn", "HomeBtn", "ZaloBtn"})
        EXPECT_TRUE(Control(pBackground, link).IsVisible()) << link;
}

TEST_F(LoginRoad, RefusedNamesLeadBackToTheNewCharacter)
{
    // The name belongs to another account, which shows that names are unique across accounts and
    // not just within one.
    m_servers.accounts.AddRole("other", {.Name = "Taken6"});
    ReachNewPlayer();
    // "Short" has five letters and fails on its length, "With|bar" on its bar, and "Taken6"
    // because it is in use. After each message the new-character window must be back for the next
    // name.
    for (const auto& [name, eMessage] : {std::pair("Short", CI_MI_INVALID_LOGIN_INPUT2),
                                         {"With|bar", CI_MI_ERROR_ROLE_NAME},
                                         {"Taken6", CI_MI_ERROR_ROLE_NAME}}) {
        TypeInto(NewPlayer(), "Name", name);
        TapOn(NewPlayer(), "OK");
        ASSERT_TRUE(AwaitMessage(eMessage)) << name;
        TapOn(Info(), "ConfirmBtn");
    }
    // The chosen element decides which sexes are offered: the one selected at first has no female,
    // Water has no male. Tapping Water therefore also switches the sex, and the role below has
    // Gender 1 although Female was never tapped.
    EXPECT_FALSE(Control(NewPlayer(), "Female").IsVisible());
    TapOn(NewPlayer(), "Water");
    EXPECT_FALSE(Control(NewPlayer(), "Male").IsVisible());
    TypeInto(NewPlayer(), "Name", "SixteenLettersOk");
    TapOn(NewPlayer(), "OK");
    ASSERT_TRUE(AwaitWorld());
    EXPECT_EQ(m_servers.accounts.FindRole(kAccount, "SixteenLettersOk").value().Gender, 1);
}

TEST_F(LoginRoad, ADoubleClickOnTheServerListStaysAtTheLogin)
{
    // The login window comes up in the server list's place, its exit button where the list's confirmation was.
    StepSeconds(1);
    // Taken before the first tap, while the list's button is still there to measure.
    const host::Vec2 point = CenterOf(Control(Servers(), "OKBtn"));
    Tap(point);
    ASSERT_NE(Login(), nullptr);
    // Checks that the second tap would really land on the exit button; otherwise the test would
    // pass for the wrong reason. A bounding box is in its parent's coordinates, so the point is
    // converted to them first.
    ASSERT_TRUE(Control(Login(), "CancelBtn")
                    .GetBoundingBox()
                    .Contains(Control(Login(), "CancelBtn").GetParent()->ToNodeSpace(point)));
    Tap(point);
    StepFrames(2);
    EXPECT_FALSE(UiIsAlreadyQuit());
    EXPECT_NE(Login(), nullptr) << "the second click of the double click is not a tap on the exit";
    SaveUiScreenshot("login-after-double-click");

    // A deliberate tap, a moment later, still leaves.
    StepSeconds(0.4);
    // After 0.4 seconds the tap no longer counts as part of the double click, and the exit button
    // answers it.
    Tap(point);
    StepFrames(2);
    EXPECT_TRUE(UiIsAlreadyQuit());
}

TEST_F(LoginRoad, TheChosenServerAndCountryAreTheOnesConnectedTo)
{
    // The second region has no title, so the third has the second row.
    UseServerList(fmt::format("[List]\nRegionCount=3\nRegion_0=North\nRegion_2=South\nRegion_2_State=New|255,255,0\n"
                              "[Country]\nCount=2\n0_Title=Home\n1_Title=Abroad\n"
                              "[Region_0]\nCount=1\n1_Title=Ice\n1_Address=127.0.0.2\n"
                              "[Region_2]\nCount=2\n1_Title=Sand\n1_Address=127.0.0.3\n1_State=Full|255,80,80\n"
                              "2_Title=Palm\n2_Address=127.0.0.4\n2_Address_NN=127.0.0.1\n2_State=Good|80,255,80\n"
                              "[Server]\nGameServPort={}\n",
                              m_servers.gateway.Link().Port()));
    // Row 1 is Region_2, as Region_1 is left out of the rows. In its server list row 1 is Palm,
    // whose keys start with 2 because keys count from 1 and rows from 0.
    TapRow(Servers(), "ClusterServer", 1);
    TapRow(Servers(), "ServerList", 1);
    SaveUiScreenshot("login-many-servers");
    TapOn(Servers(), "OKBtn");
    TapOn(Login(), "BtnSelectRegion");
    SaveUiScreenshot("login-countries");
    ASSERT_TRUE(KPopupMenu::SelectItem(1, true));
    EXPECT_EQ(TextOf(Login(), "CountryName"), "Abroad");
    EXPECT_EQ(TextOf(Login(), "ServerName"), "Palm");
    LogInAndPlay();

    UiReturnToLogin();
    // Palm and Sand have changed places. The old row 1 would now give Sand, so finding Palm shows
    // that the title is what counts.
    UseServerList("[List]\nRegionCount=3\n[Region_2]\nCount=2\n1_Title=Palm\n1_Address=a\n2_Title=Sand\n2_Address=b\n");
    TapOn(Servers(), "CloseBtn");
    EXPECT_EQ(TextOf(Login(), "ServerName"), "Palm") << "a server that moved is found by its title";
}

TEST_F(LoginRoad, RememberedAccountsArePickedAndDeleted)
{
    // "first" logs in twice but is kept once and in its old place, so the list reads first,
    // second, third and row 1 is second.
    for (const char* account : {"first", "second", "first", "third"})
        KUserData().RememberLogin({account, fmt::format("{}-key", account)}, {});
    TapOn(Servers(), "OKBtn");
    TapOn(Login(), "AccountListBtn");
    TapRow(KUiListAccountRemem::GetIfVisible(), "AccountList", 1);
    SaveUiScreenshot("login-accounts");
    EXPECT_EQ(TextOf(Login(), "Password"), "second-key");

    TapOn(KUiListAccountRemem::GetIfVisible(), "BtnDelete");
    EXPECT_EQ(TextOf(Login(), "Account"), "");
    const auto accounts = KUserData().GetAccounts(20);
    // Two accounts are left, and third has moved up to index 1.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[1].szPassword, "third-key");
    // Three accounts use the numbers 0 to 2, so after the deletion the keys of number 2 must be
    // gone from the file as well. The server's index in the same file stays.
    EXPECT_THAT(host::ReadTextFile(m_store.Writable() / "userdata.ini").value(),
                testing::AllOf(Not(HasSubstr("second")), Not(HasSubstr("2_Name")), HasSubstr("ServerIndex=0")));
}

TEST_F(LoginRoad, AnAccountInUseIsTriedAgainAfterTheCountdown)
{
    LogInAndPlay();
    UiReturnToLogin();
    m_servers.gateway.AnswerLoginsWith(LOGIN_REPLY_ACCOUNT_LOCKED);
    LogIn(kAccount, "secret");
    ASSERT_TRUE(AwaitMessage(CI_MI_UNSTUCK_CONFIRM));
    SaveUiScreenshot("login-in-use");
    // Changed before the tap, so that the second try after the countdown of 6 seconds is the one
    // that gets in.
    m_servers.gateway.AnswerLoginsWith(LOGIN_REPLY_SUCCESS);
    TapOn(Info(), "UnStuck");
    EXPECT_THAT(TextOf(Info(), "Message"), testing::EndsWith(" (6s)"));
    ASSERT_TRUE(AwaitWorld());

    // As after a reconnection that the player gave up.
    g_LoginLogic.ReturnToIdle();
    // The login logic is put back to idle first, then the game is ended. The login window opened
    // next must be ready to connect again with the account it already holds.
    UiEndGame();
    TapOn(KUiLoginEx::OpenWindow(), "LoginBtn");
    EXPECT_TRUE(AwaitWorld());
}

TEST_F(LoginRoad, DeletingARoleSendsThePasswordsDigest)
{
    m_servers.accounts.SetPassword(kAccount, "secret");
    m_servers.accounts.AddRole(kAccount, {.Name = "Wanderer"});
    LogIn(kAccount, "secret");
    // A next step keeps the window from entering the game when the role list comes.
    ASSERT_TRUE(BeatUntil([] { return g_LoginLogic.m_Status >= LL_S_ACCOUNT_CONFIRMING; }));
    KUiConnectInfo::OpenWindow(CI_MI_TO_DEL_ROLE, CI_NS_CONFIRM_DEL_ROLE, 0);
    ASSERT_TRUE(BeatUntil([] { return g_LoginLogic.m_Status == LL_S_ROLE_LIST_READY; }));

    // The password field is still empty, so this tap brings the input error; confirming it leads
    // back to the same question.
    TapOn(Info(), "DelRole");
    ASSERT_TRUE(AwaitMessage(CI_MI_ERROR_CONFIRM_INPUT));
    TapOn(Info(), "ConfirmBtn");
    TypeInto(Info(), "Password", "secret");
    SaveUiScreenshot("login-delete-role");
    TapOn(Info(), "DelRole");
    // Without its only role the account is treated like a new one, and the client goes on to the
    // birthplaces.
    EXPECT_TRUE(BeatUntil(Places));
    EXPECT_TRUE(m_servers.accounts.Roles(kAccount).empty());
}

/// The window sizes that players' screens come in, from the smallest tablet to a phone's 20:9, and a phone held
/// upright.
class FrontEndGallery : public FrontEndFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    FrontEndGallery() : FrontEndFixture(GetParam().first, GetParam().second) {}

    static KWndWindow* Servers() { return KUiSelectServer::GetIfVisible(); }
    // The size is part of the name, as in front_login_1280x720, so each size keeps its own set of
    // pictures.
    static void Shoot(std::string_view name, KWndWindow* pWnd)
    {
        ShootWindow(fmt::format("front_{}_{}x{}", name, GetParam().first, GetParam().second), pWnd);
    }
};

INSTANTIATE_TEST_SUITE_P(Sizes, FrontEndGallery,
                         testing::Values(std::pair(800, 480), std::pair(1024, 600), std::pair(1280, 720),
                                         std::pair(1600, 900), std::pair(2000, 900), std::pair(720, 1280)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

TEST_P(FrontEndGallery, EveryWindowFitsTheScreen)
{
    // Gives the account list a row to show; without a remembered account its picture would be
    // empty.
    KUserData().RememberLogin({"first", "one"}, {});
    Shoot("servers", Servers());
    Shoot("login", KUiLoginEx::OpenWindow());
    Shoot("accounts", KUiListAccountRemem::OpenWindow(true));
    Shoot("update", KUiUpdateNow::OpenWindow(KUiLoginEx::kClientVersion, 52, {}));
    Shoot("connecting", KUiConnectInfo::OpenWindow(CI_MI_CONNECTING, LL_S_WAIT_INPUT_ACCOUNT));
    Shoot("delete_role", KUiConnectInfo::OpenWindow(CI_MI_TO_DEL_ROLE, CI_NS_CONFIRM_DEL_ROLE));
    Shoot("birthplace", KUiSelNativePlace::OpenWindow(-1));
    KWndWindow* pCharacter = KUiNewPlayer::OpenWindow(1);
    // A control that sticks out of its window is drawn whole but answers touches only inside the window.
    for (const std::string_view name : {"Name", "OK", "Cancel"}) {
        const host::Rect box = Control(pCharacter, name).GetBoundingBox();
        // Cutting the box to the window's own area leaves it unchanged only if it lies wholly
        // inside. In a window 100 wide, a control from 90 to 110 would be cut to 90 to 100 and
        // fail.
        EXPECT_EQ(box.Intersection({{}, pCharacter->GetContentSize()}), box) << name;
    }
    // The figures fill their buttons in their own proportions.
    for (const std::string_view name : {"Male", "Female"}) {
        // Counted so that a button without a figure fails, as the loop alone would pass with
        // nothing to compare.
        int nSprites = 0;
        for (const host::Node* pChild : Control(pCharacter, name).GetChildren()) {
            if (dynamic_cast<const host::Sprite*>(pChild)) {
                ++nSprites;
                // Equal scales in both directions mean the figure is enlarged without being
                // stretched.
                EXPECT_NEAR(pChild->GetScaleX(), pChild->GetScaleY(), 1e-3) << name;
            }
        }
        EXPECT_GT(nSprites, 0) << name;
    }
    Shoot("character", pCharacter);
    // The notice of a role being made stands in the middle of the screen that the new-character window fills.
    pCharacter->Show();
    KUiConnectInfo* pNotice = KUiConnectInfo::OpenWindow(CI_MI_CREATING_ROLE, LL_S_IN_GAME, 1);
    const host::Rect notice = pNotice->GetBoundingBox();
    // Compares the notice's middle with the screen's, horizontally and within 2 units.
    EXPECT_NEAR(notice.x + notice.width / 2, Wnd_GetVisibleSize().width / 2, 2);
    Shoot("character_notice", pNotice);
    // Hidden again, because it fills the screen and would stand in the pictures that follow.
    pCharacter->Hide();
    Shoot("training", KUiAutoTrainOff::OpenWindow(false));
    Shoot("background", KUiLoginBackGround::GetSelf());
}

} // namespace
