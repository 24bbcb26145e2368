/// Fetches the files that the game can start without, one after another while it runs, mounts each archive as it
/// arrives, and shows a small progress panel. A file that keeps failing is left for the next start. Engine thread only.
#pragma once

#include "host/scene/Label.h"
#include "update/FileDownload.h"

class UpdateServerChoice;

class BackgroundDownloads {
public:
    BackgroundDownloads(const UpdateServerChoice& servers, std::function<void()> onMounted);
    ~BackgroundDownloads();

    /// Does nothing while earlier downloads run. `loadName` is the panel's title, in TCVN3.
    void Start(std::vector<ManifestEntry> files, std::string_view loadName);
    bool IsActive() const { return _bgTaskIndex < _bgDownloadList.size(); }

private:
    void bgDownloadNext();
    void onBgFileSuccess(bool stored);
    void onBgFileFailed();
    void NextFile();
    void hotMountDownloadedFile(const std::string& name) const;
    void bgPanelShow(std::string_view loadName);
    void bgPanelUpdate(float percent);
    void bgPanelHide();

    const UpdateServerChoice& _servers;
    std::function<void()> _onMounted;
    std::vector<ManifestEntry> _bgDownloadList;
    size_t _bgTaskIndex = 0;
    int _bgRetryCount = 0;
    std::optional<FileDownload> _bgDownloader;
    host::RefPtr<host::Node> _bgPanel;
    host::RefPtr<host::Label> _bgInfoLabel;
};
