/*
 * Runs the global login logic against loopback servers and checks its status, its results and the
 * calls it makes to the layers above. Most tests reach a starting state with SendLogin or
 * LogInWithRoles, then send a request or hand a message straight to AcceptNetMsg. LoginRecorder
 * stands in for the upper layers and notes calls in order. The last two tests need no login: one
 * walks the active state up and down, the other reloads a stored account file.
 */
#include "base/codec/Md5.h"
#include "base/container/ByteWriter.h"
#include "base/settings/ClientConfig.h"
#include "base/text/FixedField.h"
#include "host/app/Clock.h"
#include "host/device/KeyStore.h"
#include "host/device/Log.h"
#include "testbed/server/AccountStore.h"
#include "tests/net/login/LoginRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The recorder is a member and the client a base class, so the recorder is disconnected from the
// login logic before the client is torn down.
class Account : public testing::Test, protected LoopbackClient {
protected:
    void SendLogin()
    {
        // This starts from the initial state each time, so a test may call SendLogin repeatedly.
        ChooseLoopbackGateway();
        ASSERT_TRUE(TickUntilStatus(LL_S_WAIT_INPUT_ACCOUNT));
        // Drops the calls made while connecting, so that a later Take begins with the login
        // itself.
        above.Take();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(g_LoginLogic.AccountLogin(kAccount, DigestPassword(kPassword), true));
    }

    void LogInWithRoles(std::initializer_list<const char*> names)
    {
        // The roles must be stored before the login, since the gateway sends its list in answer to
        // it. They stay in the store, so a later login in the same test sees them too.
        for (const char* name : names)
            servers.accounts.AddRole(kAccount, {.Name = name});
        SendLogin();
        ASSERT_TRUE(TickUntilStatus(LL_S_ROLE_LIST_READY));
    }

    void SilenceGateway()
    {
        // Returning true marks the request as dealt with, so the server gives no answer of its
        // own.
        servers.gateway.Link().SetInterceptor([](testbed::Session&, ByteSpan) { return true; });
    }

    static ACCOUNT_LOGIN_MESSAGE Acceptance()
    {
        // A reply that the client accepts for the login sent by SendLogin. Tests spoil one field
        // at a time to show that each is checked.
        ACCOUNT_LOGIN_MESSAGE reply{.Info = {.Size = 118, .Param = 0x50001, .Password = DigestPassword(kPassword)}};
        SetField(reply.Info.Account, kAccount);
        return reply;
    }

    static std::string RoleNames()
    {
        std::string names;
        // The walk stops at the first index without a role, so it also shows that the indices have
        // no gap.
        for (int nRole = 0; const auto role = g_LoginLogic.GetRoleInfo(nRole); ++nRole)
            names += role->Name + ';';
        return names;
    }

    LoginRecorder above;
};

} // namespace

TEST_F(Account, ARefusalLeavesTheGatewayOpenOnlyWhenThePlayerCanTryAgain)
{
    // Each row gives the gateway's code, the result the player sees, and whether the connection
    // stays open for another try. The unlisted code 99 falls back to a plain connect failure.
    const std::tuple<uint32_t, LOGIN_LOGIC_RESULT_INFO, bool> cases[] = {
        {2, LL_R_CONNECT_SERV_BUSY, false},
        {3, LL_R_ACCOUNT_PWD_ERROR, true},
        {4, LL_R_ACCOUNT_LOCKED, true},
        {5, LL_R_ACCOUNT_NOT_ENOUGH_POINT, true},
        {10, LL_R_INVALID_PROTOCOLVERSION, false},
        {11, LL_R_ACCOUNT_FREEZE, true},
        {12, LL_R_MAXWIN, false},
        {99, LL_R_CONNECT_FAILED, false},
    };
    g_LoginLogic.m_Choices.szProcessingRoleName = kRole;
    for (const auto& [code, result, bOpen] : cases) {
        SCOPED_TRACE(code);
        servers.gateway.AnswerLoginsWith(code);
        SendLogin();
        EXPECT_EQ(AwaitResult(), result);
        // A result is handed out once: AwaitResult has taken it, so the next read finds nothing.
        EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_NOTHING);
        EXPECT_EQ(g_LoginLogic.m_Status, bOpen ? LL_S_WAIT_INPUT_ACCOUNT : LL_S_IDLE);
        EXPECT_EQ(g_pGatewayStream != nullptr, bOpen);

        // The automatic login must meet the same refusal, whether the first attempt left the
        // connection open or closed it.
        ASSERT_TRUE(g_LoginLogic.AutoLogin());
        EXPECT_EQ(AwaitResult(), result);
        EXPECT_FALSE(g_LoginLogic.IsConnectInFlight());
    }
}

