// The guide's holes, its hand and its continue button, as other windows place them.
#include "ui/dialog/KUiHelpNewMem.h"

namespace {

constexpr float kUnionMargin = 8;
constexpr int kHandLift = 32;
constexpr int kNextBottomMargin = 24;

bool HasSize(const KWndWindow* pWnd)
{
    return pWnd && pWnd->m_Width > 0 && pWnd->m_Height > 0;
}

// World coordinates are the common ground for windows with different parents. Sizes are compared
// and joined here, and converted to the guide's own space only when a hole or a control is placed.
host::Rect WorldRect(const KWndWindow& wnd)
{
    return wnd.GetNodeToWorld().Apply(host::Rect(0, 0, wnd.m_Width, wnd.m_Height));
}

host::Rect Grown(const host::Rect& rect, float margin)
{
    // The margin goes on all four sides: 100 by 40 at (20, 30) with a margin of 8 becomes 116 by
    // 56 at (12, 22).
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

std::optional<host::Rect> PaddedUnion(KUiHelpNewMem::Windows wnds)
{
    std::optional<host::Rect> all;
    for (const KWndWindow* pWnd : wnds) {
        if (!HasSize(pWnd))
            continue;
        const host::Rect one = WorldRect(*pWnd);
        // The first window is its own starting box, so the union does not stretch to the origin.
        // 50 by 20 at (10, 10) and 30 by 30 at (100, 0) join to 120 by 30 at (10, 0), before the
        // margin.
        const host::Rect box = all.value_or(one);
        const host::Vec2 low(std::min(box.x, one.x), std::min(box.y, one.y));
        const host::Vec2 high(std::max(box.MaxX(), one.MaxX()), std::max(box.MaxY(), one.MaxY()));
        all = host::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    if (!all || all->GetSize().IsEmpty())
        return std::nullopt;
    return Grown(*all, kUnionMargin);
}

int Round(float value)
{
    // Adds a half and cuts the fraction off: 10.4 gives 10 and 10.5 gives 11.
    return static_cast<int>(value + 0.5f);
}

} // namespace

bool KUiHelpNewMem::ShouldSuppressTutorialButtonInteraction(KWndWindow* pBtn)
{
    const KUiHelpNewMem* pSelf = GetIfVisible();
    // Without an exclusive target no button is held back. The target is held weakly, so its
    // destruction lifts the restriction too.
    if (!pSelf || !pBtn || !pSelf->m_pExclusiveTutorialClick)
        return false;
    // The guide's own buttons stay usable whatever the target is; otherwise the player could not
    // continue.
    return pBtn->GetOwner() != pSelf && pBtn != pSelf->m_pExclusiveTutorialClick.Get();
}

void KUiHelpNewMem::AddHoleForWorldRect(const host::Rect& rect, bool touchThrough)
{
    // Only the centre is converted. Width and height pass through as world lengths, which fits as
    // long as the guide is not scaled against the world.
    PenetrationAddRect(rect.width, rect.height, ToNodeSpace(rect.GetCenter()), touchThrough);
}

void KUiHelpNewMem::PenetrationAddHoleForWnd(const KWndWindow* wnd, bool touchThrough)
{
    if (HasSize(wnd))
        AddHoleForWorldRect(WorldRect(*wnd), touchThrough);
}

void KUiHelpNewMem::PenetrationBeginPaddedHoleForWnd(const KWndWindow* wnd, float padPx, bool touchThrough)
{
    if (!HasSize(wnd))
        return PenetrationAroundWnd(wnd, KSHADOW_PEN_RECT, touchThrough);
    PenetrationBegin();
    AddHoleForWorldRect(Grown(WorldRect(*wnd), padPx), touchThrough);
}

void KUiHelpNewMem::PenetrationAddUnionHoleForWnds(Windows wnds, bool touchThrough)
{
    // Adds to the holes there are, without PenetrationBegin; a caller that wants a new set calls
    // that first.
    if (const auto rect = PaddedUnion(wnds))
        AddHoleForWorldRect(*rect, touchThrough);
}

void KUiHelpNewMem::ApplyTutorialChrome(bool guidePulse, KWndWindow* exclusiveClick, KWndWindow* handAnchor,
                                        int handHoleIndexIfNoAnchor)
{
    // Set before the anchor, because SetGuideHandAnchorOverride places the hand at once and falls
    // back on this index. With an anchor the old index stays.
    if (!handAnchor)
        m_nGuideHandHoleIndex = handHoleIndexIfNoAnchor;
    SetGuideHandAnchorOverride(handAnchor);
    SetGuidelineEffectEnabled(guidePulse);
    // Null lifts the restriction that an earlier step may have set.
    m_pExclusiveTutorialClick = exclusiveClick;
    BringToTop();
}

void KUiHelpNewMem::SetupTutorialSpotlightRect(KWndWindow* region, bool touchThrough, KWndWindow* handAnchor,
                                               int handHoleIndexIfNoAnchor, KWndWindow* exclusiveClick)
{
    if (!region)
        return;
    // The hole comes first, as the hand may be placed by it in the next call.
    PenetrationAroundWnd(region, KSHADOW_PEN_RECT, touchThrough);
    ApplyTutorialChrome(true, exclusiveClick, handAnchor, handHoleIndexIfNoAnchor);
}

void KUiHelpNewMem::SetupTutorialSpotlightCircle(KWndWindow* region, bool touchThrough, KWndWindow* exclusiveClick,
                                                 int handHoleIndexIfNoAnchor)
{
    if (!region)
        return;
    PenetrationAroundWnd(region, KSHADOW_PEN_CIRCLE, touchThrough);
    ApplyTutorialChrome(true, exclusiveClick, nullptr, handHoleIndexIfNoAnchor);
}

void KUiHelpNewMem::SetupTutorialSpotlightUnionWnds(Windows wnds, bool touchThrough, KWndWindow* handAnchor,
                                                    int handHoleIndexIfNoAnchor, KWndWindow* exclusiveClick)
{
    // Worked out before anything changes, so the present holes stay if none of the windows has a
    // size.
    const auto rect = PaddedUnion(wnds);
    if (!rect)
        return;
    PenetrationBegin();
    AddHoleForWorldRect(*rect, touchThrough);
    ApplyTutorialChrome(true, exclusiveClick, handAnchor, handHoleIndexIfNoAnchor);
}

void KUiHelpNewMem::SetupTutorialFrameMaskAndInnerClick(KWndWindow* frame, KWndWindow* innerThrough, KWndWindow* handOn)
{
    if (!frame || !innerThrough)
        return;
    PenetrationBegin();
    // The frame's hole only lights it up; the second one lets touches through. The target is the
    // inner window in any case, even when the hand points elsewhere.
    PenetrationAddHoleForWnd(frame, false);
    PenetrationAddHoleForWnd(innerThrough, true);
    ApplyTutorialChrome(true, innerThrough, handOn ? handOn : innerThrough, 0);
}

void KUiHelpNewMem::SetupAutoTutorialTwoRectHoles(KWndWindow* contentPadOrNull, KWndButton* nextTabBtn)
{
    if (!nextTabBtn)
        return;
    PenetrationBegin();
    PenetrationAddHoleForWnd(contentPadOrNull, false);
    PenetrationAddHoleForWnd(nextTabBtn, true);
    // Hole 1 is the tab's. Without a content window the tab's hole is number 0, and FindHandTarget
    // brings the 1 down to it, so the hand finds the tab either way.
    ApplyTutorialChrome(true, nextTabBtn, nullptr, 1);
}

void KUiHelpNewMem::SetupAutoOtherDtTutorial(KWndWindow* dtChecker, KWndWindow* dtSettingBtn, KWndWindow* autoDlg,
                                             int nextMarginBelow)
{
    const auto rect = PaddedUnion(std::array{dtChecker, dtSettingBtn});
    if (!dtChecker || !dtSettingBtn || !autoDlg || !rect)
        return;
    PenetrationBegin();
    AddHoleForWorldRect(*rect, true);
    SetGuidelineEffectEnabled(true);
    // Also makes the continue button the exclusive target, so the buttons of other windows are
    // held back although the hole lets touches through.
    ShowTutorialNextBelowAutoWindow(autoDlg, nextMarginBelow);
    SetGuideHandFocusOnNextButton();
    BringToTop();
}

void KUiHelpNewMem::SetupSupshopItemRowTutorial(KWndWindow* rowFrame, float padPx)
{
    if (!rowFrame)
        return;
    PenetrationBeginPaddedHoleForWnd(rowFrame, padPx, true);
    ShowTutorialNextAtBottomCenter(kNextBottomMargin);
    // No exclusive target, so the row can be used as well as the continue button. The button must
    // be in place by now, since the hand is laid out from it here.
    ApplyTutorialChrome(true, nullptr, &m_Next, 0);
}

void KUiHelpNewMem::ShowNextAt(int nLeft, int nTop)
{
    m_Next.SetPosition(nLeft, nTop);
    m_Next.Show();
}

void KUiHelpNewMem::ShowTutorialNextBelowAutoWindow(const KWndWindow* pAutoDlg, int marginBelow)
{
    if (!HasSize(pAutoDlg))
        return;
    const host::Rect rect = WorldRect(*pAutoDlg);
    // Node space counts upwards, so rect.y is the dialog's lower edge and subtracting the margin
    // goes below it.
    const host::Vec2 topCentre = ToNodeSpace({rect.GetCenter().x, rect.y - marginBelow});
    // Window positions count down from the top. In a guide 720 high, a point at y = 190 gives a
    // top of 530.
    ShowNextAt(Round(topCentre.x - m_Next.m_Width * 0.5f), Round(GetContentSize().height - topCentre.y));
    m_Next.BringToTop();
    m_pExclusiveTutorialClick = &m_Next;
}

void KUiHelpNewMem::ShowTutorialNextAtBottomCenter(int marginBottom)
{
    ShowNextAt(CentreFor(m_Next).x, m_Height - m_Next.m_Height - marginBottom);
    m_Next.BringToTop();
}

void KUiHelpNewMem::SetGuideHandHoleIndex(int nIndex)
{
    m_nGuideHandHoleIndex = nIndex;
    OnPenetrationGuideHandLayoutChanged();
}

void KUiHelpNewMem::SetGuideHandAnchorOverride(KWndWindow* pAnchor)
{
    m_pGuideHandAnchorWnd = pAnchor;
    OnPenetrationGuideHandLayoutChanged();
}

std::optional<host::Vec2> KUiHelpNewMem::FindHandTarget() const
{
    // An anchor that has been destroyed or has no size is passed over, and the hand falls back on
    // a hole.
    if (const KWndWindow* pAnchor = m_pGuideHandAnchorWnd.Get(); HasSize(pAnchor))
        return ToNodeSpace(WorldRect(*pAnchor).GetCenter());
    // Must come before the clamp below, where a count of 0 minus 1 would wrap round.
    if (GetPenetrationHoleCount() == 0)
        return std::nullopt;
    const size_t index = static_cast<size_t>(std::max(m_nGuideHandHoleIndex, 0));
    // Out of range picks the nearest hole: with two holes, 5 gives the second and -1 the first.
    return GetPenetrationHoleCenterLocal(std::min(index, GetPenetrationHoleCount() - 1));
}

void KUiHelpNewMem::OnPenetrationGuideHandLayoutChanged()
{
    const auto target = FindHandTarget();
    if (!target || !HasSize(&m_Hand))
        return m_Hand.Hide();
    // Offsets are in node space, where up is positive. With offsets of 40 and -80, a target at
    // (300, 400) gives a centre of (340, 352); in a guide 720 high, a hand of 60 by 80 then sits
    // at left 310, top 328.
    const host::Vec2 centre = *target + host::Vec2(m_nGuideHandOffX, m_nGuideHandOffY) + host::Vec2(0, kHandLift);
    m_Hand.Show();
    m_Hand.SetPosition(Round(centre.x - m_Hand.m_Width * 0.5f),
                       Round(GetContentSize().height - centre.y - m_Hand.m_Height * 0.5f));
}
