/*
 * Exercises the index list, linked lists, cache, message queue and recycling pool, mostly by
 * provoking the edge cases of insertion and removal. Two helpers make the inner state visible: one
 * walks an index list and cross-checks its ends, the other is a cache that logs loads and frees.
 * The message queue and the pool are shared by the whole program, so their tests empty them.
 */
#include "base/container/KCache.h"
#include "base/container/KLinkArray.h"
#include "base/container/KLinkStruct.h"
#include "base/container/KMessage.h"
#include "base/container/KRecycleBin.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

struct Pooled final : KRecycleBin<Pooled> {
    int value = 0;
};

// Slot 0 is the anchor: its successor is the first entry, its predecessor the last, and a walk
// ends on coming back to 0.
std::vector<int> Walk(const KLinkArray& list)
{
    std::vector<int> indices;
    for (int index = list.GetNext(0); index != 0; index = list.GetNext(index))
        indices.push_back(index);
    EXPECT_EQ(list.GetCount(), std::ssize(indices));
    EXPECT_EQ(list.GetPrev(0), indices.empty() ? 0 : indices.back());
    return indices;
}

struct RecordingCache : KCache {
    bool LoadNode(KCacheNode& node) override
    {
        log += '+' + node.GetName();
        return true;
    }
    void FreeNode(KCacheNode& node) override { log += '-' + node.GetName(); }

    std::string log;
};

} // namespace

TEST(LinkArray, TheSlotReleasedLastIsTakenFirst)
{
    KLinkArray list;
    // Five slots give four entries, as slot 0 is the anchor.
    list.InitFull(5);
    EXPECT_THAT(Walk(list), ElementsAre(1, 2, 3, 4));
    // The second 4 and the indices 0, 5 and -1 must change nothing, which leaves 2 and 3.
    for (const int index : {1, 4, 4, 0, 5, -1})
        list.Remove(index);
    // Each insertion goes to the front: 1 gives 1, 2, 3, then 4 gives 4, 1, 2, 3. Entries already
    // in the list stay where they are.
    for (const int index : {1, 4, 4, 3, 0, 5, -1})
        list.Insert(index);
    EXPECT_THAT(Walk(list), ElementsAre(4, 1, 2, 3));
    for (const int index : {2, 3, 4, 1})
        list.Remove(index);
    EXPECT_THAT(Walk(list), ElementsAre());
}

TEST(List, NodesAndListsMayGoInEitherOrder)
{
    KNode survivor;
    {
        KList list;
        auto doomed = std::make_unique<KNode>();
        list.AddTail(&survivor);
        list.AddHead(doomed.get());
        EXPECT_EQ(list.GetHead()->GetNext(), &survivor);
        EXPECT_EQ(survivor.GetNext(), nullptr);
        // A node that is destroyed takes itself out of its list.
        doomed.reset();
        // Adding a node that is already linked must not count it twice.
        list.AddTail(&survivor);
        EXPECT_EQ(list.GetNodeCount(), 1);
    }
    EXPECT_FALSE(survivor.IsLinked());
}

TEST(LinkStruct, RemovingMovesTheCursorOnOrAtTheEndBack)
{
    KLinkStruct<int> list;
    for (const int item : {1, 2, 3})
        list.AddItem(item);
    EXPECT_EQ(list.GetItem(3), nullptr);
    // The failed lookup of position 3 leaves no current item to remove.
    EXPECT_FALSE(list.RemoveItem());
    EXPECT_EQ(*list.GetItem(1), 2);
    // Removing 2 moves the cursor on to 3; removing 3, the last, moves it back to 1.
    for (const int current : {3, 1}) {
        EXPECT_TRUE(list.RemoveItem());
        EXPECT_EQ(*list.GetCurrentItem(), current);
    }
    EXPECT_TRUE(list.RemoveItem());
    EXPECT_FALSE(list.RemoveItem());
}

TEST(Cache, GrowsWhileItsNodesAreMarkedAndThenReusesTheOldest)
{
    RecordingCache cache;
    cache.Init(2);
    KCacheNode* a = cache.GetNode("a");
    KCacheNode* b = cache.GetNode("b", a);
    EXPECT_EQ(cache.GetNode("a", a), a);
    // Names differ by case, so this is a third node, one more than the size given to Init.
    cache.GetNode("A");
    EXPECT_EQ(cache.log, "+a+b+A");

    cache.Prepare();
    // Prepare has lifted the marks, and b is the oldest because a was asked for again after it.
    EXPECT_EQ(cache.GetNode("c"), b);
    cache.ClearNode("a");
    cache.Release();
    EXPECT_EQ(cache.log, "+a+b+A-b+c-a-c-A");

    const std::string longName(100, 'x');
    EXPECT_EQ(cache.GetNode(longName), cache.GetNode(longName));
}

TEST(MessageQueue, HoldsAHundredAndDeliversTheNewestFirst)
{
    for (int type = 1; type <= 101; ++type)
        g_SendMessage(type);
    KMessage message;
    EXPECT_TRUE(g_GetMessage(message));
    // Message 101 found the queue full and was dropped, so 100 is the newest.
    EXPECT_EQ(message.nType, 100);
    g_ClearMessage();
    EXPECT_FALSE(g_PeekMessage(message));
    // A peek that finds nothing still resets the message.
    EXPECT_EQ(message.nType, 0);
}

TEST(RecycleBin, KeepsTheFirstFourReleasedObjectsInOrder)
{
    // Whatever an earlier object left in the pool is taken out first.
    std::vector<std::unique_ptr<Pooled>> drained(4);
    for (auto& object : drained)
        object = std::make_unique<Pooled>();

    std::vector<std::unique_ptr<Pooled>> objects(5);
    std::vector<void*> released;
    for (auto& object : objects) {
        object = std::make_unique<Pooled>();
        released.push_back(object.get());
    }
    for (auto& object : objects)
        object.reset();

    // Four of the five released objects fit in the pool and come back in the order of their
    // release; the fifth is not looked at.
    for (size_t i = 0; i < 4; ++i) {
        objects[i] = std::make_unique<Pooled>();
        EXPECT_EQ(objects[i].get(), released[i]) << i;
    }
}
