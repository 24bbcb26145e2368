/// The device on a Linux desktop. Attribution events are only logged; flags lie in "flags.txt" of the writable folder.
#pragma once

#include "host/device/Device.h"

namespace host {

class DesktopDevice : public IDevice {
public:
    /// Also takes over the drawing of message boxes.
    DesktopDevice();
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void ShowUpdateOverlay() override;
    void HideUpdateOverlay() override;
    void SetUpdateProgress(const UpdateProgress& progress) override;
    void ShowRetryDialog(const std::string& title, const std::string& message, std::function<void()> onRetry) override;
    void ShowConsentDialog(const ConsentQuestion& question, std::function<void(bool)> onAnswer) override;
    /// The desktop's transfers write straight into the files that they were given and keep nothing else.
    void ClearUpdateCaches() override {}
    bool HasDownloader() override { return true; }
    std::unique_ptr<HttpTransfer> StartDownload(HttpRequest request, HttpTransfer::DoneCallback onDone,
                                                HttpTransfer::ProgressCallback onProgress) override;
    BatteryState GetBattery() override;
    int GetWifiSignalLevel() override;
    void WatchNetworkPath(std::function<void(bool)> onChange) override;
    std::optional<WindowPixels> GetWindowSize() override;
    void BoostCurrentThread() override;
    void SetAttributionUser(std::string_view id) override;
    void LogAttributionEvent(std::string_view name, std::string_view jsonParameters) override;
    bool GetFlag(std::string_view key) override;
    void SetFlag(std::string_view key, bool value) override;
    bool OpenUrl(const std::string& url) override;
};

} // namespace host
