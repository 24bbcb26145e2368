/*
 * Lets the player reorder the five series in a modal list and hands the order out as five numbers.
 * The order lives in m_SeriesNo and the list control only mirrors it, so each change goes into the
 * array first and Rebuild then redraws the rows. The static getter and setter work on the one
 * window object and do nothing while it does not exist; OpenWindow with bHide creates it without
 * leaving it on screen.
 */
#include "ui/autoplay/UiAutoSeries.h"

#include "base/text/Literals.h"
#include "ui/shell/UiSound.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// A name's position here is the number kept in m_SeriesNo and exchanged with callers, so
// reordering the names would change the meaning of stored orders.
const std::array<std::string, 5> g_SeriesList = {"Kim"_tcvn, "Mộc"_tcvn, "Thủy"_tcvn, "Hỏa"_tcvn, "Thổ"_tcvn};

} // namespace

UiAutoSeries::UiAutoSeries() : KGameWindow({.file = "AutoPlay.ini", .section = "MainSeries"})
{
    AddControl(m_Shadow, "SShadow");
    AddControl(m_SeriesList, "SeriesL");
    AddButton(m_UpBtn, "SUpBtn", [this] { SeriesUp(); });
    AddButton(m_DownBtn, "SDownBtn", [this] { SeriesDown(); });
    AddButton(m_OkBtn, "CloseSeriesBtn", [this] { Hide(); });
    On(WND_N_LIST_SELECT, m_SeriesList, [this](intptr_t nParam) { m_SeriesList.SetSelect(static_cast<int>(nParam)); });
}

void UiAutoSeries::Initialize()
{
    m_Blocker.Attach(*this);
}

void UiAutoSeries::OnSchemeLoaded(const KIniFile&)
{
    // Loading the scheme puts the default order back, so an order set earlier does not survive it.
    m_SeriesNo = {0, 1, 2, 3, 4};
    Rebuild(-1);
}

UiAutoSeries* UiAutoSeries::OpenWindow(int nLeft, int nTop, bool bHide)
{
    UiAutoSeries* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (bHide) {
        pSelf->Hide();
        return pSelf;
    }
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show(nLeft, nTop);
    return pSelf;
}

void UiAutoSeries::GetSeriesList(uint8_t* pList)
{
    if (m_pSelf && pList)
        std::copy(m_pSelf->m_SeriesNo.begin(), m_pSelf->m_SeriesNo.end(), pList);
}

void UiAutoSeries::SetSeriesList(const uint8_t* pList)
{
    if (!m_pSelf || !pList)
        return;
    // Keeps each number a valid index into g_SeriesList for Rebuild: {9, 0, 1, 2, 3} is stored as
    // {0, 0, 1, 2, 3}.
    for (int i = 0; i < 5; ++i)
        m_pSelf->m_SeriesNo[i] = pList[i] > 4 ? static_cast<uint8_t>(i) : pList[i];
    m_pSelf->Rebuild(-1);
}

void UiAutoSeries::Show(int nLeft, int nTop)
{
    // Dropped from its button, the editor would reach past the screen's top when the button sits high.
    const host::Size screen = Wnd_GetVisibleSize();
    // The floor of 0 matters when the window is larger than the screen: std::clamp needs an upper
    // bound that is not below the lower one.
    const int nMaxLeft = std::max(0, static_cast<int>(screen.width) - m_Width);
    const int nMaxTop = std::max(0, static_cast<int>(screen.height) - m_Height);
    SetPosition(std::clamp(nLeft, 0, nMaxLeft), std::clamp(nTop, 0, nMaxTop));
    KWndImage::Show();
    Wnd_SetExclusive(this);
    m_Blocker.Cover(*this, true);
}

void UiAutoSeries::Hide()
{
    Wnd_ReleaseExclusive(this);
    m_Blocker.Cover(*this, false);
    KWndImage::Hide();
}

void UiAutoSeries::PaintWindow()
{
    KWndImage::PaintWindow();
    if (IsVisible())
        m_Blocker.Cover(*this, true);
}

void UiAutoSeries::Rebuild(int nSelect)
{
    m_SeriesList.Clear();
    for (int i = 0; i < 5; ++i)
        m_SeriesList.AddOneMessage(fmt::format("{}.{}", i + 1, g_SeriesList[m_SeriesNo[i]]));
    if (nSelect >= 0)
        m_SeriesList.SetCurSel(nSelect);
}

void UiAutoSeries::SeriesUp()
{
    const int s = m_SeriesList.GetCurSel();
    // The swap needs a row above. With s = 2 the default order becomes {0, 2, 1, 3, 4}, and the
    // selection follows to row 1, so repeated clicks move the same series.
    if (s < 1 || s > 4)
        return;
    std::swap(m_SeriesNo[s], m_SeriesNo[s - 1]);
    Rebuild(s - 1);
}

void UiAutoSeries::SeriesDown()
{
    const int s = m_SeriesList.GetCurSel();
    if (s < 0 || s > 3)
        return;
    std::swap(m_SeriesNo[s], m_SeriesNo[s + 1]);
    Rebuild(s + 1);
}
