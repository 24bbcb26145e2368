/*
 * Takes sprite files from a test store through decoding on the worker to textures that are read
 * back pixel by pixel. A first lookup only queues the file; once it is decoded, a later lookup
 * uploads its page, and the textures of idle sprites are reported to the fixture before they go.
 * Ground sprites follow a second path that keeps packed runs in the record. The tests set the wall
 * clock themselves, so idle times of 30 or 31 seconds need no real waiting. The last two tests
 * exercise the queue and the upload budget on their own.
 */
#include "graphics/image/KImageStore2.h"
#include "host/app/Clock.h"
#include "tests/support/SpriteFixture.h"
#include "tests/support/TestData.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using namespace std::chrono_literals;
using testbed::WriteSolidSprite;
using testing::ElementsAre;

constexpr std::string_view kHero = R"(\spr\hero.spr)";
constexpr testbed::Rgba kRed{255, 0, 0, 255};
constexpr testbed::Rgba kBlue{0, 0, 255, 255};

class SprManagerTest : public SpriteFixture, public ISprTextureUser {
protected:
    SprManagerTest()
    {
        m_store.Put(kHero, WriteSolidSprite(16, 16, {kRed, kBlue}));
        SprManager::SetTextureUser(this);
    }
    // This body runs before the base fixture is torn down, so the manager holds no pointer to this
    // object by the time the remaining textures go.
    ~SprManagerTest() override { SprManager::SetTextureUser(nullptr); }

    // Logs addresses only. The tests compare them and do not follow them, because a texture may be
    // gone by the time a test looks.
    void UnbindDyingSprTextures(std::span<host::Texture* const> textures) override
    {
        m_unbound.insert(m_unbound.end(), textures.begin(), textures.end());
    }

    /// Returns once the worker has been through everything that was queued before.
    void DrainWorker()
    {
        // The counter gives each marker a fresh name. A name decoded earlier would be found at
        // once and prove nothing about the queue.
        const std::string marker = fmt::format(R"(\spr\marker{}.spr)", ++m_markers);
        m_store.Put(marker, WriteSolidSprite(1, 1, {kRed}));
        ASSERT_TRUE(AwaitDecoded(marker));
    }

    // Brings the clock to exactly the given time after the call and gives the manager a frame
    // there. With 30s at 1'000'000 the clock is set to 1'000'029 and the long frame adds the last
    // second. The target is read before StepFrames, so time that passes in those frames is not
    // added on top.
    static void EvictAfter(std::chrono::seconds idle)
    {
        const host::Microseconds then = host::WallTime() + idle;
        StepFrames();
        host::SetWallTime(then - 1s);
        StepLongFrame(1);
    }

    // Pixels come back as 16-bit RGBA4444: opaque blue is 0x00FF, opaque red would be 0xF00F. An
    // empty read-back makes at() throw.
    static uint16_t FirstPixel(const Found& found) { return ReadBackFrame(found.texture, found.info).at(0); }

    std::vector<host::Texture*> m_unbound;
    int m_markers = 0;
};

TEST_F(SprManagerTest, AMissIsDecodedByTheWorkerAndUploadedWithExactPixels)
{
    for (const char* file : {"full.spr", "screen.spr", "edges.spr"}) {
        m_store.Put(file, ReadTestData(std::string("sprites/") + file));
        EXPECT_EQ(FindFrame(file).why, "nocache");
    }
    DrainWorker();
    // Decoding alone takes no texture memory. The pages are made by the lookups in the loop below,
    // on this thread.
    EXPECT_EQ(KFastSprCache::getTotalGpuBytes(), 0u);

    for (const TestRow& row : ReadTestTable("sprites/frames.tsv")) {
        SCOPED_TRACE(row.at("file") + " " + row.at("frame"));
        const Found found = FindFrame(row.at("file"), ToNumber(row.at("frame")));
        // A dash in the table marks a frame that must not get a texture. Such a row has no pixels
        // or offsets to compare.
        if (row.at("rgba4444_sha256") == "-") {
            EXPECT_EQ(found.texture, nullptr);
            continue;
        }
        const auto pixels = ReadBackFrame(found.texture, found.info);
        // The hash covers bytes, hence two for each 16-bit pixel.
        EXPECT_EQ(Sha256Hex({reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 2}),
                  row.at("rgba4444_sha256"));
        EXPECT_EQ(found.info.pFoffsetX, ToNumber(row.at("offset_x")));
        EXPECT_EQ(found.info.pFoffsetY, ToNumber(row.at("offset_y")));
        EXPECT_EQ(found.screen, row.at("file") == "screen.spr");
    }
}

