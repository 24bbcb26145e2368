// The skill picker: a grid of the character's skills, of which a tap puts one on a slot of the skill panel. It lists
// the skills that there were when it was made. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiSelectSkill : public KGameWindow<KUiSelectSkill, KWndMovingImage> {
public:
    static constexpr size_t kMaxSkills = 60;

    KUiSelectSkill();

    static KUiSelectSkill* OpenWindow(bool bShow, int nSlotIndex);
    /// Null when the skill is not on offer.
    const KWndButton* FindButton(uint32_t uSkillId) const;

private:
    struct Cell {
        KWndButton button;
        std::optional<KUiGameObject> skill;
    };

    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void Pick(const Cell& cell);

    std::array<Cell, kMaxSkills> m_Cells;
    int m_nCurrentSlotIndex = 0;
};
