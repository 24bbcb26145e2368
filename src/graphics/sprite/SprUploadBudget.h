// How much decoding and uploading one frame may take, by the backlog and by how often painters met a waiting page.
// Engine thread, except that the decode worker reads GetWorkerBurst.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class SprUploadBudget {
public:
    /// Chooses the tier for `backlog` queued files.
    void SetBacklog(size_t backlog);
    /// Forgets the last frame's uploads and sets the new frame's limits from its pressure.
    void BeginFrame();

    void NoteWaitingPage() { ++m_nPressure; }
    void NoteUpload(int64_t microseconds);

    /// One slow upload pauses all but the urgent ones for the rest of the frame.
    bool IsCoolingDown() const { return m_bCooldown; }
    bool HasRoom() const { return m_nAtlasCreated < m_nAtlasLimit && m_nUsedUs < m_nBudgetUs; }

    int GetWorkerBurst() const { return m_nWorkerBurst.load(std::memory_order_relaxed); }
    int GetAtlasLimit() const { return m_nAtlasLimit; }
    int64_t GetBudgetUs() const { return m_nBudgetUs; }

private:
    std::atomic<int> m_nWorkerBurst = 2;
    int m_nAtlasBase = 3;
    int m_nAtlasLimit = 3;
    int64_t m_nBudgetUs = 4000;
    int m_nAtlasCreated = 0;
    int64_t m_nUsedUs = 0;
    unsigned m_nPressure = 0;
    bool m_bCooldown = false;
};
