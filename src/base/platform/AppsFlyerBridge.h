/// The events that the game reports to the device's attribution service. Engine thread only.
#pragma once

#include <string_view>

namespace AppsFlyerBridge {

void SetCustomerUserId(std::string_view id);
void LogEvent(std::string_view eventName, std::string_view jsonParams = {});
void LogLogin();
void LogCompleteRegistration();
/// Reported once for each role on this device.
void LogTutorialCompletion(std::string_view account, std::string_view roleName);
/// One event for each milestone that was passed.
void OnPlayerLevelChanged(int oldLevel, int newLevel);

} // namespace AppsFlyerBridge
