/// printf for format texts that come from data files or servers. Any thread may call it.
///
/// Each conversion takes the next argument. One that is unknown, has no argument, or does not suit its argument's type
/// stays in the result as plain text. Length modifiers ("l", "ll", "h", "I64") are accepted and ignored: an integer is
/// always printed whole.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

inline constexpr size_t kMaxFormattedLength = 8192;

template <typename T>
concept IntegerLike = std::integral<T> || std::is_enum_v<T>;

struct FormatArgument {
    template <IntegerLike T>
    FormatArgument(T number)
    {
        if constexpr (sizeof(T) <= sizeof(int32_t))
            value = static_cast<int32_t>(number);
        else
            value = static_cast<int64_t>(number);
    }
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}

    std::variant<int32_t, int64_t, double, std::string_view> value;
};

std::string FormatArguments(size_t maxLength, std::string_view format, std::span<const FormatArgument> arguments);

/// The result is cut at `maxLength` bytes.
template <typename... Args>
std::string FormatTextLimited(size_t maxLength, std::string_view format, const Args&... args)
{
    return FormatArguments(maxLength, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

template <typename... Args>
std::string FormatText(std::string_view format, const Args&... args)
{
    return FormatTextLimited(kMaxFormattedLength, format, args...);
}
