#include "base/container/ByteWriter.h"
#include "net/training/TrainOffSyncClient.h"
#include "tests/support/TestData.h"
#include "tests/support/net/RawPeer.h"

#include <gtest/gtest.h>

#include <future>

namespace {

TrainOffSync::Verdict Order(uint16_t port, const Bytes& blob, int nTimeoutMs)
{
    return TrainOffSync::Send("localhost", port, std::string(40, 'a'), "Hero", {10, 0, 0, 9}, 0x1234, "D1GEST", blob,
                              nTimeoutMs);
}

} // namespace

TEST(TrainOffSync, SendsTheHeaderAndTheBlobAndReturnsOnlyAKnownVerdict)
{
    const Bytes blob(262144, 0x5A);
    ByteWriter expected;
    expected.WriteText("TFSY").WriteBytes(FromHex("0300 0000")).WriteText(std::string(31, 'a')).WriteZeros(1);
    expected.WriteField("Hero", 32).WriteBytes(FromHex("0a000009 3412 0000")).WriteField("D1GEST", 64);
    const Bytes request = expected.WriteBytes(FromHex("00000400")).WriteBytes(blob).Take();

    RawPeer console;
    for (const auto& [answer, verdict] : {std::pair<uint8_t, int>{1, 1}, {2, 2}, {0, 0}, {3, 0}}) {
        auto order = std::async(std::launch::async, Order, console.Port(), blob, 10000);
        console.Accept();
        EXPECT_TRUE(console.Read(request.size()) == request);
        console.Write({&answer, 1});
        EXPECT_EQ(order.get(), verdict);
    }
}

TEST(TrainOffSync, FailsOnABadBlobOrASilentConsole)
{
    const testbed::Listener console;
    EXPECT_EQ(Order(console.Port(), Bytes(262145), 50), TrainOffSync::FAILED);
    EXPECT_EQ(Order(console.Port(), {}, 50), TrainOffSync::FAILED);
    EXPECT_FALSE(console.Accept().IsOpen());
    EXPECT_EQ(Order(console.Port(), {1}, 50), TrainOffSync::FAILED);
}

TEST(TrainOffSync, KeepsOnlyAValidConsolePort)
{
    TrainOffSync::SetConsolePort(0);
    TrainOffSync::SetConsolePort(70000);
    EXPECT_EQ(TrainOffSync::GetConsolePort(), 18520);
    TrainOffSync::SetConsolePort(65535);
    EXPECT_EQ(TrainOffSync::GetConsolePort(), 65535);
}
