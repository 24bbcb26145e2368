/*
 * Answers the game's questions about the machine from SDL, the kernel's text tables under /proc
 * and a small flags file. Overlays and dialogs are passed on to the system dialogs, and downloads
 * become plain HttpTransfer objects. The signal level and the network watch both start from
 * DefaultRoute: the first looks up its interface among the wireless ones, the second polls it
 * through the Scheduler. Flags are not cached, so each call reads the file anew.
 */
#include "host/device/DesktopDevice.h"

#include "host/app/Engine.h"
#include "host/app/Scheduler.h"
#include "host/device/FileUtils.h"
#include "host/device/Log.h"
#include "host/device/SystemDialogs.h"

#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_power.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace host {
namespace {

constexpr std::string_view kUpdateDialog = "update-dialog";
constexpr std::string_view kFlagsFile = "flags.txt";
constexpr int kBoostedNice = -8;
constexpr int kBestSignalLevel = 4;
constexpr float kBestLinkQuality = 70;
constexpr float kRoutePollSeconds = 2;

// Borrowed, not owned: whoever sets a device keeps it alive until it is replaced or set back to
// null.
IDevice* s_pDevice = nullptr;

struct Route {
    std::string interface; ///< empty when there is no default route
    std::string gateway;

    bool operator==(const Route&) const = default;
};

// Takes the first row whose destination is all zeros, which is how the kernel writes the IPv4
// default route. The heading row drops out because its second word is not that number.
Route DefaultRoute()
{
    std::istringstream table(ReadTextFile("/proc/net/route").value_or(""));
    for (std::string line; std::getline(table, line);) {
        Route route;
        std::string destination;
        if (std::istringstream(line) >> route.interface >> destination >> route.gateway && destination == "00000000")
            return route;
    }
    return {};
}

/// A flag that is set is one line of the file. Keys hold players' names, so they are stored as hexadecimal.
std::string FlagLine(std::string_view key)
{
    // The key "ab" gives "[6162]" and a newline. The brackets keep one key from matching inside
    // another: "[61]", for "a", does not occur in "[6162]".
    const std::vector<uint8_t> bytes(key.begin(), key.end());
    return fmt::format("[{:02x}]\n", fmt::join(bytes, ""));
}

std::string ReadFlags()
{
    // Without a writable folder the path is empty, no file is found, and the flags read as none
    // set.
    return ReadTextFile(WritableFile(kFlagsFile).value_or("")).value_or("");
}

} // namespace

IDevice& Device()
{
    // Constructed on the first call even when another device is set, so its message box presenter
    // is installed then too.
    static DesktopDevice desktop;
    return s_pDevice ? *s_pDevice : desktop;
}

void SetDevice(IDevice* device)
{
    s_pDevice = device;
}

DesktopDevice::DesktopDevice()
{
    // Named after its text, so that a repeated complaint is shown once.
    SetMessageBoxPresenter(
        [](const MessageBoxText& box) { ShowSystemDialog(box.text, box.title, box.text, {{"OK"}}); });
}

DesktopDevice::~DesktopDevice()
{
    // The network path's timer is keyed by this object.
    Scheduler::Get().UnscheduleAll(this);
}

void DesktopDevice::ShowUpdateOverlay()
{
    ShowProgressOverlay();
}

void DesktopDevice::HideUpdateOverlay()
{
    HideProgressOverlay();
}

void DesktopDevice::SetUpdateProgress(const UpdateProgress& progress)
{
    SetOverlayProgress(progress);
}

void DesktopDevice::ShowRetryDialog(const std::string& title, const std::string& message, std::function<void()> onRetry)
{
    // Both update dialogs go by the same name, since a new one has to replace one that is still
    // open.
    ShowSystemDialog(kUpdateDialog, title, message, {{"Thử lại", std::move(onRetry)}});
}

void DesktopDevice::ShowConsentDialog(const ConsentQuestion& question, std::function<void(bool)> onAnswer)
{
    // Each button holds its own copy of the callback with the answer already bound, so either can
    // run without the other.
    ShowSystemDialog(kUpdateDialog, question.title, question.message,
                     {{question.acceptLabel, std::bind_front(onAnswer, true)},
                      {question.declineLabel, std::bind_front(onAnswer, false)}});
}

