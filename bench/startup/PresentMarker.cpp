// Preloaded into a program that the start-up benchmark starts. At the first present of a frame in which one of the
// awaited windows exists, or of any frame when none is awaited, it writes the monotonic clock in nanoseconds to file
// descriptor 3 and ends the process. ORVO_BENCH_AWAIT names the windows' exported pointers to themselves, separated by
// commas; when none of them can be found it writes 0 at once, as the benchmark cannot tell then.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

struct SDL_Window;

namespace {

using SwapFunction = void (*)(SDL_Window*);

void Mark(int64_t nanoseconds)
{
    [[maybe_unused]] const ssize_t written = write(3, &nanoseconds, sizeof nanoseconds);
    _exit(0);
}

/// The awaited pointers; empty when nothing is awaited.
const std::vector<void* const*>& Awaited()
{
    static const std::vector<void* const*> pointers = [] {
        std::vector<void* const*> found;
        const char* names = std::getenv("ORVO_BENCH_AWAIT");
        if (!names || !*names)
            return found;
        std::string list = names;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, end - start);
            if (void* symbol = dlsym(RTLD_DEFAULT, name.c_str()))
                found.push_back(static_cast<void* const*>(symbol));
            start = end + 1;
        }
        if (found.empty())
            Mark(0);
        return found;
    }();
    return pointers;
}

bool IsAwaitedShown()
{
    const auto& pointers = Awaited();
    if (pointers.empty())
        return true;
    for (void* const* pointer : pointers) {
        if (*pointer)
            return true;
    }
    return false;
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    // Whatever exists now has been drawn into the frame that this presents.
    const bool bShown = IsAwaitedShown();
    real(window);
    if (!bShown)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    Mark(static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
}
