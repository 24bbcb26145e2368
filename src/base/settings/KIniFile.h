// A sectioned key=value settings file, parsed whole into memory. One thread at a time.
//
//   [Section]     the whole line is the name, so "[Cfg] note" is not found as "Cfg"
//   key=value     nothing is trimmed, which data relies on; a key starts with a letter, a digit or one of $-._
//
// Every other line is ignored. Keys before the first section belong to "MAIN". Letter case counts.
//
// Most reads come in two forms. One answers the value or the default:
//     const int width = ini.GetInteger("Main", "Width", 0);
// The other stores the value or the default and answers whether the key exists:
//     if (ini.GetInteger("Main", "Width", 0, m_nWidth)) ...
// While no file is held, the second form leaves its target untouched.
#pragma once

#include "base/container/KRecycleBin.h"
#include "base/math/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class IFile;

class KIniFile final : public KRecycleBin<KIniFile> {
public:
    using Name = std::string_view;

    /// The name (at most 127 bytes) of the file that this thread loaded last. Windows name their nodes after it.
    static thread_local std::string m_szLink;

    /// Holds no file until it is loaded, created or written to.
    KIniFile() = default;
    static KIniFile FromText(std::string_view text);

    /// Replaces the content by the file that g_OpenFile finds with these flags; on failure no file is held. With
    /// `bForWrite` (a player's file, by its full path) a missing file is an empty one.
    bool Load(std::string_view name, bool bForceUnpakFile = false, bool bForWrite = false);
    /// Adds the content of an open file to what is held.
    bool LoadData(IFile& file);
    /// Holds an empty file.
    void Create();
    /// Writes everything to exactly `path`; on failure the earlier file is intact. False while no file is held.
    bool Save(std::string_view path) const;
    /// Removes all sections.
    void Clear();
    /// Holds no file any more.
    void Release();
    bool IsLoaded() const { return m_bLoaded; }
    /// What Save writes.
    std::string ToText() const;

    int GetSectionCount() const;
    bool IsSectionExist(Name section) const;
    /// The section, or key, after the named one in file order; after an empty name, the first.
    std::optional<std::string> GetNextSection(Name section) const;
    std::optional<std::string> GetNextKey(Name section, Name key) const;
    void EraseSection(Name section);
    /// A section that loses its last key goes too.
    void EraseKey(Name section, Name key);

    /// The value itself, valid until the next change. An empty value is still a value.
    std::optional<std::string_view> Find(Name section, Name key) const;

    std::string GetString(Name section, Name key, std::string_view fallback = {}) const;
    /// Cut to what a buffer of `bufferSize` bytes holds beside its terminator.
    std::string GetString(Name section, Name key, std::string_view fallback, size_t bufferSize) const;
    bool GetString(Name section, Name key, std::string_view fallback, std::string& value) const;
    /// Into a fixed field: cut and terminated.
    bool GetString(Name section, Name key, std::string_view fallback, std::span<char> field) const;

    int GetInteger(Name section, Name key, int fallback = 0) const;
    bool GetInteger(Name section, Name key, int fallback, int& value) const;
    float GetFloat(Name section, Name key, float fallback = 0) const;
    bool GetFloat(Name section, Name key, float fallback, float& value) const;

    // The reads below leave their targets untouched when the key is missing.

    /// "a,b". Without a comma only `first` is stored, and the answer is false.
    bool GetInteger2(Name section, Name key, int& first, int& second) const;
    bool GetFloat2(Name section, Name key, float& first, float& second) const;
    /// Comma-separated numbers, for 1 to 16 `values`. It answers how many were stored.
    int GetMultiInteger(Name section, Name key, std::span<int> values) const;
    /// "left,top,right,bottom"; missing numbers are 0.
    bool GetRect(Name section, Name key, tagRECT& rect) const;
    /// True is any value that begins with 'T'; "1" is false.
    void GetBool(Name section, Name key, bool& value) const;
    /// Hexadecimal bytes; false unless the value has exactly the record's size.
    bool GetStruct(Name section, Name key, std::span<uint8_t> record) const;

    // Writes change only the memory until Save. They fail for a section name of more than 61 bytes.

    bool WriteString(Name section, Name key, std::string_view value);
    bool WriteInteger(Name section, Name key, int value);
    bool WriteInteger2(Name section, Name key, int first, int second);
    bool WriteFloat(Name section, Name key, float value);
    bool WriteFloat2(Name section, Name key, float first, float second);
    /// At most 255 bytes.
    bool WriteStruct(Name section, Name key, std::span<const uint8_t> record);

private:
    /// Entries in file order, found by the hash of their name: two names with one hash are one entry.
    template <class Value>
    struct Entries {
        struct Entry {
            std::string name;
            Value value;
        };

        const Entry* Find(uint64_t id) const;
        const Entry* Next(std::optional<uint64_t> id) const;
        Value& FindOrAppend(uint64_t id, std::string_view name);
        void Erase(uint64_t id);

        std::vector<Entry> ordered;
        std::unordered_map<uint64_t, size_t> positions;
    };
    using Keys = Entries<std::string>;

    void Parse(std::string_view text);
    const Keys* FindSection(Name section) const;

    Entries<Keys> m_Sections;
    bool m_bLoaded = false;
};

/// The file and its holder are one class.
using IIniFile = KIniFile;

/// As KIniFile::Load; null on failure.
std::unique_ptr<KIniFile> g_OpenIniFile(std::string_view name, bool bForceUnpakFile = false, bool bForWrite = false);
std::unique_ptr<KIniFile> g_CreateIniFile();
