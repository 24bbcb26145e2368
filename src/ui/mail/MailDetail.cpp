// The shown mail: its texts, up to 30 previews of its items, the line that sums up what is attached, and Take and
// Delete. Both act on the window at once, before the server answers: only a later list or detail changes that.
#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/KDate.h"
#include "core/item/KItem.h"
#include "core/item/KItemList.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/mail/MailText.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr size_t kLineCut = 95;
constexpr size_t kPayCut = 63;
constexpr size_t kFormatSize = 128;
constexpr size_t kPlainSize = 160;
constexpr size_t kSubjectCut = 95;
constexpr size_t kLabelCut = 127;
// The shortest detail record that carries at least one complete item.
constexpr size_t kRecordsFrom = sizeof(MAIL_UI_DETAIL) + sizeof(PostMsgItem);
constexpr uint32_t kCoinsPerCell = 500;

// The limit counts bytes, not characters; a text of exactly nMost bytes is kept whole.
std::string Cut(std::string text, size_t nMost)
{
    if (text.size() > nMost)
        text.resize(nMost);
    return text;
}

/// Which money texts a mail needs, and their arguments as whole 64-bit numbers.
struct MoneyPart {
    std::string_view suffix; ///< Of the "Att..." keys: "VanXu", "Van", "LuongXu", "Luong", "Xu" or none.
    std::vector<int64_t> values;
};

// Money that is a whole number of units is given in units, other money as the full amount. With a
// unit of 10,000, M = 30,000 and C = 5 give "VanXu" with 3 and 5, while M = 30,001 and C = 0 give
// "Luong" with 30,001. When both are 0 the result has no suffix and no values.
MoneyPart MoneyOf(uint32_t M, uint32_t C)
{
    const bool bWhole = M != 0 && M % KUiMailBox::kMoneyUnit == 0;
    const int64_t q = M / KUiMailBox::kMoneyUnit;
    if (bWhole)
        return C != 0 ? MoneyPart{"VanXu", {q, C}} : MoneyPart{"Van", {q}};
    if (M != 0)
        return C != 0 ? MoneyPart{"LuongXu", {M, C}} : MoneyPart{"Luong", {M}};
    return C != 0 ? MoneyPart{"Xu", {C}} : MoneyPart{};
}

std::string FormatValues(std::string_view format, std::span<const int64_t> values, size_t nCut)
{
    std::vector<FormatArgument> arguments(values.begin(), values.end());
    return FormatArguments(nCut, format, arguments);
}

// The ready stamp nExpireMn wins, and the date fields are used only when it is 0. A year below 100
// counts from 2000, so 26 means 2026. With neither set the item does not expire; otherwise it is
// expired from the stamped moment itself, not after it.
bool IsExpired(const PostMsgItem& item)
{
    uint32_t x = item.nExpireMn;
    const int16_t* date = item.m_shExpDate;
    if (x == 0 && date[0] != 0)
        x = g_Date2Mn(date[0] < 100 ? 2000 + date[0] : date[0], date[1], date[2], date[3], date[4]);
    return x != 0 && g_GetDateMn() >= x;
}

} // namespace

// Shared by the previews and the compose boxes. The number appears only for a stackable item with
// a count above 1; in other cases, including an index outside the table, an old number is removed
// so that a reused box does not keep it.
void MailShowStack(KWndObjectBox& box, unsigned uItem)
{
    if (uItem >= 1 && uItem < MAX_ITEM && Item[uItem].m_CommonAttrib.nStack != 0 && Item[uItem].GetCount() > 1)
        box.SetStackCount(fmt::format("x{}", Item[uItem].GetCount()));
    else
        box.DeleleStackCount();
}

