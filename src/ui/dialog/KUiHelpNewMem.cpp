// The guide's steps and what each one shows.
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/login/KUiAutoTrainOff.h"

#include "base/platform/AppsFlyerBridge.h"
#include "base/text/FixedField.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "net/login/KLoginLogic.h"

namespace {

constexpr int kHandOrder = 60;
constexpr int kMaxTexts = 512;
constexpr size_t kTextSize = 16384;
constexpr int kLargeFont = 28;
constexpr int kAutoCloseTicks = 540;
constexpr int kEmptyPictureSize = 100;
constexpr int kNextAboveBottomAtLoad = 418;
constexpr int kNextAboveBottom = 318;

// Reads Text_0, Text_1 and so on up to the first empty one, so a gap ends the list: with Text_0,
// Text_1 and Text_3 only two are kept. The place in the vector is the step's number, by which
// ApplyNextSteepInfoImpl looks the text up.
std::vector<KTextSteep> ReadStepTexts(const KIniFile& ini)
{
    std::vector<KTextSteep> texts;
    for (int n = 0; n < kMaxTexts; ++n) {
        std::string text = ini.GetString("TextSteep", fmt::format("Text_{}", n), {}, kTextSize);
        if (text.empty())
            break;
        // The six numbers stand in the order of KTextSteep's fields after Text. A line that does
        // not yield all six counts as no format at all, so a step never gets half of one.
        std::array<int, 6> info{};
        if (ini.GetMultiInteger("TextSteep", fmt::format("Text_{}_Info", n), info) != std::ssize(info))
            info = {};
        texts.push_back({std::move(text), info[0], info[1], info[2], info[3], info[4], info[5]});
    }
    return texts;
}

/// 1 is the centre and 2 the far end.
template <class Align>
Align ToAlign(int nValue, Align start, Align end)
{
    if (nValue == 1)
        return Align::Center;
    // Everything else, such as the 0 of a missing format, gives the start, which is left or top
    // depending on the caller.
    return nValue == 2 ? end : start;
}

void LogCompletion()
{
    KUiPlayerBaseInfo info;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(info), 0);
    AppsFlyerBridge::LogTutorialCompletion(g_LoginLogic.GetAccount(), FieldText(info.Name));
}

void ShowPicture(KWndImage& picture, std::string_view name)
{
    picture.SetImage(fmt::format(R"(\Spr\Ui3\UiGui\{}.spr)", name), true);
    picture.Show();
}

} // namespace

// m_NpcTalk and m_ImageExtra load the same scheme section, so the second picture needs no entry of
// its own. LayOutStep gives both their image and place.
KUiHelpNewMem::KUiHelpNewMem() : KGameWindow({.file = "GuiNewPlayer.ini", .layer = WL_SUPPERTOP})
{
    AddControl(m_Hand, "Hand");
    AddControl(m_Cancel, "Cancel");
    AddControl(m_NpcTalk, "NpcTalk");
    AddButton(m_Next, "Contin", [this] { OnNext(); });
    AddControl(m_TextSteepWnd, "Text");
    AddControl(m_ImageExtra, "NpcTalk");
    m_Hand.SetZOrder(kHandOrder);
}

KUiHelpNewMem* KUiHelpNewMem::OpenWindow(int nSteep)
{
    KUiHelpNewMem* pSelf = KGameWindow::OpenWindow();
    pSelf->NextSteepInfo(nSteep);
    return pSelf;
}

void KUiHelpNewMem::OnSchemeLoaded(const KIniFile& ini)
{
    m_TextSteep = ReadStepTexts(ini);
    m_Hand.Hide();
    m_nGuideHandOffX = ini.GetInteger("Hand", "GuideOffsetX", 40);
    m_nGuideHandOffY = ini.GetInteger("Hand", "GuideOffsetY", -80);
    // The offsets must be read before this call, which adds them to the hand's target. It also
    // decides whether the hand that was just hidden shows again.
    OnPenetrationGuideHandLayoutChanged();

    m_Cancel.SetPosition(m_Width - m_Cancel.m_Width, 0);
    m_NpcTalk.SetPosition(CentreFor(m_NpcTalk).x, CentreFor(m_NpcTalk).y);
    PlaceNextOnPicture(kNextAboveBottomAtLoad);
}

KUiHelpNewMem* KUiHelpNewMem::WhenStep(KHelpNewMemStep step)
{
    KUiHelpNewMem* pSelf = GetIfVisible();
    // A step that is still counting down does not match yet, as m_SteepGuide changes only when the
    // step is applied.
    return pSelf && pSelf->m_SteepGuide == step ? pSelf : nullptr;
}