TEST_F(Account, ALockedAccountWhileReconnectingOnlyDropsTheConnections)
{
    g_LoginLogic.m_Choices.szProcessingRoleName = kRole;
    servers.gateway.AnswerLoginsWith(4);
    SendLogin();
    ASSERT_EQ(AwaitResult(), LL_R_ACCOUNT_LOCKED);
    // Set only after the first refusal, so that just the automatic attempt counts as a reconnect.
    // The same code otherwise leaves the gateway open.
    above.bReconnecting = true;
    ASSERT_TRUE(g_LoginLogic.AutoLogin());
    EXPECT_EQ(AwaitResult(), LL_R_ACCOUNT_LOCKED);
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IDLE);
    EXPECT_EQ(g_pGatewayStream, nullptr);
    EXPECT_FALSE(g_LoginLogic.IsConnectInFlight());
    // The status is idle either way; these two flags, still set, are what tells a mere drop of the
    // connections from ReturnToIdle.
    EXPECT_TRUE(g_LoginLogic.m_bReLoginGateway && g_LoginLogic.m_bLoginSuccess) << "not a return to idle";
}

TEST_F(Account, ShortAndForeignRepliesAreIgnoredAndNamesAreBounded)
{
    // With the gateway mute, only the messages passed in by hand can move the login on.
    SilenceGateway();
    SendLogin();
    std::array foreign = {Acceptance(), Acceptance(), Acceptance(), Acceptance()};
    foreign[0].Info.Account[0] = 'x';
    foreign[1].Info.Password = DigestPassword("other");
    foreign[2].Info.Param = 0x40001;
    foreign[3].Info.Size = 117;
    for (const ACCOUNT_LOGIN_MESSAGE& reply : foreign)
        g_LoginLogic.AcceptNetMsg(RecordBytes(reply));
    // The record is longer than the 118 its Size field states, so a prefix of 118 bytes is still
    // too short and must be ignored.
    g_LoginLogic.AcceptNetMsg(RecordBytes(Acceptance()).first(118));
    ASSERT_EQ(g_LoginLogic.m_Status, LL_S_ACCOUNT_CONFIRMING);
    g_LoginLogic.AcceptNetMsg(RecordBytes(Acceptance()));
    ASSERT_EQ(g_LoginLogic.GetResult(), LL_R_ACCOUNT_CONFIRM_SUCCESS);

    ByteWriter list;
    list.Write(ROLE_LIST_HEAD{.nRoleCount = 5}).WriteText(std::string(5 * 35, 'n'));
    // The head takes 17 bytes and each role 35. The list claims five roles but at most three are
    // read, so 17 + 3 * 35 - 1 = 121 bytes is one too few.
    g_LoginLogic.AcceptNetMsg(list.View().first(17 + 3 * 35 - 1));
    ASSERT_EQ(g_LoginLogic.m_Status, LL_S_WAIT_ROLE_LIST);
    g_LoginLogic.AcceptNetMsg(list.View());
    // Three names, each cut to 31 characters and followed by a semicolon, make 3 * 32 = 96.
    EXPECT_EQ(RoleNames().size(), 3u * 32);

    // Put back by hand, because a role list is expected only in this status.
    g_LoginLogic.m_Status = LL_S_WAIT_ROLE_LIST;
    // Zeroes the first byte of the second role, at offset 52. An empty name ends the list, so the
    // third role is dropped although its bytes are intact.
    list.Patch<char>(17 + 35, 0);
    g_LoginLogic.AcceptNetMsg(list.View());
    EXPECT_EQ(RoleNames(), std::string(31, 'n') + ';');
}

