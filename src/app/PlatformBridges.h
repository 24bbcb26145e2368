/// Connects the login logic and the device, for as long as it lives: attribution events go out, changes of the network
/// path come in. Engine thread only.
#pragma once

#include "net/login/LoginListeners.h"

class PlatformBridges final : private ILoginPlatform {
public:
    PlatformBridges();
    ~PlatformBridges() override;

private:
    void NotifyNetworkPathChangedFromOS(bool hasConnectivity);

    void SetCustomerUserId(std::string_view account) override;
    void LogLogin() override;
    void LogCompleteRegistration() override;

    std::optional<bool> m_LastPathHadConnectivity;
    double m_LastPathHandleSec = 0;
};
