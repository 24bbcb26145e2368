/*
 * Carries one listing from OpenWindow to the server's answer. OpenWindow copies the row, has the
 * core shell build a temporary item for the picture and fills the texts; Submit turns the same row
 * into a buy or a cancel request and raises m_bSent, and OnAnswered reacts only while that flag is
 * up. m_Row.nItemIdx owns the temporary item, with 0 for none, so ClearItem has to run before the
 * row is overwritten or the dialog goes away. Layout scales the scheme's design coordinates to the
 * fitted dialog width.
 */
#include "ui/market/KUiChoTroiBuy.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "base/time/KTimer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "graphics/font/AsfMeasure.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/CtDialog.h"
#include "ui/market/CtLayout.h"
#include "ui/market/MarketTexts.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiPostMsgItem.h"

namespace {

// Design size used when the scheme gives no width or height, or gives one below 1.
constexpr int kDesignW = 399;
constexpr int kDesignH = 360;
constexpr int kControlZOrder = 8;
constexpr int kBadgeZOrder = 9;
// Last second at which a purchase is still refused: with 59 seconds left Submit reports the
// listing as expired, with 60 it goes through.
constexpr uint32_t kEndingSec = 59;

} // namespace

KUiChoTroiBuy::KUiChoTroiBuy() : KGameWindow({.file = kChoTroiScheme, .layer = WL_TOPMOST, .section = "BuyMain"})
{
    AddControl(m_ItemBox, "BuyItem");
    // Both buttons lead to Submit, which picks the action from m_Row.byMine; OpenWindow shows just
    // one of them.
    AddButton(m_BtnBuy, "BuySubmit", [this] { Submit(); });
    AddButton(m_BtnUnlist, "BuyUnlist", [this] { Submit(); });
    AddButton(m_BtnCancel, "BuyCancel", [this] { HideDialog(); });
    AddControl(m_TxtTitle, "BuyTitle");
    AddControl(m_TxtName, "BuyName");
    AddControl(m_TxtSellerL, "BuySellerL");
    AddControl(m_TxtSeller, "BuySeller");
    AddControl(m_TxtOriginL, "BuyOriginL");
    AddControl(m_TxtOrigin, "BuyOrigin");
    AddControl(m_TxtPriceL, "BuyPriceL");
    AddControl(m_TxtPrice, "BuyPrice");
    AddControl(m_TxtTimeL, "BuyTimeL");
    AddControl(m_TxtTime, "BuyTime");
    AddControl(m_TxtBadge, "BuyBadge");
    On(WND_N_OBJECT_OPERATE, [this](uintptr_t, intptr_t nParam, int) {
        if (nParam == reinterpret_cast<intptr_t>(&m_ItemBox) && m_Row.nItemIdx != 0)
            KUiPostMsgItem::OpenWindow(m_Row.nItemIdx);
    });
    // Starts as a 1x1 patch because the label's size is not known yet; FillTexts stretches it to
    // the badge text.
    m_BadgeBg = host::MakeRef<host::ColorLayer>(host::Color{38, 138, 64, 255}, host::Size{1, 1});
    m_BadgeBg->SetAnchor({0, 0});
    m_TxtBadge.AttachChild(m_BadgeBg, -1);
}

void KUiChoTroiBuy::Initialize()
{
    m_TxtBadge.Hide();
    m_ItemBox.SetContainerId(UOC_ORTHER);
    m_ItemBox.EnablePickPut(false);
    m_ItemBox.m_bParentClick = true;
    m_ItemBox.m_bFitImageToBox = true;
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    Hide();
}

KUiChoTroiBuy* KUiChoTroiBuy::OpenWindow(const KUiChoTroiRow& row, uint32_t dwRemainSec)
{
    KUiChoTroiBuy* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // The previous listing's temporary item must be released while m_Row still holds its index;
    // the assignment below would lose it.
    pSelf->ClearItem();
    pSelf->m_Row = row;
    // An index that came with the caller's row was not created here. Zeroing it keeps ClearItem
    // from releasing it if no item is built below.
    pSelf->m_Row.nItemIdx = 0;
    pSelf->m_Row.dwRemainSec = dwRemainSec;
    pSelf->m_dwOpenTick = g_timeGetTime();
    // A fresh opening waits for nothing, so an answer to an earlier request finds the flag down
    // and leaves this listing on screen.
    pSelf->m_bSent = false;
    pSelf->m_BtnBuy.Enable(true);
    pSelf->m_BtnUnlist.Enable(true);
    pSelf->m_BtnUnlist.SetShown(row.byMine != 0);
    pSelf->m_BtnBuy.SetShown(row.byMine == 0);
    // Laid out again at each opening; if the scheme can't be opened, the placement from before
    // stays.
    if (const auto pIni = CtOpenScheme())
        pSelf->Layout(*pIni);

    if (g_pCoreShell) {
        KUiChoTroiRow& shown = pSelf->m_Row;
        // Builds a temporary item from the listing's record. A result of 0 means there is none,
        // and the box stays empty while the texts still show.
        shown.nItemIdx = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(shown.Item)));
        if (shown.nItemIdx != 0) {
            KWndObjectBox& box = pSelf->m_ItemBox;
            const int nKind = g_pCoreShell->GetKind(shown.nItemIdx);
            // Kind 2 glows whatever its light; kind 1 or above 2 needs a light of at least 1; kind
            // 0 and below never glows. So kind 3 with light 0 has its blink border cleared.
            box.m_bForceItemGlow = nKind == 2 || (nKind >= 1 && g_pCoreShell->GetLight(shown.nItemIdx) >= 1);
            if (!box.m_bForceItemGlow)
                box.ClearBlinkBorder();
            box.HoldObject(CGOG_ITEM, shown.nItemIdx, 1, 1);
        }
    }
    pSelf->FillTexts();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiChoTroiBuy::CloseWindow(bool bDestroy)
{
    KUiChoTroiBuy* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->ClearItem();
    if (bDestroy)
        pSelf->Destroy();
    else
        pSelf->Hide();
}

