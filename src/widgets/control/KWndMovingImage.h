// Images that move: one whose place follows a value, and one that has a place for appearing and one for leaving.
// Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"

class KWndMovingImage : public KWndImage {
public:
    /// Also slides the node from "StartPos" to "Left" and "Top", both taken as node coordinates.
    bool Init(const KIniFile& ini, std::string_view section) override;
    void Clone(KWndMovingImage& copy) const;
    /// Places the window that share of m_MoveRange away from m_oFixPos.
    void SetMoveValue(int nCurrentValue, int nFullValue);

    tagPOINT m_oFixPos{};
    tagSIZE m_MoveRange{};

private:
    int m_nCurrentValue = 0;
    int m_nFullValue = 1;
};

/// It jumps to the ends of its slides; a subclass that wants the steps between takes them in PaintWindow.
class KWndShowAnimate : public KWndMovingImage {
public:
    static void SetMoveSpeed(int nMoveSpeed, int nFullRange);
    /// Milliseconds between two steps.
    static void SetInterval(unsigned uInterval);

    bool Init(const KIniFile& ini, std::string_view section) override;
    void Show() override;
    void Hide() override;

    int m_nCurrentSpeed = 0; ///< Negative once it has begun to appear, positive once it has begun to leave.
    tagSIZE m_AppearRange{}; ///< With both ranges zero, it shows and hides in place.
    tagSIZE m_DisappearRange{};

protected:
    virtual void ShowCompleted() {}

    static inline int ms_nMoveSpeed = 10;
    static inline int ms_nFullRange = 100;
    static inline unsigned ms_uMoveTimeInterval = 20;
    int64_t m_uMoveLastTime = 0; ///< Steady milliseconds.
};
