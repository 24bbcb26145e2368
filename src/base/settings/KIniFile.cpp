#include "base/settings/KIniFile.h"

#include "base/container/ByteReader.h"
#include "base/file/IFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"

#include <fmt/format.h>

#include <algorithm>

thread_local std::string KIniFile::m_szLink;

namespace {

constexpr size_t kMaxSectionLength = 63;
constexpr size_t kMaxLinkLength = 127;
// How much of a value each kind of read looks at.
constexpr size_t kNumberLength = 31;
constexpr size_t kPairLength = 63;
constexpr size_t kListLength = 255;
constexpr size_t kStructLength = 511;
constexpr size_t kMaxListCount = 16;

/// The hash by which sections and keys are told apart, over a text given in pieces.
uint64_t HashName(std::initializer_list<std::string_view> pieces)
{
    uint64_t hash = 0;
    int64_t position = 0;
    for (const std::string_view piece : pieces) {
        for (const char c : piece)
            hash = (hash + static_cast<uint64_t>(++position * static_cast<int8_t>(c))) % 0x8000000B * 0xFFFFFFEF;
    }
    return hash ^ 0x12345678;
}

/// Nothing for a name that is too long.
std::optional<uint64_t> SectionId(std::string_view section)
{
    const bool bracketed = section.starts_with('[');
    if (section.size() + (bracketed ? 0 : 2) > kMaxSectionLength)
        return std::nullopt;
    return bracketed ? HashName({section}) : HashName({"[", section, "]"});
}

bool IsKeyChar(char c)
{
    const char lower = g_CharLower(c);
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '$' || c == '-' || c == '.' || c == '_';
}

/// Takes the next line off `text`. A zero byte ends its content.
std::string_view ReadLine(std::string_view& text)
{
    const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
    const std::string_view line(text.begin(), end);
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return FieldText(line);
}

template <class Number>
bool ReadPair(std::optional<std::string_view> value, Number (*convert)(std::string_view), Number& first, Number& second)
{
    if (!value)
        return false;
    const std::string_view pair = value->substr(0, kPairLength);
    const size_t comma = pair.find(',');
    first = convert(pair.substr(0, comma));
    if (comma == std::string_view::npos)
        return false;
    second = convert(pair.substr(comma + 1));
    return true;
}

/// `take` reads one number off the front of the text.
template <class Number, class Take>
int ReadList(std::optional<std::string_view> value, std::span<Number> numbers, Take take)
{
    if (!value || numbers.empty() || numbers.size() > kMaxListCount)
        return 0;
    std::string_view cursor = value->substr(0, kListLength);
    size_t count = 0;
    do {
        numbers[count++] = take(cursor);
    } while (count < numbers.size() && DQF_StringSkipSymbol(cursor, ','));
    return static_cast<int>(count);
}

/// Anything but a digit counts as a capital letter; saved files hold nothing else.
int HexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10;
}

} // namespace

template <class Value>
auto KIniFile::Entries<Value>::Find(uint64_t id) const -> const Entry*
{
    const auto position = positions.find(id);
    return position != positions.end() ? &ordered[position->second] : nullptr;
}

template <class Value>
auto KIniFile::Entries<Value>::Next(std::optional<uint64_t> id) const -> const Entry*
{
    if (!id)
        return ordered.empty() ? nullptr : &ordered.front();
    const Entry* entry = Find(*id);
    return entry && entry != &ordered.back() ? entry + 1 : nullptr;
}

template <class Value>
Value& KIniFile::Entries<Value>::FindOrAppend(uint64_t id, std::string_view name)
{
    const auto [position, isNew] = positions.try_emplace(id, ordered.size());
    if (isNew)
        ordered.push_back({std::string(name), {}});
    return ordered[position->second].value;
}

template <class Value>
void KIniFile::Entries<Value>::Erase(uint64_t id)
{
    const auto erased = positions.extract(id);
    if (!erased)
        return;
    ordered.erase(ordered.begin() + static_cast<ptrdiff_t>(erased.mapped()));
    for (auto& [otherId, position] : positions)
        position -= position > erased.mapped();
}

KIniFile KIniFile::FromText(std::string_view text)
{
    KIniFile ini;
    ini.Parse(text);
    return ini;
}

