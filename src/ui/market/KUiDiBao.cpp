/*
 * Shows the limited shop page by page and sends the player's purchases and cancellations. OnSync
 * takes the server's messages apart: a page goes through DiBaoReadRows into m_Rows, and BindSlots
 * draws the slots from there. Each row owns a temporary item through nItemIdx, which ClearSlot
 * releases before the row is replaced. Buying and cancelling each take two steps, a question that
 * remembers the listing and an answer that compares it with the slot's present row, since a new
 * page can arrive in between.
 */
#include "ui/market/KUiDiBao.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/time/KTimer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "host/app/Clock.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr char kShellPicture[] = R"(\spr\Ui3\DiBao\main.spr)";
constexpr int kTabStep = 52;
// Dialog numbers are this base plus the slot, so slot 2 asks as 3 to buy and as 102 to cancel. The
// ranges stay apart only while there are at most 99 slots.
constexpr int kBuyParam = 1;
constexpr int kCancelParam = 100;
constexpr size_t kSellerBytes = 31;
constexpr int kNotReady = 10;

// The three record layouts a page may use; each record is followed by a PostMsgItem.
enum RowLayout {
    kFullRow = sizeof(LGS_UI_ROW),
    kStockMaxRow = sizeof(LGS_UI_ROW_STOCKMAX),
    kLegacyRow = sizeof(LGS_UI_ROW_LEGACY)
};

/// Whole rows: the listing record and its item.
int RowSizeOf(size_t nBytes)
{
    // The layout isn't named in the message, so it is inferred from how many whole rows of each
    // size fit into the bytes.
    const size_t q198 = nBytes / (kFullRow + sizeof(PostMsgItem));
    const size_t q190 = nBytes / (kStockMaxRow + sizeof(PostMsgItem));
    const size_t q188 = nBytes / (kLegacyRow + sizeof(PostMsgItem));
    // Even the full rows fit as often as the others. An empty page lands here too, with three
    // counts of 0.
    if (q198 == q190 && q190 == q188)
        return kFullRow;
    // For counts of 2 full, 3 stock-max and 3 legacy rows, the full layout can't hold what the
    // other two can, so the middle one is taken.
    if (q198 < q190 && q190 == q188)
        return kStockMaxRow;
    return kLegacyRow;
}

// Copies the fields the three layouts share; the caller adds what the longer ones have on top.
template <class Listing>
void CopyListing(const Listing& listing, KUiDiBaoRow& row)
{
    row.nListingId = listing.nListingId;
    row.dwPrice = listing.dwPrice;
    row.dwRemainSec = listing.dwSeconds;
    row.byPriceType = listing.byPriceType;
    row.wStock = listing.wStock;
    row.byMine = listing.byMine;
    // The name is cut to at most 31 bytes, whatever length the field holds.
    row.szSeller = FieldText(listing.szSeller).substr(0, kSellerBytes);
}

/// "dd/mm/yy" of now and that many seconds, or empty when there is no end.
std::string EndDate(uint32_t uSeconds)
{
    // No remaining time means no end date; the callers print "--" for the empty string.
    if (uSeconds == 0)
        return {};
    const std::tm when = host::LocalTime(host::UnixTime() + static_cast<std::time_t>(uSeconds));
    // tm_mon counts from 0 and tm_year from 1900, so a tm_year of 125 prints as 25.
    return FormatText("%02d/%02d/%02d", when.tm_mday, when.tm_mon + 1, when.tm_year % 100);
}

std::string ResultText(int nResult, int nReturned)
{
    switch (nResult) {
    case kNotReady: return "Di Bao dang ket noi may chu, hay thu lai sau.";
    case lgs_err_sold: return "Vat pham da het luot mua hoac khong con.";
    case lgs_err_money: return "Khong du tien/diem/vat pham de mua.";
    // Other codes are shown as a number, with a note when the server says the item was returned.
    default: return FormatText("Di Bao loi %d%s", nResult, nReturned ? " (do da tra thu)" : "");
    }
}

