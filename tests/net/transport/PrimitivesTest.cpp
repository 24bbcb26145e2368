#include "net/transport/Event.h"
#include "net/transport/FrameCoder.h"
#include "net/transport/SocketClient.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Event, OnlyAnAutoResetEventIsConsumedByAWait)
{
    for (const bool bManual : {true, false}) {
        CEvent event(bManual, false);
        EXPECT_FALSE(event.Set()) << "not created yet";
        ASSERT_TRUE(event.CreateEvent());
        EXPECT_FALSE(event.Wait(0));
        const std::jthread setter([&] { event.Set(); });
        EXPECT_TRUE(event.Wait());
        EXPECT_EQ(event.Wait(0), bManual);
    }
}

TEST(Thread, RunsAgainOnlyAfterItWasForgottenAndSurvivesAnException)
{
    struct Thrower : CThread {
        int nRuns = 0;
        int Run() override { throw ++nRuns; }
    } thread;
    thread.JoinThread();
    thread.Start();
    thread.Wait();
    thread.Start();
    thread.JoinThread();
    EXPECT_EQ(thread.nRuns, 1);
    thread.Start();
    thread.JoinThread();
    EXPECT_EQ(thread.nRuns, 2);
}

TEST(IOBuffer, AppendsAllOrNothingSplitsAndIsRecycledEmpty)
{
    CIOBuffer::Allocator pool(6, 1);
    CIOBuffer::Ptr pBuffer = pool.Allocate();
    const std::array<uint8_t, 5> bytes = {1, 2, 3, 4, 5};
    EXPECT_TRUE(pBuffer->AddData(bytes));
    EXPECT_FALSE(pBuffer->AddData(bytes));
    CIOBuffer::Ptr pFront = pBuffer->SplitBuffer(3);
    EXPECT_THAT(pFront->Used(), ElementsAre(1, 2, 3));
    EXPECT_THAT(pBuffer->Used(), ElementsAre(4, 5));

    const CIOBuffer* pKept = pBuffer.get();
    pBuffer.reset();
    pFront.reset();
    pBuffer = pool.Allocate();
    EXPECT_EQ(pBuffer.get(), pKept);
    EXPECT_TRUE(pBuffer->Used().empty());
}

TEST(FrameCoder, XorsEachByteWithItsKeyByteAndStepsTheKeyOnce)
{
    // Zeros show the mask itself: the key's bytes, lowest first, over and over, whatever the length.
    for (const size_t length : {size_t{0}, size_t{3}, size_t{4}, size_t{8}, size_t{15}, size_t{39}}) {
        std::vector<uint8_t> payload(length, 0);
        uint32_t key = 0x11223344;
        DQF_DecodeEncode(payload, key);
        EXPECT_EQ(key, 0x5E5B95ADu) << length;
        for (size_t i = 0; i < length; ++i)
            ASSERT_EQ(payload[i], (std::array<uint8_t, 4>{0x44, 0x33, 0x22, 0x11}[i % 4])) << length << " at " << i;
    }
}

TEST(IOBuffer, ReorderQueueHoldsABufferBackUntilItsTurn)
{
    CIOBuffer::Allocator pool(1, 0);
    CCriticalSection lock;
    CIOBuffer::InOrderBufferList queue(lock);
    CIOBuffer::Ptr pSecond = pool.Allocate();
    pSecond->SetSequenceNumber(1);
    EXPECT_FALSE(queue.GetNext(std::move(pSecond)));
    EXPECT_TRUE(queue.GetNext(pool.Allocate()));
    EXPECT_TRUE(queue.ProcessAndGetNext());
    EXPECT_FALSE(queue.GetNext());
}

TEST(ReadErrorWindow, ClosesAtTheThirdErrorWithinThreeSeconds)
{
    const std::chrono::steady_clock::time_point start;
    ReadErrorWindow errors;
    EXPECT_FALSE(errors.Count(start));
    EXPECT_FALSE(errors.Count(start + 1s));
    EXPECT_FALSE(errors.Count(start + 3001ms));
    EXPECT_FALSE(errors.Count(start + 4s));
    EXPECT_TRUE(errors.Count(start + 6001ms));
}
