/*
 * Runs each HTTP request on a worker thread of its own through libcurl, which is loaded late and
 * called through a table of bound functions. The worker and the handle share a job: the worker
 * fills in its result, and tasks posted to the engine thread call the progress and completion
 * callbacks. Each task holds the job, so it may outlive the handle; a cancel flag keeps such late
 * tasks from calling back. The URL checks at the end tell whether an address is HTTPS or stays on
 * this machine, one of them without needing libcurl.
 */
#include "host/http/HttpTransfer.h"

#include "host/app/TaskQueue.h"
#include "host/device/LateLibrary.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>

namespace host {
namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 8;
// The longest a poll sleeps; traffic or `Cancel` ends it sooner.
constexpr int kPollMilliseconds = 1000;
// 64 MiB. It limits bodies kept in memory, not those saved to a file.
constexpr size_t kMaxBodyInMemory = 64 << 20;

/// libcurl's functions, bound once the library has been loaded.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

/// Null when libcurl cannot be loaded or initialised.
const Curl* LoadCurl()
{
    // Bound once, and threads that arrive meanwhile wait for it. A failure is remembered too:
    // later calls do not try again.
    static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
        LateLibrary& library = HttpLibrary();
        Curl curl;
        const bool bound =
            library.Bind(curl.global_init, "curl_global_init") && library.Bind(curl.multi_init, "curl_multi_init") &&
            library.Bind(curl.multi_cleanup, "curl_multi_cleanup") &&
            library.Bind(curl.multi_wakeup, "curl_multi_wakeup") &&
            library.Bind(curl.multi_add_handle, "curl_multi_add_handle") &&
            library.Bind(curl.multi_perform, "curl_multi_perform") &&
            library.Bind(curl.multi_poll, "curl_multi_poll") &&
            library.Bind(curl.multi_info_read, "curl_multi_info_read") &&
            library.Bind(curl.multi_remove_handle, "curl_multi_remove_handle") &&
            library.Bind(curl.easy_init, "curl_easy_init") && library.Bind(curl.easy_cleanup, "curl_easy_cleanup") &&
            library.Bind(curl.easy_setopt, "curl_easy_setopt") &&
            library.Bind(curl.easy_getinfo, "curl_easy_getinfo") &&
            library.Bind(curl.easy_strerror, "curl_easy_strerror") &&
            library.Bind(curl.slist_append, "curl_slist_append") &&
            library.Bind(curl.slist_free_all, "curl_slist_free_all") && library.Bind(curl.url, "curl_url") &&
            library.Bind(curl.url_set, "curl_url_set") && library.Bind(curl.url_get, "curl_url_get") &&
            library.Bind(curl.url_cleanup, "curl_url_cleanup") && library.Bind(curl.free, "curl_free");
        // The global initialisation runs only when every function was found, so callers never meet
        // a partly filled table.
        if (!bound || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return std::nullopt;
        return curl;
    }();
    return loaded ? &*loaded : nullptr;
}

/// Frees through the bound function that `Free` picks.
template <typename T, auto Free>
using CurlHandle = std::unique_ptr<T, decltype([](T* handle) { (LoadCurl()->*Free)(handle); })>;

// Gives one part of a URL as libcurl parses it, so that checks agree with what a transfer would
// connect to. Empty when the URL does not parse, lacks that part, or libcurl is missing.
std::string UrlPart(const std::string& url, CURLUPart which)
{
    const Curl* curl = LoadCurl();
    if (!curl)
        return {};
    const CurlHandle<CURLU, &Curl::url_cleanup> parsed(curl->url());
    char* text = nullptr;
    if (curl->url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) || curl->url_get(parsed.get(), which, &text, 0))
        return {};
    // The returned string is built from the text before the temporary handle frees it.
    return CurlHandle<char, &Curl::free>(text).get();
}

bool IsLoopbackUrl(const std::string& url)
{
    const std::string name = UrlPart(url, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, name.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    // libcurl gives an IPv6 host with its brackets. An empty name, from a URL that did not parse,
    // is no loopback.
    return name == "localhost" || name == "[::1]";
}

// Holds only null pointers. It lets a job without a multi handle still have a table to refer to,
// so calls through `m_Curl` must first check `m_pMulti`.
const Curl s_Unbound;

CURLM* NewMultiHandle()
{
    const Curl* curl = LoadCurl();
    return curl ? curl->multi_init() : nullptr;
}

} // namespace

