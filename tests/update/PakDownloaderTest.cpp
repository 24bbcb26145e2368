/*
 * Runs the updater against a local update server that can fail on demand, and watches it through a
 * device that records the dialogs, progress and refusals. A run goes from the opened window to the
 * manifest, the consent question, the downloads, the mounting of archives and the hand-over to the
 * game, which the fixture sees as the update's listener. The downloader instance, the mounted
 * archives and g_ClientConfig are global, so tests call Quit to play a client that starts again on
 * the same folder. Await drives both real and game time, and most checks depend on how it balances
 * the two.
 */
#include "update/PakDownloader.h"
#include "base/file/IFile.h"
#include "base/file/KPakList.h"
#include "base/settings/ClientConfig.h"
#include "host/app/Clock.h"
#include "host/device/DesktopDevice.h"
#include "host/device/Log.h"
#include "testbed/server/UpdateServer.h"
#include "testbed/writer/ArchiveWriter.h"
#include "tests/support/HostFixture.h"
#include "update/KUiAutoUpdate.h"
#include "update/KUpdateLayer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using testbed::UpdateServer;
using testing::HasSubstr;
using Fault = UpdateServer::Fault;

namespace {

constexpr const char* kMain = "data/main.pak";
constexpr const char* kManifest = "AutoUpdate.ini";

// Notes what the updater asks of the device and mostly passes the call on, so the real dialogs
// appear and can be tapped. With busy set, a download is refused by a null transfer.
struct TestDevice : host::DesktopDevice {
    bool HasDownloader() override { return hasDownloader; }
    void ClearUpdateCaches() override { ++cachesCleared; }

    std::unique_ptr<host::HttpTransfer> StartDownload(host::HttpRequest request, host::HttpTransfer::DoneCallback done,
                                                      host::HttpTransfer::ProgressCallback progress) override
    {
        // Adds 1 for a refusal and 0 otherwise, since busy is a bool.
        refused += busy;
        return busy ? nullptr : DesktopDevice::StartDownload(request, done, progress);
    }

    void ShowRetryDialog(const std::string& title, const std::string& message, std::function<void()> retry) override
    {
        // The text stays until a test clears it, so after a first error it cannot tell whether a
        // second one has come.
        error = message;
        DesktopDevice::ShowRetryDialog(title, message, retry);
    }

    void ShowConsentDialog(const host::ConsentQuestion& question, std::function<void(bool)> onAnswer) override
    {
        consent = question.message;
        DesktopDevice::ShowConsentDialog(question, onAnswer);
    }

    void ShowUpdateOverlay() override
    {
        overlayShown = true;
        DesktopDevice::ShowUpdateOverlay();
    }

    void HideUpdateOverlay() override
    {
        overlayShown = false;
        DesktopDevice::HideUpdateOverlay();
    }

    void SetUpdateProgress(const host::UpdateProgress& shown) override
    {
        // The small margin over 100 leaves room for float rounding.
        EXPECT_LE(shown.overallPercent, 100.01f);
        // Samples the overlay only while packages are being mounted, so a test can tell that it
        // was up through the whole of that phase.
        if (shown.status.starts_with("Loading packages... ("))
            mountingShown.push_back(overlayShown);
        DesktopDevice::SetUpdateProgress(shown);
    }

    bool hasDownloader = true;
    bool busy = false;
    bool overlayShown = false;
    std::vector<bool> mountingShown;
    int refused = 0;
    int cachesCleared = 0;
    std::string error;
    std::string consent;
};

/// Large enough for its size to be checked.
Bytes Archive(std::string_view name, std::string_view text)
{
    // The filler of 1 << 20 bytes is stored raw because a run of equal bytes would shrink when
    // compressed. It lifts the archive over 1 MiB, below which only its presence is judged.
    return testbed::ArchiveWriter().Add(name, text).Add(R"(\filler)", Bytes(1 << 20, 7), testbed::Storage::Raw).Build();
}

/// Runs on the device's downloader, and again on the engine's.
class Update : public HostFixture, public testing::WithParamInterface<bool>, IUpdateListener {
protected:
    Update() : HostFixture(1280, 720)
    {
        device.hasDownloader = GetParam();
        host::SetDevice(&device);
        PakDownloader::SetListener(this);
        // Replaces the whole list, so that requests go to this fixture's own server until a test
        // adds or sets another.
        g_ClientConfig.updateBaseUrls = {server.BaseUrl()};
        server.Publish(kMain, mainArchive);
        server.Publish("package.ini", AsBytes("[Package]\nPath=data\n0=main.pak\n"));
    }

