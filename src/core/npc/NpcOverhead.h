/// What floats above a creature and lasts longer than one paint. Engine thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Milliseconds for each frame of a sprite that names no interval.
inline constexpr uint32_t kDefaultFrameTime = 55;

/// The zoom of the scene, which marks that stand beside a text must undo.
float OverheadZoom();

/// A rising damage number.
struct DRAWBLOOD {
    int m_nBloodNo = 0;
    int m_nBloodTime = 0; ///< paints left; 0 for a free slot
};

/// A piece of text in one colour, or an inline picture.
struct TextRun {
    bool IsIcon() const { return !iconPath.empty(); }
    /// The frame of the picture after so many milliseconds.
    int FrameAt(uint32_t dwElapsed) const { return static_cast<int>(dwElapsed / iconInterval % iconFrames); }

    std::string text;
    uint32_t color = 0;
    int width = 0; ///< pixels
    std::string iconPath;
    int iconHeight = 0;
    uint32_t iconFrames = 1;
    uint32_t iconInterval = 1;
};

struct ChatBubble {
    std::vector<std::vector<TextRun>> lines;
    int nWidth = 0;
    int nHeight = 0;
};

/// The runs of a sale text, kept until that text changes.
struct SaleBanner {
    std::string source;
    std::vector<TextRun> runs;
};
