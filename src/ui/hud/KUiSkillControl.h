// The skill panel: the skill slots, a skill stick over each of them, and the move stick. It is the client's store of
// the immediate skills, and keeps them for each role. Engine thread only.
//
// Slot 0 is the main skill and slot 1 the right one; left empty, both take the weapon's attack. The rest are free.
//
// | file                        | section                   | keys                                               |
// |-----------------------------|---------------------------|----------------------------------------------------|
// | \Ui\Ui3\UiSkillControl.ini  | Main                      | an image's, SkillBtnCount                          |
// |                             | SwitchModeButton          | a button's                                         |
// |                             | SkillBtn_<slot>           | a clipping button's, SkillJoystick{Ctrl,Bg}Img     |
// |                             | SkillFocus_<slot>         | an image's                                         |
// | the role's UiConfig.ini     | SkillControl              | ID_<slot>, Migrated                                |
// | userdata.ini (only read)    | Skill_Control_<character> | ID_<slot>: taken over by a role that has no slots  |
#pragma once

#include "ui/hud/KJoystickMove.h"
#include "ui/hud/KJoystickSkillControl.h"
#include "widgets/control/QV_Clipping.h"
#include "widgets/window/KGameWindow.h"

#include <deque>

struct KUiGameObject;

class KUiSkillControl : public KGameWindow<KUiSkillControl, KWndImage> {
public:
    KUiSkillControl();

    /// A panel that is only hidden loses its move stick for good.
    static void CloseWindow(bool bDestroy);
    /// Whether the panel has been built, and so has read its slots, since this was last asked.
    static bool ConsumeJustInitialized() { return std::exchange(s_bJustInitialized, false); }

    // ---- The sticks. Points are in the scene, y up. Without a panel the answers are false.

    static bool IsTouchOnMoveJoystick(host::Vec2 glPoint);
    static bool IsTouchOnSkillJoystick(host::Vec2 glPoint);
    static bool IsMoveJoystickHeld();
    static bool IsMoveJoystickRunning();
    static void ResetMoveJoystickForRecalc();
    static void ForceStopMoveJoystick();
    static void CancelMainSkillAutoAttack();
    static void NotifySkillJoystickInteractionStarted(int nSlot);
    /// Where the character stands on the screen.
    void SetRolePoint(host::Vec2 point);
    /// Attacks the selected or else the nearest character with the main skill.
    void MainSkillCallback();

    // ---- The slots. Any slot number may be passed.

    /// The slot's skill; -1 for none.
    static int GetSkillSlotIndex(int nSlot);
    /// Shows the auto-play's aura on slot 1, without saving it or telling the core.
    static bool ShowAutoAura(int nSkillId);
    /// Follows a change that the core reports. The id -1 empties the slot.
    bool AssignSkill(const KUiGameObject* pSkillData, int nSlotIndex);
    /// The same, but takes the skill off the other slots first, and leaves the stick of slot 0 alone.
    bool AssignSkill(int nSlotIndex, int nSkillId);
    void ClearSlotAt(int nSlotIndex);
    void RemoveDuplicateSkill(int nRemoveId);
    /// Empties every slot, or without `bResetImmediate` those whose skill the character no longer has.
    static void ClearAllSkills(bool bResetImmediate);
    static void ReloadConfig();
    static bool IsRestoringSkillConfig() { return s_bRestoringSkillConfig; }
    void SaveConfig(int nSkillId, int nSlotIndex);
    /// 0 for none.
    static int GetSavedSkillIdForSlot(int nSlotIndex);

    // ---- Choosing a slot's skill

    /// In this mode a tap on a filled slot, other than the main one, marks it instead of casting its skill.
    void SwitchToAssignMode(bool bAssign);
    static void ShowFocusRingAt(int nSlot);
    void ShowFocusRing(int nSlot);
    void HideAllFocusRings();
    void SetSkillSlotVisualOpacity(int nSlot, uint8_t opacity);

    /// Null for a slot that the panel lacks.
    QV_ClippingButton* GetSlotButton(int nSlot);
    KJoystickSkillControl* GetSlotStick(int nSlot);
    KWndImage* GetFocusRing(int nSlot);

    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void Breathe() override;

private:
    /// Takes its saved scale back the way the layout editor gave it.
    class SlotButton final : public QV_ClippingButton {
        void RestoreCustomScale(host::Vec2 scale) override;
    };

    struct Slot {
        SlotButton button; ///< Its icon is the stick's knob.
        KWndImage focusRing;
        host::RefPtr<KJoystickSkillControl> pStick; ///< Null where the build has failed.
        int nSkillId = 0;

        /// Stores the id and shows its icon, or none.
        void Hold(int nId);
        /// Gives the stick the slot's skill.
        void Arm();
        void AlignStick();
    };

    static constexpr int kMainSlot = 0, kRightSlot = 1, kFirstCustomSlot = 2;

    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override { s_bJustInitialized = true; }
    void OnDestroy() override;
    bool BuildSlot(const KIniFile& ini, int nSlot, int nSkillId);
    void BuildMoveStick();
    void RemoveMoveStick();
    void OnSlotClicked(int nSlot);

    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }
    Slot* FindSlot(int nSlot) { return nSlot >= 0 && nSlot < GetSlotCount() ? &m_Slots[nSlot] : nullptr; }
    static KJoystickMove* GetMoveStick() { return m_pSelf ? m_pSelf->m_pJoystickMove : nullptr; }
    /// What each slot starts with: nothing at all while no role's file can be opened.
    std::vector<int> LoadSlotSkills() const;
    bool Assign(int nSlot, int nSkillId, bool bArm);
    void TellCore(int nSlot) const;
    void ReapplyAuraFromCustomSlots() const;

    static inline bool s_bJustInitialized = false;
    static inline bool s_bRestoringSkillConfig = false;

    KWndButton m_SwitchModeButton;
    std::deque<Slot> m_Slots;
    KJoystickMove* m_pJoystickMove = nullptr; ///< A child node.
    bool m_bAssignMode = false;
};
