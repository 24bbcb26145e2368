/// Turns the wish to reach a point into the direction of the next step, sliding along walls. It looks one step ahead;
/// long routes are the sub-world's. Engine thread.
#pragma once

#include "base/math/Geometry.h"

#include <optional>

class KNpcFindPath {
public:
    enum class Outcome {
        Step,
        Stop, ///< arrived, or there is no way
        OutOfWorld,
    };
    struct Decision {
        Outcome outcome;
        int nDir = 0; ///< of a step
    };

    void Init(int nNpc);
    /// Both points are in world pixels, and the speed is the length of one step.
    Decision GetDir(tagPOINT position, tagPOINT destination, int nMoveSpeed);

private:
    void ResetSearch();
    int TestDirection(int nDir, int nMoveSpeed) const;
    std::optional<int> FollowWall(int nWanted, int nMoveSpeed);
    std::optional<int> StartFollowing(int nWanted, int nMoveSpeed);

    int m_NpcIdx = 0;
    tagPOINT m_Destination{};
    int m_nFindTimer = 0; ///< steps taken along the wall
    bool m_bFollowing = false;
    bool m_bClockwise = false;
    /// A search starts at most at every second blocked step.
    bool m_bSearched = false;
};
