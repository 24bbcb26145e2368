/// The ground of one region, composed once into a texture instead of being drawn tile by tile. Tiles are decoded in
/// the background, so a picture may lack some, and is built again until it is complete. There are three builders:
///
///   the loader thread   once, straight after the region is loaded
///   the paint           for a region that holds one of the place's ground records
///   the workers         for a region in process that holds none
///
/// The first and last only stage pixels, which the next PaintGround uploads: textures belong to the engine thread.
/// Everything but PreBuildGroundSyncInLoadThread is called under the place's locks.
#pragma once

#include "host/render/Texture.h"
#include "scene/draw/RepresentUnit.h"
#include "scene/place/GroundCanvas.h"

#include <memory>
#include <mutex>

class KGroundWorkers;

class KRegionGround {
public:
    void SetLayer(KGroundLayerData layer, tagPOINT leftTop);
    std::span<const KSPRCoverGroundObj> GetCovers() const;
    /// Inserts each after those that paint before it or equal it, and marks the picture for rebuilding.
    void AddGrundCoverObjs(std::span<const KSPRCoverGroundObj> covers);

    static bool IsRecordInUse(const KRUImage& record) { return record.Color.Color_b.b != 0; }
    KRUImage* GetRecord() const { return m_pPrerenderGroundImg; }
    /// Gives back the record that was held, if it is another.
    void SetRecord(KRUImage* record);
    /// Whether it holds a record, and its picture is not known to be complete.
    bool WantsPrerender() const { return m_pPrerenderGroundImg && m_pPrerenderGroundImg->Color.Color_b.g == 0; }
    void MarkForRebuild();

    /// False when no build was due or possible. Engine thread.
    bool PrerenderGround(bool bForce);
    /// Loader thread.
    void PreBuildGroundSyncInLoadThread();
    /// Engine thread, like all that follows.
    void PaintGround(KGroundWorkers& workers);

    /// Gives back the record and drops any build, but keeps the texture for the region's return.
    void LeaveProcessArea();
    /// The same, and lets go of the texture and the layer. It never waits for a build.
    void ForceCleanupGround();

    /// What the texture shows; nothing without one.
    std::optional<GroundCounts> GetPictureCounts() const;

private:
    enum class BuildState { Idle, Building, Staged };
    using Layer = std::shared_ptr<const KGroundLayerData>;

    /// All that another thread needs for one build.
    struct Build {
        Layer pLayer;
        tagPOINT leftTop;
        unsigned uGeneration;
    };

    static constexpr int kNoVersion = -1;

    bool HasTexture() const { return m_pGroundCompositeTexture && m_pGroundCompositeTexture->HasStorage(); }
    bool IsComplete() const { return HasTexture() && m_LastComposite.nMissed == 0; }
    bool IsEmpty() const { return !m_pLayer || (m_pLayer->tiles.empty() && m_pLayer->covers.empty()); }
    void SetRendered(bool bRendered);
    bool IsPrerenderDue(int version);
    bool IsWorthUploading(GroundCounts counts);

    std::optional<Build> BeginBuild();
    void RunBuild(const Build& build);
    void StartWorkerBuild(KGroundWorkers& workers);
    void UploadStaged();
    bool ApplyGround4444(std::span<const uint16_t> pixels, GroundCounts counts);
    void ReleaseTexture();

    KRUImage* m_pPrerenderGroundImg = nullptr; ///< its colour's blue byte says "in use", the green one "rendered"
    host::RefPtr<host::Texture> m_pGroundCompositeTexture;
    GroundCounts m_LastComposite;
    int m_nLastGroundSprVersion = kNoVersion;
    int m_nCompositeBuildDelay = 0;

    /// Guards what follows against the builders. A layer is never changed, only replaced, so a build can keep it.
    std::mutex m_groundDataMutex;
    Layer m_pLayer;
    tagPOINT m_LeftTop{};
    BuildState m_groundBuildState = BuildState::Idle;
    unsigned m_groundGeneration = 0; ///< a build that began under another is dropped
    std::vector<uint16_t> m_groundStagedBuf;
    GroundCounts m_groundStaged;
};
