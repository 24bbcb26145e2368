// The two recruitment pages of the guild manager: the own guild's notice and its applicants, for directors and the
// master; and, for a player in no guild, other guilds' notices, four at a time. Engine thread only.
#pragma once

#include "ui/guild/TongWire.h"
#include "ui/guild/VUiFunUse.h"
#include "widgets/control/KWndPureTextBtn.h"

// Holds the choices for the notice between menu, dialogs and sending, and one page of applicants
// with their ids.
class VUiRecruit : public KTongPage {
public:
    VUiRecruit();

    void Initialize();
    // Asks for the page on display again, so the list stays where the player left it.
    void Refresh(int bFeedBack) { UpdateData(m_nCurPage, bFeedBack); }
    void UpdateData(uint8_t btPage, int bFeedBack);
    void BeLeave();
    void GetJoinMemResult(const TongRecordList& list);
    // bRequest opens the amount dialog and ignores nMoney; bFinalStep sends the notice instead of
    // asking for confirmation.
    void ActionPublicRecruit(bool bRequest, int64_t nMoney, bool bFinalStep);
    void ActionDelRecruit(bool bRequest);
    void ActionAcceptApply() { ReplyApply(0); }
    void ActionRefuseApply() { ReplyApply(1); }
    void PopUpTrendMenu();
    void PopUpActivityMenu(int nButton);

    KWndText32 m_InfoTitle, m_MsgTitle, m_TrendTitle;
    KWndPureTextBtn m_TrendBtn;
    KWndText32 m_ActivityTitle;
    KWndPureTextBtn m_ActivityBtn[4];
    KWndText64 AutoAcceptTitle;
    KWndEdit32 AutoAcceptLevel;
    KWndText64 RefuseLevelTitle;
    KWndEdit32 RefuseLevel;
    KWndLabeledButton BtnSave, DelRecruit;
    KWndText64 ApplyTitle, ApplyerName;
    KWndLabeledButton AcceptApply, RefuseApply, LastPage, NextPage;
    KWndMessageListBox ApplyerList;
    KWndEdit64 m_EditMsgBox;

    // Activity button, 0 to 3, whose menu was opened last; the next activity choice goes to it.
    uint8_t m_nCurActBtnSelect = 0;
    // 0 for no choice, otherwise 1 to 6.
    uint8_t m_nTrendWereSel = 0;
    // One per activity button: 0 for no choice, otherwise 1 to 10.
    uint8_t m_nActWereSel[4]{};
    // Amount already checked against the limits, waiting for confirmation.
    int m_nTempMoney = 0;
    uint8_t m_nCurPage = 0;
    // Number of rows in ApplyerList and of valid ids in m_dwNameID.
    uint8_t m_btCurMNo = 0;
    // Id of the applicant in each list row, by the same index.
    uint64_t m_dwNameID[23]{};

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnMenu(intptr_t nParam);
    void OnDialogResult(uintptr_t uParam, intptr_t nParam);
    void ReplyApply(uint8_t btRefuse);
    void PlaceMenu(const KWndWindow& button, int nDx);
};

// Keeps the guild shown on each of the four boards, and the page number to request next.
class VUiOtherRecruit : public KTongPage {
public:
    VUiOtherRecruit();

    void Initialize() { m_nCurPage = 0; }
    void ClearRecruitData();
    void UpdateData();
    void RecruitListArrive(const TongBoards& boards);
    void LookTongInfo(int nBoard);
    void JoinInTong(int nBoard);

    // Controls of one notice; they are shown and hidden together.
    struct Board {
        KWndText32 m_TName;
        KWndText64 m_TInfo;
        KWndText32 m_TrendTitle, m_ActivityTitle, m_DateTime, m_TrendContent;
        KWndText128 m_ActContent;
        KWndText64 m_TongMsg;
        KWndLabeledButton m_LookBtn, m_ApplyBtn;
    };
    Board m_Boards[4];
    KWndLabeledButton LastPage, NextPage;
    uint16_t m_nCurPage = 0;
    // Set by ShowBoard for the board of the same index, and meaningful only while that board is
    // visible.
    uint32_t m_dwTongID[4]{};
    // Lowest player level that may apply to the guild on each board.
    uint8_t m_btRefuseLv[4]{};

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowBoard(int nBoard, const TongBoard& board);
};
