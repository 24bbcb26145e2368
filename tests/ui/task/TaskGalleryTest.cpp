// The task guide on both tabs, the task notebook, the daily activities, the rules and the handbook, with the sample's
// texts, on every screen.
#include "base/text/Literals.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/NotifyIds.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/task/KTaskDataFile.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "ui/task/KUiTaskNote.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/task/UiTask.h"

#include <fmt/format.h>

namespace {

// Takes pictures of the task windows once for each screen. The checks are few: a window that
// should be open must exist before it is drawn.
class TaskGallery : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        // The notebook's records are kept in static storage and not in a window, so they are
        // cleared after entering the game and again in TearDown; otherwise the notebook's picture
        // could show records from elsewhere.
        KTaskDataFile::ClearAll();
        Beat(10);
    }
    void TearDown() override
    {
        UiTask::CloseWindow(true);
        KUiTaskNote::CloseWindow(true);
        KUiActivityDaily::CloseWindow();
        KUiRules::CloseWindow();
        UiCamNangHK::CloseWindow(true);
        KTaskDataFile::ClearAll();
        Beat(2);
        UiFixture::TearDown();
    }

    // Delivers one task entry as the core would. The entry is a local, so its address is good only
    // during the call.
    static void Send(uint8_t nTab, uint8_t nCell, uint16_t nId, bool bDone, std::string_view text)
    {
        VTaskGuide entry{.nTabNum = nTab,
                         .nTaskCell = nCell,
                         .nTaskID = nId,
                         .bDone = bDone,
                         .nContentLen = static_cast<int32_t>(text.size()),
                         .nMoveType = 1};
        // Copies no more than the field holds and writes no terminator; nContentLen is what tells
        // where the text ends.
        text.copy(entry.szContent, sizeof entry.szContent);
        ::CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, reinterpret_cast<uintptr_t>(&entry), ITEM_DATA_TASK_GUIDE);
    }
};
GALLERY_ON_SCREENS(TaskGallery);

TEST_P(TaskGallery, TheGuideOnBothTabs)
{
    Send(1, 1, 10, false, "Tìm Lão Bộc ở Ba Lăng Huyện"_tcvn);
    Send(1, 1, 11, true, "Nói chuyện với trưởng thôn"_tcvn);
    Send(2, 2, 20, false, "Dã Tẩu: giết ba con sói trong rừng rồi về gặp người giao việc ở Lâm An"_tcvn);
    UiTask* pGuide = UiTask::OpenWindow(true);
    ASSERT_NE(pGuide, nullptr);
    Beat(2);
    ShootWindow(Named("task_guide_gold"), pGuide);
    pGuide->Show();
    pGuide->ActivePage(1, true);
    // Cells count from 1 in an entry and from 0 in the arrays, so ChildBtn[1] opens cell 2, where
    // the entry of tab 2 was sent. ActivePage(1) likewise is the second tab.
    Tap(pGuide->m_TabTask.ChildBtn[1]);
    Beat(2);
    ShootWindow(Named("task_guide_task"), pGuide);
}

TEST_P(TaskGallery, TheNotebookTheActivitiesTheRulesAndTheHandbook)
{
    KUiTaskNote* pNote = KUiTaskNote::OpenWindow();
    // A bulletin travels as bare text, with its length in the notification's last parameter. The
    // string is not const because its data is handed over as a plain address.
    std::string bulletin = "Lâm An mở chợ phiên vào tối thứ bảy"_tcvn;
    ::CoreDataChanged(GDCNI_MISSION_RECORD, reinterpret_cast<uintptr_t>(bulletin.data()),
                      static_cast<int>(bulletin.size()));
    ShootWindow(Named("task_notebook"), pNote);
    KUiTaskNote::CloseWindow(false);
    // Each activity's and each topic's text, which the lists show one at a time.
    KUiActivityDaily* pActivities = KUiActivityDaily::OpenWindow();
    ShootWindow(Named("activity_daily"), pActivities);
    // Starts at 1, as opening already shows the first activity and the picture above has it. A
    // list of one entry takes no further picture.
    for (int i = 1; i < pActivities->m_ActivityList.GetMsgCount(); ++i) {
        pActivities->Show();
        pActivities->ClickMsg(i);
        ShootWindow(Named(fmt::format("activity_daily_{}", i)), pActivities);
    }
    KUiActivityDaily::CloseWindow();
    ShootWindow(Named("rules"), KUiRules::OpenWindow());
    KUiRules::CloseWindow();
    ::CoreDataChanged(GNID_OPENCAMNANG_GUI);
    // The handbook is opened by the core's notification and not by the test, so the window has to
    // be looked up and may be null.
    UiCamNangHK* pHandbook = UiCamNangHK::GetIfVisible();
    ASSERT_NE(pHandbook, nullptr);
    ShootWindow(Named("handbook"), pHandbook);
    // Topic 0 is on the picture above, so the loop goes on from the second one.
    for (int i = 1; i < pHandbook->m_IndexList.GetMsgCount(); ++i) {
        pHandbook->Show();
        pHandbook->UpdateData(i);
        ShootWindow(Named(fmt::format("handbook_{}", i)), pHandbook);
    }
}

} // namespace
