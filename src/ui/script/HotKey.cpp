/*
 * Turns the name of a key into its code, and a code with modifiers into text to show. The low 16
 * bits of a code hold the key and the bits above them the modifiers. The two directions are not
 * inverse: ParseHotKey yields a bare key from the few names it accepts, while DescHotKey also
 * knows modifiers, the number pad, function keys and kOtherKeys.
 */
#include "ui/script/HotKey.h"

namespace hotkey_str {
namespace {

constexpr std::string_view STR_DELIMITER = " + ";
// The position is the modifier's bit, counted from bit 16: Shift is 0x10000, Ctrl 0x20000, Alt
// 0x40000, Ext 0x80000. Reordering the names changes what existing codes mean.
constexpr std::string_view kModifierNames[] = {"Shift", "Ctrl", "Alt", "Ext"};

constexpr unsigned kNum0 = 96;
constexpr unsigned kF1 = 112;
constexpr unsigned kFunctionKeyCount = 24;

// Codes up to 255 are Windows virtual-key codes; the double-click buttons start at 256, beyond
// their range, and so cannot collide with them.
struct NamedKey {
    unsigned uKey;
    std::string_view name;
};

/// With the digits and the letters, all that a script can name.
constexpr NamedKey kBindableKeys[] = {
    {186, ";"}, {187, "="},  {188, ","}, {189, "-"}, {190, "."},        {191, "/"},        {192, "`"},
    {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"}, {256, "LDButton"}, {257, "RDButton"}, {258, "MDButton"},
};

constexpr NamedKey kOtherKeys[] = {
    {1, "LButton"},      {2, "RButton"},  {3, "Cancel"},       {4, "MButton"}, {8, "BackSpace"},
    {9, "Tab"},          {12, "Clear"},   {13, "Enter"},       {19, "Pause"},  {20, "CapLock"},
    {27, "ESC"},         {28, "Convert"}, {29, "NonConvert"},  {30, "Accept"}, {31, "ModeChange"},
    {32, "Space"},       {33, "PageUp"},  {34, "PageDown"},    {35, "End"},    {36, "Home"},
    {37, "Left"},        {38, "Up"},      {39, "Right"},       {40, "Down"},   {41, "Select"},
    {42, "Print"},       {43, "Execute"}, {44, "PrintScreen"}, {45, "Insert"}, {46, "Delete"},
    {47, "Help"},        {91, "Windows"}, {93, "Menu"},        {106, "Num*"},  {107, "Num+"},
    {108, "Separator"},  {109, "Num-"},   {110, "Num."},       {111, "Num/"},  {144, "NumLock"},
    {145, "ScrollLock"},
};

/// The code of such a key is its character.
bool IsDigitOrCapital(unsigned uKey)
{
    return (uKey >= '0' && uKey <= '9') || (uKey >= 'A' && uKey <= 'Z');
}

std::string_view FindName(std::span<const NamedKey> keys, unsigned uKey)
{
    const auto found = std::ranges::find(keys, uKey, &NamedKey::uKey);
    return found != keys.end() ? found->name : std::string_view();
}

std::string NameOf(unsigned uKey)
{
    if (IsDigitOrCapital(uKey))
        return std::string(1, static_cast<char>(uKey));
    if (uKey >= kNum0 && uKey <= kNum0 + 9)
        return fmt::format("Num{}", uKey - kNum0);
    if (uKey >= kF1 && uKey < kF1 + kFunctionKeyCount)
        return fmt::format("F{}", uKey - kF1 + 1);
    // An empty result means that neither table has the key, which DescHotKey takes as a code it
    // cannot describe.
    const std::string_view name = FindName(kBindableKeys, uKey);
    return std::string(name.empty() ? FindName(kOtherKeys, uKey) : name);
}

} // namespace

uint64_t ParseHotKey(std::string_view text)
{
    while (!text.empty() && !IsWordByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && !IsWordByte(text.back()))
        text.remove_suffix(1);

    // Case matters: "a" gives 0. Its character code, 97, would mean Num1 as a key code.
    if (text.size() == 1 && IsDigitOrCapital(static_cast<uint8_t>(text[0])))
        return static_cast<uint8_t>(text[0]);
    const auto found = std::ranges::find(kBindableKeys, text, &NamedKey::name);
    return found != std::end(kBindableKeys) ? found->uKey : 0;
}

std::string DescHotKey(uint64_t uKeyCode)
{
    // 0x20041 splits into key 0x41, which is "A", and modifiers 2, which is Ctrl, and so reads
    // "Ctrl + A".
    const std::string name = NameOf(uKeyCode & 0xFFFF);
    const uint64_t uModifiers = uKeyCode >> 16;
    // A bit above the four known modifiers makes the whole code unreadable, rather than being
    // dropped from the text.
    if (name.empty() || uModifiers >> std::size(kModifierNames) != 0)
        return {};

    std::string text;
    for (size_t i = 0; i < std::size(kModifierNames); ++i) {
        if (uModifiers >> i & 1)
            text.append(kModifierNames[i]).append(STR_DELIMITER);
    }
    return text + name;
}

} // namespace hotkey_str
