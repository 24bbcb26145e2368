// The assignment popup: puts one skill on the main slot or on a free one of the others, takes it off again, or spends
// a point on it. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiAssignSkill : public KGameWindow<KUiAssignSkill, KWndMovingImage> {
public:
    KUiAssignSkill();

    /// The skill's uMode is its level. Null keeps the skill that was shown last.
    static KUiAssignSkill* OpenWindow(bool bShow, const KUiGameObject* pSkillData);
    static bool IsSupportSkill(const KUiGameObject* pSkillData);

    void Show() override;
    void UpdateButtonState();
    /// Reads the first five slots, for IsAssigned.
    void UpdateAssignedSkills();
    /// The first of those that holds the skill, or -1.
    int IsAssigned(const KUiGameObject* pSkillData);

    KWndButton m_BtnSubSkill;
    KWndButton m_BtnRemoveSubSkill;
    KWndButton m_BtnMainSkill;
    KWndButton m_BtnRemoveMainSkill;
    KWndButton m_BtnIncreasePoint;

private:
    void FindInSlots();
    void PutOn(int nSlot);
    void TakeOff(int nSlot);

    KUiGameObject m_SkillData;
    int m_SkillIndex = -1; ///< The last slot that holds the skill.
    int m_nFreeSlot = 1;   ///< The first one beside the main slot that holds nothing but the weapon's attack.
    std::array<uint32_t, 5> m_AssignedSkillIds{};
};
