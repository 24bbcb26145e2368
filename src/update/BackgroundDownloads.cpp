/*
 * Works through a list of files one download at a time, with _bgTaskIndex marking the current file
 * and the object counting as active until the index reaches the end. Each download ends in a
 * callback that either retries the same file or moves on, and both ways lead back to
 * bgDownloadNext, which starts the next transfer or removes the panel. Archives are mounted as
 * soon as they are stored.
 */
#include "update/BackgroundDownloads.h"

#include "base/file/KPakList.h"
#include "base/text/CodePage.h"
#include "host/app/Engine.h"
#include "host/scene/ColorLayer.h"
#include "update/UpdatePlan.h"
#include "update/UpdateServerChoice.h"

#include <fmt/format.h>

namespace {

constexpr int kMaxRetries = 5;
constexpr int kPanelZOrder = 100000;
constexpr size_t kMaxInfoLength = 127;

host::Label* AddPanelLabel(host::Node& panel, std::string_view text, float size, float top)
{
    host::Label* label = panel.CreateChild<host::Label>(text, size);
    label->SetAnchor({0, 1});
    label->SetPosition(12, top);
    return label;
}

} // namespace

BackgroundDownloads::BackgroundDownloads(const UpdateServerChoice& servers, std::function<void()> onMounted)
    : _servers(servers), _onMounted(std::move(onMounted))
{
}

BackgroundDownloads::~BackgroundDownloads()
{
    bgPanelHide();
}

void BackgroundDownloads::Start(std::vector<ManifestEntry> files, std::string_view loadName)
{
    // A call during a running list is dropped, not queued, so its files are not fetched by it.
    if (IsActive() || files.empty())
        return;
    _bgDownloadList = std::move(files);
    _bgTaskIndex = 0;
    _bgRetryCount = 0;
    // The panel must exist before bgDownloadNext, which writes the first progress line into it.
    bgPanelShow(loadName);
    bgDownloadNext();
}

void BackgroundDownloads::bgDownloadNext()
{
    // This usually runs inside a callback of the very download it destroys. FileDownload allows
    // that, because it moves its callbacks out before calling them. Destroying it also removes the
    // temporary file before the next attempt.
    _bgDownloader.reset();
    if (!IsActive())
        return bgPanelHide();
    bgPanelUpdate(0);
    DownloadCallbacks callbacks{
        .onProgress = [this](int64_t received, int64_t total) { bgPanelUpdate(ToPercent(received, total)); },
        .onSuccess = [this](bool stored) { onBgFileSuccess(stored); },
        .onError = [this](int, const std::string&) { onBgFileFailed(); },
    };
    _bgDownloader.emplace(FileDownload::Carrier::Engine,
                          DownloadTask(_servers.getBaseUrl(), _bgDownloadList[_bgTaskIndex]), std::move(callbacks));
}

void BackgroundDownloads::onBgFileSuccess(bool stored)
{
    // A file that arrived too short or could not be renamed is retried like a failed transfer.
    if (!stored)
        return onBgFileFailed();
    hotMountDownloadedFile(_bgDownloadList[_bgTaskIndex].rel);
    NextFile();
}

void BackgroundDownloads::onBgFileFailed()
{
    // A file gets six attempts, the first and five retries. The sixth failure makes the count 6,
    // which exceeds kMaxRetries, and the list goes on without the file.
    if (++_bgRetryCount > kMaxRetries)
        return NextFile();
    bgDownloadNext();
}

void BackgroundDownloads::NextFile()
{
    _bgRetryCount = 0;
    ++_bgTaskIndex;
    bgDownloadNext();
}

void BackgroundDownloads::hotMountDownloadedFile(const std::string& name) const
{
    // Other kinds of file are left on disk unmounted, and _onMounted runs only after a mount that
    // succeeded.
    if (IsArchiveName(name) && g_pPakList->AppendOrReplacePak(UpdateFilePath(name)) != PakMountResult::Failed)
        _onMounted();
}

void BackgroundDownloads::bgPanelShow(std::string_view loadName)
{
    const host::Engine& engine = host::Engine::Get();
    // Without a scene the downloads run with no panel; the null label makes bgPanelUpdate return
    // early.
    if (!engine.GetScene())
        return;
    _bgPanel = host::MakeRef<host::Node>();
    _bgPanel->SetName("PakDownloaderBgPanel");
    _bgPanel->SetPosition(engine.GetVisibleOrigin() + host::Vec2(16, 16));
    engine.GetScene()->AttachChild(_bgPanel, kPanelZOrder);

    // A visible width of 600 gives 330, while 1280 would give 704 and is held at 440.
    const float width = std::clamp(engine.GetVisibleSize().width * 0.55f, 240.0f, 440.0f);
    _bgPanel->CreateChild<host::ColorLayer>(host::Color{0, 0, 0, 170}, host::Size{width, 92});
    AddPanelLabel(*_bgPanel, loadName.empty() ? "Đang tải tài nguyên..." : Tcvn3ToUtf8(loadName), 20, 82);
    _bgInfoLabel = AddPanelLabel(*_bgPanel, "", 16, 48);
}

void BackgroundDownloads::bgPanelUpdate(float percent)
{
    if (!_bgInfoLabel)
        return;
    const std::string& name = _bgDownloadList[_bgTaskIndex].rel;
    // For a name without '/', rfind gives npos and adding 1 wraps to 0, so the whole name is
    // shown.
    const std::string info = fmt::format("{}  ({}/{})  {}%", name.substr(name.rfind('/') + 1), _bgTaskIndex + 1,
                                         _bgDownloadList.size(), static_cast<int>(percent));
    _bgInfoLabel->SetText(info.substr(0, kMaxInfoLength));
}

void BackgroundDownloads::bgPanelHide()
{
    if (_bgPanel)
        _bgPanel->RemoveFromParent();
    // Clearing both references lets a later Start build a new panel.
    _bgPanel = nullptr;
    _bgInfoLabel = nullptr;
}