TEST_F(SprManagerTest, TellsPaintersWhatWillNeverCome)
{
    ASSERT_TRUE(AwaitDecoded(kHero));
    // The hero has frames 0 and 1, so 2 is the first number past the end.
    EXPECT_EQ(FindFrame(kHero, 2).why, "badfr");
    EXPECT_EQ(FindFrame(kHero, -1).why, "badfr");
    EXPECT_EQ(FindFrame(R"(\spr\map.jpg)").why, "nospr");
    // Other letter case and no leading backslash still lead to the hero's record. A separate key
    // would answer "nocache", as a first lookup does.
    EXPECT_EQ(FindFrame(R"(SPR\Hero.SPR)", 1).why, "null");
}

TEST_F(SprManagerTest, ALookupThatFindsNoFrameCountsAsAUseAtThePaint)
{
    host::SetWallTime(2'000'000s);
    host::Texture* page = AwaitFrame(kHero).texture;
    host::SetWallTime(2'000'020s);
    // Fixes the time that the following lookups stamp on records. The clock moves on to 2'000'045
    // before the lookup, so the two candidate times can be told apart.
    Sprites().BeginScenePaintLookup();
    host::SetWallTime(2'000'045s);
    EXPECT_EQ(FindFrame(kHero, 2).why, "badfr");

    // Idle for 31 seconds since that paint, though only 6 since the lookup itself.
    EvictAfter(6s);
    EXPECT_THAT(m_unbound, ElementsAre(page));
}

TEST_F(SprManagerTest, AFrameWithoutAPageCountsAsAUseAtThePaint)
{
    host::SetWallTime(2'000'000s);
    // Plants a record with one frame but neither pixels nor a page, so the lookup finds the sprite
    // and has nothing to draw from it.
    const InfoSprData& record =
        Sprites().GetCache().insert(SprManager::CacheKey("nopage.spr"), std::make_unique<InfoSprData>("nopage.spr", 1));
    host::SetWallTime(2'000'020s);
    Sprites().BeginScenePaintLookup();
    host::SetWallTime(2'000'045s);
    EXPECT_EQ(FindFrame("nopage.spr", 0).why, "retry");
    const auto lock = Sprites().LockRecords();
    EXPECT_EQ(record.nLastTime, 2'000'020);
}

TEST_F(SprManagerTest, EvictsAfter31SecondsAndReloadsIntoTheRecycledTexture)
{
    host::SetWallTime(1'000'000s);
    host::Texture* page = AwaitFrame(kHero).texture;
    // Both 16 x 16 frames share one page: 16 x 32 pixels of two bytes, 1024 bytes in all.
    EXPECT_EQ(KFastSprCache::getTotalGpuBytes(), 16u * 32 * 2);

    EvictAfter(30s);
    EXPECT_THAT(m_unbound, ElementsAre());
    EvictAfter(1s);
    EXPECT_THAT(m_unbound, ElementsAre(page));
    EXPECT_EQ(KFastSprCache::getTotalGpuBytes(), 0u);

    // Eviction empties the record but leaves it in the cache, which is why the answer is "notex"
    // here and not "nocache".
    EXPECT_EQ(FindFrame(kHero).why, "notex");
    const Found reloaded = AwaitFrame(kHero, 1);
    // The evicted texture comes back from the recycler under the same address. Blue in frame 1
    // shows that its pixels were written anew for this load.
    EXPECT_EQ(reloaded.texture, page);
    EXPECT_EQ(FirstPixel(reloaded), 0x00FF);
}

TEST_F(SprManagerTest, PaintingKeepsASpriteAlive)
{
    AwaitFrame(kHero);
    // Declared outside the loop so that the three touches share the same key buffer and time of
    // the last bump.
    char mapKey[96] = {};
    std::time_t lastBump = 0;
    for (int round = 0; round < 6; ++round) {
        // Six rounds of 20 seconds make 120, far beyond the 31 that evict. The sprite survives
        // only if each round's paint renews it, first through a full lookup and from round 3 on
        // through the shorter touch.
        EvictAfter(20s);
        Sprites().BeginScenePaintLookup();
        if (round < 3)
            FindFrame(kHero);
        else
            Sprites().TouchSprPaintHit(kHero, 0, mapKey, lastBump);
    }
    EXPECT_THAT(m_unbound, ElementsAre());
}

