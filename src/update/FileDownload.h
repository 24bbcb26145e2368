/// Downloads one file of the update under a temporary name and renames it when it is whole, so that a file with its
/// real name is never half written. Destroying it cancels it. Engine thread only.
#pragma once

#include "host/http/HttpTransfer.h"
#include "update/UpdateManifest.h"

struct DownloadTask {
    /// The file of a manifest entry on that server.
    DownloadTask(const std::string& baseUrl, const ManifestEntry& entry);

    std::string url;
    std::string savePath;
    uint64_t minimumSize;
    /// How the frame that handles the answer is paced.
    host::FramePace answerPace = host::FramePace::Paced;
};

/// Each may destroy the download.
struct DownloadCallbacks {
    host::HttpTransfer::ProgressCallback onProgress;
    /// The transfer ended well; `stored` is false when what it brought was too short to keep.
    std::function<void(bool stored)> onSuccess;
    std::function<void(int code, const std::string& message)> onError;
};

class FileDownload {
public:
    enum class Carrier { Engine, Device };

    FileDownload(Carrier carrier, DownloadTask task, DownloadCallbacks callbacks);
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;
    ~FileDownload();

    /// False when the device's downloader was busy; no callback follows then.
    bool IsStarted() const { return m_pTransfer != nullptr; }

private:
    std::string TemporaryPath() const { return m_Task.savePath + ".part"; }
    void Finish(const host::HttpResult& result);

    DownloadTask m_Task;
    DownloadCallbacks m_Callbacks;
    std::unique_ptr<host::HttpTransfer> m_pTransfer;
};