    ~Update() override
    {
        // The downloader has to go while the device, the server and this listener still exist. The
        // device is then unset because the member it points to is destroyed once this body ends.
        Quit();
        host::SetDevice(nullptr);
    }

    // Drops the downloader and the mounted archives but leaves the disk alone, so the next
    // OpenWindow behaves like a new start after an earlier update.
    static void Quit()
    {
        PakDownloader::destroyInstance();
        g_ClearPackageFiles();
    }

    /// Frames take almost no game time, so that a slow machine cannot look like a stalled server.
    static void Await(const std::function<bool()>& done)
    {
        // At most 30,000 passes take 30 s or more of real time but only 30,000 x 0.0002 = 6 s of
        // game time. Transfers get time to run while timeouts on the game's clock stay far off.
        for (int i = 0; i < 30'000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepLongFrame(0.0002);
        }
        ASSERT_TRUE(done());
    }

    // Looked up by its label on each call, as the overlay's dialogs come and go. The result is
    // null while no such button is shown.
    static host::Node* Button(std::string_view label)
    {
        return FindDescendant(host::Engine::Get().GetOverlay(), label);
    }

    static void Press(std::string_view label)
    {
        Await([&] { return Button(label) != nullptr; });
        Tap(*Button(label));
    }

    // Counts from the start of the test and not from the last Quit, so a second run waits for 2.
    void AwaitHandOver(int count = 1)
    {
        Await([&] { return handOvers == count; });
    }

    /// The manifest's retries wait on the game's clock.
    void AwaitError()
    {
        // The extra step makes a pass worth 0.0022 s of game time instead of 0.0002, eleven times
        // as much, which brings the retries about. It returns at once if an earlier error text is
        // still set.
        Await([&] {
            StepLongFrame(0.002);
            return !device.error.empty();
        });
    }

    // Empty when the file cannot be read, so it serves both as a test of presence and for
    // comparing exact contents.
    std::optional<Bytes> OnDisk(std::string_view name) const { return host::ReadFile(m_scratch.Writable() / name); }

    host::Node* GetUpdateWindowParent() override { return bScene ? &Scene() : nullptr; }
    void SetConsolePort(uint16_t) override {}
    void ClearSpriteCaches() override {}
    // This and the next hook read the same text at the moment they are called, which shows whether
    // the main archive was mounted by then.
    void DecodeAheadFirstPictures() override { textReadAhead = g_ReadTextFile(R"(\main.txt)"); }
    void ReloadServerListAndSounds() override { textAtHandOver = g_ReadTextFile(R"(\main.txt)"); }
    void OnArchiveMounted() override { ++hotMounts; }
    void StartUserInterface(bool enterFirstState, std::function<void()> onStarted) override
    {
        ++handOvers;
        firstStates += enterFirstState;
        // The callback may be empty, and calling an empty std::function throws.
        if (onStarted)
            onStarted();
    }

