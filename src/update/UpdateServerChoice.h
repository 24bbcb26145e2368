/// Picks the fastest of the configured update servers, by timing the start of one archive from each. Until it has, the
/// first one serves. Engine thread only.
#pragma once

#include "host/http/HttpTransfer.h"

#include <optional>

class UpdateServerChoice {
public:
    /// Why an update cannot use the configured servers; nothing when it can. Archives hold scripts and the manifest
    /// has no checksums, so only HTTPS, or this machine itself, can be trusted.
    static std::optional<std::string> CheckConfiguration();

    ~UpdateServerChoice();

    /// Ends with '/'; empty when no server is configured.
    std::string getBaseUrl() const;
    bool IsSelecting() const { return _selectingBaseUrl; }
    /// Starts probing, unless a server is chosen or being chosen.
    void Begin();
    void Forget();

private:
    struct Measure {
        std::string url;
        int64_t ms;
        double throughputMbps;
    };

    void probeNextBaseUrl();
    void onProbeFinished(const Measure& probe, bool ok);
    void End();

    std::string _baseUrl;
    bool _selectingBaseUrl = false;
    size_t _probeIndex = 0;
    std::optional<Measure> _bestProbe;
    std::unique_ptr<host::HttpTransfer> _probe;
};
