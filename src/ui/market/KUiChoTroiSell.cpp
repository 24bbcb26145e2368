/*
 * Collects an item, a currency and a price, and turns them into one listing request. m_Held keeps
 * the item under two indices: the copy is what the box displays, the source is what the request
 * names. SetItem and ClearItem change it and then refresh the hints, while the price is polled:
 * PaintWindow calls RefreshNet, which rebuilds the net lines only when price, currency or tax
 * differ from the remembered values. Submit checks everything again before sending, and closing
 * releases the item, so the request is filled first.
 */
#include "ui/market/KUiChoTroiSell.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/item/KUiItem.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/CtDialog.h"
#include "ui/market/CtLayout.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr int kDesignW = 399;
constexpr int kDesignH = 360;
constexpr int64_t kMaxPreviewXu = 10000000;
constexpr int64_t kLuongPerVan = 10000;
constexpr uint32_t kHintGrey = CtRgb(154, 154, 154);
constexpr int kTextZOrder = 8;
constexpr int kButtonZOrder = 6;

/// What is left of a price after a tax of t percent, as the dialog shows it.
std::string NetText(int64_t nPrice, bool bXu, int nTax)
{
    // The tax is rounded down, so the seller's part comes out rounded up: 99 xu at 5 percent loses
    // 4 and shows 95 xu.
    if (bXu)
        return std::to_string(nPrice - nPrice * nTax / 100) + " xu";
    // Counted in lượng so that parts of a vạn survive: 3 vạn at 5 percent is 30000 - 1500 = 28500.
    const int64_t nLuong = nPrice * kLuongPerVan - nPrice * kLuongPerVan * nTax / 100;
    if (nLuong % kLuongPerVan == 0)
        return std::to_string(nLuong / kLuongPerVan) + " " + "vạn"_tcvn;
    // Whole vạn, then hundredths: 28500 gives 2 and 8500 / 100 = 85, shown as 2.85. A whole
    // percentage of 10000 lượng is a multiple of 100, so two decimals lose nothing.
    return FormatText("%lu.%02lu %s", nLuong / kLuongPerVan, nLuong % kLuongPerVan / 100, "vạn"_tcvn);
}

} // namespace

KUiChoTroiSell::KUiChoTroiSell() : KGameWindow({.file = kChoTroiScheme, .layer = WL_TOPMOST, .section = "SellMain"})
{
    AddControl(m_ItemBox, "SellItem");
    AddButton(m_BtnVan, "SellVan", [this] { SelectCurrency(ct_cur_van); });
    AddButton(m_BtnXu, "SellXu", [this] { SelectCurrency(ct_cur_xu); });
    AddControl(m_EditPrice, "SellPrice");
    AddButton(m_BtnSubmit, "SellSubmit", [this] { Submit(); });
    AddButton(m_BtnCancel, "SellCancel", [this] { OnCancel(); });
    AddControl(m_TxtHint1, "SellHint1");
    AddControl(m_TxtHint2, "SellHint2");
    AddControl(m_TxtCurrency, "SellCurrency");
    AddControl(m_TxtVan, "SellVanText");
    AddControl(m_TxtXu, "SellXuText");
    AddControl(m_TxtPrice, "SellPriceL");
    AddControl(m_TxtUnit, "SellUnit");
    // Added as plain children because their scheme sections are optional; OnSchemeLoaded
    // initialises them from a fallback section when needed.
    AddChild(&m_TxtNet);
    AddChild(&m_TxtNetCross);
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t nParam, int) {
        // The box's address is accepted in either parameter of the message.
        if (uParam == reinterpret_cast<uintptr_t>(&m_ItemBox) || nParam == reinterpret_cast<intptr_t>(&m_ItemBox))
            ClearItem();
    });
}

void KUiChoTroiSell::Initialize()
{
    m_ItemBox.SetContainerId(UOC_ORTHER);
    m_ItemBox.EnablePickPut(false);
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    Hide();
    // Brings the check marks, unit and net lines in step with the currency member's starting
    // value.
    SelectCurrency(m_nCurrency);
    RefreshHints();
}

KUiChoTroiSell* KUiChoTroiSell::OpenWindow()
{
    KUiChoTroiSell* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    // The item comes from the bag, so the bag is raised above this dialog, or opened if it isn't
    // visible.
    if (KUiItem* pBag = KUiItem::GetIfVisible())
        pBag->BringToTop();
    else
        KUiItem::OpenWindow();
    return pSelf;
}

