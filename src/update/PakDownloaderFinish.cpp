/*
 * Mounts the archives on a worker thread, then hands the client over to its user interface. The
 * worker starts with the run and waits on a promise, which StartMounting fulfils with the files to
 * mount and ReleaseMountWorker with nothing. It reports to the engine thread by posted tasks, the
 * last of which is the hand-over. A promise takes a value only once, and _mountListGiven keeps
 * account of that.
 */
#include "update/PakDownloader.h"

#include "base/file/KPakList.h"
#include "host/app/TaskQueue.h"
#include "update/KUiAutoUpdate.h"
#include "update/NativeDownloadAndroid.h"

#include <fmt/format.h>

#include <set>

namespace {

/// The package list first, then what was just downloaded, then whatever else lies in the data folder.
void MountArchives(const std::vector<ManifestEntry>& downloaded, const PakLoadProgress& progress)
{
    g_LoadPackageFiles(UpdateFilePath("package.ini"), "Package", progress);

    std::set<host::Path> incomplete;
    const auto mount = [&](const host::Path& path) {
        if (IsArchiveName(path.native()) && host::FileExists(path) && !incomplete.contains(path) &&
            !g_pPakList->IsPakMounted(path.native()))
            g_pPakList->AppendOrReplacePak(path.native());
    };
    for (const ManifestEntry& file : downloaded) {
        const host::Path path = UpdateFilePath(file.rel);
        // A file shorter than the manifest says is remembered, so that the pass over the folder
        // below skips it as well.
        if (host::FileSize(path).value_or(0) < file.size)
            incomplete.insert(path);
        mount(path);
    }
    for (const host::Path& path : host::ListFolder(UpdateFilePath(kUpdateDataFolder)))
        mount(path);
}

} // namespace

void PakDownloader::finalizeDownload()
{
    EndRun(Stage::Mounting);
    // Posted, so the mounting starts after the current callback has returned.
    host::PostToEngine(WhileAlive([this] { StartMounting(); }), host::FramePace::Prompt);
}

void PakDownloader::StartMounting()
{
    host::RemoveFile(UpdateFilePath(kManifestName));
    host::RemoveFile(UpdateFilePath(kInProgressMarker));
    host::SaveFile(UpdateFilePath(".autoupdate_done"), "1");
    _ui.status = "Loading packages...";
    ShowProgress("Update", _ui);

    // Marked as given, so a later release does not fulfil the promise again, which would throw.
    _mountListGiven = true;
    _mountList.set_value(_plan.required);
}

void PakDownloader::ParkMountWorker()
{
    // The old worker must end before its promise is replaced: dropping an unfulfilled promise
    // makes the waiting get() throw.
    ReleaseMountWorker();
    _mountList = {};
    _mountListGiven = false;
    _mountWorker = std::jthread([this, list = _mountList.get_future()]() mutable {
        const auto downloaded = list.get();
        if (!downloaded)
            return;
        MountArchives(*downloaded, [this](int loaded, int total, std::string_view) {
            host::PostToEngine(WhileAlive([=, this] { UpdatePakLoadProgress(loaded, total); }));
        });
        host::PostToEngine(WhileAlive([this] { HandOver(); }), host::FramePace::Prompt);
    });
}

/// Whatever it was doing has ended when this returns.
void PakDownloader::ReleaseMountWorker()
{
    // A worker still waiting gets an empty answer and returns at once; one that is mounting is
    // waited for to its end.
    if (!std::exchange(_mountListGiven, true))
        _mountList.set_value(std::nullopt);
    if (_mountWorker.joinable())
        _mountWorker.join();
}

void PakDownloader::UpdatePakLoadProgress(int loaded, int total)
{
    constexpr float kFirstPercent = 90;
    constexpr float kLastPercent = 99;
    if (total < 1)
        return;
    const float percent = std::lerp(kFirstPercent, kLastPercent, std::min(static_cast<float>(loaded) / total, 1.0f));
    // 5 of 10 archives give 94.5. The larger value wins, so a bar that the downloads left at 100
    // does not jump back.
    _ui.filePercent = _ui.overallPercent = std::max(_ui.overallPercent, percent);
    _ui.status = fmt::format("Loading packages... ({}/{})", loaded, total);
    ShowProgress("Update", _ui);
}

void PakDownloader::HandOver()
{
    // The worker posted this as its last act, so the join is short.
    _mountWorker.join();
    _stage = Stage::Idle;
    NativeDownloadAndroid::HideOverlay();
    ms_pListener->ClearSpriteCaches();
    ms_pListener->DecodeAheadFirstPictures();
    ms_pListener->ReloadServerListAndSounds();
    const auto onStarted = WhileAlive([this] { StartBackgroundDownloadsIfAny(); });
    // The closing window asks for the first game state; without a window the interface starts and
    // the state is left alone.
    if (KUiAutoUpdate::IsOpen())
        KUiAutoUpdate::CloseWindow(onStarted);
    else
        ms_pListener->StartUserInterface(false, onStarted);
}

void PakDownloader::StartBackgroundDownloadsIfAny()
{
    if (_bgConsented)
        _background.Start(_plan.background, _bgLoadName);
}
