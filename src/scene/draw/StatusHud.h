/// The small display that is always on: battery, Wi-Fi, server name and the 18+ badge at the top left, and the build,
/// clock, frame rate and temperature at the bottom left. Engine thread only.
#pragma once

#include "host/device/Device.h"
#include "host/device/FileUtils.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressBar.h"

#include <ctime>

/// The hottest of these sensors in degrees Celsius; each file holds degrees or, above 1000, thousandths of them.
/// -1 when none can be read.
float ReadCpuTemperature(std::span<const host::Path> sensors);

/// A rate or a temperature that is not known is left out.
std::string FormatStatusLine(const std::tm& time, float fFrameRate, float fTemperature);

class StatusHud {
public:
    /// Adds its nodes to `parent`, which must outlive it.
    explicit StatusHud(host::Node& parent);

    /// Call it in the game at the paint rate; every tenth call takes the texts that changed, for the next frame.
    void Refresh(float fFrameRate);
    /// Call it as each frame is drawn: shows what the last refresh took.
    void ShowPendingTexts();
    void FollowVisibleSize();
    /// Until the next refresh.
    void HideTexts();
    void SetAgeBadgeVisible(bool bVisible) { m_AgeBadge18->SetVisible(bVisible); }

private:
    /// A reading that is dear to take, and so is kept for a while.
    template <class T>
    class Reading {
    public:
        template <class Reader>
        const T& Get(double maxAgeSeconds, Reader read);

    private:
        T m_value{};
        std::optional<double> m_readAt;
    };

    void BuildDeviceStrip();
    void ShowServerLine(std::string_view tcvnText);
    void ShowBattery(host::BatteryState battery);
    void ShowWifi(int nLevel);

    host::Node* m_pDeviceInfoNode;
    host::ProgressBar* m_BatteryProgress = nullptr;
    host::Sprite* m_Charger = nullptr;
    host::Sprite* m_WifiStatus = nullptr;
    host::Sprite* m_AgeBadge18 = nullptr;
    host::RefPtr<host::Node> m_pServerLine;
    host::RefPtr<host::Label> m_pStatusLine;

    std::string m_shownServerText;
    std::string m_shownStatusText;
    std::string m_pendingServerText;
    std::string m_pendingStatusText;
    int m_nShownWifiLevel = -1;
    unsigned m_uRefreshCalls = 0;
    Reading<float> m_temperature;
    Reading<host::BatteryState> m_battery;
    Reading<int> m_wifiLevel;
};
