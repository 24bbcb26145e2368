// The one way to put a text into a line of UI script. Any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// What to write between double quotes so that the script reads back exactly `text`. The result has no line break.
std::string EscapeScriptText(std::string_view text);
/// `Function("first", "second")`, with each argument escaped.
std::string FormatScriptCall(std::string_view function, std::initializer_list<std::string_view> arguments);
