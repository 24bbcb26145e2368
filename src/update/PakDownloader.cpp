/*
 * Drives the update through its stages and holds what they share: the single active transfer, the
 * stall watch and the progress figures. startAutoUpdate leaves Idle, resets the run, parks the
 * mounting worker and starts two timers. Transfers report through callbacks that lead to the
 * manifest's handlers or to the files'. EndRun closes the downloading part by cancelling the
 * transfer and the timers, whether the run stops or goes on to the mounting.
 */
#include "update/PakDownloader.h"

#include "host/app/Clock.h"
#include "host/app/Scheduler.h"
#include "host/app/TaskQueue.h"
#include "host/device/Log.h"
#include "update/NativeDownloadAndroid.h"

namespace {

constexpr const char* kStartingTitle = "Dang khoi tao tai nguyen...";
constexpr int64_t kManifestStallMs = 40'000;
constexpr int64_t kFileStallMs = 12'000;
constexpr int kMaxCountedStalls = 20;
constexpr float kScannedPercent = 10;

std::unique_ptr<PakDownloader> s_pInstance;

void PromptRetry(std::string_view advice, std::string_view detail)
{
    NativeDownloadAndroid::ShowAutoUpdateRetryDialog(
        "Loi tai tai nguyen", fmt::format("{}{}{}", advice, detail.empty() ? "" : "\n\nChi tiet: ", detail));
}

} // namespace

PakDownloader* PakDownloader::getInstance()
{
    if (!s_pInstance)
        s_pInstance.reset(new PakDownloader);
    return s_pInstance.get();
}

void PakDownloader::destroyInstance()
{
    s_pInstance.reset();
}

PakDownloader::PakDownloader() : _background(_servers, [] { ms_pListener->OnArchiveMounted(); }) {}

PakDownloader::~PakDownloader()
{
    EndRun(Stage::Idle);
    // Joined here, while the members still exist: the worker uses this object to wrap the reports
    // it posts.
    ReleaseMountWorker();
}

void PakDownloader::startAutoUpdate()
{
    // Mounting also counts as busy here, although IsRunning leaves it out.
    if (_stage != Stage::Idle)
        return;
    _stage = Stage::Manifest;
    _retryCount = 0;
    _overallDownloadedMB = _overallPercent = 0;
    _ui = {.status = "Initializing update..."};
    NativeDownloadAndroid::ClearCaches();
    ParkMountWorker();

    host::Scheduler::Get().Schedule(this, "PakDownloader.StallCheck", 1, [this](float) { checkStall(); });
    host::Scheduler::Get().Schedule(this, "PakDownloader.UiTick", 1.0f / 60, [this](float) { tickUi(); });
    NativeDownloadAndroid::ShowOverlay();
    NativeDownloadAndroid::UpdateOverlay({.title = kStartingTitle, .status = kStartingTitle});
    // StartMounting removes this marker again; stopWithError leaves it in place.
    host::SaveFile(UpdateFilePath(kInProgressMarker), "1");

    scanLocalFiles();
    ensureBaseUrlSelected();
}

void PakDownloader::scanLocalFiles()
{
    _ui.status = "Scanning local files...";
    _localFiles = ScanDataFolder();
    if (!_localFiles.empty())
        _ui.overallPercent = kScannedPercent;
}

void PakDownloader::checkStall()
{
    const bool isManifest = _stage == Stage::Manifest;
    // The clock restarts with each transfer and each progress report, so a slow transfer is no
    // stall while reports arrive. After a last report at 5,000 ms, a file counts as stalled from
    // 17,000 ms and the manifest from 45,000 ms.
    if (!_hasActiveDownload ||
        host::SteadyMilliseconds() - _lastProgressTs < (isManifest ? kManifestStallMs : kFileStallMs))
        return;
    if (isManifest)
        return StopAtManifest("AutoUpdate.ini download stalled", "Timeout/no progress. Please retry.");
    // The cap keeps stalls alone from ending the run. They still use up the file's retries: once
    // the count is at 20, the next reported failure stops it.
    _retryCount = std::min(_retryCount + 1, kMaxCountedStalls);
    // Starting the file again cancels the stalled transfer: left running, two transfers would write one file.
    downloadNextFile();
}

void PakDownloader::tickUi() const
{
    NativeDownloadAndroid::UpdateOverlay(_ui);
}

void PakDownloader::ShowProgress(std::string_view titleWhenEmpty, host::UpdateProgress progress) const
{
    // Only the copy gets the default title; _ui keeps its empty one.
    if (progress.title.empty())
        progress.title = titleWhenEmpty;
    NativeDownloadAndroid::UpdateOverlay(progress);
}

