/*
 * Places an image window at a fixed point plus a share of a range, the share being a current value
 * over a full one. KWndShowAnimate uses the same sum for sliding, on a scale of 0 to 100, with
 * Show and Hide choosing the range. The sign of its speed tells the state: negative while
 * appearing, positive while disappearing, 0 at rest.
 */
#include "widgets/control/KWndMovingImage.h"

#include "base/settings/KIniFile.h"
#include "host/app/Clock.h"
#include "host/scene/Action.h"

namespace {

constexpr float kEntranceSeconds = 0.3f;
constexpr int kEntranceTag = 1;
constexpr int kWholeSlide = 100;
constexpr unsigned kMinInterval = 10;

int Saturate(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

bool KWndMovingImage::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndImage::Init(ini, section))
        return false;
    m_MoveRange = {m_Left, m_Top};
    tagPOINT start{};
    ini.GetInteger2(section, "StartPos", start.x, start.y);
    // A coordinate of 0 counts as not given: StartPos 0,40 keeps m_Left and starts at 40
    // vertically.
    m_oFixPos = {start.x != 0 ? start.x : m_Left, start.y != 0 ? start.y : m_Top};

    SetNodePosition({m_oFixPos.x, m_oFixPos.y});
    StopAction(kEntranceTag);
    RunAction(host::action::MoveTo(kEntranceSeconds, {m_MoveRange.cx, m_MoveRange.cy}), kEntranceTag);
    return true;
}

void KWndMovingImage::Clone(KWndMovingImage& copy) const
{
    KWndImage::Clone(copy);
    copy.m_oFixPos = m_oFixPos;
    copy.m_MoveRange = m_MoveRange;
    // Comes last because the position is worked out from the point and the range copied above.
    copy.SetMoveValue(m_nCurrentValue, m_nFullValue);
}

void KWndMovingImage::SetMoveValue(int nCurrentValue, int nFullValue)
{
    m_nCurrentValue = nCurrentValue;
    m_nFullValue = nFullValue != 0 ? nFullValue : 1;
    const auto along = [this](int nStart, int nRange) {
        // With start 100 and range 200, a value of 25 out of 50 gives 200. The product is taken in
        // 64 bits, as two large ints would overflow, and the sum is then clamped to int.
        return Saturate(nStart + int64_t{m_nCurrentValue} * nRange / m_nFullValue);
    };
    SetPosition(along(m_oFixPos.x, m_MoveRange.cx), along(m_oFixPos.y, m_MoveRange.cy));
}

void KWndShowAnimate::SetMoveSpeed(int nMoveSpeed, int nFullRange)
{
    ms_nMoveSpeed = nMoveSpeed;
    ms_nFullRange = std::max(nFullRange, 1);
}

void KWndShowAnimate::SetInterval(unsigned uInterval)
{
    ms_uMoveTimeInterval = std::max(uInterval, kMinInterval);
}

bool KWndShowAnimate::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndMovingImage::Init(ini, section))
        return false;
    m_DisappearRange = m_MoveRange;
    tagPOINT start = m_oFixPos;
    ini.GetInteger2(section, "StartPos", start.x, start.y);
    // With the fixed point and m_Top both at 50 and a height of 80, the vertical range is -80, so
    // an appearance begins at -30.
    m_AppearRange = {Saturate(int64_t{m_MoveRange.cx} - start.x), Saturate(int64_t{m_oFixPos.y} - m_Top - m_Height)};
    SetStyle(WND_S_VISIBLE, false);
    return true;
}

void KWndShowAnimate::Show()
{
    // A window caught while disappearing turns round and appears. One that is already shown or
    // appearing goes straight to its fixed point.
    const bool bAppears = !HasStyle(WND_S_VISIBLE) || m_nCurrentSpeed > 0;
    if (bAppears)
        KWndImage::Show();
    if (bAppears && m_AppearRange != tagSIZE{}) {
        m_MoveRange = m_AppearRange;
        m_nCurrentSpeed = -ms_nMoveSpeed;
        // Starts at the far end of the range, from which the negative speed leads back to 0, the
        // fixed point.
        SetMoveValue(kWholeSlide, kWholeSlide);
    } else {
        m_nCurrentSpeed = 0;
        SetPosition(m_oFixPos.x, m_oFixPos.y);
        ShowCompleted();
    }
    m_uMoveLastTime = host::SteadyMilliseconds();
    SetVisible(true);
}

void KWndShowAnimate::Hide()
{
    // A second Hide during a disappearance must not put the slide back to its start.
    if (HasStyle(WND_S_VISIBLE) && m_nCurrentSpeed <= 0) {
        if (m_DisappearRange == tagSIZE{}) {
            KWndImage::Hide();
            // KWndImage::Hide has just moved the window to its home position, so the fixed point
            // is set after it.
            SetPosition(m_oFixPos.x, m_oFixPos.y);
        } else {
            m_MoveRange = m_DisappearRange;
            m_nCurrentSpeed = ms_nMoveSpeed;
            SetMoveValue(0, kWholeSlide);
        }
    }
    m_uMoveLastTime = host::SteadyMilliseconds();
    SetVisible(false);
}
