/*
 * Builds the nodes of the status display and keeps them up to date at little cost. Refresh reads
 * the slow sources through Reading, updates the battery and Wi-Fi pictures at once, and leaves
 * changed texts pending; ShowPendingTexts puts those on screen when the next frame is drawn. The
 * shown texts are kept for comparison, so an unchanged line is not laid out again. HideTexts
 * clears both sets, which lets the next refresh bring the lines back.
 */
#include "scene/draw/StatusHud.h"

#include "base/text/CodePage.h"
#include "graphics/font/AsfEncodedText.h"
#include "host/app/Clock.h"
#include "host/input/Touch.h"
#include "host/render/TextureCache.h"
#include "scene/draw/SceneListeners.h"
#include "scene/draw/W9Client.h"

#include <fmt/format.h>
#include <fstream>

namespace {

constexpr int kBuildNumber = 51;
constexpr int kZOrder = 3;
constexpr unsigned kCallsPerRefresh = 10;
constexpr double kTemperatureSeconds = 5;
constexpr double kBatterySeconds = 30;
constexpr double kWifiSeconds = 5;

constexpr int kFontSize = 22;
constexpr float kLeftMargin = 48;
constexpr host::Size kStripSize{130, 20};
constexpr host::Size kBatterySize{32, 15};
constexpr host::Size kChargerSize{20, 10};
constexpr host::Size kWifiSize{20, 15};
// The strip runs from left to right: battery up to 32, Wi-Fi from 37 to 57, server name from 64.
constexpr float kWifiLeft = kBatterySize.width + 5;
constexpr host::Vec2 kServerLinePosition{kWifiLeft + kWifiSize.width + 7, -3};
constexpr int kLowBattery = 20;
constexpr int kGoodBattery = 50;

host::Texture* DevicePicture(std::string_view name)
{
    return host::TextureCache::Get().Load(fmt::format("PWRM_Ui/devicestatus/{}.png", name));
}

/// Adds a node with its bottom left at `position`.
template <class T, class... Args>
T* AddPart(host::Node& parent, int zOrder, host::Vec2 position, host::Size size, Args... args)
{
    T* pPart = parent.CreateChild<T>(args...);
    pPart->SetZOrder(zOrder);
    pPart->SetAnchor({0, 0});
    pPart->SetPosition(position);
    pPart->SetContentSize(size);
    return pPart;
}

host::RefPtr<host::Label> MakeHudLabel(std::string_view utf8)
{
    auto pLabel = host::MakeRef<host::Label>(utf8, kFontSize);
    pLabel->SetTextColor(host::kGreen);
    pLabel->SetOutline(host::kBlack, 1);
    pLabel->SetAnchor({0, 0});
    return pLabel;
}

float ReadThermalZones()
{
    const host::Path sensors[] = {"/sys/class/thermal/thermal_zone0/temp", "/sys/class/thermal/thermal_zone1/temp",
                                  "/sys/class/thermal/thermal_zone3/temp"};
    return ReadCpuTemperature(sensors);
}

} // namespace

float ReadCpuTemperature(std::span<const host::Path> sensors)
{
    float hottest = -1;
    for (const host::Path& sensor : sensors) {
        // A file that is missing or does not start with a number is skipped. 45500 counts as 45.5
        // degrees and 45 as 45; exactly 1000 is still taken as whole degrees.
        if (int value = 0; std::ifstream(sensor) >> value)
            hottest = std::max(hottest, static_cast<float>(value) / (value > 1000 ? 1000.0f : 1.0f));
    }
    return hottest;
}

std::string FormatStatusLine(const std::tm& time, float fFrameRate, float fTemperature)
{
    // Gives, for instance, "[P.B: 51] 09:05:07 - FPS: 60  CPU: 45.5C". A rate of 0.5 or less shows
    // as "--", and a temperature of 0 or less, such as the -1 of unreadable sensors, drops the CPU
    // part.
    return fmt::format("[P.B: {}] {:02}:{:02}:{:02} - FPS: {}{}", kBuildNumber, time.tm_hour, time.tm_min, time.tm_sec,
                       fFrameRate > 0.5f ? fmt::format("{:.0f}", fFrameRate) : "--",
                       fTemperature > 0 ? fmt::format("  CPU: {:.1f}C", fTemperature) : "");
}

