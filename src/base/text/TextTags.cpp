// Encoding of the inline tags, and the picture lists behind the skill and img tags.
#include "base/text/Text.h"

#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

// Not owned. While it is null no skill or img tag yields a picture.
IInlinePicEngineSink* g_pIInlinePicSink = nullptr;

namespace {

enum class Tag { Enter, Color, BorderColor, Picture, SkillPicture, ImgPicture, FontSize };

struct KCtrlTable {
    std::string_view szCtrl;
    Tag nCtrl;
};

constexpr KCtrlTable s_CtrlTable[] = {
    {"enter", Tag::Enter},        {"color", Tag::Color},    {"bclr", Tag::BorderColor}, {"pic", Tag::Picture},
    {"skill", Tag::SkillPicture}, {"img", Tag::ImgPicture}, {"fs", Tag::FontSize},
};

struct KColorTable {
    std::string_view Token;
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
};

// Texts rely on "Blue" being as light as "HBlue", and on "DBlue" being grey.
constexpr KColorTable s_ColorTable[] = {
    {"Black", 0, 0, 0},         {"White", 255, 255, 255}, {"Red", 255, 0, 0},       {"Green", 0, 255, 0},
    {"Blue", 100, 100, 255},    {"Yellow", 255, 255, 0},  {"Pink", 240, 0, 240},    {"Cyan", 0, 255, 255},
    {"Metal", 246, 255, 117},   {"Wood", 0, 255, 120},    {"Water", 78, 124, 255},  {"Fire", 255, 90, 0},
    {"Earth", 254, 207, 179},   {"DBlue", 120, 120, 120}, {"HBlue", 100, 100, 255}, {"Violet", 204, 51, 255},
    {"DViolet", 89, 51, 140},   {"DYellow", 102, 102, 0}, {"DGreen", 0, 102, 0},    {"Orange", 251, 173, 61},
    {"MagicEx", 224, 123, 199},
};

// The delimiter of the longest names, "color" and "skill", stands at index 6; the search covers
// indices 0 to 7.
constexpr size_t kDelimiterReach = 7;
// "0x" and six digits, so that the value fits into three bytes.
constexpr size_t kMaxHexColorLength = 8;
constexpr size_t kMaxNumberLength = 15;
constexpr size_t kPicturePathSize = 160;

/// Picture numbers and their files, which are added to the provider when a tag first names them.
class PictureList {
public:
    // Starts from nothing: the indices handed out before are forgotten too, and a file that does
    // not open leaves the list empty.
    void Load(std::string_view iniPath)
    {
        *this = {};
        const auto ini = g_OpenIniFile(iniPath);
        if (!ini)
            return;
        // The keys are walked instead of counting up, so that an absurd Count costs nothing.
        const int count = ini->GetInteger("Main", "Count");
        for (auto key = ini->GetNextKey("Main", ""); key; key = ini->GetNextKey("Main", *key)) {
            const int number = g_Atoi(*key);
            // The value is read under the number's plain decimal spelling, not under the key as it
            // was found.
            std::string path = ini->GetString("Main", std::to_string(number), "", kPicturePathSize);
            // With a Count of 3, key 4 is left out, as is a key without a path.
            if (number >= 1 && number <= count && !path.empty())
                m_Paths[number] = std::move(path);
        }
    }

    // Only a success is remembered. A number that is unknown, or that the provider refuses, is
    // tried again at the next tag that names it.
    std::optional<uint16_t> Resolve(int number)
    {
        if (!g_pIInlinePicSink)
            return std::nullopt;
        if (const auto known = m_Indices.find(number); known != m_Indices.end())
            return known->second != 0 ? std::optional(known->second) : std::nullopt;
        const auto path = m_Paths.find(number);
        // Preset, so that a provider that agrees but sets no index still counts as a failure.
        uint16_t index = IInlinePicEngineSink::kNoPicture;
        if (path == m_Paths.end() || !g_pIInlinePicSink->AddCustomInlinePic(index, path->second) ||
            index == IInlinePicEngineSink::kNoPicture)
            return std::nullopt;
        m_Indices[number] = index;
        m_HandedOut.insert(index);
        return index;
    }