TEST_F(Account, AGatewaySilentAfterItsKeyOrTheAccountTimesOut)
{
    for (const bool bAccepted : {false, true}) {
        SCOPED_TRACE(bAccepted ? "after the account" : "after the key");
        // The gateway greets with its key record, then swallows every request; once, it still accepts the account.
        servers.gateway.Link().SetInterceptor([bAccepted](testbed::Session& session, ByteSpan) {
            if (bAccepted)
                session.SendRecord(Acceptance());
            return true;
        });
        SendLogin();
        const LOGIN_LOGIC_STATUS waiting = bAccepted ? LL_S_WAIT_ROLE_LIST : LL_S_ACCOUNT_CONFIRMING;
        ASSERT_TRUE(TickUntilStatus(waiting));

        // At 29 seconds the login still waits; 2 more take it to 31, past the limit. The clock is
        // moved by hand, so no real time passes.
        host::AdvanceClock(std::chrono::seconds(29));
        g_LoginLogic.Update();
        EXPECT_EQ(g_LoginLogic.m_Status, waiting);
        host::AdvanceClock(std::chrono::seconds(2));
        g_LoginLogic.Update();
        EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IDLE);
        EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_TIMEOUT);
        EXPECT_EQ(g_pGatewayStream, nullptr);
    }
}

TEST_F(Account, ANewRoleEntersTheGame)
{
    LogInWithRoles({});
    // An empty name, a name of 32 characters where 31 is the most, and a third field of 5, while 4
    // is accepted below. Each is refused on the spot.
    for (const KRoleChiefInfo& role : {KRoleChiefInfo{""}, {std::string(32, 'n')}, {"New", 0, 5}}) {
        EXPECT_FALSE(g_LoginLogic.CreateRole(role));
        EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_FAILED);
    }
    EXPECT_FALSE(g_LoginLogic.SelectRole(0));
    EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_TIMEOUT);

    ASSERT_TRUE(g_LoginLogic.CreateRole({"New", 1, 4, 53}));
    ASSERT_TRUE(TickUntilStatus(LL_S_ENTERING_GAME));
    // Entering the game is not yet being in it: the status changes, and "started" is noted, only
    // with this call.
    g_LoginLogic.NotifyToStartGame();
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IN_GAME);
    EXPECT_EQ(above.Take(), "login event, registration event, files of tester/New, started");
    EXPECT_EQ(servers.accounts.FindRole(kAccount, "New")->NativePlaceId, 53);
}

TEST_F(Account, DeletingARoleNeedsThePasswordAndClosesTheGap)
{
    LogInWithRoles({"A", "B", "C"});
    // Three roles are the most an account can have, so a fourth is refused at once.
    EXPECT_FALSE(g_LoginLogic.CreateRole({"D"}));
    // The request goes out even with a wrong digest. It is the answer that refuses it, and the
    // list stays as it was.
    ASSERT_TRUE(g_LoginLogic.DeleteRole(1, DigestPassword("guess")));
    EXPECT_EQ(AwaitResult(), LL_R_INVALID_PASSWORD);
    EXPECT_EQ(RoleNames(), "A;B;C;");

    ASSERT_TRUE(g_LoginLogic.DeleteRole(1, DigestPassword(kPassword)));
    ASSERT_TRUE(TickUntilStatus(LL_S_ROLE_LIST_READY));
    EXPECT_EQ(RoleNames(), "A;C;");
    // The files are switched to the deleted role before the cleaning, so the order of these calls
    // matters.
    EXPECT_EQ(above.Take(), "login event, files of tester/B, clean");
    EXPECT_EQ(host::ShownMessageBoxes().back().title, "B");
}

