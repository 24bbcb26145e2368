// What the server says to the open market: pages, results, the order to open and the market's setting.

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/time/KTimer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/MarketTexts.h"
#include "widgets/list/KPopupMenu.h"

namespace {

constexpr int kMaxShownRows = 5;
constexpr size_t kMaxMessageBytes = 159;
constexpr size_t kPartnerBytes = 31;
constexpr int kMaxTax = 100;
constexpr uint32_t kDefaultCancelWait = 300;
constexpr int kNotReady = 10;

// The last setting the server sent. Until one arrives bHave is false, the taxes are 0 and the wait
// is 300 seconds.
struct MarketSetting {
    bool bHave = false;
    int nTaxLocal = 0;
    int nTaxCross = 0;
    uint32_t uCancelWaitSec = kDefaultCancelWait;
};

MarketSetting s_Setting;

void StoreSetting(const MKT_UI_SETTING& setting)
{
    // The tax comes as a byte, so values up to 255 are possible; more than 100 percent is taken as
    // 100.
    s_Setting.nTaxLocal = std::min<int>(setting.byTaxLocal, kMaxTax);
    s_Setting.nTaxCross = std::min<int>(setting.byTaxCross, kMaxTax);
    s_Setting.bHave = true;
    s_Setting.uCancelWaitSec = setting.dwCancelWaitSec;
}

/// The text of a code that has one of its own, else null.
const std::string* OwnText(int nResult)
{
    // Some codes share a text. The fee and the cancel wait are absent because ChoTroiResultText
    // composes their messages itself.
    switch (nResult) {
    case 3:
    case 5:
    case mkt_err_sold: return &CtTx(CtText::ErrSold);
    case 4:
    case mkt_err_notseller: return &CtTx(CtText::ErrNotSeller);
    case 6: return &CtTx(CtText::ErrExpired);
    case kNotReady: return &CtTx(CtText::ErrNotReady);
    case mkt_err_price: return &CtTx(CtText::ErrPrice);
    case mkt_err_own: return &CtTx(CtText::ErrOwn);
    case mkt_err_limit: return &CtTx(CtText::ErrLimit);
    case mkt_err_cooldown: return &CtTx(CtText::ErrCooldown);
    case mkt_err_money: return &CtTx(CtText::ErrMoney);
    case mkt_err_item: return &CtTx(CtText::ErrItem);
    case mkt_err_busy: return &CtTx(CtText::ErrBusy);
    default: return nullptr;
    }
}

std::string DoneText(int nAct)
{
    switch (nAct) {
    case mkt_ui_act_list: return CtTx(CtText::MsgListOk);
    case mkt_ui_act_buy: return CtTx(CtText::MsgBuyOk);
    case mkt_ui_act_cancel: return CtTx(CtText::MsgCancelOk);
    case mkt_ui_act_bump: return CtTx(CtText::MsgBumpOk);
    // Queries and history requests end here: their success is seen in the list and gives no
    // message.
    default: return {};
    }
}

std::string Cut(std::string text)
{
    text.resize(std::min(text.size(), kMaxMessageBytes));
    return text;
}

} // namespace

// The outputs are filled in either case; false means that they are the defaults and not the
// server's word.
bool ChoTroiGetTax(int& nLocalPercent, int& nCrossPercent)
{
    nLocalPercent = s_Setting.nTaxLocal;
    nCrossPercent = s_Setting.nTaxCross;
    return s_Setting.bHave;
}

/// The text for a result; empty shows nothing.
std::string ChoTroiResultText(int nAct, int nResult, int nReturned)
{
    // The order matters: success first, then codes with a fixed text, then the two composed ones,
    // and last a general text that carries the number.
    if (nResult == 0)
        return DoneText(nAct);
    // Only a text composed with the suffix is cut; a text of its own shows whole.
    if (const std::string* pText = OwnText(nResult))
        return nReturned ? Cut(*pText + CtTx(CtText::MsgReturned)) : *pText;
    // The fee code has no text of its own here. It reports the returned item if there is one and
    // otherwise gives an empty text, which shows nothing.
    if (nResult == mkt_err_fee)
        return nReturned ? Cut(CtTx(CtText::MsgReturned)) : std::string();
    if (nResult == mkt_err_cancelwait) {
        const uint32_t uWait = s_Setting.uCancelWaitSec;
        // Whole minutes from 60 seconds up, rounded down: the default 300 reads as 5 minutes, 90
        // as 1 minute, and 45 stays 45 seconds.
        const bool bSeconds = uWait < 60;
        return FormatTextLimited(kMaxMessageBytes, CtTx(CtText::ErrCancelWait), bSeconds ? uWait : uWait / 60,
                                 CtTx(bSeconds ? CtText::UnitSecond : CtText::UnitMinute));
    }
    return FormatTextLimited(kMaxMessageBytes, CtTx(CtText::ErrOther), static_cast<uint32_t>(nResult));
}

void ChoTroiResetSetting()
{
    s_Setting = {};
}

