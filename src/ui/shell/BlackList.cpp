/*
 * Keeps the names in one sorted set, and tells the chat centre's black list unit when a name is
 * really added or removed. Names are cut to the same length before they are stored, looked up or
 * erased, so a long name matches its cut form.
 */
#include "ui/shell/BlackList.h"

#include "base/settings/KIniFile.h"
#include "ui/shell/ScriptText.h"
#include "ui/social/KUiChatCentre.h"

#include <set>

namespace {

constexpr size_t kMaxNameLength = 31;

std::set<std::string, std::less<>> g_BlackListUserNames;

std::string_view AsListed(std::string_view name)
{
    return name.substr(0, kMaxNameLength);
}

} // namespace

void ClearBlackList()
{
    // Empties the set alone; the chat centre is not told.
    g_BlackListUserNames.clear();
}

void AddBlackList(std::string_view name)
{
    if (!name.empty() && g_BlackListUserNames.emplace(AsListed(name)).second)
        KUiChatCentre::AddFriendInfo(KUiChatCentre::kBlackListUnit, AsListed(name), 0, false);
}

void RemoveBlackList(std::string_view name)
{
    if (g_BlackListUserNames.erase(std::string(AsListed(name))) > 0)
        KUiChatCentre::DeleteFriend(KUiChatCentre::kBlackListUnit, AsListed(name));
}

bool IsInBlackName(std::string_view name)
{
    return g_BlackListUserNames.contains(AsListed(name));
}

int SaveBlackListPrivateSetting(KIniFile& file, std::string_view section, int nStart)
{
    // With three names and nStart 5, the keys are 5, 6 and 7, and the answer is 8.
    for (const std::string& name : g_BlackListUserNames)
        file.WriteString(section, std::to_string(nStart++), FormatScriptCall("AddBlackList", {name}));
    return nStart;
}
