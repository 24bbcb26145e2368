/*
 * Checks how textures are reused, aged and deleted, and how the sprite cache chooses what to
 * empty. Textures given to the recycler either wait in its pool for a request that fits or are
 * queued for deletion, which takes two pumps and is reported through a callback. Weak pointers
 * show when a texture is really gone without keeping it alive. The cache tests backdate records in
 * place of waiting, then run the passes by age and by size.
 */
#include "graphics/sprite/TextureRecycler.h"

#include "graphics/sprite/KFastSprCache.h"
#include "host/app/Clock.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace std::chrono_literals;
using WeakTexture = host::WeakPtr<host::Texture>;

TextureRef MakeTexture(int width, int height)
{
    return host::Texture::Create(host::PixelFormat::Rgba4444, width, height);
}

class TextureRecyclerTest : public HostFixture {
protected:
    // The watch is taken before the move, which leaves the recycler as the only owner. The result
    // therefore turns false exactly when the recycler lets go.
    WeakTexture Recycle(int width, int height)
    {
        TextureRef texture = MakeTexture(width, height);
        WeakTexture watch(texture);
        m_recycler.RecycleTexture(std::move(texture));
        return watch;
    }

    // One pump is not enough: a texture queued now outlives the first and is deleted by the
    // second.
    void DrawTwoFrames()
    {
        m_recycler.pumpDeferredDeletes();
        m_recycler.pumpDeferredDeletes();
    }

    // Declared before the recycler, whose callback writes to it, so it is built earlier and
    // destroyed later.
    size_t m_unbound = 0;
    TextureRecycler m_recycler{[this](std::span<host::Texture* const> textures) { m_unbound += textures.size(); }};
};

TEST_F(TextureRecyclerTest, HandsOutTheSmallestThatFitsAndKeepsTheGroundsOwn)
{
    for (const int side : {512, 256, 140, 128})
        Recycle(side, side);

    EXPECT_EQ(m_recycler.AcquireRecycledTexture(100, 100)->GetPixelWidth(), 128);
    EXPECT_EQ(m_recycler.AcquireRecycledTexture(100, 100)->GetPixelWidth(), 140);
    // The 256 and the 512 are still pooled, but a request for 100 does not get a texture that much
    // larger.
    EXPECT_FALSE(m_recycler.AcquireRecycledTexture(100, 100));
    // The 512 would fit here too. It is handed out only for its exact size, as the next line
    // shows.
    EXPECT_FALSE(m_recycler.AcquireRecycledTexture(500, 500));
    EXPECT_EQ(m_recycler.AcquireRecycledTexture(512, 512)->GetPixelWidth(), 512);
}

TEST_F(TextureRecyclerTest, DeletesAfterTheDrawOfTheFollowingFrame)
{
    // Too small for the pool, so it goes straight to the deletion queue.
    const WeakTexture tooSmall = Recycle(4, 4);
    m_recycler.pumpDeferredDeletes();
    EXPECT_TRUE(tooSmall);
    EXPECT_EQ(m_unbound, 0u);
    m_recycler.pumpDeferredDeletes();
    EXPECT_FALSE(tooSmall);
    EXPECT_EQ(m_unbound, 1u);
}

TEST_F(TextureRecyclerTest, KeepsTheNewestOfEachSizeAndAtMost80For31Seconds)
{
    const WeakTexture oldest = Recycle(8, 8);
    const WeakTexture replaced = Recycle(9, 8);
    std::vector<WeakTexture> kept;
    // Widths run from 9 to 88. The first one takes the place of the earlier 9 x 8, and together
    // with the 8 x 8 that makes 81 sizes, one over the limit, so the oldest goes.
    for (int i = 0; i < 80; ++i)
        kept.push_back(Recycle(9 + i, 8));
    host::AdvanceClock(30s);
    EXPECT_FALSE(m_recycler.ageRecyclePool());
    DrawTwoFrames();
    EXPECT_FALSE(oldest);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(kept.front());

    host::AdvanceClock(1s);
    EXPECT_TRUE(m_recycler.ageRecyclePool());
    DrawTwoFrames();
    EXPECT_FALSE(kept.back());
}

