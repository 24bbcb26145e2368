/*
 * Holds one map's route and fixed point, and answers where the fight should aim. Route, point and
 * m_nMoveMapId belong together: opening the coordinate editor or taking the player's position on
 * another map first drops the old route through AdoptMap. m_CurCoordSel is the cursor along the
 * route; NextCoordSelect moves it, and GetCurCoordX and GetCurCoordY read the point under it, or 0
 * on a foreign map. Loading, saving and syncing carry this same state.
 */
#include "ui/autoplay/UiMove.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoCoord.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

// The index sent within this group is the number of the settings key, so M7 goes out as 7. The
// route points have two groups of their own.
constexpr int kSyncGroup = 3;
constexpr int kFollowMenu = 1;
constexpr int kDefaultRange = 200;
constexpr int kRangeMin = 100;
constexpr int kRangeMax = 500;

// Bounds the range on its way to the file and to the sync; the edit box keeps what was typed. 50
// goes out as 100, 900 as 500.
int SavedRange(int nRange)
{
    return std::clamp(nRange, kRangeMin, kRangeMax);
}

} // namespace

UiMove::UiMove()
{
    LoadAutoTables();
    AddControl(m_FollowChecker, "FollowChecker");
    AddControl(m_FollowEdit, "FollowEdit");
    AddButton(m_FollowPopupBtn, "FollowPopupBtn", [this] {
        PopUp_Follow();
        ShowFollowNote();
    });
    AddControl(m_FollowRange, "FollowRange");
    AddControl(m_AroundChecker, "AroundCK");
    AddControl(m_AroundEdit, "AroundEdit");
    AddButton(m_AroundGetBtn, "AroundGetBtn", [this] { GetAroundCoord(); });
    AddButton(m_MoveChecker, "MoveChecker", [] { Step(AUTO_CANCEL_WAY); });
    AddControl(m_MoveMapText, "MoveMapText");
    AddControl(m_CoordShadow, "CoordShadow");
    AddControl(m_CoordList, "CoordL");
    AddButton(m_CoordGetBtn, "CoordGetBtn", [this] { OpenCoordEditor(); });
    AddButton(m_CoordUpBtn, "CoordUpBtn", [this] { UpCoord(); });
    AddButton(m_CoordDownBtn, "CoordDownBtn", [this] { DownCoord(); });
    AddButton(m_CoordDelBtn, "CoordDelBtn", [this] { DelCoord(); });
    AddButton(m_CoordDelAllBtn, "CoordDelAllBtn", [this] { DeleteAll(); });
    AddControl(m_UpHorseMoveBtn, "UpHorseMoveBtn");
    AddControl(m_SurroundNpcBtn, "SurroundNpcBtn");
    On(WND_N_LIST_SELECT, m_CoordList, [this](intptr_t nParam) { m_CoordList.SetSelect(static_cast<int>(nParam)); });
    // The names come from m_FollowNpc as PopUp_Follow last filled it, so the row number is the
    // array index and has to be checked against its size.
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        if (const int nItem = MenuItem(nParam, kFollowMenu); nItem >= 0 && nItem < AUTO_NEAR_PLAYERS)
            SetFollowName(FieldText(m_FollowNpc[nItem].szName));
    });
}

void UiMove::OnSchemeLoaded(const KIniFile& ini)
{
    LoadAutoTables();
    m_FollowShadow.Init(ini, "FollowShadow");
    m_FollowEdit.SetText({});
}

// Cuts bytes, not characters; a shorter name passes whole, since substr stops at the end of the
// text.
std::string_view UiMove::GetFollowName() const
{
    constexpr size_t kNameBytes = 31;
    return std::string_view(m_FollowEdit.GetText()).substr(0, kNameBytes);
}

// The edit shows what SetField left in the field, so the player sees the name exactly as it will
// be saved and synced.
void UiMove::SetFollowName(std::string_view name)
{
    SetField(m_szFollowName, name);
    m_FollowEdit.SetText(FieldText(m_szFollowName));
}

bool UiMove::OnMoveMap() const
{
    return CurrentMap() == m_nMoveMapId;
}

void UiMove::ShowFollowNote() const
{
    const int nIndex = FindChannel(KUiMsgCentrePad::ch_GM);
    if (nIndex < 0)
        return;
    const std::string_view note = AutoStr("FollowNote");
    KUiMsgCentrePad::NewChannelMessageArrival(KUiMsgCentrePad::GetChannelID(nIndex), AutoStr("FollowTitle"),
                                              note.data(), static_cast<unsigned short>(note.size()), 0);
}