// False means that the guide was closed or at another step, and that nothing was changed. A caller
// may therefore report the same event twice: the second time the guide has already left `from`.
bool KUiHelpNewMem::AdvanceFromTo(KHelpNewMemStep from, KHelpNewMemStep to)
{
    KUiHelpNewMem* pSelf = WhenStep(from);
    if (pSelf)
        pSelf->NextSteepInfo(to);
    return pSelf != nullptr;
}

void KUiHelpNewMem::NextSteepInfo(int nSteep, int delayTicks)
{
    if (delayTicks < 1) {
        // Cancels a step that is still waiting, which would otherwise replace this one some
        // heartbeats later.
        m_nPendingSteepTicksLeft = 0;
        ApplyNextSteepInfoImpl(nSteep);
    } else if (m_nPendingSteepTicksLeft == 0 || m_nPendingSteepTarget != nSteep) {
        // Only one step can wait. Asking for step 5 in 30 heartbeats and then for step 6 in 10
        // leaves step 6 alone, due in 10.
        m_nPendingSteepTarget = nSteep;
        m_nPendingSteepTicksLeft = delayTicks;
    }
}

const KTextSteep& KUiHelpNewMem::GetTextSteep(size_t index) const
{
    // Static, because the caller gets a reference that has to outlive this call. A reference to a
    // real entry lasts only until the scheme is loaded again.
    static const KTextSteep kNone;
    return index < m_TextSteep.size() ? m_TextSteep[index] : kNone;
}

void KUiHelpNewMem::Breathe()
{
    // Counted down before the test, so a delay of 3 applies the step in the third heartbeat from
    // now.
    if (m_nPendingSteepTicksLeft > 0 && --m_nPendingSteepTicksLeft == 0)
        ApplyNextSteepInfoImpl(m_nPendingSteepTarget);
    // Only the steps that close by themselves arm it, and every change of step disarms it.
    if (m_nStatusUp40AutoCloseTicksLeft > 0 && --m_nStatusUp40AutoCloseTicksLeft == 0 && IsVisible())
        return Destroy();

    KUiAutoTrainOff::RefreshHelpTutorialPenetrationIfNeeded(this);
    BringToTop();
    if (m_Hand.IsVisible())
        m_Hand.NextFrame();
}

void KUiHelpNewMem::OnNext()
{
    m_nStatusUp40AutoCloseTicksLeft = 0;
    // A step that shows the continue button needs a case here unless it leads to the joystick
    // step, where the default sends it.
    switch (m_SteepGuide) {
    case kHelpStep_StatusUp10level:
    case kHelpStep_StatusUp40level:
    case kHelpStep_StatusUp8xlevel:
    case kHelpStep_Supshop_3: Destroy(); break;
    case kHelpStep_AutoOtherDTBtn: NextSteepInfo(kHelpStep_AutoTrainOff); break;
    default: NextSteepInfo(kHelpStep_JoystickGuide); break;
    }
}

void KUiHelpNewMem::ApplyNextSteepInfoImpl(int nSteep)
{
    // Must come before m_SteepGuide is set: the comparison with the old step keeps a repeated
    // request for the same step from being logged again.
    if (nSteep == kHelpStep_Reserved31 && m_SteepGuide != nSteep)
        LogCompletion();
    m_SteepGuide = nSteep;
    // Hides every child and drops the targets, so it has to run before the text and the layout put
    // in place what this step needs.
    ClearStep();
    if (nSteep == kHelpStep_ReopenItemBag && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SHOW_TUT, 1, 0);
    // A negative step turns into a huge index here, fails the bounds check in GetTextSteep and
    // gets the empty text.
    ApplyStepText(GetTextSteep(static_cast<size_t>(nSteep)));
    LayOutStep();
}

void KUiHelpNewMem::ClearStep()
{
    m_nStatusUp40AutoCloseTicksLeft = 0;
    m_nGuideHandHoleIndex = 0;
    m_pGuideHandAnchorWnd = nullptr;
    m_pExclusiveTutorialClick = nullptr;
    for (KWndWindow* pChild = GetFirstChild(); pChild; pChild = pChild->GetNextWnd())
        pChild->Hide();
    ClearPenetrationArea();
    // PlaceNextOnPicture measures from this control, so the size of the last step's picture must
    // not linger.
    m_NpcTalk.SetSize(kEmptyPictureSize, kEmptyPictureSize);
}

void KUiHelpNewMem::ApplyStepText(const KTextSteep& text)
{
    if (text.Text.empty())
        return;
    // Width and height count only together; one without the other is ignored.
    if (text.Width > 0 && text.Height > 0)
        m_TextSteepWnd.SetSize(text.Width, text.Height);
    // Works as a switch: any positive value selects the same large font.
    if (text.Font > 0)
        m_TextSteepWnd.m_nFontSize = kLargeFont;
    m_TextSteepWnd.SetAlignment(ToAlign(text.HAlign, host::HAlign::Left, host::HAlign::Right),
                                ToAlign(text.VAlign, host::VAlign::Top, host::VAlign::Bottom));
    m_TextSteepWnd.SetMultiLine(text.MultiLine != 0);
    // The stored text stays as it was read, so showing the step again encodes the same input and
    // not an encoded one.
    if (const std::string encoded = TEncodeTextCopy(text.Text); !encoded.empty())
        m_TextSteepWnd.SetText(encoded);
}

