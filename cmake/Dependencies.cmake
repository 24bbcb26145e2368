# Third-party libraries, all from the system (see packages.txt). Each becomes the target dep::<name>.

find_package(PkgConfig REQUIRED)

# Only include folders and libraries are taken: a package's own defines would invalidate the precompiled header.
function(orvo_dependency name)
    pkg_check_modules(DEP_${name} REQUIRED QUIET ${ARGN})
    add_library(dep::${name} INTERFACE IMPORTED)
    target_include_directories(dep::${name} INTERFACE ${DEP_${name}_INCLUDE_DIRS})
    target_link_libraries(dep::${name} INTERFACE ${DEP_${name}_LINK_LIBRARIES})
    # The headers alone, for a library that the program loads itself while it runs (host/device/LateLibrary.h).
    add_library(dep::${name}_headers INTERFACE IMPORTED)
    target_include_directories(dep::${name}_headers INTERFACE ${DEP_${name}_INCLUDE_DIRS})
endfunction()

orvo_dependency(benchmark benchmark)
orvo_dependency(cairo cairo)
orvo_dependency(crypto libcrypto)
orvo_dependency(curl libcurl)
orvo_dependency(fmt fmt)
orvo_dependency(freetype freetype2)
orvo_dependency(gles glesv2)
orvo_dependency(gtest gmock gtest)
orvo_dependency(lua lua5.4-c++)
orvo_dependency(lzo lzo2)
orvo_dependency(pugixml pugixml)
orvo_dependency(mixer SDL2_mixer)
orvo_dependency(png libpng)
orvo_dependency(sdl sdl2)
orvo_dependency(ttf SDL2_ttf)
orvo_dependency(image SDL2_image)
orvo_dependency(ssl libssl)
orvo_dependency(zlib zlib)

find_library(UCL_LIBRARY ucl REQUIRED)
add_library(dep::ucl INTERFACE IMPORTED)
target_link_libraries(dep::ucl INTERFACE ${UCL_LIBRARY})

find_file(ORVO_FONT_FILE DejaVuSans.ttf
    PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu dejavu dejavu-sans-fonts TTF REQUIRED
    DOC "A TrueType font with Vietnamese letters, for the host's labels")
add_compile_definitions(ORVO_FONT_FILE="${ORVO_FONT_FILE}")
