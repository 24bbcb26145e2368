#include "base/text/KColors.h"
#include "tests/support/LoopbackClient.h"

#include <gtest/gtest.h>

TEST(ServerList, ListsWhatIsCompleteAndFollowsTheChosenServerAndCountry)
{
    const ScratchFolder folder;
    int nAdvice = -1;
    EXPECT_FALSE(g_LoginLogic.Init());
    EXPECT_TRUE(g_LoginLogic.GetServerList(0, nAdvice).empty());

    const KCOLORTABLE colours[] = {{"Red", {0xFFFF0000}}};
    g_SetColorTable(colours);
    WriteServerList(folder, "[List]\nRegionCount=3\nRegion_0=North\nRegion_0_State=Busy|Red\n"
                            "Region_2=South\n[Country]\nCount=0\n[Region_0]\nCount=2000000000\n"
                            "1_Title=No address\n2_Address=9.9.9.9\n"
                            "3_Title=Lake\n3_Address=1.0.0.3\n3_State=New||Red\n"
                            "4_Title=Hill\n4_Address=1.0.0.4\n4_Address_NN=2.0.0.4\n");
    ASSERT_TRUE(g_LoginLogic.Init());
    EXPECT_EQ(g_LoginLogic.GetCountryCount(), 2);
    g_LoginLogic.SetServerRegionIndex(7);
    EXPECT_EQ(g_LoginLogic.GetServerRegionList(nAdvice).at(1).Title, "South");
    EXPECT_EQ(nAdvice, 0);
    const KLoginServerState state = g_LoginLogic.GetServerRegionState(0).value();
    EXPECT_EQ(std::tie(state.szStateText, state.dwStateColor, state.dwStateBgColor),
              std::tuple("Busy", 0xFFFF0000, 0u));
    EXPECT_FALSE(g_LoginLogic.GetServerRegionState(2));

    g_LoginLogic.SetAccountServer({{}, "Hill", "old"});
    g_LoginLogic.SetCountryIndex(1);
    const std::vector<KLoginServer> servers = g_LoginLogic.GetServerList(0, nAdvice);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].Address, "1.0.0.3");
    EXPECT_EQ(servers[0].dwStateBgColor, 0xFFFF0000);
    EXPECT_EQ(nAdvice, 1);
    EXPECT_EQ(g_LoginLogic.GetAccountServer().Address, "2.0.0.4");

    g_LoginLogic.SetAccountServer({{}, "Gone", "old"});
    g_LoginLogic.GetServerList(0, nAdvice);
    EXPECT_EQ(nAdvice, 0);
    EXPECT_EQ(g_LoginLogic.GetAccountServer().Title, "Lake");
}
