/*
 * Runs the wheel as a small state machine on m_bEffect and m_Loop. Show asks the server for the
 * wheel, ItemArrive fills the cells, and Spin sends a request and starts the highlight.
 * ResultArrive only stores the result while a spin runs; Breathe moves the highlight and stops it
 * on that cell. Cells count from 0 but results from 1, with 0 for no result.
 */
#include "ui/game/KUiLuckyGamb.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/game/GameItems.h"
#include "ui/shell/UiSound.h"

namespace {

enum WheelRequest : int { kSendWheel = 0, kSpin = 1, kTakePrize = 2, kBonus = 3 };
/// The highlight sits this far up and left of its cell.
constexpr int kSliderInset = 15;
/// Spin all: the prize is taken at 310 and the next spin starts at 320.
constexpr int kAllStopped = 300;
constexpr int kAllTake = 310;
constexpr int kAllNext = 320;

void Request(int n)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_GETDATA_FROMSV, 0, n);
}

/// Heartbeats between two steps of the highlight, by the counter before it rose.
int StepOf(int nOld)
{
    // Breathe tests the counter after it rose: at 74 the step is 3 and the counter becomes 75,
    // which 3 divides, so the highlight moves.
    return nOld < 50 ? 1 : nOld < 74 ? 2 : nOld < 99 ? 3 : 4;
}

} // namespace

KUiLuckyGamb::KUiLuckyGamb() : KGameWindow({.file = "LuckyTurn.ini", .layer = WL_TOPMOST})
{
    AddButton(m_OkBtn, "btnPlay", [this] { Spin(1); });
    AddButton(m_OkAllBtn, "btnPlayAll", [this] { Spin(2); });
    AddButton(m_AwardBtn, "btnGetAward", [this] { TakePrize(); });
    AddButton(m_CancelBtn, "btnClose", [] { CloseWindow(); });
    AddControl(m_AwardBG, "imgAwardBG");
    AddControl(m_AwardResult, "imgAward");
    for (int n = 0; n < kCells; ++n)
        AddControl(m_Box[n], fmt::format("imgCell_{}", n));
    AddControl(m_InfoText, "InfoText");
    AddControl(m_UseText, "UseText");
    AddControl(m_Slider, "imgSlider");
    AddButton(m_TimesBonusBtn, "btnBonus", [] { Request(kBonus); });
    game::Accept(m_AwardResult);
    for (KWndObjectBox& box : m_Box)
        game::Accept(box);
}

std::unique_ptr<KIniFile> KUiLuckyGamb::OpenScheme(std::string_view /*folder*/) const
{
    // At the root of the archive, not in the scheme folder.
    return Wnd_OpenScheme({}, "LuckyTurn.ini");
}

KUiLuckyGamb* KUiLuckyGamb::OpenWindow()
{
    KUiLuckyGamb* pSelf = Create();
    if (!pSelf)
        return nullptr;
    game::Present(*pSelf);
    return pSelf;
}

void KUiLuckyGamb::CloseWindow()
{
    KGameWindow::CloseWindow(true);
}

void KUiLuckyGamb::OnDestroy()
{
    ReleaseItems();
    KGameWindow::OnDestroy();
}

// The boxes are emptied before the indices they show are given back. m_AwardResult shows one of
// the cells' items, so it has no index of its own to release.
void KUiLuckyGamb::ReleaseItems()
{
    m_AwardResult.HoldObject(0, 0);
    for (int n = 0; n < kCells; ++n) {
        m_Box[n].HoldObject(0, 0);
        game::Release(m_ItemIdx[n]);
    }
    game::Release(m_SampleIdx);
}

void KUiLuckyGamb::EnableSpins(bool bEnable)
{
    m_OkBtn.Enable(bEnable);
    m_OkAllBtn.Enable(bEnable);
}

void KUiLuckyGamb::Show()
{
    // Spins stay disabled until ResultArrive reports that no prize is waiting.
    EnableSpins(false);
    m_AwardBtn.Enable(false);
    m_Slider.Hide();
    game::Release(m_SampleIdx);
    m_SampleItem = {};
    m_szSampleItem.clear();
    m_TempResult = 0;
    m_Loop = 0;
    m_CurPos = 0;
    m_bEffect = 0;
    KGameWindow::Show();
    Request(kSendWheel);
}

void KUiLuckyGamb::ItemArrive(const VDataItem* pData)
{
    if (!pData)
        return;
    // Arriving again, the wheel gives its old items back first: they come from the pool that real items share.
    ReleaseItems();
    for (int n = 0; n < kCells; ++n) {
        m_ItemIdx[n] = game::MakeItem(pData->item[n]);
        game::Show(m_Box[n], m_ItemIdx[n]);
    }
    m_SampleItem = {.genre = pData->sam_g, .detail = pData->sam_d, .part = pData->sam_p};
    m_SampleIdx = game::MakeSample(m_SampleItem);
    m_szSampleItem = game::ItemName(m_SampleIdx);
}