template <class T>
template <class Reader>
const T& StatusHud::Reading<T>::Get(double maxAgeSeconds, Reader read)
{
    // The first call always reads, as m_readAt is still empty. The time is noted whatever the
    // reading yields, so a failed one is also kept for the full age and not tried again at every
    // refresh.
    if (const double now = host::SteadySeconds(); !m_readAt || now - *m_readAt >= maxAgeSeconds) {
        m_readAt = now;
        m_value = read();
    }
    return m_value;
}

StatusHud::StatusHud(host::Node& parent)
    : m_pDeviceInfoNode(AddPart<host::Node>(parent, kZOrder, {}, kStripSize)), m_pStatusLine(MakeHudLabel({}))
{
    // The strip node was made at the origin; its parts are placed relative to it, and
    // FollowVisibleSize then moves the whole strip to the top of the view.
    BuildDeviceStrip();
    FollowVisibleSize();
    AddPart<host::Node>(parent, kZOrder, {kLeftMargin, 4}, {400, 30})->AttachChild(m_pStatusLine, 1);
    HideTexts();
}

void StatusHud::Refresh(float fFrameRate)
{
    // The first nine calls do nothing, so the texts appear with the tenth.
    if (++m_uRefreshCalls % kCallsPerRefresh != 0)
        return;

    const float fTemperature = m_temperature.Get(kTemperatureSeconds, ReadThermalZones);
    // The comparison is with the text on screen, so a line that differs replaces one still waiting
    // to be shown.
    if (std::string line = FormatStatusLine(host::LocalTime(), fFrameRate, fTemperature); line != m_shownStatusText)
        m_pendingStatusText = std::move(line);

    constexpr size_t kMaxServerLine = 127;
    const std::string_view title = SceneWindows().GetServerTitle();
    // The title is cut at 127 bytes. It stays in its TCVN encoding here, and ShowServerLine deals
    // with that.
    std::string server =
        title.empty() ? fmt::format(" Pb:{}", kBuildNumber) : std::string(title.substr(0, kMaxServerLine));
    if (server != m_shownServerText)
        m_pendingServerText = std::move(server);
    ShowBattery(m_battery.Get(kBatterySeconds, [] { return host::Device().GetBattery(); }));
    ShowWifi(m_wifiLevel.Get(kWifiSeconds, [] { return host::Device().GetWifiSignalLevel(); }));
}

void StatusHud::FollowVisibleSize()
{
    // Only the height is followed, so this has to be called again when the visible size changes.
    m_pDeviceInfoNode->SetPosition(kLeftMargin, g_cVisibleSize.height - kStripSize.height);
}

void StatusHud::ShowPendingTexts()
{
    // Taking the text out of the member shows it just once; an empty string means that nothing has
    // changed. ShowServerLine gets a view of the local string, which lives until the call is over.
    if (const std::string text = std::exchange(m_pendingServerText, {}); !text.empty())
        ShowServerLine(text);
    if (std::string text = std::exchange(m_pendingStatusText, {}); !text.empty()) {
        m_pStatusLine->SetText(text);
        m_pStatusLine->SetVisible(true);
        // The move comes last because the label still needs the text above.
        m_shownStatusText = std::move(text);
    }
}

void StatusHud::HideTexts()
{
    m_pStatusLine->SetVisible(false);
    if (m_pServerLine)
        m_pServerLine->SetVisible(false);
    // With the shown texts forgotten, the next refresh finds a difference even if nothing has
    // changed, and queues both lines again. Without this an unchanged server name would stay
    // hidden. The pending texts go too, or the next frame would show them after all.
    m_shownServerText.clear();
    m_shownStatusText.clear();
    m_pendingServerText.clear();
    m_pendingStatusText.clear();
}

