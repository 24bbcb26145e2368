/// One HTTP GET, into memory or into a file, on a thread of its own. It is made and destroyed on the engine thread,
/// where its callbacks run too, always in a later frame. Destroying it, also from one of its callbacks, cancels it:
/// the file is closed when the destructor returns, and no callback follows.
///
/// Certificates and host names are verified, and a transfer that began on HTTPS never follows a redirect to plain HTTP.
#pragma once

#include "host/app/TaskQueue.h"
#include "host/device/FileUtils.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace host {

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers; ///< "Name: value"
    Path saveAs;                      ///< empty: the body comes back in the result
    /// Prompt for an answer that the next step waits for: its frame then follows at once.
    FramePace answerPace = FramePace::Paced;
};

struct HttpResult {
    /// False for a status outside 200 to 299, a body shorter than announced, and a file that could not be written.
    bool succeeded = false;
    int status = 0;    ///< 0 when no answer came
    int errorCode = 0; ///< libcurl's
    std::string error;
    int64_t received = 0;
    std::vector<uint8_t> body;
};

class HttpTransfer {
public:
    using DoneCallback = std::function<void(const HttpResult&)>;
    /// Called at most once a frame, when more has arrived; `total` is 0 while it is unknown.
    using ProgressCallback = std::function<void(int64_t received, int64_t total)>;

    HttpTransfer(HttpRequest request, DoneCallback onDone, ProgressCallback onProgress = {});
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

private:
    class Job;

    std::shared_ptr<Job> m_pJob;
    std::thread m_Worker;
};

/// Loads libcurl, binds its functions and initialises it on a thread of its own, then runs `then` on that thread. A
/// transfer made meanwhile waits for it.
void PreloadHttp(std::function<void()> then);

/// Whether the address is HTTPS, or plain HTTP to this machine itself, as libcurl reads it.
bool IsSecureOrLoopbackUrl(const std::string& url);

/// The same answer, read without libcurl, for an address of the plain form that settings hold: "https://" or
/// "http://", a host that is a lowercase name beginning with a letter or an IPv4 address in four decimal parts, a port
/// from 1 to 65535 if any, then nothing or a path of printable ASCII. libcurl reads the same scheme and host from such
/// an address; for any other the answer is nullopt, and only libcurl's reading can tell.
std::optional<bool> PlainUrlIsSecureOrLoopback(std::string_view url);

} // namespace host
