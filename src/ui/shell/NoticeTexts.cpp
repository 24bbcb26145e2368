/*
 * Builds the notices for level-ups, joining a faction, friends' status and undelivered messages,
 * from an ini of tips or from formats kept in the code.
 */
#include "ui/shell/NoticeTexts.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"

namespace {

constexpr size_t kTextSize = 256;

// The file is opened anew for each tip; when it is missing the text is empty, which callers read
// as nothing to say.
std::string ReadTip(std::string_view section, std::string_view key)
{
    // The file's name really is three question marks.
    const auto pTips = g_OpenIniFile(R"(\Ui\???.ini)");
    return pTips ? TEncodeTextCopy(pTips->GetString(section, key, {}, kTextSize)) : std::string();
}

} // namespace

std::string GameWorldTips(uintptr_t uParam, intptr_t nParam)
{
    enum { kNewLevel = 1, kFaction };
    // The second parameter serves as the key, so 20 reads the entry "20" of LevelUpTips.
    if (uParam == kNewLevel)
        return ReadTip("LevelUpTips", std::to_string(nParam));
    return uParam == kFaction && nParam != 0 ? ReadTip("FactionTips", "Join") : std::string();
}

std::string FriendStatusText(FRIEND_UNIT eUnit, std::string_view role, uint8_t state)
{
    enum { kOffline, kOnline, kParted };
    const bool bEnemy = eUnit == UNIT_ENEMIES;
    // Only state 2 looks for the spouse; an enemy gets the friends' wording there. A state above 2
    // gives an empty text.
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