    const Bytes mainArchive = Archive(R"(\main.txt)", "main");
    UpdateServer server;
    TestDevice device;
    std::optional<std::string> textAtHandOver;
    std::optional<std::string> textReadAhead;
    int handOvers = 0;
    int firstStates = 0;
    int hotMounts = 0;
    bool bScene = true;
};

// Names the two runs of each test, where true stands for the device's downloader.
INSTANTIATE_TEST_SUITE_P(, Update, testing::Bool(), [](const auto& info) { return info.param ? "Device" : "Engine"; });

TEST_P(Update, FromAnEmptyFolderToAMountedBackgroundArchive)
{
    // The false publishes it as a background file. Its first request is cut and its second stalls,
    // so it is still under way when the game starts, until EndStalls lets it finish.
    server.Publish("data/later.pak", Archive(R"(\later.txt)", "later"), false);
    server.Inject("data/later.pak", Fault::Cut);
    server.Inject("data/later.pak", Fault::Stall);
    // No manifest lists this archive. It must be gone by the time the question is answered, before
    // any download starts.
    m_scratch.Write("data/obsolete.pak", "x");
    KUiAutoUpdate::OpenWindow();
    EXPECT_EQ(device.cachesCleared, 1);

    // Required files cannot be declined, and the player may take any time over the question.
    Press("Để sau");
    // 45 s is longer than the 40 s a stalled transfer is given, so waiting on the player must not
    // count as a stall.
    StepSeconds(45);
    SaveScreenshot("update-consent");
    EXPECT_EQ(server.RequestCount(kMain), 0);
    EXPECT_FALSE(OnDisk("data/obsolete.pak"));
    Press("Tải xuống");
    // A second confirmation after the tap must not start the download twice; the request count of
    // 1 at the end would show it.
    PakDownloader_NativeConfirmDownload();
    AwaitHandOver();
    EXPECT_EQ(textAtHandOver, "main");
    // What the first windows show is read ahead from the mounted archives.
    EXPECT_EQ(textReadAhead, "main");
    EXPECT_THAT(device.mountingShown, testing::Each(true));
    // Each(true) also holds for an empty list, so this check makes sure that mounting was seen at
    // all.
    EXPECT_FALSE(device.mountingShown.empty());
    EXPECT_FALSE(KUiAutoUpdate::IsOpen());
    EXPECT_TRUE(host::Engine::Get().GetOverlay().GetChildren().empty());
    // A finished run leaves only its done marker: the in-progress marker and the manifest have
    // been removed.
    EXPECT_TRUE(OnDisk(".autoupdate_done") && !OnDisk(".autoupdate_inprogress") && !OnDisk(kManifest));

    EXPECT_TRUE(Scene().FindChild("PakDownloaderBgPanel"));
    EXPECT_FALSE(g_ReadTextFile(R"(\later.txt)"));
    server.EndStalls();
    Await([&] { return hotMounts == 1; });
    EXPECT_EQ(g_ReadTextFile(R"(\later.txt)"), "later");
    EXPECT_FALSE(Scene().FindChild("PakDownloaderBgPanel"));

    // The second start finds every file on disk. The later archive is readable by the hand-over,
    // with no wait for a background mount, and the main one is not fetched again.
    Quit();
    KUiAutoUpdate::OpenWindow();
    AwaitHandOver(2);
    EXPECT_EQ(g_ReadTextFile(R"(\later.txt)"), "later");
    EXPECT_EQ(server.RequestCount(kMain), 1);
    EXPECT_EQ(device.error, "");
}

TEST_P(Update, WithoutTheSceneTheWindowWaitsUnseenAndItsCloseStillStartsTheInterface)
{
    // Makes GetUpdateWindowParent return null. The window then counts as open but asks for no
    // manifest and creates no folders.
    bScene = false;
    KUiAutoUpdate::OpenWindow();
    EXPECT_TRUE(KUiAutoUpdate::IsOpen());
    StepSeconds(2);
    EXPECT_EQ(server.RequestCount(kManifest), 0);
    EXPECT_TRUE(host::Engine::Get().GetOverlay().GetChildren().empty());
    EXPECT_FALSE(std::filesystem::exists(m_scratch.Writable() / "sound"));
    EXPECT_FALSE(std::filesystem::exists(m_scratch.Writable() / "music"));

    int started = 0;
    // Closing counts as the end of the update even though none ran: the interface starts once, and
    // the callback is passed on through the listener.
    KUiAutoUpdate::CloseWindow([&] { ++started; });
    EXPECT_FALSE(KUiAutoUpdate::IsOpen());
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(firstStates, 1) << "the game steps to its first state";
    EXPECT_EQ(started, 1);

    // With no window open, a close only runs its callback.
    KUiAutoUpdate::CloseWindow([&] { ++started; });
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(started, 2);

    bScene = true;
    // No frame is stepped before the check, so the folders must be made while the window opens.
    KUiAutoUpdate::OpenWindow();
    EXPECT_TRUE(std::filesystem::exists(m_scratch.Writable() / "sound"));
}

TEST_P(Update, TheManifestTheMountingAndTheHandOverComeInFramesOfTheirOwn)
{
    KUiAutoUpdate::OpenWindow();
    Press("Tải xuống");
    AwaitHandOver();
    Quit();

    // With nothing to fetch: the frame that handles the manifest's answer leaves it on disk, the next one's mounting
    // removes it with the in-progress marker, and the hand-over follows the worker in a later frame.
    KUiAutoUpdate::OpenWindow();
    int frame = 0;
    std::optional<int> manifestFrame, mountingFrame, handOverFrame;
    bool running = false;
    // Steps exactly one frame per pass, unlike AwaitError, so that the recorded numbers can be
    // compared as frames.
    for (int i = 0; i < 30'000 && !handOverFrame; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepLongFrame(0.0002);
        ++frame;
        if (!manifestFrame && OnDisk(kManifest))
            manifestFrame = frame;
        // The marker is absent both before and after the run, so its absence counts as mounting
        // only once it has been seen.
        running = running || OnDisk(".autoupdate_inprogress");
        if (running && !mountingFrame && !OnDisk(".autoupdate_inprogress"))
            mountingFrame = frame;
        // The first run already counted one hand-over, so the one looked for here is the second.
        if (handOvers == 2)
            handOverFrame = frame;
    }
    ASSERT_TRUE(manifestFrame && mountingFrame && handOverFrame);
    EXPECT_EQ(*mountingFrame, *manifestFrame + 1);
    EXPECT_GT(*handOverFrame, *mountingFrame);
}

TEST_P(Update, TheConsentCountsTheSizeAndNumberOfEveryFileToFetch)
{
    // 1073741824 is 2^30, hence 1.00 GB. In the second case 1572864 + 104857 = 1677721 bytes, or
    // 1.6 MB, so the background file counts too. Sizes of 0 and -1 give no sum, and the text names
    // only the number of files.
    const std::pair<std::string, std::string> cases[] = {
        {"[list]\ndata/a.pak=1073741824\n", "1.00 GB tài nguyên bổ sung (1 tệp)"},
        {"[numberfile]\nncount=2\n[data_1]\nname=data/a.pak\nsize=1572864\n"
         "[data_2]\nname=data/b.pak\nsize=104857\nloadnow=0\n",
         "1.6 MB tài nguyên bổ sung (2 tệp)"},
        {"[list]\ndata/a.pak=0\ndata/b.pak=-1\n", "một số tài nguyên bổ sung (2 tệp)"},
    };
    for (const auto& [manifest, expected] : cases) {
        server.SetManifest(manifest);
        // Without clearing it, the next Await would return at once with the text of the case
        // before.
        device.consent.clear();
        KUiAutoUpdate::OpenWindow();
        Await([&] { return !device.consent.empty(); });
        EXPECT_EQ(device.consent, fmt::format("Ứng dụng cần tải xuống {} để tiếp tục.\n"
                                              "Bạn có muốn tải xuống ngay bây giờ không?",
                                              expected))
            << manifest;
        // The question is left unanswered. A new downloader is needed for the next manifest to be
        // read.
        Quit();
    }
}

TEST_P(Update, DecliningOnlyBackgroundFilesStartsTheGameWithoutThem)
{
    server.Publish("data/later.pak", Archive(R"(\later.txt)", "later"), false);
    // Only a background file is listed, so declining is accepted here, unlike in the test where
    // required files are missing.
    server.SetManifest("[numberfile]\nncount=1\n[data_1]\nname=data/later.pak\nsize=5\nloadnow=0\n");
    KUiAutoUpdate::OpenWindow();
    Press("Để sau");
    AwaitHandOver();
    // Gives a background download that should not exist a few frames in which to show itself.
    StepFrames(10);
    EXPECT_EQ(server.RequestCount("data/later.pak"), 0);
    EXPECT_FALSE(Scene().FindChild("PakDownloaderBgPanel"));
    EXPECT_EQ(device.error, "");
}

TEST_P(Update, CutsStallsAndAKilledClientEndWithExactFiles)
{
    // What a client that was killed in mid-download leaves behind.
    m_scratch.Write("data/main.pak.part", "half");
    // The first three faults end their requests, and the two stalls hold requests four and five
    // open. The sixth request meets no fault.
    for (const Fault fault : {Fault::Cut, Fault::Short, Fault::ServerError, Fault::Stall, Fault::Stall})
        server.Inject(kMain, fault);
    KUiAutoUpdate::OpenWindow();
    Press("Tải xuống");
    // For each stalled request, first waits until it is made and checks that nothing stands under
    // the final name. Larger steps of 0.05 s then let the stall run out until the next request
    // follows; 40 s take about 800 passes.
    for (const int requests : {4, 5}) {
        Await([&] { return server.RequestCount(kMain) == requests; });
        EXPECT_FALSE(OnDisk(kMain));
        Await([&] {
            StepLongFrame(0.05);
            return server.RequestCount(kMain) > requests;
        });
    }
    server.EndStalls();
    AwaitHandOver();
    EXPECT_TRUE(OnDisk(kMain) == mainArchive);
    EXPECT_TRUE(OnDisk("package.ini"));
    // Only the archive itself may remain, so the part file left by the killed client is gone as
    // well.
    EXPECT_EQ(host::ListFolder(m_scratch.Writable() / "data").size(), 1u);
}

TEST_P(Update, AFileThatKeepsFailingStopsTheRunUntilARetry)
{
    // How many short answers it takes before the run gives up depends on the downloader: 21 on the
    // device, 4 on the engine. A server error takes 21 on both.
    const int shortAttempts = GetParam() ? 21 : 4;
    server.Inject("package.ini", Fault::ServerError, 21);
    server.Inject("package.ini", Fault::Short, shortAttempts);
    KUiAutoUpdate::OpenWindow();
    for (const char* detail :
         {"Download failed: package.ini (HTTP 500)", "Download failed (missing file): package.ini"}) {
        // Waiting for the retry button also waits for the error, so the text checked next belongs
        // to this round. The question comes up again after each retry.
        Press("Tải xuống");
        Press("Thử lại");
        EXPECT_THAT(device.error, HasSubstr(detail));
        EXPECT_EQ(handOvers, 0);
    }
    Press("Tải xuống");
    AwaitHandOver();
    // The first round uses up the server errors, the second the short answers, and the third
    // succeeds at once: 21 + 21 + 1 = 43 requests on the device, 21 + 4 + 1 = 26 on the engine.
    EXPECT_EQ(server.RequestCount("package.ini"), 21 + shortAttempts + 1);
    EXPECT_EQ(server.RequestCount(kMain), 1);
}

TEST_P(Update, AManifestThatFailsOrStallsOffersARetry)
{
    // The device's downloader asks three times before the error is shown, the engine's once. The
    // stall queued behind these failures then meets the request made after the retry.
    const int attempts = GetParam() ? 3 : 1;
    server.Inject(kManifest, Fault::ServerError, attempts);
    server.Inject(kManifest, Fault::Stall);
    KUiAutoUpdate::OpenWindow();
    AwaitError();
    EXPECT_THAT(device.error, testing::EndsWith("thu lai.\n\nChi tiet: HTTP 500"));
    EXPECT_EQ(server.RequestCount(kManifest), attempts);

    Press("Thử lại");
    // Waits until the stalled answer has begun to reach the disk, so the error that follows comes
    // from a transfer that stopped midway and not from one still connecting.
    Await([&] {
        return server.RequestCount(kManifest) > attempts && host::FileSize(UpdateFilePath("AutoUpdate.ini.part"));
    });
    // Steps of half a second reach the timeout in few passes. The button is watched instead of the
    // error text, which still holds the HTTP 500 of the first attempt.
    Await([&] {
        StepLongFrame(0.5);
        return Button("Thử lại") != nullptr;
    });
    EXPECT_THAT(device.error, HasSubstr("Timeout/no progress"));
}

TEST_P(Update, AnArchiveShorterThanListedIsKeptButNotMounted)
{
    // Below 1 MiB an archive is judged by its presence, so only the mounting sees that it is short.
    const Bytes small = testbed::ArchiveWriter().Add(R"(\small.txt)", "small").Build();
    server.Publish("data/small.pak", small);
    // The small archive is listed as ten bytes longer than it is, while the main one has its true
    // size. The mismatch must cost only the small archive its mounting, not the hand-over.
    server.SetManifest(fmt::format("[list]\ndata/main.pak={}\npackage.ini=1\ndata/small.pak={}\n", mainArchive.size(),
                                   small.size() + 10));
    KUiAutoUpdate::OpenWindow();
    Press("Tải xuống");
    AwaitHandOver();
    EXPECT_EQ(textAtHandOver, "main");
    EXPECT_TRUE(OnDisk("data/small.pak") == small);
    EXPECT_FALSE(g_ReadTextFile(R"(\small.txt)"));
}

TEST_P(Update, ABusyDeviceFailsTheManifestAtOnce)
{
    if (!GetParam())
        GTEST_SKIP() << "the game's own transfers are never busy";
    device.busy = true;
    KUiAutoUpdate::OpenWindow();
    const int64_t start = host::SteadyMilliseconds();
    AwaitError();
    EXPECT_THAT(device.error, testing::EndsWith("Chi tiet: Native downloader busy"));
    // The same three attempts as after a server error, each of them refused.
    EXPECT_EQ(device.refused, 3);
    // Measured on the real clock, since game time is stepped by hand here.
    EXPECT_LT(host::SteadyMilliseconds() - start, 10'000) << "not after the 40 s that a stalled transfer waits";
}

TEST_P(Update, BadManifestsDeleteNothingAndWriteNothingOutside)
{
    // Present on disk but named by neither manifest below, so a clean-up based on a wrong list
    // would delete it. The first manifest is an error page, which must be reported and not read as
    // an empty list.
    m_scratch.Write(kMain, mainArchive);
    server.Publish("../escaped.txt", AsBytes("x"));
    server.SetManifest("<p name=x>\nError 502\n");
    KUiAutoUpdate::OpenWindow();
    AwaitError();

    // Claims three files, but the last section is broken off and the first name leads out of the
    // folder. The run still completes with what is left, and the unlisted main archive stays.
    server.SetManifest("[numberfile]\nncount=3\n[data_1]\nname=../escaped.txt\n[data_2]\nname=package.ini\n[da");
    Press("Thử lại");
    Press("Tải xuống");
    AwaitHandOver();
    EXPECT_TRUE(OnDisk(kMain) == mainArchive);
    EXPECT_FALSE(OnDisk("../escaped.txt"));
}

TEST_P(Update, OnlyVerifiedHttpsOrLoopbackIsTrusted)
{
    // Its certificate is signed by itself, so the connection fails before a request is counted.
    UpdateServer impostor(0, UpdateServer::Security::SelfSigned);
    g_ClientConfig.updateBaseUrls = {impostor.BaseUrl()};
    KUiAutoUpdate::OpenWindow();
    AwaitError();
    EXPECT_THAT(device.error, HasSubstr("certificate"));
    EXPECT_EQ(impostor.RequestCount(kManifest), 0);

    // Plain http is accepted for the loopback host only. In the second address the part before the
    // @ is user information and the host follows it; in the third the loopback address is just the
    // start of a longer name. A true result means that the address is refused.
    for (const char* url :
         {"http://example.invalid/", "http://127.0.0.1@example.invalid/", "http://127.0.0.1.invalid/"}) {
        g_ClientConfig.updateBaseUrls = {url};
        EXPECT_TRUE(UpdateServerChoice::CheckConfiguration()) << url;
    }
}

TEST_P(Update, TheServerThatAnswersItsProbeIsChosenAndABusyDeviceIsBypassed)
{
    UpdateServer mirror;
    // Only the mirror has this archive, and that makes it the server that answers the probe
    // although it stands second in the list.
    mirror.Publish("data/updateorvo14.pak", mainArchive);
    mirror.Publish(kMain, mainArchive);
    mirror.Publish("package.ini", AsBytes(std::string(100, ';')));
    g_ClientConfig.updateBaseUrls.push_back(mirror.BaseUrl());
    KUiAutoUpdate::OpenWindow();
    Await([&] { return PakDownloader::getInstance()->getBaseUrl() == mirror.BaseUrl() && Button("Tải xuống"); });

    // Set only once the manifest is in, so the refusals hit the file downloads. A refused manifest
    // ends in an error, but refused files are fetched without the device.
    device.busy = true;
    Press("Tải xuống");
    Await([&] {
        StepLongFrame(0.002);
        return handOvers == 1;
    });
    EXPECT_EQ(mirror.RequestCount(kMain), 1);
    EXPECT_EQ(device.refused, GetParam() ? 8 : 0);
    EXPECT_EQ(textAtHandOver, "main");
}

TEST_P(Update, TheLoadingLayerRunsAnUpdateToo)
{
    auto* layer = Scene().CreateChild<KUpdateLayer>();
    // The pictures and the config file do not exist yet, so the layer reports a failure in a
    // message box and starts no update.
    EXPECT_FALSE(layer->init());
    EXPECT_EQ(host::ShownMessageBoxes().at(0).title, "Dont load");
    Press("OK");

    host::CreateFolders(m_scratch.Assets() / "PWRM_Ui");
    // A screenshot will do for both pictures, as they only need to load.
    for (const char* picture : {"PWRM_Ui/UpdateScene.png", "r.png"})
        host::Engine::Get().SaveScreenshot(m_scratch.Assets() / picture);
    m_scratch.WriteAsset("config.ini", "[Main]");
    ASSERT_TRUE(layer->init());
    Press("Tải xuống");
    AwaitHandOver();
    // Further frames would reveal a second hand-over from the layer.
    StepFrames(10);
    EXPECT_EQ(handOvers, 1);
    // The file was written to the assets only, so the layer must have copied it to the writable
    // folder.
    EXPECT_EQ(host::ReadTextFile(m_scratch.Writable() / "config.ini"), "[Main]");
}

} // namespace
