/// Arithmetic for attribute values, which come from the server and from tables and may be anything. Any thread.
#pragma once

#include <concepts>
#include <cstdint>

/// Adds at the width of the field, so that adding the negated amount always restores it.
template <std::integral Field>
constexpr void AddWrapping(Field& field, int64_t amount)
{
    field = static_cast<Field>(static_cast<uint64_t>(field) + static_cast<uint64_t>(amount));
}

/// value * numerator / denominator, truncated; 0 for a denominator of 0.
constexpr int ScaleBy(int value, int numerator, int denominator)
{
    return denominator == 0 ? 0 : static_cast<int>(int64_t{value} * numerator / denominator);
}
