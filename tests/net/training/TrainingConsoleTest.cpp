#include "testbed/server/TrainingConsole.h"
#include "net/training/TrainOffSyncClient.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr uint16_t kGatewayPort = 4321;
const std::string kDigest(32, 'c');

struct Order {
    std::string account;
    std::string role;
    std::string password;
    uint16_t serverPort = kGatewayPort;
    IPv4Address serverIp = testbed::kLoopback;
};

class TrainingConsole : public testing::Test {
protected:
    TrainingConsole()
    {
        m_accounts.Admits("lan", kDigest);
        m_accounts.AddRole("lan", {.Name = "Lan"});
        m_accounts.Admits("minh", std::string(32, 'd'));
        m_accounts.AddRole("minh", {.Name = "Minh"});
    }

    TrainOffSync::Verdict Hand(const Order& order)
    {
        const std::string settings = "[Auto]\nServerIp=127.0.0.1\n";
        return TrainOffSync::Send("127.0.0.1", m_console.Port(), order.account, order.role, order.serverIp,
                                  order.serverPort, order.password, AsBytes(settings), 3000);
    }

    testbed::AccountStore m_accounts;
    testbed::TrainingConsole m_console{m_accounts, kGatewayPort};
};

TEST_F(TrainingConsole, RefusesAnOrderThatNamesAnotherAccountsRoleOrTheWrongPasswordOrServer)
{
    const std::pair<Order, const char*> refused[] = {
        {{"lan", "Lan", std::string(32, 'd')}, "another account's digest"},
        {{"lan", "Lan", ""}, "no digest"},
        {{"lan", "Minh", kDigest}, "a role of another account"},
        {{"lan", "Hoa", kDigest}, "a role that nobody has"},
        {{"hoa", "Lan", kDigest}, "an account that never logged in"},
        {{"lan", "Lan", kDigest, 4322}, "another game server"},
        {{"lan", "Lan", kDigest, kGatewayPort, {10, 0, 0, 1}}, "another host"},
    };
    for (const auto& [order, reason] : refused)
        EXPECT_EQ(Hand(order), TrainOffSync::FAILED) << reason;
    EXPECT_FALSE(m_accounts.Knows("hoa", kDigest)) << "an order makes no account";
    EXPECT_TRUE(m_console.Trainees().empty());
}

TEST_F(TrainingConsole, TakesACharacterOnceADayAndSaysWhenHisTimeIsUsedUp)
{
    EXPECT_EQ(Hand({"lan", "Lan", kDigest}), TrainOffSync::ACCEPTED);
    EXPECT_EQ(Hand({"minh", "Minh", std::string(32, 'd')}), TrainOffSync::ACCEPTED);
    EXPECT_EQ(Hand({"lan", "Lan", kDigest}), TrainOffSync::TIME_USED_UP);
    EXPECT_EQ(m_console.Trainees(), (std::set<std::string>{"Lan", "Minh"}));
}

TEST_F(TrainingConsole, TakesACharacterAgainOnlyForAHandOverThatTheGameSpendsAndTellsTheGameOfEach)
{
    std::map<std::string, int> extra{{"Lan", 1}};
    std::vector<std::string> asked;
    std::vector<std::string> taken;
    m_console.SetOnTaken([&](const std::string& role) { taken.push_back(role); });
    m_console.SetExtraHandOvers([&](const std::string& role) {
        asked.push_back(role);
        return extra[role]-- > 0;
    });
    EXPECT_EQ(Hand({"lan", "Lan", kDigest}), TrainOffSync::ACCEPTED);
    EXPECT_TRUE(asked.empty()) << "the day's hand-over spends nothing of the game's";
    EXPECT_EQ(Hand({"lan", "Lan", kDigest}), TrainOffSync::ACCEPTED);
    EXPECT_EQ(Hand({"lan", "Lan", kDigest}), TrainOffSync::TIME_USED_UP);
    EXPECT_EQ(Hand({"lan", "Lan", std::string(32, 'd')}), TrainOffSync::FAILED);
    EXPECT_EQ(asked, (std::vector<std::string>{"Lan", "Lan"})) << "a refused order asks nothing";
    EXPECT_EQ(taken, (std::vector<std::string>{"Lan", "Lan"})) << "the game hears of each hand-over, and only those";
}

} // namespace
