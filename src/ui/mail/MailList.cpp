// The inbox list. The server sends the whole box in pages; the window gathers up to 50 rows, keeps the 20 oldest of
// them, and shows those newest first. The 20 oldest, not the newest, are what the post office expects the client to
// show: the older mails are the ones that run out first. The view is rebuilt only when the shown ids change.
#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "host/app/Clock.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/mail/MailText.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr size_t kCaptionCut = 119;
constexpr uint32_t kFnvBasis = 2166136261U;
constexpr uint32_t kFnvPrime = 16777619U;

// Gives both the frame and the colour of a row: 0 is unread, 1 is read with something left to
// take, 2 is read with nothing left. A read mail with 3 things is 1 and becomes 2 once taken.
int StateOf(uint8_t byFlags, uint8_t byItems)
{
    if ((byFlags & mail_flag_read) == 0)
        return 0;
    return byItems != 0 && (byFlags & mail_flag_taken) == 0 ? 1 : 2;
}

// A quick fingerprint of the rows in FNV-1a manner, mixing whole numbers instead of single bytes.
// Order matters, and the captions are not part of it, so equal results do not prove equal rows.
uint32_t ComputeMailListSig(std::span<const KUiMailListRow> rows)
{
    uint32_t h = (static_cast<uint32_t>(rows.size()) ^ kFnvBasis) * kFnvPrime;
    for (const KUiMailListRow& row : rows) {
        // Only the low 32 bits of the id go in, so ids 1 and 4294967297 look alike here.
        // ViewHoldsRows compares the full ids.
        h = (h ^ static_cast<uint32_t>(static_cast<uint64_t>(row.nMailId))) * kFnvPrime;
        h = (h ^ row.byFlags) * kFnvPrime;
        h = (h ^ row.byItems) * kFnvPrime;
    }
    return h;
}

std::string RowSubject(const MAIL_UI_ROW& row)
{
    const std::string_view subject = FieldText(row.szSubject);
    return subject.empty() ? MailText("NoSubject", 64) : std::string(subject);
}

// Keeps the low 32 bits, which wrap after about 49.7 days; the subtraction in OnSelectMail allows
// for that.
uint32_t TickCount()
{
    return static_cast<uint32_t>(host::SteadyMilliseconds());
}

} // namespace

// Must run again whenever the item count or the subject changes: the list paints szLine, and
// ViewHoldsRows compares it to notice the change.
void KUiMailListRow::Recaption()
{
    szLine.clear();
    if (byItems != 0)
        szLine = MailFormat("ItemCountPrefix", 128, 15, byItems);
    szLine += szSubject;
    if (szLine.size() > kCaptionCut)
        szLine.resize(kCaptionCut);
}

// Returns a position in m_Rows, or -1 if the mail is not there. It holds only until the rows are
// sorted or removed again.
int KUiMailBox::FindRow(int64_t nId) const
{
    for (int k = 0; k < m_nRowCount; ++k)
        if (m_Rows[k].nMailId == nId)
            return k;
    return -1;
}

uint32_t KUiMailBox::RowsSignature() const
{
    return ComputeMailListSig(std::span(m_Rows).first(m_nRowCount));
}

void KUiMailBox::RecolourRow(int k)
{
    const KUiMailListRow& row = m_Rows[k];
    const int nState = StateOf(row.byFlags, row.byItems);
    m_MailList.UpdateLabelBtnState(k, nState, MailStateColor(nState), true);
    // What was painted is noted, so that RecolourChangedRows skips this row next time. Rows beyond
    // the painted count have no label on record.
    if (k < m_nPaintedCount) {
        m_PaintedFlags[k] = row.byFlags;
        m_PaintedItems[k] = row.byItems;
    }
}

