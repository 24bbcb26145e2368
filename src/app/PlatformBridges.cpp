/*
 * Passes network path changes from the device to the login logic, and attribution calls from the
 * login logic to AppsFlyerBridge. The constructor registers the object with both sides and the
 * destructor withdraws it from both, so neither is left calling a destroyed object.
 */
#include "app/PlatformBridges.h"

#include "base/platform/AppsFlyerBridge.h"
#include "host/app/Clock.h"
#include "host/device/Device.h"
#include "net/login/KLoginLogic.h"

namespace {

/// The system often reports one change several times.
constexpr double kRepeatedReportSeconds = 0.35;

} // namespace

PlatformBridges::PlatformBridges()
{
    g_LoginLogic.SetPlatform(this);
    host::Device().WatchNetworkPath(std::bind_front(&PlatformBridges::NotifyNetworkPathChangedFromOS, this));
}

PlatformBridges::~PlatformBridges()
{
    host::Device().WatchNetworkPath({});
    g_LoginLogic.SetPlatform(nullptr);
}

void PlatformBridges::NotifyNetworkPathChangedFromOS(bool hasConnectivity)
{
    const double now = host::SteadySeconds();
    // Only an equal value within 0.35 s is dropped: after true at 10.0 s, true at 10.2 s is
    // ignored but false at 10.2 s passes. The first report passes because the empty optional
    // equals neither value.
    if (m_LastPathHadConnectivity == hasConnectivity && now - m_LastPathHandleSec < kRepeatedReportSeconds)
        return;
    m_LastPathHadConnectivity = hasConnectivity;
    m_LastPathHandleSec = now;
    g_LoginLogic.OnNetworkPathChanged(hasConnectivity);
}

void PlatformBridges::SetCustomerUserId(std::string_view account)
{
    AppsFlyerBridge::SetCustomerUserId(account);
}

void PlatformBridges::LogLogin()
{
    AppsFlyerBridge::LogLogin();
}

void PlatformBridges::LogCompleteRegistration()
{
    AppsFlyerBridge::LogCompleteRegistration();
}
