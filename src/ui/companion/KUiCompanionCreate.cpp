/*
 * Keeps three choices, an element, a position in that element's faction list and a sex, and turns
 * them into one create request. The Choose methods store a choice and call Refresh, which corrects
 * combinations the faction does not allow and updates the buttons. PaintWindow draws the preview
 * and the texts from the same fields. The elements are either real buttons or boxes drawn on the
 * canvas: OnSchemeLoaded decides which, and in the second case the touch listener passes taps to
 * TapElementBox.
 */
#include "ui/companion/KUiCompanionCreate.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "graphics/font/AsfMeasure.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/market/CtLayout.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndPicture.h"

#include <fmt/format.h>

namespace {

constexpr int kControlZ = 10;
constexpr int kCloseBarH = 38;
constexpr int kElements = 5;

struct Box {
    int x, y;
};
// Indexed by element and used for both drawing and hit-testing, so a change moves both together.
// Columns are 125 apart and rows 25, which leaves gaps of 10 and 3 pixels between boxes where a
// tap chooses nothing.
constexpr std::array<Box, kElements> kHeBox{{{320, 74}, {445, 74}, {320, 99}, {445, 99}, {320, 124}}};
constexpr int kBoxW = 115;
constexpr int kBoxH = 22;

} // namespace

KUiCompanionCreate::KUiCompanionCreate()
    : KGameWindow({.file = "Companion.ini", .layer = WL_TOPMOST, .section = "CreateMain"})
{
    for (int i = 0; i < kElements; ++i)
        AddButton(m_HeBtn[static_cast<size_t>(i)], fmt::format("CreateHe{}", i), [this, i] { ChooseElement(i); });
    AddButton(m_SexBtn[0], "CreateNam", [this] { ChooseSex(0); });
    AddButton(m_SexBtn[1], "CreateNu", [this] { ChooseSex(1); });
    for (int k = 0; k < 3; ++k)
        AddButton(m_FacBtn[static_cast<size_t>(k)], fmt::format("CreateFac{}", k), [this, k] { ChooseFaction(k); });
    AddControl(m_Name, "CreateName");
    AddButton(m_BtnOk, "CreateOk", [this] { Submit(); });
    AddButton(m_BtnCancel, "CreateCancel", [] { CloseWindow(false); });
    AddButton(m_BtnClose, "CreateClose", [] { CloseWindow(false); });
}

KUiCompanionCreate* KUiCompanionCreate::OpenWindow()
{
    // Checked before Create, so a full list makes no window at all.
    if (s_nCpCount >= s_nCpMaxComp) {
        KUiCompanion::Notice(fmt::format(fmt::runtime("Đã có đủ {} bạn đồng hành."_tcvn), s_nCpMaxComp));
        return nullptr;
    }
    KUiCompanionCreate* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    // Only the name is cleared here; the element, faction and sex are not reset.
    pSelf->m_Name.ClearText();
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->SetStyle(WND_S_MOVEABLE, false);
    // Placed again at each opening, so the dialog follows the size the visible screen has now.
    CpPlaceWindow(pSelf);
    return pSelf;
}

void KUiCompanionCreate::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void KUiCompanionCreate::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

void KUiCompanionCreate::Initialize()
{
    SetStyle(WND_S_VISIBLE, false);
    m_Canvas.Attach(this, 1);
    host::TouchListener* pListener = AddTouchListener();
    // Claims a touch anywhere inside the window, not just on an element box, so that with
    // swallowing on a tap on the background does not reach what lies behind the dialog.
    pListener->onBegan = [this](const host::Touch& touch) {
        if (!IsVisible() || !CanBeSeen())
            return false;
        const host::Vec2 local = ToNodeSpace(touch.location);
        return local.x >= 0 && local.y >= 0 && local.x < static_cast<float>(GetSize().cx) &&
               local.y < static_cast<float>(GetSize().cy);
    };
    // Node space has y up while the boxes have y down, hence the flip: in a window 400 high, a
    // touch at local y 320 becomes 80, inside the first row of boxes (74 to 95). The place where
    // the finger lifts decides, not where it went down.
    pListener->onEnded = [this](const host::Touch& touch) {
        const host::Vec2 local = ToNodeSpace(touch.location);
        TapElementBox(static_cast<int>(local.x), static_cast<int>(static_cast<float>(GetSize().cy) - local.y));
    };
    pListener->SetSwallow(true);
}

