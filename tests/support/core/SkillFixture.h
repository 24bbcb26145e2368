/// The hero in the village, and skills and missile templates that the test writes itself. A row is written as
/// "Column=value Column=value"; where a column is named twice, the later value holds.
#pragma once

#include "core/missile/KMissleSet.h"
#include "core/npc/KNpc.h"
#include "core/skill/KSkillManager.h"
#include "tests/support/core/CoreFixture.h"

class SkillFixture : public CoreFixture {
protected:
    using Point = std::pair<int, int>;

    SkillFixture();
    void SetUp() override;

    /// Replaces the skills table. Ids count from 1, and a skill fires one missile of template 1 at enemies unless its
    /// row says otherwise. "@setting=data" is a level setting whose value is the data, with each L replaced by the
    /// level; for the data "fail" the script fails.
    static void UseSkills(const std::vector<std::string>& rows);
    /// Unless its row says otherwise, it flies straight at 10 pixels a tick for 20 ticks, and hits nobody.
    static void UseMissle(int nId, const std::string& row = {});
    static const KSkill& Skill(int nId, int nLevel = 1) { return *g_SkillManager.GetOrdinSkill(nId, nLevel); }

    /// Points are offsets from the arrival spot, where the hero stands.
    static bool CastAt(int nSkillId, int dx, int dy);
    static KNpc& AddEnemy(uint32_t dwID, int dx, int dy);
    static Point Offset(const KMissle& missle);
    /// Oldest first.
    static std::vector<KMissle*> Missles();
    static void RemoveMissles();
};
