/// Rendered texts in the form of sprite frames, for a surface that blits such frames. Engine thread only.
#pragma once

#include "graphics/sprite/SprRecords.h"

#include <functional>
#include <unordered_map>

class TextBitmapCache {
public:
    /// Told before an entry's texture, if a user has given its frame one, is released.
    using DyingTexture = std::function<void(host::Texture*)>;

    explicit TextBitmapCache(DyingTexture unbind) : m_unbind(std::move(unbind)) {}

    static std::string GenerateTextCacheKey(int nFontId, std::string_view text, host::Color color, int nFontSize);
    /// The frame kept under the key, which then counts as used now; null when there is none.
    FrameData* Find(const std::string& key);
    /// The frame kept under the key, made from these pixels if there is none yet. It lasts until the next clean-up.
    /// Null when the picture has no size or too few pixels.
    FrameData* ConvertRGBAtoFrameData(const std::string& key, host::PixelFormat format, int nWidth, int nHeight,
                                      std::span<const uint8_t> pixels);
    /// Evicts what has not been asked for in two seconds, and sooner from a crowded cache.
    void CleanupUnusedTextCache();
    void Clear();
    size_t GetCount() const { return m_TextCache.size(); }

private:
    struct TextCacheEntry {
        InfoSprData record{"", 1};
        double lastUsedTime = 0;
    };

    void Evict(double minIdleSeconds, size_t nMost);

    DyingTexture m_unbind;
    std::unordered_map<std::string, TextCacheEntry> m_TextCache;
};