bool KIniFile::Load(std::string_view name, bool bForceUnpakFile, bool bForWrite)
{
    Release();
    if (bForWrite) {
        Create();
        if (const auto file = g_OpenFile(name, bForceUnpakFile, true))
            LoadData(*file);
    } else if (const auto text = g_ReadTextFile(name, bForceUnpakFile)) {
        Parse(*text);
    }
    if (m_bLoaded)
        m_szLink = std::string(name.substr(0, kMaxLinkLength));
    return m_bLoaded;
}

bool KIniFile::LoadData(IFile& file)
{
    const auto text = g_ReadTextFile(file);
    if (text)
        Parse(*text);
    return text.has_value();
}

void KIniFile::Parse(std::string_view text)
{
    m_bLoaded = true;
    std::string_view section = "[MAIN]";
    while (!text.empty()) {
        const std::string_view line = ReadLine(text);
        if (line.starts_with('['))
            section = line.substr(0, kMaxSectionLength);
        else if (const size_t equals = line.find('='); equals != std::string_view::npos && IsKeyChar(line[0]))
            WriteString(section, line.substr(0, equals), line.substr(equals + 1));
    }
}

void KIniFile::Create()
{
    Clear();
    m_bLoaded = true;
}

void KIniFile::Clear()
{
    m_Sections = {};
}

void KIniFile::Release()
{
    Clear();
    m_bLoaded = false;
}

std::string KIniFile::ToText() const
{
    std::string text;
    for (const auto& [section, keys] : m_Sections.ordered) {
        text.append(section).append("\r\n");
        for (const auto& [key, value] : keys.ordered)
            text.append(key).append("=").append(value).append("\r\n");
        text.append("\r\n");
    }
    return text;
}

bool KIniFile::Save(std::string_view path) const
{
    const auto file = m_bLoaded ? g_CreateFile(path) : nullptr;
    const std::string text = ToText();
    return file && file->Write(AsBytes(text)) == text.size() && file->Close();
}

int KIniFile::GetSectionCount() const
{
    return static_cast<int>(m_Sections.ordered.size());
}

const KIniFile::Keys* KIniFile::FindSection(Name section) const
{
    const auto id = SectionId(section);
    const auto* entry = id ? m_Sections.Find(*id) : nullptr;
    return entry ? &entry->value : nullptr;
}

bool KIniFile::IsSectionExist(Name section) const
{
    return FindSection(section) != nullptr;
}

std::optional<std::string> KIniFile::GetNextSection(Name section) const
{
    if (!section.empty() && !IsSectionExist(section))
        return std::nullopt;
    const auto* next = m_Sections.Next(section.empty() ? std::nullopt : SectionId(section));
    if (!next)
        return std::nullopt;
    // A name that could not be passed back without its brackets keeps them, or a walk would start over for ever.
    const std::string& name = next->name;
    const bool canStrip = name.size() > 2 && name.ends_with(']') && name[1] != '[';
    return canStrip ? name.substr(1, name.size() - 2) : name;
}

std::optional<std::string> KIniFile::GetNextKey(Name section, Name key) const
{
    const Keys* keys = FindSection(section);
    const auto* next = keys ? keys->Next(key.empty() ? std::nullopt : std::optional(HashName({key}))) : nullptr;
    return next ? std::optional(next->name) : std::nullopt;
}

void KIniFile::EraseSection(Name section)
{
    if (const auto id = SectionId(section))
        m_Sections.Erase(*id);
}

void KIniFile::EraseKey(Name section, Name key)
{
    if (!IsSectionExist(section))
        return;
    const uint64_t id = *SectionId(section);
    Keys& keys = m_Sections.FindOrAppend(id, section);
    keys.Erase(HashName({key}));
    if (keys.ordered.empty())
        m_Sections.Erase(id);
}

std::optional<std::string_view> KIniFile::Find(Name section, Name key) const
{
    const Keys* keys = FindSection(section);
    const auto* entry = keys ? keys->Find(HashName({key})) : nullptr;
    return entry ? std::optional<std::string_view>(entry->value) : std::nullopt;
}

std::string KIniFile::GetString(Name section, Name key, std::string_view fallback) const
{
    return std::string(Find(section, key).value_or(fallback));
}

std::string KIniFile::GetString(Name section, Name key, std::string_view fallback, size_t bufferSize) const
{
    return std::string(Find(section, key).value_or(fallback).substr(0, bufferSize - 1));
}

