#include "ui/shell/NoticeTexts.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"

namespace {

constexpr size_t kTextSize = 256;
constexpr size_t kMaxNameLength = 31;

std::string ReadTip(std::string_view section, std::string_view key)
{
    // The file's name really is three question marks.
    const auto pTips = g_OpenIniFile(R"(\Ui\???.ini)");
    return pTips ? TEncodeTextCopy(pTips->GetString(section, key, {}, kTextSize)) : std::string();
}

int ToNumber(std::string_view text)
{
    return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool bHas = text.starts_with(prefix);
    text.remove_prefix(bHas ? prefix.size() : 0);
    return bHas;
}

std::optional<CityWarReport> ParseCityWarRow(std::string_view text)
{
    constexpr int kPlaces = 10;
    // No more of a report is read: a field that runs past this is cut, and those after it are missing.
    constexpr size_t kMaxReportLength = kTextSize - 1;
    text = text.substr(0, kMaxReportLength);
    std::array<std::string_view, 6> fields;
    if (std::ranges::count(text, '#') + 1 < std::ssize(fields))
        return std::nullopt;
    for (std::string_view& field : fields) {
        field = text.substr(0, text.find('#'));
        text.remove_prefix(std::min(field.size() + 1, text.size()));
    }

    const auto name = [&](size_t index) { return std::string(fields[index].substr(0, kMaxNameLength)); };
    VCityWarSelfInfo row{ToNumber(fields[2]), ToNumber(fields[3]), name(1), name(4), name(5)};
    const int nPlace = ToNumber(fields[0]);
    if (nPlace < 0 || nPlace > kPlaces)
        return std::nullopt;
    if (nPlace == 0)
        return row;
    return VCityWarRankInfo{std::move(row), nPlace - 1};
}

} // namespace

std::string GameWorldTips(uintptr_t uParam, intptr_t nParam)
{
    enum { kNewLevel = 1, kFaction };
    if (uParam == kNewLevel)
        return ReadTip("LevelUpTips", std::to_string(nParam));
    return uParam == kFaction && nParam != 0 ? ReadTip("FactionTips", "Join") : std::string();
}

std::string FriendStatusText(FRIEND_UNIT eUnit, std::string_view role, uint8_t state)
{
    enum { kOffline, kOnline, kParted };
    const bool bEnemy = eUnit == UNIT_ENEMIES;
    switch (state) {
    case kOffline: return FormatText(bEnemy ? "Cừu nhân %s rời mạng rồi"_tcvn : "%s rời mạng rồi"_tcvn, role);
    case kOnline: return FormatText(bEnemy ? "Cừu nhân %s lên mạng rồi"_tcvn : "%s lên mạng rồi"_tcvn, role);
    case kParted:
        return FormatText(eUnit == UNIT_SPOUSE ? "Hôn phối giữa bạn và %s đã được hủy bỏ!"_tcvn
                                               : "%s đã hủy bỏ quan hệ hảo hữu với bạn!"_tcvn,
                          role);
    default: return {};
    }
}

std::string AddresseeOfflineText(std::string_view role)
{
    return FormatTextLimited(
        kTextSize - 1, "Xin thông cảm, %s không có trên mạng, người ấy sẽ nhận được tin tức khi trực tuyến"_tcvn, role);
}

std::optional<CityWarReport> ParseCityWarReport(std::string_view text)
{
    if (!TakePrefix(text, "#7CITY#"))
        return std::nullopt;
    if (text == "CLEAR")
        return CityWarClear{};
    if (TakePrefix(text, "TIME#"))
        return CityWarTime{ToNumber(text)};
    return ParseCityWarRow(text);
}