uint16_t StockMax(const KUiDiBaoRow& row)
{
    // Without a maximum the present stock stands in, so 5 left reads as 5/5 rather than 5/0.
    return row.wStockMax != 0 ? row.wStockMax : row.wStock;
}

} // namespace

std::string_view DiBaoPriceTypeName(int nType)
{
    static const std::array<const char*, kLgsPriceTypes> names{"lượng"_tcvn,   "Phúc Duyên"_tcvn, "Tống kim"_tcvn,
                                                               "Vinh dự"_tcvn, "Tinh lực"_tcvn,   "Tiền xu"_tcvn};
    // The type comes from the server, so a value outside the table gives "?" instead of reading
    // past it.
    return nType >= 0 && nType < kLgsPriceTypes ? names[nType] : "?";
}

// Decodes a page message into rows without touching the window; a message too short for the page
// header gives none.
std::vector<KUiDiBaoRow> DiBaoReadRows(std::span<const uint8_t> message)
{
    ByteReader reader(message);
    const auto page = reader.Read<LGS_UI_PAGE>();
    if (!page)
        return {};
    const int nRowSize = RowSizeOf(reader.Remaining());
    const size_t nWhole = reader.Remaining() / (nRowSize + sizeof(PostMsgItem));
    // The smallest of the announced count, the slots on screen and the rows really present wins:
    // 10 announced with bytes for 4 gives at most 4.
    const size_t nRows = std::min<size_t>({page->byCount, KUiDiBao::kSlots, nWhole});
    std::vector<KUiDiBaoRow> rows(nRows);
    for (KUiDiBaoRow& row : rows) {
        if (nRowSize == kFullRow) {
            // Dereferenced without a test because nWhole already guarantees the bytes for each row
            // and its item.
            const auto listing = reader.Read<LGS_UI_ROW>();
            CopyListing(*listing, row);
            row.wStockMax = listing->wStockMax;
            row.nStoneGenre = listing->nStoneGenre;
            row.nStoneDetail = listing->nStoneDetail;
            row.nStoneParti = listing->nStoneParti;
            row.nTaskId = listing->nTaskId;
        } else if (nRowSize == kStockMaxRow) {
            const auto listing = reader.Read<LGS_UI_ROW_STOCKMAX>();
            CopyListing(*listing, row);
            row.wStockMax = listing->wStockMax;
        } else {
            CopyListing(*reader.Read<LGS_UI_ROW_LEGACY>(), row);
        }
        if (row.wStockMax == 0)
            row.wStockMax = row.wStock;
        // The item follows its listing record directly, so it must be read after it, whichever
        // layout was used.
        row.Item = *reader.Read<PostMsgItem>();
        row.nLevel = row.Item.nLevel;
    }
    return rows;
}

KUiDiBao::KUiDiBao() : KGameWindow({.file = "DiBao.ini", .layer = WL_TOPMOST})
{
    AddButton(m_BtnClose, "Close", [this] { OnClose(); });
    for (int n = 0; n < kTabs; ++n) {
        AddChild(&m_TabBtn[n]);
        // The index is captured by value, so each button keeps its own tab number after the loop
        // ends.
        On(WND_N_BUTTON_CLICK, m_TabBtn[n], [this, n](intptr_t) { SelectTab(n); });
    }
    AddButton(m_BtnPrev, "Prev", [this] {
        if (m_nPage >= 1 && m_nPage <= m_nPageCount)
            ChangePage(-1);
    });
    AddButton(m_BtnNext, "Next", [this] {
        if (m_nPage + 1 < m_nPageCount)
            ChangePage(1);
    });
    AddControl(m_PageInfo, "PageInfo");
    // Slot controls are plain children, because OnSchemeLoaded builds their section names from the
    // slot number.
    for (int n = 0; n < kSlots; ++n) {
        AddChild(&m_SlotBg[n]);
        AddChild(&m_SlotItem[n]);
        AddChild(&m_SlotName[n]);
        AddChild(&m_SlotLimit[n]);
        AddChild(&m_SlotPrice[n]);
        AddChild(&m_SlotBuy[n]);
        On(WND_N_BUTTON_CLICK, m_SlotBuy[n], [this, n](intptr_t) { BuySlot(n); });
    }
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t nParam, int) {
        for (int n = 0; n < kSlots; ++n) {
            const auto box = reinterpret_cast<uintptr_t>(&m_SlotItem[n]);
            // Activating an item asks to cancel it, but only on the player's own listings.
            if ((uParam == box || static_cast<uintptr_t>(nParam) == box) && m_Rows[n].byMine)
                CancelMine(n);
        }
    });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnDialogResult(uParam, nParam); });
}