// The core writes the players into m_FollowNpc and returns their number, which is clamped because
// it bounds the loop below. The menu texts are views into that member, not copies.
void UiMove::PopUp_Follow()
{
    constexpr int kRight = 115;
    if (PlayersHidden())
        return;
    const int nCount =
        std::clamp(static_cast<int>(StepWith(AUTO_LIST_NEAR_PLAYERS, m_FollowNpc.data())), 0, AUTO_NEAR_PLAYERS);
    if (nCount == 0)
        return;
    std::vector<std::string_view> names;
    for (int i = 0; i < nCount; ++i)
        names.push_back(FieldText(m_FollowNpc[i].szName));
    PopupTexts(names, this, kFollowMenu, MenuX(m_FollowShadow, kRight), MenuY(m_FollowShadow));
}

// The old entries stay in m_sCoordList; the count of 0 is what keeps them out of the list and away
// from the cursor. The fixed point is left to the caller: GetCoord clears it, GetAroundCoord
// overwrites it.
void UiMove::AdoptMap(int nMapId)
{
    m_CoordList.Clear();
    m_CoordCount = 0;
    m_CurCoordSel = 0;
    m_nMoveMapId = nMapId;
    m_MoveMapText.SetText(MapName(nMapId));
}

// On the map the page already belongs to, nothing changes, so the editor opens with the present
// route; elsewhere it starts empty.
void UiMove::GetCoord()
{
    const int nMap = CurrentMap();
    if (nMap == m_nMoveMapId)
        return;
    AdoptMap(nMap);
    m_nAroundX = m_nAroundY = 0;
    m_AroundEdit.SetText({});
}

void UiMove::OpenCoordEditor()
{
    constexpr int kEditorLeft = 800;
    constexpr int kEditorTop = 100;
    GetCoord();
    if (!KUiAutoPlay::GetIfVisible())
        return;
    UiAutoSeries::CloseWindow(false);
    UiAutoDTask::CloseWindow(false);
    KUiAutoPlay::GetIfVisible()->Hide();
    // Only the first m_CoordCount entries are the route. first() needs a count within the array,
    // which is why loading bounds it to 15.
    UiAutoCoord::OpenWindow(kEditorLeft, kEditorTop, std::span(m_sCoordList).first(m_CoordCount));
}

void UiMove::DeleteAll()
{
    m_CoordList.Clear();
    m_sCoordList.fill({});
    m_CoordCount = 0;
    m_CurCoordSel = 0;
    // The fixed point shares the map id with the route, so the map is let go only when no such
    // point is set. Otherwise OnMoveMap would fail and the point could no longer be aimed at.
    if (m_nAroundX == 0) {
        m_nMoveMapId = 0;
        m_MoveMapText.SetText(AutoStr("MapName"));
    }
}

void UiMove::RebuildList()
{
    m_CoordList.Clear();
    for (int i = 0; i < m_CoordCount; ++i) {
        if (m_sCoordList[i].nX > 0)
            m_CoordList.AddOneMessage(CoordRow(m_sCoordList[i].nX, m_sCoordList[i].nY));
    }
}

// Later points move down one place: deleting row 1 of A, B, C leaves A, C. The last slot has
// nothing behind it, so it is emptied instead.
void UiMove::DelCoord()
{
    const int s = m_CoordList.GetCurSel();
    if (s < 0 || s >= kMaxCoords || s >= m_CoordCount)
        return;
    m_CoordList.RemoveAMessage(s);
    if (s == kMaxCoords - 1)
        m_sCoordList[s] = {};
    else
        std::copy(m_sCoordList.begin() + s + 1, m_sCoordList.end(), m_sCoordList.begin() + s);
    // Tested before the count drops: with 3 points and the cursor on 2, 3 == 2 + 1 moves it to 1,
    // the last of the two that remain.
    if (m_CurCoordSel > 0 && m_CoordCount == m_CurCoordSel + 1)
        --m_CurCoordSel;
    --m_CoordCount;
}

// The selection follows the moved point, so repeated clicks carry the same one upwards. The route
// cursor keeps its index and does not follow.
void UiMove::UpCoord()
{
    const int s = m_CoordList.GetCurSel();
    if (s < 1 || s >= m_CoordCount)
        return;
    std::swap(m_sCoordList[s], m_sCoordList[s - 1]);
    RebuildList();
    m_CoordList.SetCurSel(s - 1);
}

