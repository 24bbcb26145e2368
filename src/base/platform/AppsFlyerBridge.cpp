/*
 * Passes game events on to the device's attribution service, dropping empty user ids and event
 * names.
 */
#include "base/platform/AppsFlyerBridge.h"

#include "host/device/Device.h"

#include <fmt/format.h>

namespace AppsFlyerBridge {

void SetCustomerUserId(std::string_view id)
{
    if (!id.empty())
        host::Device().SetAttributionUser(id);
}

void LogEvent(std::string_view eventName, std::string_view jsonParams)
{
    if (!eventName.empty())
        host::Device().LogAttributionEvent(eventName, jsonParams);
}

void LogLogin()
{
    LogEvent("af_login");
}

void LogCompleteRegistration()
{
    LogEvent("af_complete_registration");
}

void LogTutorialCompletion(std::string_view account, std::string_view roleName)
{
    const std::string key = fmt::format("af_tut_done_{}_{}", account, roleName);
    // The flag is kept on the device under account and role name, so a second completion by the
    // same role ends here.
    if (host::Device().GetFlag(key))
        return;
    host::Device().SetFlag(key, true);
    LogEvent("af_tutorial_completion");
}

void OnPlayerLevelChanged(int oldLevel, int newLevel)
{
    for (const int milestone : {10, 30, 50, 70, 90}) {
        // Going from level 9 to 31 reports 10 and 30; an unchanged or lower level reports nothing.
        if (oldLevel < milestone && milestone <= newLevel)
            LogEvent("af_level_achieved", fmt::format(R"({{"af_level":{}}})", milestone));
    }
}

} // namespace AppsFlyerBridge
