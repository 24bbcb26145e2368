/// Names in the fixed-size fields of records, which need not end in a zero when they come from outside.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

/// The field's text: up to its first zero, or all of it.
constexpr std::string_view FieldText(std::span<const char> field)
{
    const std::string_view whole(field.data(), field.size());
    return whole.substr(0, whole.find('\0'));
}

/// Copies the text, cut so that a zero always follows it, and clears the rest of the field: no old bytes reach a file
/// or the wire. Answers the length that was stored.
constexpr size_t SetField(std::span<char> field, std::string_view text)
{
    if (field.empty())
        return 0;
    const size_t length = std::min(text.size(), field.size() - 1);
    std::char_traits<char>::move(field.data(), text.data(), length);
    std::ranges::fill(field.subspan(length), '\0');
    return length;
}
