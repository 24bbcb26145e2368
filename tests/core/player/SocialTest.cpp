/*
 * Drives trade, team and guild actions of the local player, with server answers played in by
 * direct calls, and compares the sent bytes as hex and the notices as text. The trade fixture
 * opens a trade before each test and checks after it that the trade was closed once, whatever its
 * outcome. The guild test is a table run once for each figure, with permission and message layout
 * checked together. Sent and TakeNotices hand over what has gathered since the last look, so each
 * expectation covers just the steps before it.
 */
#include "net/protocol/TongRecords.h"
#include "tests/core/player/PlayerFixture.h"

class TradeTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The partner must exist as a player before the invitation, since the notice uses his
        // name. The request is 73 followed by his id 7 in four bytes, lowest first.
        m_me.TradeApplyStart(AddPlayer("Mai", 7).m_Index);
        EXPECT_EQ(Sent(), "7307000000");
        EXPECT_EQ(TakeNotices(), Texts{"Bạn gửi lời mời trao đổi tới Mai"_tcvn});
        // The order follows a real trade: the server opens it, the hero's state changes, and then
        // the partner's item arrives in the trade room.
        m_me.s2cTradeChangeState({.m_btState = TRADE_STATE_TRADING, .m_dwNpcID = 7});
        Hero().m_nState = PLAYER_MENU_STATE_TRADING;
        Give(0x66, {pos_trade1, 0, 0});
        EXPECT_EQ(CountNotifications(GDCNI_TRADE_START), 1);
        // Clears the opening's records, so that the tests and TearDown count only what happens
        // afterwards.
        ClearRecords();
    }

    void TearDown() override
    {
        // Runs after success and failure alike: the end must be announced exactly once, and the
        // partner's item must not stay behind in either case.
        EXPECT_EQ(CountNotifications(GDCNI_TRADE_END), 1);
        EXPECT_EQ(ItemSet.SearchID(0x66), 0) << "the partner's offer goes back to the pool";
        EXPECT_FALSE(m_me.m_cTrade.m_nIsTrading);
    }
};

TEST_F(TradeTest, Succeeds)
{
    m_me.TradeApplyLock(150);
    // The purse of 100 cannot cover the 150 offered. It drops to 0 and the missing 50 come out of
    // the storage: 500 - 50 = 450.
    m_me.s2cSyncMoney({.m_nMoney1 = 100, .m_nMoney2 = 500, .m_nMoney3 = 150});
    EXPECT_EQ(m_me.m_ItemList.GetEquipmentMoney(), 0);
    EXPECT_EQ(m_me.m_ItemList.GetMoney(room_repository), 450);

    m_me.m_cTrade.SetTradeState(true, false, false, false, 0);
    // Moving an item in the trade room at this stage sends nothing, as the bytes below show.
    m_me.MoveItem({pos_traderoom, 0, 0}, {pos_traderoom, 0, 0});
    m_me.TradeDecision(TRADE_CONFIRM);
    // The first message is the lock, code 02 with 150 as 96 in hex; the second is the
    // confirmation, code 01 with no amount.
    EXPECT_EQ(Sent(), "740296000000 740100000000");

    m_me.s2cTradeDecision({.m_btDecision = TRADE_CONFIRM});
    EXPECT_EQ(TakeNotices().back(), "Bạn cùng với Mai trao đổi thành công"_tcvn);
}

TEST_F(TradeTest, Fails)
{
    m_me.s2cTradeDecision({.m_btDecision = TRADE_CANCEL});
    // With the hero back in the normal state a repeated cancel is ignored. Otherwise there would
    // be a second notice here and a second end counted in TearDown.
    Hero().m_nState = PLAYER_MENU_STATE_NORMAL;
    m_me.s2cTradeDecision({.m_btDecision = TRADE_CANCEL});
    EXPECT_EQ(TakeNotices(), Texts{"Bạn và Mai trao đổi thất bại"_tcvn});
}

using TeamTest = PlayerFixture;

