// Today's activities from the client's schedule "Settings\ActivityDaily.ini": those running or still to come, in
// the order of their times, and the description of the selected one. Nothing is asked of the server. Engine thread
// only.
//
// | section          | key                                  | meaning                         |
// |------------------|--------------------------------------|---------------------------------|
// | "Main"           | "Count"                              | activities (at most 1000 read)  |
// | "Activity_%d"    | "NameActivity", "StartTime",         | name, "hh:mm" times,            |
// | (1..Count)       | "EndTime", "Content", "IsSpecial"    | tagged description, 1 special   |
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <vector>

struct KActivityInfo {
    std::string szName, szStartTime, szEndTime, szContent;
    int nStartMin = 0;
    int nEndMin = 0;
    int nState = 0; ///< 0 running, 1 upcoming, 2 over.
    int nIsSpecial = 0;
};

class KUiActivityDaily : public KGameWindow<KUiActivityDaily, KWndImage> {
public:
    static constexpr std::string_view kScheduleFile = R"(Settings\ActivityDaily.ini)";
    /// A damaged "Count" must not make the window walk millions of missing sections.
    static constexpr int kMaxActivities = 1000;

    KUiActivityDaily();

    static KUiActivityDaily* OpenWindow();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }

    /// Reloads, classifies, sorts and lists the activities.
    void UpdateData() override;
    /// Shows one activity's description.
    void ClickMsg(int nIndex);
    /// "h:m" as minutes of the day; what can't be read counts as 0.
    static int TimeToMinutes(std::string_view text);
    /// States at `nNow` (minutes of the day), those over dropped, sorted.
    static void SortActivityList(std::vector<KActivityInfo>& activities, int nNow);

    const std::vector<KActivityInfo>& Activities() const { return m_vActivities; }

    KWndMessageListBox m_ActivityList, m_ContentList;
    KWndButton m_CloseBtn;

private:
    void LoadActivityData();

    std::vector<KActivityInfo> m_vActivities;
};