std::unique_ptr<HttpTransfer> DesktopDevice::StartDownload(HttpRequest request, HttpTransfer::DoneCallback onDone,
                                                           HttpTransfer::ProgressCallback onProgress)
{
    return std::make_unique<HttpTransfer>(std::move(request), std::move(onDone), std::move(onProgress));
}

BatteryState DesktopDevice::GetBattery()
{
    // Stays negative when SDL knows no charge, which is then reported as 100. Any state but
    // running on battery counts as charging, an unknown one included.
    int percent = -1;
    const bool draining = SDL_GetPowerInfo(nullptr, &percent) == SDL_POWERSTATE_ON_BATTERY;
    return {percent < 0 ? 100 : percent, !draining};
}

int DesktopDevice::GetWifiSignalLevel()
{
    const Route route = DefaultRoute();
    if (route.interface.empty())
        return 0;
    std::istringstream table(ReadTextFile("/proc/net/wireless").value_or(""));
    for (std::string line; std::getline(table, line);) {
        std::string name, status;
        float quality = 0;
        // The kernel ends the interface's name with a colon here, but not in the route table.
        // Heading lines fail to parse as a number and are passed over. A quality of 35 gives 35 /
        // 70 * 4 + 1 = 3; 70 would give 5 and is held to 4, and 0 still gives 1, as 0 means no
        // connection.
        if (std::istringstream(line) >> name >> status >> quality && name == route.interface + ':')
            return std::clamp(static_cast<int>(quality / kBestLinkQuality * kBestSignalLevel) + 1, 1, kBestSignalLevel);
    }
    // The default route's interface is not in the wireless table, so it counts as wired.
    return kBestSignalLevel;
}

void DesktopDevice::WatchNetworkPath(std::function<void(bool)> onChange)
{
    if (!onChange)
        return Scheduler::Get().UnscheduleAll(this);
    // The route at the time of the call is the starting point and is not reported. The exchange
    // stores the new route and compares it with the old one in a single step, so each change is
    // told once. Moving from one interface or gateway to another calls back with true again,
    // although connectivity was not lost.
    Scheduler::Get().Schedule(this, "network-path", kRoutePollSeconds,
                              [onChange, known = DefaultRoute()](float) mutable {
                                  if (const Route route = DefaultRoute(); route != std::exchange(known, route))
                                      onChange(!route.interface.empty());
                              });
}

std::optional<WindowPixels> DesktopDevice::GetWindowSize()
{
    if (!Engine::Get().IsOpen())
        return std::nullopt;
    const Size size = Engine::Get().GetWindowSize();
    // A window without area has no size to adopt.
    if (size.width < 1 || size.height < 1)
        return std::nullopt;
    // Both sides are at least 1 here, so cutting off a fraction cannot make either zero.
    return WindowPixels{static_cast<int>(size.width), static_cast<int>(size.height)};
}

void DesktopDevice::BoostCurrentThread()
{
    // Linux keeps the nice value per thread, so the thread's id stands where a process id is
    // expected. A negative value usually needs a privilege, and without it the thread runs on as
    // before.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBoostedNice) != 0)
        LogDebug("this user may not raise a thread's priority");
}

void DesktopDevice::SetAttributionUser(std::string_view id)
{
    LogDebug("attribution user {}", id);
}

void DesktopDevice::LogAttributionEvent(std::string_view name, std::string_view jsonParameters)
{
    LogInfo("attribution event {} {}", name, jsonParameters);
}

bool DesktopDevice::GetFlag(std::string_view key)
{
    return ReadFlags().find(FlagLine(key)) != std::string::npos;
}

void DesktopDevice::SetFlag(std::string_view key, bool value)
{
    std::string flags = ReadFlags();
    const std::string line = FlagLine(key);
    // The old line goes first, whatever the new value, so setting a flag twice does not leave two
    // lines of it.
    if (const size_t at = flags.find(line); at != std::string::npos)
        flags.erase(at, line.size());
    if (value)
        flags += line;
    // When the save fails the file keeps its former flags, and GetFlag goes on answering from
    // those.
    if (const auto path = WritableFile(kFlagsFile); !path || !SaveFile(*path, flags))
        LogWarning("cannot save {}", kFlagsFile);
}

bool DesktopDevice::OpenUrl(const std::string& url)
{
    // SDL hands the address to the desktop's opener as one argument, with no shell in between.
    return (url.starts_with("http://") || url.starts_with("https://")) && SDL_OpenURL(url.c_str()) == 0;
}

} // namespace host