void StatusHud::BuildDeviceStrip()
{
    host::Node& strip = *m_pDeviceInfoNode;
    const auto pFill = host::MakeRef<host::Sprite>(DevicePicture("progress"));
    // The fill of 28 by 13 lies one unit inside the left, bottom and top edges of the 32 by 15
    // outline and ends three short of its right edge.
    m_BatteryProgress = AddPart<host::ProgressBar>(strip, 0, {1, 1}, {28, 13}, pFill.Get());
    m_BatteryProgress->SetPercent(100);

    host::Node& outline = *AddPart<host::Sprite>(strip, 0, {0, 0}, kBatterySize, DevicePicture("main"));
    // Half of the spare 12 by 5 puts the charging sign at (6, 2.5), the middle of the battery.
    const host::Vec2 spare(kBatterySize.width - kChargerSize.width, kBatterySize.height - kChargerSize.height);
    m_Charger = AddPart<host::Sprite>(outline, 1, spare / 2, kChargerSize, DevicePicture("char"));
    m_Charger->SetColor(host::kYellow);
    m_WifiStatus = AddPart<host::Sprite>(strip, 0, {kWifiLeft, 0}, kWifiSize, DevicePicture("Signal_1"));

    // AddPart is not used here because it would set a content size; the badge keeps its picture's
    // size and is scaled to half.
    m_AgeBadge18 = strip.CreateChild<host::Sprite>(host::TextureCache::Get().Load("18+.png"));
    m_AgeBadge18->SetName("AgeBadge18");
    m_AgeBadge18->SetZOrder(1);
    m_AgeBadge18->SetAnchor({0, 0});
    m_AgeBadge18->SetPosition(200, -55);
    m_AgeBadge18->SetScale(0.5f);
    host::TouchListener& listener = *m_AgeBadge18->AddTouchListener();
    listener.SetSwallow(true);
    listener.onBegan = [pBadge = m_AgeBadge18](const host::Touch& touch) {
        // A badge hidden through SetAgeBadgeVisible must not claim touches, so being visible is
        // tested along with the position.
        return pBadge->CanBeSeen() && pBadge->ContainsWorldPoint(touch.location);
    };
    listener.onEnded = [](const host::Touch&) { g_W9Client->ShowAgeWarning(); };
}

void StatusHud::ShowServerLine(std::string_view tcvnText)
{
    m_shownServerText = tcvnText;
    // The line is a new node each time, so the old one has to leave the strip before its reference
    // is replaced.
    if (m_pServerLine)
        m_pServerLine->RemoveFromParent();
    m_pServerLine = AsfCreateEncodedTextNode(tcvnText, kFontSize, host::kGreen);
    // When no node can be made from the encoded text, a plain label shows it, converted to UTF-8
    // first.
    if (!m_pServerLine)
        m_pServerLine = MakeHudLabel(Tcvn3ToUtf8(tcvnText));
    m_pServerLine->SetPosition(kServerLinePosition);
    m_pDeviceInfoNode->AttachChild(m_pServerLine, 1);
}

void StatusHud::ShowBattery(host::BatteryState battery)
{
    m_BatteryProgress->SetPercent(static_cast<float>(battery.percent));
    // Both limits belong to the better colour: 19 is red, 20 and 49 are yellow, 50 is green.
    m_BatteryProgress->SetColor(battery.percent < kLowBattery    ? host::kRed
                                : battery.percent < kGoodBattery ? host::kYellow
                                                                 : host::kGreen);
    m_Charger->SetVisible(battery.charging);
}

void StatusHud::ShowWifi(int nLevel)
{
    // The stored level starts at -1, so a first level of 0 or more loads its picture. The new
    // level is noted before loading; if it has no picture, the old one stays until the level
    // changes again.
    if (std::exchange(m_nShownWifiLevel, nLevel) == nLevel)
        return;
    if (host::Texture* pPicture = DevicePicture(fmt::format("Signal_{}", nLevel))) {
        m_WifiStatus->SetTexture(pPicture);
        // The size is set again so that the sign stays 20 by 15 whatever the new picture measures.
        m_WifiStatus->SetContentSize(kWifiSize);
    }
}