TEST_F(TeamTest, AnApplicantIsListedOnceAndForAWhile)
{
    AddPlayer("Mai", 7);
    m_me.m_cTeam.m_nFlag = true;
    // Runs the given number of ticks and then counts the applicants still listed; expiry happens
    // inside Active.
    const auto applicantsAfter = [&](int nTicks) {
        while (nTicks-- > 0)
            m_me.Active();
        KUiPlayerTeam info;
        m_me.m_cTeam.GetInfo(info);
        return info.cNumTojoin;
    };

    m_me.s2cApplyAddTeam({.m_dwNpcID = 7});
    EXPECT_EQ(applicantsAfter(300), 1);
    // Applying again adds no second entry and no second notice, but restarts the time. The entry
    // lasts 500 ticks from here, 800 from the first application, and is gone on the next one.
    m_me.s2cApplyAddTeam({.m_dwNpcID = 7});
    EXPECT_EQ(applicantsAfter(500), 1);
    EXPECT_EQ(applicantsAfter(1), 0);
    EXPECT_EQ(TakeNotices(), Texts{"Mai xin tham gia vào đội của bạn"_tcvn});
}

TEST_F(TeamTest, TheListSkipsThoseWhoLeftAndAFullTeamStaysClosed)
{
    m_me.m_cTeam.m_nFlag = true;
    g_Team.CreateTeam(kPlayerId, "Hero", 10, 1);
    for (const uint32_t dwID : {7, 8, 8, 9})
        g_Team.AddMember(dwID, 1, std::to_string(dwID));
    // A full team cannot be opened to applicants; the place freed below makes it possible again.
    EXPECT_FALSE(m_me.ApplyTeamOpenClose(true));
    g_Team.DeleteMember(8);
    EXPECT_TRUE(m_me.ApplyTeamOpenClose(true));

    KUiPlayerItem list[3];
    ASSERT_EQ(g_Team.GetMemberInfo(list), 3);
    // The entry after the departed member moves up, so the list has no gap and "9" is the third
    // row.
    EXPECT_STREQ(list[2].Name, "9");
}

TEST_F(TeamTest, AnInvitationIsReadOnlyInsideItsLength)
{
    // The second byte is the length without the first byte. A length of 3 does not cover the seven
    // bytes of the head and 255 runs past the end, so both are dropped. A length of 8 makes nine
    // bytes in all, two of them name, and the "i" of "Mai" lies outside.
    for (const char* hex : {"890300010000004d6169", "89ff00010000004d6169", "890800010000004d6169"})
        m_me.m_cTeam.ReceiveInvite(ByteReader(FromHex(hex)));
    EXPECT_EQ(TakeNotices(), Texts{"Ma mời bạn gia nhập tổ đội"_tcvn});
}

using TongTest = PlayerFixture;

