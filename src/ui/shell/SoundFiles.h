// Turns the name of a sound into a file that the audio player can open, copying it out of the archives when it is
// nowhere else. Engine thread only.
#pragma once

#include "host/device/FileUtils.h"

#include <ctime>
#include <map>
#include <set>

class SoundFiles {
public:
    /// Null when the sound is missing or cannot be decoded. A missing one is looked for again after 30 seconds. The
    /// path lives as long as this object does.
    const host::Path* ResolveSoundForPlay(std::string_view name);
    /// The same without the cache: a missing sound is looked for again at the next call.
    std::optional<host::Path> ResolveSoundNow(std::string_view name);

    /// With forward slashes, without a leading one, and in UTF-8 where the name was GB2312.
    static std::string NormalizeSoundPath(std::string_view name);

private:
    struct Entry {
        std::optional<host::Path> path;
        std::time_t retryAt = 0;
    };

    std::optional<host::Path> EnsureSoundFileExists(std::string_view name);
    /// Reads a file's head only the first time it is asked about.
    bool IsDecodable(const host::Path& path);

    std::map<std::string, Entry, std::less<>> m_Cache;
    std::map<host::Path, bool> m_Decodable;
    std::set<std::string> m_ExtractTried;
};
