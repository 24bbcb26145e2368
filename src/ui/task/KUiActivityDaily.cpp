/*
 * Builds the day's list from the schedule file and the local clock. UpdateData loads the entries,
 * lets SortActivityList drop those that are over and order the rest, then adds one row for each.
 * Row n therefore belongs to m_vActivities[n], and ClickMsg uses the row number as the index to
 * fetch the description. States are worked out during UpdateData, so an open window keeps them
 * until it is called again.
 */
#include "ui/task/KUiActivityDaily.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Text.h"
#include "host/app/Clock.h"
#include "widgets/window/WndColor.h"
#include "widgets/window/WndMessage.h"

#include <charconv>

namespace {

constexpr std::string_view kRunningColor = "255,255,0";
constexpr std::string_view kSpecialColor = "255,128,0";
constexpr std::string_view kUpcomingColor = "255,255,255";

int ReadNumber(std::string_view text)
{
    // from_chars skips no leading blanks; without this " 30" would read as 0.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int nValue = 0;
    // On failure or overflow nValue stays 0; text after the digits is ignored, so "30 min" gives
    // 30.
    std::from_chars(text.data(), text.data() + text.size(), nValue);
    return nValue;
}

} // namespace

KUiActivityDaily::KUiActivityDaily() : KGameWindow({.file = "UiActivityDaily.ini"})
{
    AddControl(m_ActivityList, "ActivityList");
    AddControl(m_ContentList, "ContentList");
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(); });
    m_ActivityList.m_BgLine = true;
    On(WND_N_LIST_SELECT, m_ActivityList, [this](intptr_t nRow) {
        if (nRow >= 0)
            ClickMsg(static_cast<int>(nRow));
    });
}

KUiActivityDaily* KUiActivityDaily::OpenWindow()
{
    KUiActivityDaily* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->UpdateData();
    if (!pSelf->m_vActivities.empty())
        pSelf->ClickMsg(0);
    pSelf->Show();
    pSelf->BringToTop();
    return pSelf;
}

int KUiActivityDaily::TimeToMinutes(std::string_view text)
{
    // Without a colon the whole text is the hours: "19:30" gives 1170, "20" gives 1200. Values are
    // not limited to a day, so an end of "24:00" becomes 1440 and lasts until midnight.
    const size_t colon = text.find(':');
    const int nHours = ReadNumber(text.substr(0, colon));
    const int nMinutes = colon == std::string_view::npos ? 0 : ReadNumber(text.substr(colon + 1));
    return nHours * 60 + nMinutes;
}

void KUiActivityDaily::LoadActivityData()
{
    m_vActivities.clear();
    const auto pIni = g_OpenIniFile(kScheduleFile);
    if (!pIni)
        return;
    // The cap is on section numbers, not on entries found; a gap in the numbering is skipped
    // below.
    const int nCount = std::min(pIni->GetInteger("Main", "Count", 0), kMaxActivities);
    for (int n = 1; n <= nCount; ++n) {
        const std::string section = fmt::format("Activity_{}", n);
        if (!pIni->IsSectionExist(section))
            continue;
        KActivityInfo info{.szName = pIni->GetString(section, "NameActivity", "", 128),
                           .szStartTime = pIni->GetString(section, "StartTime", "", 16),
                           .szEndTime = pIni->GetString(section, "EndTime", "", 16),
                           .szContent = pIni->GetString(section, "Content", "", 2048),
                           .nIsSpecial = pIni->GetInteger(section, "IsSpecial", 0)};
        info.nStartMin = TimeToMinutes(info.szStartTime);
        info.nEndMin = TimeToMinutes(info.szEndTime);
        m_vActivities.push_back(std::move(info));
    }
}

void KUiActivityDaily::SortActivityList(std::vector<KActivityInfo>& activities, int nNow)
{
    // The start belongs to the activity, the end does not: from 600 to 660 it runs at 600 and is
    // over at 660.
    for (KActivityInfo& info : activities)
        info.nState = nNow < info.nStartMin ? 1 : nNow < info.nEndMin ? 0 : 2;
    std::erase_if(activities, [](const KActivityInfo& info) { return info.nState == 2; });
    // Running ones first, then by start, end and name; full ties keep the schedule's order.
    std::ranges::stable_sort(activities, [](const KActivityInfo& a, const KActivityInfo& b) {
        return std::tie(a.nState, a.nStartMin, a.nEndMin, a.szName) <
               std::tie(b.nState, b.nStartMin, b.nEndMin, b.szName);
    });
}

void KUiActivityDaily::UpdateData()
{
    LoadActivityData();
    const std::tm now = host::LocalTime();
    SortActivityList(m_vActivities, now.tm_hour * 60 + now.tm_min);
    m_ActivityList.Clear();
    for (const KActivityInfo& info : m_vActivities) {
        // Running is tested first, so a special activity has its own colour only while upcoming.
        const std::string_view color = info.nState == 0       ? kRunningColor
                                       : info.nIsSpecial == 1 ? kSpecialColor
                                                              : kUpcomingColor;
        m_ActivityList.m_MsgColor = ::GetColor(color);
        m_ActivityList.AddOneMessage(fmt::format("{}-{}   {}", info.szStartTime, info.szEndTime, info.szName));
    }
    m_ActivityList.JumpTop();
}

void KUiActivityDaily::ClickMsg(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vActivities.size()))
        return;
    m_ActivityList.SetCurSel(nIndex);
    m_ContentList.Clear();
    m_ContentList.AddOneMessage(TEncodeTextCopy(m_vActivities[static_cast<size_t>(nIndex)].szContent));
    m_ContentList.JumpTop();
}
