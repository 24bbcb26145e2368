// Loaded into each test program by the release stage of ./check (LD_PRELOAD), to find the tests that run code on more
// than one thread. It appends lines "<label> <test> <what>" to the file named by ORVO_THREAD_LOG: <what> is "-" when
// the test starts, then, once for each library, the library that holds the entry of a thread that the test starts
// ("program" for the test program itself). A program that the test starts in turn inherits ORVO_THREAD_TEST and notes
// its threads for the same test; a process that is neither a test nor started by one (a listing) notes nothing.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace {

using CreateThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

constexpr const char* kLogVariable = "ORVO_THREAD_LOG";
constexpr const char* kTestVariable = "ORVO_THREAD_TEST";

std::string BaseName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// ctest starts each test as "<label>_tests --gtest_filter=<suite>.<name> ...": answers "<label> <suite>.<name>".
std::string TestOfCommandLine()
{
    const int file = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string line;
    std::array<char, 4096> chunk{};
    for (ssize_t got; (got = read(file, chunk.data(), chunk.size())) > 0;)
        line.append(chunk.data(), static_cast<size_t>(got));
    close(file);
    if (line.empty())
        return {};
    constexpr std::string_view kFilter = "--gtest_filter=";
    constexpr std::string_view kProgramEnd = "_tests";
    std::string label = BaseName(line.c_str());
    if (!label.ends_with(kProgramEnd))
        return {};
    label.resize(label.size() - kProgramEnd.size());
    for (size_t at = line.find('\0'); at != std::string::npos && at + 1 < line.size(); at = line.find('\0', at + 1)) {
        const std::string_view argument(line.c_str() + at + 1);
        if (argument.starts_with(kFilter))
            return label + ' ' + std::string(argument.substr(kFilter.size()));
    }
    return {};
}

void Append(const std::string& line)
{
    const char* log = std::getenv(kLogVariable);
    if (log == nullptr)
        return;
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    // One write with O_APPEND, so that lines from tests side by side do not interleave.
    [[maybe_unused]] const ssize_t written = write(file, line.data(), line.size());
    close(file);
}

std::string& Test()
{
    static std::string test;
    return test;
}

// Runs before the program's own code, so before any thread of it.
__attribute__((constructor)) void NoteTest()
{
    if (std::getenv(kLogVariable) == nullptr)
        return;
    Test() = TestOfCommandLine();
    if (!Test().empty()) {
        setenv(kTestVariable, Test().c_str(), 1);
        Append(Test() + " -\n");
    } else if (const char* inherited = std::getenv(kTestVariable)) {
        Test() = inherited;
    }
}

std::string LibraryOf(void* (*entry)(void*))
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(entry), &info) == 0 || info.dli_fname == nullptr)
        return "unknown";
    const std::string name = BaseName(info.dli_fname);
    // The program itself has no file name in its link map.
    return name.empty() ? "program" : name;
}

void NoteThread(void* (*entry)(void*))
{
    if (Test().empty())
        return;
    static std::mutex mutex;
    static std::string noted; // the libraries already written, each followed by a space
    const std::string library = LibraryOf(entry);
    const std::lock_guard lock(mutex);
    if (noted.find(library + ' ') != std::string::npos)
        return;
    noted += library + ' ';
    Append(Test() + ' ' + library + '\n');
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*),
                              void* argument)
{
    static const auto next = reinterpret_cast<CreateThread>(dlsym(RTLD_NEXT, "pthread_create"));
    NoteThread(entry);
    return next(thread, attributes, entry, argument);
}
