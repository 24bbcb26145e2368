/*
 * Checks KTabFile, a table of tab-separated cells. The first line fixes the width, and line
 * breaks, not lines, make up the height, so a last line without a break is out of reach. Cells are
 * then read by number, by heading or by column letters.
 */
#include "base/settings/KTabFile.h"

#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

TEST(TabFile, TheFirstLineSetsTheWidthAndLineBreaksTheHeight)
{
    // "\r\n" counts as one break but a lone "\r" counts too, so the last text has four.
    const std::tuple<const char*, int, int> cases[] = {
        {"", 0, 0}, {"a\tb", 2, 0}, {"a\tb\r\nc\td", 2, 1}, {"a\tb\r\nc\td\r\n", 2, 2}, {"a\n\r\rb\tc\n", 1, 4}};
    for (const auto& [text, width, height] : cases) {
        const auto table = KTabFile::FromText(text);
        EXPECT_EQ(std::pair(table.GetWidth(), table.GetHeight()), std::pair(width, height)) << text;
    }
}

TEST(TabFile, CellsAreReadByNumberNameOrLetters)
{
    ScratchStore store;
    store.Put(R"(\settings\items.txt)",
              "Name\tValue\tWeight\r\nSword\t10\t1.5\textra\r\nShort\r\nSword\t 20x\t\r\nCut\t1");
    const auto table = g_OpenTabFile(R"(\Settings\Items.txt)");
    ASSERT_TRUE(table);

    EXPECT_EQ(table->GetInteger("Sword", "Value"), 10);
    // The search starts at row 3, passes the first Sword and finds the one in row 4.
    EXPECT_EQ(table->GetInteger(table->FindRow("Sword", 3), 2), 20);
    EXPECT_EQ(table->GetFloat(2, KTabFile::Key::Letters("c")), 1.5f);
    EXPECT_EQ(table->GetString(2, 1, "", 3), "Sw");
    // In turn: past the width, a line too short, an empty cell, past the height, and numbers below
    // 1.
    for (const auto& [row, column] : {std::pair{2, 4}, {3, 2}, {4, 3}, {5, 1}, {0, 1}, {1, -1}})
        EXPECT_EQ(table->GetString(row, column, "none"), "none") << row << "," << column;
    EXPECT_EQ(table->FindColumn("value"), -1);
    EXPECT_EQ(KTabFile::Str2Col("AZ"), 52);
    // Str2Col counts from 1 but Col2Str from 0: 25 is "Z" and 26 is "AA".
    EXPECT_EQ(KTabFile::Col2Str(26), "AA");
    std::string cell = "stale";
    EXPECT_TRUE(table->GetValue(1, 2, cell));
    EXPECT_EQ(cell, "1.5");
    // GetValue counts from 0, so this is row 3, column 2, and the missing cell clears the text.
    EXPECT_FALSE(table->GetValue(2, 1, cell));
    EXPECT_EQ(cell, "");

    int value = 0;
    EXPECT_FALSE(table->GetInteger(3, "Value", 7, value));
    EXPECT_FALSE(table->GetInteger(3, KTabFile::Key::Letters("B"), 6, value));
    EXPECT_EQ(value, 6);
    // By plain number a missing cell still answers true and stores the default.
    EXPECT_TRUE(table->GetInteger(3, 2, 8, value));
    EXPECT_FALSE(KTabFile().GetInteger(1, 1, 9, value));
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(g_OpenTabFile(R"(\settings\items.txt)", false, true));
    EXPECT_FALSE(table->Load("missing.txt"));
    EXPECT_EQ(table->GetHeight(), 0);
}
