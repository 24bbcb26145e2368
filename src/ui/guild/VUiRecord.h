// The records page of the guild manager: the week goal, the announcement, the affairs and the history. It keeps the
// version of each kind it holds, so that the server may send only what is newer. Engine thread only.
#pragma once

#include "ui/guild/TongWire.h"
#include "ui/guild/VUiFunUse.h"

class VUiRecord : public KTongPage {
public:
    VUiRecord();

    void Initialize() { m_nVersionAff = m_nVersionAnn = m_nVersionHis = -1; }
    void ProcessSubPage(int n);
    void UpdateData() override;
    void GetRecResult(const TongRecordList& list);
    void WeekGoalInfoArrive(const VTWeekGoalInfo& goal);
    void SaveAnnounce();
    void ResponseResult(const KUiGameObjectWithName& result);

    /// "#s1" and "#s2" of a template replaced by the two strings, each cut to 79 bytes, unless a string is empty.
    static std::string FillTemplate(std::string line, std::string_view text1, std::string_view text2);

    KWndLabeledButton BtnWeekDaily, BtnAnnounce, BtnTongAffair, BtnTongHistory;
    KWndMessageListBox RecordListWeek, RecordListAffair, RecordListHistory;
    KWndSizedText<512> AnnounceText;
    KWndEdit256 AnnounceEditor;
    KWndButton BtnLeaveWord;
    KWndLabeledButton BtnEditAnnounce;
    int m_nVersionAff = -1, m_nVersionAnn = -1, m_nVersionHis = -1;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowAnnouncement(const TongRecordList& list);
    void ShowRecords(const TongRecordList& list, KWndMessageListBox& target, int& nVersion);
    void AddWeekLine(std::string_view key, bool bEncode, const auto&... args);
};
