/// Carries an update from the start-up window to the user interface:
///
///     scan -> manifest (while the server is chosen) -> comparison -> consent -> required files -> mounting ->
///     hand-over
///
/// Any step before the mounting may stop the run and offer a retry, which starts it afresh. Engine thread only; the
/// mounting worker gets copies of what it needs and posts its reports.
#pragma once

#include "host/device/Device.h"
#include "update/BackgroundDownloads.h"
#include "update/IUpdateListener.h"
#include "update/UpdatePlan.h"
#include "update/UpdateServerChoice.h"

#include <future>
#include <optional>
#include <thread>

class PakDownloader {
public:
    static PakDownloader* getInstance();
    /// Cancels the transfers and waits for the worker. Call it before the engine closes.
    static void destroyInstance();
    /// It must be set before a run starts, and outlive the instance.
    static void SetListener(IUpdateListener* listener) { ms_pListener = listener; }
    static IUpdateListener* GetListener() { return ms_pListener; }

    ~PakDownloader();

    /// Does nothing while a run is in progress.
    void startAutoUpdate();
    void OnDownloadConsentAccepted();
    void OnDownloadConsentDeclined();
    void StartBackgroundDownloadsIfAny();
    std::string getBaseUrl() const { return _servers.getBaseUrl(); }

    // For a screen that shows the progress itself. Sizes are in MiB.

    float GetPercentDownload() const { return _currentPercent; }
    float GetOverallPercentDownload() const { return _overallPercent; }
    void GetCurrentDownloadBytes(float& downloaded, float& total) const;
    void GetOverallDownloadBytes(float& downloaded, float& total) const;
    /// Empty unless a run is in progress.
    std::string_view GetFileInfoDownload() const;
    bool isFinishedCurrentTask() const { return _isCurrentTaskFinished; }
    void startNewDownLoadTask();

private:
    enum class Stage { Idle, Manifest, AwaitingConsent, Downloading, Mounting };
    using Carrier = FileDownload::Carrier;

    PakDownloader();

    // The run (PakDownloader.cpp)
    bool IsRunning() const { return _stage != Stage::Idle && _stage != Stage::Mounting; }
    void scanLocalFiles();
    void checkStall();
    void tickUi() const;
    void ShowProgress(std::string_view titleWhenEmpty, host::UpdateProgress progress) const;
    void stopWithError(const std::string& reason);
    void StopAtManifest(std::string_view reason, std::string_view detail);
    void EndRun(Stage next);
    /// False when the device's downloader is busy.
    bool StartTransfer(Carrier carrier, const ManifestEntry& file);
    void CancelTransfer();
    void onDownloadProgress(int64_t received, int64_t total);

    // The manifest (PakDownloaderManifest.cpp)
    void ensureBaseUrlSelected();
    void downloadAutoUpdateIni();
    void OnManifestArrived(Carrier carrier, bool stored);
    void OnManifestFailed(Carrier carrier, const std::string& message);
    bool RetryNativeManifest();
    void parseIniAndCompare();

    // Consent and the required files (PakDownloaderFiles.cpp)
    void promptDownloadConsent();
    void downloadNextFile();
    void OnFileProgress(int64_t received, int64_t total);
    void onDownloadSuccess(Carrier carrier, bool stored);
    void onDownloadFailed(const std::string& message);

    // Mounting and the hand-over (PakDownloaderFinish.cpp)
    void finalizeDownload();
    /// Starts the mounting's worker, which waits for the list of what to mount, or for none when the run stops first.
    void ParkMountWorker();
    void ReleaseMountWorker();
    void StartMounting();
    void UpdatePakLoadProgress(int loaded, int total);
    void HandOver();

    /// A task for PostToEngine that does nothing once this object is gone.
    std::function<void()> WhileAlive(std::function<void()> task) const;

    static constexpr std::string_view kManifestName = "AutoUpdate.ini";
    static constexpr std::string_view kInProgressMarker = ".autoupdate_inprogress";
    static inline IUpdateListener* ms_pListener = nullptr;

    Stage _stage = Stage::Idle;
    UpdateServerChoice _servers;
    LocalFiles _localFiles;
    UpdatePlan _plan;
    std::string _bgLoadName;
    bool _bgConsented = false;
    BackgroundDownloads _background;

    size_t _currentTaskIndex = 0; ///< into the required files
    bool _isCurrentTaskFinished = false;
    int _retryCount = 0; ///< of the manifest, or of the current file
    std::optional<FileDownload> _downloader;
    int64_t _nativeDownloadId = 0;
    bool _hasActiveDownload = false;
    int64_t _lastProgressTs = 0; ///< steady milliseconds

    float _currentPercent = 0;
    float _overallPercent = 0;
    float _currentDownloadedMB = 0;
    float _currentTotalMB = 0;
    float _overallDownloadedMB = 0; ///< of the files that are complete
    float _overallTotalMB = 0;
    host::UpdateProgress _ui;

    const std::shared_ptr<bool> _lifetime = std::make_shared<bool>();
    /// The worker is made when the run starts, before the mixer's library loads: made at the mounting, its start waited
    /// for that loading's lock. It waits there for the list that the mounting gives it.
    std::promise<std::optional<std::vector<ManifestEntry>>> _mountList;
    bool _mountListGiven = true;
    std::jthread _mountWorker;
};

/// The dialogs' buttons. Any thread may call them; they act in the engine's next frame.
extern "C" {
void PakDownloader_NativeRetryAutoUpdateIni();
void PakDownloader_NativeConfirmDownload();
void PakDownloader_NativeDeclineDownload();
}
