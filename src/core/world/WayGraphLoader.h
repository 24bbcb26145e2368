/// Builds the open map's way graph on a thread of its own. An abandoned build and its graph are disposed of by the
/// thread of the next one, so that changing the map waits for neither. Engine thread.
#pragma once

#include "core/world/WayGraph.h"

#include <atomic>
#include <string>
#include <thread>

class WayGraphLoader {
public:
    void Start(std::string mapPath, WayGraph::Area area);
    /// From now on there is no graph.
    void Cancel();
    /// Returns when no build is running.
    void Wait();

    /// Null until the build has ended, and when it failed.
    WayGraph* GetGraph() const;

private:
    struct Job {
        std::unique_ptr<WayGraph> graph; ///< the build thread's until bDone
        std::atomic<bool> bDone = false;
        std::jthread thread;
    };

    std::unique_ptr<Job> m_pJob;
    bool m_bCancelled = false;
};
