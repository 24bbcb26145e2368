/*
 * Replays a recorded login between the real login logic and two raw peers that play the gateway
 * and the game server. A single index, m_Next, walks the conversation table: ServerSpeaks sends
 * server lines and ClientMustHaveSpoken compares one client line byte for byte. The test must
 * therefore make its requests in the order of the table. It runs once for each way of cutting the
 * server's bytes into writes.
 */
#include "host/app/Clock.h"
#include "tests/net/login/LoginRecorder.h"
#include "tests/support/net/RawPeer.h"

#include <gmock/gmock.h>

namespace {

// Whole writes each frame by itself, Dripped sends single bytes, and Merged puts a run of frames
// into one write. Together they show that the client does not take one read for one frame.
enum class Delivery { Whole, Dripped, Merged };

class RecordedLogin : public testing::TestWithParam<Delivery> {
protected:
    RecordedLogin()
    {
        for (const TestRow& row : ReadTestTable("net/facts.tsv"))
            m_Facts[row.at("key")] = row.at("value");
        // The clock is set to the recorded time, and the list is given the peer's actual port,
        // before the client starts.
        host::UseManualClock();
        host::SetWallTime(std::chrono::seconds(Number("unix_time")));
        WriteServerList(m_Folder, testbed::ServerListText(m_Gateway.Port()));
    }
    // Runs before the members are destroyed, so the login logic stops while the peers and the
    // folder still exist.
    ~RecordedLogin() override { g_LoginLogic.Shutdown(); }

    int64_t Number(const std::string& key) { return ToNumber(m_Facts.at(key)); }
    std::string Name(const std::string& key) { return std::string(AsText(FromHex(m_Facts.at(key)))); }
    RawPeer& PeerOf(const TestRow& line) { return line.at("connection") == "game" ? m_Game : m_Gateway; }

    /// The recorded frame; the permit names the test's own game server, which XOR coding lets us patch in.
    Bytes WireOf(const TestRow& line)
    {
        Bytes wire = FromHex(line.at("wire_hex"));
        if (line.at("message") == "permit") {
            // The last two bytes hold the port, low byte first. XORing them with recorded port ^
            // own port swaps the ports without the key: for 5000 and 5001 the change is 1, so only
            // the lower byte differs.
            const int64_t change = Number("game_port") ^ m_Game.Port();
            wire[wire.size() - 2] ^= static_cast<uint8_t>(change);
            wire[wire.size() - 1] ^= static_cast<uint8_t>(change >> 8);
        }
        return wire;
    }

    /// Sends the server's lines up to the client's next.
    void ServerSpeaks()
    {
        RawPeer& peer = PeerOf(m_Lines.at(m_Next));
        Bytes merged;
        // The run ends at a client line or at a line of the other connection. The table must not
        // end with a server line, because at() throws past its end.
        for (; m_Lines.at(m_Next).at("direction") == "s2c" && &PeerOf(m_Lines[m_Next]) == &peer; ++m_Next) {
            const Bytes wire = WireOf(m_Lines[m_Next]);
            if (GetParam() == Delivery::Whole)
                peer.Write(wire);
            else
                merged.insert(merged.end(), wire.begin(), wire.end());
        }
        // For Whole the frames are already sent and `merged` is empty here.
        if (GetParam() != Delivery::Dripped)
            return peer.Write(merged);
        for (const uint8_t byte : merged) {
            // Updating before each byte makes the client look at every incomplete frame.
            g_LoginLogic.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            peer.Write({&byte, 1});
        }
    }

    void ClientMustHaveSpoken()
    {
        // Two hexadecimal digits are one byte, so this reads as many bytes as the recorded line
        // has. A short answer shows up as a difference.
        const TestRow& line = m_Lines.at(m_Next++);
        EXPECT_EQ(ToHex(PeerOf(line).Read(line.at("wire_hex").size() / 2)), line.at("wire_hex")) << line.at("message");
    }

    void LogInWith(const std::string& passwordKey)
    {
        EXPECT_TRUE(g_LoginLogic.AccountLogin(m_Facts["account"], DigestPassword(m_Facts[passwordKey]), true));
        ClientMustHaveSpoken();
        ServerSpeaks();
    }

    ScratchFolder m_Folder;
    RawPeer m_Gateway;
    RawPeer m_Game;
    TestRow m_Facts;
    const std::vector<TestRow> m_Lines = ReadTestTable("net/conversation.tsv");
    size_t m_Next = 0;
};

} // namespace

TEST_P(RecordedLogin, RunsByteForByte)
{
    ChooseLoopbackGateway();
    m_Gateway.Accept();
    ServerSpeaks();
    ASSERT_TRUE(TickUntilStatus(LL_S_WAIT_INPUT_ACCOUNT));
    EXPECT_EQ(PORT_CONNECT, m_Gateway.Port());

    // The refused password leaves the gateway connected, so the second attempt goes over the same
    // connection, as in the table.
    LogInWith("wrong_password");
    ASSERT_EQ(AwaitResult(), LL_R_ACCOUNT_PWD_ERROR);
    LogInWith("password");
    ASSERT_TRUE(TickUntilStatus(LL_S_ROLE_LIST_READY));
    EXPECT_EQ(g_LoginLogic.m_LeftTime, Number("left_time"));
    int nAdvice = 0;
    ASSERT_EQ(g_LoginLogic.GetRoleCount(nAdvice), Number("role_count"));
    for (const int nRole : {0, 1}) {
        const KRoleChiefInfo role = *g_LoginLogic.GetRoleInfo(nRole);
        const std::string key = fmt::format("role{}_", nRole);
        EXPECT_THAT(role, testing::FieldsAre(Name(key + "name_hex"), Number(key + "gender"), Number(key + "series"), 0,
                                             Number(key + "level")));
    }

    ASSERT_TRUE(g_LoginLogic.CreateRole({Name("create_name_hex"), static_cast<uint8_t>(Number("create_gender")),
                                         static_cast<uint8_t>(Number("create_series")),
                                         static_cast<uint16_t>(Number("create_place"))}));
    ClientMustHaveSpoken();
    ServerSpeaks();
    // This refusal comes from the server after a valid request, and the role list stays usable for
    // the selection that follows.
    ASSERT_EQ(AwaitResult(), LL_R_INVALID_ROLENAME);

    ASSERT_TRUE(g_LoginLogic.SelectRole(static_cast<int>(Number("select_index"))));
    ClientMustHaveSpoken();
    ServerSpeaks();
    // The client connects to the game server only after the permit, so the test waits for that
    // before it accepts.
    ASSERT_TRUE(TickUntil([] { return g_pClient != nullptr; }));
    m_Game.Accept();
    ServerSpeaks();
    ASSERT_TRUE(TickUntilStatus(LL_S_ENTERING_GAME));
    ClientMustHaveSpoken();
    EXPECT_EQ(g_pGatewayStream, nullptr);
    // The gateway must have received nothing beyond the recorded lines.
    EXPECT_TRUE(m_Gateway.Read(1).empty());
}

INSTANTIATE_TEST_SUITE_P(Deliveries, RecordedLogin,
                         testing::Values(Delivery::Whole, Delivery::Dripped, Delivery::Merged));