void PakDownloader::stopWithError(const std::string& reason)
{
    host::LogWarning("the update stopped: {}", reason);
    // Read before EndRun sets the stage to Idle. Only a file's failure prompts here, since
    // StopAtManifest shows a prompt of its own.
    const bool atFile = _stage == Stage::Downloading;
    EndRun(Stage::Idle);
    ReleaseMountWorker();
    _servers.Forget();
    _ui.status = reason;
    // Sent directly, because EndRun has already removed the timer that would have shown the new
    // status.
    ShowProgress("AutoUpdate", _ui);
    if (atFile)
        PromptRetry("Mat ket noi/loi tai file. Vui long kiem tra mang va thu lai.", reason);
}

void PakDownloader::StopAtManifest(std::string_view reason, std::string_view detail)
{
    stopWithError(std::string(reason));
    PromptRetry("Khong the tai AutoUpdate.ini. Vui long kiem tra mang va thu lai.", detail);
}

void PakDownloader::EndRun(Stage next)
{
    _stage = next;
    CancelTransfer();
    // Covers the stall check, the overlay's tick and a waiting retry after a busy device.
    host::Scheduler::Get().UnscheduleAll(this);
}

bool PakDownloader::StartTransfer(Carrier carrier, const ManifestEntry& file)
{
    CancelTransfer();
    // Fixed at the start, so the answer goes to the handler of what was requested, whatever the
    // stage is by then.
    const bool isManifest = _stage == Stage::Manifest;
    DownloadCallbacks callbacks{.onProgress = std::bind_front(&PakDownloader::onDownloadProgress, this)};
    callbacks.onSuccess = [=, this](bool stored) {
        // Comes before the handler, which may start the next transfer; cancelling afterwards would
        // end that one.
        CancelTransfer();
        isManifest ? OnManifestArrived(carrier, stored) : onDownloadSuccess(carrier, stored);
    };
    callbacks.onError = [=, this](int, const std::string& message) {
        CancelTransfer();
        isManifest ? OnManifestFailed(carrier, message) : onDownloadFailed(message);
    };

    DownloadTask task(getBaseUrl(), file);
    // The update's next step waits for this answer and for nothing else.
    task.answerPace = host::FramePace::Prompt;
    if (carrier == Carrier::Device)
        _nativeDownloadId = NativeDownloadAndroid::startDownload(std::move(task), std::move(callbacks));
    else
        _downloader.emplace(carrier, std::move(task), std::move(callbacks));
    // Set at the start, so that a transfer which never reports anything is caught as a stall too.
    _lastProgressTs = host::SteadyMilliseconds();
    // An engine transfer counts as started at once, a device transfer only with an id above 0.
    _hasActiveDownload = carrier == Carrier::Engine || _nativeDownloadId > 0;
    return _hasActiveDownload;
}

void PakDownloader::CancelTransfer()
{
    _hasActiveDownload = false;
    _downloader.reset();
    // The member is back at 0 before the device is told, so the same id is not cancelled twice.
    if (_nativeDownloadId > 0)
        NativeDownloadAndroid::cancelDownload(std::exchange(_nativeDownloadId, 0));
}

void PakDownloader::onDownloadProgress(int64_t received, int64_t total)
{
    _lastProgressTs = host::SteadyMilliseconds();
    if (_stage == Stage::Downloading)
        return OnFileProgress(received, total);
    // Built anew, so the figures not named here fall back to their defaults; only the title and
    // the status carry over.
    _ui = {.title = _ui.title,
           .filePercent = ToPercent(received, total),
           .fileMB = ToMegabytes(received),
           .fileTotalMB = ToMegabytes(total),
           .status = _ui.status};
}

void PakDownloader::GetCurrentDownloadBytes(float& downloaded, float& total) const
{
    downloaded = _currentDownloadedMB;
    total = _currentTotalMB;
}

void PakDownloader::GetOverallDownloadBytes(float& downloaded, float& total) const
{
    downloaded = _overallDownloadedMB;
    total = _overallTotalMB;
}

std::string_view PakDownloader::GetFileInfoDownload() const
{
    return IsRunning() ? kStartingTitle : "";
}

void PakDownloader::startNewDownLoadTask()
{
    if (_isCurrentTaskFinished)
        downloadNextFile();
}

std::function<void()> PakDownloader::WhileAlive(std::function<void()> task) const
{
    // The weak pointer does not prolong the object's life, it only tells whether it has ended.
    // Test and task run together on the engine thread, where the object is also destroyed, so it
    // cannot vanish between them.
    return [lifetime = std::weak_ptr(_lifetime), task = std::move(task)] {
        if (!lifetime.expired())
            task();
    };
}

void PakDownloader_NativeRetryAutoUpdateIni()
{
    // A second press finds the run already under way and changes nothing.
    host::PostToEngine([] { PakDownloader::getInstance()->startAutoUpdate(); });
}

void PakDownloader_NativeConfirmDownload()
{
    // The stage is checked when the task runs, so an answer that comes twice or too late is
    // dropped.
    host::PostToEngine([] { PakDownloader::getInstance()->OnDownloadConsentAccepted(); });
}

void PakDownloader_NativeDeclineDownload()
{
    host::PostToEngine([] { PakDownloader::getInstance()->OnDownloadConsentDeclined(); });
}
