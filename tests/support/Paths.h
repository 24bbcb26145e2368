/// Where tests find their data and leave their pictures.
#pragma once

#include <filesystem>
#include <string_view>

/// A file below the project's source folder.
std::filesystem::path SourcePath(std::string_view name);
/// A file below tests/data/.
std::filesystem::path TestDataPath(std::string_view name);
/// A file below the build folder.
std::filesystem::path BuildPath(std::string_view name);
/// "<build folder>/screenshots/<name>.png"; the folder exists afterwards.
std::filesystem::path ScreenshotPath(std::string_view name);
