/*
 * Keeps drawn texts as run-encoded sprite frames, so that the same text need not be converted
 * twice. A caller makes a key, tries Find, and on a miss hands its pixels to
 * ConvertRGBAtoFrameData. Both stamp the entry with the time, by which CleanupUnusedTextCache
 * later picks what to evict. The frames they return lie inside the entries and end with them.
 */
#include "scene/draw/TextBitmapCache.h"

#include "base/codec/Md5.h"
#include "graphics/image/PictureRuns.h"
#include "host/app/Clock.h"

#include <fmt/format.h>

namespace {

constexpr size_t MAX_TEXT_CACHE_SIZE = 256;
constexpr double kIdleSeconds = 2;
constexpr double kCrowdedIdleSeconds = 0.5;

host::Color PixelAt(std::span<const uint8_t> pixels, host::PixelFormat format, size_t index)
{
    if (format == host::PixelFormat::Rgba8888)
        return {pixels[4 * index], pixels[4 * index + 1], pixels[4 * index + 2], pixels[4 * index + 3]};
    // The two-byte format holds four bits for each channel, low byte first. Times 17 maps 0 to 15
    // onto 0 to 255, so the bytes 8F F0 give red 255, green 0, blue 136 and alpha 255.
    const auto widen = [](int nibble) { return static_cast<uint8_t>((nibble & 0xF) * 17); };
    const uint8_t low = pixels[2 * index];
    const uint8_t high = pixels[2 * index + 1];
    return {widen(high >> 4), widen(high), widen(low >> 4), widen(low)};
}

} // namespace

std::string TextBitmapCache::GenerateTextCacheKey(int nFontId, std::string_view text, host::Color color, int nFontSize)
{
    // The text comes last, so a bar inside it cannot be mistaken for the end of another field.
    return "text_" +
           DQF_StringToMD5String(fmt::format("{}|{}|{},{},{}|{}", nFontId, nFontSize, color.r, color.g, color.b, text));
}

FrameData* TextBitmapCache::Find(const std::string& key)
{
    const auto entry = m_TextCache.find(key);
    if (entry == m_TextCache.end())
        return nullptr;
    entry->second.lastUsedTime = host::SteadySeconds();
    return &entry->second.record.frames.front();
}

FrameData* TextBitmapCache::ConvertRGBAtoFrameData(const std::string& key, host::PixelFormat format, int nWidth,
                                                   int nHeight, std::span<const uint8_t> pixels)
{
    const size_t count = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    // Dividing the buffer's size, rather than multiplying the count, cannot overflow. Negative
    // sides make a meaningless count but are rejected before it is used.
    if (nWidth < 1 || nHeight < 1 || count > pixels.size() / (format == host::PixelFormat::Rgba8888 ? 4 : 2))
        return nullptr;

    const auto [place, bNew] = m_TextCache.try_emplace(key);
    TextCacheEntry& entry = place->second;
    FrameData& frame = entry.record.frames.front();
    // For a key already present the pixels are ignored and the stored picture stays; only its time
    // is renewed.
    if (bNew) {
        host::Image image{nWidth, nHeight, std::vector<host::Color>(count)};
        for (size_t i = 0; i < count; ++i)
            image.pixels[i] = PixelAt(pixels, format, i);
        SetPictureRuns(entry.record, EncodePictureRuns(image));
        const auto width = static_cast<uint16_t>(nWidth);
        const auto height = static_cast<uint16_t>(nHeight);
        frame.SetInfo({.mFrams = 1, .pHwidth = width, .pHheight = height, .pFwidth = width, .pFheight = height});
    }
    entry.lastUsedTime = host::SteadySeconds();
    return &frame;
}

void TextBitmapCache::CleanupUnusedTextCache()
{
    // With 300 entries, up to 150 that have been idle for half a second go first; then up to 256
    // that have been idle for two seconds.
    if (m_TextCache.size() > MAX_TEXT_CACHE_SIZE)
        Evict(kCrowdedIdleSeconds, m_TextCache.size() / 2);
    Evict(kIdleSeconds, MAX_TEXT_CACHE_SIZE);
}

void TextBitmapCache::Clear()
{
    // No idle time is below 0 on a steady clock, so every entry goes.
    Evict(0, m_TextCache.size());
}

void TextBitmapCache::Evict(double minIdleSeconds, size_t nMost)
{
    const double now = host::SteadySeconds();
    for (auto entry = m_TextCache.begin(); entry != m_TextCache.end() && nMost > 0;) {
        if (now - entry->second.lastUsedTime < minIdleSeconds) {
            ++entry;
            continue;
        }
        // The texture is let go before its entry is erased, while the record still holds it. A
        // frame without a texture has nothing to unbind.
        if (host::Texture* pTexture = entry->second.record.frames.front().texture)
            m_unbind(pTexture);
        // Erasing gives the next entry, so the loop has no step of its own. Entries go in the
        // map's order, not the oldest first.
        entry = m_TextCache.erase(entry);
        --nMost;
    }
}
