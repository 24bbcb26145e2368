// Places the frames of one sprite on as few atlas pages as possible. Pure functions: any thread.
//
// A uniform grid and a best-short-side MaxRects compete for each page, and the smaller extent wins. When neither takes
// everything, a skyline fills one page and leaves the rest for the next. Equal input gives an equal layout, which lets
// a sprite that is decoded again keep the page textures it already has. Nothing is ever rotated.
#pragma once

#include <span>
#include <vector>

struct Rectangle {
    int width = 0;
    int height = 0;
    int x = 0; ///< Result: the top-left corner on the page.
    int y = 0;
    int id = -1;       ///< The caller's frame number; a negative one becomes the position in the list.
    int binIndex = -1; ///< Result: the page.
};

/// The size of one page.
struct Bin {
    int width = 0;
    int height = 0;

    bool operator==(const Bin&) const = default;
};

inline constexpr int kAtlasPageSide = 2048;
inline constexpr int kMaxTextureSide = 4096;

/// Pages are at most `maxTextureSize` a side, or kMaxTextureSide when one of several rectangles needs more. `padding`
/// is kept free to the right of and below each. False when a rectangle is too large or 16 pages are not enough.
bool packRectangles(std::span<Rectangle> rectangles, std::vector<Bin>& bins, int maxTextureSize, int padding);

/// The layout that never fails: rows in list order on power-of-two pages. What is larger than a page reaches beyond it.
std::vector<Bin> packOnShelves(std::span<Rectangle> rectangles);