tagPOINT KUiHelpNewMem::CentreFor(const KWndWindow& child) const
{
    // Negative for a child larger than the guide, which then overhangs evenly: 1000 wide in a
    // guide of 800 starts at -100.
    return {(m_Width - child.m_Width) / 2, (m_Height - child.m_Height) / 2};
}

void KUiHelpNewMem::PlaceNextOnPicture(int nAboveBottom)
{
    constexpr int kRightMargin = 8;
    // The picture must have its final size and place by now. With the picture at 100, 600 wide,
    // and a button of 120, the left edge is 100 + 600 - 120 - 8 = 572.
    m_Next.SetPosition(m_NpcTalk.m_Left + m_NpcTalk.m_Width - m_Next.m_Width - kRightMargin,
                       m_NpcTalk.m_Top + m_NpcTalk.m_Height - m_Next.m_Height - nAboveBottom);
}

void KUiHelpNewMem::LayOutStep()
{
    const auto showAt = [](KWndImage& picture, std::string_view name, int nLeft, int nTop) {
        ShowPicture(picture, name);
        picture.SetPosition(nLeft, nTop);
    };
    // The image is set before CentreFor measures the control, so the position follows the size
    // that the control has with its new image.
    const auto showCentred = [this](KWndImage& picture, std::string_view name, int dx = 0, int dy = 0) {
        ShowPicture(picture, name);
        picture.SetPosition(CentreFor(picture).x + dx, CentreFor(picture).y + dy);
    };
    const auto showAtLeft = [this](KWndImage& picture, std::string_view name, int dy = 0) {
        ShowPicture(picture, name);
        picture.SetPosition(0, CentreFor(picture).y + dy);
    };

    switch (m_SteepGuide) {
    case kHelpStep_IntroNpc:
        showCentred(m_NpcTalk, "buoc_1");
        m_Cancel.SetPosition(m_Width - m_Cancel.m_Width, 0);
        m_Cancel.Show();
        PlaceNextOnPicture(kNextAboveBottom);
        m_Next.Show();
        // Placed directly, as this step has neither a hole nor an anchor.
        // OnPenetrationGuideHandLayoutChanged would find no target and hide the hand, so nothing
        // below may trigger it.
        m_Hand.SetPosition(m_Next.m_Left + 290, m_Next.m_Top - 50);
        m_Hand.Show();
        break;
    case kHelpStep_JoystickGuide:
        showAt(m_NpcTalk, "buoc_2", -150, 340);
        PenetrationArea(true, 500, {350, 320}, true);
        SetGuidelineEffectEnabled(true);
        break;
    case kHelpStep_ItemNpcLine:
        showAt(m_NpcTalk, "buoc_4", 0, 0);
        showCentred(m_ImageExtra, "khung_item_tan_thu");
        break;
    case kHelpStep_CustomPosPhaseB: showCentred(m_NpcTalk, "buoc_10", 50); break;
    case kHelpStep_SetCustomKeyMedi: showCentred(m_NpcTalk, "buoc_13"); break;
    case kHelpStep_LevelUp: showCentred(m_NpcTalk, "cap2_buoc2", 0, 100); break;
    case kHelpStep_StatusUpPoint: showCentred(m_NpcTalk, "cap2_buoc2"); break;
    case kHelpStep_StatusUp10level:
        showCentred(m_NpcTalk, "cap10_buoc1");
        PlaceNextOnPicture(kNextAboveBottom);
        m_Next.Show();
        break;
    case kHelpStep_StatusUpSkill: showAtLeft(m_NpcTalk, "gianhapphai_buoc1", 50); break;
    case kHelpStep_UiSkillUpSkill: showAtLeft(m_ImageExtra, "gianhapphai_buoc2"); break;
    case kHelpStep_StatusUp40level:
    case kHelpStep_StatusUp8xlevel:
        showAtLeft(m_NpcTalk, m_SteepGuide == kHelpStep_StatusUp40level ? "cap40_buoc1" : "cap81_buoc1");
        ShowNextAt(m_Width - m_Next.m_Width - 5, CentreFor(m_Next).y + 155);
        // Has to follow ClearStep, which sets the counter to 0. Breathe counts it down and
        // destroys the guide at the end, unless it is hidden in that very heartbeat; then the
        // guide stays and the countdown is spent.
        m_nStatusUp40AutoCloseTicksLeft = kAutoCloseTicks;
        break;
    // The remaining steps start with no picture, and the windows they are about add the holes and
    // the hand.
    default: break;
    }
}
