/*
 * Expands a printf-style format against a list of typed values, piece by piece from the left. Each
 * round of FormatArguments takes "%%", a run of plain text or one conversion off the front;
 * ParseConversion splits a conversion into its parts, and Print chooses a printer by the type that
 * the argument holds. Numbers go to {fmt} with a format rebuilt from the parsed parts, while texts
 * are cut and padded here. A piece that cannot be printed is copied as it was written.
 */
#include "base/text/Format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <optional>

namespace {

// Bounds widths and precisions alike: "%999999d" pads to 512 bytes. The clamp after each digit
// also keeps the sum in TakeWidth from overflowing.
constexpr int kMaxFieldWidth = 512;

// One piece of the format. The type '\0' marks plain text, which takes no argument.
struct Conversion {
    std::string_view source; ///< as written, from the '%' on
    std::string_view flags;
    int width = 0;
    // -1 means that no precision was given; "%.f" and "%.0f" both give 0.
    int precision = -1;
    char type = '\0';

    // The type '\0' matches nothing, since a view of a literal ends before its terminator.
    bool IsOneOf(std::string_view types) const { return types.find(type) != std::string_view::npos; }
};

std::string_view TakeAnyOf(std::string_view& text, std::string_view characters)
{
    const std::string_view taken = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

int TakeWidth(std::string_view& text)
{
    int width = 0;
    for (const char digit : TakeAnyOf(text, "0123456789"))
        width = std::min(width * 10 + (digit - '0'), kMaxFieldWidth);
    return width;
}

/// `text` starts with a '%'. When no known conversion follows, the result is that sign alone, without a type.
Conversion ParseConversion(std::string_view text)
{
    Conversion conversion;
    std::string_view rest = text.substr(1);
    conversion.flags = TakeAnyOf(rest, "-+ #0");
    conversion.width = TakeWidth(rest);
    if (TakePrefix(rest, "."))
        conversion.precision = TakeWidth(rest);
    // The modifier can be skipped because the argument itself knows its size; it stays part of
    // `source`.
    if (!TakePrefix(rest, "I64"))
        TakeAnyOf(rest, "hlz");
    conversion.type = rest.empty() ? '\0' : rest.front();
    if (!conversion.IsOneOf("diuoxXcsfeEgG"))
        return {.source = text.substr(0, 1)};
    // The 1 is for the type letter: in "%5dab", 5 bytes less the 3 of "dab" plus 1 gives "%5d".
    conversion.source = text.substr(0, text.size() - rest.size() + 1);
    return conversion;
}

/// Each flag once, as printf reads a repeated one: {fmt} would take a run of zeros for a number, and throw.
std::string Flags(std::string_view flags)
{
    std::string once;
    for (const char flag : std::string_view("-+ #0")) {
        if (flags.find(flag) != std::string_view::npos)
            once += flag;
    }
    return once;
}

// Builds a fresh format without the length modifier, so "%05lld" reaches {fmt} as "%05d".
template <typename T>
std::string PrintNumber(const Conversion& conversion, T number)
{
    std::string format = '%' + Flags(conversion.flags);
    if (conversion.width > 0)
        format += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        format += fmt::format(".{}", conversion.precision);
    return fmt::sprintf(format + conversion.type, number);
}

/// Padded here, by bytes: {fmt} would measure the text as UTF-8.
std::string PrintText(const Conversion& conversion, std::string_view text)
{
    std::string result(conversion.precision >= 0 ? text.substr(0, conversion.precision) : text);
    // Taking the larger size first keeps the unsigned subtraction from wrapping when the text is
    // wider than the field.
    const size_t padding = std::max<size_t>(conversion.width, result.size()) - result.size();
    const bool alignLeft = conversion.flags.find('-') != std::string_view::npos;
    return result.insert(alignLeft ? result.size() : 0, padding, ' ');
}

// Gives nothing when the conversion does not suit T; the caller then shows the conversion's
// source.
template <typename T>
std::optional<std::string> Print(const Conversion& conversion, T value)
{
    if constexpr (std::is_same_v<T, std::string_view>) {
        if (conversion.type == 's')
            return PrintText(conversion, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (conversion.IsOneOf("feEgG"))
            return PrintNumber(conversion, value);
    } else {
        if (conversion.type == 'c')
            return PrintText(conversion, std::string(1, static_cast<char>(value)));
        if (conversion.IsOneOf("diuoxX"))
            return PrintNumber(conversion, value);
    }
    return std::nullopt;
}

} // namespace

std::string FormatArguments(size_t maxLength, std::string_view format, std::span<const FormatArgument> arguments)
{
    std::string result;
    while (!format.empty() && result.size() < maxLength) {
        if (TakePrefix(format, "%%")) {
            result += '%';
            continue;
        }
        // An empty `plain` means that a '%' comes next. Either way `source` has at least one byte,
        // so the loop always advances.
        const std::string_view plain = format.substr(0, format.find('%'));
        const Conversion conversion = plain.empty() ? ParseConversion(format) : Conversion{.source = plain};
        format.remove_prefix(conversion.source.size());

        std::optional<std::string> printed;
        if (conversion.type != '\0' && !arguments.empty()) {
            printed = std::visit([&](auto value) { return Print(conversion, value); }, arguments.front().value);
            // The argument is used up even when it did not suit, so the later conversions still
            // meet their own.
            arguments = arguments.subspan(1);
        }
        result += printed ? std::string_view(*printed) : conversion.source;
    }
    // The last piece may have run past the limit.
    result.resize(std::min(result.size(), maxLength));
    return result;
}
