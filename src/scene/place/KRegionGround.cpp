/*
 * Turns a region's tiles and covers into one picture and keeps the best one so far in a texture.
 * PrerenderGround composes and uploads in one go, while loader and worker builds pass through
 * BeginBuild, RunBuild and, at the next paint, UploadStaged. Their state goes from Idle to
 * Building to Staged and back, which admits one such build at a time, and a generation number
 * weeds out results that the region no longer wants. Both ways end in ApplyGround4444, which
 * records how many tiles were drawn and missed, and these counts decide whether a later picture
 * may replace it.
 */
#include "scene/place/KRegionGround.h"

#include "base/text/FixedField.h"
#include "graphics/sprite/SprManager.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KGroundWorkers.h"

#include <set>

namespace {

/// While no tiles arrive, a picture with holes is tried again at every 8th request.
constexpr int kRetryPeriod = 8;
/// A first picture is shown with holes only from the 24th build on.
constexpr int kFirstPictureBuilds = 24;
/// When tiles have arrived, the workers rebuild a picture with holes at every 30th paint.
constexpr int kWorkerPeriod = 30;

constexpr int kAllFrames = -1;
constexpr int kGroundLedgerTag = 4;

// Compared from left to right: nLayer matters only between equal bOrder, and so on.
auto PaintOrder(const KSPRCoverGroundObj& cover)
{
    return std::array<int, 4>{cover.bOrder, cover.nLayer, cover.nPositionY, cover.bReserved};
}

/// Queues each file, or each frame, once. The manager passes over what it already has.
void RequestTiles(SprManager& sprites, const KGroundLayerData& layer, bool wholeFiles)
{
    // With whole files each key has the frame -1, so tiles that use frames 0, 1 and 2 of one file
    // make one request instead of three. The views point into the layer, which must outlive this
    // call.
    std::set<std::pair<std::string_view, int>> requested;
    const auto request = [&](std::string_view name, int frame) {
        if (const auto [entry, isNew] = requested.emplace(name, wholeFiles ? kAllFrames : frame); isNew)
            sprites.LoadGroundSprOnly(name, entry->second);
    };
    for (const KGroundTile& tile : layer.tiles)
        request(tile.image, tile.nFrame);
    for (const KSPRCoverGroundObj& cover : layer.covers)
        request(FieldText(cover.szImage), cover.nFrame);
}

// Prefers a parked texture of the right size. If that can't be refilled it goes back to the
// manager and a new one is created; the result is null if that fails too.
TextureRef MakeGroundTexture(std::span<const uint16_t> pixels)
{
    SprManager* sprites = SprManager::GetIfExists();
    if (TextureRef parked =
            sprites ? sprites->AcquireRecycledTexture(kGroundPictureSize, kGroundPictureSize) : nullptr) {
        if (SprManager::reuseTextureData(parked.Get(), pixels, kGroundPictureSize, kGroundPictureSize)) {
            parked->SetFilter(host::Filter::Linear);
            return parked;
        }
        sprites->RecycleTexture(std::move(parked));
    }
    TextureRef texture = host::Texture::Create(host::PixelFormat::Rgba4444, kGroundPictureSize, kGroundPictureSize,
                                               std::as_bytes(pixels));
    if (texture)
        SprManager::noteLeakImage(kGroundLedgerTag, kGroundPictureSize, kGroundPictureSize);
    return texture;
}

} // namespace

void KRegionGround::SetLayer(KGroundLayerData layer, tagPOINT leftTop)
{
    // Layer and corner change under one lock, so BeginBuild can't pair a new layer with an old
    // corner. A running build keeps the old layer alive through its own pointer.
    const std::lock_guard lock(m_groundDataMutex);
    m_pLayer = std::make_shared<const KGroundLayerData>(std::move(layer));
    m_LeftTop = leftTop;
}

std::span<const KSPRCoverGroundObj> KRegionGround::GetCovers() const
{
    // The span points into the current layer, so it must not be kept across SetLayer,
    // AddGrundCoverObjs or ForceCleanupGround.
    return m_pLayer ? std::span(m_pLayer->covers) : std::span<const KSPRCoverGroundObj>{};
}

void KRegionGround::AddGrundCoverObjs(std::span<const KSPRCoverGroundObj> covers)
{
    // Works on a copy, since a build on another thread may be reading the present layer.
    KGroundLayerData layer = m_pLayer ? *m_pLayer : KGroundLayerData{};
    for (const KSPRCoverGroundObj& cover : covers) {
        const auto paintsLater = [&](const KSPRCoverGroundObj& other) { return PaintOrder(cover) < PaintOrder(other); };
        // The search stops at the first cover that paints later, so it relies on the list being
        // sorted already.
        layer.covers.insert(std::ranges::find_if(layer.covers, paintsLater), cover);
    }
    SetLayer(std::move(layer), m_LeftTop);
    MarkForRebuild();
}