void KUiDiBao::Initialize()
{
    for (KWndObjectBox& box : m_SlotItem) {
        box.SetContainerId(UOC_ORTHER);
        box.EnablePickPut(false);
    }
    Hide();
}

KUiDiBao* KUiDiBao::OpenWindow()
{
    KUiDiBao* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->SetImage(kShellPicture);
    pSelf->PlaceShell();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    // Start of the short period in which OnClose ignores the close button.
    pSelf->m_uOpenedAt = g_timeGetTime();
    for (KWndImage& bg : pSelf->m_SlotBg)
        bg.Show();
    // Asks for the tab and page last shown; until the answer comes, the slots keep what they had.
    pSelf->RequestPage();
    return pSelf;
}

void KUiDiBao::CloseWindow(bool bDestroy)
{
    // The sell dialog closes along with the shop, even when no shop window exists.
    KUiDiBaoSell::CloseWindow(bDestroy);
    KUiDiBao* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->m_nCurrentSpeed = 0;
    pSelf->m_AppearRange = pSelf->m_DisappearRange = {};
    // Hiding keeps the rows and their temporary items for the next opening; destroying has to
    // release them first, as the indices go with the window.
    if (bDestroy) {
        pSelf->ClearSlots();
        pSelf->Destroy();
    } else {
        pSelf->Hide();
    }
}

void KUiDiBao::LoadScheme(std::string_view folder)
{
    KUiDiBaoSell::LoadScheme(folder);
    KGameWindow::LoadScheme(folder);
}

void KUiDiBao::OnSchemeLoaded(const KIniFile& ini)
{
    SetImage(kShellPicture);
    tagPOINT tab0{};
    for (int n = 0; n < kTabs; ++n) {
        KWndLabeledButton& tab = m_TabBtn[n];
        tab.Init(ini, "Tab");
        // All tabs share one section, so the first one's position is the origin and tab 2 stands
        // 104 to its right.
        if (n == 0)
            tab0 = tab.GetPosition();
        tab.SetPosition(tab0.x + kTabStep * n, tab0.y, true);
        tab.SetLabel("Tab " + std::to_string(n + 1));
        // Tabs change only with the server's pages: nothing shows these.
        tab.Hide();
    }
    for (int n = 0; n < kSlots; ++n) {
        const std::string number = std::to_string(n);
        m_SlotBg[n].Init(ini, "SlotBg_" + number);
        m_SlotBg[n].Show();
        const tagPOINT origin = m_SlotBg[n].GetPosition();
        const std::array<std::pair<KWndWindow*, const char*>, 5> controls{{
            {&m_SlotName[n], "SlotName_"},
            {&m_SlotItem[n], "SlotItem_"},
            {&m_SlotLimit[n], "SlotLimit_"},
            {&m_SlotPrice[n], "SlotPrice_"},
            {&m_SlotBuy[n], "SlotBuy_"},
        }};
        for (const auto& [pControl, pszSection] : controls) {
            pControl->Init(ini, pszSection + number);
            // The file gives slot controls relative to their background: a background at x 100 and
            // a control at 8 put it at 108. The background must therefore be placed first.
            const tagPOINT at = pControl->GetPosition();
            pControl->SetPosition(origin.x + at.x, origin.y + at.y, true);
        }
    }
    // Loading the scheme resets the controls, so the rows already held are drawn into them again.
    BindSlots();
}

