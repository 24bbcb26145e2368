// The move stick. It comes to a finger that lands anywhere in its area at the lower left, and while the knob is off
// centre it keeps asking the core to go to a screen point that way from the character. While a player shop is being
// placed it moves the shop's marker instead, and while the appearance changer shows it turns and runs that window's
// model. It hears a touch last of all. Engine thread only.
#pragma once

#include "host/scene/Sprite.h"
#include "ui/hud/KJoystick.h"

class KJoystickMove final : public KJoystick {
public:
    /// The touch area reaches from the stick's origin to a little beyond the circle of `radius` round `point`. The
    /// pictures rest in the middle of that area.
    KJoystickMove(host::Vec2 point, float radius, host::Sprite& knob, host::Sprite& base);
    ~KJoystickMove() override;

    /// It is active from the start.
    void Active();
    void Inactive();

    bool IsTouchInMoveArea(host::Vec2 glPoint) const { return m_pTouchArea->ContainsWorldPoint(glPoint); }
    bool IsHeld() const { return m_bDown; }
    bool IsDriving() const { return m_bRun; }
    /// Where the character stands on the screen, y up.
    void SetRolePoint(host::Vec2 point) { m_RolePoint = point; }

    /// False, and no change, while the knob is at the centre.
    bool UpdateMoveEndPointFromStick();
    void ResetMoveEndPointForRecalc() { m_MoveEndPoint = {}; }
    /// Lets go of the finger and stops the character. The pictures stay where they are.
    void ForceStopMovement();

    // ---- One state for the whole program. A deadline only ever moves later; a new touch ends the pause and the block.

    static void PauseMoveForMs(int ms);
    static void ForceMoveArrowMs(int ms);
    static bool IsMoveArrowForced();
    /// Keeps the stick from cutting a cast short.
    static void SetBlockedBySkill(bool blocked);
    static bool IsBlockedBySkill();

private:
    bool onTouchBegan(const host::Touch& touch) override;
    void onTouchMoved(const host::Touch& touch) override;
    void onTouchEnded(const host::Touch& touch) override;
    void updatePos(float dt);
    void DriveShopMarker(float dt);
    void DriveCharacter();
    void PlacePictures(host::Vec2 centre, uint8_t opacity);
    void LetGo();

    host::Node* m_pTouchArea;
    host::Sprite& m_Knob;
    host::Sprite& m_Base;
    host::RefPtr<host::TouchListener> m_pTouchListener;
    host::Vec2 m_RestPoint;
    host::Vec2 m_RolePoint;
    host::Vec2 m_MoveEndPoint;  ///< On the screen, y down; (0, 0) is none.
    host::Vec2 m_ShopRemainder; ///< The fractions of a map pixel that the marker has yet to go.
    bool m_bActive = false;
    bool m_bDown = false;
    bool m_bRun = false;
};