void KUiCompanionCreate::OnSchemeLoaded(const KIniFile& ini)
{
    SetStyle(WND_S_MOVEABLE, false);
    SetImage(R"(\spr\Ui3\Companion\bg_create.spr)");
    // The first element's image decides for all five: if it is unnamed or its frame 0 cannot be
    // loaded, the canvas draws the elements. This must be settled before Refresh below, which
    // hides the element buttons in that case.
    const std::string heImage = ini.GetString("CreateHe0", "Image", "");
    m_bDrawHe = heImage.empty() || !Wnd_LoadFrame(heImage, 0);
    const auto reflow = [](KWndWindow& wnd) {
        CtReflow(&wnd);
        wnd.SetZOrder(kControlZ);
    };
    for (KWndButton& button : m_HeBtn)
        reflow(button);
    for (KWndButton& button : m_SexBtn)
        reflow(button);
    for (KWndLabeledButton& button : m_FacBtn)
        reflow(button);
    reflow(m_Name);
    reflow(m_BtnOk);
    reflow(m_BtnCancel);
    reflow(m_BtnClose);
    const tagSIZE size = GetSize();
    CtPlace(&m_BtnClose, 0, size.cy - kCloseBarH, size.cx, kCloseBarH);
    Refresh();
}

std::vector<int> KUiCompanionCreate::FactionsOf(int nElement)
{
    std::vector<int> rows;
    // Stops at three rows because the dialog has three faction buttons. The position in this list
    // is what m_nFac holds; it is not a faction row.
    for (int r = 0; r < kCpFactions && rows.size() < 3; ++r) {
        if (CpFaction(r).nElement == nElement)
            rows.push_back(r);
    }
    return rows;
}

// Translates the position into a row, and stores the corrected position as a side effect. If an
// element had rows 2 and 3, position 1 would give row 3, while position 2 would be reset to 0 and
// give row 2. An element without factions gives row 0.
int KUiCompanionCreate::CurFaction()
{
    const std::vector<int> rows = FactionsOf(m_nHe);
    if (m_nFac < 0 || m_nFac >= static_cast<int>(rows.size()))
        m_nFac = 0;
    return rows.empty() ? 0 : rows[static_cast<size_t>(m_nFac)];
}

void KUiCompanionCreate::Refresh()
{
    if (m_nHe > 4)
        m_nHe = 0;
    const std::vector<int> rows = FactionsOf(m_nHe);
    const int r = CurFaction();
    // Row 0 takes only sex 0, and rows 4 and 5 only sex 1; other rows keep the player's choice.
    // This runs before the sex buttons are checked, so ChooseSex(1) on row 0 ends as 0 again.
    if (r == 0)
        m_nSex = 0;
    else if (r == 4 || r == 5)
        m_nSex = 1;
    for (int i = 0; i < kElements; ++i) {
        KWndButton& button = m_HeBtn[static_cast<size_t>(i)];
        button.CheckButton(m_nHe == i);
        if (m_bDrawHe)
            button.Hide();
    }
    m_SexBtn[0].CheckButton(m_nSex == 0);
    m_SexBtn[1].CheckButton(m_nSex == 1);
    // Rule 1 disables the second sex button and rule 2 the first. The table's rule only governs
    // the buttons, while the row tests above force the value, so the two must agree or a disabled
    // sex could be the one sent.
    const int nRule = CpFaction(r).nSexRule;
    m_SexBtn[0].Enable(nRule != 2);
    m_SexBtn[1].Enable(nRule != 1);
    for (int k = 0; k < 3; ++k) {
        KWndLabeledButton& button = m_FacBtn[static_cast<size_t>(k)];
        if (k >= static_cast<int>(rows.size())) {
            button.Hide();
            continue;
        }
        button.SetLabel(CpFaction(rows[static_cast<size_t>(k)]).name);
        if (host::Node* pLabel = button.FindChild("WNDTEXT_LABEL")) {
            pLabel->SetScale(0.5f);
            // The scale is set before measuring, because the measured size includes it. With the
            // anchor at the label's corner, half the free space is the offset: a label 40 wide on
            // a button 100 wide goes to x 30.
            pLabel->SetAnchor({0, 0});
            const tagSIZE size = button.GetSize();
            const float w = AsfSpriteLayoutWidth(pLabel);
            const float h = AsfSpriteLayoutHeight(pLabel);
            // The layout size is already the scaled one: halving it again put the label right of the centre.
            pLabel->SetPosition((static_cast<float>(size.cx) - w) * 0.5f, (static_cast<float>(size.cy) - h) * 0.5f);
        }
        button.CheckButton(m_nFac == k);
        button.Show();
    }
}

void KUiCompanionCreate::ChooseElement(int nElement)
{
    // A position means another faction in another element's list, so it restarts at 0. Choosing
    // the same element again keeps the faction; the comparison therefore has to come before the
    // assignment.
    if (nElement != m_nHe)
        m_nFac = 0;
    m_nHe = nElement;
    Refresh();
}