void KUiMailBox::OnCmdDetail(std::span<const uint8_t> record)
{
    if (m_bCompose)
        return;
    const MAIL_UI_DETAIL d = *ByteReader(record).Peek<MAIL_UI_DETAIL>();
    // A repeated detail of the mail already shown updates flags, money and coins but leaves the
    // body alone. It adds previews only if there are none yet, so the same items are not placed
    // twice.
    const bool bSame = m_nCurMailId != 0 && m_nCurMailId == d.nMailId;
    bool bWantPreviews = !bSame || m_nPreviewCount == 0;
    if (!bSame)
        ClearPreviewItems();
    m_nCurMailId = d.nMailId;
    m_byCurFlags = d.byFlags;
    m_byCurItems = d.byItemCount;
    m_dwCurMoney = d.dwMoney;
    m_dwCurCoin = d.dwCoin;

    const std::string_view subject = FieldText(d.szSubject);
    m_Subject.SetText(Cut(subject.empty() ? MailText("NoSubjectTitle", 64) : std::string(subject), kSubjectCut));
    // The row supplies the send time, which the detail lacks, and the old read state. The mail may
    // be missing from the list; then the date line shows only the expiry, if there is one.
    const int k = FindRow(d.nMailId);
    const bool bWasUnread = k >= 0 && (m_Rows[k].byFlags & mail_flag_read) == 0;

    std::string date = k >= 0 ? MailTimeText(m_Rows[k].dwSendTime) : std::string();
    if (d.dwExpireTime != 0)
        date += (date.empty() ? "" : " - ") + MailTimeText(d.dwExpireTime);
    m_DateTime.SetText(Cut(date, kLabelCut));
    const std::string_view from = FieldText(d.szFrom);
    m_From.SetText(Cut(std::string(from.empty() ? "?" : from), kLabelCut));
    if (!bSame) {
        m_Body.Clear();
        const std::string_view body = FieldText(d.szBody);
        m_Body.AddOneMessage(body.empty() ? MailText("BodyNoContent", kPlainSize) : std::string(body));
    }
    if (bWantPreviews && record.size() >= kRecordsFrom && g_pCoreShell) {
        ByteReader items(record.subspan(sizeof(MAIL_UI_DETAIL)));
        // The count comes from the bytes that really arrived, so an incomplete item at the end is
        // left out, and it is capped at the number of preview boxes.
        const size_t n = std::min<size_t>(items.Size() / sizeof(PostMsgItem), kMailMaxItems);
        for (size_t i = 0; i < n; ++i)
            PlacePreviewItem(*items.Read<PostMsgItem>());
    }
    // The button and the attachment line both use the preview counters, so they have to follow the
    // placing of the items.
    UpdateTakeButton();
    m_LblAttachInbox.SetText(AttachmentLine());
    if (bWasUnread)
        MarkRowRead(k);
    UpdateMailStatusText();
}

void KUiMailBox::OnCmdPreview(std::span<const uint8_t> record)
{
    if (m_bCompose)
        return;
    ByteReader reader(record);
    const MAIL_UI_PREVIEW preview = *reader.Read<MAIL_UI_PREVIEW>();
    // With no mail open, the previews decide which one is current. Previews for a mail other than
    // the current one are late and are dropped.
    if (m_nCurMailId == 0)
        m_nCurMailId = preview.nMailId;
    else if (m_nCurMailId != preview.nMailId)
        return;
    // Neither the announced count nor the size is trusted alone: 5 announced with bytes for 3
    // gives 3.
    const size_t n = std::min<size_t>(preview.byCount, reader.Remaining() / sizeof(PostMsgItem));
    if (!g_pCoreShell)
        return;
    for (size_t i = 0; i < n; ++i)
        PlacePreviewItem(*reader.Read<PostMsgItem>());
    if (n >= 1)
        UpdateTakeButton();
}

// Has the core make a temporary item and puts its index in the next free box. Returns 1 when
// placed, and 0 when the boxes are full, there is no core or the core gives no index. Each item
// made here has to be released again by ClearPreviewItems.
int KUiMailBox::PlacePreviewItem(const PostMsgItem& item)
{
    if (m_nPreviewCount >= kMailMaxItems || !g_pCoreShell)
        return 0;
    const bool bExpired = IsExpired(item);
    // The core works on a copy, so the received record cannot be changed through it.
    PostMsgItem copy = item;
    const auto nIndex = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(copy)));
    if (nIndex == 0)
        return 0;
    KWndObjectBox& box = m_ItemBox[m_nPreviewCount];
    m_nPreviewIdx[m_nPreviewCount] = nIndex;
    // The ready mark is dropped only when the tint really changes, so a box that keeps its look is
    // not prepared again.
    if (box.m_bExpiredTint != bExpired) {
        box.m_bExpiredTint = bExpired;
        box.m_bItemVisualReady = false;
    }
    box.HoldObject(CGOG_ITEM, static_cast<uint32_t>(nIndex));
    MailShowStack(box, static_cast<unsigned>(nIndex));
    // An expired item cannot be taken: a tap on it only reaches the window.
    box.m_bParentClick = bExpired;
    box.m_bForceItemGlow = !bExpired;
    box.Show();
    // Boxes fill without gaps, and m_nPreviewCount stays the sum of the claimable and the expired
    // previews.
    ++m_nPreviewCount;
    ++(bExpired ? m_nPreviewExpired : m_nPreviewClaimable);
    return 1;
}