void KUiDiBao::PlaceShell()
{
    const host::Size screen = Wnd_GetVisibleSize();
    const int nScreenW = static_cast<int>(screen.width);
    const int nScreenH = static_cast<int>(screen.height);
    const tagPOINT now = GetPosition();
    const tagSIZE size = GetSize();
    int nLeft = now.x;
    int w = std::max(size.cx, 1);
    int h = std::max(size.cy, 1);
    // Our position counts up from the bottom; the file's Top, and so its default, counts down from the top.
    int nTop = nScreenH - now.y - h;
    if (const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), "DiBao.ini")) {
        nLeft = pIni->GetInteger("Main", "Left", nLeft);
        nTop = pIni->GetInteger("Main", "Top", nTop);
        w = pIni->GetInteger("Main", "Width", w);
        h = pIni->GetInteger("Main", "Height", h);
    }
    StopAllActions();
    m_nCurrentSpeed = 0;
    m_AppearRange = m_DisappearRange = {};
    // Checked again because the file's values may be zero or negative.
    w = std::max(w, 1);
    h = std::max(h, 1);
    SetSize(w, h);
    // A window wider than the screen starts at 0. The test also keeps the clamp's upper bound from
    // falling below its lower one.
    const int x = w > nScreenW ? 0 : std::clamp(nLeft, 0, nScreenW - w);
    // From the top of the screen in the file, from the bottom on the screen.
    const int nTopEdge = h > nScreenH ? nScreenH - h : std::clamp(nTop, 0, nScreenH - h);
    // Turns the top edge back into a bottom position: Top 100 and height 400 on 720 give 220. At a
    // height of 800 the top edge is -80 and the result 0, so the excess sticks out at the top.
    m_oFixPos = {x, nScreenH - nTopEdge - h};
    SetPosition(m_oFixPos.x, m_oFixPos.y);
}

// Entry point for the server's messages. Too short a message, another version or an unknown
// command is dropped without notice.
void KUiDiBao::OnSync(const void* pData, int nLen)
{
    if (!pData || nLen < 2)
        return;
    const ByteReader message({static_cast<const uint8_t*>(pData), static_cast<size_t>(nLen)});
    // Only peeked, since the handlers read the message again from its first byte.
    const auto header = message.Peek<LGS_UI_HDR>();
    if (!header || header->byVer != kUiSyncVersion)
        return;
    switch (header->byCmd) {
    case lgs_ui_cmd_open_sell: KUiDiBaoSell::OpenWindow(); break;
    case lgs_ui_cmd_open: OpenWindow(); break;
    case lgs_ui_cmd_result:
        // Results and pages matter only to an existing window; they never create one, unlike the
        // two open commands.
        if (const auto result = message.Peek<LGS_UI_RESULT>(); result && m_pSelf)
            m_pSelf->OnResult(result->byAct, result->wResult, result->byReturned);
        break;
    case lgs_ui_cmd_page:
        if (m_pSelf)
            m_pSelf->OnPage(pData, nLen);
        break;
    }
}

void KUiDiBao::SendCommand(const LGS_UI_C2S* pRecord)
{
    if (pRecord && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_LIMITSHOP_CMD, ParamOf(pRecord), 0);
}

void KUiDiBao::RequestPage()
{
    LGS_UI_C2S request;
    request.byAct = lgs_ui_act_query;
    request.byTab = static_cast<uint8_t>(m_nTab);
    request.wPage = static_cast<uint16_t>(m_nPage);
    SendCommand(&request);
}