TEST_F(SprManagerTest, ASlowUploadPausesAllButUrgentOnesUntilTheNextFrame)
{
    // Everything is decoded beforehand, so an upload is all that the lookups below can still be
    // waiting for.
    for (const char* name : {"wolf.spr", "FireSkill.spr", "player.spr"}) {
        m_store.Put(name, WriteSolidSprite(8, 8, {kRed}));
        ASSERT_TRUE(AwaitDecoded(name));
    }
    ASSERT_TRUE(AwaitDecoded(kHero));
    // An upload of 8000 does not yet start the pause; 8001 does.
    Sprites().GetUploadBudget().NoteUpload(8000);
    EXPECT_TRUE(FindFrame(kHero).texture);

    Sprites().GetUploadBudget().NoteUpload(8001);
    EXPECT_EQ(FindFrame("wolf.spr").why, "cooldown");
    // Frame 1 lies on the page that frame 0 has already uploaded, so it needs no upload and the
    // pause does not concern it.
    EXPECT_TRUE(FindFrame(kHero, 1).texture);
    // Differs from wolf.spr in its name alone, so the name is what makes it urgent. The player
    // below is let through by the extra argument.
    EXPECT_TRUE(FindFrame("FireSkill.spr").texture);
    EXPECT_TRUE(FindFrame("player.spr", 0, true).texture);
    StepFrames();
    EXPECT_TRUE(FindFrame("wolf.spr").texture);
}

TEST_F(SprManagerTest, AMissingFileIsLookedForAgainOnlyAfterAMount)
{
    constexpr std::string_view kLate = R"(\spr\late.spr)";
    FindFrame(kLate);
    Sprites().LoadGroundSprOnly(kLate, -1);
    ASSERT_TRUE(WaitFor([&] { return Sprites().IsGroundSprAbsent(kLate); }));
    EXPECT_FALSE(m_ImageStore.GetImageParam(kLate, ISI_T_SPR, nullptr));
    // Both requests must be through before the mount. One still in the queue would find the file
    // afterwards and undo what the next lookups check.
    DrainWorker();

    m_store.Mount("late.pak", {{kLate, WriteSolidSprite(8, 8, {kBlue})}});
    FindFrame(kLate);
    DrainWorker();
    // The file is in the store by now, yet the worker has gone through its queue without loading
    // it: absence is remembered until ForgetAbsentFiles.
    EXPECT_EQ(FindFrame(kLate).why, "nocache");

    SprManager::ForgetAbsentFiles();
    EXPECT_EQ(FirstPixel(AwaitFrame(kLate)), 0x00FF);
    EXPECT_FALSE(Sprites().IsGroundSprAbsent(kLate));
    EXPECT_TRUE(m_ImageStore.GetImageParam(kLate, ISI_T_SPR, nullptr));
}

TEST_F(SprManagerTest, ClearingWhileFilesAreQueuedOrDecodedLosesNone)
{
    // The parentheses make 24 copies of one colour. Large files with many frames keep the worker
    // busy long enough for a clear to fall into the middle of a decode.
    const Bytes big = WriteSolidSprite(128, 128, std::vector(24, kBlue));
    const char* const names[] = {"a.spr", "b.spr", "c.spr", "d.spr"};
    for (const char* name : names)
        m_store.Put(name, big);
    host::Texture* heroPage = AwaitFrame(kHero).texture;

    for (int round = 0; round < 40; ++round) {
        for (const char* name : names) {
            FindFrame(name);
            Sprites().LoadGroundSprOnly(name, -1);
        }
        // The pause grows from 0 to 11.7 milliseconds over the rounds, so the clears hit files at
        // different stages of queueing and decoding.
        std::this_thread::sleep_for(round * 300us);
        Sprites().ClearCache();
    }
    EXPECT_THAT(m_unbound, testing::Contains(heroPage));
    // The last frame is checked, so a file that was only partly stored would show.
    for (const char* name : names)
        EXPECT_EQ(FirstPixel(AwaitFrame(name, 23)), 0x00FF);
}

