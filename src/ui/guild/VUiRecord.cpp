/*
 * Shows a guild's week goal, announcement, affairs and history on four tabs that share one area. A
 * tab press runs ProcessSubPage and then UpdateData, in that order, because the request sent
 * depends on which tab is checked. Replies come back later through GetRecResult, which picks the
 * view by record kind, or through WeekGoalInfoArrive. Each record reply stores its version number,
 * and the next request for that kind quotes it. Leaving the guild empties the views and sets the
 * versions back to -1.
 */
#include "ui/guild/VUiRecord.h"

#include "base/text/Format.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/guild/TongText.h"
#include "ui/social/FaceText.h"
#include "widgets/window/WndStation.h"

#include <algorithm>

namespace {

constexpr int kMinutesPerWeek = 10080;
constexpr size_t kMaxWeekLine = 255;
constexpr size_t kMaxRecordLine = 511;
constexpr size_t kMaxTemplateText = 79;

// Keeps the index inside the table, because the type comes from received data.
std::string_view GoalName(unsigned nType)
{
    // A type that the table does not hold reads as no goal.
    return g_WeekGoalTypeName[nType < g_WeekGoalTypeName.size() ? nType : 0];
}

} // namespace

VUiRecord::VUiRecord() : KTongPage(R"(\Ui\Ui3\SheedTong6.ini)")
{
    const std::pair<KWndLabeledButton*, std::string_view> tabs[] = {{&BtnWeekDaily, "BtnWeekDaily"},
                                                                    {&BtnAnnounce, "BtnAnnounce"},
                                                                    {&BtnTongAffair, "BtnTongAffair"},
                                                                    {&BtnTongHistory, "BtnTongHistory"}};
    // The index i is both the position in the tab table and the sub-page number, so the order of
    // the table must match the cases of ProcessSubPage.
    for (int i = 0; i < 4; ++i)
        AddButton(*tabs[i].first, tabs[i].second, [this, i] {
            ProcessSubPage(i);
            UpdateData();
        });
    // The three lists take the same scheme section and so the same place; ProcessSubPage must keep
    // at most one of them visible.
    AddControl(RecordListWeek, "RecordList");
    AddControl(RecordListAffair, "RecordList");
    AddControl(RecordListHistory, "RecordList");
    AddControl(AnnounceText, "AnnounceText");
    AddControl(AnnounceEditor, "AnnounceEditor");
    AddButton(BtnLeaveWord, "BtnLeaveWord", [this] { Wnd_SetFocusWnd(&AnnounceEditor); });
    AddButton(BtnEditAnnounce, "BtnEditAnnounce", [this] { SaveAnnounce(); });
}

void VUiRecord::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    ProcessSubPage(0);
}

// Unchecks and hides everything first, then turns on one tab, so the result does not depend on the
// page shown before. A number other than 0, 1 or 2 opens the history.
void VUiRecord::ProcessSubPage(int n)
{
    for (KWndLabeledButton* pTab : {&BtnWeekDaily, &BtnAnnounce, &BtnTongAffair, &BtnTongHistory})
        pTab->CheckButton(false);
    for (KWndWindow* pWnd :
         std::initializer_list<KWndWindow*>{&RecordListWeek, &RecordListAffair, &RecordListHistory, &AnnounceText,
                                            &AnnounceEditor, &BtnLeaveWord, &BtnEditAnnounce})
        pWnd->Hide();
    switch (n) {
    case 0:
        BtnWeekDaily.CheckButton(true);
        RecordListWeek.Show();
        break;
    case 1:
        BtnAnnounce.CheckButton(true);
        for (KWndWindow* pWnd :
             std::initializer_list<KWndWindow*>{&AnnounceText, &AnnounceEditor, &BtnLeaveWord, &BtnEditAnnounce})
            pWnd->Show();
        break;
    case 2:
        BtnTongAffair.CheckButton(true);
        RecordListAffair.Show();
        break;
    default:
        BtnTongHistory.CheckButton(true);
        RecordListHistory.Show();
        break;
    }
}

