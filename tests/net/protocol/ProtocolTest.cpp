#include "net/protocol/ClientCommands.h"
#include "net/protocol/ProtocolSize.h"
#include "net/protocol/Send.h"
#include "tests/support/LoopbackClient.h"
#include "tests/support/TestData.h"

#include <gmock/gmock.h>

TEST(ProtocolSize, MeasuresOnlyKnownMessagesThatFit)
{
    g_InitProtocol();
    const std::pair<const char*, size_t> cases[] = {
        {"8b 01020304 ff", 5}, {"8b 010203", 0}, {"fa 0400 aabb cc", 5}, {"fa 0400 aa", 0}, {"fa 04", 0},
        {"fd 0000", 1},        {"b9 0200", 0},   {"40 0200", 0},         {"fe 0200", 0},    {"-", 0},
    };
    for (const auto& [hex, size] : cases)
        EXPECT_EQ(g_MeasureMessage(FromHex(hex)), size) << hex;
}

TEST(ClientCommands, SendTheirRecords)
{
    EXPECT_FALSE(SendClientCmdRun(1, 2)) << "no connection";
    GameLink link;
    const auto expect = [&](bool bSent, std::string_view hex) {
        EXPECT_TRUE(bSent) << hex;
        EXPECT_THAT(link.TakeSentHex(), testing::ElementsAre(ToHex(FromHex(hex))));
    };
    expect(SendClientCmdWalk(1, -2), "4b 01000000 feffffff");
    expect(SendClientCmdRun(1, 2), "4c 01000000 02000000");
    expect(SendClientCmdSkill(9, -1, 3), "4d 09000000 ffffffff 03000000");
    expect(SendClientCmdJump(1, 2), "4e 01000000 02000000");
    expect(SendClientCmdRequestNpc(0x01020304), "49 04030201");
    expect(SendClientCmdSell(5), "64 05000000");
    expect(SendClientCmdBuy(300, 1, 2), "65 2c 01 02");
    expect(SendClientCmdMarket(1, 2), "8f 01000000 02000000 00000000 00000000");
    expect(SendClientCmdMarketLock(1, 2), "8f 01000000 02000000 00000000 01000000");
    expect(SendClientCmdClickShop(1, 2, 3, 4, 5, 0x106), "88 01000000 02 03 04000000 05000000 0601");
    expect(SendClientCmdSplitItem(0x102, 1, 3, 4), "8c 0201 01 03 04 01000000");
    expect(SendClientCmdHorse(), "84");
    expect(SendClientCmdSit(true), "7a 01");
    expect(SendObjMouseClick(1, 2), "7b 02000000 01000000");
    expect(SendClientCmdStoreMoney(1, 2), "7c 01 02000000");
    expect(SendClientCmdRevive(), "7d");
    expect(SendClientCmdMoveItem({1, 2, 3}, {4, 5, 0x106}), "63 010203 040506");
    expect(SendClientCmdRepair(5), "83 05000000");
    expect(SendClientCmdPriced(5, 6), "86 05000000 06000000");
    expect(SendClientCmdReqData(0x107), "92 07");
    EXPECT_FALSE(SendClientCmdQueryLadder(0, 1));
    EXPECT_FALSE(SendClientCmdQueryLadder(28, 1));
    expect(SendClientCmdQueryLadder(27, 2), "82 1b00 0200");
}