// Compares the rows with what was last painted, not with the signature; the callers bring
// m_uListSig up to date themselves.
void KUiMailBox::RecolourChangedRows()
{
    for (int k = 0; k < m_nPaintedCount && k < m_nRowCount; ++k)
        if (m_Rows[k].byFlags != m_PaintedFlags[k] || m_Rows[k].byItems != m_PaintedItems[k])
            RecolourRow(k);
}

// True when the labels on screen still stand for the same mails with the same captions in the same
// order. Flags are left out because a new colour needs no rebuild. An empty list gives false, so
// it goes through a full rebuild.
bool KUiMailBox::ViewHoldsRows() const
{
    if (m_nRowCount != m_nPaintedCount || m_nPaintedCount <= 0 || !m_MailList.HasListItems())
        return false;
    for (int k = 0; k < m_nRowCount; ++k)
        if (m_Rows[k].nMailId != m_PaintedIds[k] || m_Rows[k].szLine != m_PaintedLines[k])
            return false;
    return true;
}

// The row must be unread when this is called, because the unread count drops each time; both
// callers check that. Updating the signature here spares the next refresh from treating it as a
// change.
void KUiMailBox::MarkRowRead(int k)
{
    KUiMailListRow& row = m_Rows[k];
    row.byFlags |= mail_flag_read;
    if (m_dwUnread > 0)
        --m_dwUnread;
    RecolourRow(k);
    m_uListSig = RowsSignature();
}

