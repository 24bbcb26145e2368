/*
 * Turns the raw bytes of the server's reply into an UpdateManifest. ParseUpdateManifest first
 * refuses replies that are plainly something else, then decodes the rest to one byte per
 * character, reads the caption and the port, and blanks what is not printable ASCII. EntryReader
 * splits that text into lines and sections and runs its readers from strict to loose, all of them
 * adding to the one entry list. Lines and section values are views into the decoded text, which
 * must therefore stay alive and unmoved while they are in use.
 */
#include "update/UpdateManifest.h"

#include "base/text/KStrBase.h"
#include "host/device/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

using Text = std::string_view;
using Section = std::map<std::string, Text, std::less<>>;

constexpr size_t npos = Text::npos;
constexpr Text kDigits = "0123456789";
constexpr Text kPathCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/\\._-";
constexpr Text kLoadNameKey = "loadname";
constexpr size_t kShortReply = 512;

constexpr ManifestError kNotIni{"AutoUpdate.ini invalid response (not INI)",
                                "AutoUpdate.ini invalid response (not INI)."};
constexpr ManifestError kTruncated{"AutoUpdate.ini invalid/truncated", "AutoUpdate.ini invalid/truncated."};
constexpr ManifestError kEmpty{"AutoUpdate.ini empty/unreadable", "AutoUpdate.ini empty/unreadable."};
constexpr ManifestError kNoFileList{"AutoUpdate.ini format mismatch (cannot read file list).",
                                    "AutoUpdate.ini format error - please check file format."};

bool ContainsAny(Text text, std::initializer_list<Text> needles)
{
    return std::ranges::any_of(needles, [&](Text needle) { return text.find(needle) != npos; });
}

