/*
 * Drives the global allocation functions, a chunked stack and a size-class pool directly; the
 * pool's overrun report is read back from the host's list of message boxes.
 */
#include "base/memory/KMemManager.h"
#include "base/memory/KMemStack.h"
#include "host/device/Log.h"

#include <gtest/gtest.h>

TEST(Memory, FreeIgnoresForeignAndFreedPointers)
{
    const auto foreign = std::make_unique<int>(7);
    g_MemFree(foreign.get());
    EXPECT_EQ(*foreign, 7);
    void* block = g_MemAlloc(8);
    g_MemFree(block);
    g_MemFree(block);

    KMemClass buffer;
    buffer.Alloc(4);
    buffer.Fill(0x1234);
    // Asking for the same size again keeps the contents, and Fill(0x1234) has stored only the low
    // byte.
    EXPECT_EQ(buffer.Alloc(4)[3], 0x34);
}

TEST(Memory, TheStackGrowsItsChunksUpToTheirLimit)
{
    KMemStack stack;
    stack.Init(16);
    auto* first = static_cast<char*>(stack.Push(10));
    EXPECT_EQ(stack.Push(6), first + 10);
    // 10 + 6 bytes have filled the first chunk, so counting starts at 1 and each push of 20 needs
    // a chunk of its own.
    size_t chunks = 1;
    while (stack.Push(20))
        ++chunks;
    EXPECT_EQ(chunks, 250u);
    EXPECT_EQ(stack.GetChunkSize(), 20u);
}

TEST(Memory, ThePoolReusesSlotsByClassAndReportsAnOverrun)
{
    KMemManager pool;
    const size_t boxes = host::ShownMessageBoxes().size();
    for (const auto& [size, sameClass] : {std::pair{0, 15}, {16, 31}, {512, 1024}}) {
        void* block = pool.Malloc(size);
        pool.Free(block);
        EXPECT_EQ(pool.Calloc(sameClass), block);
    }
    pool.Free(pool.Calloc(1025));
    EXPECT_EQ(host::ShownMessageBoxes().size(), boxes);

    // memset returns the block, so Free receives it with 21 bytes written where 20 were asked for.
    pool.Free(std::memset(pool.Malloc(20), 0, 21));
    EXPECT_EQ(host::ShownMessageBoxes().back().text, "Memory Corrupted");
}