    bool WasHandedOut(uint16_t index) const { return m_HandedOut.contains(index); }

private:
    std::map<int, std::string> m_Paths;
    // Picture number to the provider's index.
    std::map<int, uint16_t> m_Indices;
    // The same indices, kept for the question the other way round.
    std::set<uint16_t> m_HandedOut;
};

PictureList s_SkillPics;
PictureList s_ImgPics;
// While false, skill and img tags stay in the text as they were typed.
bool s_bAllowHelpInlineTags = false;

/// A code with its parameters; short enough never to allocate.
template <class... Bytes>
std::string Code(Bytes... bytes)
{
    // The cast keeps the low byte, so callers pass shifted values without masking them.
    return {static_cast<char>(bytes)...};
}

// No parameter restores the previous colour. An unknown colour name yields no bytes, so its tag
// vanishes from the text.
std::string EncodeColor(KTEXT_CTRL_CODE code, KTEXT_CTRL_CODE restoreCode, std::string_view parameter)
{
    if (parameter.empty())
        return Code(restoreCode);
    if (parameter.size() > 2 && parameter.size() <= kMaxHexColorLength &&
        g_EqualsNoCase(parameter.substr(0, 2), "0x")) {
        // The copy supplies the terminating zero that a view lacks. "0xFF8000" gives the bytes FF,
        // 80, 00.
        const unsigned long rgb = std::strtoul(std::string(parameter).c_str(), nullptr, 16);
        return Code(code, rgb >> 16, rgb >> 8, rgb);
    }
    for (const KColorTable& color : s_ColorTable) {
        if (g_EqualsNoCase(color.Token, parameter))
            return Code(code, color.Red, color.Green, color.Blue);
    }
    return {};
}

std::string EncodePicture(std::optional<uint16_t> index)
{
    // Low byte first: index 0x0102 is written as 02, 01. Without an index the tag vanishes.
    return index ? Code(KTC_INLINE_PIC, *index, *index >> 8) : std::string();
}

std::string EncodeNumberTag(Tag tag, std::string_view parameter)
{
    if (parameter.size() > kMaxNumberLength)
        return {};
    const int number = g_Atoi(parameter);
    // A pic tag carries the provider's own index and passes through no list; only its low 16 bits
    // are kept.
    if (tag == Tag::Picture)
        return EncodePicture(static_cast<uint16_t>(number));
    if (tag != Tag::FontSize)
        return EncodePicture((tag == Tag::SkillPicture ? s_SkillPics : s_ImgPics).Resolve(number));
    if (parameter.empty())
        return Code(KTC_FONTSIZE_RESTORE);
    // A size outside the limits is moved to the nearer one, not refused.
    return Code(KTC_FONTSIZE, std::clamp(number, kMinTextFontSize, kMaxTextFontSize));
}

/// "<name>" and "<name=>" mean the same for every tag.
std::string EncodeTag(Tag tag, std::string_view parameter)
{
    switch (tag) {
    case Tag::Enter: return Code(KTC_ENTER);
    case Tag::Color: return EncodeColor(KTC_COLOR, KTC_COLOR_RESTORE, parameter);
    case Tag::BorderColor: return EncodeColor(KTC_BORDER_COLOR, KTC_BORDER_RESTORE, parameter);
    default: return EncodeNumberTag(tag, parameter);
    }
}

// `parameter` points into the text being encoded, so it must be used before that part is
// overwritten. `length` runs from '<' through '>'.
struct ParsedTag {
    Tag tag;
    std::string_view parameter;
    size_t length;
};

/// `text` starts with '<' and ends with the text's last '>'.
std::optional<ParsedTag> ParseTag(std::string_view text)
{
    const size_t delimiter = text.substr(0, 1 + kDelimiterReach).find_first_of("=>");
    if (delimiter == std::string_view::npos)
        return std::nullopt;
    // Tag names must match in case, unlike colour names: "<Color=red>" stays text, "<color=RED>"
    // is encoded.
    const auto entry = std::ranges::find(s_CtrlTable, text.substr(1, delimiter - 1), &KCtrlTable::szCtrl);
    if (entry == std::end(s_CtrlTable))
        return std::nullopt;
    if ((entry->nCtrl == Tag::SkillPicture || entry->nCtrl == Tag::ImgPicture) && !s_bAllowHelpInlineTags)
        return std::nullopt;
    // Always found, because `text` ends with '>'.
    const size_t close = text.find('>', delimiter);
    // Without "=" the delimiter is the closing '>' itself, and the minimum keeps the parameter
    // empty. "<fs=20>" has its delimiter at 3 and close at 6, which gives "20" and length 7.
    const size_t start = std::min(delimiter + 1, close);
    return ParsedTag{entry->nCtrl, text.substr(start, close - start), close + 1};
}

} // namespace