void KUiChoTroiBuy::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

void KUiChoTroiBuy::OnAnswered()
{
    KUiChoTroiBuy* pSelf = m_pSelf;
    if (!pSelf || !pSelf->m_bSent)
        return;
    pSelf->m_bSent = false;
    pSelf->HideDialog();
}

void KUiChoTroiBuy::HideDialog()
{
    ClearItem();
    Hide();
}

// Gives the temporary item back and empties the box. Calling it twice is harmless, since the index
// is 0 after the first call.
void KUiChoTroiBuy::ClearItem()
{
    // The message window was opened on this same item index, so it goes before the item does.
    KUiPostMsgItem::CloseWindow();
    if (m_Row.nItemIdx != 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, m_Row.nItemIdx);
    m_Row.nItemIdx = 0;
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
}

uint32_t KUiChoTroiBuy::RemainSec() const
{
    // Milliseconds since opening, cut to whole seconds: opened with 125 seconds left and asked
    // 5900 ms later, 5 have passed and 120 remain.
    const int64_t nPassed = static_cast<int64_t>(g_timeGetTime() - m_dwOpenTick) / 1000;
    // Subtracting in signed 64 bits lets an overrun become negative and be clamped to 0, where an
    // unsigned result would wrap to a huge time.
    return static_cast<uint32_t>(std::max<int64_t>(int64_t{m_Row.dwRemainSec} - nPassed, 0));
}

void KUiChoTroiBuy::OnSchemeLoaded(const KIniFile& ini)
{
    m_ItemBox.m_bParentClick = true;
    m_ItemBox.m_bFitImageToBox = true;
    Layout(ini);
}

void KUiChoTroiBuy::Layout(const KIniFile& ini)
{
    int nDesignW = CtIniInt(&ini, "BuyMain", "Width", kDesignW);
    int nDesignH = CtIniInt(&ini, "BuyMain", "Height", kDesignH);
    // Width and height are replaced as a pair, so one bad value doesn't mix with the file's other
    // one and distort the proportions. This also keeps the divisor nDesignW at 1 or more.
    if (nDesignW < 1 || nDesignH < 1) {
        nDesignW = kDesignW;
        nDesignH = kDesignH;
    }
    const auto [w, h] = CtFitDialog(nDesignW, nDesignH);
    m_nFitW = w;
    StopAllActions();
    SetSize(w, h);

    CtPlaceIni(&ini, &m_ItemBox, "BuyItem", w, nDesignW);
    m_ItemBox.SetZOrder(kControlZOrder);
    m_ItemBox.EnsureTouchListener();

    const std::array<std::tuple<KWndLabeledButton*, const char*, host::Color, CtText>, 3> buttons{{
        {&m_BtnBuy, "BuySubmit", {150, 110, 30, 255}, CtText::BtnMua},
        {&m_BtnUnlist, "BuyUnlist", {150, 110, 30, 255}, CtText::BtnUnlist},
        {&m_BtnCancel, "BuyCancel", {40, 110, 100, 255}, CtText::BtnHuy},
    }};
    for (const auto& [pButton, pszSection, color, caption] : buttons) {
        CtPlaceIni(&ini, pButton, pszSection, w, nDesignW);
        CtButtonFace(*pButton, "ct_buybg", color, CtTx(caption));
    }

    const std::array<std::pair<KWndText*, const char*>, 11> texts{{
        {&m_TxtTitle, "BuyTitle"},
        {&m_TxtName, "BuyName"},
        {&m_TxtSellerL, "BuySellerL"},
        {&m_TxtSeller, "BuySeller"},
        {&m_TxtOriginL, "BuyOriginL"},
        {&m_TxtOrigin, "BuyOrigin"},
        {&m_TxtPriceL, "BuyPriceL"},
        {&m_TxtPrice, "BuyPrice"},
        {&m_TxtTimeL, "BuyTimeL"},
        {&m_TxtTime, "BuyTime"},
        {&m_TxtBadge, "BuyBadge"},
    }};
    for (const auto& [pText, pszSection] : texts)
        CtPlaceText(ini, *pText, pszSection, w, nDesignW, kControlZOrder);
    const std::array<std::pair<KWndText*, CtText>, 5> captions{{
        {&m_TxtTitle, CtText::BuyTitle},
        {&m_TxtSellerL, CtText::ColSeller},
        {&m_TxtOriginL, CtText::ColOrigin},
        {&m_TxtPriceL, CtText::ColPrice},
        {&m_TxtTimeL, CtText::ColRemain},
    }};
    for (const auto& [pText, text] : captions) {
        // A caption with no text leaves the control as CtPlaceText set it up.
        if (CtTx(text).empty())
            continue;
        pText->SetText(CtTx(text));
        pText->Show();
    }

    // Design to dialog coordinates: with a design width of 399 fitted to 798, a Left of 40 becomes
    // 80. The product is taken in 64 bits so that it can't overflow before the division.
    const auto scaled = [&](std::string_view key) {
        return static_cast<int>(int64_t{CtIniInt(&ini, "BuyMain", key, 0)} * w / nDesignW);
    };
    CtPlaceDialog(*this, scaled("Left"), scaled("Top"));
}