TEST_F(TongTest, EachRequestNeedsItsFigureAndHasItsBytes)
{
    KPlayerTong& tong = m_me.m_cTong;
    const VTongParam manager{.dwID = 9, .btParam = 2, .dwParam = 5, .btValue = 6};
    // These amounts set the limits for the money and offer cases below: 10000 in hand and 40
    // points of offer. The free camp is set for the request to found a guild.
    m_me.m_ItemList.SetMoney(10000, 0, 0);
    m_me.m_nOffer = 40;
    Hero().m_CurrentCamp = camp_free;

    // The figures for which a request goes out, 0 being no guild.
    const std::tuple<std::string_view, std::function<bool()>, std::string> cases[] = {
        {"0", [&] { return tong.ApplyCreateTong(2, "aaaaaaaaaaaaaaa"); }, "fd0e00010261616161616161616161"},
        {"01234", [&] { return tong.ApplyInfo(1, 9, 2, 3); }, "fd0a000201090000000203"},
        {"1234", [&] { return tong.ApplyInfo(5, 9, 2, 3); }, "fd0a000205090000000203"},
        {"0", [&] { return tong.ApplyAddTong(9); }, "fd07000309000000"},
        {"01234", [&] { return tong.AcceptMember(1, 9, true); }, "fd0c0004010000000900000001"},
        {"4", [&] { return tong.ApplyInstate(1, 3, 9); }, "fd090005090000000103"},
        {"34", [&] { return tong.ApplyKick(manager); }, "fd0800060900000002"},
        {"4", [&] { return tong.ApplyChangeMaster(9); }, "fd07000709000000"},
        {"4", [&] { return tong.ApplyGiveRight(manager); }, "fd0d000809000000020500000006"},
        {"12", [&] { return tong.ApplyLeave(); }, "fd030009"},
        {"34", [&] { return tong.ApplyActiveRecruit(); }, "fd03000a"},
        {"234", [&] { return tong.ApplySetTitle(9, 1, 2, "abc"); }, "fd0c000b090000000102616263"},
        {"34", [&] { return tong.ApplySetAllTitle(1, "abc"); }, "fd07000c01616263"},
        {"34", [&] { return tong.ApplyChangeCamp(19); }, "fd04000d13"},
        {"", [&] { return tong.ApplyChangeCamp(4); }, ""},
        {"1234", [&] { return tong.ApplyActionMoney(0, 1, 10000); }, "fd09000e000110270000"},
        {"34", [&] { return tong.ApplyActionMoney(0, 0, 10001); }, "fd09000e000011270000"},
        {"", [&] { return tong.ApplyActionMoney(0, 0, 1'999'990'001); }, ""},
        {"", [&] { return tong.ApplyActionMoney(2, 0, 10001); }, ""},
        {"1234", [&] { return tong.ApplyActionMoney(1, 1, 40); }, "fd09000e010128000000"},
        {"4", [&] { return tong.ApplyDistribute(1, 2, 0, 3); }, "fd10000f01020000000000000003000000"},
        {"", [&] { return tong.ApplyDistribute(1, 5, -1, 5); }, ""},
        {"4", [&] { return tong.ApplyDispenseOffer(9, 40); }, "fd0b00100900000028000000"},
        {"34", [&] { return tong.ApplyForceRetire(9, 3, 1); }, "fd090011090000000301"},
        {"34", [&] { return tong.ApplyCreateUnion("abc"); }, "fd0f0012616263" + std::string(18, '0')},
        {"34", [&] { return tong.ApplyJoinUnion(9); }, "fd07001309000000"},
        {"34", [&] { return tong.ApplyAcceptUnion(9); }, "fd07001409000000"},
        {"34", [&] { return tong.ApplyKickUnion(9); }, "fd07001509000000"},
        {"34", [&] { return tong.ApplyLeaveUnion(); }, "fd07001600000000"},
        {"0", [&] { return tong.ApplyGetRecord(0, 9, 1); }, "fd090017000900000001"},
        {"34", [&] { return tong.ApplyAnnounce(std::string(300, 'f')); }, "fd020118" + std::string(510, '6')},
        {"1234", [&] { return tong.ApplyRequestTaskOffer(); }, "fd030019"},
        {"34",
         [&] {
             return tong.ApplyPublicRecruit({9, 1, 2, 3, {4, 5, 6, 7}, "a"});
         },
         "fd0f001a090000000102030405060761"},
        {"0", [&] { return tong.ApplyJoinPublicRecruit(9, "a"); }, "fd07001b09000000"},
        {"34", [&] { return tong.ApplyAcceptJoinMem(9, 1, 2); }, "fd09001c090000000102"},
        {"34", [&] { return tong.ApplyDelRecruitInfo(); }, "fd03001d"},
        {"1234", [&] { return tong.ApplyFindName("a"); }, "fd23001e61" + std::string(62, '0')},
        {"4", [&] { return tong.ApplyChallenge(9); }, "fd07001f09000000"},
    };
    // Every figure is tried against every request, so a right given to one figure too many fails
    // just like a missing one. Figure 0 also clears the join flag, which means no guild.
    for (uint8_t nFigure = 0; nFigure < enumTONG_FIGURE_NUM; ++nFigure) {
        tong.SetSelfInfo(
            {.m_btJoinFlag = nFigure, .m_btFigure = nFigure, .m_btCamp = camp_evil, .m_szTongName = "Tre"});
        for (const auto& [figures, request, bytes] : cases) {
            const bool bAllowed = figures.find(static_cast<char>('0' + nFigure)) != std::string_view::npos;
            EXPECT_EQ(request(), bAllowed) << int{nFigure} << ' ' << bytes;
            // A refused request must return false and also send nothing.
            EXPECT_EQ(Sent(), bAllowed ? bytes : "");
        }
    }

    // An empty record stands for leaving the guild: the name goes and the camp turns from evil
    // back to free.
    tong.SetSelfInfo({});
    EXPECT_EQ(Hero().m_Camp, camp_free);
    EXPECT_EQ(tong.GetTongName(), "");
}
