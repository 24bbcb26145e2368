/*
 * Turns the queue length and the last frame's waiting pages into limits for the next frame. The
 * backlog sets the base number of atlases, and BeginFrame cuts it down by pressure; uploads are
 * then counted against the result until the next BeginFrame.
 */
#include "graphics/sprite/SprUploadBudget.h"

#include <algorithm>
#include <utility>

namespace {

struct BacklogTier {
    size_t minBacklog;
    int workerBurst;
    int atlasBase;
};

// Sorted from the longest backlog down, as the first match wins: 130 files take the second row.
// The closing 0 matches everything, so the search always finds a row.
constexpr BacklogTier kTiers[] = {{201, 3, 5}, {121, 3, 4}, {71, 2, 4}, {0, 2, 3}};

struct PressureLevel {
    unsigned abovePressure;
    int maxAtlases;
    int64_t budgetUs;
};

constexpr PressureLevel kHeavy{45, 2, 2200};
constexpr PressureLevel kMedium{22, 5, 3000};
constexpr PressureLevel kLight{0, 12, 4000};
constexpr int64_t kSlowUploadUs = 8001;

} // namespace

void SprUploadBudget::SetBacklog(size_t backlog)
{
    const auto& tier = *std::ranges::find_if(kTiers, [&](const BacklogTier& row) { return backlog >= row.minBacklog; });
    m_nWorkerBurst.store(tier.workerBurst, std::memory_order_relaxed);
    m_nAtlasBase = tier.atlasBase;
}

void SprUploadBudget::BeginFrame()
{
    m_nAtlasCreated = 0;
    m_nUsedUs = 0;
    m_bCooldown = false;

    const unsigned pressure = std::exchange(m_nPressure, 0);
    const PressureLevel& level = pressure > kHeavy.abovePressure    ? kHeavy
                                 : pressure > kMedium.abovePressure ? kMedium
                                                                    : kLight;
    // The base is at most 5, so only the heavy level lowers it, to 2. The other levels differ in
    // their time budget.
    m_nAtlasLimit = std::min(m_nAtlasBase, level.maxAtlases);
    m_nBudgetUs = level.budgetUs;
}

void SprUploadBudget::NoteUpload(int64_t microseconds)
{
    ++m_nAtlasCreated;
    m_nUsedUs += microseconds;
    if (microseconds >= kSlowUploadUs)
        m_bCooldown = true;
}