void KUiMailBox::OnCmdList(std::span<const uint8_t> record)
{
    ByteReader reader(record);
    const MAIL_UI_LIST list = *reader.Read<MAIL_UI_LIST>();
    m_dwUnread = list.dwUnread;
    m_dwTotal = list.dwTotal;
    m_byHasMore = list.byHasMore;
    // The announced count is limited to the rows that really fit in the record.
    const size_t n = std::min<size_t>(list.byCount, (record.size() - sizeof(MAIL_UI_LIST)) / sizeof(MAIL_UI_ROW));
    std::vector<MAIL_UI_ROW> incoming;
    for (size_t i = 0; i < n; ++i)
        incoming.push_back(*reader.Read<MAIL_UI_ROW>());
    const bool bComposing = m_bCompose;

    if (list.dwTotal != 0) {
        // Only totals other than 0 are stored, so an empty reply leaves the last known one in
        // place.
        s_dwLastKnownTotal = list.dwTotal;
        // An empty fresh page while rows are shown keeps them.
        if (n == 0 && list.byAppend == 0 && m_nRowCount > 0) {
            if (!bComposing)
                RefreshListView();
            return;
        }
    }

    // A full window only takes the flags of the mails it shows.
    if (!bComposing && m_nRowCount >= kShownRows && list.dwTotal > kShownRows && m_nPaintedCount >= kShownRows) {
        for (const MAIL_UI_ROW& row : incoming) {
            const int k = FindRow(row.nMailId);
            if (k < 0)
                continue;
            KUiMailListRow& shown = m_Rows[k];
            // The read mark is kept even if the page says unread, since the page may predate the
            // opening of the mail. The other flags follow the server.
            shown.byFlags = row.byFlags | (shown.byFlags & mail_flag_read);
            shown.byItems = row.byItemCount;
            shown.dwSendTime = row.dwSendTime;
            shown.Recaption();
            if (k < m_nPaintedCount && (shown.byFlags != m_PaintedFlags[k] || shown.byItems != m_PaintedItems[k]))
                RecolourRow(k);
        }
        // A row whose count of things changed reads anew.
        if (!ViewHoldsRows())
            RefreshListView();
        else
            UpdateMailStatusText();
        return;
    }

    // Mails already marked read here, so that a page that still lists them as unread does not undo
    // that.
    std::vector<int64_t> readIds;
    for (int k = 0; k < m_nRowCount; ++k)
        if (m_Rows[k].byFlags & mail_flag_read)
            readIds.push_back(m_Rows[k].nMailId);
    // A page that does not append starts a new gathering; the others continue the present one.
    if (list.byAppend == 0)
        m_nAccCount = 0;
    for (const MAIL_UI_ROW& row : incoming) {
        // A copy: the packed record's field may lie unaligned, and the searches take it by reference.
        const int64_t nMailId = row.nMailId;
        if (std::find(m_DeletedIds.begin(), m_DeletedIds.begin() + m_nDeletedCount, nMailId) !=
            m_DeletedIds.begin() + m_nDeletedCount)
            continue;
        uint8_t byFlags = row.byFlags;
        if (std::ranges::find(readIds, nMailId) != readIds.end())
            byFlags |= mail_flag_read;
        // A mail that comes twice overwrites its earlier entry and does not add a second row.
        const auto gathered = std::find_if(m_AccRows.begin(), m_AccRows.begin() + m_nAccCount,
                                           [&](const KUiMailListRow& each) { return each.nMailId == nMailId; });
        KUiMailListRow* pSlot = nullptr;
        if (gathered != m_AccRows.begin() + m_nAccCount) {
            byFlags |= gathered->byFlags & mail_flag_read;
            pSlot = &*gathered;
        } else {
            if (const int k = FindRow(nMailId); k >= 0)
                byFlags |= m_Rows[k].byFlags & mail_flag_read;
            // Tested after the search, so a full store turns away new mails but still updates
            // those it holds.
            if (m_nAccCount >= kGatheredRows)
                continue;
            pSlot = &m_AccRows[m_nAccCount++];
        }
        *pSlot = {{}, nMailId, row.dwSendTime, byFlags, row.byItemCount, RowSubject(row)};
        pSlot->Recaption();
    }
    // More pages come unasked; the client never requests a next page.
    if (m_byHasMore != 0 && m_nAccCount < kGatheredRows) {
        // The oldest mails are known only when the pages are complete or the store is full, so
        // until then the rows on screen stay as they are.
        UpdateMailStatusText();
        return;
    }
    ApplyOldestMailWindow();
    if (bComposing) {
        // Nothing is painted behind the form. With no painted rows and signature 0, the refresh on
        // leaving compose has to build the list anew.
        m_nPaintedCount = 0;
        m_uListSig = 0;
        return;
    }
    if (m_nRowCount == 0 && m_nCurMailId == 0) {
        m_Subject.SetText({});
        m_DateTime.SetText({});
        m_From.SetText({});
        m_Body.Clear();
        m_Body.AddOneMessage(MailText("BodyEmpty", 160));
        m_LblAttachInbox.SetText(MailText("AttachInbox", 160));
    }
    // Other mails or captions need a rebuild; if only flags or counts differ, recolouring is
    // enough and the labels stay in place.
    if (!ViewHoldsRows()) {
        RefreshListView();
        return;
    }
    if (const uint32_t s = RowsSignature(); s != m_uListSig) {
        RecolourChangedRows();
        m_uListSig = s;
    }
    UpdateMailStatusText();
}

// Sorts oldest first, copies the first 20, then turns those newest first. With 25 mails sent at
// times 1 to 25, rows 1 to 20 are kept and shown from 20 down to 1. Stable sorting keeps mails of
// equal time in a steady order, so the view does not jump between pages.
void KUiMailBox::ApplyOldestMailWindow()
{
    const auto bySendTime = &KUiMailListRow::dwSendTime;
    std::stable_sort(m_AccRows.begin(), m_AccRows.begin() + m_nAccCount,
                     [&](const KUiMailListRow& a, const KUiMailListRow& b) { return a.*bySendTime < b.*bySendTime; });
    m_nRowCount = std::min(m_nAccCount, kShownRows);
    std::copy_n(m_AccRows.begin(), m_nRowCount, m_Rows.begin());
    std::stable_sort(m_Rows.begin(), m_Rows.begin() + m_nRowCount,
                     [&](const KUiMailListRow& a, const KUiMailListRow& b) { return a.*bySendTime > b.*bySendTime; });
}

