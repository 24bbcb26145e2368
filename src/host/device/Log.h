/// The log on standard error, and the message box. Any thread may call them.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Debug, Info, Warning, Error };

/// Lines below this level are dropped. Info, unless ORVO_LOG_DEBUG is set in the environment.
bool IsLogged(LogLevel level);
void WriteLog(LogLevel level, std::string_view line);

template <typename... Args>
void Log(LogLevel level, fmt::format_string<Args...> format, Args&&... args)
{
    if (IsLogged(level))
        WriteLog(level, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args)
{
    Log(LogLevel::Debug, format, std::forward<Args>(args)...);
}

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args)
{
    Log(LogLevel::Info, format, std::forward<Args>(args)...);
}

template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args)
{
    Log(LogLevel::Warning, format, std::forward<Args>(args)...);
}

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args)
{
    Log(LogLevel::Error, format, std::forward<Args>(args)...);
}

/// The most recent errors, oldest first.
std::vector<std::string> LoggedErrors();

struct MessageBoxText {
    std::string text;
    std::string title;
};

/// Logs the message and shows it over the game, without waiting for the player.
void ShowMessageBox(std::string_view text, std::string_view title);
/// The most recent message boxes, oldest first.
std::vector<MessageBoxText> ShownMessageBoxes();
/// Names who draws message boxes. It is called on the engine thread.
void SetMessageBoxPresenter(std::function<void(const MessageBoxText&)> presenter);

} // namespace host
