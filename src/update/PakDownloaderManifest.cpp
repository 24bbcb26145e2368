/*
 * Fetches the update list, turns it into a plan and goes on to the consent prompt or straight to
 * the end of the update. The outcome of a transfer passes through OnManifestArrived or
 * OnManifestFailed, which parse, retry or stop. parseIniAndCompare then fills _plan from the list
 * and _localFiles. Both carriers count their retries in _retryCount, and a retry re-enters
 * downloadAutoUpdateIni.
 */
#include "update/PakDownloader.h"

#include "host/app/Scheduler.h"
#include "update/NativeDownloadAndroid.h"

namespace {

// With _retryCount starting at 0, two retries are scheduled and the third call of
// RetryNativeManifest refuses.
constexpr int kMaxNativeRetries = 2;
constexpr float kNativeRetrySeconds = 0.6f;
constexpr int kMaxEngineRetries = 3;

} // namespace

void PakDownloader::ensureBaseUrlSelected()
{
    if (const auto fault = UpdateServerChoice::CheckConfiguration())
        return StopAtManifest(*fault, *fault);
    _ui.status = "Selecting server...";
    // The manifest comes from the first server at once; the probes run beside it and serve the later requests.
    downloadAutoUpdateIni();
    // The call above may already have stopped the update, when the transfer did not start.
    if (IsRunning())
        _servers.Begin();
}

void PakDownloader::downloadAutoUpdateIni()
{
    _isCurrentTaskFinished = false;
    _ui.title = "Dang tai danh sach cap nhat...";
    _ui.status = "Downloading update list...";
    // An earlier copy must not pass for the new list.
    host::RemoveFile(UpdateFilePath(kManifestName));
    const Carrier carrier = NativeDownloadAndroid::isSupported() ? Carrier::Device : Carrier::Engine;
    if (!StartTransfer(carrier, {std::string(kManifestName)}))
        OnManifestFailed(carrier, "Native downloader busy");
}

void PakDownloader::OnManifestArrived(Carrier carrier, bool stored)
{
    if (stored) {
        _isCurrentTaskFinished = true;
        parseIniAndCompare();
    } else if (carrier == Carrier::Engine && _retryCount++ < kMaxEngineRetries) {
        downloadAutoUpdateIni();
    } else if (carrier == Carrier::Engine || !RetryNativeManifest()) {
        StopAtManifest("AutoUpdate.ini missing after download", "AutoUpdate.ini missing after download.");
    }
}

void PakDownloader::OnManifestFailed(Carrier carrier, const std::string& message)
{
    // A failed engine transfer stops at once; the engine's retries are for a transfer that ended
    // without a stored file.
    if (carrier == Carrier::Engine || !RetryNativeManifest())
        StopAtManifest("AutoUpdate.ini download failed: " + message, message);
}

bool PakDownloader::RetryNativeManifest()
{
    if (_retryCount++ >= kMaxNativeRetries)
        return false;
    host::Scheduler::Get().ScheduleOnce(this, "PakDownloader.RetryAutoUpdateIni", kNativeRetrySeconds,
                                        [this](float) { downloadAutoUpdateIni(); });
    return true;
}

void PakDownloader::parseIniAndCompare()
{
    _ui.status = "Parsing update list...";
    const auto reply = host::ReadTextFile(UpdateFilePath(kManifestName));
    if (!reply)
        return StopAtManifest("AutoUpdate.ini not found", "AutoUpdate.ini not found.");

    _plan = {};
    _overallTotalMB = 0;
    const UpdateManifest manifest = ParseUpdateManifest(*reply);
    // Taken over before the error check, so a reply with an unreadable file list still delivers
    // its caption and port.
    _bgLoadName = manifest.loadName;
    if (manifest.consolePort)
        ms_pListener->SetConsolePort(*manifest.consolePort);
    if (manifest.error)
        return StopAtManifest(manifest.error->reason, manifest.error->detail);

    _plan = PlanUpdate(manifest, _localFiles);
    // Entries of unknown size add 0, and background files are left out of the total.
    for (const ManifestEntry& file : _plan.required)
        _overallTotalMB += ToMegabytes(file.size);
    // Erasing the name as well keeps _localFiles in step with the disk.
    for (const std::string& name : _plan.obsolete) {
        host::RemoveFile(UpdateFilePath(name));
        _localFiles.erase(name);
    }

    if (!_plan.required.empty() || !_plan.background.empty())
        return promptDownloadConsent();
    _ui.status = "All files are up to date.";
    _ui.overallPercent = 100;
    finalizeDownload();
}
