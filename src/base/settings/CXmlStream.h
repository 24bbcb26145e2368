// Property-list files: string tables, and sprite sheets for the host's frame cache. Names are the device's (an asset
// or a disk path), not archive names. Engine thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class CXmlStream {
public:
    /// The entries of a file's top dictionary that can be read as text.
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    explicit CXmlStream(std::string_view file);

    /// Empty for a missing or damaged file.
    static Dictionary LoadPlist(std::string_view file);
    /// At most 255 bytes; nothing for a missing key or an empty text.
    std::optional<std::string> GetStringByKey(std::string_view key) const;
    /// The same straight from a file, at most 127 bytes.
    static std::optional<std::string> GetStringByKeyFromFile(std::string_view file, std::string_view key);
    /// The same, uncut.
    static std::optional<std::string> GetStringByKeyFromFile_old(std::string_view file, std::string_view key);
    /// Adds a sheet's frames. Its texture is the one that its metadata names, or else the .png of its own name.
    static void AddSpriteFrames(std::string_view plist);

private:
    Dictionary m_dictionary;
};
