/*
 * Keeps the player's tasks by tab and cell, and turns a tap on a task line into a way-guide
 * request to the core. An entry enters through UiTask::UpdateTask, goes to a tab by nTabNum and to
 * a cell by nTaskCell, and is there added, moved between the finished and unfinished lists, or
 * erased. The cell's message box is then rebuilt from both lists, each line carrying its task id.
 * A tap reads that id back, finds the stored task and sends its route, with one pause shared by
 * both tabs.
 */
#include "ui/task/UiTask.h"

#include "base/text/Format.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

/// The earliest time of the next way-guide request, shared by both tabs: one request per 250 ms.
uint32_t dwWGCurTime = 0;
constexpr uint32_t kWayGuidePause = 250;
/// The longest text an entry can carry.
constexpr int kMaxContent = sizeof(VTaskGuide::szContent);

// Takes the list by reference, const or not, so the iterator returned belongs to the caller's list
// and can be used to erase or splice.
template <class List>
auto FindIn(List& list, uint16_t nTaskID)
{
    return std::ranges::find_if(list, [nTaskID](const VTaskOneMsg& task) { return task.nTaskID == nTaskID; });
}

VTaskOneMsg TaskOf(const VTaskGuide& entry)
{
    // UpdateTask calls this only for a length of at least 1, so the cast to size_t never meets a
    // negative number. Longer lengths are cut to the size of szContent.
    VTaskOneMsg task{.nTaskID = entry.nTaskID,
                     .bDone = entry.bDone != 0,
                     .szContent =
                         std::string(entry.szContent, static_cast<size_t>(std::min(entry.nContentLen, kMaxContent))),
                     .nMoveType = entry.nMoveType};
    std::ranges::copy(entry.nMap, task.nMap.begin());
    std::ranges::copy(entry.nMapX, task.nMapX.begin());
    std::ranges::copy(entry.nMapY, task.nMapY.begin());
    return task;
}

} // namespace

template <int N>
TaskTab<N>::TaskTab(std::string_view imageSection) : m_ImageSection(imageSection)
{
    for (int n = 0; n < N; ++n) {
        AddButton(ChildBtn[n], fmt::format("ChildBtn_{}", n), [this, n] { SelectCell(n); });
        // All lists of the tab use the same section, so just one may be visible at a time:
        // OnSchemeLoaded hides all but the first, and SelectCell switches them.
        AddControl(MsgBox[n], "TaskList");
        On(WND_N_LIST_SELECT, MsgBox[n], [this, n](intptr_t nLine) {
            if (nLine >= 0)
                ClickMsg(n, static_cast<int>(nLine));
        });
    }
    AddControl(ItemImage, "ItemImage");
    AddControl(SelectImage, "SelectImage");
}

template <int N>
void TaskTab<N>::OnSchemeLoaded(const KIniFile& ini)
{
    for (int n = 0; n < N; ++n) {
        m_CellImage[n] = ini.GetString(m_ImageSection, fmt::format("Img_{}", n), "", 100);
        if (!m_CellImage[n].empty())
            ChildBtn[n].SetImage(m_CellImage[n]);
        ChildBtn[n].SetToolTipInfo(ini.GetString(m_ImageSection, fmt::format("Tip_{}", n), "", 100));
        if (n > 0)
            MsgBox[n].Hide();
    }
    const tagPOINT place = ChildBtn[0].GetPosition();
    SelectImage.SetPosition(place.x, place.y);
    if (!m_CellImage[0].empty())
        ItemImage.SetImage(m_CellImage[0]);
}

template <int N>
void TaskTab<N>::SelectCell(int nCell)
{
    const tagPOINT place = ChildBtn[nCell].GetPosition();
    SelectImage.SetPosition(place.x, place.y);
    if (!m_CellImage[nCell].empty())
        ItemImage.SetImage(m_CellImage[nCell]);
    for (int n = 0; n < N; ++n)
        n == nCell ? MsgBox[n].Show() : MsgBox[n].Hide();
}

template <int N>
void TaskTab<N>::UpdateTask(const VTaskGuide& entry)
{
    // Cells count from 1 in the entry and from 0 here: cell 1 becomes 0, while cell 0 becomes -1
    // and is refused.
    const int nCell = entry.nTaskCell - 1;
    if (nCell < 0 || nCell >= N)
        return;
    auto& done = m_DoneMsgData[nCell];
    auto& undone = m_UnDoneMsgData[nCell];
    // An entry without text is an order to remove the task, whichever list holds it.
    const bool bRemove = entry.nContentLen < 1;
    if (const auto found = FindIn(done, entry.nTaskID); found != done.end()) {
        if (bRemove)
            done.erase(found);
        else if (entry.bDone)
            return;
        else {
            found->bDone = false;
            // Splicing moves the node itself, so text and route are kept without a copy. The task
            // lands at the end of the other list.
            undone.splice(undone.end(), done, found);
        }
    } else if (const auto open = FindIn(undone, entry.nTaskID); open != undone.end()) {
        if (bRemove)
            undone.erase(open);
        else if (!entry.bDone)
            return;
        else {
            open->bDone = true;
            done.splice(done.end(), undone, open);
        }
    } else {
        if (bRemove)
            return;
        (entry.bDone ? done : undone).push_back(TaskOf(entry));
    }
    // Reached only when a list has changed, since the cases without a change return earlier.
    UpdateData(nCell);
}

