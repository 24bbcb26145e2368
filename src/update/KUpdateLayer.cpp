/*
 * Builds a screen that draws the update's progress itself, then starts the run in PakDownloader.
 * On each update it asks the downloader for its figures and writes them into the bar and the
 * label, keeping none of its own. The other methods are small helpers for the writable folder:
 * they copy an asset, create or remove folders and look for a music file.
 */
#include "update/KUpdateLayer.h"

#include "base/file/KFilePath.h"
#include "host/app/Clock.h"
#include "host/app/Engine.h"
#include "host/device/Log.h"
#include "host/render/TextureCache.h"
#include "host/widget/EditBox.h"
#include "update/PakDownloader.h"

namespace {

constexpr int kInputBoxCount = 30;
constexpr const char* kFramePicture = "PWRM_Ui/Progress/khungloading.png";

host::Texture* Picture(std::string_view name)
{
    return host::TextureCache::Get().Load(name);
}

void Place(host::Node& node, float x, float y, int zOrder)
{
    // With the anchor at zero, x and y give the node's corner and not its middle; CentredLeft
    // relies on that.
    node.SetAnchor({0, 0});
    node.SetPosition(x, y);
    node.SetZOrder(zOrder);
}

float CentredLeft(const host::Node& node)
{
    // A node 400 wide in a view 1000 wide starts at x = 300.
    return (host::Engine::Get().GetVisibleSize().width - node.GetContentSize().width) / 2;
}

} // namespace

bool KUpdateLayer::init()
{
    // The background comes first: without it nothing else is built and no run starts.
    if (!AddBackground()) {
        host::ShowMessageBox("", "Dont load");
        return false;
    }
    AddProgress();
    AddInputBoxes();
    initDownloadDir();
    for (const char* folder : {"ogg/music/", "ogg/sound/skill/", "data/", "music/", "sound/skill/", "sound/select/"})
        g_CreatePath(folder);
    copyData("config.ini", 0);
    PakDownloader::getInstance()->startAutoUpdate();
    // Scheduled last, because OnUpdate uses the bar and the label without checking them.
    ScheduleUpdate();
    return true;
}

bool KUpdateLayer::AddBackground()
{
    host::Texture* picture = Picture("PWRM_Ui/UpdateScene.png");
    if (!picture)
        return false;
    host::Sprite* background = CreateChild<host::Sprite>(picture);
    background->SetContentSize(host::Engine::Get().GetVisibleSize());
    Place(*background, 0, 0, 0);
    return true;
}

void KUpdateLayer::AddProgress()
{
    constexpr float kFrameY = 50;
    host::Sprite* frame = CreateChild<host::Sprite>(Picture(kFramePicture));
    frame->SetName(kFramePicture);
    Place(*frame, CentredLeft(*frame), kFrameY, 1);

    m_pLoadBarStart =
        CreateChild<host::ProgressBar>(host::MakeRef<host::Sprite>(Picture("PWRM_Ui/Progress/thanhloading.png")));
    m_pLoadBarStart->SetMidpoint({0, 0});
    Place(*m_pLoadBarStart, CentredLeft(*m_pLoadBarStart), kFrameY + 10, 1);

    m_label = CreateChild<host::Label>("dang tai tai nguyen", 100.0f);
    m_label->SetScale(0.5f);
    // Reads the frame's x, so the frame must have been placed before.
    Place(*m_label, frame->GetPosition().x + 50, kFrameY + 27, 2);
}

void KUpdateLayer::AddInputBoxes()
{
    host::Texture* background = Picture("r.png");
    if (!background)
        host::ShowMessageBox("notr", "Not r");
    // Each box draws its own position, so boxes may overlap.
    for (int i = 0; i < kInputBoxCount; ++i) {
        host::EditBox* box = CreateChild<host::EditBox>(host::Size{300, 20}, background);
        Place(*box, static_cast<float>(1 + host::Random() % 200), static_cast<float>(1 + host::Random() % 300), 0);
    }
}

void KUpdateLayer::OnUpdate(float)
{
    PakDownloader& downloader = *PakDownloader::getInstance();
    float fileMB = 0, fileTotalMB = 0, overallMB = 0, overallTotalMB = 0;
    downloader.GetCurrentDownloadBytes(fileMB, fileTotalMB);
    downloader.GetOverallDownloadBytes(overallMB, overallTotalMB);

    m_pLoadBarStart->SetPercent(downloader.GetPercentDownload());
    // The file's total is left out while it is unknown: 1.5 MB received ends in "(1.5 MB)", and
    // with a total of 3 in "(1.5/3.0 MB)".
    m_label->SetText(fmt::format("Total {:.1f}% ({:.1f}/{:.1f} MB)\nFile [{}] {:.1f}% ({:.1f}{} MB)",
                                 downloader.GetOverallPercentDownload(), overallMB, overallTotalMB,
                                 downloader.GetFileInfoDownload(), downloader.GetPercentDownload(), fileMB,
                                 fileTotalMB > 0 ? fmt::format("/{:.1f}", fileTotalMB) : ""));
    // The flag alone does not start a file: downloadNextFile returns unless the run is at its
    // downloading stage.
    if (downloader.isFinishedCurrentTask())
        downloader.startNewDownLoadTask();
}

void KUpdateLayer::copyData(std::string_view fileName, int nTimeDelaySeconds)
{
    const auto source = host::AssetFile(fileName);
    const auto content = source ? host::ReadTextFile(*source) : std::nullopt;
    if (!content)
        return host::ShowMessageBox("file is Noexist!", fileName);
    // Passing the content as a C string cuts it at the first zero byte, so only plain text arrives
    // whole. An empty file is still written, but then reported as an error.
    const bool saved = host::SaveFile(*host::WritableFile(fileName), std::string_view(content->c_str()));
    if (content->empty() || !saved)
        host::ShowMessageBox("copy Error", source->string());
    // Blocks the calling thread for the whole delay; init passes 0. A missing asset has returned
    // above, without the wait.
    std::this_thread::sleep_for(std::chrono::seconds(nTimeDelaySeconds));
}

void KUpdateLayer::initDownloadDir()
{
    if (host::FolderExists(host::WritablePath()))
        return;
    host::ShowMessageBox("", "Create done foder data save");
    host::CreateFolders(host::WritablePath());
}

void KUpdateLayer::reset()
{
    deleteDir(kUpdateDataFolder);
}

void KUpdateLayer::deleteDir(std::string_view dir)
{
    if (const auto folder = host::WritableFile(dir))
        host::RemoveFolder(*folder);
}

bool KUpdateLayer::isFileExist(std::string_view fileName) const
{
    // A name that yields no path inside the music folder counts as a missing file.
    const auto path = host::ContainedPath(UpdateFilePath("music"), fileName);
    return path && host::FileExists(*path);
}

void KUpdateLayer::loadSuccess()
{
    PakDownloader::GetListener()->ReloadServerListAndSounds();
}
