#include "tests/support/Paths.h"

namespace {

// Every program that uses these lies in the build folder, and the sources lie at ORVO_SOURCE_FROM_BUILD from it. Both
// are found when the program runs, so that no checkout's folders are built into it.
const std::filesystem::path& BuildFolder()
{
    static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

} // namespace

std::filesystem::path SourcePath(std::string_view name)
{
    static const std::filesystem::path folder = (BuildFolder() / ORVO_SOURCE_FROM_BUILD).lexically_normal();
    return folder / name;
}

std::filesystem::path TestDataPath(std::string_view name)
{
    return SourcePath("tests/data") / name;
}

std::filesystem::path BuildPath(std::string_view name)
{
    return BuildFolder() / name;
}

std::filesystem::path ScreenshotPath(std::string_view name)
{
    const std::filesystem::path folder = BuildPath("screenshots");
    std::filesystem::create_directories(folder);
    return (folder / name) += ".png";
}
