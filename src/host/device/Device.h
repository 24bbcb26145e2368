/// What the game asks of the device around it, beyond files, sound and the window. Engine thread only, except where
/// a method says otherwise. Texts are UTF-8.
#pragma once

#include "host/http/HttpTransfer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct UpdateProgress {
    std::string title;
    float filePercent = 0;
    float overallPercent = 0;
    float fileMB = 0;
    float fileTotalMB = 0;
    float overallMB = 0;
    float overallTotalMB = 0;
    std::string status;
};

struct ConsentQuestion {
    std::string title;
    std::string message;
    std::string acceptLabel;
    std::string declineLabel;
};

struct BatteryState {
    int percent = 0;
    bool charging = false;
};

struct WindowPixels {
    int width = 0;
    int height = 0;
};

class IDevice {
public:
    virtual ~IDevice() = default;

    /// The update overlay covers the game and takes its touches. It and the dialogs need no archive.
    virtual void ShowUpdateOverlay() = 0;
    virtual void HideUpdateOverlay() = 0;
    virtual void SetUpdateProgress(const UpdateProgress& progress) = 0;
    /// A dialog closes before its callback runs; a new one replaces one that is still open.
    virtual void ShowRetryDialog(const std::string& title, const std::string& message,
                                 std::function<void()> onRetry) = 0;
    virtual void ShowConsentDialog(const ConsentQuestion& question, std::function<void(bool accepted)> onAnswer) = 0;

    /// Drops what the download service keeps of earlier runs of the update, so that a new run starts clean.
    virtual void ClearUpdateCaches() = 0;
    /// Whether the device has a download service. Without one, the game makes its transfers itself.
    virtual bool HasDownloader() = 0;
    /// Null when the service is busy.
    virtual std::unique_ptr<HttpTransfer> StartDownload(HttpRequest request, HttpTransfer::DoneCallback onDone,
                                                        HttpTransfer::ProgressCallback onProgress) = 0;

    /// A machine without a battery is full and charging.
    virtual BatteryState GetBattery() = 0;
    /// 0 (none) to 4; a wired connection counts as 4.
    virtual int GetWifiSignalLevel() = 0;
    /// Calls back when the machine's route to the outside changes, comes or goes. An empty callback stops it.
    virtual void WatchNetworkPath(std::function<void(bool hasConnectivity)> onChange) = 0;
    virtual std::optional<WindowPixels> GetWindowSize() = 0;
    /// Asks the system to favour the calling thread. Any thread may call it.
    virtual void BoostCurrentThread() = 0;

    virtual void SetAttributionUser(std::string_view id) = 0;
    virtual void LogAttributionEvent(std::string_view name, std::string_view jsonParameters) = 0;

    /// Flags that last from run to run; an unknown one is false.
    virtual bool GetFlag(std::string_view key) = 0;
    virtual void SetFlag(std::string_view key, bool value) = 0;

    /// Opens an http or https address in the user's browser. False for any other address.
    virtual bool OpenUrl(const std::string& url) = 0;
};

/// The desktop's device, unless another has been set.
IDevice& Device();
/// Null goes back to the desktop's.
void SetDevice(IDevice* device);

} // namespace host
