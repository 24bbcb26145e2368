/*
 * Reports fatal signals with as little help from the process as it can. Installation prepares the
 * handler's stack and opens the log ahead of time, so that neither has to be obtained during a
 * crash. The handler then gathers the program counters into a fixed array, names each through
 * dladdr, and writes every line to standard error and to the log before it raises the signal
 * again.
 */
#include "app/CrashLog.h"

#include "host/device/FileUtils.h"
#include "host/device/Log.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <unwind.h>

#include <csignal>

namespace {

constexpr size_t kMaxFrames = 64;
// 65536 bytes on top of SIGSTKSZ, since the handler unwinds and formats on this stack.
constexpr size_t kHandlerStackNeed = 64 << 10;
constexpr useconds_t kLogGraceMicroseconds = 200'000;

// Stays at -1 when the log cannot be opened; WriteTo skips negative descriptors, so the report
// then goes to standard error alone.
int g_crash_fd = -1;

struct Backtrace {
    // Not initialised: only the first `count` entries hold values.
    uintptr_t counters[kMaxFrames];
    size_t count = 0;
};

/// A line that cannot be written is only lost.
void WriteTo(int file, std::string_view text)
{
    if (file >= 0) {
        [[maybe_unused]] const ssize_t written = write(file, text.data(), text.size());
    }
}

/// Allocates nothing: the heap may be what broke.
template <typename... Args>
void EmitLine(fmt::format_string<Args...> format, Args&&... args)
{
    // At most 511 characters of text are kept, which leaves room for the newline; longer lines are
    // cut. There is no terminating zero, as the length is passed along.
    char line[512];
    char* end = fmt::format_to_n(line, sizeof line - 1, format, std::forward<Args>(args)...).out;
    *end++ = '\n';
    WriteTo(STDERR_FILENO, {line, end});
    WriteTo(g_crash_fd, {line, end});
}

_Unwind_Reason_Code unwindCallback(_Unwind_Context* context, void* argument)
{
    auto& trace = *static_cast<Backtrace*>(argument);
    if (const uintptr_t counter = _Unwind_GetIP(context))
        trace.counters[trace.count++] = counter;
    // Checked after each store, so the walk ends once entry 63 is filled and never writes past the
    // array. A counter of zero is not stored, but the walk goes on.
    return trace.count == kMaxFrames ? _URC_END_OF_STACK : _URC_NO_REASON;
}

void EmitFrame(size_t index, uintptr_t counter)
{
    // Zeroed first, so that an address dladdr cannot place prints "?" and offsets of 0. Otherwise
    // the offset is taken from the module's base: 0x7f0000001234 in a module loaded at
    // 0x7f0000000000 prints as 0x000000001234.
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(counter), &info);
    const auto offsetFrom = [counter](void* base) { return base ? counter - reinterpret_cast<uintptr_t>(base) : 0; };
    EmitLine("  #{:02} pc 0x{:012x} {} ({}+0x{:x})", index, offsetFrom(info.dli_fbase),
             info.dli_fname ? info.dli_fname : "?", info.dli_sname ? info.dli_sname : "?", offsetFrom(info.dli_saddr));
}

void crashHandler(int signal, siginfo_t* info, void*)
{
    // Each step is flushed, in case the next one crashes too.
    WriteTo(g_crash_fd, "*** Handler ENTER ***\n");
    fsync(g_crash_fd);
    EmitLine("*** CRASH signal={} code={} addr={} tid={} ***", signal, info ? info->si_code : 0,
             info ? info->si_addr : nullptr, gettid());
    fsync(g_crash_fd);

    Backtrace trace;
    _Unwind_Backtrace(unwindCallback, &trace);
    EmitLine("*** backtrace ({} frames) ***", trace.count);
    fsync(g_crash_fd);
    for (size_t i = 0; i < trace.count; ++i)
        EmitFrame(i, trace.counters[i]);
    fsync(g_crash_fd);
    // Leaves -1 behind, so that a later write cannot go to a closed descriptor.
    close(std::exchange(g_crash_fd, -1));

    usleep(kLogGraceMicroseconds);
    // The signal is blocked while its own handler runs, so the raised one stays pending and ends
    // the process, by the default action, when the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void installCrashHandler()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;

    // Never freed: a crash may come while the globals are being destroyed.
    static auto& g_alt_stack = *new std::vector<char>(SIGSTKSZ + kHandlerStackNeed);
    const stack_t stack{.ss_sp = g_alt_stack.data(), .ss_size = g_alt_stack.size()};
    sigaltstack(&stack, nullptr);

    if (const auto path = host::WritableFile("crash.log"))
        g_crash_fd = open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    struct sigaction action {};
    action.sa_sigaction = crashHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Registered last, when the stack and the log are ready for the handler.
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);

    host::LogInfo("Crash handler installed (sigaltstack + file backup).");
    WriteTo(g_crash_fd, "\n=== Crash handler installed ===\n");
    fsync(g_crash_fd);
}
