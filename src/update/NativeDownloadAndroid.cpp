/*
 * Passes the updater's overlay, dialog and download calls on to the device, and keeps the device's
 * downloads in a map by id. An entry lives from its start until it reports success or an error, or
 * is cancelled. Ids count up and are not reused, so cancelling an old one cannot hit a newer
 * download.
 */
#include "update/NativeDownloadAndroid.h"

#include "update/PakDownloader.h"

#include <map>

namespace {

constexpr int kNotImplemented = -4;

std::map<int64_t, FileDownload> s_Downloads;
int64_t s_nLastId = 0;

/// A download is forgotten before its end is reported, since the receiver may start the same file again.
template <typename Callback>
auto Finishing(int64_t id, Callback callback)
{
    return [=](const auto&... arguments) {
        s_Downloads.erase(id);
        callback(arguments...);
    };
}

} // namespace

void NativeDownloadAndroid::ShowOverlay()
{
    host::Device().ShowUpdateOverlay();
}

void NativeDownloadAndroid::ClearCaches()
{
    host::Device().ClearUpdateCaches();
}

void NativeDownloadAndroid::HideOverlay()
{
    host::Device().HideUpdateOverlay();
}

void NativeDownloadAndroid::UpdateOverlay(const host::UpdateProgress& progress)
{
    host::Device().SetUpdateProgress(progress);
}

void NativeDownloadAndroid::ShowAutoUpdateRetryDialog(const std::string& title, const std::string& message)
{
    host::Device().ShowRetryDialog(title, message, PakDownloader_NativeRetryAutoUpdateIni);
}

void NativeDownloadAndroid::ShowDownloadConsentDialog(const host::ConsentQuestion& question)
{
    host::Device().ShowConsentDialog(question, [](bool accepted) {
        accepted ? PakDownloader_NativeConfirmDownload() : PakDownloader_NativeDeclineDownload();
    });
}

bool NativeDownloadAndroid::isSupported()
{
    return host::Device().HasDownloader();
}

int64_t NativeDownloadAndroid::startDownload(DownloadTask task, DownloadCallbacks callbacks)
{
    if (!isSupported()) {
        callbacks.onError(kNotImplemented, "Native download not implemented");
        return -1;
    }
    // Drawn before the start, because both final callbacks need it to find their entry. A start
    // that the device refuses still uses up a number.
    const int64_t id = ++s_nLastId;
    callbacks.onSuccess = Finishing(id, callbacks.onSuccess);
    callbacks.onError = Finishing(id, callbacks.onError);
    const auto download = s_Downloads.try_emplace(id, FileDownload::Carrier::Device, task, callbacks).first;
    if (download->second.IsStarted())
        return id;
    // A refused download would stay in the map without ever reporting. The 0 answered here cannot
    // be mistaken for an id, as these begin at 1.
    s_Downloads.erase(download);
    return 0;
}

void NativeDownloadAndroid::cancelDownload(int64_t id)
{
    s_Downloads.erase(id);
}
