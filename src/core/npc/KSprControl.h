/// Which sprite file a drawn thing shows, and which frame of it is current. A plain value; it draws nothing. A file
/// holds its frames direction by direction. Times are game ticks. Engine thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The room for a sprite's path, with its terminator.
inline constexpr size_t SPR_NAME_SIZE = 80;

/// Shifts of a figure's part, in pixels.
struct SprOffsets {
    struct Entry {
        int nDir = 0; ///< counted from 1; below 1 it holds for every direction
        int nX = 0;
        int nY = 0;
    };

    /// The first entry that holds for a direction of the file, counted from 0; no shift when there is none.
    Entry For(int nDir) const;

    int nDirCount = 0;
    std::array<Entry, 8> entries{};
};

class KSprControl {
public:
    /// The one of a file's directions that is nearest to a 64-step direction.
    static int MapDir64(int nDir, int nTotalDir);

    void Release() { *this = {}; }
    /// An empty name releases, and the name already shown changes nothing. The frame and the direction stay.
    void SetSprFile(std::string_view name, int nTotalFrame = 1, int nTotalDir = 1, int nInterVal = 0,
                    uint16_t SkillId = 0);
    /// Only the name: counts, timer and id stay.
    void SetFileName(std::string_view name);
    /// Both ignore a count below 1.
    void SetTotalFrame(int nTotalFrame);
    void SetTotalDir(int nTotalDir);
    void SetMixColor(uint32_t uColor) { m_uColor = uColor; }
    void SetCenterPos(int x, int y);
    void SetOffPos(const SprOffsets& offsets) { m_Offsets = offsets; }

    bool HasFile() const { return m_szName[0] != '\0'; }
    int GetOneDirFrames() const { return m_nTotalFrame / m_nTotalDir; }

    /// An index into the whole file.
    void SetCurFrame(int nCurFrame);
    /// Both start the direction's first frame, and answer true only when it already was the current direction.
    bool SetCurDir(int nDir);
    bool SetCurDir64(int nDir);
    /// Whether the direction's last frame is shown.
    bool CheckEnd() const;
    void SetDirStart();
    /// Plays by time, with m_dwInterval for one whole cycle. False without a file.
    bool GetNextFrame(bool bLoop = true);
    /// Steps back once in every m_dwInterval. True when it stepped.
    bool GetPrevFrame(bool bLoop = true);

    bool m_bChange = true;
    int m_nTotalFrame = 1;
    int m_nCurFrame = 0;
    int m_nTotalDir = 1;
    int m_nCurDir = 0;
    uint32_t m_dwTimer = 0;
    uint32_t m_dwInterval = 1;
    int m_nCgXpos = 0;
    int m_nCgYpos = 0;
    uint32_t m_dwNameID = 0;
    uint32_t m_uColor = 0;
    uint16_t m_SpecialSkillId = 0;
    char m_szName[SPR_NAME_SIZE] = {};
    SprOffsets m_Offsets;

private:
    int FirstFrame() const { return m_nCurDir * GetOneDirFrames(); }
    int LastFrame() const { return FirstFrame() + GetOneDirFrames() - 1; }
};