void KUiLuckyGamb::Spin(uint8_t nEffect)
{
    // The count is checked before anything changes, so a refused spin leaves buttons and state as
    // they were.
    if (game::CountInBag(m_SampleItem) < 1) {
        Say(FormatText("Mỗi lần quay cần có một %s trong hành trang."_tcvn, m_szSampleItem));
        return;
    }
    EnableSpins(false);
    m_TimesBonusBtn.Enable(false);
    m_Slider.Show();
    Request(kSpin);
    m_bEffect = nEffect;
    m_Loop = 1;
}

void KUiLuckyGamb::TakePrize()
{
    // On a full bag the award button stays enabled, so the player can make room and press it
    // again.
    if (!game::BagHasRoom(2, 2)) {
        Say("Hành trang cần 4 ô trống để nhận thưởng."_tcvn);
        return;
    }
    EnableSpins(true);
    m_AwardBtn.Enable(false);
    m_AwardResult.HoldObject(0, 0);
    Request(kTakePrize);
}

void KUiLuckyGamb::PlaceSlider(int nCell)
{
    // A cell at 100, 60 puts the highlight at 85, 45.
    const tagPOINT place = m_Box[nCell].GetPosition();
    m_Slider.SetPosition(place.x - kSliderInset, place.y - kSliderInset);
}

void KUiLuckyGamb::StopOn(int nCell)
{
    PlaceSlider(nCell);
    UiSoundPlay(UI_SI_PLAYER_ATTRIB);
    game::Show(m_AwardResult, m_ItemIdx[nCell]);
}

void KUiLuckyGamb::ResultArrive(const VDataItemRs* pResult)
{
    if (!pResult || pResult->ret > kCells)
        return;
    m_UseText.SetText(FormatText("Đã quay %d lần."_tcvn, pResult->times));
    // During a spin the result is only noted; showing it now would give the prize away before the
    // highlight stops.
    if (m_bEffect != 0) {
        if (pResult->ret >= 1)
            m_TempResult = pResult->ret;
        return;
    }
    // With no spin running, the prize is shown at once and must be taken before the next spin: a
    // result of 5 marks cell 4. A result of 0 frees the spin buttons.
    if (pResult->ret >= 1) {
        const int nCell = pResult->ret - 1;
        game::Show(m_AwardResult, m_ItemIdx[nCell]);
        m_AwardBtn.Enable(true);
        PlaceSlider(nCell);
        m_Slider.Show();
        m_CurPos = static_cast<short>(nCell);
    } else {
        EnableSpins(true);
        m_CurPos = 0;
    }
}

void KUiLuckyGamb::Breathe()
{
    int nStep = 1;
    // The counter rises only while it is running; 0 means stopped, and the step then stays 1.
    if (m_Loop >= 1)
        nStep = StepOf(m_Loop++);
    if (m_bEffect == 0)
        return;
    // From 300 on the counter times the pause between automatic spins. The highlight stands still:
    // ten heartbeats after the stop the prize is taken, and at 320 the next spin begins.
    if (m_bEffect == 2 && m_Loop >= kAllStopped) {
        if (m_Loop == kAllTake) {
            if (game::BagHasRoom(2, 2)) {
                m_AwardResult.HoldObject(0, 0);
                Request(kTakePrize);
                m_Loop = kAllTake + 1;
            } else {
                Say("Hành trang không đủ 4 ô trống, ngừng quay."_tcvn);
                // The prize was not taken, so only the award button leads on; TakePrize enables
                // the spins again.
                m_AwardBtn.Enable(true);
                m_TimesBonusBtn.Enable(true);
                m_Loop = 0;
                m_bEffect = 0;
            }
        } else if (m_Loop == kAllNext) {
            if (game::CountInBag(m_SampleItem) >= 1) {
                Request(kSpin);
                // Restarting at 1 brings back the fast phase, and the highlight runs on from the
                // cell where it stopped.
                m_Loop = 1;
            } else {
                Say(FormatText("Đã hết %s, ngừng quay."_tcvn, m_szSampleItem));
                EnableSpins(true);
                m_TimesBonusBtn.Enable(true);
                m_Loop = 0;
                m_bEffect = 0;
            }
        }
        return;
    }
    if (m_Loop % nStep == 0) {
        m_CurPos = static_cast<short>((m_CurPos + 1) % kCells);
        PlaceSlider(m_CurPos);
        UiSoundPlay(UI_SI_OVER_OUTGAME_WND_BTN);
    }
    // The stored result counts from 1: a result of 8 matches when the highlight is on cell 7.
    // While it is 0 nothing matches, so the highlight keeps running.
    if (m_CurPos + 1 != m_TempResult)
        return;
    // A single spin passes over the winning cell until the slowest phase, which begins when the
    // counter goes from 99 to 100. Spinning all stops at the first match in any phase.
    if (m_bEffect == 1 && nStep == 4) {
        StopOn(m_CurPos);
        m_AwardBtn.Enable(true);
        m_TimesBonusBtn.Enable(true);
        m_bEffect = 0;
        m_TempResult = 0;
        m_Loop = 0;
    } else if (m_bEffect == 2) {
        StopOn(m_CurPos);
        // Clearing the result keeps it from stopping the next spin too early.
        m_TempResult = 0;
        m_Loop = kAllStopped;
    }
}