TEST_F(Account, ARoleRequestWithoutTheGatewayIsAConnectFailure)
{
    LogInWithRoles({"A"});
    // Only the connection goes; the status and the role list stay, so each request must notice the
    // missing gateway by itself.
    g_LoginLogic.DisconnectGameSvr();
    const std::function<bool()> requests[] = {
        [] { return g_LoginLogic.SelectRole(0); },
        [] { return g_LoginLogic.CreateRole({"B"}); },
        [] { return g_LoginLogic.DeleteRole(0, DigestPassword(kPassword)); },
    };
    for (const auto& request : requests) {
        EXPECT_FALSE(request());
        EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_FAILED);
        EXPECT_EQ(g_LoginLogic.m_Status, LL_S_ROLE_LIST_READY);
    }
    EXPECT_EQ(RoleNames(), "A;");
}

TEST_F(Account, APermitThatIsDeniedForeignOrUselessIsReported)
{
    LogInWithRoles({"A"});
    ASSERT_TRUE(g_LoginLogic.SelectRole(0));
    // bPermit is left at zero, which is a denial. The real answer is not read meanwhile, because
    // nothing ticks between these lines.
    g_LoginLogic.AcceptNetMsg(RecordBytes(tagNotifyPlayerLogin{.szRoleName = "A"}));
    EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_FAILED);
    // A permit for B while A was asked for must not lead into the game.
    g_LoginLogic.AcceptNetMsg(RecordBytes(tagNotifyPlayerLogin{.szRoleName = "B", .bPermit = 1}));
    EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_SERVER_SHUTDOWN);
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IDLE);

    servers.game.Link().ScriptGreetings({testbed::Greeting::Refuse});
    // Role A is still stored from the first login, so index 0 is valid here.
    LogInWithRoles({});
    ASSERT_TRUE(g_LoginLogic.SelectRole(0));
    EXPECT_EQ(AwaitResult(), LL_R_SERVER_SHUTDOWN);
}

TEST_F(Account, AGatewayThatRefusesOrIsNotListedFailsTheConnect)
{
    servers.gateway.Link().ScriptGreetings({testbed::Greeting::Refuse});
    ChooseLoopbackGateway();
    EXPECT_EQ(AwaitResult(), LL_R_CONNECT_FAILED);

    // With an empty server list the connect fails even though the front end has named a gateway.
    folder.Put(testbed::kServerListName, "");
    ChooseLoopbackGateway();
    EXPECT_EQ(AwaitResult(), LL_R_CONNECT_FAILED);
    EXPECT_FALSE(g_LoginLogic.IsConnectInFlight());
}

TEST_F(Account, AConnectThatBeganBeforeReturnToIdleIsDiscarded)
{
    for (int nRound = 0; nRound < 30; ++nRound) {
        ChooseLoopbackGateway();
        // The growing pause, from 0 to 1160 microseconds, makes the return to idle hit the connect
        // thread at different stages. The second pause gives a late connection time to arrive,
        // which Update must then throw away.
        std::this_thread::sleep_for(std::chrono::microseconds(40 * nRound));
        g_LoginLogic.ReturnToIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(nRound % 3));
        g_LoginLogic.Update();
        ASSERT_EQ(g_pGatewayStream, nullptr);
        ASSERT_FALSE(g_LoginLogic.IsConnectInFlight());
    }
    // A request made while the thread is busy with an abandoned one is not lost.
    ChooseLoopbackGateway();
    // The second request replaces the first while that one may still be running, and must still
    // lead to the account prompt.
    ChooseLoopbackGateway();
    EXPECT_TRUE(TickUntilStatus(LL_S_WAIT_INPUT_ACCOUNT));
}