// Entry for the server's market messages. The header is peeked, not read, so each case below
// starts again at the first byte and gets its complete record, header included. A message too
// short for its record is dropped.
void KUiChoTroi::OnSync(const void* pData, int nLen)
{
    if (!pData || nLen < 2)
        return;
    const ByteReader message({static_cast<const uint8_t*>(pData), static_cast<size_t>(nLen)});
    const auto header = message.Peek<MKT_UI_HDR>();
    if (!header || header->byVer != kUiSyncVersion)
        return;
    switch (header->byCmd) {
    // A page needs an existing window. Results, the order to open and the setting are handled
    // without one.
    case mkt_ui_cmd_page:
        if (m_pSelf)
            m_pSelf->OnPage(pData, nLen);
        break;
    case mkt_ui_cmd_result:
        if (const auto result = message.Peek<MKT_UI_RESULT>())
            OnResult(result->byAct, result->wResult, result->byReturned);
        break;
    case mkt_ui_cmd_open:
        if (const auto open = message.Peek<MKT_UI_OPEN>())
            OpenWindow(open->byScope);
        break;
    case mkt_ui_cmd_setting:
        if (const auto setting = message.Peek<MKT_UI_SETTING>())
            StoreSetting(*setting);
        break;
    }
}

// Replaces the shown rows with those of the message. Nothing is touched until the page has proved
// to belong to the current mode, so a late answer leaves the list and its loading indicator alone.
void KUiChoTroi::OnPage(const void* pData, int nLen)
{
    ByteReader message({static_cast<const uint8_t*>(pData), static_cast<size_t>(std::max(nLen, 0))});
    const auto page = message.Read<MKT_UI_PAGE>();
    if (!page)
        return;
    // A late answer to another mode or history tab; a market page names no tab, so it is taken.
    if ((page->byHistory != 0) != m_bHistory || (m_bHistory && page->byKind != m_nHisTab))
        return;
    // Limits the count to what the bytes hold, which is why the two reads in the loop are used
    // without a test. A page that announces 8 rows but holds 3 gives 3. kMktRowBytes must stay the
    // size of both records together.
    const int nTaken = std::min(
        {static_cast<int>(page->byCount), static_cast<int>(message.Remaining() / kMktRowBytes), kMaxShownRows});
    HideListLoading();
    ClearRowItems();
    m_Rows = {};

    KUiPlayerBaseInfo self;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(self), 0);
    const std::string_view ownName = FieldText(self.Name);
    for (int j = 0; j < nTaken; ++j) {
        const auto listing = message.Read<MKT_UI_ROW>();
        const auto item = message.Read<PostMsgItem>();
        KUiChoTroiRow& row = m_Rows[j];
        row.nListingId = listing->nListingId;
        row.dwPrice = listing->dwPrice;
        row.dwRemainSec = listing->dwSeconds;
        row.byCurrency = listing->byCurrency;
        row.byBadge = listing->byBadge;
        row.bySameServer = listing->bySameServer;
        row.byMine = listing->byMine;
        row.szSeller = FieldText(listing->szPartner).substr(0, kPartnerBytes);
        row.Item = *item;
        // A history page has one state for all its rows, its kind; a market row brings its own.
        row.byState = page->byHistory ? page->byKind : listing->byState;
        // A row the server did not mark is still the player's own if the seller's name matches.
        // Empty names are left out, since they would match a player name that is empty too.
        if (!row.byMine && !row.szSeller.empty() && row.szSeller == ownName)
            row.byMine = 1;
    }
    m_nRowCount = nTaken;
    m_nPageCount = std::max<int>(page->wPageCount, 1);
    // Pages count from 0. Page 7 of 5 becomes 4, and as the count is at least 1 the result is
    // never negative.
    m_nPage = page->wPage < m_nPageCount ? page->wPage : m_nPageCount - 1;
    // The seconds in the rows are those left at this moment, so the time is kept together with
    // them.
    m_dwRowsTime = g_timeGetTime();
    AfterPage();
}

void KUiChoTroi::OnResult(int nAct, int nResult, int nReturned)
{
    // A busy server refused a list request: no message is shown, and the window's request is
    // marked as still open.
    if ((nAct == mkt_ui_act_query || nAct == mkt_ui_act_history) && nResult == mkt_err_busy) {
        if (m_pSelf)
            m_pSelf->m_bRequestDirty = true;
        return;
    }
    // The buy dialog is told of the answer before the message box comes up, for failures as well
    // as for success.
    if (nAct == mkt_ui_act_buy || nAct == mkt_ui_act_cancel)
        KUiChoTroiBuy::OnAnswered();
    if (const std::string text = ChoTroiResultText(nAct, nResult, nReturned); !text.empty())
        UIMessageBox(text);
    // Reloads after a failure too, since the listing may be gone by then. Queries and history
    // requests are left out, because a failed one would otherwise set off the next.
    if (nAct != mkt_ui_act_query && nAct != mkt_ui_act_history) {
        if (KUiChoTroi* pSelf = GetIfVisible())
            pSelf->ReloadList();
    }
}
