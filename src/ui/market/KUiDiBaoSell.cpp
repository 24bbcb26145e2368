/*
 * Runs a form that turns one bag item into a single listing request. SetItem puts the item into
 * m_Held and shows its copy in the box; Submit checks the three edits, confirms the item is still
 * in the bag, sends the request through KUiDiBao::SendCommand and closes. The static entry points
 * work on the one instance in m_pSelf, and apart from OpenWindow they create nothing when it is
 * missing. Layout places every control in code over the scheme's values, both after a scheme load
 * and on each opening.
 */
#include "ui/market/KUiDiBaoSell.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/WindowRequests.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/CtLayout.h"
#include "ui/market/KUiDiBao.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr int kTypeStep = 18;
constexpr int kMaxDays = 90;
constexpr int64_t kMaxStock = 9999;
// Least gap under the window. Layout gives it up only when the window would otherwise stick out
// above the screen.
constexpr int kMinBottom = 96;
constexpr char kHint[] = "Chuot phai vat pham trong tui";
// The index is the value Submit sends as byPriceType, so changing the order changes the currency
// that gets requested.
constexpr std::array<const char*, KUiDiBaoSell::kPriceTypes> kTypeLabels{"Luong",   "Phuc duyen", "Tich luy",
                                                                         "Vinh du", "Tinh luc",   "Thach"};
constexpr host::Color kChosenPlate{140, 108, 36, 255};
constexpr host::Color kPlainPlate{36, 44, 48, 255};
constexpr host::Color kFieldPlate{8, 10, 12, 255};
constexpr int kCaptionZOrder = 9;
// Controls lie below the captions (9), above the scheme's picture (1) and the backdrop panels (-8
// to -6).
constexpr int kControlZOrder = 8;

} // namespace

// The currency buttons are added as plain children, without a section name, because all six read
// the same scheme section in OnSchemeLoaded. The other controls name their own sections here.
KUiDiBaoSell::KUiDiBaoSell() : KGameWindow({.file = "DiBao.ini", .layer = WL_TOPMOST, .section = "SellMain"})
{
    AddControl(m_ItemBox, "SellItem");
    for (int n = 0; n < kPriceTypes; ++n) {
        AddChild(&m_PriceTypeBtn[n]);
        On(WND_N_BUTTON_CLICK, m_PriceTypeBtn[n], [this, n](intptr_t) { SelectPriceType(n); });
    }
    AddControl(m_EditDays, "SellDays");
    AddControl(m_EditPrice, "SellPrice");
    AddControl(m_EditStock, "SellStock");
    AddButton(m_BtnSubmit, "SellSubmit", [this] { Submit(); });
    AddButton(m_BtnCancel, "SellCancel", [] { CloseWindow(false); });
    for (KWndText* pText :
         std::initializer_list<KWndText*>{&m_LblTitle, &m_LblHint, &m_LblType, &m_LblDays, &m_LblPrice, &m_LblStock})
        AddChild(pText);
    // The item box is looked for in either parameter of the notification; activating it gives the
    // held item back.
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t nParam, int) {
        if (uParam == reinterpret_cast<uintptr_t>(&m_ItemBox) || nParam == reinterpret_cast<intptr_t>(&m_ItemBox))
            ClearItem();
    });
}

void KUiDiBaoSell::Initialize()
{
    m_ItemBox.SetContainerId(UOC_ORTHER);
    m_ItemBox.EnablePickPut(false);
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    Hide();
    SelectPriceType(0);
}

// Layout comes after Show so that its StopAllActions and SetPosition have the last word over an
// opening animation.
KUiDiBaoSell* KUiDiBaoSell::OpenWindow()
{
    KUiDiBaoSell* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->Layout();
    return pSelf;
}

