#include "net/transport/GameClient.h"

#include "tests/support/LoopbackClient.h"
#include "tests/support/TestData.h"
#include "tests/support/net/RawPeer.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace {

/// Both keys are 0 at first, so the first frame each way travels in the clear.
const Bytes kClearKeyRecord = FromHex("2200 20 00 000000000000 ffffffff ffffffff 00000000000000000000000000000000");

struct Wire {
    Wire()
    {
        EXPECT_TRUE(client.GameServerBeginConnect("127.0.0.1", peer.Port()));
        peer.Accept();
    }

    bool FinishConnect()
    {
        ConnectProgress progress{};
        EXPECT_TRUE(WaitUntil([&] { return (progress = client.GameServerPollConnect()) != ConnectProgress::Running; }));
        return progress == ConnectProgress::Connected && client.Startup();
    }

    bool Greet(ByteSpan record = kClearKeyRecord)
    {
        peer.Write(record);
        return FinishConnect();
    }

    std::string AwaitPayload()
    {
        ByteSpan payload;
        EXPECT_TRUE(WaitUntil([&] { return !(payload = client.GetPackFromServer()).empty(); }));
        return ToHex(payload);
    }

    RawPeer peer;
    CGameClient client{CGameClient::GAME_SERVER_SOCKET};
};

} // namespace

TEST(GameClient, KeyRecordsAndFramesMatchTheRecordedBytes)
{
    const std::vector<TestRow> frames = ReadTestTable("net/frames.tsv");
    for (const TestRow& key : ReadTestTable("net/keys.tsv")) {
        SCOPED_TRACE(key.at("record"));
        Wire wire;
        ASSERT_EQ(wire.Greet(FromHex(key.at("record_hex"))), key.at("accepted") == "1");
        EXPECT_EQ(wire.client.IsUp(), key.at("accepted") == "1");
        EXPECT_EQ(wire.client.GameServerPollConnect(), ConnectProgress::Failed) << "a result is reported once";
        for (const TestRow& frame : frames) {
            if (frame.at("record") != key.at("record"))
                continue;
            const Bytes coded = FromHex(frame.at("frame_hex"));
            if (frame.at("direction") == "s2c") {
                wire.peer.Write(coded);
                ASSERT_EQ(wire.AwaitPayload(), frame.at("plain_hex"));
            } else {
                Bytes message = FromHex(frame.at("plain_hex"));
                ASSERT_TRUE(wire.client.SendPackToServer(message));
                ASSERT_EQ(wire.peer.Read(coded.size()), coded);
                ASSERT_EQ(message, Bytes(coded.begin() + 2, coded.end())) << "coded in place";
            }
        }
    }
}

TEST(GameClient, ConnectFailsOnSilenceACutRecordOrABadAddress)
{
    Wire silent;
    EXPECT_FALSE(silent.client.BeginStartConnections()) << "one connect at a time";
    EXPECT_FALSE(silent.FinishConnect());
    EXPECT_TRUE(silent.peer.Read(1).empty());

    Wire cut;
    cut.peer.Write(ByteSpan(kClearKeyRecord).first(20));
    cut.peer.HangUp();
    EXPECT_FALSE(cut.FinishConnect());

    EXPECT_FALSE(CGameClient(0).GameServerConnectTo("not an address", cut.peer.Port()));
}

TEST(GameClient, AKeyRecordThatHasBegunMayPauseLongerThanTheFirstWait)
{
    Wire wire;
    wire.peer.Write(ByteSpan(kClearKeyRecord).first(1));
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(wire.Greet(ByteSpan(kClearKeyRecord).subspan(1)));
}

TEST(GameClient, EmptyFramesAndDiscardedBytesDoNotStepTheKey)
{
    Wire wire;
    ASSERT_TRUE(wire.Greet());
    wire.client.ReadCompleted(FromHex("0000 ffff ffff"));
    EXPECT_TRUE(wire.client.GetPackFromServer().empty());
    wire.client.ReadCompleted(FromHex("0200 0200 0500 aa"));
    EXPECT_TRUE(wire.client.GetPackFromServer().empty());
    wire.client.ReadCompleted(FromHex("bbcc"));
    EXPECT_TRUE(wire.client.GetPackFromServer().empty()) << "one frame a call, though it is dropped";
    EXPECT_EQ(ToHex(wire.client.GetPackFromServer()), "aabbcc");
}

TEST(GameClient, AZeroLengthDropsWhatIsHeldAndStopsTheConnectionOnlyWhenTheBufferIsAllButFull)
{
    for (const size_t held : {size_t{6}, CGameClient::RECEIVE_CAPACITY - 2, CGameClient::RECEIVE_CAPACITY - 1}) {
        SCOPED_TRACE(held);
        Wire wire;
        ASSERT_TRUE(wire.Greet());
        Bytes bytes(held, 0xff);
        bytes[0] = bytes[1] = 0;
        wire.client.ReadCompleted(bytes);
        EXPECT_TRUE(wire.client.GetPackFromServer().empty());
        EXPECT_EQ(wire.client.IsUp(), held != CGameClient::RECEIVE_CAPACITY - 1);
        wire.client.ReadCompleted(FromHex("0300 41"));
        EXPECT_EQ(ToHex(wire.client.GetPackFromServer()), "41") << "nothing of the dropped bytes is left";
    }
}

TEST(GameClient, ACutInMidFrameKeepsTheWholeFramesAndStopsTheConnection)
{
    Wire wire;
    ASSERT_TRUE(wire.Greet());
    wire.peer.Write(FromHex("0300 41 0900 0102"));
    wire.peer.HangUp();
    ASSERT_TRUE(WaitUntil([] { return s_uDisconnectTime != 0; }));
    EXPECT_EQ(ToHex(wire.client.GetPackFromServer()), "41");
    EXPECT_TRUE(wire.client.GetPackFromServer().empty());
    Bytes message = {1};
    EXPECT_FALSE(wire.client.SendPackToServer(message));
    EXPECT_EQ(message, Bytes{1});
}

TEST(GameClient, AnOversizedMessageIsRefusedBeforeItIsCoded)
{
    Wire wire;
    ASSERT_TRUE(wire.Greet());
    Bytes message(4095, 7);
    EXPECT_FALSE(wire.client.SendPackToServer(message));
    message.pop_back();
    ASSERT_TRUE(wire.client.SendPackToServer(message));
    EXPECT_EQ(wire.peer.Read(2), FromHex("0010"));
    EXPECT_EQ(wire.peer.Read(4094), Bytes(4094, 7));
}

TEST(GameClient, AStalledWriteClosesTheConnection)
{
    Wire wire;
    ASSERT_TRUE(wire.Greet());
    Bytes message(4094);
    while (wire.client.SendPackToServer(message)) {
    }
    EXPECT_FALSE(wire.client.IsUp());
}

TEST(GameClient, OverflowClosesTheConnectionButHandledFramesMakeRoom)
{
    Wire wire;
    ASSERT_TRUE(wire.Greet());
    Bytes frame(4096);
    frame[1] = 0x10;
    for (size_t held = 0; held < CGameClient::RECEIVE_CAPACITY; held += frame.size())
        wire.client.ReadCompleted(frame);
    EXPECT_EQ(wire.client.GetPackFromServer().size(), 4094u);
    wire.client.ReadCompleted(frame);
    EXPECT_TRUE(wire.client.IsUp());
    wire.client.ReadCompleted(Bytes{1});
    EXPECT_FALSE(wire.client.IsUp());
}
