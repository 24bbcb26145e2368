/// One cast of a missile skill, which lays out its missiles, or its child skills, in the skill's form. Engine thread.
#pragma once

#include "base/math/Geometry.h"

#include <cstdint>

class KMissle;
class KSkill;

struct TOrdinSkillParam {
    int nLauncher = 0; ///< the caster, also when one of its missiles casts
    int nParent = 0;   ///< that missile, or 0
    int nTargetId = 0; ///< an NPC when it is positive
    int nWaitTime = 0; ///< added to every start delay
};

class MissleCast {
public:
    /// The launcher must be the slot of an NPC.
    MissleCast(const KSkill& skill, const TOrdinSkillParam& param);

    int GetCount() const { return m_nCount; }
    /// The move kind of the child's missile template.
    int GetChildMoveKind() const;

    // Each form takes one of 64 directions, or -1 for none, and its reference point.

    /// Side by side along the direction.
    void CastWall(int nDir, tagPOINT centre) const;
    void CastLine(int nDir, tagPOINT origin) const;
    void CastSpread(int nDir, tagPOINT origin) const;
    void CastCircle(int nDir, tagPOINT centre, bool bEvent) const;
    /// A square, or a disc, of cells.
    void CastZone(int nDir, tagPOINT centre) const;
    /// One missile that is aimed exactly, and not along one of the 64 directions. False when the points coincide.
    bool CastExtractiveLineMissle(tagPOINT from, tagPOINT to) const;

private:
    /// Makes child `nNo` of the cast, a missile or a skill; false when nothing came of it.
    bool CastChild(int nNo, tagPOINT point, int nDir, bool bNarrow = false) const;
    bool CastChildSkill(int nNo, tagPOINT point) const;
    KMissle* CreateMissle(int nNo, tagPOINT point, int nDir) const;
    void ApplySkill(KMissle& missle) const;
    int GetStartDelay(int nNo) const;

    const KSkill& m_Skill;
    const TOrdinSkillParam m_Param;
    const int m_nCount;
};