void AdviseEngine(IInlinePicEngineSink* sink)
{
    g_pIInlinePicSink = sink;
}

bool UnAdviseEngine(IInlinePicEngineSink* sink)
{
    // A sink that has already been replaced cannot detach its successor.
    if (g_pIInlinePicSink != sink)
        return false;
    g_pIInlinePicSink = nullptr;
    return true;
}

void TLoadSkillPics(std::string_view iniPath)
{
    s_SkillPics.Load(iniPath.empty() ? R"(\Ui\SkillPics.ini)" : iniPath);
}

void TLoadImgPics(std::string_view iniPath)
{
    s_ImgPics.Load(iniPath.empty() ? R"(\Ui\ImgPics.ini)" : iniPath);
}

bool TIsImgInlinePic(uint16_t wIndex)
{
    // Knows only indices that img tags have obtained since the list was last loaded.
    return s_ImgPics.WasHandedOut(wIndex);
}

void TSetAllowHelpInlineTags(bool bAllow)
{
    s_bAllowHelpInlineTags = bAllow;
}

// Works in place and returns the new length. A terminating zero is written only if the text became
// shorter, so callers must go by the length.
int TEncodeText(std::span<char> text)
{
    // Every code is shorter than its tag, so writing never overtakes reading.
    const std::string_view source(text.data(), text.size());
    // Without any '>' rfind gives npos, which wraps to 0 here, and then no tag is looked for.
    const size_t tagsEnd = source.rfind('>') + 1;
    size_t written = 0;
    for (size_t read = 0; read < source.size();) {
        const char c = source[read];
        const auto parsed = c == '<' && read < tagsEnd ? ParseTag(source.substr(read, tagsEnd - read)) : std::nullopt;
        if (parsed) {
            // EncodeTag returns its own string before the first byte is written, so overwriting
            // the parameter does no harm.
            for (const char byte : EncodeTag(parsed->tag, parsed->parameter))
                text[written++] = byte;
            read += parsed->length;
        } else {
            // "\r\n" and a lone '\r' each become one KTC_ENTER, while a lone '\n' is copied:
            // "a\r\nb" shrinks from four bytes to three.
            read += source.substr(read).starts_with("\r\n") ? 2 : 1;
            text[written++] = c == '\r' ? static_cast<char>(KTC_ENTER) : c;
        }
    }
    if (written < text.size())
        text[written] = '\0';
    return static_cast<int>(written);
}

int TEncodeText(std::string& text)
{
    const int length = TEncodeText(std::span<char>(text));
    // Cuts off the leftover tail, which the span version cannot do.
    text.resize(static_cast<size_t>(length));
    return length;
}

std::string TEncodeTextCopy(std::string_view text)
{
    std::string encoded(text);
    TEncodeText(encoded);
    return encoded;
}