TEST_F(SprManagerTest, AGroundJobGivesTheRecordsPaletteAndScreenFlagToFramesThatKeptTheirRuns)
{
    const testbed::Rgb palette[] = {{100, 200, 240}};
    m_store.Put("pal.spr",
                testbed::WriteSprite({.screen = true}, palette, {{2, 1, {2, 255, 0, 0}}, {2, 1, {2, 9, 0, 0}}}));
    InfoSprData& record =
        Sprites().GetCache().insert(SprManager::CacheKey("pal.spr"), std::make_unique<InfoSprData>("pal.spr", 2));
    // Differs on purpose from the runs in the file, so that kept runs can be told from loaded
    // ones. Frame 1 stays empty and takes the file's runs.
    record.frames[0].sprPacked = {2, 0};
    // Read before the request. Read afterwards, it might already include the change, and the wait
    // would see no difference.
    const int version = SprManager::GetGroundSprVersion();
    Sprites().LoadGroundSprOnly("pal.spr", -1);
    ASSERT_TRUE(WaitFor([&] { return SprManager::GetGroundSprVersion() != version; }));

    const auto lock = Sprites().LockRecords();
    EXPECT_THAT(record.frames[0].sprPacked, ElementsAre(2, 0));
    // Each colour part comes out a tenth brighter and capped: 100 becomes 110, 200 becomes 220,
    // and 240 would be 264 but stops at 255.
    EXPECT_THAT(record.frames[0].palRGBA, ElementsAre(110, 220, 255, 0));
    EXPECT_THAT(record.frames[1].sprPacked, ElementsAre(2, 9, 0, 0));
    EXPECT_TRUE(record.frames[0].hasScreenFlag && record.frames[1].hasScreenFlag);
}

TEST_F(SprManagerTest, GroundTilesKeepTheirRunsBesideAnyPages)
{
    const testbed::Rgb palette[] = {{100, 200, 240}};
    m_store.Put("tile.spr", testbed::WriteSprite({}, palette, {{2, 1, {2, 255, 0, 0}}, {2, 1, {1, 9, 0, 0, 7}, 5, 6}}));
    // Puts frame 1 on a page first. The ground load that follows must leave this description as it
    // is, offsets included.
    const SPRFRAMSINFO onPage = AwaitFrame("tile.spr", 1).info;
    const int version = SprManager::GetGroundSprVersion();
    Sprites().LoadGroundSprOnly("tile.spr", 1);
    ASSERT_TRUE(WaitFor([&] { return SprManager::GetGroundSprVersion() != version; }));

    const auto lock = Sprites().LockRecords();
    const InfoSprData* tile = Sprites().PeekSprData("tile.spr");
    EXPECT_THAT(tile->palRGBA, ElementsAre(110, 220, 255, 0));
    EXPECT_THAT(tile->frames[0].sprPacked, ElementsAre(2, 255, 0, 0));
    // The file has five bytes for this frame and the record keeps the first four; the 7 at the end
    // is dropped.
    EXPECT_THAT(tile->frames[1].sprPacked, ElementsAre(1, 9, 0, 0));
    EXPECT_EQ(tile->frames[1].info, onPage);
    EXPECT_TRUE(Sprites().IsGroundSprAbsent(R"(\spr\regiontiledefault.spr)"));
}

TEST_F(SprManagerTest, FrameLookupsQueueTheFileAndThenDescribeIt)
{
    SPRFRAMSINFO info;
    bool screen = true;
    // Frame number 512 is refused without queueing the file: after the drain there is still no
    // record. The first poll of the wait below queues it, and later polls find it.
    EXPECT_EQ(Sprites().FindFrameData(kHero, 512, &info, screen), nullptr);
    DrainWorker();
    EXPECT_EQ(Sprites().PeekSprData(kHero), nullptr);

    ASSERT_TRUE(WaitFor([&] { return Sprites().FindFrameData(kHero, 1, &info, screen) != nullptr; }));
    // The flag started as true, so false shows that the lookup wrote it.
    EXPECT_EQ(std::tuple(info.mFrams, info.pFwidth, screen), std::tuple(2, 16, false));
    EXPECT_EQ(Sprites().FindFrameDataExtra(kHero, 2), nullptr);
}

TEST_F(SprManagerTest, AFrameGetsItsOwnTextureOnlyWhenWholeEvenWhileItsRecordIsBuilt)
{
    auto& record =
        Sprites().GetCache().insert(SprManager::CacheKey("a.tga"), std::make_unique<InfoSprData>("a.tga", 1));
    FrameData& frame = record.frames[0];
    frame.SetInfo({.pFwidth = 2, .pFheight = 2});
    SPRFRAMSINFO info;

    // A 2 x 2 frame needs 2 * 2 * 4 = 16 bytes. One byte short counts as not yet whole, and no
    // texture is made from it.
    frame.decdata.assign(15, 255);
    EXPECT_EQ(Sprites().FindTexture("a.tga", 0, info), nullptr);
    EXPECT_EQ(Sprites().FindTexture("a.tga", 1, info), nullptr);
    frame.decdata.assign(16, 255);
    record.isGen = true;
    host::Texture* texture = Sprites().FindTexture("a.tga", 0, info);
    EXPECT_NE(texture, nullptr);
    // This lookup gives up the pixels once they are in the texture. FindFrameData, tested next,
    // keeps them.
    EXPECT_TRUE(frame.decdata.empty());
    record.isGen = false;
    EXPECT_EQ(Sprites().FindTexture("a.tga", 0, info), texture);
    EXPECT_EQ(info.pFwidth, 2);
}

