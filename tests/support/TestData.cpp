/*
 * Loads test files and converts between bytes, hex text and numbers. A table is tab-separated text
 * whose first line names the columns, and each later line becomes a row keyed by those names.
 */
#include "tests/support/TestData.h"

#include "host/device/FileUtils.h"
#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> SplitAt(char separator, std::string_view text)
{
    std::vector<std::string> fields;
    std::istringstream stream{std::string(text)};
    // getline yields no field after a final separator, so "a\tb\t" gives two fields, and a file's
    // closing newline adds no empty row.
    for (std::string field; std::getline(stream, field, separator);)
        fields.push_back(field);
    return fields;
}

} // namespace

Bytes ReadTestData(std::string_view name)
{
    auto bytes = host::ReadFile(TestDataPath(name));
    if (!bytes)
        throw std::runtime_error(fmt::format("no test data named {}", name));
    return *bytes;
}

std::vector<TestRow> ReadTestTable(std::string_view name)
{
    const auto lines = SplitAt('\n', AsText(ReadTestData(name)));
    // An empty file has no first line, and at() then throws.
    const auto columns = SplitAt('\t', lines.at(0));
    std::vector<TestRow> rows;
    for (const std::string& line : std::span(lines).subspan(1)) {
        auto cells = SplitAt('\t', line);
        // Brings back empty cells lost at the end of a line, so that every column has an entry;
        // cells beyond the header are dropped.
        cells.resize(columns.size());
        TestRow& row = rows.emplace_back();
        for (size_t i = 0; i < columns.size(); ++i)
            row[columns[i]] = cells[i];
    }
    return rows;
}

Bytes FromHex(std::string_view hex)
{
    std::string digits(hex);
    std::erase(digits, ' ');
    Bytes bytes;
    // Takes whole pairs only: "7a 01" becomes 7a and 01, and a lone last digit is left out.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(ByteSpan bytes)
{
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Sha256Hex(ByteSpan bytes)
{
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    return ToHex(digest);
}

int64_t ToNumber(const std::string& text)
{
    // "0x1f" gives 31, while "010" is read as decimal 10, not as octal.
    return std::stoll(text, nullptr, text.starts_with("0x") ? 16 : 10);
}

Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}
