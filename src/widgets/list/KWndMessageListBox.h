// A scrolling list of short encoded texts, one wrapped row each: chat, dialogue texts, help pages. With the scheme key
// "BtnImg" it shows a grid of labelled buttons instead. Engine thread only.
//
// The rows always show the newest messages: of N messages and R rows, row r shows message N - R + r.
//
// | the parent gets     | when                         | nParam      | nExtra           |
// |---------------------|------------------------------|-------------|------------------|
// | WND_N_MSGLIST_PRESS | a finger lands on a row      | the message | its linked item  |
// | WND_N_LIST_SELECT   | a text row is released       | the message | its linked item  |
// | WND_N_LIST_SELECT   | a row of a grid is released  | the message | the button's tag |
// | WND_N_MSGLIST_CLICK | a button is released         | its tag     | 0                |
//
// A row with a position link sends nothing: a press on it goes to IWndShell::MoveToLinkedPosition.
#pragma once

#include "core/shell/GameRecords.h"
#include "host/widget/ListView.h"
#include "widgets/control/KWndShadow.h"

#include <deque>
#include <optional>

class KWndMessageButton;
class KWndObjectBox;

inline constexpr uint32_t WND_S_MSGLIST_SELECTABLE = 0x8000;
inline constexpr uint32_t WND_S_MSGLIST_HIGHLIGHT = 0x4000;
inline constexpr uint32_t WND_S_MSGLIST_TEXT_BOTTOM = 0x2000;

/// What a message may carry beside its text.
struct KMsgExtras {
    std::optional<PostMsgItem> sItem = {}; ///< A link from byte nPos through the next '>'.
    int nPos = 0;                          ///< Without an item, a free value of the caller's.
    std::optional<GetMovePos> sMove = {};  ///< A link from byte nPosMove through the next ']'.
    int nPosMove = 0;
    bool bOffline = false; ///< The text is dimmed.
};

struct KOneMsgInfo : KMsgExtras {
    std::string Msg;
    uint32_t uTextColor = 0;
    int nPostItemIdx = 0; ///< The core's temporary item for sItem, from when the row is first built.
};

/// What a button may show beside its caption.
struct KLabelBtnLook {
    std::string_view extraText = {}; ///< Left of the caption, in place of the scheme's own extra text.
    uint32_t uExtraColor = 0;
    KWndObjectBox* pItemBox = nullptr; ///< If it holds an object, it moves onto the button in place of the extra text.
    int nNormalFrame = -1;             ///< Below 0: frame 0, and frame 1 with a tinted caption while pressed.
    uint32_t uTextColor = 0;           ///< 0: the list's m_MsgColor.
    std::string_view line2 = {};       ///< A grey second line. Needs an nNormalFrame of 0 or more.
};

class KWndMessageListBox : public KWndWindow {
public:
    /// The slot at the left of each button, from the section "%s_ExtraText".
    struct ExtraText {
        int nWidth = 0;
        int nHeight = 0;
        int nLeft = 0;
        int nTop = 0;
        int nFontSize = 0;
        std::string szText;
    };

    ~KWndMessageListBox() override;

    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    /// Appends a row for the newest message, or while the list is hidden leaves that until it shows.
    void UpdateData() override;
    /// Also shows the rows again, unless the player is rearranging the controls.
    void PaintWindow() override;
    /// The rows keep their width until RelayoutMessages.
    void SetSize(int nWidth, int nHeight) override;
    bool PtInWindow(int x, int y, bool bIgnorePenetrate) override;

    // ---- Messages. Index 0 is the oldest.

    /// A full list drops its oldest message. False for an empty text, and before Init.
    bool AddOneMessage(std::string_view text, const KMsgExtras& extras = {});
    void RemoveAMessage(int nIndex);
    void Clear();
    /// Keeps the newest messages, and leaves the rows alone.
    void SetCapability(int nCapability);
    int GetCapability() const { return m_nCapability; }
    int GetMsgCount() const { return static_cast<int>(m_Messages.size()); }
    /// Oldest first.
    const std::deque<KOneMsgInfo>& GetMessages() const { return m_Messages; }
    /// A negative index counts from the end.
    std::optional<std::string> GetOneMessage(int nIndex, bool bExcludeCtrl = false) const;
    /// The message's nPos, or -1.
    int GetMsgPosParam(int nIndex) const;

    // ---- Buttons

    /// Also stores the caption as a message. False for an empty caption and without a button image.
    bool AddLabelBtn(std::string_view caption, int nTag, const KLabelBtnLook& look = {});
    void UpdateLabelBtnState(int nTag, int nNormalFrame, uint32_t uTextColor, bool bUpdateFrame);
    /// Lights up one button; none for a negative tag.
    void ApplySelHighlight(int nTag);
    int LabelBtnWidth() const;
    /// The first button with this tag, or null.
    KWndMessageButton* FindLabelBtn(int nTag) const;

    // ---- Selection: a row, or a button's tag; -1 for none.

    int SetCurSel(int nIndex);
    int GetCurSel() const { return m_nSelMsgIndex; }
    /// The message of the row that was released last.
    int GetSelAbsIndex() const { return m_nSelAbsIndex; }
    /// Moves the selected look.
    void SetSelect(int nIndex);

    // ---- The view

