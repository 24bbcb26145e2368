// A sprite file with its frames located and checked against the bytes that are really there, however it is stored.
// The layout is shown in base/file/KSprite.h. Any thread.
#pragma once

#include "base/file/KSprite.h"
#include "graphics/sprite/SprFrameInfo.h"

#include <optional>
#include <span>
#include <vector>

class SpriteFile {
public:
    /// What the world's decoders accept.
    static constexpr int kMaxFrames = 4096;

    /// How the end of a frame's runs is found when no following frame marks it.
    enum class LastRun { FromTable, ByWalking };

    struct Frame {
        SPRFRAMSINFO info; ///< All zero when the frame has no pixels.
        std::span<const uint8_t> runs;

        bool HasPixels() const { return !runs.empty(); }
    };

    explicit SpriteFile(SprHeader header);

    const SPRHEAD& Head() const { return m_Header.head; }
    /// Brightened, four bytes a colour. A count of 0 or above 256 is taken as 256; what a short file lacks is black.
    std::vector<uint8_t> MakePalette() const;

    /// Nothing when the frame's record cannot be had. An empty or impossibly large frame has no pixels. The runs last
    /// as long as this object.
    std::optional<Frame> ReadFrame(int index, LastRun lastRun);

private:
    std::span<const uint8_t> FrameBytes(int index);
    size_t PackedLength(int index, std::span<const uint8_t> rest, size_t pixelCount, LastRun lastRun) const;

    SprHeader m_Header;
    std::vector<std::vector<uint8_t>> m_Fetched;
    size_t m_uBytesRead = 0;
};
