// The skills window: the player's fight skills in a grid of 50 boxes with their levels, the points left to spend, a
// plus button under each box, and the buttons that put the selected skill on the skill panel's slots or take it off.
// During the newcomer guide's skill step it opens holes in the guide's shade over the skills a beginner should raise.
// Its texts are drawn as one glyph batch. Engine thread only.
//
// | file         | section     | keys                                                  |
// |--------------|-------------|-------------------------------------------------------|
// | UiSkills.ini | Main, FightBtn, LiveBtn, CloseBtn, RemainPoint, ImageEffect                 |
// |              | SkillBox    | a box's, HorizontalGap=7, VerticalGap=42: the grid    |
// |              | IncSkillBtn | a button's, OffsetY=6 (below the box)                 |
// |              | SkillLevel  | a text's, OffsetX=-10, OffsetY=7 (below the box)      |
// |              | Btn_SubSkill, Btn_RemoveSubSkill, Btn_MainSkill, Btn_RemoveMainSkill, Btn_IncreasePoint   |
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/item/TextBatch.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

class KUiHelpNewMem;

class KUiSkills : public KGameWindow<KUiSkills, KWndImage> {
public:
    static constexpr int kBoxes = 50;
    static constexpr int kColumns = 5;

    KUiSkills();

    /// For a slot of the skill panel, 0 to 6, or -1 for none.
    static KUiSkills* OpenWindow(int nTargetSlotIndex = -1);
    /// Both only while the window shows.
    static void UpdateFightSkill();
    static void OnPointsChanged(int nPoint);

    void UpdateFightRemainPoint(int nPoint) { UpdateRemainPoint(nPoint); }
    void UpdateRemainPoint(int nPoint);
    void SyncSelectWithSlot(int nSlotIndex);
    void UpdateAssignButtonsState();
    void RebuildTextBatch();
    void RefreshSkillUpTutorialPenetration(KUiHelpNewMem* pGuide);
    uint32_t ComputeSkillUpTutorialPenetrationSignature() const;
    static bool IsFightSkillSlotEligibleForUpTutorial(int nBox);

    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void PaintWindow() override;
    void Visit(host::Renderer& renderer, const host::Affine& parentToWorld) override;

    const KUiGameObject& GetSelected() const { return m_SelectedSkillObj; }
    int GetAvailableOffset() const { return m_nAvailableOffset; }
    KWndObjectBox& GetBox(int i) { return m_FightSkills[i]; }
    KWndButton& GetIncButton(int i) { return m_IncSkillBtn[i]; }
    KWndText& GetLevelText(int i) { return m_SkillLevel[i]; }
    KWndButton& GetButton(int nWhich);
    const KWndText& GetRemainPointText() const { return m_RemainPoint; }
    AsfGlyphBatchNode* GetTextBatch() const { return m_TextBatch.GetNode(); }
    enum AssignButton { kSub, kRemoveSub, kMain, kRemoveMain, kIncrease };

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void UpdateFightData();
    KUiPlayerImmedItemSkill ReadSlots() const;
    void Select(int nBox);
    void PlaceSelection(int nBox);
    int BoxOf(uintptr_t uParam) const;
    void OnBoxActivated(uintptr_t uParam, intptr_t nParam);
    void OnIncrease(int nBox);
    void SetSlot(int nSlot, int nSkillId);
    void OnMain();
    void OnRemoveMain();
    void OnSub();
    void OnRemoveSub();

    uint8_t m_nSkillUpTutorialPhase = 0;
    KWndButton m_FightSkillPadBtn;
    KWndButton m_LiveSkillPadBtn;
    KWndButton m_Close;
    std::array<KWndObjectBox, kBoxes> m_FightSkills;
    std::array<KWndButton, kBoxes> m_IncSkillBtn;
    std::array<KWndText32, kBoxes> m_SkillLevel;
    KWndText32 m_RemainPoint;
    KWndImage m_ImageEffect;
    std::array<KUiSkillData, kBoxes> m_Skills{};
    int m_nRemainSkillPoint = 0;
    KUiGameObject m_SelectedSkillObj;
    int m_nAvailableOffset = 0;
    int m_nTargetSlotIndex = -1;
    int m_SkillIndex = 0;
    uint32_t m_uSkillUpTutorialPenetrationSig = 0;
    KWndButton m_BtnSubSkill, m_BtnRemoveSubSkill, m_BtnMainSkill, m_BtnRemoveMainSkill, m_BtnIncreasePoint;
    KTextBatch m_TextBatch;
};