Text TrimBlanks(Text text)
{
    constexpr Text kBlanks = " \t\r\n";
    // For a text of blanks alone both searches give npos: min turns the first into the whole
    // length, and npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// The leading digits; a number too large for 64 bits is the largest.
std::optional<uint64_t> LeadingNumber(Text text)
{
    // On overflow from_chars leaves the number untouched but still moves past the digits, so this
    // start value is what comes out. "12abc" gives 12, while a leading blank or sign gives
    // nothing.
    uint64_t number = UINT64_MAX;
    const char* end = std::from_chars(text.data(), text.data() + text.size(), number).ptr;
    return end == text.data() ? std::nullopt : std::optional(number);
}

std::optional<uint64_t> WholeNumber(Text text)
{
    // An empty text passes the digit test, but LeadingNumber then finds nothing in it. "12abc" is
    // refused.
    return text.find_first_not_of(kDigits) == npos ? LeadingNumber(text) : std::nullopt;
}

/// A size of -1 means that none is given.
std::optional<uint64_t> ParseSizeText(Text text)
{
    text = TrimBlanks(text);
    // The test of what follows tells "-1" from "-12": the first gives 0, the second goes on to
    // LeadingNumber, which refuses the sign.
    if (text.starts_with("-1") && !LeadingNumber(text.substr(2)))
        return 0;
    return LeadingNumber(text);
}

std::optional<ManifestEntry> SplitNameAndSize(Text value)
{
    value = TrimBlanks(value);
    // The separators are tried by strength, so a weaker one may be part of the name:
    // "data/a,b.pak|5" splits at the bar. Among blanks the last one counts, so "data/a b.pak 100"
    // gives "data/a b.pak" and 100.
    size_t at = value.find('|');
    if (at == npos)
        at = value.find(',');
    if (at == npos)
        at = value.find_last_of(" \t");
    if (at == npos)
        return std::nullopt;
    const Text name = TrimBlanks(value.substr(0, at));
    const auto size = ParseSizeText(value.substr(at + 1));
    return !name.empty() && size ? std::optional(ManifestEntry{std::string(name), *size}) : std::nullopt;
}

struct Line {
    explicit Line(Text raw) : text(TrimBlanks(raw))
    {
        // Split at the first '=', so "a=b=c" has the key "a" and the value "b=c". A line that
        // starts with '=' has an empty key, which differs from having none.
        const size_t equals = text.find('=');
        if (equals != npos) {
            key = TrimBlanks(text.substr(0, equals));
            value = TrimBlanks(text.substr(equals + 1));
        }
    }

    bool IsHeader() const { return text.starts_with('[') && text.ends_with(']'); }
    bool IsCaption() const { return key && g_EqualsNoCase(*key, kLoadNameKey); }
    bool MayListAFile() const
    {
        return !text.empty() && !text.starts_with('#') && !text.starts_with(';') && !IsHeader() && !IsCaption();
    }

    Text text;
    std::optional<Text> key;
    Text value;
};

std::vector<Line> SplitLines(Text text)
{
    std::vector<Line> lines;
    for (size_t start = 0; start < text.size();) {
        // A "\r\n" pair yields an extra empty line, which MayListAFile later drops.
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<ManifestError> CheckRawReply(Text reply)
{
    if (reply.empty())
        return kEmpty;
    // This looks at the bytes before decoding and is a coarse filter. One familiar word lets the
    // reply through, even an HTML page that mentions ".pak"; EntryReader::Read makes the final
    // decision.
    const std::string lower = g_ToLower(reply);
    if (ContainsAny(lower, {"[numberfile]", "[list]", ".pak", "data/"}))
        return std::nullopt;
    if ((reply.front() == '<' || reply.front() == '{') && reply.find('=') == npos)
        return kNotIni;
    // A reply of 512 bytes or more passes without these words.
    if (reply.size() < kShortReply && !ContainsAny(lower, {"count=", "name="}))
        return kTruncated;
    return std::nullopt;
}

std::string FromUtf16(Text bytes, bool bigEndian)
{
    std::string text;
    for (; bytes.size() >= 2; bytes.remove_prefix(2)) {
        // The flag serves as the index of the low byte: 1 for big-endian, 0 for little-endian. The
        // big-endian bytes 00 41 give 'A'. A unit with a high byte becomes '?', a zero unit is
        // dropped, and an odd last byte is ignored.
        const char low = bytes[bigEndian];
        const char high = bytes[!bigEndian];
        if (low != 0 || high != 0)
            text += high == 0 && low > 0 ? low : '?';
    }
    return text;
}

std::string Decode(Text reply)
{
    using namespace std::string_view_literals;
    // The second mark needs its sv suffix: as a plain C string it would end at its first zero
    // byte, and starts_with would then be true for any reply.
    if (reply.starts_with("\xEF\xBB\xBF"))
        reply.remove_prefix(3);
    else if (reply.starts_with("\0\0\xFE\xFF"sv))
        reply.remove_prefix(4);

    std::string text;
    if (reply.size() >= 4) {
        // Without a mark, many zero bytes give UTF-16 away. ASCII text stored that way has 128
        // zeros in its first 256 bytes, well above the limit of 51, and is read as little-endian.
        const Text head = reply.substr(0, 256);
        if (reply.starts_with("\xFE\xFF") || reply.starts_with("\xFF\xFE"))
            text = FromUtf16(reply.substr(2), reply.front() == '\xFE');
        else if (std::ranges::count(head, '\0') > std::ssize(head) / 5)
            text = FromUtf16(reply, false);
    }
    if (text.empty())
        text = reply;
    // Zeros must go here, because ParseUpdateManifest would turn those that are left into blanks
    // inside names.
    std::erase(text, '\0');
    return text;
}

void ReadSideSettings(const std::vector<Line>& lines, UpdateManifest& manifest)
{
    // The first caption in the text wins, whatever section it stands in. For the port below, the
    // last valid one wins.
    if (const auto caption = std::ranges::find_if(lines, &Line::IsCaption); caption != lines.end())
        manifest.loadName = caption->value;

    bool inTrainOff = false;
    for (const Line& line : lines) {
        // A line that opens with '[' ends the section even without a closing bracket, and
        // "[TrainOff] note" still starts it.
        if (line.text.starts_with('[')) {
            inTrainOff = g_ToLower(line.text).starts_with("[trainoff]");
        } else if (inTrainOff && line.key && g_EqualsNoCase(*line.key, "port")) {
            // The bool is the offset that skips one '+', which from_chars does not accept: "+9000"
            // gives 9000. A missing number becomes 0 and, like 65536, fails the range test and
            // leaves the earlier port in place.
            const uint64_t port = LeadingNumber(line.value.substr(line.value.starts_with('+'))).value_or(0);
            if (port >= 1 && port <= UINT16_MAX)
                manifest.consolePort = static_cast<uint16_t>(port);
        }
    }
}

Text ValueOf(const Section& section, Text key)
{
    // A missing key and an empty value look the same to the callers.
    const auto found = section.find(key);
    return found == section.end() ? Text() : found->second;
}

/// The number between a prefix and a suffix, when the name is exactly what "%d" would make of it.
std::optional<uint64_t> IndexIn(Text name, Text prefix, Text suffix)
{
    // The suffix is sought behind the prefix, so the two cannot overlap in a short name.
    if (!name.starts_with(prefix) || !name.substr(prefix.size()).ends_with(suffix))
        return std::nullopt;
    const Text digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Refusing leading zeros keeps "data_1" and "data_01" from claiming the same index; "data_0"
    // still gives 0.
    return digits.size() > 1 && digits.front() == '0' ? std::nullopt : WholeNumber(digits);
}

// Built over one text and then read once. It keeps views into the text and a reference to the
// manifest, so both must outlive it. Entries are appended without a search for duplicates, so a
// file listed in two places appears twice.
class EntryReader {
public:
    EntryReader(Text text, UpdateManifest& manifest) : m_Lines(SplitLines(text)), m_Manifest(manifest)
    {
        // Keys ahead of the first header go to the section with the empty name. The pointer stays
        // valid as sections are added, since std::map does not move its elements.
        Section* section = &m_Sections[""];
        for (const Line& line : m_Lines) {
            // Sections of the same name are merged, and a repeated key keeps its last value. Keys
            // are stored in lower case, so a path given as a key loses its capitals here, while
            // ReadRawLines sees the line as written.
            if (line.IsHeader())
                section = &m_Sections[g_ToLower(TrimBlanks(line.text.substr(1, line.text.size() - 2)))];
            else if (line.MayListAFile() && line.key && !line.key->empty())
                (*section)[g_ToLower(*line.key)] = line.value;
        }
    }

    /// False when what was found is no file list: an error page can yield a stray entry too.
    bool Read()
    {
        ReadCountedSections();
        // All five are read, whatever the counted sections gave; the looser readers below run only
        // while the list is still empty.
        for (const char* name : {"list", "filelist", "files", "update", ""})
            ReadList(m_Sections[name]);
        for (const auto fallback : {&EntryReader::ReadAnyKeys, &EntryReader::ReadAnySections,
                                    &EntryReader::ReadRawLines, &EntryReader::ScanRawLines}) {
            if (m_Manifest.entries.empty())
                (this->*fallback)();
        }
        const auto isData = [](const ManifestEntry& entry) { return entry.rel.starts_with(kUpdateDataFolder); };
        // A counted entry is proof enough wherever its file lies; without one, at least one path
        // must start with "data/".
        return m_bCountedEntry || std::ranges::any_of(m_Manifest.entries, isData);
    }

private:
    bool AddEntry(std::optional<ManifestEntry> entry)
    {
        if (!entry)
            return false;
        // The path is brought to the form that ScanDataFolder produces, since PlanUpdate compares
        // the two as strings: ".\data\a.pak" becomes "data/a.pak".
        std::ranges::replace(entry->rel, '\\', '/');
        Text path = TrimBlanks(entry->rel);
        while (path.starts_with("./"))
            path.remove_prefix(2);
        path.remove_prefix(std::min(path.find_first_not_of('/'), path.size()));
        // Refuses the data folder itself and whatever host::ContainedPath turns down. The result
        // matters to AddCounted, which counts the entries that were kept.
        if (path == "data" || path == kUpdateDataFolder || !host::ContainedPath("/", path))
            return false;
        m_Manifest.entries.push_back({std::string(path), entry->size, entry->loadNow});
        return true;
    }

    void AddCounted(const std::map<uint64_t, ManifestEntry>& byIndex, uint64_t announced)
    {
        uint64_t held = 0;
        for (const auto& [index, entry] : byIndex)
            held += AddEntry(entry);
        m_bCountedEntry |= held > 0;
        // A gap or a refused entry marks the manifest as incomplete: ncount=3 with only data_1 and
        // data_3 holds 2 of 3, and PlanUpdate then names no file obsolete. The &= keeps an earlier
        // mismatch, and a list without a count compares 0 with 0.
        m_Manifest.complete &= held == announced;
    }

    void ReadCountedSections()
    {
        const uint64_t count = WholeNumber(ValueOf(m_Sections["numberfile"], "ncount")).value_or(0);
        std::map<uint64_t, ManifestEntry> byIndex;
        for (const auto& [name, section] : m_Sections) {
            // The sections present are walked instead of counting up to ncount, so a huge count
            // costs no time. The map by index restores numeric order, as "data_10" sorts before
            // "data_2" by name.
            if (const auto index = IndexIn(name, "data_", ""); index && *index >= 1 && *index <= count) {
                byIndex[*index] = {std::string(ValueOf(section, "name")),
                                   ParseSizeText(ValueOf(section, "size")).value_or(0),
                                   ValueOf(section, "loadnow") != "0"};
            }
        }
        AddCounted(byIndex, count);
    }

    static ManifestEntry IndexedEntry(const Section& section, const std::string& index)
    {
        Text name = ValueOf(section, "file" + index);
        if (name.empty())
            name = ValueOf(section, index + "_name");
        uint64_t size = WholeNumber(ValueOf(section, "size" + index)).value_or(0);
        // A size of 0 sends the search on: first to the other spelling, then into the name itself,
        // so file0=data/a.pak|100 gives 100. If that fails too, the entry stays with an unknown
        // size.
        if (size == 0)
            size = WholeNumber(ValueOf(section, index + "_size")).value_or(0);
        const ManifestEntry entry{std::string(name), size};
        return size == 0 ? SplitNameAndSize(name).value_or(entry) : entry;
    }

    void ReadList(const Section& section)
    {
        const uint64_t count = WholeNumber(ValueOf(section, "count")).value_or(0);
        std::map<uint64_t, ManifestEntry> byIndex;
        for (const auto& [key, value] : section) {
            // Indices start at 0 here, unlike those of the [data_N] sections. With a count, keys
            // that are not an index below it are passed over; without one, a key holding '/' or
            // '.' is the path itself, and otherwise the value must hold path and size.
            const auto index = key.starts_with("file") ? IndexIn(key, "file", "") : IndexIn(key, "", "_name");
            if (index && *index < count)
                byIndex[*index] = IndexedEntry(section, std::to_string(*index));
            else if (count == 0 && key != "count")
                AddEntry(ContainsAny(key, {"/", "."}) ? KeyAsPath(key, value) : SplitNameAndSize(value));
        }
        AddCounted(byIndex, count);
    }

    static std::optional<ManifestEntry> KeyAsPath(Text key, Text value)
    {
        const auto size = ParseSizeText(value);
        return size ? std::optional(ManifestEntry{std::string(key), *size}) : std::nullopt;
    }

    void AddKeyOrValue(Text key, Text value, bool keyMayBePath)
    {
        // A key that looks like a path but has no size behind it falls back to the value.
        const auto entry = keyMayBePath ? KeyAsPath(key, value) : std::nullopt;
        AddEntry(entry ? entry : SplitNameAndSize(value));
    }

    void ReadAnyKeys()
    {
        for (const auto& [name, section] : m_Sections) {
            for (const auto& [key, value] : section) {
                if (key != "count")
                    AddKeyOrValue(key, value, ContainsAny(key, {"/", "."}));
            }
        }
    }

    void ReadAnySections()
    {
        for (const auto& [name, section] : m_Sections)
            AddEntry(KeyAsPath(ValueOf(section, "name"), ValueOf(section, "size")));
    }

    void ReadRawLines()
    {
        // Unlike the sections, the lines include those without '=', such as "data/a.pak 100".
        for (const Line& line : m_Lines) {
            if (!line.MayListAFile())
                continue;
            if (line.key)
                AddKeyOrValue(*line.key, line.value, ContainsAny(*line.key, {"data/", ".pak"}));
            else
                AddEntry(SplitNameAndSize(line.text));
        }
    }

    static std::optional<ManifestEntry> ScanForPath(Text line)
    {
        size_t start = line.find(kUpdateDataFolder);
        if (start == npos) {
            // Without the data folder the ending is the anchor, and the search runs back from it
            // to the first character that cannot be in a path. In: see "x/b.pak": 300, it stops at
            // the quote and yields "x/b.pak". If nothing stops it, npos + 1 makes the start 0.
            const size_t ending = line.find(line.find(".pak") != npos ? ".pak" : ".ini");
            if (ending == npos)
                return std::nullopt;
            start = line.find_last_not_of(kPathCharacters, ending) + 1;
        }
        const size_t end = std::min(line.find_first_not_of(kPathCharacters, start), line.size());
        const Text name = line.substr(start, end - start);
        // The size is the first number behind the path. A line without one is accepted for an .ini
        // name alone, with size 0.
        const size_t digits = line.find_first_of(kDigits, end);
        if (digits == npos && name.find(".ini") == npos)
            return std::nullopt;
        return ManifestEntry{std::string(name), digits == npos ? 0 : *LeadingNumber(line.substr(digits))};
    }

    void ScanRawLines()
    {
        for (const Line& line : m_Lines) {
            if (line.MayListAFile())
                AddEntry(ScanForPath(line.text));
        }
    }

    std::vector<Line> m_Lines;
    std::map<std::string, Section> m_Sections;
    UpdateManifest& m_Manifest;
    // Set by AddCounted once a counted entry was kept.
    bool m_bCountedEntry = false;
};

} // namespace

bool ManifestEntry::IsSizeChecked() const
{
    constexpr uint64_t kLargeText = 64 << 10;
    constexpr uint64_t kSmallArchive = 1 << 20;
    // By the limits below, a listed size of 70000 is not checked for an .ini, nor 900000 for a
    // .pak, while other endings are checked at any size but 0.
    if (size == 0)
        return false;
    if (rel.ends_with(".ini") || rel.ends_with(".txt") || rel.ends_with(".xml") || rel.ends_with(".json"))
        return size < kLargeText;
    return !rel.ends_with(".pak") || size >= kSmallArchive;
}

UpdateManifest ParseUpdateManifest(std::string_view reply)
{
    UpdateManifest manifest{.error = CheckRawReply(reply)};
    if (manifest.error)
        return manifest;

    std::string text = Decode(reply);
    // Must run before the replacement below, which would blank the caption's bytes outside ASCII.
    // The settings are copied out, so no view into the text remains when it changes.
    ReadSideSettings(SplitLines(text), manifest);
    std::ranges::replace_if(
        text, [](char c) { return c != '\t' && c != '\n' && c != '\r' && (c < ' ' || c > '~'); }, ' ');
    // Read returns true only with at least one entry, so entries.back() exists in the last branch.
    if (TrimBlanks(text).empty())
        manifest.error = kEmpty;
    else if (!EntryReader(text, manifest).Read())
        manifest.error = kNoFileList;
    else if (!text.ends_with('\n') && !text.ends_with('\r') && manifest.entries.back().size == 0)
        manifest.complete = false; // the cut may have fallen inside the last name
    return manifest;
}
