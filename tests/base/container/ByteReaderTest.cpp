/*
 * Checks that reads past the end of a byte sequence fail without moving the reader, and that
 * fixed-size text fields are cut and padded with zeros.
 */
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(ByteReader, AReadThatDoesNotFitConsumesNothing)
{
    const Bytes bytes = {1, 0x34, 0x12, 'a', 0, 'b'};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.Read<uint8_t>(), 1);
    EXPECT_EQ(reader.Read<uint16_t>(), 0x1234);

    // Three bytes are left, one too few. The texts read further down show that none of these
    // failures moved the position.
    EXPECT_FALSE(reader.Read<uint32_t>());
    EXPECT_FALSE(reader.ReadBytes(static_cast<uint64_t>(-1)));
    // 2^62 elements of 4 bytes make 2^64, which wraps to 0 in 64 bits, so a plain product would
    // seem to fit.
    EXPECT_FALSE(reader.ReadArray<uint32_t>(uint64_t{1} << 62));
    EXPECT_FALSE(reader.Slice(static_cast<uint64_t>(-1), 2));
    // Reading from a copy leaves the original in place; the bytes 61 00 62 gain a zero on top.
    EXPECT_EQ(ByteReader(reader).ReadPadded<uint32_t>(), 0x00620061u);

    EXPECT_EQ(reader.ReadTerminatedText(), "a");
    // The last text has no zero behind it and ends with the data.
    EXPECT_EQ(reader.ReadTerminatedText(), "b");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(FixedField, NamesAreCutTerminatedAndLeaveNoOldBytes)
{
    char field[4] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(FieldText(field), "wxyz");
    SetField(field, "longer");
    EXPECT_EQ(std::string_view(field, 4), "lon\0"sv);
    SetField(field, "a");
    EXPECT_EQ(std::string_view(field, 4), "a\0\0\0"sv);
    EXPECT_EQ(AsText(ByteWriter().WriteField("longer", 3).WriteField("a", 3).View()), "lo\0a\0\0"sv);
}
