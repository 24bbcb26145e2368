// The mailbox: an inbox with the mail chosen in it and its attachments, and a form that writes a mail with money and
// items. The post office drives it: its records open, fill and close the window (MailRecords.h), and nothing in the
// client opens it but an open request to the server. Engine thread only.
//
// | file | holds |
// |------|-------|
// | KUiMailBox.cpp | life, the server's records, notices and counters, the message dispatch |
// | MailCompose.cpp | compose mode, the attachments and the paced send |
// | MailList.cpp | gathering list pages, the 20 oldest mails, the list view |
// | MailDetail.cpp | the shown mail, its previews, Take and Delete |
// | MailText.cpp | the texts of the scheme file's section "Text" |
#pragma once

#include "core/shell/MailRecords.h"
#include "net/protocol/WindowRequests.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

struct ITEM_PICKDROP_PLACE;

/// One row of the list as the mailbox keeps it.
struct KUiMailListRow {
    std::string szLine; ///< The caption, at most 119 bytes.
    int64_t nMailId = 0;
    uint32_t dwSendTime = 0;
    uint8_t byFlags = 0;
    uint8_t byItems = 0;
    std::string szSubject; ///< As the caption shows it, "NoSubject" for an empty one.

    /// The caption: the count of things that the post office last gave, then the subject.
    void Recaption();
};

class KUiMailBox : public KGameWindow<KUiMailBox, KWndMovingImage> {
public:
    static constexpr int kShownRows = 20;
    static constexpr int kGatheredRows = 50;
    static constexpr int kRememberedDeletes = 20;
    static constexpr int kAttachColumns = 5;
    static constexpr int kAttachRows = 6;
    /// Money is typed in units of ten thousand.
    static constexpr uint32_t kMoneyUnit = 10000;
    static constexpr uint32_t kMaxMoneyUnits = 200000;
    static constexpr float kSendDelay = 2.5F;
    static constexpr uint32_t kOpenPacingMs = 2000;
    static constexpr std::string_view kSendTimer = "MailSendLoading";

    KUiMailBox();

