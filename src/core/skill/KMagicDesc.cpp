/*
 * Turns a magic attribute into its description line. GetDesc finds the template under the
 * attribute's name and copies it byte by byte; at each token SelectValue picks a number and
 * ExpandToken writes it as text. Init must have loaded the templates first, as they are read from
 * the file's object at each call.
 */
#include "core/skill/KMagicDesc.h"

#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/player/KFaction.h"
#include "core/shell/KCore.h"
#include "core/world/KSubWorldSet.h"

#include <fmt/format.h>

KMagicDesc g_MagicDesc;

namespace {

constexpr size_t kMaxDescLength = 255;
constexpr size_t kSkillNameSize = 50;
// '#', the kind, the number and the sign.
constexpr size_t kTokenLength = 4;
/// Some values hold two numbers: one in the low byte and one above it.
constexpr int kByte = 256;

// Of a first value of 515, which is 2 * 256 + 3, 'A' gives 2 and '7' gives 3. An unknown selector
// falls back to the whole first value.
int SelectValue(const KMagicAttrib& attrib, char selector)
{
    const auto& [nFirst, nSecond, nThird] = attrib.nValue;
    switch (selector) {
    case '1': return attrib.nAttribType == magic_addstealfeatureskill ? nFirst % kByte : nFirst;
    case '2': return nSecond;
    case '3': return nThird;
    case '6': return nThird / kByte;
    case '9': return nThird % kByte;
    case 'A': return nFirst / kByte;
    case '7': return nFirst % kByte;
    default: return nFirst;
    }
}

/// What stands before the magnitude of a number.
std::string_view SignText(int nValue, char option)
{
    // The stored number counts as its opposite: -5 shows as +5, and 5 as -5. Zero takes the minus
    // sign as well.
    if (option == '~')
        return nValue < 0 ? "+" : "-";
    if (nValue < 0)
        return "-";
    return option == '+' ? "+" : "";
}

std::string SkillText(int nSkillID)
{
    if (nSkillID == 0)
        return std::string("Võ công vốn có"_tcvn);
    // A skill's row is its id plus one. The sum is made in 64 bits, so the largest id cannot
    // overflow.
    return fmt::format("[ {} ] ", g_OrdinSkillsSetting.GetString(int64_t{nSkillID} + 1, 1, "", kSkillNameSize));
}

std::string_view SeriesText(int nSeries)
{
    const std::string_view names[series_num] = {"Hệ Kim"_tcvn, "Hệ Mộc"_tcvn, "Hệ Thủy"_tcvn, "Hệ Hỏa"_tcvn,
                                                "Hệ Thổ "_tcvn};
    return nSeries >= 0 && nSeries < series_num ? names[nSeries] : std::string_view("Vô Hệ "_tcvn);
}

std::string ExpandToken(char kind, int nValue, char option)
{
    // Widened first, because the lowest int has no positive counterpart in 32 bits.
    const int64_t nMagnitude = std::abs(int64_t{nValue});
    switch (kind) {
    case 'd': return fmt::format("{}{}", SignText(nValue, option), nMagnitude);
    case 'f': return fmt::format("{}{:.2f}", SignText(nValue, option), static_cast<float>(nMagnitude) / GAME_FPS);
    case 'l': return SkillText(nValue);
    case 'm': return std::string(g_Faction.GetFactName(nValue));
    case 's': return std::string(SeriesText(nValue));
    case 'x': return nValue == 0 ? "Nam" : std::string("Nữ"_tcvn);
    case 'k': return nValue == 3 ? "???" : "????";
    // An unknown kind adds nothing, yet GetDesc still consumes its four characters.
    default: return {};
    }
}

} // namespace

bool KMagicDesc::Init()
{
    return m_IniFile.Load(R"(\settings\MagicDesc.Ini)");
}

std::string KMagicDesc::GetDesc(const KMagicAttrib& attrib) const
{
    // The low byte of this attribute's first value is what the line would show, so without it
    // there is no line.
    if (attrib.nAttribType == magic_addstealfeatureskill && attrib.nValue[0] % kByte <= 0)
        return {};

    std::string_view rest =
        m_IniFile.Find("Descript", g_MagicID2String(attrib.nAttribType)).value_or("").substr(0, kMaxDescLength);
    std::string desc;
    while (!rest.empty()) {
        // A token that the end of the template cuts short stays as it is written.
        const bool bToken = rest[0] == '#' && rest.size() >= kTokenLength;
        // With a first value of 15, "#d1+" becomes "+15", and "#d1-" becomes "15".
        if (bToken)
            desc += ExpandToken(rest[1], SelectValue(attrib, rest[2]), rest[3]);
        else
            desc += rest[0];
        rest.remove_prefix(bToken ? kTokenLength : 1);
    }
    // The template was cut to this length before, but expanded tokens can make the text longer
    // again.
    return desc.substr(0, kMaxDescLength);
}