TEST_F(SprManagerTest, AFrameLookupMakesATextureOnlyForPicturesAndKeepsTheirPixels)
{
    for (const std::string_view name : {"a.spr", "a.png", "a.TGA", "a.mtl", "a.mesh"}) {
        SCOPED_TRACE(name);
        auto& record = Sprites().GetCache().insert(SprManager::CacheKey(name),
                                                   std::make_unique<InfoSprData>(std::string(name), 1));
        record.frames[0].SetInfo({.pFwidth = 2, .pFheight = 2});
        record.frames[0].decdata.assign(16, 255);
        bool screen = true;
        const FrameData* frame = Sprites().FindFrameData(name, 0, nullptr, screen);
        ASSERT_NE(frame, nullptr);
        // Sprites and PNG files are found but get no texture here; the other three names do.
        EXPECT_EQ(!!frame->texture, !NameContainsNoCase(name, ".spr") && !NameContainsNoCase(name, ".png"));
        EXPECT_EQ(frame->decdata.size(), 16u);
    }
}

TEST_F(SprManagerTest, AnotherThreadWaitsForTheTeardownOnTheEngineThread)
{
    // A weak pointer, because a counted one would itself keep the texture alive through the
    // teardown.
    const host::WeakPtr<host::Texture> page = AwaitFrame(kHero).texture;
    const auto destroyed = std::async(std::launch::async, &SprManager::destroyInstance);
    // No frame runs during these 20 milliseconds, so the other thread has to be still waiting. The
    // frames stepped below are what let its call finish.
    EXPECT_EQ(destroyed.wait_for(20ms), std::future_status::timeout);
    ASSERT_TRUE(WaitFor([&] {
        StepFrames();
        return destroyed.wait_for(0s) == std::future_status::ready;
    }));
    EXPECT_EQ(SprManager::GetIfExists(), nullptr);
    EXPECT_FALSE(page);
    // With no instance left the call returns at once, and the next lookup builds a new manager.
    SprManager::destroyInstance();
    EXPECT_TRUE(AwaitFrame(kHero).texture);
}

TEST(MutexUniqueQueue, RefusesDuplicatesAndKeepsOrderAroundTheRing)
{
    // A ring of three slots holds two items: with next - 1 and next inside, 99 is refused although
    // it is no duplicate. Seven rounds take the ring past its end more than once.
    MutexUniqueQueue<int, 3> queue;
    int item = 0;
    ASSERT_TRUE(queue.push(0));
    for (int next = 1; next < 8; ++next) {
        EXPECT_FALSE(queue.push(next - 1));
        EXPECT_TRUE(queue.push(next));
        EXPECT_FALSE(queue.push(99));
        EXPECT_TRUE(queue.pop(item));
        EXPECT_EQ(item, next - 1);
    }
    queue.clear();
    EXPECT_FALSE(queue.pop(item));
    // The 7 was still queued when clear ran. Accepting it again shows that clear also forgets
    // which items count as duplicates.
    EXPECT_TRUE(queue.push(7));
}

TEST(SprUploadBudget, FollowsBacklogAndPressure)
{
    struct Case {
        size_t backlog;
        int pressure, burst, limit, budgetUs;
    };
    // One budget serves all cases, so BeginFrame has to start the count of waiting pages afresh.
    // Carried over, 46 and 23 would make 69 in the second case and could not give it more room
    // than the first.
    SprUploadBudget budget;
    for (const Case& test :
         {Case{201, 46, 3, 2, 2200}, {201, 23, 3, 5, 3000}, {200, 22, 3, 4, 4000}, {70, 0, 2, 3, 4000}}) {
        budget.SetBacklog(test.backlog);
        for (int i = 0; i < test.pressure; ++i)
            budget.NoteWaitingPage();
        budget.BeginFrame();
        EXPECT_EQ(std::tuple(budget.GetWorkerBurst(), budget.GetAtlasLimit(), budget.GetBudgetUs()),
                  std::tuple(test.burst, test.limit, test.budgetUs));
    }
}

} // namespace
