/*
 * Shows a dialogue with the speaker's picture, which Breathe moves on by one frame at most every
 * 55 milliseconds. OpenWindow sets the picture before the text; without a picture name, the
 * picture is hidden.
 */
#include "ui/dialog/KUiMsgSel2.h"

#include "base/text/KStrBase.h"
#include "base/time/ImageClock.h"

namespace {

constexpr uint32_t kFrameMilliseconds = 55;

// A numbered portrait has a fixed corner; any other picture is centred.
constexpr int kLastSmallPortrait = 45;
constexpr tagPOINT kSmallCorner{55, 40};
constexpr tagPOINT kLargeCorner{41, 13};
constexpr tagPOINT kCentre{108, 100};

} // namespace

KUiMsgSel2::KUiMsgSel2() : KUiTextDialogue("SayNew.ini", "KUiMsgSel2")
{
    AddControl(m_NpcSpr, "NpcSpr");
    AddControl(m_MsgScrollList, "Select");
    AddControl(m_InfoText, "Info");
}

KUiMsgSel2* KUiMsgSel2::OpenWindow(const KUiQuestionAndAnswer* pContent, const KUiNpcSpr* pImage)
{
    KUiMsgSel2& self = Raise();
    self.ShowPortrait(pImage ? *pImage : KUiNpcSpr{});
    self.Show(pContent);
    return m_pSelf;
}

void KUiMsgSel2::ShowPortrait(const KUiNpcSpr& image)
{
    const std::string_view file = FieldText(image.ImageFile);
    m_NpcSpr.SetShown(!file.empty());
    // A picture that is already loaded keeps its frame and corner.
    if (file.empty() || g_EqualsNoCase(file, m_NpcSpr.GetImageName()))
        return;

    m_NpcSpr.SetImage(file, true);
    tagPOINT corner = image.nImgNumber > kLastSmallPortrait ? kLargeCorner : kSmallCorner;
    if (image.bType == 0) {
        // A picture of 100 by 80 gets the corner (58, 60).
        corner = {kCentre.x - m_NpcSpr.m_Width / 2, kCentre.y - m_NpcSpr.m_Height / 2};
        m_NpcSpr.SetMaxFrame(image.MaxFrame);
    }
    m_NpcSpr.SetPosition(corner.x, corner.y, true);
}

void KUiMsgSel2::Breathe()
{
    const uint32_t uNow = IR_GetCurrentTime();
    // The first beat only starts the clock.
    if (!m_uLastFrameTime)
        m_uLastFrameTime = uNow;
    // Unsigned, so the difference stays right when the clock wraps round.
    if (uNow - *m_uLastFrameTime < kFrameMilliseconds)
        return;
    m_uLastFrameTime = uNow;
    if (m_NpcSpr.IsVisible())
        m_NpcSpr.NextFrame();
}
