#include "graphics/sprite/SprUploadBudget.h"

#include <algorithm>
#include <utility>

namespace {

struct BacklogTier {
    size_t minBacklog;
    int workerBurst;
    int atlasBase;
    int drainPerFrame;
};

constexpr BacklogTier kTiers[] = {{201, 3, 5, 28}, {121, 3, 4, 24}, {71, 2, 4, 22}, {36, 2, 3, 20}, {0, 2, 3, 18}};

struct PressureLevel {
    unsigned abovePressure;
    size_t abovePending;
    int maxAtlases;
    int64_t budgetUs;
};

constexpr PressureLevel kHeavy{45, 75, 2, 2200};
constexpr PressureLevel kMedium{22, 40, 5, 3000};
constexpr PressureLevel kLight{0, 0, 12, 4000};
constexpr size_t kExtraAtlasAbovePending = 20;
constexpr int64_t kSlowUploadUs = 8001;

} // namespace

void SprUploadBudget::SetBacklog(size_t backlog)
{
    const auto& tier = *std::ranges::find_if(kTiers, [&](const BacklogTier& row) { return backlog >= row.minBacklog; });
    m_nWorkerBurst.store(tier.workerBurst, std::memory_order_relaxed);
    m_nAtlasBase = tier.atlasBase;
    m_nDrainPerFrame = tier.drainPerFrame;
}

void SprUploadBudget::BeginFrame(size_t pendingUploads)
{
    m_nAtlasCreated = 0;
    m_nUsedUs = 0;
    m_bCooldown = false;

    const unsigned pressure = std::exchange(m_nPressure, 0);
    const auto reaches = [&](const PressureLevel& level) {
        return pressure > level.abovePressure || pendingUploads > level.abovePending;
    };
    const PressureLevel& level = reaches(kHeavy) ? kHeavy : reaches(kMedium) ? kMedium : kLight;
    m_nAtlasLimit = std::min(m_nAtlasBase + (pendingUploads > kExtraAtlasAbovePending ? 1 : 0), level.maxAtlases);
    m_nBudgetUs = level.budgetUs;
}

void SprUploadBudget::NoteUpload(int64_t microseconds)
{
    ++m_nAtlasCreated;
    m_nUsedUs += microseconds;
    if (microseconds >= kSlowUploadUs)
        m_bCooldown = true;
}
