/*
 * Finds the file behind a sound's name and tests whether the player can decode it. The name is
 * normalized and looked for among the assets and in the writable folder; if it is in neither, the
 * archives are asked once per normalized path and the folders are searched again.
 * ResolveSoundForPlay keeps its findings in m_Cache and ResolveSoundNow does not, but both share
 * m_Decodable and m_ExtractTried.
 */
#include "ui/shell/SoundFiles.h"

#include "base/container/ByteReader.h"
#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "base/text/CodePage.h"
#include "host/app/Clock.h"

namespace {

constexpr std::time_t kRetrySeconds = 30;
constexpr char kResourcesFolder[] = "Resources/";

#pragma pack(push, 1)
// Laid over the file's raw bytes, so it must have no padding: 4 + 4 + 4 + 8 + 2 = 22. Without the
// packing it would be rounded up to 24.
struct WaveHead {
    char riff[4];
    uint32_t uSize;
    char wave[4];
    uint8_t formatChunk[8];
    uint16_t wFormatTag;
};
#pragma pack(pop)
static_assert(sizeof(WaveHead) == 22);

/// The player fails on any WAV but plain PCM.
bool IsPcmOrNoWave(const host::Path& path)
{
    constexpr uint16_t kPcm = 1;
    const bool bNamedWav = std::ranges::equal(path.extension().string(), std::string_view(".wav"), {},
                                              [](unsigned char ch) { return std::tolower(ch); });
    const auto bytes = bNamedWav ? host::ReadFile(path) : std::nullopt;
    const auto head = bytes ? ByteReader(*bytes).Read<WaveHead>() : std::nullopt;
    const bool bWave = head && std::string_view(head->riff, 4) == "RIFF" && std::string_view(head->wave, 4) == "WAVE";
    // Whatever is not shown to be a wave passes: another extension, an unreadable file or a head
    // that does not fit.
    return !bWave || head->wFormatTag == kPcm;
}

std::optional<host::Path> ResolveSoundFullPath(const std::string& path)
{
    // The name as given goes before the one under Resources, and for each an asset goes before a
    // copy in the writable folder.
    for (const std::string& name : {path, kResourcesFolder + path}) {
        for (const auto& file : {host::AssetFile(name), host::WritableFile(name)}) {
            if (file && host::FileExists(*file))
                return file;
        }
    }
    return std::nullopt;
}

/// Whether every lead byte has its continuation bytes. Overlong forms and surrogates pass: the archives hold names
/// spelt that way, and a stricter test would send them through the Chinese code page.
bool LooksLikeUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // 0xE4, for example, masked with 0xF0 gives 0xE0, so two bytes must follow. The 4 marks a
        // byte that cannot lead, such as 0x80 or 0xFF.
        const size_t nFollowing = lead < 0x80             ? 0
                                  : (lead & 0xE0) == 0xC0 ? 1
                                  : (lead & 0xF0) == 0xE0 ? 2
                                  : (lead & 0xF8) == 0xF0 ? 3
                                                          : 4;
        if (nFollowing > 3 || text.size() - i < nFollowing)
            return false;
        for (const size_t nEnd = i + nFollowing; i < nEnd; ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

// Turns "sound/a.wav" into "\sound\a.wav".
std::string AsArchiveName(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return '\\' + path;
}

} // namespace

const host::Path* SoundFiles::ResolveSoundForPlay(std::string_view name)
{
    auto found = m_Cache.find(name);
    if (found == m_Cache.end())
        found = m_Cache.emplace(name, Entry{}).first;

    Entry& entry = found->second;
    // A new entry has retryAt 0 and is looked for at once; missed at 1000, it is looked for again
    // from 1030 on.
    if (!entry.path && entry.retryAt <= host::UnixTime()) {
        entry.path = EnsureSoundFileExists(name);
        entry.retryAt = host::UnixTime() + kRetrySeconds;
    }
    return entry.path && IsDecodable(*entry.path) ? &*entry.path : nullptr;
}

std::optional<host::Path> SoundFiles::ResolveSoundNow(std::string_view name)
{
    std::optional<host::Path> path = EnsureSoundFileExists(name);
    return path && IsDecodable(*path) ? path : std::nullopt;
}

bool SoundFiles::IsDecodable(const host::Path& path)
{
    const auto [found, bNew] = m_Decodable.try_emplace(path);
    if (bNew)
        found->second = IsPcmOrNoWave(path);
    return found->second;
}

std::string SoundFiles::NormalizeSoundPath(std::string_view name)
{
    const std::string path = g_NormalizePath(name);
    if (LooksLikeUtf8(path))
        return path;
    const std::optional<std::string> converted = DecodeCodePage("GB2312", path);
    // The converted name counts only if it is not empty and is well formed; otherwise the bytes
    // stay as they were.
    return converted && !converted->empty() && LooksLikeUtf8(*converted) ? *converted : path;
}

std::optional<host::Path> SoundFiles::EnsureSoundFileExists(std::string_view name)
{
    const std::string path = NormalizeSoundPath(name);
    // The insert comes last, so a path is marked as tried only when its file is missing and its
    // name is not empty.
    if (auto file = ResolveSoundFullPath(path); file || path.empty() || !m_ExtractTried.insert(path).second)
        return file;

    const std::string resource = kResourcesFolder + path;
    // The results are not looked at, because the search below decides whether any spelling brought
    // a file.
    for (const std::string& element : {path, '/' + path, AsArchiveName(path), resource, AsArchiveName(resource)})
        g_pPakList->SaveFileToLocalStorage(element);
    // The archives know a Chinese name only by its stored bytes.
    g_StrCopy(g_GetSDcardDirPath(), AsArchiveName(g_NormalizePath(name)));
    return ResolveSoundFullPath(path);
}