/// Shared by the handle, the worker and the tasks on their way to the engine thread.
class HttpTransfer::Job : public std::enable_shared_from_this<Job> {
public:
    Job(HttpRequest request, DoneCallback onDone, ProgressCallback onProgress)
        : m_Request(std::move(request)), m_OnDone(std::move(onDone)), m_OnProgress(std::move(onProgress))
    {
    }
    // Runs when the last owner lets go, which may be a task on the engine thread. `Transfer` has
    // removed and freed its easy handle by then.
    ~Job()
    {
        if (m_pMulti)
            m_Curl.multi_cleanup(m_pMulti);
    }

    void Run()
    {
        Transfer();
        // Posted even after a failure or a cancellation. The flag is looked at again when the task
        // runs, as the handle may have been destroyed in between.
        PostToEngine(
            [job = shared_from_this()] {
                if (!job->m_bCancelled && job->m_OnDone)
                    job->m_OnDone(job->m_Result);
            },
            // An answer that nobody waits for any more starts no frame sooner.
            m_bCancelled ? FramePace::Paced : m_Request.answerPace);
    }

    void Cancel()
    {
        // The flag must be set before the wake-up. In the other order the worker could wake, find
        // nothing changed, and sleep for up to another second.
        m_bCancelled = true;
        if (m_pMulti)
            m_Curl.multi_wakeup(m_pMulti);
    }

private:
    void Transfer()
    {
        if (!m_pMulti) {
            m_Result.errorCode = CURLE_FAILED_INIT;
            m_Result.error = fmt::format("no HTTP: {}", HttpLibrary().Error());
            return;
        }
        // The easy handle and the header list both live to the end of this function, since libcurl
        // uses the list during the transfer without copying it.
        const CurlHandle<CURL, &Curl::easy_cleanup> easy(m_Curl.easy_init());
        CurlHandle<curl_slist, &Curl::slist_free_all> headers;
        for (const std::string& header : m_Request.headers)
            headers.reset(m_Curl.slist_append(headers.release(), header.c_str()));
        Configure(easy.get(), headers.get());

        if (!m_Request.saveAs.empty())
            m_File.open(m_Request.saveAs, std::ios::binary | std::ios::trunc);
        // A stream that was never opened still tests as good, so a request without `saveAs`
        // passes. A file that could not be opened fails here before anything is sent.
        CURLcode code = m_File ? Perform(easy.get()) : CURLE_WRITE_ERROR;
        // Closing writes out what is still buffered. If that fails, the stream turns bad and an
        // otherwise complete transfer becomes a write error.
        if (m_File.is_open())
            m_File.close();
        if (code == CURLE_OK && !m_File)
            code = CURLE_WRITE_ERROR;

        long status = 0;
        m_Curl.easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // libcurl itself fails only from 400 up. This also refuses, for example, a 304: 304 / 100
        // is 3, while 204 / 100 is 2 and passes.
        if (code == CURLE_OK && status / 100 != 2)
            code = CURLE_HTTP_RETURNED_ERROR;
        m_Result.succeeded = code == CURLE_OK;
        m_Result.status = static_cast<int>(status);
        m_Result.errorCode = code;
        m_Result.received = m_nReceived;
        if (code != CURLE_OK)
            m_Result.error =
                code == CURLE_HTTP_RETURNED_ERROR ? fmt::format("HTTP {}", status) : m_Curl.easy_strerror(code);
    }