    /// Null before Init.
    host::ListView* GetListView() const { return m_pParentViewList; }
    host::Size ListViewSize() const;
    bool HasListItems() const { return GetRowCount() > 0; }
    void SetClipToView(bool bClip);
    /// These two hold until the next paint.
    void SetListViewDrawn(bool bDrawn);
    void SetLabelButtonsVisible(bool bVisible) { SetListViewDrawn(bVisible); }
    void JumpTop() { SetScrollPercentVertical(0); }
    /// From 0 at the top to 100.
    float GetScrollPercentVertical() const;
    void SetScrollPercentVertical(float fPercent);

    // ---- Keeping the text rows in step

    /// Builds the rows that were missed while hidden, or rewraps them, one a frame, after a change of width. A change
    /// of a few pixels counts only with `bForce`.
    void RelayoutMessages(bool bForce = false);
    /// For a resize in progress: rewraps the rows in view in the next frame, and leaves the rest to RelayoutMessages.
    void RequestLiveRelayout();
    void StopRelayout();
    int CountVisibleMessagesFromBottom() const;
    /// Drops a chat list's old rows and pushes the others to the bottom; clips only when the rows overflow.
    void CullListViewOffscreen();

    // ---- Counting in lines. The view scrolls by pixels and no message counts for a line, so these say little.

    int GetItemLineCount(int /*nMessages*/) const { return 0; }
    void SetFirstShowLine(int nLine) { m_nStartMsgSkipLine = nLine > 0 ? nLine : 0; }
    int GetFirstShowLine() const { return m_nStartMsgSkipLine; }
    int GetMaxShowLine() const { return m_nNumMaxShowLine; }

    int m_nFontSize = 28;
    uint32_t m_MsgColor = 0; ///< Of the messages and buttons that are added from now on.
    uint32_t m_SelMsgColor = kNoColor;
    bool m_BgLine = false;          ///< The selected button's row is half transparent.
    bool m_bContentAlignTop = true; ///< False for chat: the rows hug the bottom, and old ones are culled.
    bool m_bSkipJumpOnAdd = false;  ///< New buttons and rebuilt rows leave the scroll position.

private:
    void ReadButtonKeys(const KIniFile& ini, std::string_view section);
    void ReadSelectionKeys(const KIniFile& ini, std::string_view section);
    void CreateListView(int nMargin);
    bool IsButtonList() const { return !szBtnLayer.empty(); }
    bool HasMessage(int nIndex) const { return nIndex >= 0 && nIndex < GetMsgCount(); }
    int GetRowCount() const { return m_pParentViewList ? m_pParentViewList->GetItemCount() : 0; }
    /// Negative for a message without a row.
    int RowOfMessage(int nIndex) const { return nIndex - (GetMsgCount() - GetRowCount()); }
    int MessageOfRow(int nRow) const { return nRow + (GetMsgCount() - GetRowCount()); }
    void EraseMessage(int nIndex);

    void OnRowPressed(int nRow);
    void OnRowReleased(int nRow);
    void Deselect();
    void SelectButton(KWndMessageButton& button);
    void SelectTextRow(int nRow);

    /// A negative `nListInsert` appends.
    void AppendMessageItem(int nIndex, bool bJumpBottom, int nListInsert);
    void RebuildRow(int nIndex);
    void RebuildAllRows();
    int GetKeptRowCount() const;
    void SetTopInset(float fInset);
    /// A chat list shows whole lines: one that its top or bottom edge would cut in two is left out.
    void ClipCutLines();
    void JumpToHome();
    void StartRelayout();
    void EndRelayout();
    void TickRelayout();

    /// Fills the slot at the button's left, and answers the x at which the caption starts.
    int FillExtraSlot(KWndMessageButton& button, const KLabelBtnLook& look) const;
    void BindButton(KWndMessageButton& button, bool bPressMode, uint32_t uColor);
    void addItemToListView(KWndMessageButton& button);

    std::deque<KOneMsgInfo> m_Messages;
    int m_nCapability = 0;
    int m_nNumMaxShowLine = 0;
    int m_nStartMsgSkipLine = 0;
    bool m_bHitText = false;
    host::RefPtr<host::ListView> m_pParentViewList;
    KWndShadow m_Shadow;
    float m_fTopInset = 0;
    bool m_bForceViewClip = false;

    int m_nSelAbsIndex = -1;
    int m_nSelMsgIndex = -1;
    int m_SelMsgBgColorAlpha = 0;
    host::WeakPtr<KWndMessageButton> m_oldBtn;
    host::WeakPtr<host::Node> m_oldNode;

    std::string szBtnLayer;
    int szBtnWidth = 0;
    int szBtnHeight = 0;
    int m_RowNumber = 0; ///< Buttons in a row.
    host::WeakPtr<host::Node> m_pCurrentRow;
    std::optional<ExtraText> m_szExtraText;

    int m_nLastLayoutWidth = 0;
    int m_nRelayoutCursor = 0; ///< How many of the newest messages are rewrapped.
    bool m_bRelayoutBusy = false;
    bool m_bLiveRelayout = false;
    bool m_bRelayoutPartial = false;
    bool m_bListViewStale = false;
};

/// Replaces the list's messages by the lines "0", "1"... of a section, in which the help texts' tags count.
void MsgListBox_LoadContent(KWndMessageListBox& box, const KIniFile& file, std::string_view section);