// Walks every box, not just the counted ones, and returns each to its neutral state for the next
// mail. Hover panel and button window close first because they may still point at an item released
// below.
void KUiMailBox::ClearPreviewItems()
{
    g_MouseOver.CancelMouseHoverInfo();
    KUiButtonDesc::CloseWindow(false);
    for (int i = 0; i < kMailMaxItems; ++i) {
        KWndObjectBox& box = m_ItemBox[i];
        KUiDraggedObject held;
        // The temporary item is released while the box still knows its id; HoldObject below wipes
        // it.
        if (box.GetObject(held) && held.uId != 0 && g_pCoreShell)
            g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, held.uId);
        if (box.m_bExpiredTint) {
            box.m_bExpiredTint = false;
            box.m_bItemVisualReady = false;
        }
        box.HoldObject(CGOG_NOTHING, 0);
        box.m_bParentClick = false;
        box.m_bForceItemGlow = true;
        box.Hide();
        m_nPreviewIdx[i] = 0;
    }
    m_nPreviewCount = m_nPreviewClaimable = m_nPreviewExpired = 0;
}

// Resets what belongs to the open mail but not the selection in the list; DoDeleteCurrentMail
// resets m_nSelMailId itself.
void KUiMailBox::ClearDetail()
{
    ClearPreviewItems();
    m_nCurMailId = 0;
    m_byCurFlags = m_byCurItems = 0;
    m_dwCurMoney = m_dwCurCoin = 0;
    ClearShownTexts();
}

void KUiMailBox::UpdateTakeButton()
{
    // Expired items do not count: a mail with two expired items and nothing else shows no button,
    // but one coin beside them brings it back.
    const bool bTakeable = m_nCurMailId != 0 && (m_byCurFlags & mail_flag_taken) == 0 &&
                           (m_dwCurMoney != 0 || m_dwCurCoin != 0 || m_nPreviewClaimable >= 1);
    m_BtnTake.SetShown(bTakeable);
}

std::string KUiMailBox::AttachmentLine() const
{
    const uint32_t M = m_dwCurMoney;
    const uint32_t C = m_dwCurCoin;
    const int64_t c = m_nPreviewClaimable;
    const int64_t e = m_nPreviewExpired;
    if (m_byCurItems == 0) {
        if (M != 0 && C != 0) {
            const int64_t values[] = {M / kMoneyUnit, C};
            return FormatValues(MailText("PayMoneyXuVan", kFormatSize), values, kPayCut);
        }
        const MoneyPart money = MoneyOf(M, C);
        if (money.values.empty())
            return MailText("AttachNone", kPlainSize);
        // Money and coins together were handled above, so only "Van", "Luong" and "Xu" can occur
        // here, and the last branch means "Xu".
        const std::string key = money.suffix == "Van"     ? "PayMoneyVan"
                                : money.suffix == "Luong" ? "PayMoneyLuong"
                                                          : "PayXu";
        return FormatValues(MailText(key, kFormatSize), money.values, kPayCut);
    }
    if (m_byCurItems != 0 && (m_byCurFlags & mail_flag_taken) != 0)
        return MailText("AttachTaken", kPlainSize);
    const MoneyPart money = MoneyOf(M, C);
    std::vector<int64_t> values;
    std::string key;
    // The key depends on how many items are still good, and money values always come last. Two
    // good items, one expired and three units of money give "AttMixedExpiredVan" with 2, 1, 3;
    // when all items are expired the text takes no item count.
    if (e == 0) {
        key = money.suffix.empty() ? "AttOnly" : fmt::format("Att{}", money.suffix);
        // Uses the count stated by the mail, not the previews, so the line is right even before
        // any preview has arrived.
        values.push_back(m_byCurItems);
    } else if (c == 0) {
        key = money.suffix.empty() ? "AttachAllExpired" : fmt::format("AttAllExpired{}", money.suffix);
    } else {
        key = fmt::format("AttMixedExpired{}", money.suffix);
        values = {c, e};
    }
    values.insert(values.end(), money.values.begin(), money.values.end());
    std::string format = MailText(key, kFormatSize);
    if (key == "AttachAllExpired" && format.empty())
        return "Vat pham: (da het han)";
    // Without placeholders the text would lose both counts, so a built-in one takes its place,
    // with the good items first and the expired second.
    if (key == "AttMixedExpired" && format.find('%') == std::string::npos)
        format = "Con han: %d, het han: %d";
    return FormatValues(format, values, kLineCut);
}

// ---- Take and Delete