void KRegionGround::SetRecord(KRUImage* record)
{
    // Setting the same record again must not clear its "rendered" mark and cause a needless build.
    if (record == m_pPrerenderGroundImg)
        return;
    if (m_pPrerenderGroundImg)
        m_pPrerenderGroundImg->Color.Color_b = {};
    m_pPrerenderGroundImg = record;
    if (!record)
        return;
    record->Color.Color_b.b = 1;
    record->oPosition = {m_LeftTop.x, m_LeftTop.y, 0, 0, 0};
    record->oEndPos = {m_LeftTop.x + RWPP_AREGION_WIDTH, m_LeftTop.y + RWPP_AREGION_HEIGHT, 0, 0, 0};
    MarkForRebuild();
}

void KRegionGround::SetRendered(bool bRendered)
{
    if (m_pPrerenderGroundImg)
        m_pPrerenderGroundImg->Color.Color_b.g = bRendered;
}

void KRegionGround::MarkForRebuild()
{
    SetRendered(false);
    m_nLastGroundSprVersion = kNoVersion;
}

std::optional<GroundCounts> KRegionGround::GetPictureCounts() const
{
    return HasTexture() ? std::optional(m_LastComposite) : std::nullopt;
}

bool KRegionGround::PrerenderGround(bool bForce)
{
    if (!m_pPrerenderGroundImg || (!bForce && !WantsPrerender()))
        return true;
    SprManager* sprites = SprManager::GetIfExists();
    if (!sprites)
        return false;
    if (IsEmpty()) {
        // Nothing to draw counts as rendered; otherwise WantsPrerender would stay true for good.
        SetRendered(true);
        return true;
    }
    // Read before composing, so that tiles which arrive meanwhile make the stored version out of
    // date and lead to another build.
    const int version = SprManager::GetGroundSprVersion();
    if (!bForce && !IsPrerenderDue(version))
        return false;

    GroundCanvas canvas;
    const GroundCounts counts = ComposeGround(canvas, *m_pLayer, m_LeftTop, *sprites, GroundBuilder::Paint);
    m_nLastGroundSprVersion = counts.nDrawn > 0 ? version : kNoVersion;
    if (counts.nDrawn == 0) {
        // A ground of absent tiles alone is done too, or a few of them would use up the builds of every paint.
        SetRendered(counts.nMissed == 0);
    } else if (IsWorthUploading(counts) && ApplyGround4444(canvas.ToRgba4444(), counts)) {
        m_nCompositeBuildDelay = 0;
        SetRendered(counts.nMissed == 0);
    }
    return true;
}

bool KRegionGround::IsPrerenderDue(int version)
{
    if (!HasTexture() || version != m_nLastGroundSprVersion)
        return true;
    // Seven requests are turned down and the eighth passes. A complete picture of the current
    // version is never due.
    if (IsComplete() || ++m_nCompositeBuildDelay < kRetryPeriod)
        return false;
    m_nCompositeBuildDelay = 0;
    return true;
}

bool KRegionGround::IsWorthUploading(GroundCounts counts)
{
    if (counts.nMissed == 0)
        return true;
    if (HasTexture())
        return counts.nMissed < m_LastComposite.nMissed;
    // Without a texture the same counter counts builds. It stops at 24, so from then on each build
    // is judged by its tiles alone: 30 drawn and 20 missed is shown, 20 drawn and 30 missed is
    // not.
    m_nCompositeBuildDelay = std::min(m_nCompositeBuildDelay + 1, kFirstPictureBuilds);
    return m_nCompositeBuildDelay == kFirstPictureBuilds && counts.nDrawn > counts.nMissed;
}

std::optional<KRegionGround::Build> KRegionGround::BeginBuild()
{
    const std::lock_guard lock(m_groundDataMutex);
    if (m_groundBuildState != BuildState::Idle || IsEmpty())
        return std::nullopt;
    // Checked and claimed under one lock, so two threads can't both begin a build.
    m_groundBuildState = BuildState::Building;
    return Build{m_pLayer, m_LeftTop, m_groundGeneration};
}

void KRegionGround::RunBuild(const Build& build)
{
    GroundCounts counts;
    std::vector<uint16_t> pixels;
    if (SprManager* sprites = SprManager::GetIfExists()) {
        GroundCanvas canvas;
        counts = ComposeGround(canvas, *build.pLayer, build.leftTop, *sprites, GroundBuilder::Background);
        if (counts.nDrawn > 0)
            pixels = canvas.ToRgba4444();
    }

    // Composing was done without the lock. An empty result is staged too, because the state would
    // otherwise stay at Building and block later builds.
    const std::lock_guard lock(m_groundDataMutex);
    // The state is left alone here: it was reset when the generation changed, and may by now
    // belong to a newer build.
    if (build.uGeneration != m_groundGeneration)
        return;
    m_groundStagedBuf = std::move(pixels);
    m_groundStaged = counts;
    m_groundBuildState = BuildState::Staged;
}

