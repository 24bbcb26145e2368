// printf-style formatting into fixed fields, for format texts written in the source. A format text that comes from
// data goes through base/text/Format.h. Any thread.
#pragma once

#include <cstdarg>
#include <span>
#include <string>

/// The C library's formatting, cut to `out` and terminated. When formatting fails, `out` gets the format itself.
/// Answers the length written.
[[gnu::format(printf, 2, 3)]] int t_sprintf(std::span<char> out, const char* format, ...);

/// The small formatter: %d, %u, %x, %X, %c and %s, with '-', '0' and a width. Any other conversion prints nothing
/// and takes no argument.
std::string t_print(const char* format, va_list args);
/// The small formatter, cut to `out` and terminated. Answers the length written.
int t_snprintf(std::span<char> out, const char* format, ...);
/// The length that the small formatter's text would have.
int t_printf(const char* format, ...);