void KUiMailBox::OnTake()
{
    // The counters are zeroed further down, so a second tap on the same mail ends here.
    if (m_nCurMailId == 0 || (m_nPreviewClaimable < 1 && m_dwCurMoney == 0 && m_dwCurCoin == 0))
        return;
    // One cell per claimable item, plus one for every 500 coins begun: 500 coins need 1 cell, 501
    // need 2, none need 0. Two items and 501 coins therefore ask for 4. The sum is done in 64 bits
    // so a huge coin count cannot wrap. Money takes no cell, so a full bag does not block a letter
    // with money alone.
    const int64_t nCells = m_nPreviewClaimable + (int64_t{m_dwCurCoin} + kCoinsPerCell - 1) / kCoinsPerCell;
    // Both refusals leave the letter as it is; the player is told why nothing came.
    if (nCells >= 1 && LocalPlayer().m_ItemList.CalcFreeItemCellCount(room_equipment) < nCells)
        return UIMessageBox(FormatText("Hành trang cần %d ô trống để nhận thư này."_tcvn, nCells));
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_IS_FIGHTING, 0, 0) != 0)
        return UIMessageBox("Đang chiến đấu, không thể nhận đính kèm. Hãy về nơi yên bình rồi nhận."_tcvn);
    SendAction(mail_ui_act_take, m_nCurMailId);
    ClearPreviewItems();
    m_dwCurMoney = m_dwCurCoin = 0;
    // The flags are set on the detail and on its row, so the refresh below recolours the row as
    // done.
    m_byCurFlags |= mail_flag_read | mail_flag_taken;
    if (const int k = FindRow(m_nCurMailId); k >= 0)
        m_Rows[k].byFlags |= mail_flag_read | mail_flag_taken;
    m_BtnTake.Hide();
    m_LblAttachInbox.SetText(MailText("AttachTaken", kPlainSize));
    RefreshListView();
}

void KUiMailBox::OnDelete()
{
    if (m_nCurMailId == 0)
        return;
    const bool bRead = (m_byCurFlags & mail_flag_read) != 0;
    const bool bTaken = (m_byCurFlags & mail_flag_taken) != 0;
    // Items that are announced but not yet shown as previews count as a possible loss: with 3
    // announced and no preview the player is asked first. When only expired items remain, nothing
    // can be lost.
    const bool bNothingLost = bTaken || (m_dwCurMoney == 0 && m_dwCurCoin == 0 && m_nPreviewClaimable == 0 &&
                                         (m_byCurItems == 0 || m_nPreviewExpired >= 1));
    if (bRead && bNothingLost) {
        DoDeleteCurrentMail();
        return;
    }
    UIMessageBox(TEncodeTextCopy(MailText("DeleteConfirm", 128)), this, MailText("BtnConfirm", 32),
                 MailText("BtnNoDelete", 32), 1);
}

void KUiMailBox::DoDeleteCurrentMail()
{
    if (m_nCurMailId == 0)
        return;
    const int64_t nId = m_nCurMailId;
    // The memory of deleted ids has a fixed size, so when it is full the oldest one drops out.
    // OnCmdList skips these ids, which keeps a page prepared before the deletion from bringing the
    // mail back.
    if (m_nDeletedCount == kRememberedDeletes) {
        std::shift_left(m_DeletedIds.begin(), m_DeletedIds.end(), 1);
        --m_nDeletedCount;
    }
    m_DeletedIds[m_nDeletedCount++] = nId;
    SendAction(mail_ui_act_delete, nId);
    // Nor is it kept among the gathered rows, where a later page that continues their list would show it again.
    const auto gathered = m_AccRows.begin() + m_nAccCount;
    const auto kept =
        std::remove_if(m_AccRows.begin(), gathered, [&](const KUiMailListRow& row) { return row.nMailId == nId; });
    m_nAccCount = static_cast<int>(kept - m_AccRows.begin());

    // The detail's flag is only a fallback; if the mail is in the list, its row decides.
    bool bWasUnread = (m_byCurFlags & mail_flag_read) == 0;
    if (const int k = FindRow(nId); k >= 0) {
        bWasUnread = (m_Rows[k].byFlags & mail_flag_read) == 0;
        // The later rows move up by one, which keeps their order and leaves no gap.
        std::move(m_Rows.begin() + k + 1, m_Rows.begin() + m_nRowCount, m_Rows.begin() + k);
        --m_nRowCount;
    }
    // Both counters are unsigned, so the tests for zero keep them from wrapping to a huge number.
    if (bWasUnread && m_dwUnread > 0)
        --m_dwUnread;
    if (m_dwTotal > 0)
        --m_dwTotal;
    m_nSelMailId = 0;
    ClearDetail();
    m_BtnTake.Hide();
    m_LblAttachInbox.SetText(MailText("AttachInbox", kPlainSize));
    m_Body.AddOneMessage(MailText(m_nRowCount == 0 ? "BodyEmpty" : "BodyPickHint", kPlainSize));
    RefreshListView();
    // Has to follow the refresh, which puts the old scroll position back when it rebuilds the
    // list.
    m_MailList.JumpTop();
    // The list may now have a hole that other mails can fill: with 20 of 35 shown, a deletion
    // leaves 19 of 34, and a new list is asked for.
    if (m_nRowCount < kShownRows || m_byHasMore != 0 || m_dwTotal > static_cast<uint32_t>(m_nRowCount))
        SendAction(mail_ui_act_refresh);
}
