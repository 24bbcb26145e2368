/*
 * Runs transfers against a local update server and checks answers, progress, faults, cancelling
 * and the rule for acceptable addresses. A transfer hands its callbacks over as posted tasks, so
 * nothing arrives until the test thread, acting as the engine, runs them. `Start` begins a
 * transfer and `AwaitResult` pumps those tasks until a result is stored. The server can be told to
 * fail, cut off or stall a named file. The address tests at the end need no server.
 */
#include "host/http/HttpTransfer.h"
#include "host/app/TaskQueue.h"
#include "testbed/server/UpdateServer.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

using namespace host;
using testbed::UpdateServer;
using testing::HasSubstr;
using Fault = UpdateServer::Fault;

namespace {

/// Large enough to arrive in several parts.
std::string Alphabets(int count)
{
    std::string text;
    for (int i = 0; i < 26 * count; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// Keeps the server, the running transfer and what its callbacks reported. The test's own thread
// stands for the engine's thread.
class Http : public testing::Test {
protected:
    Http() { server.Publish("a.bin", AsBytes(m_content)); }

    /// Runs the engine's share of the work, as its frames would, until the transfer has ended.
    void Start(HttpRequest request)
    {
        // Without this, `AwaitResult` would accept the previous transfer's result at once.
        // `progress` is not cleared and goes on growing across transfers.
        result.reset();
        m_transfer = std::make_unique<HttpTransfer>(
            std::move(request),
            [this](const HttpResult& done) {
                // Fails if the callback runs on any thread but the one that built the fixture.
                EXPECT_EQ(std::this_thread::get_id(), m_engineThread);
                result = done;
            },
            [this](int64_t received, int64_t total) { progress.emplace_back(received, total); });
    }

    void AwaitResult()
    {
        // Pumps for at least ten seconds before giving up, so a lost answer fails the test instead
        // of hanging it.
        for (int i = 0; i < 10'000 && !result; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunPostedTasks();
        }
        ASSERT_TRUE(result);
    }

    std::string Url(std::string_view name) const { return server.BaseUrl() + std::string(name); }

    // 12'000 alphabets of 26 letters make 312'000 bytes.
    const std::string m_content = Alphabets(12'000);
    const std::thread::id m_engineThread = std::this_thread::get_id();
    ScratchFolder scratch;
    UpdateServer server;
    std::optional<HttpResult> result;
    std::vector<std::pair<int64_t, int64_t>> progress;
    // Declared last and so destroyed first, while the result, the progress list and the server
    // that it works with still exist.
    std::unique_ptr<HttpTransfer> m_transfer;
};

} // namespace

TEST_F(Http, AGetSendsItsHeadersAndBringsTheBodyBackOnTheEngineThread)
{
    Start({.url = Url("a.bin"), .headers = {"X-Probe: 42"}});
    AwaitResult();
    EXPECT_TRUE(result->succeeded) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(std::string(result->body.begin(), result->body.end()), m_content);
    EXPECT_THAT(server.LastRequestHead(), HasSubstr("X-Probe: 42\r\n"));
}

TEST_F(Http, OnlyAnAnswerAskedForPromptlyEndsTheWaitForTheNextFrame)
{
    using Clock = std::chrono::steady_clock;
    for (const FramePace pace : {FramePace::Paced, FramePace::Prompt}) {
        // A task left over from the round before could otherwise end the wait and pass for this
        // answer.
        DropPostedTasks();
        Start({.url = Url("a.bin"), .answerPace = pace});
        const auto start = Clock::now();
        // A prompt answer ends the wait as soon as it comes, so 30 seconds is only an upper bound.
        // A paced one must not end it, so that round always takes its full 2 seconds.
        const bool woken = WaitForPromptTask(start + std::chrono::seconds(pace == FramePace::Prompt ? 30 : 2));
        EXPECT_EQ(woken, pace == FramePace::Prompt);
        // A paced answer has arrived by then too, and waits for its frame as before.
        AwaitResult();
        EXPECT_TRUE(result->succeeded) << result->error;
    }
}

TEST_F(Http, AFileDownloadReportsItsProgressAndItsFaults)
{
    const Path file = scratch.Writable() / "a.bin";
    CreateFolders(scratch.Writable());
    Start({.url = Url("a.bin"), .saveAs = file});
    AwaitResult();
    EXPECT_TRUE(result->succeeded) << result->error;
    // With `saveAs` the content goes to the file and the result carries no body.
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(ReadTextFile(file), m_content);
    ASSERT_FALSE(progress.empty());
    const auto size = static_cast<int64_t>(m_content.size());
    // The last report must say that everything has arrived: 312'000 of 312'000.
    EXPECT_EQ(progress.back(), std::pair(size, size));

    const struct {
        std::string name;
        Fault fault;
        std::string error;
    } failures[] = {
        {"missing.bin", Fault::None, "HTTP 404"},
        {"a.bin", Fault::ServerError, "HTTP 500"},
        {"a.bin", Fault::Cut, "Transferred a partial file"},
    };
    // "missing.bin" was never published, so it gives 404 without an injected fault. The other two
    // fail by injection, one with an error status and one by ending the body too early.
    for (const auto& failure : failures) {
        server.Inject(failure.name, failure.fault);
        Start({.url = Url(failure.name), .saveAs = file});
        AwaitResult();
        EXPECT_FALSE(result->succeeded) << failure.name;
        EXPECT_THAT(result->error, HasSubstr(failure.error)) << failure.name;
    }

    // The folders above the target do not exist, and the transfer reports that as a failure and
    // does not create them.
    Start({.url = Url("a.bin"), .saveAs = scratch.Writable() / "no/such/folder/a.bin"});
    AwaitResult();
    EXPECT_FALSE(result->succeeded);
}

TEST_F(Http, DestroyingATransferCancelsItWithoutACallback)
{
    server.Inject("a.bin", Fault::Stall);
    const Path file = scratch.Writable() / "a.bin";
    CreateFolders(scratch.Writable());
    Start({.url = Url("a.bin"), .saveAs = file, .answerPace = FramePace::Prompt});
    // Waits for the first bytes, so that the cancelling below hits a transfer in full swing and
    // not one that has yet to connect.
    for (int i = 0; i < 10'000 && progress.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunPostedTasks();
    }
    ASSERT_FALSE(progress.empty());

    m_transfer.reset();
    // Its answer, which nobody waits for now, starts no frame sooner.
    EXPECT_FALSE(WaitForPromptTask(std::chrono::steady_clock::now()));
    // Succeeds only if the partial file is there, and clears the way for the check that nothing
    // writes it again.
    EXPECT_TRUE(RemoveFile(file));
    // Releases the server and allows a moment for a late callback or write, which the checks below
    // would notice.
    server.EndStalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RunPostedTasks();
    EXPECT_FALSE(result);
    EXPECT_FALSE(FileExists(file));
}

TEST_F(Http, OnlyAVerifiedCertificateOrLoopbackIsTrusted)
{
    // Serves the same content under a certificate that no authority has signed.
    UpdateServer impostor(0, UpdateServer::Security::SelfSigned);
    impostor.Publish("a.bin", AsBytes(m_content));
    Start({.url = impostor.BaseUrl() + "a.bin"});
    AwaitResult();
    EXPECT_FALSE(result->succeeded);
    EXPECT_THAT(result->error, HasSubstr("certificate"));
    // The connection ends in the handshake, before the request is sent, so the server has counted
    // none.
    EXPECT_EQ(impostor.RequestCount("a.bin"), 0);

    for (const auto& [url, trusted] : std::vector<std::pair<std::string, bool>>{
             {"https://example.invalid/", true},
             {"http://127.0.0.1:8080/a", true},
             {"http://localhost/a", true},
             {"http://example.invalid/", false},
             {"http://127.0.0.1@example.invalid/", false},
             {"http://127.0.0.1.invalid/", false},
             {"ftp://127.0.0.1/", false},
         })
        EXPECT_EQ(IsSecureOrLoopbackUrl(url), trusted) << url;
}

TEST(PlainUrl, ReadsAsLibcurlDoesOrLeavesItToLibcurl)
{
    // Whether the plain reading answers; where it does, it must be libcurl's answer.
    for (const auto& [url, plain] : std::vector<std::pair<std::string, bool>>{
             {"https://example.invalid/", true},
             {"https://example.invalid", true},
             {"https://a-1.example.invalid:443/data/?ts=1#x", true},
             {"https://10.0.0.255:8443/", true},
             {"http://127.0.0.1:8080/a", true},
             {"http://127.255.0.1", true},
             {"http://128.0.0.1/", true},
             {"http://localhost:65535/a", true},
             {"http://localhostx/", true},
             {"http://example.invalid/", true},
             {"http://0.0.0.0/", true},
             {"http://127.0.0.1@example.invalid/", false},
             {"http://user@localhost/", false},
             {"http://127.0.0.1.invalid/", false},
             {"http://127.1/", false},
             {"http://0x7f.0.0.1/", false},
             {"http://0177.0.0.1/", false},
             {"http://2130706433/", false},
             {"http://127.0.0.256/", false},
             {"http://127.0.0.1./", false},
             {"http://localhost./", false},
             {"http://LOCALHOST/", false},
             {"HTTP://127.0.0.1/", false},
             {"http://[::1]/", false},
             {"http://%6cocalhost/", false},
             {"http://localhost?x/", false},
             {"http://localhost:/", false},
             {"http://localhost:0/", false},
             {"http://localhost:65536/", false},
             {"http://localhost:080/", false},
             {"http://localhost/a b", false},
             {"http://localhost/\x01", false},
             {"http://local\\host/", false},
             {"http://loc\xc3\xa0lhost/", false},
             {"ftp://127.0.0.1/", false},
             {"127.0.0.1/", false},
         }) {
        const std::optional<bool> read = PlainUrlIsSecureOrLoopback(url);
        EXPECT_EQ(read.has_value(), plain) << url;
        if (read) {
            // A wrong plain answer would be worse than none, so each one given is compared with
            // the full check.
            EXPECT_EQ(*read, IsSecureOrLoopbackUrl(url)) << url;
        }
    }
}

TEST(PreloadHttp, RunsItsFollowUpOnceWithTheLibraryReady)
{
    std::promise<bool> ready;
    std::atomic<int> laterRuns = 0;
    // Checking an address inside the follow-up shows that the library is usable there. No posted
    // tasks are run in this test, so the follow-up cannot depend on a frame.
    PreloadHttp([&ready] { ready.set_value(IsSecureOrLoopbackUrl("https://example.invalid/")); });
    PreloadHttp([&laterRuns] { ++laterRuns; });
    auto done = ready.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(done.get());
    // The second call's follow-up is dropped, not queued; the counter is atomic because a
    // follow-up may run on another thread.
    EXPECT_EQ(laterRuns, 0);
}
