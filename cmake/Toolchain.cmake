# Language level, warnings, compiler cache, linker and the shared precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The game's hashes and text code read `char` as signed. Records are built with designated initialisers that leave
# the other members zero, which is all that the disabled warning is about.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fsigned-char -pthread)
add_link_options(-pthread)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang builds only the fuzzers; GCC's warnings are the ones that gate the code.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp" -Wno-error)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives only list their objects, so a layer is not copied on every build.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")

set(ORVO_COMMON_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstring> <deque> <filesystem>
    <functional> <list> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <thread>
    <unordered_map> <unordered_set> <utility> <variant> <vector> <fmt/format.h>)

# Makes a target that only holds a precompiled header, for others to reuse.
function(orvo_precompile name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompile.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/precompile.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Collects the sources below a folder, so that adding a file touches no list.
function(orvo_glob_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/precompile.cpp)
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()