void KUiDiBao::SelectTab(int nTab)
{
    if (nTab < 0 || nTab >= kTabs)
        return;
    m_nTab = nTab;
    // A page number belongs to its tab, so a new tab starts at the first page.
    m_nPage = 0;
    for (int n = 0; n < kTabs; ++n)
        m_TabBtn[n].CheckButton(n == nTab);
    RequestPage();
}

void KUiDiBao::ChangePage(int nDelta)
{
    const int nPage = m_nPage + nDelta;
    if (nPage < 0 || nPage >= m_nPageCount)
        return;
    // The number moves ahead of the answer; the slots and the page text follow when OnPage
    // arrives, which also sets the page the server really sent.
    m_nPage = nPage;
    RequestPage();
}

void KUiDiBao::OnClose()
{
    // Ignores a close that comes within kCloseGuardMs of opening, so the click that opened the
    // shop can't also shut it.
    if (m_uOpenedAt != 0 && g_timeGetTime() - m_uOpenedAt < kCloseGuardMs)
        return;
    KUiDiBaoSell::CloseWindow(false);
    m_nCurrentSpeed = 0;
    m_AppearRange = m_DisappearRange = {};
    Hide();
}

void KUiDiBao::OnPage(const void* pData, int nLen)
{
    // This length check is what makes the page header below certain to be readable.
    if (!pData || nLen < static_cast<int>(sizeof(LGS_UI_PAGE)))
        return;
    const std::span<const uint8_t> message(static_cast<const uint8_t*>(pData), static_cast<size_t>(nLen));
    const auto page = ByteReader(message).Read<LGS_UI_PAGE>();
    // Must come before the rows are overwritten, or the old temporary items could no longer be
    // released.
    ClearSlots();
    m_nTab = page->byTab;
    m_nPage = page->wPage;
    // At least one page, so that an empty shop reads 1/1.
    m_nPageCount = std::max<int>(page->wPageCount, 1);
    const std::vector<KUiDiBaoRow> rows = DiBaoReadRows(message);
    for (size_t n = 0; n < rows.size(); ++n) {
        KUiDiBaoRow& row = m_Rows[n] = rows[n];
        // Without the core shell the row is still kept; its slot then has an empty box.
        if (!g_pCoreShell)
            continue;
        row.nItemIdx = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(row.Item)));
        // The core shell writes the name into the row, and only an item that was really built has
        // one to ask for.
        if (row.nItemIdx != 0)
            g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(row.szName), row.nItemIdx);
    }
    BindSlots();
}

// Releases the row's temporary item and resets the row; a listing id of 0 then marks the slot as
// empty for the code below.
void KUiDiBao::ClearSlot(int n)
{
    KUiDiBaoRow& row = m_Rows[n];
    if (row.nItemIdx != 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, row.nItemIdx);
    row = {};
}

void KUiDiBao::ClearSlots()
{
    for (int n = 0; n < kSlots; ++n) {
        ClearSlot(n);
        m_SlotItem[n].HoldObject(CGOG_NOTHING, 0);
        m_SlotName[n].SetText({});
        m_SlotLimit[n].SetText({});
        m_SlotPrice[n].SetText({});
        m_SlotBuy[n].Hide();
        m_SlotBg[n].Show();
    }
}