bool KIniFile::GetString(Name section, Name key, std::string_view fallback, std::string& value) const
{
    const auto text = Find(section, key);
    if (m_bLoaded)
        value = text.value_or(fallback);
    return text.has_value();
}

bool KIniFile::GetString(Name section, Name key, std::string_view fallback, std::span<char> field) const
{
    const auto text = Find(section, key);
    if (m_bLoaded)
        SetField(field, text.value_or(fallback));
    return text.has_value();
}

int KIniFile::GetInteger(Name section, Name key, int fallback) const
{
    GetInteger(section, key, fallback, fallback);
    return fallback;
}

bool KIniFile::GetInteger(Name section, Name key, int fallback, int& value) const
{
    const auto text = Find(section, key);
    if (m_bLoaded)
        value = text ? g_Atoi(text->substr(0, kNumberLength)) : fallback;
    return text.has_value();
}

float KIniFile::GetFloat(Name section, Name key, float fallback) const
{
    GetFloat(section, key, fallback, fallback);
    return fallback;
}

bool KIniFile::GetFloat(Name section, Name key, float fallback, float& value) const
{
    const auto text = Find(section, key);
    if (m_bLoaded)
        value = text ? g_Atof(text->substr(0, kNumberLength)) : fallback;
    return text.has_value();
}

bool KIniFile::GetInteger2(Name section, Name key, int& first, int& second) const
{
    return ReadPair(Find(section, key), g_Atoi, first, second);
}

bool KIniFile::GetFloat2(Name section, Name key, float& first, float& second) const
{
    return ReadPair(Find(section, key), g_Atof, first, second);
}

int KIniFile::GetMultiInteger(Name section, Name key, std::span<int> values) const
{
    return ReadList(Find(section, key), values, [](std::string_view& cursor) { return DQF_StringGetInt(cursor, 0); });
}

bool KIniFile::GetRect(Name section, Name key, tagRECT& rect) const
{
    auto cursor = Find(section, key);
    if (!cursor)
        return false;
    for (int32_t* side : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *side = DQF_StringGetInt(*cursor, 0);
        DQF_StringSkipSymbol(*cursor, ',');
    }
    return true;
}

void KIniFile::GetBool(Name section, Name key, bool& value) const
{
    if (const auto text = Find(section, key))
        value = text->starts_with('T');
}

bool KIniFile::GetStruct(Name section, Name key, std::span<uint8_t> record) const
{
    const auto digits = Find(section, key);
    if (!digits || std::min(digits->size(), kStructLength) / 2 != record.size())
        return false;
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(16 * HexDigit((*digits)[2 * i]) + HexDigit((*digits)[2 * i + 1]));
    return true;
}

bool KIniFile::WriteString(Name section, Name key, std::string_view value)
{
    const auto id = SectionId(section);
    if (!id)
        return false;
    m_bLoaded = true;
    // Copied first, since it may be a view of another value of this file.
    std::string copy(value);
    const std::string name = section.starts_with('[') ? std::string(section) : fmt::format("[{}]", section);
    m_Sections.FindOrAppend(*id, name).FindOrAppend(HashName({key}), key) = std::move(copy);
    return true;
}

bool KIniFile::WriteInteger(Name section, Name key, int value)
{
    return WriteString(section, key, fmt::format("{}", value));
}

bool KIniFile::WriteInteger2(Name section, Name key, int first, int second)
{
    return WriteString(section, key, fmt::format("{},{}", first, second));
}

bool KIniFile::WriteFloat(Name section, Name key, float value)
{
    return WriteString(section, key, fmt::format("{:f}", value));
}

bool KIniFile::WriteFloat2(Name section, Name key, float first, float second)
{
    return WriteString(section, key, fmt::format("{:f},{:f}", first, second));
}

bool KIniFile::WriteStruct(Name section, Name key, std::span<const uint8_t> record)
{
    return record.size() <= kStructLength / 2 &&
           WriteString(section, key, fmt::format("{:02X}", fmt::join(record, "")));
}

std::unique_ptr<KIniFile> g_OpenIniFile(std::string_view name, bool bForceUnpakFile, bool bForWrite)
{
    auto ini = std::make_unique<KIniFile>();
    return ini->Load(name, bForceUnpakFile, bForWrite) ? std::move(ini) : nullptr;
}

std::unique_ptr<KIniFile> g_CreateIniFile()
{
    return std::make_unique<KIniFile>(KIniFile::FromText(""));
}
