/// A web server for the updater, on loopback, with faults that a test can switch on. It serves from threads of its own
/// for as long as it lives; any thread may call it.
#pragma once

#include "base/container/ByteReader.h"
#include "host/device/FileUtils.h"
#include "testbed/server/Listener.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

struct ssl_ctx_st;

namespace testbed {

class UpdateServer {
public:
    enum class Fault {
        None,
        ServerError, ///< status 500
        Cut,         ///< half of the announced body, then the connection closes
        Stall,       ///< half of the body, and the rest only after EndStalls
        Short,       ///< half of the body, announced as the whole
    };
    enum class Security { Plain, SelfSigned };

    explicit UpdateServer(uint16_t port = 0, Security security = Security::Plain);
    ~UpdateServer();

    std::string BaseUrl() const;

    /// Serves the file and lists it in the manifest.
    void Publish(const std::string& name, ByteSpan content, bool loadNow = true);
    void PublishFolder(const host::Path& folder);
    /// Serves this text in place of the list of the published files.
    void SetManifest(std::string text);
    /// The list of the published files also names the offline-training console's port.
    void AnnounceConsole(uint16_t port);

    /// The next `count` requests for that name meet the fault.
    void Inject(const std::string& name, Fault fault, int count = 1);
    void EndStalls() { m_bStalling = false; }
    int RequestCount(const std::string& name) const;
    /// The request line and headers of the latest request.
    std::string LastRequestHead() const;

private:
    struct File {
        std::string content;
        bool loadNow;
    };

    void AcceptLoop(const std::stop_token& stop);
    void Serve(const std::stop_token& stop, const CSocket& socket);
    std::pair<std::optional<std::string>, Fault> Look(const std::string& name);
    std::string ListFiles() const;

    Listener m_Listener;
    std::shared_ptr<ssl_ctx_st> m_pTls;
    mutable std::mutex m_Lock;
    std::map<std::string, File> m_Files;
    std::optional<std::string> m_Manifest;
    uint16_t m_ConsolePort = 0;
    std::map<std::string, std::deque<Fault>> m_Faults;
    std::map<std::string, int> m_Requests;
    std::string m_LastHead;
    std::atomic<bool> m_bStalling = true;
    std::jthread m_Thread;
};

} // namespace testbed