    /// Plays the opening sound when it was hidden.
    static KUiMailBox* OpenWindow();
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);
    static bool IsComposeMode();
    static int GetNewMailCount() { return s_nNewMailCount; }
    /// The notices of a full box and of unread mail come once in each login.
    static void ResetSessionNotify();
    /// The next open record starts a mail to this player.
    static void RequestComposeTo(const char* pszName);
    /// Every record of the post office, whether or not the window exists.
    static void OnSync(const void* pData, int nLen);
    static void UpdateAttachItem(const KUiObjAtRegion* pObj, int bAdd);
    /// A change of the mail room, which only a shown mailbox hears.
    static void OnObjectChanged(const KUiObjAtRegion& obj, bool bAdd)
    {
        if (GetIfVisible())
            UpdateAttachItem(&obj, bAdd);
    }
    static void ClearAttachByItemId(unsigned uId);

    // What the tests and the other windows read.
    int RowCount() const { return m_nRowCount; }
    const KUiMailListRow& Row(int n) const { return m_Rows.at(n); }
    int64_t ShownMailId() const { return m_nCurMailId; }
    int PreviewCount() const { return m_nPreviewCount; }
    bool IsSending() const { return m_bSending; }
    bool IsComposing() const { return m_bCompose; }

    void OnSelectMail(int nIndex);
    void DoSend();
    void PerformPendingSend();
    void OnTake();
    void OnDelete();
    void DoDeleteCurrentMail();
    void OnItemPickDrop(const ITEM_PICKDROP_PLACE* pFrom, const ITEM_PICKDROP_PLACE* pTo);

    // The controls, in the order of their adding.
    std::array<KWndImage, 2> m_TabBackground; ///< [0] compose, [1] inbox.
    KWndText64 m_Status;
    KWndText64 m_LblAttachInbox;
    KWndMessageListBox m_MailList;
    KWndScrollBar m_ListScroll;
    KWndText64 m_Subject;
    KWndText128 m_DateTime;
    KWndText128 m_From;
    KWndMessageListBox m_Body;
    KWndButton m_BtnTake, m_BtnDelete, m_BtnClose, m_BtnCompose, m_BtnInbox, m_BtnSend, m_BtnCancelCompose;
    KWndText64 m_SendLoadingText;
    KWndText32 m_LblAttach;
    KWndEdit32 m_EditTo;
    KWndEdit64 m_EditSubject;
    KWndEdit512 m_EditBody;
    KWndEdit32 m_EditMoney;
    KWndText32 m_LblMoney;
    KWndText32 m_LblMoneyHave;
    std::array<KWndObjectBox, kMailMaxItems> m_ItemBox;
    std::array<KWndObjectBox, kMailMaxItems> m_AttachBox;

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;

    // KUiMailBox.cpp
    void HandlePacket(const void* pData, int nLen);
    void OnCmdOpen();
    void OnCmdClose();
    void ApplyPendingCompose();
    void SendAction(int nOp, int64_t nId = 0) const;
    void UpdateMailStatusText();
    void LeaveComposeOnClose();
    void ClearShownTexts();
    void ShowBox(std::string_view key, size_t nSize);

    // MailCompose.cpp
    void SetComposeMode(bool bCompose);
    void OnLeaveCompose();
    void UpdateMoneyHave();
    void ShowSendLoading();
    void HideSendLoading();
    void OnCmdSent(const MAIL_UI_SENT& sent);
    void UpdateAttachItemLocal(const KUiObjAtRegion& obj, bool bAdd);
    void ClearAttachBox(unsigned uId);
    void ClearAttachItems();
    static void ClearAttachRoomLocal();
    void OnAttachActivate(const KUiDraggedObject* pObject);

    // MailList.cpp
    void OnCmdList(std::span<const uint8_t> record);
    void ApplyOldestMailWindow();
    void RefreshListView();
    void RecolourChangedRows();
    void RecolourRow(int k);
    /// Whether the view shows the rows' ids and captions as they are now, so that a change of state only recolours.
    bool ViewHoldsRows() const;
    void MarkRowRead(int k);
    int FindRow(int64_t nId) const;
    uint32_t RowsSignature() const;

    // MailDetail.cpp
    void OnCmdDetail(std::span<const uint8_t> record);
    void OnCmdPreview(std::span<const uint8_t> record);
    int PlacePreviewItem(const PostMsgItem& item);
    void ClearPreviewItems();
    void ClearDetail();
    void UpdateTakeButton();
    std::string AttachmentLine() const;

    std::array<KUiMailListRow, kShownRows> m_Rows;
    int m_nRowCount = 0;
    std::array<int64_t, kShownRows> m_PaintedIds{};
    std::array<uint8_t, kShownRows> m_PaintedFlags{};
    std::array<uint8_t, kShownRows> m_PaintedItems{};
    std::array<std::string, kShownRows> m_PaintedLines;
    int m_nPaintedCount = 0;
    std::array<KUiMailListRow, kGatheredRows> m_AccRows;
    int m_nAccCount = 0;
    uint32_t m_dwUnread = 0;
    uint32_t m_dwTotal = 0;
    uint8_t m_byHasMore = 0;

    int64_t m_nCurMailId = 0;
    int64_t m_nSelMailId = 0;
    uint8_t m_byCurFlags = 0;
    uint8_t m_byCurItems = 0;
    uint32_t m_dwCurMoney = 0;
    uint32_t m_dwCurCoin = 0;
    std::array<int, kMailMaxItems> m_nPreviewIdx{};
    int m_nPreviewCount = 0;
    int m_nPreviewClaimable = 0;
    int m_nPreviewExpired = 0;

    bool m_bCompose = false;
    bool m_bSending = false;
    uint32_t m_uListSig = 0;
    uint32_t m_dwLastOpenReqTick = 0;
    std::array<int64_t, kRememberedDeletes> m_DeletedIds{};
    int m_nDeletedCount = 0;
    MAIL_UI_COMPOSE_C2S m_PendingCompose{};

    static inline char s_szPendingComposeTo[32]{};
    static inline bool s_bPendingCompose = false;
    static inline int s_nNewMailCount = 0;
    static inline uint32_t s_dwLastKnownTotal = 0;
    static inline bool s_bFullNotifyThisLogin = false;
    static inline bool s_bUnreadNotifyThisLogin = false;
};

/// Shows an item's stack count in the box when it stacks and holds more than one; hides it otherwise.
void MailShowStack(KWndObjectBox& box, unsigned uItem);