TEST_F(Account, TheChoiceIsSavedProtectedAndErasedWhenNoLongerWanted)
{
    ASSERT_FALSE(g_ClientConfig.Parse("[Login]\nAccountDataKey=" + std::string(27, 'a')));
    LOGIN_CHOICE& choices = g_LoginLogic.m_Choices;
    g_LoginLogic.SetAccountPassword("bc", DigestPassword("abc"));
    choices.szProcessingRoleName = "akb"; // scrambles to a zero, a line end and a 3
    choices.bRememberAccount = choices.bRememberAll = true;
    g_LoginLogic.SaveLoginChoice();
    EXPECT_EQ(above.Take(), "save own, save common");
    // Each character is XORed with the key's letter a, 0x61: b (0x62) gives 03 and c (0x63) gives
    // 02. Zeros that are not XORed fill the field to 32 bytes.
    EXPECT_EQ(above.common.GetString("Login", "LastAccount"), "0302" + std::string(60, '0'));
    // The first scrambled byte is zero, so code that takes a zero for the end of the text would
    // lose this name.
    EXPECT_EQ(above.own.GetString("Main", "LastSelCharacter"), "000A03" + std::string(58, '0'));
    std::array<uint8_t, 64> sealed{};
    ASSERT_TRUE(above.common.GetStruct("Login", "LastPassword", sealed));
    // The first 60 of the 64 stored bytes are the sealed secret, which opens to the MD5 digest of
    // "abc".
    EXPECT_EQ(host::UnsealSecret(ToHex(ByteSpan(sealed).first(60))), "90DAD17FCFF9DC007EECF3757E79146E");

    // bRememberAll stays true, yet the password goes as well: without the account it is not kept.
    choices.bRememberAccount = false;
    g_LoginLogic.SaveLoginChoice();
    EXPECT_FALSE(above.common.Find("Login", "LastAccount"));
    EXPECT_FALSE(above.common.Find("Login", "LastPassword"));
}

TEST(ActiveState, ClimbsOneStateACallAndWalksAllTheWayDown)
{
    LoginRecorder above;
    g_cActiveState.SetState(KActiveState::emSTATE_DEAD);
    above.Take();
    g_cActiveState.SetSelSvrAgree(true);
    // Every call asks for the same far state but takes one step, noting what it closes and opens.
    // The fifth finds itself already there and does nothing.
    for (const char* calls : {"+list", "-list, +relay", "-relay", "-account, +roles", ""}) {
        EXPECT_TRUE(g_cActiveState.SetState(KActiveState::emSTATE_SELCHAR));
        EXPECT_EQ(above.Take(), calls);
    }
    EXPECT_FALSE(g_cActiveState.SetState(KActiveState::emSTATE_PLAY));

    // Set by hand, so that the return to idle on the way down can be seen.
    g_LoginLogic.m_Status = LL_S_ROLE_LIST_READY;
    g_cActiveState.SetSelSvrAgree(false);
    EXPECT_TRUE(g_cActiveState.SetState(KActiveState::emSTATE_INIT));
    EXPECT_EQ(above.Take(), "-roles, -account, +list");
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IDLE);
}

TEST(AccountStore, AKeptStoreReadsBackItsAccountsAndRolesAndSkipsWhatItCannotRead)
{
    ScratchFolder folder;
    const host::Path file = folder.Root() / "accounts.txt";
    {
        // The inner block ends this store before the file is read, so the second store can know
        // only what the file holds.
        testbed::AccountStore store;
        store.KeepIn(file);
        store.SetPassword("ann", "secret");
        // The name has a space and a byte that is not valid UTF-8, and must come back unchanged.
        ASSERT_TRUE(store.AddRole("ann", {.Name = "Lan Ng\xE1 y", .Gender = 1, .Attribute = 3, .NativePlaceId = 2}));
        ASSERT_TRUE(store.AddRole("ann", {.Name = "Gone"}));
        ASSERT_TRUE(store.RemoveRole("ann", "Gone"));
    }
    const std::string text = *host::ReadTextFile(file);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // Adds an account that is not hexadecimal, a role for ann (61 6e 6e) whose first number is 9,
    // and a line of an unknown kind. None may add a role or stop the reading.
    host::SaveFile(file, text + "role zz 41 0 0 0 0\nrole 616e6e 42 9 0 0 0\nnonsense\n");

    testbed::AccountStore again;
    again.KeepIn(file);
    // The store compares MD5 digests, so it is asked with a digest and not with the password.
    EXPECT_TRUE(again.Admits("ann", DQF_StringToMD5String("secret")));
    EXPECT_FALSE(again.Admits("ann", DQF_StringToMD5String("other")));
    const std::vector<KRoleChiefInfo> roles = again.Roles("ann");
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].Name, "Lan Ng\xE1 y");
    EXPECT_EQ(std::tuple(roles[0].Gender, roles[0].Attribute, roles[0].NativePlaceId), std::tuple(1, 3, 2));
}
