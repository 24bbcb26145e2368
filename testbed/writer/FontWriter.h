// Writes ASF bitmap fonts and scrambled font containers, and makes the sample fonts. Any thread.
#pragma once

#include "base/container/ByteReader.h"
#include "host/device/FileUtils.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testbed {

/// A glyph's rows from the top: '#' is body, '+' outline, all else empty. What is left out of the cell is empty.
using GlyphRows = std::vector<std::string>;

struct AsfFont {
    int width = 0;
    int height = 0;
    std::map<uint8_t, GlyphRows> glyphs;
};

Bytes WriteAsfFont(const AsfFont& font);

/// Every printable TCVN3 character of the system's TrueType font, outlined, in square cells of that side.
AsfFont RasteriseSampleFont(int cell);
/// The cell of one letter, given in UTF-8, as `RasteriseSampleFont` draws it.
GlyphRows RasteriseSampleLetter(std::string_view utf8, int cell);

/// Puts the three sample font files where the client looks for them. Throws when it cannot.
void InstallSampleFonts(const host::Path& assetsFolder);

Bytes WriteKftContainer(ByteSpan outlineFont);

} // namespace testbed
