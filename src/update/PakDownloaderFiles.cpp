/*
 * Asks for consent, then fetches the required files one after another. downloadNextFile starts the
 * file at the current index, on the device's downloader if there is one and otherwise on the
 * engine's. The success and failure handlers call it again, until the index passes the last file
 * and the mounting begins. One counter serves busy starts, failures and stalls of the current
 * file, and a stored file sets it back to zero.
 */
#include "update/PakDownloader.h"

#include "host/app/Scheduler.h"
#include "update/NativeDownloadAndroid.h"

#include <fmt/format.h>

namespace {

constexpr int kMaxRetries = 20;
constexpr int kMaxEngineRetriesOfMissingFile = 3;
constexpr int kMaxBusyRetries = 3;
constexpr float kBusyRetrySeconds = 0.5f;

std::string SizeText(float megabytes)
{
    // 1536 gives "1.50 GB" and 512 gives "512.0 MB"; zero gives a word in place of a number.
    if (megabytes >= 1024)
        return fmt::format("{:.2f} GB", megabytes / 1024);
    return megabytes > 0 ? fmt::format("{:.1f} MB", megabytes) : "một số";
}

} // namespace

void PakDownloader::promptDownloadConsent()
{
    // Summed in a local, so asking again after a refusal does not add the background files twice.
    float megabytes = _overallTotalMB;
    for (const ManifestEntry& file : _plan.background)
        megabytes += ToMegabytes(file.size);

    _stage = Stage::AwaitingConsent;
    _isCurrentTaskFinished = false;
    _ui.status = "Chờ xác nhận tải xuống...";
    NativeDownloadAndroid::ShowDownloadConsentDialog({
        .title = "Tải tài nguyên",
        .message = fmt::format("Ứng dụng cần tải xuống {} tài nguyên bổ sung ({} tệp) để tiếp tục.\n"
                               "Bạn có muốn tải xuống ngay bây giờ không?",
                               SizeText(megabytes), _plan.required.size() + _plan.background.size()),
        .acceptLabel = "Tải xuống",
        .declineLabel = "Để sau",
    });
}

void PakDownloader::OnDownloadConsentAccepted()
{
    if (_stage != Stage::AwaitingConsent)
        return;
    _stage = Stage::Downloading;
    _bgConsented = true;
    _currentTaskIndex = 0;
    _retryCount = 0;
    downloadNextFile();
}

void PakDownloader::OnDownloadConsentDeclined()
{
    if (_stage != Stage::AwaitingConsent)
        return;
    // Required files cannot be put off: the same question returns. With background files alone,
    // the run goes on to the mounting without them.
    if (!_plan.required.empty())
        return promptDownloadConsent();
    _bgConsented = false;
    _plan.background.clear();
    finalizeDownload();
}

void PakDownloader::downloadNextFile()
{
    if (_stage != Stage::Downloading)
        return;
    // Also taken at once when only background files were accepted, since the required list is then
    // empty.
    if (_currentTaskIndex >= _plan.required.size())
        return finalizeDownload();

    const ManifestEntry& file = _plan.required[_currentTaskIndex];
    _ui.title = "Dang tai tai nguyen...";
    _ui.status = "Downloading...";
    _isCurrentTaskFinished = false;
    _currentPercent = _currentDownloadedMB = 0;
    _currentTotalMB = ToMegabytes(file.size);

    if (NativeDownloadAndroid::isSupported()) {
        if (StartTransfer(Carrier::Device, file))
            return;
        // From a count of 0, a busy device is asked three more times, half a second apart; at 3
        // the engine takes the file with a fresh count. Earlier failures of the file use up these
        // waits too.
        if (_retryCount++ < kMaxBusyRetries) {
            return host::Scheduler::Get().ScheduleOnce(this, "PakDownloader.RetryBusyNativeAndroid", kBusyRetrySeconds,
                                                       [this](float) { downloadNextFile(); });
        }
        _retryCount = 0;
    }
    StartTransfer(Carrier::Engine, file);
}

void PakDownloader::OnFileProgress(int64_t received, int64_t total)
{
    // An engine transfer without a known total keeps the figures set at the file's start, so the
    // manifest's size is not replaced by 0.
    if (total > 0 || !_downloader) {
        _currentPercent = ToPercent(received, total);
        _currentDownloadedMB = ToMegabytes(received);
        _currentTotalMB = ToMegabytes(total);
    }
    const float overallMB = _overallDownloadedMB + _currentDownloadedMB;
    if (!_plan.hasUnknownSizes && _overallTotalMB > 0)
        _overallPercent = ToPercent(overallMB, _overallTotalMB);
    else
        _overallPercent = ToPercent(std::min(_currentPercent / 100, 1.0f) + _currentTaskIndex, _plan.required.size());

    _ui = {.title = _ui.title,
           .filePercent = _currentPercent,
           .overallPercent = _overallPercent,
           .fileMB = _currentDownloadedMB,
           .fileTotalMB = _currentTotalMB,
           .overallMB = overallMB,
           .overallTotalMB = _overallTotalMB,
           .status = _ui.status};
    tickUi();
}

void PakDownloader::onDownloadSuccess(Carrier carrier, bool stored)
{
    if (stored) {
        _retryCount = 0;
        ++_currentTaskIndex;
        _isCurrentTaskFinished = carrier == Carrier::Engine;
        // Adds the file's total and not the bytes last reported, so a file counts in full even if
        // its last report came early.
        _overallDownloadedMB += _currentTotalMB;
    } else if (_retryCount++ >= (carrier == Carrier::Engine ? kMaxEngineRetriesOfMissingFile : kMaxRetries)) {
        return stopWithError("Download failed (missing file): " + _plan.required[_currentTaskIndex].rel);
    }
    downloadNextFile();
}

void PakDownloader::onDownloadFailed(const std::string& message)
{
    if (_retryCount++ >= kMaxRetries)
        return stopWithError(fmt::format("Download failed: {} ({})", _plan.required[_currentTaskIndex].rel, message));
    // The index has not moved, so this fetches the same file again.
    downloadNextFile();
}
