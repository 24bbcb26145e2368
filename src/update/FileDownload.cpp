/*
 * Fetches one file into a ".part" file beside its destination and reports the outcome through a
 * callback. The constructor starts the transfer, Finish checks and renames the result, and the
 * destructor cancels and cleans up.
 */
#include "update/FileDownload.h"

#include "host/device/Device.h"
#include "update/UpdatePlan.h"

DownloadTask::DownloadTask(const std::string& baseUrl, const ManifestEntry& entry)
    : url(baseUrl), savePath(UpdateFilePath(entry.rel)), minimumSize(entry.IsSizeChecked() ? entry.size : 0)
{
    // Only spaces are escaped: "a b.pak" becomes "a%20b.pak". No separator is added, so baseUrl
    // must end with any that is needed.
    for (const char c : entry.rel)
        url += c == ' ' ? std::string_view("%20") : std::string_view(&c, 1);
}

FileDownload::FileDownload(Carrier carrier, DownloadTask task, DownloadCallbacks callbacks)
    : m_Task(std::move(task)), m_Callbacks(std::move(callbacks))
{
    host::CreateFolders(host::Path(m_Task.savePath).parent_path());
    const host::HttpRequest request{.url = m_Task.url, .saveAs = TemporaryPath(), .answerPace = m_Task.answerPace};
    const auto onDone = std::bind_front(&FileDownload::Finish, this);
    m_pTransfer = carrier == Carrier::Device
                      ? host::Device().StartDownload(request, onDone, m_Callbacks.onProgress)
                      : std::make_unique<host::HttpTransfer>(request, onDone, m_Callbacks.onProgress);
}

FileDownload::~FileDownload()
{
    // The transfer goes first, so that it is no longer writing when its file is removed. After a
    // successful rename nothing is left under the temporary name.
    m_pTransfer.reset();
    host::RemoveFile(TemporaryPath());
}

void FileDownload::Finish(const host::HttpResult& result)
{
    // Moved to a local because a callback may destroy this object, and with it m_Callbacks. No
    // member may be touched once a callback has run.
    const DownloadCallbacks callbacks = std::move(m_Callbacks);
    if (!result.succeeded)
        return callbacks.onError(result.errorCode, result.error);
    const auto size = host::FileSize(TemporaryPath());
    // The rename happens only when the size is sufficient, and before onSuccess is entered, so the
    // callback finds the file in place.
    callbacks.onSuccess(size && *size >= m_Task.minimumSize && host::RenameFile(TemporaryPath(), m_Task.savePath));
}
