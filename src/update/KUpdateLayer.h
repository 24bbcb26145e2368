/// A self-contained screen for an update run, with a progress bar and text of its own: an alternative to KUiAutoUpdate
/// and the device's overlay. Engine thread only.
#pragma once

#include "host/scene/Label.h"
#include "host/scene/ProgressBar.h"

class KUpdateLayer : public host::Node {
public:
    /// Builds the screen and starts the update. False, after a message box, without its background picture.
    bool init();

    /// Copies a text file from the assets into the writable folder, then waits.
    void copyData(std::string_view fileName, int nTimeDelaySeconds);
    void initDownloadDir();
    /// Removes the downloaded archives.
    void reset();
    /// A folder below the writable one, with all that it holds.
    void deleteDir(std::string_view dir);
    /// Whether the music folder holds that file.
    bool isFileExist(std::string_view fileName) const;
    void loadSuccess();

protected:
    void OnUpdate(float seconds) override;

private:
    bool AddBackground();
    void AddProgress();
    void AddInputBoxes();

    host::ProgressBar* m_pLoadBarStart = nullptr;
    host::Label* m_label = nullptr;
};
