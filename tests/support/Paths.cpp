#include "tests/support/Paths.h"

std::filesystem::path TestDataPath(std::string_view name)
{
    return std::filesystem::path(ORVO_SOURCE_DIR) / "tests/data" / name;
}

std::filesystem::path BuildPath(std::string_view name)
{
    return std::filesystem::path(ORVO_BINARY_DIR) / name;
}

std::filesystem::path ScreenshotPath(std::string_view name)
{
    const std::filesystem::path folder = BuildPath("screenshots");
    std::filesystem::create_directories(folder);
    return (folder / name) += ".png";
}