    void Configure(CURL* easy, curl_slist* headers)
    {
        const bool plain = UrlPart(m_Request.url, CURLUPART_SCHEME) == "http";
        m_Curl.easy_setopt(easy, CURLOPT_URL, m_Request.url.c_str());
        m_Curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // The limit holds for redirects as well: a request that starts on HTTPS cannot be led to
        // plain HTTP, while one that starts on HTTP may move to HTTPS.
        m_Curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, plain ? "http,https" : "https");
        m_Curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        m_Curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        m_Curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        m_Curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        // Transfers run on worker threads, where libcurl must not use signals for its timeouts.
        m_Curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A cancelled transfer must not wait for its name lookup.
        m_Curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        if (IsLoopbackUrl(m_Request.url))
            m_Curl.easy_setopt(easy, CURLOPT_PROXY, "");
        m_Curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::OnData);
        m_Curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // `Store` asks this handle for the expected length while data arrives.
        m_pEasy = easy;
    }

    // Drives the one transfer until it ends, fails or is cancelled, sleeping in the poll between
    // steps.
    CURLcode Perform(CURL* easy)
    {
        if (m_Curl.multi_add_handle(m_pMulti, easy) != CURLM_OK)
            return CURLE_FAILED_INIT;
        int running = 1;
        while (!m_bCancelled && m_Curl.multi_perform(m_pMulti, &running) == CURLM_OK && running > 0)
            m_Curl.multi_poll(m_pMulti, nullptr, 0, kPollMilliseconds, nullptr);
        int queued = 0;
        // There is a message only if the transfer ended by itself; a cancelled one has none and
        // counts as aborted. It must be read before the handle is removed, because removal
        // invalidates it.
        const CURLMsg* done = m_Curl.multi_info_read(m_pMulti, &queued);
        const CURLcode code = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
        m_Curl.multi_remove_handle(m_pMulti, easy);
        return code;
    }

    // Returning less than `size` makes libcurl stop the transfer with a write error. The unnamed
    // parameter is the element size, which libcurl always passes as 1.
    static size_t OnData(char* data, size_t, size_t size, void* job)
    {
        return static_cast<Job*>(job)->Store({data, size}) ? size : 0;
    }

    bool Store(std::string_view data)
    {
        if (m_File.is_open())
            m_File << data;
        else
            m_Result.body.insert(m_Result.body.end(), data.begin(), data.end());

        curl_off_t total = 0;
        m_Curl.easy_getinfo(m_pEasy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // libcurl reports -1 for an unknown length; the progress callback gets 0 instead.
        m_nTotal = std::max<int64_t>(total, 0);
        m_nReceived += std::ssize(data);
        // At most one report waits at a time, however many blocks arrive. It reads the counters
        // when it runs, so it carries the latest figures.
        if (m_OnProgress && !m_bProgressPosted.exchange(true))
            PostToEngine([job = shared_from_this()] { job->ReportProgress(); });
        // Checked after the block was added, so the body may pass the limit by one block before
        // the transfer fails.
        return m_File && m_Result.body.size() <= kMaxBodyInMemory;
    }

    void ReportProgress()
    {
        // Cleared before the counters are read: data that arrives afterwards posts a new report,
        // so the last figures are not lost.
        m_bProgressPosted = false;
        if (!m_bCancelled)
            m_OnProgress(m_nReceived, m_nTotal);
    }

    const HttpRequest m_Request;
    const DoneCallback m_OnDone;
    const ProgressCallback m_OnProgress;
    // Made on the constructing thread, which may therefore wait while libcurl loads. It must be
    // declared before `m_Curl`, whose initialiser reads it, and being const it needs no lock in
    // `Cancel`.
    CURLM* const m_pMulti = NewMultiHandle();
    /// Bound whenever `m_pMulti` is not null.
    const Curl& m_Curl = m_pMulti ? *LoadCurl() : s_Unbound;

    std::atomic<bool> m_bCancelled = false;
    std::atomic<bool> m_bProgressPosted = false;
    // The worker writes both counters while the engine thread reads them for reports.
    std::atomic<int64_t> m_nReceived = 0;
    std::atomic<int64_t> m_nTotal = 0;

    // The worker's own, until it has posted the result.
    CURL* m_pEasy = nullptr;
    std::ofstream m_File;
    HttpResult m_Result;
};

// The worker gets a plain pointer. The job is already owned by a shared pointer, which
// `shared_from_this` in `Run` needs, and the destructor joins the worker before letting go of it.
HttpTransfer::HttpTransfer(HttpRequest request, DoneCallback onDone, ProgressCallback onProgress)
    : m_pJob(std::make_shared<Job>(std::move(request), std::move(onDone), std::move(onProgress))),
      m_Worker(&Job::Run, m_pJob.get())
{
}

