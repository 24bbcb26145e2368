/*
 * Each build thread first destroys the job before it, which joins that job's thread, so waiting
 * for the newest build waits for the earlier ones too.
 */
#include "core/world/WayGraphLoader.h"

#include <utility>

void WayGraphLoader::Start(std::string mapPath, WayGraph::Area area)
{
    Cancel();
    auto pEarlier = std::exchange(m_pJob, std::make_unique<Job>());
    m_bCancelled = false;
    m_pJob->thread = std::jthread([&job = *m_pJob, pEarlier = std::move(pEarlier), mapPath = std::move(mapPath),
                                   area](std::stop_token stop) mutable {
        pEarlier.reset();
        job.graph = WayGraph::Build(mapPath, area, stop);
        // Set last: a reader that sees it true also sees the finished graph.
        job.bDone = true;
    });
}

void WayGraphLoader::Cancel()
{
    m_bCancelled = true;
    if (m_pJob)
        m_pJob->thread.request_stop();
}

void WayGraphLoader::Wait()
{
    if (m_pJob && m_pJob->thread.joinable())
        m_pJob->thread.join();
}

WayGraph* WayGraphLoader::GetGraph() const
{
    return m_pJob && !m_bCancelled && m_pJob->bDone ? m_pJob->graph.get() : nullptr;
}