void KRegionGround::PreBuildGroundSyncInLoadThread()
{
    SprManager* sprites = SprManager::GetIfExists();
    if (const auto build = sprites ? BeginBuild() : std::nullopt) {
        RequestTiles(*sprites, *build->pLayer, true);
        RunBuild(*build);
    }
}

void KRegionGround::StartWorkerBuild(KGroundWorkers& workers)
{
    SprManager* sprites = SprManager::GetIfExists();
    const int version = SprManager::GetGroundSprVersion();
    // Without a texture a build is tried at every paint. With one, the counter moves only while
    // the version differs from that of the last build.
    if (!sprites || (HasTexture() && (version == m_nLastGroundSprVersion || ++m_nCompositeBuildDelay < kWorkerPeriod)))
        return;
    m_nCompositeBuildDelay = 0;
    if (const auto build = BeginBuild()) {
        m_nLastGroundSprVersion = version;
        RequestTiles(*sprites, *build->pLayer, false);
        // The job holds a bare `this`, so the region must outlive it. KGroundWorkers::Drain waits
        // for running jobs.
        workers.Post([this, job = *build] { RunBuild(job); });
    }
}

void KRegionGround::UploadStaged()
{
    std::unique_lock lock(m_groundDataMutex);
    if (m_groundBuildState != BuildState::Staged)
        return;
    m_groundBuildState = BuildState::Idle;
    // Taken out under the lock and uploaded after it is released, so that no builder waits for the
    // upload.
    const std::vector<uint16_t> pixels = std::exchange(m_groundStagedBuf, {});
    const GroundCounts counts = m_groundStaged;
    lock.unlock();

    // A complete picture replaces one with holes, or a complete one that drew no more tiles. One
    // with holes must miss fewer than the texture shown: 3 replaces 5, but not 3. It is never
    // taken as the first picture.
    const bool isBetter = counts.nMissed == 0 ? !IsComplete() || m_LastComposite.nDrawn <= counts.nDrawn
                                              : HasTexture() && counts.nMissed < m_LastComposite.nMissed;
    if (counts.nDrawn > 0 && isBetter)
        ApplyGround4444(pixels, counts);
}

void KRegionGround::PaintGround(KGroundWorkers& workers)
{
    UploadStaged();
    if (!m_pPrerenderGroundImg && !IsComplete())
        StartWorkerBuild(workers);
    if (g_W9Client && HasTexture())
        g_W9Client->DrawGroundCompositeTexture(m_pGroundCompositeTexture.Get(), m_LeftTop.x, m_LeftTop.y,
                                               kGroundPictureSize, kGroundPictureSize);
}

bool KRegionGround::ApplyGround4444(std::span<const uint16_t> pixels, GroundCounts counts)
{
    if (!HasTexture() || !SprManager::reuseTextureData(m_pGroundCompositeTexture.Get(), pixels, kGroundPictureSize,
                                                       kGroundPictureSize)) {
        // Made before the old texture is released, so that a failure leaves the old picture and
        // its counts in place.
        TextureRef texture = MakeGroundTexture(pixels);
        if (!texture)
            return false;
        ReleaseTexture();
        m_pGroundCompositeTexture = std::move(texture);
    }
    m_LastComposite = counts;
    return true;
}

void KRegionGround::ReleaseTexture()
{
    TextureRef texture = std::move(m_pGroundCompositeTexture);
    if (!texture)
        return;
    // The sprites must let go of the texture before it is parked, as MakeGroundTexture may fill it
    // with another region's ground.
    if (g_W9Client)
        g_W9Client->UnbindGroundTextureFromSprites(texture.Get());
    if (SprManager* sprites = SprManager::GetIfExists(); sprites && texture->HasStorage())
        sprites->RecycleTexture(std::move(texture));
}

void KRegionGround::LeaveProcessArea()
{
    SetRecord(nullptr);
    m_nCompositeBuildDelay = 0;
    if (g_W9Client && m_pGroundCompositeTexture)
        g_W9Client->UnbindGroundTextureFromSprites(m_pGroundCompositeTexture.Get());

    const std::lock_guard lock(m_groundDataMutex);
    // A build still running will find its number outdated and drop its pixels. That is why the
    // state can go to Idle without waiting for it.
    ++m_groundGeneration;
    m_groundBuildState = BuildState::Idle;
    // Assigning a new vector also frees the memory, which clear() would keep.
    m_groundStagedBuf = std::vector<uint16_t>();
}

void KRegionGround::ForceCleanupGround()
{
    {
        // The layer goes before the generation moves on, so that no build can begin on it in between.
        const std::lock_guard lock(m_groundDataMutex);
        m_pLayer.reset();
    }
    ReleaseTexture();
    LeaveProcessArea();
    m_nLastGroundSprVersion = kNoVersion;
}