void VUiRecord::UpdateData()
{
    if (!g_pCoreShell)
        return;
    if (BtnWeekDaily.IsButtonChecked()) {
        g_pCoreShell->TongOperation(GTOI_REQUEST_TASKOFFER, 0, 0);
    } else if (BtnAnnounce.IsButtonChecked()) {
        const int nFigure = TongOwnFigure();
        // Figures 3 and 4 may edit, the same pair that SaveAnnounce tests. For the others the
        // editor is emptied and disabled; an editor's unsaved draft survives a change of tab.
        const bool bEditor = nFigure == 3 || nFigure == 4;
        if (!bEditor)
            AnnounceEditor.ClearText();
        AnnounceEditor.Enable(bEditor);
        BtnLeaveWord.Enable(bEditor);
        // The kinds requested here, 1 for affairs, 2 for history and 3 for the announcement, are
        // the ones GetRecResult switches on.
        g_pCoreShell->TongOperation(GTOI_REQUEST_RECORD, 3, m_nVersionAnn);
    } else if (BtnTongAffair.IsButtonChecked()) {
        g_pCoreShell->TongOperation(GTOI_REQUEST_RECORD, 1, m_nVersionAff);
    } else if (BtnTongHistory.IsButtonChecked()) {
        g_pCoreShell->TongOperation(GTOI_REQUEST_RECORD, 2, m_nVersionHis);
    }
}

void VUiRecord::GetRecResult(const TongRecordList& list)
{
    switch (list.btKind) {
    case 1: return ShowRecords(list, RecordListAffair, m_nVersionAff);
    case 2: return ShowRecords(list, RecordListHistory, m_nVersionHis);
    case 3: return ShowAnnouncement(list);
    default: return;
    }
}

void VUiRecord::ShowAnnouncement(const TongRecordList& list)
{
    // The version is stored and the old text removed before the checks, so an empty reply leaves a
    // blank announcement that still counts as received.
    m_nVersionAnn = list.nVersion;
    AnnounceText.SetText({});
    if (list.records.empty())
        return;
    const TongRecordEntry& entry = list.records.front();
    if (entry.text1.empty())
        return;
    // The year is counted from 2000: day 5, month 3, year 24 gives "05.03.2024: " and then the
    // text.
    std::string text = FormatTextLimited(299, "%02d.%02d.%d: %s", entry.info.btDay, entry.info.btMon,
                                         entry.info.btYear + 2000, entry.text1);
    // The buffer is larger than the source because face conversion may lengthen the text; it is
    // then cut to the length the conversion returns, with a negative result taken as empty.
    std::string faces(text.size() * 4 + 16, '\0');
    faces.resize(static_cast<size_t>(std::max(0, FaceText::ConvertFaceText(faces, text))));
    TEncodeText(faces);
    // This works on encoded text, so it has to follow TEncodeText. It takes out the line breaks.
    TClearSpecialCtrlInEncodedText(faces, KTC_ENTER);
    AnnounceText.SetText(faces);
}

std::string VUiRecord::FillTemplate(std::string line, std::string_view text1, std::string_view text2)
{
    const auto replace = [&line](std::string_view marker, std::string_view text) {
        if (text.empty())
            return;
        text = text.substr(0, kMaxTemplateText);
        // The search resumes behind the inserted text, so a marker inside that text is not
        // replaced again by the same pass. Without this, a text containing its own marker would
        // loop without end.
        for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + text.size()))
            line.replace(at, marker.size(), text);
    };
    replace("#s1", text1);
    replace("#s2", text2);
    return line;
}

void VUiRecord::ShowRecords(const TongRecordList& list, KWndMessageListBox& target, int& nVersion)
{
    // The scheme holds the message templates. If it can't be opened, the list and its version stay
    // untouched, and the next request still quotes the old version.
    const auto pIni = Wnd_OpenScheme({}, R"(\Ui\Ui3\SheedTong6.ini)");
    if (!pIni)
        return;
    nVersion = list.nVersion;
    // Zero marks the first piece of a reply and starts the list afresh; later pieces are appended
    // to it.
    if (list.btContinued == 0)
        target.Clear();
    for (const TongRecordEntry& entry : list.records) {
        std::string line = FormatText("%02d.%02d.%d ", entry.info.btDay, entry.info.btMon, entry.info.btYear + 2000);
        // A content number of 0 means that text1 is the whole message. Another number is the key
        // of a template in the MsgList section, into which both texts are filled.
        if (entry.info.wContVal == 0) {
            line += entry.text1;
        } else {
            const std::string pattern = pIni->GetString("MsgList", FormatText("%d", +entry.info.wContVal), {}, 256);
            line = FillTemplate(line + pattern, entry.text1, entry.text2);
        }
        line.resize(std::min(line.size(), kMaxRecordLine));
        target.AddOneMessage(line);
    }
}

// The string found under the key serves as the format, so the arguments must agree with its
// placeholders in number, order and type.
void VUiRecord::AddWeekLine(std::string_view key, bool bEncode, const auto&... args)
{
    std::string line = FormatTextLimited(kMaxWeekLine, TongStr(key), args...);
    if (bEncode)
        TEncodeText(line);
    RecordListWeek.AddOneMessage(line);
}