HttpTransfer::~HttpTransfer()
{
    // Cancelling first keeps the join short; otherwise it would last until the transfer ended.
    m_pJob->Cancel();
    m_Worker.join();
}

bool IsSecureOrLoopbackUrl(const std::string& url)
{
    const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopbackUrl(url));
}

// Only the first call counts: a later one returns at once and its `then` is not run. `then` runs
// on the loading thread, and also when libcurl could not be loaded.
void PreloadHttp(std::function<void()> then)
{
    static std::once_flag started;
    std::call_once(started, [&then] {
        // The future is static because the destructor of one from `std::async` waits for its task,
        // which would block the caller here.
        static const std::future<void> loading = std::async(std::launch::async, [then = std::move(then)] {
            LoadCurl();
            if (then)
                then();
        });
    });
}

std::optional<bool> PlainUrlIsSecureOrLoopback(std::string_view url)
{
    constexpr size_t kMaxLength = 4096;
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    const auto isLower = [](char ch) { return ch >= 'a' && ch <= 'z'; };
    // Digits without a leading zero, at most `maxValue`.
    const auto isNumber = [&](std::string_view text, unsigned maxValue) {
        // Five digits at most keep the sum below from overflowing. A leading zero is refused
        // because some parsers read it as octal.
        if (text.empty() || text.size() > 5 || (text.size() > 1 && text[0] == '0') ||
            !std::ranges::all_of(text, isDigit))
            return false;
        unsigned value = 0;
        for (const char ch : text)
            value = value * 10 + static_cast<unsigned>(ch - '0');
        return value <= maxValue;
    };

    bool secure = false;
    if (url.starts_with("https://"))
        secure = true;
    else if (!url.starts_with("http://"))
        return std::nullopt;
    if (url.size() > kMaxLength)
        return std::nullopt;
    url.remove_prefix(secure ? 8 : 7);
    // A '?' or '#' before the first '/' stays in the host part, where the character checks leave
    // the URL undecided.
    const size_t pathStart = std::min(url.find('/'), url.size());
    const std::string_view path = url.substr(pathStart);
    if (!std::ranges::all_of(path, [](char ch) { return ch > ' ' && ch < '\x7f'; }))
        return std::nullopt;

    std::string_view host = url.substr(0, pathStart);
    // The first colon must introduce a port from 1 to 65535. User names with passwords and
    // bracketed IPv6 addresses therefore end here undecided.
    if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        if (!isNumber(host.substr(colon + 1), 65535) || host.substr(colon + 1) == "0")
            return std::nullopt;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos)
        return std::nullopt;
    // A name that starts with a lower-case letter is no dotted address. Capitals, '@', '%' and '_'
    // are left undecided.
    if (isLower(host.front())) {
        if (!std::ranges::all_of(host, [&](char ch) { return isLower(ch) || isDigit(ch) || ch == '.' || ch == '-'; }))
            return std::nullopt;
        return secure || host == "localhost";
    }
    // Four decimal parts, each written as libcurl writes it back.
    int parts = 0;
    std::string_view first;
    // Leaves by `break`-free counting: only a host of exactly four parts gets through. "127.1"
    // ends at its second part and "1.2.3.4.5" has a dot after its fourth, so both are undecided.
    for (std::string_view rest = host; parts < 4; ++parts) {
        const size_t dot = std::min(rest.find('.'), rest.size());
        if (!isNumber(rest.substr(0, dot), 255) || rest.substr(0, dot).size() > 3)
            return std::nullopt;
        if (parts == 0)
            first = rest.substr(0, dot);
        if (dot == rest.size()) {
            rest = {};
            if (parts != 3)
                return std::nullopt;
        } else {
            rest.remove_prefix(dot + 1);
            if (parts == 3)
                return std::nullopt;
        }
    }
    // Comparing the text is enough, since leading zeros were refused; like `IsLoopbackUrl`, it
    // accepts the whole 127 block.
    return secure || first == "127";
}

} // namespace host
