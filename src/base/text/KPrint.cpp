/*
 * Formats into fixed fields in two ways. t_sprintf leaves the work to the C library, while
 * t_snprintf and t_printf share t_print, which walks the format itself and pulls arguments off the
 * list. t_print builds a string of any length, and CopyOut then cuts it to the field. The list
 * carries no types, so the arguments must match the conversions in order and type.
 */
#include "base/text/KPrint.h"

#include "base/text/KStrBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace {

// A larger width stays at this bound, which also keeps the digit sum from overflowing.
constexpr size_t kMaxWidth = 65535;

struct Padding {
    // The padding goes to the right of the text.
    bool right = false;
    bool zeros = false;
    size_t width = 0;
};

// Leaves `format` on the conversion letter. The order is fixed, '-' first, then zeros, then the
// width: "-08d" sets all three.
Padding ReadPadding(const char*& format)
{
    Padding padding;
    padding.right = *format == '-';
    format += padding.right;
    for (; *format == '0'; ++format)
        padding.zeros = true;
    for (; *format >= '0' && *format <= '9'; ++format)
        padding.width = std::min(padding.width * 10 + static_cast<size_t>(*format - '0'), kMaxWidth);
    return padding;
}

void t_prints(std::string& out, std::string_view text, Padding padding)
{
    // The inner minimum makes the fill 0, instead of wrapping, when the text is wider than the
    // field.
    const size_t fill = padding.width - std::min(padding.width, text.size());
    out.insert(out.size(), text);
    out.insert(padding.right ? out.size() : out.size() - text.size(), fill, padding.zeros ? '0' : ' ');
}

void PrintSigned(std::string& out, int value, Padding padding)
{
    std::string text = fmt::to_string(value);
    // The sign must stand before the zeros: -42 in "%05d" writes '-', then "42" padded to 4,
    // giving "-0042". A width of 0 is left out because it cannot be counted down.
    if (value < 0 && padding.zeros && padding.width > 0) {
        out += '-';
        text.erase(0, 1);
        --padding.width;
    }
    t_prints(out, text, padding);
}

int CopyOut(std::span<char> out, std::string_view text)
{
    g_StrCpy(out, text);
    // The same bound that g_StrCpy cuts at, without the terminator.
    return out.empty() ? 0 : static_cast<int>(std::min(text.size(), out.size() - 1));
}

} // namespace

int t_sprintf(std::span<char> out, const char* format, ...)
{
    if (out.empty())
        return 0;
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    // vsnprintf answers the length of the uncut text, so it is limited to what fitted.
    return length < 0 ? CopyOut(out, format) : std::min(length, static_cast<int>(out.size() - 1));
}

std::string t_print(const char* format, va_list args)
{
    std::string out;
    for (; *format; ++format) {
        // Steps past the '%' as it tests for a second one, which is then copied as a plain
        // character.
        if (*format != '%' || *++format == '%') {
            out += *format;
            continue;
        }
        const Padding padding = ReadPadding(format);
        switch (*format) {
        // The format ended inside a conversion; going on would step past its terminator.
        case '\0': return out;
        case 'd': PrintSigned(out, va_arg(args, int), padding); break;
        case 'u': t_prints(out, fmt::to_string(va_arg(args, unsigned)), padding); break;
        case 'x': t_prints(out, fmt::format("{:x}", va_arg(args, unsigned)), padding); break;
        case 'X': t_prints(out, fmt::format("{:X}", va_arg(args, unsigned)), padding); break;
        // A char is passed as an int through variable arguments.
        case 'c': t_prints(out, std::string(1, static_cast<char>(va_arg(args, int))), padding); break;
        case 's': {
            const char* text = va_arg(args, const char*);
            t_prints(out, text ? text : "(null)", padding);
            break;
        }
        }
    }
    return out;
}

int t_snprintf(std::span<char> out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is complete before `out` is written, so a %s argument may point into `out`.
    const std::string text = t_print(format, args);
    va_end(args);
    return CopyOut(out, text);
}

int t_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = t_print(format, args);
    va_end(args);
    return static_cast<int>(text.size());
}
