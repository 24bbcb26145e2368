/*
 * Writes log lines to standard error and keeps the latest errors and message boxes in one
 * process-wide history. That history's lock guards its two lists, while the presenter is left to
 * the engine thread alone, which is why a message box reaches it through a posted task.
 */
#include "host/device/Log.h"

#include "host/app/TaskQueue.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace host {
namespace {

constexpr size_t kMaxRemembered = 64;

struct History {
    std::mutex lock;
    std::vector<std::string> errors;
    std::vector<MessageBoxText> boxes;
    std::function<void(const MessageBoxText&)> presenter; // engine thread only
};

/// Never destroyed: the destructors of globals may log.
History& TheHistory()
{
    static History& history = *new History;
    return history;
}

// Drops the oldest entry once 64 are held, so the 65th pushes out the first. It takes the lock
// itself, so a caller must not hold it.
template <typename T>
void Remember(std::vector<T>& list, T entry)
{
    const std::lock_guard lock(TheHistory().lock);
    if (list.size() == kMaxRemembered)
        list.erase(list.begin());
    list.push_back(std::move(entry));
}

/// Lines quote names from files and servers, whose control bytes must not reach the terminal.
std::string Printable(std::string_view line)
{
    std::string printable(line);
    for (char& c : printable) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F')
            c = ' ';
    }
    return printable;
}

} // namespace

bool IsLogged(LogLevel level)
{
    // The environment is read once, at the first call; a later change has no effect.
    static const bool debug = std::getenv("ORVO_LOG_DEBUG") != nullptr;
    return debug || level != LogLevel::Debug;
}

void WriteLog(LogLevel level, std::string_view line)
{
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    // A line break in the message also becomes a space, so each call prints one line. The history
    // below keeps the text unaltered.
    std::fputs(fmt::format("orvo: {}: {}\n", kNames[static_cast<int>(level)], Printable(line)).c_str(), stderr);
    if (level == LogLevel::Error)
        Remember(TheHistory().errors, std::string(line));
}

std::vector<std::string> LoggedErrors()
{
    // The copy is made under the lock, so the caller can walk it while other threads log.
    const std::lock_guard lock(TheHistory().lock);
    return TheHistory().errors;
}

void ShowMessageBox(std::string_view text, std::string_view title)
{
    LogWarning("{}: {}", title, text);
    const MessageBoxText box{std::string(text), std::string(title)};
    Remember(TheHistory().boxes, box);
    // The presenter is looked up when the task runs: one set in the meantime is used, and without
    // one the box is only logged and remembered.
    PostToEngine([box] {
        if (TheHistory().presenter)
            TheHistory().presenter(box);
    });
}

std::vector<MessageBoxText> ShownMessageBoxes()
{
    const std::lock_guard lock(TheHistory().lock);
    return TheHistory().boxes;
}

void SetMessageBoxPresenter(std::function<void(const MessageBoxText&)> presenter)
{
    TheHistory().presenter = std::move(presenter);
}

} // namespace host