void KUiChoTroiSell::CloseWindow(bool bDestroy)
{
    if (KUiChoTroiSell* pSelf = m_pSelf) {
        // Item and price are cleared while the object is still there; the base call may destroy
        // it.
        pSelf->ClearItem();
        pSelf->m_EditPrice.ClearText();
        KGameWindow::CloseWindow(bDestroy);
    }
}

void KUiChoTroiSell::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

void KUiChoTroiSell::OnSchemeLoaded(const KIniFile& ini)
{
    // Without their own section the net lines borrow the look of the price label; Layout then
    // places them.
    if (ini.IsSectionExist("SellNet"))
        m_TxtNet.Init(ini, "SellNet");
    else
        m_TxtNet.Init(ini, "SellPriceL");
    if (ini.IsSectionExist("SellNetCross"))
        m_TxtNetCross.Init(ini, "SellNetCross");
    else
        m_TxtNetCross.Init(ini, "SellPriceL");
    // RefreshNet never arrives at a negative price, so -1 matches nothing and forces the next call
    // to rebuild the lines.
    m_nNetPrice = -1;
    Layout(ini);
    RefreshHints();
}

void KUiChoTroiSell::SetItem(uint32_t uItem)
{
    KUiChoTroiSell* pSelf = m_pSelf;
    // If the item can't be taken, the box, the hints and the sound are all left out.
    if (!pSelf || !pSelf->m_Held.Take(uItem))
        return;
    // The box displays the copy, while Submit sends Source().
    pSelf->m_ItemBox.HoldObject(CGOG_ITEM, static_cast<uint32_t>(pSelf->m_Held.Copy()), 1, 1);
    pSelf->RefreshHints();
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

void KUiChoTroiSell::ClearHeldItem()
{
    if (m_pSelf)
        m_pSelf->ClearItem();
}

bool KUiChoTroiSell::IsHoldingItem(uint32_t uIndex)
{
    return m_pSelf && m_pSelf->m_Held.Holds(uIndex);
}

void KUiChoTroiSell::ClearItem()
{
    // Released first, because RefreshHints decides by what m_Held contains.
    m_Held.Release();
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    RefreshHints();
}

void KUiChoTroiSell::SelectCurrency(int nCurrency)
{
    // Anything other than ct_cur_xu becomes vạn, so m_nCurrency holds one of two values and the
    // rest of the code can test for xu alone.
    m_nCurrency = nCurrency == ct_cur_xu ? ct_cur_xu : ct_cur_van;
    const bool bXu = m_nCurrency == ct_cur_xu;
    m_BtnVan.CheckButton(!bXu);
    m_BtnXu.CheckButton(bXu);
    m_TxtUnit.SetTextColor(bXu ? kCtXuColor : kCtSilverColor);
    m_TxtUnit.SetText(bXu ? "xu" : "vạn"_tcvn);
    // The same number is worth something else in the other currency, so the net lines follow at
    // once.
    RefreshNet();
}

// With an item held, the first line is its name and the second tells how to take it out; without
// one, both lines explain how to put one in.
void KUiChoTroiSell::RefreshHints()
{
    if (m_Held.Copy() != 0) {
        m_TxtHint1.SetTextColor(kCtWhite);
        m_TxtHint1.SetText(m_Held.Name());
        m_TxtHint2.SetTextColor(kHintGrey);
        m_TxtHint2.SetText("Nhấp 2 lần để lấy vật phẩm ra."_tcvn);
    } else {
        m_TxtHint1.SetTextColor(kHintGrey);
        m_TxtHint1.SetText("Nhấp 2 lần để đưa vật phẩm vào."_tcvn);
        m_TxtHint2.SetTextColor(kHintGrey);
        m_TxtHint2.SetText("trong hành trang để chọn"_tcvn);
    }
}

// Shows what the seller would receive. With 20 vạn, a local tax of 5 and a cross-server tax of 10,
// the first line says 19 vạn and the second 18.
void KUiChoTroiSell::RefreshNet()
{
    int nTaxLocal = 0;
    int nTaxCross = 0;
    const bool bSetting = ChoTroiGetTax(nTaxLocal, nTaxCross);
    const bool bXu = m_nCurrency == ct_cur_xu;
    int64_t nPrice = CtLeadingNumber(m_EditPrice.GetText());
    // Zero stands for nothing to preview: no number typed, no tax setting available, or a price
    // above the currency's preview limit.
    if (nPrice <= 0 || !bSetting || nPrice > (bXu ? kMaxPreviewXu : kMaxVan))
        nPrice = 0;
    // This runs at each paint, so unchanged input returns before any text is built. The taxes are
    // compared too, since they can change while the price stays.
    if (nPrice == m_nNetPrice && m_nCurrency == m_nNetCurrency && nTaxLocal == m_nNetTaxLocal &&
        nTaxCross == m_nNetTaxCross)
        return;
    m_nNetPrice = nPrice;
    m_nNetCurrency = m_nCurrency;
    m_nNetTaxLocal = nTaxLocal;
    m_nNetTaxCross = nTaxCross;
    if (nPrice == 0) {
        m_TxtNet.Hide();
        m_TxtNetCross.Hide();
        return;
    }
    m_TxtNet.SetTextColor(bXu ? kCtXuColor : kCtSilverColor);
    m_TxtNet.SetText(FormatText("Thực nhận: %s (thuế %d%%)"_tcvn, NetText(nPrice, bXu, nTaxLocal), nTaxLocal));
    m_TxtNet.Show();
    // With equal rates the second line would repeat the first, so it is hidden.
    if (nTaxCross == nTaxLocal) {
        m_TxtNetCross.Hide();
        return;
    }
    m_TxtNetCross.SetTextColor(kHintGrey);
    m_TxtNetCross.SetText(FormatText("Liên server: %s (thuế %d%%)"_tcvn, NetText(nPrice, bXu, nTaxCross), nTaxCross));
    m_TxtNetCross.Show();
}

void KUiChoTroiSell::PaintWindow()
{
    // The edit box's text is read here at each paint, so typing shows up without a change message.
    RefreshNet();
    KWndShowAnimate::PaintWindow();
}

void KUiChoTroiSell::OnCancel()
{
    ClearItem();
    m_EditPrice.ClearText();
    Hide();
}

// Checks in order the item, the price, the currency's limits, the item lock and the bag slot. The
// first failure stops it with the dialog still open, so the player can correct the input.
void KUiChoTroiSell::Submit()
{
    if (!m_Held.IsHeld())
        return UIMessageBox("Hãy chọn vật phẩm cần bán."_tcvn);
    // Read in 64 bits, so that an overlong number is refused rather than wrapped into a small one.
    const std::optional<uint64_t> price = CtWholeNumber(m_EditPrice.GetText());
    if (!price || *price == 0)
        return UIMessageBox("Hãy nhập giá bán."_tcvn);
    const bool bXu = m_nCurrency == ct_cur_xu;
    // Limits are inclusive: 200000 vạn passes and 200001 is refused; xu runs from 10 to 9999999.
    if (!bXu && *price > static_cast<uint64_t>(kMaxVan))
        return UIMessageBox("Giá vạn lượng tối đa 200000 vạn."_tcvn);
    if (bXu && *price < static_cast<uint64_t>(kMinXu))
        return UIMessageBox("Giá xu tối thiểu 10 xu."_tcvn);
    if (bXu && *price > static_cast<uint64_t>(kMaxXu))
        return UIMessageBox("Giá xu tối đa 9999999 xu."_tcvn);
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_PLAYER_LOCK_ITEM, 0, 0)) {
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, 2, 0);
        return;
    }
    // Another item may have taken the bag slot since it was shown: that one is not listed.
    if (!m_Held.IsStillInBag()) {
        ClearItem();
        return UIMessageBox("Hãy chọn vật phẩm cần bán."_tcvn);
    }
    MKT_UI_C2S request;
    request.byAct = mkt_ui_act_list;
    request.byCurrency = static_cast<uint8_t>(m_nCurrency);
    // The limits above keep the price well within 32 bits, so the cast drops nothing.
    request.dwPrice = static_cast<uint32_t>(*price);
    request.dwItemId = m_Held.Source();
    KUiChoTroi::SendCommand(&request);
    // Comes last, because closing releases m_Held and clears the price that the request was filled
    // from.
    CloseWindow(false);
}

