/// The updater's bridge to the device: the overlay, the dialogs, and the device's own downloader, whose downloads are
/// known by id. Engine thread only.
#pragma once

#include "host/device/Device.h"
#include "update/FileDownload.h"

class NativeDownloadAndroid {
public:
    static void ShowOverlay();
    static void HideOverlay();
    static void UpdateOverlay(const host::UpdateProgress& progress);
    static void ClearCaches();
    /// The buttons of both dialogs lead to PakDownloader, in the next frame.
    static void ShowAutoUpdateRetryDialog(const std::string& title, const std::string& message);
    static void ShowDownloadConsentDialog(const host::ConsentQuestion& question);

    static bool isSupported();
    /// Answers the download's id, from 1 up; 0 when the device is busy. Without a downloader, `onError` is called at
    /// once and the answer is -1.
    static int64_t startDownload(DownloadTask task, DownloadCallbacks callbacks);
    /// No report of that download follows.
    static void cancelDownload(int64_t id);
};
