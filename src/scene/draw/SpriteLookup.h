/// Finds the frame that an image unit names, and where on screen it goes. Answers are remembered in a direct-mapped
/// table, so a frame that is drawn in every paint costs one probe, and a missing one is asked for at most once a
/// paint. Engine thread only.
#pragma once

#include "graphics/sprite/SprRecords.h"
#include "scene/draw/RepresentUnit.h"

#include <optional>
#include <unordered_map>

class SprManager;

struct PlacedFrame {
    host::Texture* pTexture;
    host::Rect source;      ///< the frame's place in the texture
    host::Vec2 screenPoint; ///< of the frame's top left
    bool bScreenColors;     ///< it wants the screen blend
};

class SpriteLookup {
public:
    /// Lets the frames that were not ready be asked for again.
    void BeginPaint();

    /// Nothing when the frame is off screen, not decoded yet or does not exist. Without a known size, the test for
    /// being on screen assumes a generous one.
    std::optional<PlacedFrame> FindTextureData(GAME_SPR_TYPE sprType, const KRUImage& unit, bool bSinglePlaneCoord,
                                               KRPosition2 knownSize = {});
    /// The decoded frame itself; hold SprManager::LockRecords while using it. A missing frame below a folder "psd(fz)"
    /// is taken from the sprite last found beside that folder.
    FrameData* FindFrameData(std::string_view path, int nFrame);

    void Unbind(std::span<host::Texture* const> textures);

private:
    static constexpr size_t kTexMemoN = 4096;

    struct TexMemo {
        enum class Kind : uint8_t { Empty, Found, MissingThisPaint, MissingForGood };

        bool Names(uint32_t uOtherKey, int nOtherFrame, std::string_view otherPath) const;
        void Start(Kind newKind, uint32_t uNewKey, int nNewFrame, std::string_view newPath);

        uint32_t uKey = 0;
        int nFrame = 0;
        Kind kind = Kind::Empty;
        bool bScreenColors = false;
        /// Of the path as stored, so that a hit compares its bytes without first measuring it.
        uint8_t nPathLength = 0;
        uint32_t uMissPaint = 0;
        TextureRef texture;
        SPRFRAMSINFO info;
        // Kept for the sprite manager, which holds the file in its cache by them.
        std::time_t lastBump = 0;
        char mapKey[32] = {};
        /// At most 79 characters: a longer path never matches its entry, and is asked for every time.
        char path[80] = {};
    };

    /// Null when there is no texture for the frame now.
    const TexMemo* Resolve(SprManager& manager, GAME_SPR_TYPE sprType, std::string_view path, int nFrame);

    std::vector<TexMemo> m_memo{kTexMemoN};
    /// Never 0, so that no entry is ever of the paint before the first.
    uint32_t m_uPaint = 1;
    /// Lower-case sprite paths by "<folder>#<frame>".
    std::unordered_map<std::string, std::string> m_frameAliases;
    // What FindFrameData worked out for the path it was last given, which is mostly the one it is given next.
    std::string m_lastPath;
    std::string m_lowerPath;
    std::string m_psdParent;
    std::string m_folder;
    std::string m_aliasKey;
};
