/*
 * Checks an array that holds back the construction of its elements until one of them is used.
 * Counted keeps global tallies of constructions and destructions, which tests set back with Reset
 * or compare with an earlier reading. Preparations passed to WhenMade either wait for that first
 * use or run at once if the elements exist.
 */
#include "base/container/LateArray.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

int s_nMade = 0;
int s_nDestroyed = 0;

struct Counted {
    Counted() { ++s_nMade; }
    ~Counted() { ++s_nDestroyed; }

    int nValue = 7; ///< a default that is not zero
    int nLeft;      ///< left to the zeros below it, as in a plain array with static storage
};

// Gives the elements 0, 10, 20 and so on, so a test can see whether this preparation ran.
void Number(std::span<Counted> elements)
{
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i].nValue = static_cast<int>(i) * 10;
}

void Reset()
{
    s_nMade = s_nDestroyed = 0;
}

} // namespace

TEST(LateArray, ElementsAreMadeTogetherAtTheFirstUseAndDestroyedWithTheArray)
{
    Reset();
    {
        LateArray<Counted, 5> array;
        EXPECT_FALSE(array.IsMade());
        EXPECT_EQ(s_nMade, 0);

        // Touching one element makes all five.
        EXPECT_EQ(array[3].nValue, 7);
        EXPECT_EQ(array[3].nLeft, 0);
        EXPECT_TRUE(array.IsMade());
        EXPECT_EQ(s_nMade, 5);

        int nVisited = 0;
        for (const Counted& element : array)
            nVisited += element.nValue == 7;
        EXPECT_EQ(nVisited, 5);
        EXPECT_EQ(std::size(array), 5u);
        EXPECT_EQ(&array[4] - array.data(), 4);
        EXPECT_EQ(s_nMade, 5);
    }
    EXPECT_EQ(s_nDestroyed, 5);

    Reset();
    {
        // An array that is never used must neither construct nor destroy anything.
        LateArray<Counted, 5> unused;
    }
    EXPECT_EQ(s_nMade + s_nDestroyed, 0);
}

TEST(LateArray, ElementsGoLastToFirstAsAPlainArraysDo)
{
    // Static, because the destructor of a local struct cannot reach an automatic variable of the
    // function around it.
    static std::vector<int> s_Order;
    struct Noted {
        int nIndex = -1;
        ~Noted() { s_Order.push_back(nIndex); }
    };
    {
        LateArray<Noted, 3> array;
        for (int i = 0; i < 3; ++i)
            array[static_cast<size_t>(i)].nIndex = i;
    }
    EXPECT_EQ(s_Order, (std::vector<int>{2, 1, 0}));
}

TEST(LateArray, APreparationWaitsForTheElementsOrRunsAtOnce)
{
    LateArray<Counted, 4> late;
    late.WhenMade(Number);
    EXPECT_FALSE(late.IsMade());
    // The first access makes the elements and then runs Number, so element 2 holds 2 * 10.
    EXPECT_EQ(late[2].nValue, 20);
    EXPECT_EQ(late[3].nValue, 30);

    // Once made, the elements keep what was done to them, and a preparation finds them as they are.
    late[1].nValue = 5;
    // The elements exist, so this runs at once: 5 + 1 = 6. Element 2 staying at 20 shows that
    // nothing was rebuilt.
    late.WhenMade([](std::span<Counted> elements) { elements[1].nValue += 1; });
    EXPECT_EQ(late[1].nValue, 6);
    EXPECT_EQ(late[2].nValue, 20);

    LateArray<Counted, 3> replaced;
    replaced.WhenMade(Number);
    // A second waiting preparation replaces the first: element 1 keeps its default 7 instead of
    // getting 10.
    replaced.WhenMade([](std::span<Counted> elements) { elements[0].nValue = -1; });
    EXPECT_EQ(replaced[0].nValue, -1);
    EXPECT_EQ(replaced[1].nValue, 7);
}

namespace {
// constinit makes the build fail if this would need code to run before main.
constinit LateArray<Counted, 2> s_Global;
} // namespace

TEST(LateArray, AGlobalIsMadeAtItsFirstUseNotBeforeMain)
{
    // Earlier tests share the counter, so the difference is what counts. No other code may touch
    // s_Global before this test.
    const int nBefore = s_nMade;
    EXPECT_FALSE(s_Global.IsMade());
    EXPECT_EQ(s_Global[1].nValue, 7);
    EXPECT_EQ(s_nMade, nBefore + 2);
}