TEST_F(TextureRecyclerTest, NeverRefillsOrLeaksWhatAPainterStillHolds)
{
    TextureRef page = MakeTexture(64, 64);
    TextureRef speck = MakeTexture(4, 4);
    const WeakTexture watchSpeck(speck);
    // Passing a copy leaves the caller's reference in place, so the recycler cannot take the
    // texture yet. It remembers it, and a pump after the Reset calls below pools the page and
    // deletes the speck.
    EXPECT_FALSE(m_recycler.RecycleTexture(page));
    EXPECT_FALSE(m_recycler.RecycleTexture(speck));
    DrawTwoFrames();
    EXPECT_FALSE(m_recycler.AcquireRecycledTexture(64, 64));

    page.Reset();
    speck.Reset();
    DrawTwoFrames();
    EXPECT_TRUE(m_recycler.AcquireRecycledTexture(64, 64));
    EXPECT_FALSE(watchSpeck);
}

class SprCacheTest : public HostFixture {
protected:
    InfoSprData& Add(const std::string& key, std::time_t idleSeconds, size_t packedBytes)
    {
        InfoSprData& record = m_cache.insert(key, std::make_unique<InfoSprData>(key, 1));
        // Counts back from the time the new record already carries, so it is idle for that long
        // without any clock change.
        record.nLastTime -= idleSeconds;
        record.frames[0].sprPacked.resize(packedBytes);
        return record;
    }

    KFastSprCache m_cache;
    std::vector<DelStruct> m_leaving;
};

TEST_F(SprCacheTest, APassEmpties64AndSparesWhatIsProtectedOrBeingBuilt)
{
    for (int i = 0; i < 70; ++i)
        Add(std::to_string(i), 31, 1);
    InfoSprData& kept = Add("kept", 100, 1);
    kept.prefetchKeepUntil = host::UnixTime() + 1;
    InfoSprData& building = Add("building", 100, 1);
    building.isGen = true;

    // One pass stops at 64, so the 70 idle records take two: 64 and then 6. The longer idle "kept"
    // and "building" are in neither count.
    EXPECT_EQ(m_cache.clean(m_leaving, false), 64);
    EXPECT_EQ(m_cache.clean(m_leaving, false), 6);
    // The forced pass also empties a record that is being built, but still respects
    // prefetchKeepUntil.
    m_cache.clean(m_leaving, true);
    EXPECT_TRUE(building.IsEmptied());
    EXPECT_FALSE(kept.IsEmptied());
    // All 70 + 2 records remain, since emptying does not remove them.
    EXPECT_EQ(m_cache.Size(), 72u);
}

TEST_F(SprCacheTest, OverBudgetTheOldestGoFirst)
{
    // Three times 17 MiB is 51 MiB, which is over the budget for packed data. Dropping the oldest
    // leaves 34, which is within it.
    constexpr size_t kThird = size_t{17} << 20;
    const auto records = {&Add("oldest", 70, kThird), &Add("old", 60, kThird), &Add("recent", 19, kThird)};
    for (InfoSprData* record : records) {
        record->pages.push_back({{{}, 8, 8}, nullptr});
        // Setting the texture through this call is what enters its 8 * 8 * 2 = 128 bytes in the
        // total checked at the end.
        KFastSprCache::setPageTexture(record->pages[0], MakeTexture(8, 8));
    }
    m_cache.trimPackedOverBudget();
    EXPECT_TRUE(m_cache.search("oldest")->frames[0].sprPacked.empty());
    EXPECT_FALSE(m_cache.search("old")->frames[0].sprPacked.empty());

    // Even a budget of zero leaves one page of 128 bytes: the record used 19 seconds ago is
    // spared, while those idle for 60 and 70 seconds go.
    m_cache.evictByBudget(0, m_leaving);
    EXPECT_EQ(m_leaving.size(), 2u);
    EXPECT_EQ(KFastSprCache::getTotalGpuBytes(), 8u * 8 * 2);
}

} // namespace
