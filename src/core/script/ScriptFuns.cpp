/*
 * Gives scripts their helpers for packing small numbers into one value, by bits or by decimal
 * digits, and for including files, hashing file names and converting numbers. Each function reads
 * its arguments from the Lua stack, from index 1, and returns how many results it pushed. None
 * keeps state between calls. The table at the end ties the functions to the names that scripts
 * call, so a name changed there breaks the scripts that use it.
 */
#include "core/script/ScriptFuns.h"

#include "base/container/ByteReader.h"
#include "base/file/IFile.h"
#include "base/file/KFilePath.h"

namespace {

int Answer(lua_State* L, double number)
{
    Lua_PushNumber(L, number);
    return 1;
}

// ---- Bits, bytes and words, counted from 1 at the most significant end

template <int Width>
struct BitField {
    static constexpr uint32_t kMask = (1u << Width) - 1;

    static std::optional<int> Shift(int nPosition)
    {
        // For bytes, position 1 shifts by 24 and position 4 by 0; 0 and 5 have no shift.
        return nPosition >= 1 && nPosition <= 32 / Width ? std::optional(32 - nPosition * Width) : std::nullopt;
    }

    static int Get(lua_State* L)
    {
        const auto shift = Shift(Lua_ValueToInt(L, 2));
        // The unsigned cast makes the shift bring in zeros for negative values. Byte 2 of
        // 0x12345678 is 0x1234 & 0xFF = 0x34.
        return Answer(L, shift ? static_cast<uint32_t>(Lua_ValueToInt(L, 1)) >> *shift & kMask : 0);
    }

    static int Set(lua_State* L)
    {
        auto value = static_cast<uint32_t>(Lua_ValueToInt(L, 1));
        const auto given = static_cast<uint32_t>(Lua_ValueToInt(L, 3));
        // Any nonzero number sets a single bit, even 2, whose lowest bit is 0. Wider fields keep
        // the low bits: 0x1FF becomes 0xFF in a byte.
        const uint32_t field = Width == 1 ? given != 0 : given & kMask;
        if (const auto shift = Shift(Lua_ValueToInt(L, 2)))
            value = (value & ~(kMask << *shift)) | field << *shift;
        // A position out of range returns the value unchanged. A result with the top bit set
        // reaches the script as a negative number.
        return Answer(L, static_cast<int32_t>(value));
    }
};

// ---- Cells of the nine lowest decimal digits, counted likewise

constexpr int kCellDigits = 9;
// Up to here, filling all nine low digits with nines still fits an int; from 2'000'000'000 on, it
// could overflow.
constexpr int kLargestSettable = 1'999'999'999;

constexpr int PowerOfTen(int nExponent)
{
    return nExponent == 0 ? 1 : 10 * PowerOfTen(nExponent - 1);
}

template <int Width>
struct DecimalCell {
    static constexpr int kRange = PowerOfTen(Width);
    /// Where two cells do not fit side by side, the second one overlaps the first.
    static constexpr int kCount = std::max(kCellDigits / Width, 2);

    /// What the cell's last digit is worth; 0 for no cell.
    static int Unit(int nPosition)
    {
        // With width 4 the cells are worth 100000 and 10, so the ones digit is in no cell. With
        // width 5 they are worth 10000 and 1, and share one digit.
        return nPosition >= 1 && nPosition <= kCount ? PowerOfTen(std::max(kCellDigits - nPosition * Width, 0)) : 0;
    }

    static int Get(lua_State* L)
    {
        const int nValue = Lua_ValueToInt(L, 1);
        const int nUnit = Unit(Lua_ValueToInt(L, 2));
        // The unit is tested before it divides. Cell 2 of width 3 in 123456789 is 123456 % 1000 =
        // 456.
        return Answer(L, nValue >= 0 && nUnit != 0 ? nValue / nUnit % kRange : 0);
    }

    static int Set(lua_State* L)
    {
        const int nValue = Lua_ValueToInt(L, 1);
        const int nUnit = Unit(Lua_ValueToInt(L, 2));
        if (nValue < 0 || nValue > kLargestSettable || nUnit == 0)
            return Answer(L, nValue);
        // Adding the difference between the new and the old cell leaves the other digits alone:
        // putting 7 into cell 2 of width 3 turns 123456789 into 123456789 + (7 - 456) * 1000 =
        // 123007789. The remainder is taken before abs, which has no result for the smallest int.
        return Answer(L, nValue + (std::abs(Lua_ValueToInt(L, 3) % kRange) - nValue / nUnit % kRange) * nUnit);
    }
};

// ---- The rest

int LuaIncludeFile(lua_State* L)
{
    if (lua_gettop(L) < 1 || !lua_isstring(L, 1))
        return 0;
    const std::string_view name = Lua_ValueToString(L, 1);
    // Runs in the caller's Lua state. A file that cannot be read is skipped without telling the
    // script.
    if (const auto source = g_ReadFile(name))
        Lua_DoString(L, AsText(*source), name);
    return 0;
}

int LuaFileName2Id(lua_State* L)
{
    return Answer(L, static_cast<int32_t>(g_FileName2Id(Lua_ValueToString(L, 1))));
}

int LuaNumber2u(lua_State* L)
{
    const double number = Lua_ValueToNumber(L, 1);
    // Negative numbers and NaN fail the comparison and give 0; 3.9 gives 3, and anything larger
    // than 32 bits gives 4294967295.
    return Answer(L, number > 0 ? std::trunc(std::min<double>(number, UINT32_MAX)) : 0);
}

int LuaNumber2d(lua_State* L)
{
    return Answer(L, Lua_ValueToInt(L, 1));
}

/// Accepted, and shown nowhere.
int LuaMessage(lua_State*)
{
    return 0;
}

constexpr TLua_Funcs kFunctions[] = {
    {"GetBit", BitField<1>::Get},      {"GetByte", BitField<8>::Get},     {"SetBit", BitField<1>::Set},
    {"SetByte", BitField<8>::Set},     {"SetWord", BitField<16>::Set},    {"GetWord", BitField<16>::Get},
    {"Set1Cell", DecimalCell<1>::Set}, {"Set2Cell", DecimalCell<2>::Set}, {"Set3Cell", DecimalCell<3>::Set},
    {"Set4Cell", DecimalCell<4>::Set}, {"Set5Cell", DecimalCell<5>::Set}, {"Set6Cell", DecimalCell<6>::Set},
    {"Get1Cell", DecimalCell<1>::Get}, {"Get2Cell", DecimalCell<2>::Get}, {"Get3Cell", DecimalCell<3>::Get},
    {"Get4Cell", DecimalCell<4>::Get}, {"Get5Cell", DecimalCell<5>::Get}, {"Get6Cell", DecimalCell<6>::Get},
    {"Include", LuaIncludeFile},       {"FileName2Id", LuaFileName2Id},   {"Number2u", LuaNumber2u},
    {"Number2d", LuaNumber2d},         {"Message", LuaMessage},
};

} // namespace

constinit const std::span<const TLua_Funcs> GameScriptFuns = kFunctions;
