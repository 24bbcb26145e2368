/*
 * Shows one skill in a popup and turns its buttons into requests to put it on a slot, take it off
 * or raise it. Show calls UpdateButtonState, which enables buttons by the skill's level, style,
 * permitted side and present slots. The slots are read from the core at every such update, and
 * FindInSlots leaves behind the slot numbers that the next press uses. UpdateAssignedSkills and
 * IsAssigned work apart from this on a stored copy, so the first must run before the second can
 * answer.
 */
#include "ui/hud/KUiAssignSkill.h"

#include "ui/hud/HudSupport.h"

namespace {

KUiPlayerImmedItemSkill ReadSlots()
{
    KUiPlayerImmedItemSkill slots;
    g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, ParamOf(slots));
    return slots;
}

} // namespace

KUiAssignSkill::KUiAssignSkill() : KGameWindow({.file = R"(\Ui\Ui3\UiAssignSkill.ini)"})
{
    AddButton(m_BtnSubSkill, "Btn_SubSkill", [this] { PutOn(m_nFreeSlot); });
    AddButton(m_BtnRemoveSubSkill, "Btn_RemoveSubSkill", [this] { TakeOff(m_SkillIndex); });
    AddButton(m_BtnMainSkill, "Btn_MainSkill", [this] { PutOn(0); });
    AddButton(m_BtnRemoveMainSkill, "Btn_RemoveMainSkill", [this] { TakeOff(0); });
    AddButton(m_BtnIncreasePoint, "Btn_IncreasePoint",
              [this] { g_pCoreShell->OperationRequest(GOI_TONE_UP_SKILL, CGOG_SKILL_LIVE, m_SkillData.uId); });
}

KUiAssignSkill* KUiAssignSkill::OpenWindow(bool bShow, const KUiGameObject* pSkillData)
{
    KUiAssignSkill* pSelf = Create();
    // Done even when the window is only created and not shown. The skill is copied below, so the
    // caller's record need not outlive the call.
    pSelf->m_SkillIndex = -1;
    if (!bShow)
        return pSelf;
    if (pSkillData)
        pSelf->m_SkillData = *pSkillData;
    return KGameWindow::OpenWindow();
}

bool KUiAssignSkill::IsSupportSkill(const KUiGameObject* pSkillData)
{
    return pSkillData && pSkillData->uGenre == CGOG_SKILL_SHORTCUT;
}

void KUiAssignSkill::Show()
{
    UpdateButtonState();
    KGameWindow::Show();
}

void KUiAssignSkill::UpdateButtonState()
{
    const int nSkillId = static_cast<int>(m_SkillData.uId);
    if (!g_pCoreShell || !hud::IsValidSkill(nSkillId))
        return;

    const bool bLearned = static_cast<int>(m_SkillData.uMode) > 0;
    m_BtnIncreasePoint.Show();
    for (KWndButton* pButton : {&m_BtnSubSkill, &m_BtnRemoveSubSkill, &m_BtnMainSkill, &m_BtnRemoveMainSkill}) {
        pButton->SetShown(bLearned);
        // All four start disabled, so each early return below leaves them visible at most, never
        // usable.
        pButton->Enable(false);
    }
    if (!bLearned)
        return;
    m_BtnIncreasePoint.Enable(true);
    if (g_SkillManager.GetSkillStyle(nSkillId) == SKILL_SS_PassivityNpcState)
        return;

    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillId, 1);
    // A skill without a record counts as fit for both sides. The main slot refuses right-only
    // skills, and the other slots left-only ones.
    const eSkillLRInfo eSides = pSkill ? pSkill->m_eLRSkillInfo : BothSkill;
    m_BtnMainSkill.Enable(eSides != RightOnlySkill);
    m_BtnSubSkill.Enable(eSides != leftOnlySkill);
    FindInSlots();
}

void KUiAssignSkill::FindInSlots()
{
    const KUiPlayerImmedItemSkill slots = ReadSlots();
    const auto uAttack = static_cast<uint32_t>(LocalPlayer().GetDefaultImmedSkill());
    // Stays empty if slots 1 and up are all taken. The fallback is then 1, and the next PutOn
    // replaces what that slot holds.
    std::optional<int> nFreeSlot;
    for (int nSlot = 0; nSlot < IMMEDIA_SKILL_NUM; ++nSlot) {
        const uint32_t uHeld = slots.IMmediaSkill[nSlot].uId;
        if (uHeld == m_SkillData.uId) {
            (nSlot == 0 ? m_BtnMainSkill : m_BtnSubSkill).Enable(false);
            (nSlot == 0 ? m_BtnRemoveMainSkill : m_BtnRemoveSubSkill).Enable(true);
            // A later slot overwrites an earlier one: a skill on slots 0 and 3 leaves 3. That does
            // not harm the main slot's removal, which always passes 0.
            m_SkillIndex = nSlot;
        }
        // The weapon's basic skill only stands in a slot that was given none, so that slot counts as free.
        if (nSlot != 0 && !nFreeSlot && (uHeld == 0 || uHeld == uAttack))
            nFreeSlot = nSlot;
    }
    // Looked up again at every update: a free slot kept from the first update would take the next skill over the one
    // that was put there since.
    m_nFreeSlot = nFreeSlot.value_or(1);
}

void KUiAssignSkill::PutOn(int nSlot)
{
    hud::SetImmediateSkill(m_SkillData, nSlot);
    UpdateButtonState();
}

void KUiAssignSkill::TakeOff(int nSlot)
{
    // The shown skill is kept, or the buttons that stay enabled would empty their slots instead of filling them.
    hud::SetImmediateSkill({m_SkillData.uGenre, static_cast<uint32_t>(hud::kRemoveSkill), m_SkillData.uMode}, nSlot);
    UpdateButtonState();
}

void KUiAssignSkill::UpdateAssignedSkills()
{
    if (!g_pCoreShell)
        return;
    const KUiPlayerImmedItemSkill slots = ReadSlots();
    for (size_t i = 0; i < m_AssignedSkillIds.size(); ++i)
        m_AssignedSkillIds[i] = slots.IMmediaSkill[i].uId;
}

int KUiAssignSkill::IsAssigned(const KUiGameObject* pSkillData)
{
    if (!pSkillData)
        return -1;
    const auto found = std::ranges::find(m_AssignedSkillIds, pSkillData->uId);
    // The answer is also kept for the remove button, until FindInSlots finds the skill again. A
    // null argument returns -1 but leaves the kept slot as it was.
    m_SkillIndex = found != m_AssignedSkillIds.end() ? static_cast<int>(found - m_AssignedSkillIds.begin()) : -1;
    return m_SkillIndex;
}