void KUiChoTroiBuy::FillTexts()
{
    const KUiChoTroiRow& row = m_Row;
    // Empty values hide their control, so a row without a seller name shows no seller text.
    const auto put = [](KWndText& text, std::string_view value) {
        text.SetText(value);
        text.SetZOrder(kControlZOrder);
        text.SetShown(!value.empty());
    };
    put(m_TxtName, row.szItem);
    put(m_TxtSeller, row.szSeller);

    const CtBadge badge = CtBadgeStyle(row.byBadge);
    if (!badge.text.empty()) {
        m_TxtBadge.SetText(badge.text);
        m_TxtBadge.SetZOrder(kBadgeZOrder);
        const tagSIZE size = m_TxtBadge.GetSize();
        m_BadgeBg->SetColor(badge.background);
        m_BadgeBg->SetOpacity(255);
        // The patch takes the label's size, with a height of 24 when the label reports none.
        m_BadgeBg->SetContentSize({static_cast<float>(size.cx), static_cast<float>(size.cy < 1 ? 24 : size.cy)});
        m_BadgeBg->SetPosition(0, 0);
        m_BadgeBg->SetVisible(true);
        m_TxtBadge.Show();
    } else {
        m_BadgeBg->SetVisible(false);
        m_TxtBadge.Hide();
    }
    m_TxtOrigin.SetTextColor(row.bySameServer ? kCtSameServer : kCtCrossServer);
    put(m_TxtOrigin, CtTx(row.bySameServer ? CtText::SameServer : CtText::CrossServer));
    m_TxtPrice.SetTextColor(CtPriceColor(row.byCurrency));
    put(m_TxtPrice, CtPriceText(row.dwPrice, row.byCurrency));
    // Read once, so that the colour and the text describe the same second.
    const uint32_t uLeft = RemainSec();
    m_TxtTime.SetTextColor(uLeft < kCtEndingBelowSec ? kCtEndingColor : kCtGrey);
    put(m_TxtTime, CtTimeText(uLeft));
}

void KUiChoTroiBuy::Submit()
{
    // One request per opening: the flag falls only in OnAnswered and OpenWindow.
    if (m_bSent)
        return;
    MKT_UI_C2S request;
    request.nListingId = m_Row.nListingId;
    // Taking back one's own listing needs just its id, and skips the expiry and item lock checks
    // that apply to buying.
    if (m_Row.byMine) {
        request.byAct = mkt_ui_act_cancel;
    } else {
        if (RemainSec() <= kEndingSec)
            return UIMessageBox(CtTx(CtText::Expired));
        if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_PLAYER_LOCK_ITEM, 0, 0)) {
            g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, 2, 0);
            return;
        }
        // Currency and price go along as the player saw them, not just the listing id.
        request.byAct = mkt_ui_act_buy;
        request.byCurrency = m_Row.byCurrency;
        request.dwPrice = m_Row.dwPrice;
    }
    // Raised only after the checks, so a refused attempt can be repeated. The buttons stay
    // disabled until the next OpenWindow.
    m_bSent = true;
    m_BtnBuy.Enable(false);
    m_BtnUnlist.Enable(false);
    KUiChoTroi::SendCommand(&request);
}