void UiMove::DownCoord()
{
    const int s = m_CoordList.GetCurSel();
    // The last point has no neighbour to swap with: with 4 points, row 3 stops here because 3 + 1
    // >= 4.
    if (s < 0 || s > kMaxCoords - 2 || s + 1 >= m_CoordCount)
        return;
    std::swap(m_sCoordList[s], m_sCoordList[s + 1]);
    RebuildList();
    m_CoordList.SetCurSel(s + 1);
}

void UiMove::ShowAround()
{
    m_AroundEdit.SetText(CoordRow(m_nAroundX, m_nAroundY));
}

void UiMove::GetAroundCoord()
{
    const tagPOINT point = OwnPosition();
    // The map is adopted before the point is stored, since a route of another map cannot stay
    // beside it. On the same map the route is kept.
    if (const int nMap = CurrentMap(); nMap != m_nMoveMapId)
        AdoptMap(nMap);
    m_nAroundX = point.x;
    m_nAroundY = point.y;
    ShowAround();
}

// The points must not be a view of m_sCoordList itself, which is emptied before they are copied.
// The map id is not touched, so it must already be that of the points.
void UiMove::LoadCoordList(std::span<const VAuto_Coord> points)
{
    const int nCount = std::min<int>(std::ssize(points), kMaxCoords);
    m_sCoordList.fill({});
    m_CoordCount = static_cast<int16_t>(nCount);
    m_CoordList.Clear();
    for (int i = 0; i < nCount; ++i) {
        m_sCoordList[i] = points[i];
        m_CoordList.AddOneMessage(CoordRow(points[i].nX, points[i].nY));
    }
    if (m_CurCoordSel >= m_CoordCount)
        m_CurCoordSel = 0;
}

// An x of 0 stands for no target, so asking for x alone is enough.
bool UiMove::IsTargetActive() const
{
    return GetCurCoordX() != 0;
}

// A checked route with points goes before the fixed point. A checked route without points falls
// through to the fixed point, if that is checked and set.
int UiMove::GetCurCoordX() const
{
    if (!OnMoveMap())
        return 0;
    if (m_CoordCount > 0 && m_MoveChecker.IsButtonChecked())
        return m_sCoordList[std::clamp<int>(m_CurCoordSel, 0, kMaxCoords - 1)].nX;
    return m_nAroundX > 0 && m_AroundChecker.IsButtonChecked() ? m_nAroundX : 0;
}

// Repeats the conditions of GetCurCoordX, down to testing m_nAroundX and not the y, so that both
// halves come from the same point. Change the two together.
int UiMove::GetCurCoordY() const
{
    if (!OnMoveMap())
        return 0;
    if (m_CoordCount > 0 && m_MoveChecker.IsButtonChecked())
        return m_sCoordList[std::clamp<int>(m_CurCoordSel, 0, kMaxCoords - 1)].nY;
    return m_nAroundX > 0 && m_AroundChecker.IsButtonChecked() ? m_nAroundY : 0;
}

void UiMove::NextCoordSelect()
{
    if (m_CoordCount <= 0)
        return;
    // Wraps at the end: with 3 points the cursor runs 0, 1, 2, 0.
    m_CurCoordSel = static_cast<int16_t>(m_CurCoordSel + 1 >= m_CoordCount ? 0 : m_CurCoordSel + 1);
}

// ---- Settings