// Does the least that will do: only the status text if nothing changed, colours if the same mails
// are on screen, otherwise a full rebuild that keeps selection and scroll position.
void KUiMailBox::RefreshListView()
{
    const uint32_t s = RowsSignature();
    const bool bSameRows = ViewHoldsRows();
    if (s == m_uListSig && bSameRows) {
        UpdateMailStatusText();
        return;
    }
    if (bSameRows) {
        RecolourChangedRows();
        m_uListSig = s;
        UpdateMailStatusText();
        return;
    }
    // The selection is looked up by id because its position may have moved; -1 means the mail is
    // no longer listed.
    const int nSel = m_nSelMailId != 0 ? FindRow(m_nSelMailId) : -1;
    std::optional<float> scroll;
    // Has to be read before Clear, while the old labels still exist.
    if (m_nPaintedCount > 0 && m_MailList.HasListItems())
        scroll = m_MailList.GetScrollPercentVertical();
    m_MailList.m_bSkipJumpOnAdd = true;
    m_MailList.Clear();
    for (int i = 0; i < m_nRowCount; ++i) {
        const KUiMailListRow& row = m_Rows[i];
        const int nState = StateOf(row.byFlags, row.byItems);
        const std::string sent = MailTimeText(row.dwSendTime);
        const std::string date = sent.empty() ? std::string() : MailFormat("DateSentFmt", 128, 63, sent);
        m_MailList.AddLabelBtn(row.szLine, i,
                               {.nNormalFrame = nState, .uTextColor = MailStateColor(nState), .line2 = date});
    }
    m_MailList.ApplySelHighlight(nSel);
    // A position that is not a number cannot be restored, so the list then starts at the top.
    if (scroll && !std::isnan(*scroll))
        m_MailList.SetScrollPercentVertical(*scroll);
    else
        m_MailList.JumpTop();
    m_MailList.m_bSkipJumpOnAdd = false;
    m_uListSig = s;
    // This record of what is on screen is what ViewHoldsRows and RecolourChangedRows compare with;
    // left out, each later refresh would rebuild the list or miss a colour.
    for (int i = 0; i < m_nRowCount; ++i) {
        m_PaintedIds[i] = m_Rows[i].nMailId;
        m_PaintedFlags[i] = m_Rows[i].byFlags;
        m_PaintedItems[i] = m_Rows[i].byItems;
        m_PaintedLines[i] = m_Rows[i].szLine;
    }
    m_nPaintedCount = m_nRowCount;
    UpdateMailStatusText();
}

void KUiMailBox::OnSelectMail(int nIndex)
{
    if (g_UiInformation.IsVisible() || m_bCompose || nIndex < 0 || nIndex >= m_nRowCount)
        return;
    const int64_t nId = m_Rows[nIndex].nMailId;
    m_MailList.ApplySelHighlight(nIndex);
    // A tap on the mail already selected sends no second request and does not count against the
    // waiting time.
    if (nId == m_nSelMailId)
        return;
    const uint32_t uNow = TickCount();
    // 0 means no mail has been opened yet. The unsigned difference stays right when the clock
    // wraps: from 4294967290 to 10 is 16 ms.
    if (m_dwLastOpenReqTick != 0 && uNow - m_dwLastOpenReqTick < kOpenPacingMs) {
        ShowBox("WaitOpenMail", 128);
        return;
    }
    m_dwLastOpenReqTick = uNow;
    m_nSelMailId = nId;
    g_MouseOver.CancelMouseHoverInfo();
    KUiButtonDesc::CloseWindow(false);
    // Marked read at once, before the server answers. OnCmdDetail then finds the row already read
    // and does not lower the unread count a second time.
    if ((m_Rows[nIndex].byFlags & mail_flag_read) == 0) {
        MarkRowRead(nIndex);
        UpdateMailStatusText();
    }
    SendAction(mail_ui_act_open, nId);
}