// Draws every slot from m_Rows and sets the page controls. It changes no rows, so it can be called
// after any change to them.
void KUiDiBao::BindSlots()
{
    for (int n = 0; n < kSlots; ++n) {
        const KUiDiBaoRow& row = m_Rows[n];
        if (row.nListingId == 0) {
            m_SlotItem[n].HoldObject(CGOG_NOTHING, 0);
            m_SlotName[n].SetText({});
            m_SlotLimit[n].SetText({});
            m_SlotPrice[n].SetText({});
            // An empty slot keeps its background but has no buy button.
            m_SlotBuy[n].Hide();
            continue;
        }
        m_SlotBuy[n].Show();
        m_SlotName[n].SetText(row.szName.empty() ? "?" : row.szName);
        m_SlotLimit[n].SetText(FormatText("Giới hạn:%u/%u"_tcvn, row.wStock, StockMax(row)));
        const std::string end = EndDate(row.dwRemainSec);
        m_SlotPrice[n].SetText(FormatText("%u %s | %s", row.dwPrice, DiBaoPriceTypeName(row.byPriceType),
                                          "Hết bán: "_tcvn + (end.empty() ? std::string("--") : end)));
        if (row.nItemIdx != 0)
            m_SlotItem[n].HoldObject(CGOG_ITEM, static_cast<uint32_t>(row.nItemIdx), 1, 1);
        else
            m_SlotItem[n].HoldObject(CGOG_NOTHING, 0);
    }
    // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads 1/3.
    m_PageInfo.SetText(std::to_string(m_nPage + 1) + "/" + std::to_string(m_nPageCount));
    m_BtnPrev.Enable(m_nPage > 0);
    m_BtnNext.Enable(m_nPage + 1 < m_nPageCount);
}

void KUiDiBao::BuySlot(int n)
{
    if (n >= 0 && n < kSlots && m_Rows[n].nListingId != 0)
        ConfirmBuy(n);
}

void KUiDiBao::ConfirmBuy(int n)
{
    if (n < 0 || n >= kSlots || m_Rows[n].nListingId == 0)
        return;
    const KUiDiBaoRow& row = m_Rows[n];
    const std::string name = row.szName.empty() ? "Vat pham" : row.szName;
    const std::string end = EndDate(row.dwRemainSec);
    const std::string date = end.empty() ? "--" : end;
    const std::string text =
        row.nLevel != 0
            ? FormatText("Xac nhan mua vat pham?\n\n%s  Lv%d\nGia: %u %s\nCon lai: %u/%u lan\nHet ban: %s", name,
                         row.nLevel, row.dwPrice, DiBaoPriceTypeName(row.byPriceType), row.wStock, StockMax(row), date)
            : FormatText("Xac nhan mua vat pham?\n\n%s\nGia: %u %s\nCon lai: %u/%u lan\nHet ban: %s", name, row.dwPrice,
                         DiBaoPriceTypeName(row.byPriceType), row.wStock, StockMax(row), date);
    // Remembers what the question showed, so that DoBuy can tell whether the slot still offers it.
    m_AskedBuy[n] = {row.nListingId, row.byPriceType, row.dwPrice};
    // The slot travels in the dialog's number and comes back through OnDialogResult.
    UIMessageBox(text, this, "Xac nhan", "Huy", static_cast<uintptr_t>(n + kBuyParam));
}

void KUiDiBao::DoBuy(int n)
{
    if (n < 0 || n >= kSlots)
        return;
    // Takes the remembered offer and empties it, so one question leads to at most one purchase.
    const Pending asked = std::exchange(m_AskedBuy[n], {});
    const KUiDiBaoRow& row = m_Rows[n];
    // A page may have come in since the question: only the listing that was asked about is bought.
    if (row.nListingId == 0 || row.nListingId != asked.nListingId || row.byPriceType != asked.byPriceType ||
        row.dwPrice != asked.dwPrice)
        return;
    // Lets OnResult find the bought row again by its listing id, even if it has moved to another
    // slot.
    m_nPendingBuyId = row.nListingId;
    LGS_UI_C2S request;
    request.byAct = lgs_ui_act_buy;
    request.byPriceType = row.byPriceType;
    request.dwPrice = row.dwPrice;
    request.nListingId = row.nListingId;
    request.nStoneGenre = row.nStoneGenre;
    request.nStoneDetail = row.nStoneDetail;
    request.nStoneParti = row.nStoneParti;
    request.nTaskId = row.nTaskId;
    SendCommand(&request);
}

