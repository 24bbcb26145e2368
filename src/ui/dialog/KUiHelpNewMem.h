// The newcomer guide: dims the screen and walks the player through the interface a step at a time. Engine thread only.
//
// The guide shows each step's pictures. The window that a step is about cuts the holes and moves the guide on:
//
//     if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_OptionsOpenedLayout)) {
//         guide->NextSteepInfo(kHelpStep_OptionsInnerAction);
//         guide->SetupTutorialSpotlightRect(this, true, &m_CloseBtn, 0, &m_CloseBtn);
//     }
#pragma once

#include "ui/dialog/KHelpNewMemStep.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

/// A step's text and its format, in which zeros leave the defaults.
struct KTextSteep {
    std::string Text;
    int Width = 0;
    int Height = 0;
    int Font = 0;
    int HAlign = 0;
    int VAlign = 0;
    int MultiLine = 0;
};

class KUiHelpNewMem : public KGameWindow<KUiHelpNewMem, KWndShadow> {
public:
    using Windows = std::span<KWndWindow* const>;

    KUiHelpNewMem();

    static KUiHelpNewMem* OpenWindow(int nSteep);
    /// The guide while it shows this step, else null.
    static KUiHelpNewMem* WhenStep(KHelpNewMemStep step);
    static bool AdvanceFromTo(KHelpNewMemStep from, KHelpNewMemStep to);
    /// Whether the step waits for a touch on another window than this one.
    static bool ShouldSuppressTutorialButtonInteraction(KWndWindow* pBtn);

    // ---- Steps

    /// The delay is in heartbeats. Asking again for the step that is pending keeps its countdown.
    void NextSteepInfo(int nSteep, int delayTicks = 0);
    int GetTaskSteep() const { return m_SteepGuide; }
    /// An empty one when there is none.
    const KTextSteep& GetTextSteep(size_t index) const;
    size_t GetTextSteepCount() const { return m_TextSteep.size(); }

    // ---- Holes. A window that is null or has no size gets none.

    void PenetrationAddHoleForWnd(const KWndWindow* wnd, bool touchThrough);
    void PenetrationBeginPaddedHoleForWnd(const KWndWindow* wnd, float padPx, bool touchThrough);
    void PenetrationAddUnionHoleForWnds(Windows wnds, bool touchThrough);

    // ---- Holes, hand and outline in one call. The hand points at its anchor, or without one at a hole.

    void SetupTutorialSpotlightRect(KWndWindow* region, bool touchThrough, KWndWindow* handAnchor,
                                    int handHoleIndexIfNoAnchor, KWndWindow* exclusiveClick);
    void SetupTutorialSpotlightCircle(KWndWindow* region, bool touchThrough, KWndWindow* exclusiveClick,
                                      int handHoleIndexIfNoAnchor);
    void SetupTutorialSpotlightUnionWnds(Windows wnds, bool touchThrough, KWndWindow* handAnchor,
                                         int handHoleIndexIfNoAnchor, KWndWindow* exclusiveClick);
    /// The frame is bright, but only the inner window can be touched.
    void SetupTutorialFrameMaskAndInnerClick(KWndWindow* frame, KWndWindow* innerThrough, KWndWindow* handOn);
    void SetupAutoTutorialTwoRectHoles(KWndWindow* contentPadOrNull, KWndButton* nextTabBtn);
    void SetupAutoOtherDtTutorial(KWndWindow* dtChecker, KWndWindow* dtSettingBtn, KWndWindow* autoDlg,
                                  int nextMarginBelow);
    void SetupSupshopItemRowTutorial(KWndWindow* rowFrame, float padPx);
    /// Keeps the holes.
    void ApplyTutorialChrome(bool guidePulse, KWndWindow* exclusiveClick, KWndWindow* handAnchor,
                             int handHoleIndexIfNoAnchor);

    // ---- The continue button and the hand

    void ShowTutorialNextBelowAutoWindow(const KWndWindow* pAutoDlg, int marginBelow);
    void ShowTutorialNextAtBottomCenter(int marginBottom);
    void SetGuideHandHoleIndex(int nIndex);
    int GetGuideHandHoleIndex() const { return m_nGuideHandHoleIndex; }
    void SetGuideHandAnchorOverride(KWndWindow* pAnchor);
    void SetGuideHandFocusOnNextButton() { SetGuideHandAnchorOverride(&m_Next); }
    void SetExclusiveTutorialClickTarget(KWndWindow* pWnd) { m_pExclusiveTutorialClick = pWnd; }

    void Breathe() override;

    KWndImage m_Hand;
    KWndButton m_Next;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnPenetrationGuideHandLayoutChanged() override;
    std::optional<host::Vec2> FindHandTarget() const;
    void AddHoleForWorldRect(const host::Rect& rect, bool touchThrough);
    void ShowNextAt(int nLeft, int nTop);

    void OnNext();
    void ApplyNextSteepInfoImpl(int nSteep);
    void ClearStep();
    void ApplyStepText(const KTextSteep& text);
    void LayOutStep();
    tagPOINT CentreFor(const KWndWindow& child) const;
    void PlaceNextOnPicture(int nAboveBottom);

    int m_SteepGuide = 0;
    int m_nPendingSteepTarget = 0;
    int m_nPendingSteepTicksLeft = 0;
    int m_nStatusUp40AutoCloseTicksLeft = 0;
    KWndButton m_Cancel;
    KWndImage m_NpcTalk;
    KWndImage m_ImageExtra;
    KWndText m_TextSteepWnd;
    int m_nGuideHandOffX = 0;
    int m_nGuideHandOffY = 0;
    int m_nGuideHandHoleIndex = 0;
    host::WeakPtr<KWndWindow> m_pExclusiveTutorialClick;
    host::WeakPtr<KWndWindow> m_pGuideHandAnchorWnd;
    std::vector<KTextSteep> m_TextSteep;
};

/// The guide, if it is in the state that was asked for.
class KHelpTut {
public:
    explicit KHelpTut(KUiHelpNewMem* pGuide) : m_p(pGuide) {}

    static KHelpTut AtStep(KHelpNewMemStep step) { return KHelpTut(KUiHelpNewMem::WhenStep(step)); }
    static KHelpTut Visible() { return KHelpTut(KUiHelpNewMem::GetIfVisible()); }

    explicit operator bool() const { return m_p != nullptr; }
    KUiHelpNewMem* get() const { return m_p; }
    KUiHelpNewMem* operator->() const { return m_p; }

private:
    KUiHelpNewMem* m_p;
};