void UiMove::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    for (int n = 0; n < kMaxCoords; ++n) {
        m_sCoordList[n].nX = pFile->GetInteger(kSection, fmt::format("M0_{}", n));
        m_sCoordList[n].nY = pFile->GetInteger(kSection, fmt::format("M1_{}", n));
    }
    m_nMoveMapId = pFile->GetInteger(kSection, "M12");
    // A hostile count would run past the route.
    m_CoordCount = static_cast<int16_t>(std::clamp(pFile->GetInteger(kSection, "M2"), 0, kMaxCoords));
    SetFollowName(pFile->GetString(kSection, "M3", {}, m_szFollowName.size()));
    LoadCheck(m_FollowChecker, *pFile, "M4", 0);
    LoadCheck(m_MoveChecker, *pFile, "M5", 0);
    LoadCheck(m_AroundChecker, *pFile, "M6", 0);
    m_nAroundX = pFile->GetInteger(kSection, "M7");
    m_nAroundY = pFile->GetInteger(kSection, "M8");
    LoadCheck(m_UpHorseMoveBtn, *pFile, "M9", 0);
    LoadCheck(m_SurroundNpcBtn, *pFile, "M10", 0);
    m_FollowRange.SetIntText(pFile->GetInteger(kSection, "M11", kDefaultRange));

    m_CoordList.Clear();
    m_AroundEdit.SetText({});
    // Without a map the points mean nothing, so the count and fixed point just read are dropped.
    if (m_nMoveMapId < 1) {
        m_CoordCount = 0;
        m_nAroundX = m_nAroundY = 0;
        return;
    }
    for (int i = 0; i < m_CoordCount; ++i)
        m_CoordList.AddOneMessage(CoordRow(m_sCoordList[i].nX, m_sCoordList[i].nY));
    m_MoveMapText.SetText(MapName(m_nMoveMapId));
    if (m_nAroundX != 0)
        ShowAround();
    // The cursor outlives a reload while it still fits: on 5 with a new count of 3 it restarts at
    // 0.
    if (m_CurCoordSel >= m_CoordCount)
        m_CurCoordSel = 0;
}

void UiMove::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    // All 15 slots are written whatever the count, so no key keeps a value from an earlier save.
    for (int n = 0; n < kMaxCoords; ++n) {
        pFile->WriteInteger(kSection, fmt::format("M0_{}", n), m_sCoordList[n].nX);
        pFile->WriteInteger(kSection, fmt::format("M1_{}", n), m_sCoordList[n].nY);
    }
    pFile->WriteInteger(kSection, "M2", m_CoordCount);
    SaveCheck(m_FollowChecker, *pFile, "M4");
    pFile->WriteString(kSection, "M3", FieldText(m_szFollowName));
    SaveCheck(m_MoveChecker, *pFile, "M5");
    SaveCheck(m_AroundChecker, *pFile, "M6");
    pFile->WriteInteger(kSection, "M7", m_nAroundX);
    pFile->WriteInteger(kSection, "M8", m_nAroundY);
    SaveCheck(m_UpHorseMoveBtn, *pFile, "M9");
    SaveCheck(m_SurroundNpcBtn, *pFile, "M10");
    pFile->WriteInteger(kSection, "M11", SavedRange(m_FollowRange.GetIntNumber()));
    pFile->WriteInteger(kSection, "M12", m_nMoveMapId);
}

void UiMove::SyncSetting() const
{
    for (int n = 0; n < kMaxCoords; ++n) {
        Sync(12, n, m_sCoordList[n].nX);
        Sync(13, n, m_sCoordList[n].nY);
    }
    Sync(kSyncGroup, 2, m_CoordCount);
    Sync(kSyncGroup, 4, Checked(m_FollowChecker));
    // Sync is given a number, so the name goes out as its g_FileName2Id id.
    Sync(kSyncGroup, 3, g_FileName2Id(FieldText(m_szFollowName)));
    Sync(kSyncGroup, 5, Checked(m_MoveChecker));
    Sync(kSyncGroup, 6, Checked(m_AroundChecker));
    Sync(kSyncGroup, 7, m_nAroundX);
    Sync(kSyncGroup, 8, m_nAroundY);
    Sync(kSyncGroup, 9, Checked(m_UpHorseMoveBtn));
    Sync(kSyncGroup, 10, Checked(m_SurroundNpcBtn));
    Sync(kSyncGroup, 11, SavedRange(m_FollowRange.GetIntNumber()));
    Sync(kSyncGroup, 12, m_nMoveMapId);
}

// Resets the page only; the file and the sync get these values when SaveSetting and SyncSetting
// next run.
void UiMove::ResetDefaultSettings()
{
    for (KWndButton* pBox : {&m_FollowChecker, &m_AroundChecker, &m_MoveChecker, &m_UpHorseMoveBtn, &m_SurroundNpcBtn})
        pBox->CheckButton(false);
    SetFollowName({});
    m_FollowRange.SetIntText(kDefaultRange);
    m_AroundEdit.SetText({});
    m_nMoveMapId = 0;
    m_CoordCount = m_CurCoordSel = 0;
    m_nAroundX = m_nAroundY = 0;
    m_sCoordList.fill({});
    m_CoordList.Clear();
    m_MoveMapText.SetText(AutoStr("MapName"));
}
