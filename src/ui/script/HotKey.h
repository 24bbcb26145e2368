// Key codes and their names. Any thread.
//
// | bits  | hold                                                                 |
// |-------|----------------------------------------------------------------------|
// | 0-15  | a virtual-key code, or 256 to 258 for a left, right, middle double click |
// | 16-19 | Shift, Ctrl, Alt, Ext                                                |
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hotkey_str {

constexpr uint64_t MakeKeyCode(unsigned uKey, int nModifier)
{
    return uint64_t{static_cast<uint32_t>(nModifier)} << 16 | (uKey & 0xFFFF);
}

/// Knows the digits, the capitals, the punctuation keys and the double clicks, but no modifier. 0 for anything else.
uint64_t ParseHotKey(std::string_view text);
/// Such as "Ctrl + Alt + F5". Empty for a code without a name.
std::string DescHotKey(uint64_t uKeyCode);

} // namespace hotkey_str

/// Printable ASCII, or a byte of a Vietnamese letter.
constexpr bool IsWordByte(char ch)
{
    return static_cast<uint8_t>(ch) > ' ' && ch != '\x7F';
}
