/// Reading the files of tests/data/. A missing file or column throws, which fails the test.
#pragma once

#include "base/container/ByteReader.h"

#include <map>
#include <string>

Bytes ReadTestData(std::string_view name);

/// A row of a tab-separated file, by the column names of its first line.
using TestRow = std::map<std::string, std::string>;
std::vector<TestRow> ReadTestTable(std::string_view name);

/// Spaces are skipped; "-" stands for no bytes.
Bytes FromHex(std::string_view hex);
std::string ToHex(ByteSpan bytes);
std::string Sha256Hex(ByteSpan bytes);
/// Decimal, or hexadecimal after "0x".
int64_t ToNumber(const std::string& text);

/// The four bytes of a 32-bit value, lowest first, as the wire has them.
Bytes Le32(uint32_t value);
/// The parts one after another.
template <class... Parts>
Bytes Join(Parts&&... parts)
{
    Bytes whole;
    (whole.insert(whole.end(), std::begin(parts), std::end(parts)), ...);
    return whole;
}