// The item and the edits are cleared before the base call, because with bDestroy the window may
// not outlive it.
void KUiDiBaoSell::CloseWindow(bool bDestroy)
{
    KUiDiBaoSell* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->SetVisible(false);
    pSelf->ClearItem();
    for (KWndEdit* pEdit : {&pSelf->m_EditDays, &pSelf->m_EditPrice, &pSelf->m_EditStock})
        pEdit->ClearText();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiDiBaoSell::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

void KUiDiBaoSell::OnSchemeLoaded(const KIniFile& ini)
{
    for (int n = 0; n < kPriceTypes; ++n) {
        KWndLabeledButton& button = m_PriceTypeBtn[n];
        button.Init(ini, "SellPriceType");
        const tagPOINT at = button.GetPosition();
        // All six buttons start from the same rectangle, so each is moved down by its index:
        // button 3 lands 54 below button 0. Layout then arranges them in two columns.
        button.SetPosition(at.x, at.y + kTypeStep * n);
        button.SetLabel(kTypeLabels[n]);
    }
    m_BtnSubmit.Show();
    m_BtnCancel.Show();
    Layout();
}

// A refused Take leaves the box, the hint and the edits as they were. A successful one resets the
// purchase limit to 1, while days and price keep what was typed for the previous item.
void KUiDiBaoSell::SetItem(uint32_t uItem)
{
    KUiDiBaoSell* pSelf = m_pSelf;
    if (!pSelf || !pSelf->m_Held.Take(uItem))
        return;
    // The box shows the copy's index. The bag item's own id stays in m_Held.Source(), and that is
    // the one Submit sends.
    pSelf->m_ItemBox.HoldObject(CGOG_ITEM, static_cast<uint32_t>(pSelf->m_Held.Copy()), 1, 1);
    pSelf->m_EditStock.SetText("1");
    pSelf->m_LblHint.SetText(pSelf->HeldName());
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

void KUiDiBaoSell::ClearHeldItem()
{
    if (m_pSelf)
        m_pSelf->ClearItem();
}

bool KUiDiBaoSell::IsHoldingItem(uint32_t uIndex)
{
    return m_pSelf && m_pSelf->m_Held.Holds(uIndex);
}

// Keeps the held item, the box and the hint in step; a path that drops the item should go through
// here rather than call Release alone.
void KUiDiBaoSell::ClearItem()
{
    m_Held.Release();
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    m_LblHint.SetText(kHint);
}

std::string KUiDiBaoSell::HeldName() const
{
    return m_Held.Name().empty() ? "Vat pham" : m_Held.Name();
}

// An index outside 0 to 5 falls back to 0. The old plate is removed by name so that its colour can
// follow the choice. A button without a size gets no plate yet; Layout calls this again once the
// sizes are set.
void KUiDiBaoSell::SelectPriceType(int nType)
{
    m_nPriceType = nType >= 0 && nType < kPriceTypes ? nType : 0;
    for (int n = 0; n < kPriceTypes; ++n) {
        KWndLabeledButton& button = m_PriceTypeBtn[n];
        const bool bChosen = n == m_nPriceType;
        button.CheckButton(bChosen);
        button.RemoveChildByName("db_btn");
        const tagSIZE size = button.GetSize();
        if (size.cx >= 1 && size.cy >= 1)
            CtPlateButton(button, "db_btn", bChosen ? kChosenPlate : kPlainPlate);
    }
}

// Stops at the first failed check with a message and leaves the dialog open with its input intact.
// The range checks must stay ahead of the narrowing casts into the request.
void KUiDiBaoSell::Submit()
{
    if (!m_Held.IsHeld())
        return UIMessageBox("Hay chuot phai vat pham trong tui de chon.");
    // The leading numbers, in 64 bits: an overlong one is refused by the limits instead of wrapping.
    const int64_t nDays = CtLeadingNumber(m_EditDays.GetText());
    const int64_t nPrice = CtLeadingNumber(m_EditPrice.GetText());
    const int64_t nStock = CtLeadingNumber(m_EditStock.GetText());
    if (nDays < 1 || nDays > kMaxDays)
        return UIMessageBox("So ngay ban: 1..90.");
    if (nPrice < 1)
        return UIMessageBox("Hay nhap gia ban.");
    if (nStock < 1)
        return UIMessageBox("Hay nhap gioi han so lan mua.");
    if (nStock > kMaxStock)
        return UIMessageBox(FormatText("Gioi han mua toi da %d lan.", static_cast<int>(kMaxStock)));
    // The price travels in 32 bits: 4294967295 still passes, while 4294967296 is refused here
    // because the cast would turn it into 0.
    if (nPrice > UINT32_MAX)
        return UIMessageBox("Hay nhap gia ban.");
    // Another item may have taken the bag slot since it was shown: that one is not listed.
    if (!m_Held.IsStillInBag()) {
        ClearItem();
        return UIMessageBox("Hay chuot phai vat pham trong tui de chon.");
    }
    LGS_UI_C2S request;
    request.byAct = lgs_ui_act_list;
    request.byPriceType = static_cast<uint8_t>(m_nPriceType);
    request.wDays = static_cast<uint16_t>(nDays);
    request.wStock = static_cast<uint16_t>(nStock);
    request.dwPrice = static_cast<uint32_t>(nPrice);
    request.dwItemId = m_Held.Source();
    KUiDiBao::SendCommand(&request);
    // Closing releases the held item, so it has to follow the read of m_Held.Source().
    CloseWindow(false);
}

// Sizes are raised to at least 1, since scaling on a tiny window can round them down to 0. A null
// text gives an empty caption.
void KUiDiBaoSell::PlaceCaption(KWndText& text, int x, int y, int w, int h, const char* pszText)
{
    text.SetSize(std::max(w, 1), std::max(h, 1));
    text.SetPosition(x, y);
    text.SetTextColor(kCtWhite);
    text.SetText(pszText ? pszText : "");
    text.SetZOrder(kCaptionZOrder);
    text.Show();
}

// The anchor at {0, 0} makes x and y the panel's lower left corner. The name is what lets the next
// Layout find and remove the panel, so a new panel name must also join the removal list there.
void KUiDiBaoSell::AddPanel(std::string_view name, host::Color color, int x, int y, int w, int h, int nZOrder)
{
    auto pLayer = host::MakeRef<host::ColorLayer>(color, host::Size{static_cast<float>(w), static_cast<float>(h)});
    pLayer->SetName(name);
    pLayer->SetAnchor({0, 0});
    pLayer->SetPosition(static_cast<float>(x), static_cast<float>(y));
    AttachChild(pLayer, nZOrder);
}

// Can run repeatedly: it removes its named panels before adding them again. The size starts at 440
// by 468 and shrinks to fit, first by width, then by height, keeping the ratio (117/110 equals
// 468/440). On a 400 by 300 screen the width step gives 400 by 425 and the height step 282 by 300.
// A screen side reported below 1 is ignored.
void KUiDiBaoSell::Layout()
{
    const host::Size screen = Wnd_GetVisibleSize();
    const int nScreenW = static_cast<int>(screen.width);
    const int nScreenH = static_cast<int>(screen.height);
    int w = kDesignW;
    int h = kDesignH;
    if (nScreenW >= 1 && nScreenW < kDesignW) {
        w = nScreenW;
        h = w * 117 / 110;
    }
    if (nScreenH >= 1 && nScreenH < h) {
        w = static_cast<int>(int64_t{w} * nScreenH / h);
        h = nScreenH;
    }
    StopAllActions();
    SetSize(w, h);
    for (const char* pszName : {"db_panel", "db_title", "db_frame_t", "db_frame_b", "db_frame_l", "db_frame_r"})
        RemoveChildByName(pszName);
    m_ItemBox.RemoveChildByName("db_slot");
    if (!GetImageName().empty())
        SetImage(GetImageName());
    if (host::Node* pPicture = FindChild("background"))
        pPicture->SetZOrder(1);

    // Bottom-up node space of the dialog.
    const int nTitleH = h >= 29 ? 24 : std::max(h / 5, 1);
    AddPanel("db_panel", {20, 26, 30, 235}, 0, 0, w, h, -8);
    // The title band is inset by one pixel to leave room for the frame; a window narrower than 3
    // has no room for that and gets the full width.
    AddPanel("db_title", {36, 48, 44, 255}, w < 3 ? 0 : 1, h - 1 - nTitleH, w < 3 ? w : w - 2, nTitleH, -7);
    const host::Color frame{184, 154, 80, 255};
    AddPanel("db_frame_t", frame, 0, h - 1, w, 1, -6);
    AddPanel("db_frame_b", frame, 0, 0, w, 1, -6);
    AddPanel("db_frame_l", frame, 0, 0, 1, h, -6);
    AddPanel("db_frame_r", frame, w - 1, 0, 1, h, -6);

    // Scales design units by the width alone, for vertical values too, which works because the
    // window keeps its design ratio. At w = 282, s(408) is 261.
    const auto s = [w](int v) { return v * w / kDesignW; };
    const int nLine = w / 20;
    CtPlace(&m_ItemBox, s(16), s(46), s(56), s(56));
    m_ItemBox.SetZOrder(kControlZOrder);
    CtPlateButton(m_ItemBox, "db_slot", kFieldPlate, 1);
    PlaceCaption(m_LblTitle, s(16), s(12), s(400), nLine, "Dang ban Di Bao");
    // With an item held the caption is first blanked, then filled with the item's name, so a new
    // layout does not bring the hint back.
    PlaceCaption(m_LblHint, s(84), s(54), s(330), s(36), m_Held.Copy() ? nullptr : kHint);
    if (m_Held.Copy())
        m_LblHint.SetText(HeldName());
    PlaceCaption(m_LblType, s(16), s(114), s(200), nLine, "Loai tien");
    for (int n = 0; n < kPriceTypes; ++n) {
        KWndLabeledButton& button = m_PriceTypeBtn[n];
        // Even indexes go to the left column and odd ones to the right, two per row: n = 5 gives
        // left 224 and top 142 + 40 * 2 = 222.
        CtPlace(&button, s(n % 2 == 0 ? 16 : 224), s(142 + 40 * (n / 2)), s(196), s(32));
        button.SetZOrder(kControlZOrder);
        button.SetLabelColor(kCtWhite);
        button.SetLabel(kTypeLabels[n]);
    }
    PlaceCaption(m_LblDays, s(16), s(274), s(180), nLine, "So ngay (1-90)");
    PlaceCaption(m_LblPrice, s(16), s(318), s(180), nLine, "Gia");
    PlaceCaption(m_LblStock, s(16), s(362), s(180), nLine, "Gioi han mua");
    const std::array<std::pair<KWndEdit*, int>, 3> edits{
        {{&m_EditDays, 270}, {&m_EditPrice, 314}, {&m_EditStock, 358}}};
    for (const auto& [pEdit, nTop] : edits) {
        CtPlace(pEdit, s(200), s(nTop), w / 2, s(28));
        pEdit->SetColor(kCtWhite);
        pEdit->SetZOrder(kControlZOrder);
        CtPlateButton(*pEdit, "db_field", kFieldPlate);
    }
    const std::array<std::tuple<KWndLabeledButton*, int, int, const char*, host::Color>, 2> buttons{{
        {&m_BtnSubmit, 16, 200, "Xác nhận"_tcvn, {140, 108, 36, 255}},
        {&m_BtnCancel, 228, 196, "Hủy bỏ"_tcvn, {48, 92, 96, 255}},
    }};
    for (const auto& [pButton, nLeft, nWidth, pszLabel, color] : buttons) {
        CtPlace(pButton, s(nLeft), s(408), s(nWidth), w / 11);
        CtPlateButton(*pButton, "db_field", color);
        pButton->SetLabelColor(kCtWhite);
        pButton->SetLabel(pszLabel);
        pButton->SetZOrder(kControlZOrder);
        pButton->Show();
    }
    // Repaints the plates now that the buttons have their final sizes, keeping the current choice.
    SelectPriceType(m_nPriceType);

    const int x = w >= nScreenW ? 0 : (nScreenW - w) / 2;
    // Centred, but at least 96 up, then pushed down if the top would leave the screen. With h =
    // 468, a 600 high screen gives 66, raised to 96; a 500 high one gives 96, lowered to 32.
    int nBottom = std::max((nScreenH - h) / 2, kMinBottom);
    if (nBottom + h > nScreenH)
        nBottom = h > nScreenH ? 0 : nScreenH - h;
    // The stored resting position must match the one set below, and the empty appear range leaves
    // the show animation no distance to cover.
    m_oFixPos = {x, nBottom};
    m_AppearRange = {};
    SetPosition(x, nBottom);
}