void KUiCompanionCreate::ChooseSex(int nSex)
{
    m_nSex = nSex;
    Refresh();
}

void KUiCompanionCreate::ChooseFaction(int nPos)
{
    m_nFac = nPos;
    Refresh();
}

bool KUiCompanionCreate::TapElementBox(int x, int y)
{
    // With real element buttons on show, those take the taps themselves.
    if (!m_bDrawHe)
        return false;
    for (int i = 0; i < kElements; ++i) {
        const Box& box = kHeBox[static_cast<size_t>(i)];
        if (x >= box.x && x < box.x + kBoxW && y >= box.y && y < box.y + kBoxH) {
            ChooseElement(i);
            return true;
        }
    }
    return false;
}

void KUiCompanionCreate::Submit()
{
    // Cut before the check, so the name that is checked is exactly the one that is sent.
    const std::string text = m_Name.GetText().substr(0, 31);
    if (!CpCheckName(text, -1)) {
        KUiCompanion::Notice("Tên không hợp lệ: 2-14 ký tự, chỉ chữ và số, không trùng tên."_tcvn);
        return;
    }
    CPN_UI_C2S request{};
    request.byAct = cpn_ui_act_create;
    // Sends the faction's row, not its position among the buttons. The element is not sent
    // separately, since the row belongs to one.
    request.byParam = static_cast<uint8_t>(CurFaction());
    request.nValue = m_nSex;
    SetField(request.szText, text);
    CpSend(request);
}

void KUiCompanionCreate::PaintWindow()
{
    KGameWindow::PaintWindow();
    // The Cp drawing calls below name no canvas, so the scope has to be opened before the first
    // and last until the final one.
    const KCpPaintScope scope(m_Canvas, GetSize().cy);
    const int nHe = m_nHe < kElements ? m_nHe : 0;
    const std::string body =
        fmt::format(R"(\spr\Ui3\Companion\role_l_{}_{}.spr)", CpHeWord(nHe), m_nSex == 0 ? "nam" : "nu");
    const KCpImgInfo& info = CpImgInfo(body);
    // The frame advances every 140 units of the clock and wraps: at time 1400 an image of 8 frames
    // shows frame 10 % 8 = 2. The figure is centred on x 161 and within a band 348 high that
    // starts at y 72, so an image 200 high is drawn at y 146.
    CpImage(body, static_cast<int>(IR_GetCurrentTime() / 140 % static_cast<uint32_t>(info.nN)), 161 - info.nW / 2,
            (348 - info.nH) / 2 + 72);
    if (m_bDrawHe) {
        for (int i = 0; i < kElements; ++i) {
            const Box& box = kHeBox[static_cast<size_t>(i)];
            const bool bSel = i == m_nHe;
            CpFill(box.x, box.y, kBoxW, kBoxH, bSel ? 0x12967428 : 0x0E0F0D);
            CpFrame(box.x, box.y, kBoxW, kBoxH, bSel ? 0xD6B260 : 0x706C5C);
            CpText(CpSeriesName(i), box.x + 57, box.y + 5, bSel ? 0xFFFADE50 : 0xFFEBE8DC, 1);
        }
    }
    CpText(fmt::format(fmt::runtime("(hệ {})"_tcvn), CpSeriesName(nHe)), 384, 203, 0xFFD6B260);
    const int r = CurFaction();
    CpText(CpFaction(r).desc, 326, 257, 0xFFC8C4B6, 0, 254);
    // Follows the same row tests as Refresh, not nSexRule, so a new single-sex faction needs a
    // change here too.
    const std::string_view rule = r == 0             ? "Chỉ nhận nam."_tcvn
                                  : r == 4 || r == 5 ? "Chỉ nhận nữ."_tcvn
                                                     : "Nhận cả nam và nữ."_tcvn;
    CpText(rule, 326, 272, 0xFFC8C4B6);
    const KCpFacSkills& table = s_CpFacSk[static_cast<size_t>(r)];
    // The line is left out while the row has no skill table or an empty one. Without the core or a
    // known name, the skill's number stands in, such as "#123".
    if (table.bHave && table.nCount >= 1) {
        std::string name;
        if (g_pCoreShell)
            g_pCoreShell->GetGameData(GDI_GET_SKILLNAME, table.Def[0].wId, ParamOf(name));
        if (name.empty())
            name = fmt::format("#{}", table.Def[0].wId);
        CpText(fmt::format(fmt::runtime("Kỹ năng khởi đầu: {}."_tcvn), name), 326, 287, 0xFFD6B260, 0, 254);
    }
    CpText(fmt::format(fmt::runtime("Đã có {} / {} bạn đồng hành."_tcvn), s_nCpCount, s_nCpMaxComp), 320, 360,
           0xFF78DC6E);
}