template <int N>
void TaskTab<N>::UpdateData(int nMsgBox)
{
    if (nMsgBox < 0 || nMsgBox >= N)
        return;
    KWndMessageListBox& list = MsgBox[nMsgBox];
    list.Clear();
    for (const auto* pTasks : {&m_DoneMsgData[nMsgBox], &m_UnDoneMsgData[nMsgBox]}) {
        for (const VTaskOneMsg& task : *pTasks)
            list.AddOneMessage(task.szContent, {.nPos = task.nTaskID});
    }
}

template <int N>
const VTaskOneMsg* TaskTab<N>::Find(int nCell, uint16_t nTaskID) const
{
    // UpdateTask keeps an id in at most one of the two lists, so the search order does not affect
    // the result.
    for (const auto* pTasks : {&m_DoneMsgData[nCell], &m_UnDoneMsgData[nCell]}) {
        if (const auto found = FindIn(*pTasks, nTaskID); found != pTasks->end())
            return &*found;
    }
    return nullptr;
}

template <int N>
void TaskTab<N>::ClickMsg(int nBox, int nIndex)
{
    if (nBox < 0 || nBox >= N)
        return;
    // The line number is not an index into the stored lists, so the task is looked up by the id
    // that UpdateData attached. A negative id means no task.
    const int nTaskID = MsgBox[nBox].GetMsgPosParam(nIndex);
    const VTaskOneMsg* pTask = nTaskID >= 0 ? Find(nBox, static_cast<uint16_t>(nTaskID)) : nullptr;
    if (!pTask)
        return;
    const uint32_t dwNow = IR_GetCurrentTime();
    // After a request at time 1000 the limit is 1250: a tap at 1250 is dropped and one at 1251
    // passes. Taps refused here do not extend the pause.
    if (dwNow <= dwWGCurTime || !g_pCoreShell || pTask->nMoveType < 1)
        return;
    dwWGCurTime = dwNow + kWayGuidePause;
    VSimpleTaskGuide guide{.nMoveType = pTask->nMoveType};
    // Other move types send all MAX_GUIDE_POINTS points. For type 1, maps 5, 7, 0 give two points,
    // and a route with no 0 gives the full number.
    int nPoints = MAX_GUIDE_POINTS;
    // Move type 1 names its points up to the first empty map.
    if (pTask->nMoveType == 1)
        nPoints = static_cast<int>(std::ranges::find(pTask->nMap, 0) - pTask->nMap.begin());
    guide.nPosNum = nPoints;
    for (int n = 0; n < nPoints; ++n) {
        guide.nMap[n] = pTask->nMap[n];
        guide.nMapX[n] = pTask->nMapX[n];
        guide.nMapY[n] = pTask->nMapY[n];
    }
    g_pCoreShell->OperationRequest(GOI_WAYGUIDE, ParamOf(guide), 0);
}

// The member templates are defined in this file, so each cell count in use must be instantiated
// here. A tab of another size needs its own line, or it will not link.
template class TaskTab<4>;
template class TaskTab<7>;

TabEvent::TabEvent()
{
    On(WND_N_BUTTON_CLICK, [](uintptr_t, intptr_t, int) {});
}

UiTask::UiTask() : KGameWindow({.file = kSchemeFile})
{
    AddButton(m_Close, "BtnClose", [] { CloseWindow(false); });
    AddControl(BtnGut, "BtnGut");
    AddControl(BtnTask, "BtnTask");
    AddControl(BtnEvent, "BtnEvent");
}

void UiTask::OnSchemeLoaded(const KIniFile& ini)
{
    for (KWndPage* pTab : std::initializer_list<KWndPage*>{&m_TabGold, &m_TabTask, &m_TabEvent})
        pTab->Init(ini, "MainPage");
}

void UiTask::Initialize()
{
    // The order sets the page numbers: the gold tab is page 0, which is activated below.
    AddPage(&m_TabGold, &BtnGut);
    AddPage(&m_TabTask, &BtnTask);
    AddPage(&m_TabEvent, &BtnEvent);
    // Raised after the pages are added, so that they do not cover it.
    m_Close.BringToTop();
    ActivePage(0, true);
}

UiTask* UiTask::OpenWindow(bool bShow)
{
    UiTask* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (!bShow) {
        pSelf->Hide();
        return pSelf;
    }
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void UiTask::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void UiTask::UpdateTask(const VTaskGuide* pEntry)
{
    // OpenWindow is called only when there is no window yet, because OpenWindow(false) would hide
    // a guide that the player is looking at.
    UiTask* pSelf = m_pSelf ? m_pSelf : OpenWindow(false);
    if (pSelf)
        pSelf->PriUpdateTask(pEntry);
}

void UiTask::PriUpdateTask(const VTaskGuide* pEntry)
{
    if (!pEntry)
        return;
    // Entries with any other tab number are dropped.
    if (pEntry->nTabNum == 2)
        m_TabTask.UpdateTask(*pEntry);
    else if (pEntry->nTabNum == 1)
        m_TabGold.UpdateTask(*pEntry);
}

void UiTask_Toggle()
{
    if (UiTask::GetIfVisible())
        UiTask::CloseWindow(false);
    else
        UiTask::OpenWindow(true);
}
