/*
 * Answers small questions for the sticks and passes their requests on to the core, the skill
 * manager and the dialogs. It keeps no state of its own.
 */
#include "ui/hud/HudSupport.h"

#include "scene/draw/SceneView.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiOptions.h"

namespace hud {

// The caller must have made sure that g_pCoreShell is set.
void HoldOffAutoPlay(int nTicks)
{
    g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, AUTO_HOLD_OFF, nTicks);
}

host::Vec2 ToViewPort(host::Vec2 glPoint)
{
    // On a screen 720 high, a touch at y 700 becomes 20. Applying it twice gives the first point
    // back.
    return {glPoint.x, g_cVisibleSize.height - glPoint.y};
}

bool IsValidSkill(int nSkillId)
{
    return g_SkillManager.GetSkill(nSkillId, 1) != nullptr;
}

bool IsSkillLearned(int nSkillId)
{
    // A skill that is in the list at level 0 still counts as not learned.
    return Me().m_SkillList.FindSame(nSkillId) >= 1 && Me().m_SkillList.GetCurrentLevel(nSkillId) >= 1;
}

ISkill* GetLearnedSkill(int nSkillId)
{
    return g_SkillManager.GetSkill(nSkillId, Me().m_SkillList.GetCurrentLevel(nSkillId));
}

void SetImmediateSkill(const KUiGameObject& skill, int nSlot)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SET_IMMDIA_SKILL, ParamOf(skill), nSlot);
}

std::vector<KUiSkillData> GetAssignableSkills(bool bMainSlot)
{
    if (!g_pCoreShell)
        return {};
    // The core writes into the array, so it has full size before the call. The returned count then
    // trims it, clamped so that a negative or oversized answer cannot upset the resize.
    std::vector<KUiSkillData> skills(MAX_UI_SKILLS);
    const unsigned uQuery = bMainSlot ? GDI_LEFT_ENABLE_SKILLS : GDI_RIGHT_ENABLE_SKILLS;
    skills.resize(std::clamp<intptr_t>(g_pCoreShell->GetGameData(uQuery, ParamOf(skills.data())), 0, MAX_UI_SKILLS));
    return skills;
}

bool IsNpcDialogShown()
{
    return KUiMsgSel::GetIfVisible() || KUiMsgSel2::GetIfVisible();
}

bool IsOptionsShown()
{
    return KUiOptions::GetIfVisible() != nullptr;
}

} // namespace hud
