/*
 * Fills a 5 by 6 item grid and checks what it finds, refuses and gives back, then tries money
 * changes against the limits 0 and 2'000'000'000. The steps on the grid build on one another, so
 * their order matters.
 */
#include "core/item/KInventory.h"

#include <gtest/gtest.h>

TEST(Inventory, AnItemFillsItsRectangleAndIsFoundAtItsCorner)
{
    KInventory room;
    EXPECT_FALSE(room.PlaceItem(0, 0, 1, 1, 1));
    room.Init(5, 6);
    ASSERT_TRUE(room.PlaceItem(3, 0, 7, 2, 2));
    ASSERT_TRUE(room.PlaceItem(0, 1, 8, 1, 3));
    ASSERT_TRUE(room.PlaceItem(0, 5, 9, 5, 1));

    EXPECT_EQ(room.FindItem(3, 0), 7);
    EXPECT_EQ(room.FindItem(4, 1), -1);
    EXPECT_EQ(room.FindItem(1, 2), 0);
    EXPECT_EQ(room.FindItem(5, 0), -1);
    EXPECT_EQ(room.GetItems(), (std::vector<RoomItem>{{7, 3, 0}, {8, 0, 1}, {9, 0, 5}}));
    EXPECT_EQ(room.FindRoom(1, 2), (tagPOINT{1, 0}));
    EXPECT_EQ(room.FindRoomByRows(3, 2), (tagPOINT{1, 2}));

    EXPECT_FALSE(room.PlaceItem(4, 2, 1, 2, 1));
    EXPECT_FALSE(room.PlaceItem(2, 1, 1, 2, 1));
    // Column and width together exceed the range of int; a plain sum would wrap and could seem to
    // fit.
    EXPECT_FALSE(room.PlaceItem(INT32_MAX, 0, 1, INT32_MAX, 1));
    EXPECT_FALSE(room.PickUpItem(8, 3, 0, 2, 2));
    // The refused calls took no cells: 30 less 4, 3 and 5 leaves 18.
    EXPECT_EQ(room.CalcFreeCellCount(), 18);
    EXPECT_TRUE(room.PickUpItem(7, 3, 0, 2, 2));
    EXPECT_EQ(room.CalcFreeCellCount(), 22);
}

TEST(Inventory, MoneyStaysInRange)
{
    // A gain beyond the limit is cut to it and still accepted, while a gain at the limit or a cost
    // above the balance is refused whole.
    const struct {
        int before, change;
        bool accepted;
        int after;
    } cases[] = {{1'999'999'800, 500, true, 2'000'000'000},
                 {1'999'999'800, INT32_MAX, true, 2'000'000'000},
                 {2'000'000'000, 1, false, 2'000'000'000},
                 {200, -300, false, 200},
                 {200, -200, true, 0}};
    for (const auto& c : cases) {
        KInventory room;
        room.SetMoney(c.before);
        EXPECT_EQ(room.AddMoney(c.change), c.accepted);
        EXPECT_EQ(room.GetMoney(), c.after);
    }
}