void KUiDiBao::CancelMine(int n)
{
    if (n < 0 || n >= kSlots || m_Rows[n].nListingId == 0 || !m_Rows[n].byMine)
        return;
    const KUiDiBaoRow& row = m_Rows[n];
    // As for buying, the listing is remembered because the slot may hold another one by the time
    // the player answers.
    m_AskedCancel[n] = {row.nListingId, row.byPriceType, row.dwPrice};
    UIMessageBox(FormatText("Huy dang ban \"%s\"?\n(Vat pham template se tra lai thu)",
                            row.szName.empty() ? std::string("Vat pham") : row.szName),
                 this, "Huy dang", "Khong", static_cast<uintptr_t>(n + kCancelParam));
}

void KUiDiBao::DoCancelMine(int n)
{
    if (n < 0 || n >= kSlots)
        return;
    const Pending asked = std::exchange(m_AskedCancel[n], {});
    const KUiDiBaoRow& row = m_Rows[n];
    // Ownership is checked again on the present row. Price and currency are not compared, as the
    // request names only the listing.
    if (row.nListingId == 0 || !row.byMine || row.nListingId != asked.nListingId)
        return;
    LGS_UI_C2S request;
    request.byAct = lgs_ui_act_cancel;
    request.nListingId = row.nListingId;
    SendCommand(&request);
}

void KUiDiBao::OnDialogResult(uintptr_t uParam, intptr_t nParam)
{
    // Only result 0 confirms; with anything else the remembered offer stays until the slot's next
    // question replaces it.
    if (nParam != 0)
        return;
    const int nAsked = static_cast<int>(uParam);
    // The number says both what was asked and for which slot: 3 buys slot 2, 102 cancels slot 2,
    // and numbers outside both ranges are ignored.
    if (nAsked >= kBuyParam && nAsked < kBuyParam + kSlots)
        DoBuy(nAsked - kBuyParam);
    else if (nAsked >= kCancelParam && nAsked < kCancelParam + kSlots)
        DoCancelMine(nAsked - kCancelParam);
}

bool KUiDiBao::HasEnoughCurrency(int nPriceType, uint32_t dwPrice) const
{
    // A price of 0 or a missing core shell counts as not enough.
    if (dwPrice == 0 || !g_pCoreShell)
        return false;
    const int64_t nHeld = g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, nPriceType);
    return nHeld >= 0 && nHeld >= int64_t{dwPrice};
}

// Handles the server's verdict. Failures are reported and successes shown, and for a listing, a
// purchase or a cancellation the page is then asked for again, so the server's figures replace the
// local ones.
void KUiDiBao::OnResult(int nAct, int nResult, int nReturned)
{
    if (nResult != 0) {
        // After a failure no purchase is outstanding, so a later success can't lower the stock of
        // the wrong row.
        m_nPendingBuyId = 0;
        if (nAct == lgs_ui_act_list || nAct == lgs_ui_act_buy || nAct == lgs_ui_act_cancel) {
            UIMessageBox(ResultText(nResult, nReturned));
            RequestPage();
        }
        return;
    }
    if (nAct == lgs_ui_act_list || nAct == lgs_ui_act_cancel)
        return RequestPage();
    if (nAct != lgs_ui_act_buy)
        return;
    if (m_nPendingBuyId != 0) {
        for (int n = 0; n < kSlots; ++n) {
            KUiDiBaoRow& row = m_Rows[n];
            if (row.nListingId != m_nPendingBuyId)
                continue;
            // Counts the purchase at once, before the new page arrives: a stock of 3 becomes 2,
            // and 1 becomes 0 and clears the slot. The first test keeps a stock of 0 from being
            // lowered further.
            if (row.wStock == 0 || --row.wStock == 0)
                ClearSlot(n);
            // Needed after ClearSlot as well, since the item box still refers to the released item
            // until it is drawn again.
            BindSlots();
            break;
        }
    }
    m_nPendingBuyId = 0;
    RequestPage();
}