void KUiChoTroiSell::Layout(const KIniFile& ini)
{
    const int nDesignW = CtIniInt(&ini, "SellMain", "Width", kDesignW);
    const int nDesignH = CtIniInt(&ini, "SellMain", "Height", kDesignH);
    const auto [w, h] = CtFitDialog(std::max(nDesignW, 1), std::max(nDesignH, 1));
    m_nFitW = w;
    SetSize(w, h);
    StopAllActions();
    // At least 1, as it is the divisor of every scaled coordinate below.
    const int nDesign = std::max(nDesignW, 1);
    const auto place = [&](KWndWindow& control, std::string_view section, int nZOrder) {
        CtPlaceIni(&ini, &control, section, w, nDesign);
        control.SetZOrder(nZOrder);
    };
    place(m_ItemBox, "SellItem", kTextZOrder);
    place(m_BtnVan, "SellVan", kButtonZOrder);
    place(m_BtnXu, "SellXu", kButtonZOrder);
    place(m_EditPrice, "SellPrice", kTextZOrder);
    const std::array<std::tuple<KWndLabeledButton*, const char*, host::Color, const char*>, 2> buttons{{
        {&m_BtnSubmit, "SellSubmit", {150, 110, 30, 255}, "Đăng bán"_tcvn},
        {&m_BtnCancel, "SellCancel", {40, 110, 100, 255}, "Hủy"_tcvn},
    }};
    for (const auto& [pButton, pszSection, color, pszLabel] : buttons) {
        place(*pButton, pszSection, kButtonZOrder);
        CtButtonFace(*pButton, "ct_sellbg", color, pszLabel);
    }
    // A null caption marks a text that is filled elsewhere: the hints by RefreshHints, the unit by
    // SelectCurrency.
    const std::array<std::tuple<KWndText*, const char*, const char*>, 7> texts{{
        {&m_TxtHint1, "SellHint1", nullptr},
        {&m_TxtHint2, "SellHint2", nullptr},
        {&m_TxtCurrency, "SellCurrency", "Tiền tệ:"_tcvn},
        {&m_TxtVan, "SellVanText", "Vạn lượng"_tcvn},
        {&m_TxtXu, "SellXuText", "Xu"},
        {&m_TxtPrice, "SellPriceL", "Giá bán:"_tcvn},
        {&m_TxtUnit, "SellUnit", nullptr},
    }};
    for (const auto& [pText, pszSection, pszCaption] : texts) {
        CtPlaceText(ini, *pText, pszSection, w, nDesign, kTextZOrder);
        if (pszCaption)
            pText->SetText(pszCaption);
        pText->Show();
    }
    SelectCurrency(m_nCurrency);

    // The net lines lie under the price unless the file places them.
    const int nNetLeft = CtIniInt(&ini, "SellPriceL", "Left", 0);
    // Two units below the price box: Top 100 and Height 20 give 122. The cross-server line follows
    // one line height lower, at 136 with a height of 14.
    const int nNetTop = CtIniInt(&ini, "SellPrice", "Top", 0) + CtIniInt(&ini, "SellPrice", "Height", 20) + 2;
    // Equal margins on both sides: a design width of 399 and a Left of 20 leave 359. Margins that
    // use up the width fall back to the whole width.
    const int nNetW = nDesignW - 2 * nNetLeft < 1 ? nDesignW : nDesignW - 2 * nNetLeft;
    const int nNetH = std::max(CtIniInt(&ini, "SellPriceL", "Height", 14), 12);
    const int nBaseFont = CtIniInt(&ini, "SellPriceL", "Font", 0);
    const auto scale = [&](int v) { return static_cast<int>(int64_t{v} * w / nDesign); };
    const std::array<std::tuple<KWndText*, const char*, int>, 2> nets{{
        {&m_TxtNet, "SellNet", nNetTop},
        {&m_TxtNetCross, "SellNetCross", nNetTop + nNetH},
    }};
    for (const auto& [pText, pszSection, nTop] : nets) {
        const int nLeft = CtIniInt(&ini, pszSection, "Left", nNetLeft);
        const int nY = CtIniInt(&ini, pszSection, "Top", nTop);
        const int nW = CtIniInt(&ini, pszSection, "Width", nNetW);
        const int nH = CtIniInt(&ini, pszSection, "Height", nNetH);
        const int nFont = CtIniInt(&ini, pszSection, "Font", nBaseFont);
        // With no font size in either section the control keeps the one it has.
        if (nFont >= 1)
            pText->m_nFontSize = nFont;
        pText->SetSize(std::max(scale(nW), 1), std::max(scale(nH), 1));
        pText->SetPosition(scale(nLeft), scale(nY));
        pText->SetText({});
        pText->SetZOrder(kTextZOrder);
        pText->Hide();
    }
    // SelectCurrency above may already have filled the net lines that were just blanked.
    // Forgetting the remembered price makes the next paint write them again.
    m_nNetPrice = -1;

    CtPlaceDialog(*this, scale(CtIniInt(&ini, "SellMain", "Left", 0)), scale(CtIniInt(&ini, "SellMain", "Top", 0)));
}
