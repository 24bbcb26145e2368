// Writes sprite files (.spr), from plain RGBA pictures or from a ready palette and runs. Any thread.
// The layout is shown in base/file/KSprite.h. The client brightens every colour by a tenth and keeps four
// bits of each channel, so only 0 and 255 are sure to come back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testbed {

using Rgb = std::array<uint8_t, 3>;
using Rgba = std::array<uint8_t, 4>;

/// What a sprite file says about all of its frames.
struct SpriteHeader {
    int width = 0; ///< Of the canvas; 0 takes the extent of the frames.
    int height = 0;
    int centerX = 0; ///< The point of the canvas that is placed at the object's position.
    int centerY = 0;
    int directions = 1; ///< The frames of one direction follow one another.
    int interval = 1;
    bool screen = false; ///< Near-black colours are transparent.
};

/// Words painted into a picture, with the box of their letters in the pixels of its canvas.
struct PaintedLabel {
    std::string text; ///< UTF-8
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// One frame as a picture.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< Four bytes a pixel, top row first, straight alpha.
    int offsetX = 0;           ///< The picture's place on the canvas.
    int offsetY = 0;
    /// What was written on it, which the window checks hold against what the client draws over it. Not stored.
    std::vector<PaintedLabel> labels;

    static SpriteImage Filled(int width, int height, Rgba color);
    /// Pixels outside the picture are ignored.
    void Set(int x, int y, Rgba color);
    /// The same picture without its transparent margins, its offset moved to match; at least 1 x 1.
    SpriteImage Trimmed() const;
};

/// One frame as it is stored. The runs are written as given, sound or not.
struct SpriteRuns {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> runs;
    int offsetX = 0;
    int offsetY = 0;
};

/// Up to 256 colours are kept exactly; more are reduced by median cut.
std::vector<uint8_t> WriteSprite(const SpriteHeader& header, const std::vector<SpriteImage>& frames);

std::vector<uint8_t> WriteSprite(const SpriteHeader& header, std::span<const Rgb> palette,
                                 const std::vector<SpriteRuns>& frames);

/// A sprite of one-coloured frames, one for each colour.
std::vector<uint8_t> WriteSolidSprite(int width, int height, const std::vector<Rgba>& frameColors);

/// The picture as a JPEG of that quality, from 0 to 100; its alpha is dropped. Throws when the encoder fails.
std::vector<uint8_t> WriteJpeg(const SpriteImage& image, int quality = 90);

} // namespace testbed
