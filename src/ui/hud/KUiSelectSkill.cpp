/*
 * Lays the character's skills out in a grid and puts the one tapped on the slot given to
 * OpenWindow. The constructor makes all the buttons, OnSchemeLoaded places them, Initialize fills
 * cells with skills, and Pick passes the choice on and hides the window.
 */
#include "ui/hud/KUiSelectSkill.h"

#include "ui/hud/HudSupport.h"
#include "widgets/object/ObjectSource.h"

KUiSelectSkill::KUiSelectSkill() : KGameWindow({.file = "UiSelectSkill.ini"})
{
    // The callback may hold a reference to its cell because m_Cells is a fixed array, whose
    // elements never move.
    for (Cell& cell : m_Cells)
        AddButton(cell.button, "Btn_Skill", [this, &cell] { Pick(cell); });
}

KUiSelectSkill* KUiSelectSkill::OpenWindow(bool bShow, int nSlotIndex)
{
    KUiSelectSkill* pSelf = Create();
    pSelf->m_nCurrentSlotIndex = nSlotIndex;
    pSelf->BringToTop();
    if (bShow)
        pSelf->Show();
    return pSelf;
}

void KUiSelectSkill::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    constexpr int kPitch = 40;
    tagPOINT next{};
    for (Cell& cell : m_Cells) {
        cell.button.SetPosition(next.x, next.y, true);
        // Steps 40 to the right, or starts a new row when that would pass the window's width.
        next = next.x + kPitch > m_Width ? tagPOINT{0, next.y + kPitch} : tagPOINT{next.x + kPitch, next.y};
        cell.button.SetShown(cell.skill.has_value());
        if (cell.skill)
            cell.button.SetImage(GetSkillIcon(cell.skill->uId));
    }
}

void KUiSelectSkill::Initialize()
{
    const std::vector<KUiSkillData> skills = hud::GetAssignableSkills(false);
    for (size_t i = 0; i < std::min(skills.size(), kMaxSkills); ++i) {
        // A refused skill leaves its cell empty; the later ones keep their places.
        if (!hud::IsValidSkill(static_cast<int>(skills[i].uId)))
            continue;
        m_Cells[i].skill = skills[i];
        m_Cells[i].button.SetImage(GetSkillIcon(skills[i].uId));
        m_Cells[i].button.Show();
    }
}

const KWndButton* KUiSelectSkill::FindButton(uint32_t uSkillId) const
{
    const auto found =
        std::ranges::find_if(m_Cells, [&](const Cell& cell) { return cell.skill && cell.skill->uId == uSkillId; });
    return found != m_Cells.end() ? &found->button : nullptr;
}

void KUiSelectSkill::Pick(const Cell& cell)
{
    if (!cell.skill)
        return;
    hud::SetImmediateSkill(*cell.skill, m_nCurrentSlotIndex);
    Hide();
}