void VUiRecord::WeekGoalInfoArrive(const VTWeekGoalInfo& goal)
{
    RecordListWeek.Clear();
    // Computed in 64 signed bits, so a clock before the start of the week gives a negative number
    // instead of wrapping round. With week 2 and clock 25000 it is 25000 - 20160 = 4840, which is
    // day 3, shown as week 3, day 4.
    int64_t nIntoWeek = int64_t{goal.dwClockMinutes} - int64_t{kMinutesPerWeek} * goal.wWeek;
    // A clock outside the week counts as its last minute, 10079, so nDay stays within 0 to 6 and
    // the days left within 1 to 7.
    if (nIntoWeek < 0 || nIntoWeek >= kMinutesPerWeek - 1)
        nIntoWeek = kMinutesPerWeek - 1;
    const int nDay = static_cast<int>(nIntoWeek / 1440);
    AddWeekLine("WeekNow", false, goal.wWeek + 1, nDay + 1);
    // Left out when no trial time remains. 1600 minutes read as 1 day, 2 hours and 40 minutes.
    if (const uint32_t m = goal.dwTrialMinutes)
        AddWeekLine("TrialLeft", false, m / 1440, (m % 1440) / 60, m % 60);
    AddWeekLine("WeekLevel", false, goal.btTongLevel);
    RecordListWeek.AddOneMessage(" ");
    const auto status = [](bool bDone) {
        return TongStr(bDone ? "defWeekOfferDone" : "defWeekOfferNotYet").substr(0, 31);
    };
    // A goal needs both a type and a guild target; otherwise the single line for no goal is shown.
    // The unary plus turns each field into a temporary value, as AddWeekLine takes its arguments
    // by reference.
    if (goal.btGoalType && goal.nTongNeed) {
        AddWeekLine("WeekGoalNow", true, GoalName(goal.btGoalType));
        AddWeekLine("WeekTongNeed", false, +goal.nTongNeed, +goal.nTongValue);
        AddWeekLine("WeekSelfNeed", false, +goal.wSelfNeed, +goal.wSelfValue);
        AddWeekLine("WeekDaysLeft", false, 7 - nDay, status(goal.nTongValue >= goal.nTongNeed),
                    status(goal.wSelfValue >= goal.wSelfNeed));
        AddWeekLine("WeekTongPrize", false, static_cast<int64_t>(goal.dwTongPrize));
        AddWeekLine("WeekSelfPrize", false, +goal.wSelfPrize);
    } else {
        AddWeekLine("WeekGoalNow", true, GoalName(0));
    }
    RecordListWeek.AddOneMessage(" ");
    // Last week's goal follows the same pattern, but with a line that has no count of days left.
    if (goal.btPrevGoalType && goal.nPrevTongNeed) {
        AddWeekLine("WeekGoalPrev", true, GoalName(goal.btPrevGoalType));
        AddWeekLine("WeekTongNeed", false, +goal.nPrevTongNeed, +goal.nPrevTongValue);
        AddWeekLine("WeekSelfNeed", false, +goal.wPrevSelfNeed, +goal.wPrevSelfValue);
        AddWeekLine("WeekDaysZero", false, status(goal.nPrevTongValue >= goal.nPrevTongNeed),
                    status(goal.wPrevSelfValue >= goal.wPrevSelfNeed));
        AddWeekLine("WeekTongPrize", false, static_cast<int64_t>(goal.dwPrevTongPrize));
        AddWeekLine("WeekSelfPrize", false, +goal.wPrevSelfPrize);
    } else {
        AddWeekLine("WeekGoalPrev", true, GoalName(0));
    }
}

void VUiRecord::SaveAnnounce()
{
    // The right is tested again here because UpdateData does not disable the save button.
    const int nFigure = TongOwnFigure();
    if (nFigure != 3 && nFigure != 4)
        return TongNoRight();
    std::string text = AnnounceEditor.GetTrimmedText();
    text.resize(std::min<size_t>(text.size(), 255));
    // The shell gets a pointer to the local string, which lives only until this function returns.
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(text.c_str()), TONG_ACTION_ANNOUNCE);
}

void VUiRecord::ResponseResult(const KUiGameObjectWithName& result)
{
    if (result.nData != TONG_ACTION_LEAVE)
        return;
    AnnounceText.SetText({});
    AnnounceEditor.ClearText();
    RecordListWeek.Clear();
    RecordListAffair.Clear();
    RecordListHistory.Clear();
    // With -1 the next requests no longer quote versions that belong to the guild just left.
    m_nVersionAff = m_nVersionAnn = m_nVersionHis = -1;
}
