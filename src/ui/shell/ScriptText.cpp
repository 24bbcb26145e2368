#include "ui/shell/ScriptText.h"

std::string EscapeScriptText(std::string_view text)
{
    std::string escaped;
    for (const char ch : text) {
        // Always three digits, so that a digit after it stays a letter of its own.
        if (const auto byte = static_cast<uint8_t>(ch); byte < ' ' || ch == '"' || ch == '\\')
            escaped += fmt::format("\\{:03}", byte);
        else
            escaped += ch;
    }
    return escaped;
}

std::string FormatScriptCall(std::string_view function, std::initializer_list<std::string_view> arguments)
{
    std::string list;
    for (const std::string_view argument : arguments)
        list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", EscapeScriptText(argument));
    return fmt::format("{}({})", function, list);
}
