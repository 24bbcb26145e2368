// A skill stick: lies over one slot of the skill panel, with the skill's icon for its knob. Engine thread only.
//
// A tap casts when the finger lifts. A drag aims at a point round the character, and casts there whenever the skill is
// ready. Slot 0 does not aim: a touch starts an automatic attack, or casts at once while the player is walking. Every
// cast blocks the move stick for a moment, and its cool-down shows as a grey slice with the seconds left.
#pragma once

#include "host/scene/DrawNode.h"
#include "host/scene/Sprite.h"
#include "ui/hud/KJoystick.h"

class KJoystickSkillControl final : public KJoystick {
public:
    /// `radius` is how far the knob travels. The stick is placed by its lower-left corner and scales about its middle.
    KJoystickSkillControl(host::Size layerSize, float radius, host::Sprite& knob, host::Sprite& base);

    /// -1 empties the slot. A skill that the character lacks changes nothing; an aura is switched on at once.
    void SetSkillIndex(int nSkillID);
    int GetSkillId() const { return m_nSkillID; }
    /// Whether the slot has a skill to cast. A stick that has none leaves its touches to the button below.
    void SetActive(bool bActive) { m_bActive = bActive; }
    /// Whether it takes touches at all.
    void Active() { m_bActiveJoystick = true; }
    void Inactive() { m_bActiveJoystick = false; }
    /// Where the character stands on the screen, y up.
    void setRolePoint(host::Vec2 point);

    bool IsTouchInSkillArea(host::Vec2 glPoint) const;
    bool isGlPointInSkillTouchLayer(host::Vec2 glPoint) const { return ContainsWorldPoint(glPoint); }
    bool IsCoolingDown() const { return m_bIsActivateSkill; }

    /// With `autoApproach` the character first runs to a target that is out of reach, and the answer is false.
    bool CastSkillTo(int nNpcIdx, bool autoApproach);
    /// At a screen point, y up.
    void CastSkillTo(host::Vec2 desPoint);
    void AttackNearestEnemy();
    void CancelMainSkillAutoAttack();

    void ShowSkillKnob() { m_KnobHolder.SetVisible(true); }
    void SetVisibleSpritesOpacity(uint8_t opacity);
    void Visit(host::Renderer& renderer, const host::Affine& parentToWorld) override;

    int m_nSlotIndex = -1;
    /// Turns grey while pressed. Without one the knob and the base bounce.
    host::RefPtr<host::Sprite> m_pressEffectNode;

private:
    // ---- Touches (KJoystickSkillControl.cpp)
    bool onTouchBegan(const host::Touch& touch) override;
    void onTouchMoved(const host::Touch& touch) override;
    void onTouchEnded(const host::Touch& touch) override;
    void onTouchCancelled(const host::Touch& touch) override;
    bool AcceptsTouches() const;
    bool CanAim() const { return m_nSlotIndex != 0 || IsDirectional(); }
    bool IsDirectional() const;
    void Aim(host::Vec2 localPoint);
    void PressMainSkill();
    void CastWhileWalking(int nTarget);
    void StartAutoAttack(int nTarget);
    void ShowAttackRange() const;
    void ReturnKnob();
    void ForgetLostFinger();

    // ---- Casts (KJoystickSkillCasts.cpp)
    void CastOnRelease();
    void ReleaseDirectional();
    void ReleaseNormal();
    void ReleaseAtEnemyWhileWalking();
    void ReleaseAtEnemy();
    void EndWithCast();
    static void EndWithoutCast();
    bool MayCast() const;
    bool CanCastNow() const;
    void RunLater(int nTag, float seconds, std::function<void()> step);

    // ---- The tick and the look (KJoystickSkillTick.cpp)
    void UpdateByFrame();
    void NoticeCasts();
    void KeepUpAutoAttack();
    void RepeatCast();
    void BeginCastCooldown();
    void UpdateCooldown();
    void EndCooldown();
    void HideCooldown();
    int GetDelayPerCast() const;
    int GetTicksLeft() const;
    void drawSector(float degrees);
    void UpdateCdText(int nTenths);
    void ensureKnobCircleMask();
    void syncKnobPositionToCurrentPoint() { m_KnobHolder.SetPosition(m_CurrentPoint); }
    void ShowPressed(bool bPressed);

    /// The move stick is pressed, or still driving.
    static bool IsMoveHeld();

    /// A finger is down on one of the skill sticks.
    static inline bool s_skillInputActive = false;

    host::Sprite& m_Knob;
    host::Sprite& m_Base;
    host::Node m_KnobHolder;
    host::DrawNode m_CooldownSector;
    host::RefPtr<host::Node> m_pCooldownText;
    int m_nCdTextSec = -1; ///< The tenths that m_pCooldownText shows.

    bool m_bActiveJoystick = true;
    bool m_bActive = false;
    int m_nSkillID = 0;
    bool m_bIsAuraSkill = false;
    int m_nAttackRadius = 0; ///< In map pixels.
    host::Vec2 m_RolePoint;
    host::Vec2 m_MoveEndPoint; ///< The aim, on the screen with y up; m_RolePoint while not aiming.

    int64_t m_touchStartMs = 0;
    bool m_touchMovedBeyondThreshold = false;
    bool m_bInstantTapHandled = false; ///< The press has acted already, so the release only tidies up.
    bool m_bDamageContinuous = false;  ///< The skill is aimed, and cast again and again.
    bool m_bContPausedByMove = false;  ///< The move stick has interrupted that during this touch.
    bool m_bOneShotLock = false;       ///< The locked target is let go after one cast.
    int m_nMainSkillAutoTarget = 0;    ///< Of the automatic attack; 0 while none runs.

    bool m_bIsActivateSkill = false; ///< A cool-down runs.
    int m_nDelayCastTimes = 0;       ///< Its game ticks: those left, and all of them.
    int m_nDelayTotal = 0;
    uint32_t m_nSeenCastSerial;
};
