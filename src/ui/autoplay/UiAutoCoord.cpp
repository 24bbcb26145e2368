/*
 * Edits a copy of a route: OpenWindow stores the caller's points, Show turns them into the working
 * array and list rows, and the buttons change array and list together. Row i of the list stands
 * for point i of the array, and m_CoordCount says how many entries count. Close hands the working
 * array to the auto-play window and then destroys the editor.
 */
#include "ui/autoplay/UiAutoCoord.h"

#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/shell/UiSound.h"

using namespace autoplay;

UiAutoCoord::UiAutoCoord() : KGameWindow({.file = "AutoGetCoord.ini"})
{
    AddButton(m_CoordGetBtn, "CoordGetBtn", [this] { GetCoord(); });
    AddButton(m_CoordUpBtn, "CoordUpBtn", [this] { UpCoord(); });
    AddButton(m_CoordDownBtn, "CoordDownBtn", [this] { DownCoord(); });
    AddButton(m_CoordDelBtn, "CoordDelBtn", [this] { DelCoord(); });
    AddButton(m_CoordDelAllBtn, "CoordDelAllBtn", [this] { DeleteAll(); });
    AddControl(m_CoordList, "CoordList");
    AddButton(m_CoordCloseBtn, "CoordCloseBtn", [this] { Close(); });
    On(WND_N_LIST_SELECT, m_CoordList, [this](intptr_t nParam) { m_CoordList.SetSelect(static_cast<int>(nParam)); });
}

void UiAutoCoord::Initialize()
{
    m_Blocker.Attach(*this);
}

// Points past kMaxCoords are dropped, so a route of 20 keeps its first 15. m_Given is cleared
// first, which leaves the unused entries zero when the new route is shorter than the last one.
UiAutoCoord* UiAutoCoord::OpenWindow(int nLeft, int nTop, std::span<const VAuto_Coord> route)
{
    UiAutoCoord* pSelf = Create();
    if (!pSelf)
        return nullptr;
    const int nCount = std::clamp<int>(std::ssize(route), 0, kMaxCoords);
    pSelf->m_Given.fill({});
    std::copy_n(route.begin(), nCount, pSelf->m_Given.begin());
    pSelf->m_CoordCount = nCount;
    // The current index must stay below the count; a shorter or empty route sends it back to 0.
    if (pSelf->m_CurCoordSel >= nCount)
        pSelf->m_CurCoordSel = 0;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show(nLeft, nTop);
    return pSelf;
}

void UiAutoCoord::Show(int, int)
{
    // Every point given gets its row, whatever its x: the rows stand for the route's indexes.
    m_sCoordList = m_Given;
    m_CoordList.Clear();
    for (int i = 0; i < m_CoordCount; ++i)
        m_CoordList.AddOneMessage(CoordRow(m_sCoordList[i].nX, m_sCoordList[i].nY));
    KWndMovingImage::Show();
    Wnd_SetExclusive(this);
    m_Blocker.Cover(*this, true);
}

void UiAutoCoord::Hide()
{
    Wnd_ReleaseExclusive(this);
    m_Blocker.Cover(*this, false);
    KWndMovingImage::Hide();
}

void UiAutoCoord::PaintWindow()
{
    KWndMovingImage::PaintWindow();
    if (IsVisible())
        m_Blocker.Cover(*this, true);
}

void UiAutoCoord::Rebuild(int nSelect)
{
    m_CoordList.Clear();
    for (int i = 0; i < m_CoordCount; ++i) {
        if (m_sCoordList[i].nX > 0)
            m_CoordList.AddOneMessage(CoordRow(m_sCoordList[i].nX, m_sCoordList[i].nY));
    }
    // Clearing the list loses the selection, so callers that moved a point pass its new row; -1
    // selects nothing.
    if (nSelect >= 0)
        m_CoordList.SetCurSel(nSelect);
}

void UiAutoCoord::GetCoord()
{
    const tagPOINT point = OwnPosition();
    if (m_CoordCount < kMaxCoords) {
        m_sCoordList[m_CoordCount++] = {point.x, point.y};
        m_CoordList.AddOneMessage(CoordRow(point.x, point.y));
        return;
    }
    // When the route is full the oldest point gives way: all points move down one index and the
    // new one takes the last place. The count stays the same, but every row changes, hence the
    // rebuild.
    std::copy(m_sCoordList.begin() + 1, m_sCoordList.end(), m_sCoordList.begin());
    m_sCoordList.back() = {point.x, point.y};
    Rebuild(-1);
}

void UiAutoCoord::DelCoord()
{
    const int s = m_CoordList.GetCurSel();
    if (s < 0 || s >= m_CoordCount || s >= kMaxCoords)
        return;
    m_CoordList.RemoveAMessage(s);
    std::copy(m_sCoordList.begin() + s + 1, m_sCoordList.end(), m_sCoordList.begin() + s);
    m_sCoordList.back() = {};
    // Runs while m_CoordCount still holds the old count. With 4 points and the index at 3, the
    // last one, it becomes 2, so it remains inside the 3 points that are left.
    if (m_CurCoordSel > 0 && m_CurCoordSel == m_CoordCount - 1)
        --m_CurCoordSel;
    --m_CoordCount;
}

void UiAutoCoord::UpCoord()
{
    const int s = m_CoordList.GetCurSel();
    if (s < 1 || s >= m_CoordCount)
        return;
    std::swap(m_sCoordList[s], m_sCoordList[s - 1]);
    Rebuild(s - 1);
}

void UiAutoCoord::DownCoord()
{
    const int s = m_CoordList.GetCurSel();
    if (s < 0 || s > kMaxCoords - 2 || s + 1 >= m_CoordCount)
        return;
    std::swap(m_sCoordList[s], m_sCoordList[s + 1]);
    Rebuild(s + 1);
}

void UiAutoCoord::DeleteAll()
{
    m_CoordList.Clear();
    m_sCoordList.fill({});
    m_CoordCount = 0;
    m_CurCoordSel = 0;
}

void UiAutoCoord::Close()
{
    // UpdateCoorMove does nothing without the auto-play window, so that is opened first. Route()
    // is a view into this object's own array, which is why CloseWindow(true) comes last.
    if (!KUiAutoPlay::GetIfVisible())
        KUiAutoPlay::OpenWindow(false);
    // The route goes back also when the auto-play window was already shown: the edits are never lost.
    KUiAutoPlay::UpdateCoorMove(Route());
    CloseWindow(true);
}
