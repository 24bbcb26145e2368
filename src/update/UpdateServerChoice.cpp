/*
 * Times the configured servers one after another and settles on a base address. Begin takes the
 * first server for the meantime and starts the chain, in which a finished or timed-out probe leads
 * to the next. End closes it when the candidates run out or the overall time is up, and puts the
 * best measured address into _baseUrl.
 */
#include "update/UpdateServerChoice.h"

#include "base/settings/ClientConfig.h"
#include "host/app/Clock.h"
#include "host/app/Scheduler.h"
#include "update/UpdatePlan.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kChoiceTimer = "PakDownloader.SelectBaseUrlTimeout";
constexpr std::string_view kProbeTimer = "PakDownloader.ProbeTimeout";
// Covers the whole chain: when the first server stays silent for its 8 seconds, the second has 7
// left.
constexpr float kChoiceSeconds = 15;
constexpr float kProbeSeconds = 8;
constexpr std::string_view kProbeFile = "data/updateorvo14.pak";
/// Throughputs this close count as equal, and the shorter time decides.
constexpr double kTolerance = 0.05;

/// Empty behind the last.
std::string Candidate(size_t index)
{
    if (index >= g_ClientConfig.updateBaseUrls.size())
        return {};
    const std::string& url = g_ClientConfig.updateBaseUrls[index];
    return url.ends_with('/') ? url : url + '/';
}

} // namespace

std::optional<std::string> UpdateServerChoice::CheckConfiguration()
{
    if (g_ClientConfig.updateBaseUrls.empty())
        return "no update server is set: give --update-url, or BaseUrl in the section [Update] of client.ini";
    for (const std::string& url : g_ClientConfig.updateBaseUrls) {
        // Checked at the launch, before the window: an address of the plain form is read without loading libcurl.
        const std::optional<bool> plain = host::PlainUrlIsSecureOrLoopback(url);
        if (!(plain ? *plain : host::IsSecureOrLoopbackUrl(url)))
            return fmt::format("the update server {} must use HTTPS", url);
    }
    return std::nullopt;
}

UpdateServerChoice::~UpdateServerChoice()
{
    // The timers and the running transfer call back into this object, so they must go first.
    End();
}

std::string UpdateServerChoice::getBaseUrl() const
{
    return _baseUrl.empty() ? Candidate(0) : _baseUrl;
}

void UpdateServerChoice::Begin()
{
    // A set address also means that probing has begun; Forget clears it to allow another round.
    if (!_baseUrl.empty())
        return;
    _baseUrl = Candidate(0);
    _selectingBaseUrl = true;
    _probeIndex = 0;
    host::Scheduler::Get().ScheduleOnce(this, kChoiceTimer, kChoiceSeconds, [this](float) { End(); });
    probeNextBaseUrl();
}

void UpdateServerChoice::Forget()
{
    // End must come first, since it copies the best address into _baseUrl and would undo the
    // clearing.
    End();
    _baseUrl.clear();
    _bestProbe.reset();
}

void UpdateServerChoice::probeNextBaseUrl()
{
    const std::string url = Candidate(_probeIndex++);
    if (url.empty())
        return End();
    // Asks for the first 2 MiB; the changing ts value makes the address differ from one second to
    // the next.
    host::HttpRequest request{fmt::format("{}{}?ts={}", url, kProbeFile, host::UnixTime()),
                              {"Range: bytes=0-2097151", "Cache-Control: no-cache"}};
    const int64_t start = host::SteadyMilliseconds();
    _probe =
        std::make_unique<host::HttpTransfer>(std::move(request), [this, url, start](const host::HttpResult& result) {
            const int64_t ms = host::SteadyMilliseconds() - start;
            // A time below 1 ms would divide by zero and counts as no throughput. 2 MiB in 500 ms
            // gives 2 / 0.5 = 4 megabytes per second.
            const double throughput = ms < 1 ? 0 : ToMegabytes(result.received) / (ms / 1000.0);
            onProbeFinished({url, ms, throughput}, result.succeeded);
        });
    host::Scheduler::Get().ScheduleOnce(this, kProbeTimer, kProbeSeconds, [this](float) { probeNextBaseUrl(); });
}

void UpdateServerChoice::onProbeFinished(const Measure& probe, bool ok)
{
    // Against a best of 10 in 400 ms, 10.6 wins outright and 9.6 wins if it took less than 400 ms,
    // but 9.4 loses. A failed probe is not recorded, yet the chain goes on.
    if (ok && (!_bestProbe || probe.throughputMbps > (1 + kTolerance) * _bestProbe->throughputMbps ||
               (probe.throughputMbps >= (1 - kTolerance) * _bestProbe->throughputMbps && probe.ms < _bestProbe->ms)))
        _bestProbe = probe;
    probeNextBaseUrl();
}

void UpdateServerChoice::End()
{
    host::Scheduler::Get().UnscheduleAll(this);
    _probe.reset();
    _selectingBaseUrl = false;
    // Without a successful probe the address stays as it was, which after Begin is the first
    // server.
    if (_bestProbe)
        _baseUrl = _bestProbe->url;
}
