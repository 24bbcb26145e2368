/*
 * Shows the guild's workshops and sends the orders given for the selected one. Refresh asks for
 * the data, which arrives as one head with the totals and one message per workshop that fills its
 * level, picture, effect and description. A tap stores the index in m_nSelect, and the order
 * buttons work on that index after a check of the player's figure, mostly through a confirmation
 * dialog. Positions and picture names are read from the scheme in OnSchemeLoaded, which has to run
 * before a workshop message can be drawn properly.
 */
#include "ui/guild/VUiWorkshop.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/TongText.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr int kWorkshops = 7;
constexpr int kCells = 12;

// Sub codes 4 to 7 and 9 come from OnDialogResult; 8 is sent straight from the use-level button.
void SendWorkshop(int nIndex, uint32_t uSubCode)
{
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(7, static_cast<uint32_t>(nIndex), uSubCode);
}

} // namespace

VUiWorkshop::VUiWorkshop() : KTongPage(R"(\Ui\Ui3\uiworkshop.ini)")
{
    AddControl(m_Background, "Main1");
    // Each name gives two sections: "MaxRank" becomes "TitleMaxRank" for the caption and
    // "TxtMaxRank" for the figure.
    for (auto [pPair, name] : {std::pair{&WorkshopNum, "WorkshopNum"}, std::pair{&MaxRank, "MaxRank"},
                               std::pair{&ServiceFee, "ServiceFee"}}) {
        AddControl(pPair->title, FormatText("Title%s", name));
        AddControl(pPair->value, FormatText("Txt%s", name));
    }
    AddButton(BtnLearnWorkshop, "BtnLearnWorkshop", [this] { Ask("StrWSLearn", RESULT_T_WSLEARN); });
    AddButton(BtnOpenWorkshop, "BtnOpenWorkshop", [this] { Ask("StrWSOpen", RESULT_T_WSOPEN); });
    AddButton(BtnCloseWorkshop, "BtnCloseWorkshop", [this] { Ask("StrWSClose", RESULT_T_WSCLOSE); });
    AddButton(BtnUpgradeWorkshop, "BtnUpgradeWorkshop", [this] { Ask("StrWSUpgrade", RESULT_T_WSUPGRADE); });
    // The one order that goes out without a confirmation dialog.
    AddButton(BtnSetUseLevelWorkshop, "BtnSetUseLevel", [this] {
        if (CheckRightAndSelection())
            SendWorkshop(m_nSelect, 8);
    });
    AddButton(BtnDeleteWorkshop, "BtnDeleteWorkshop", [this] { Ask("StrWSDelete", RESULT_T_WSDELETE); });
    for (int i = 0; i < 3; ++i)
        AddButton(SubPageBtn[i], FormatText("SubPageBtn_%d", i), [this] {
            for (KWndButton& button : Workshop)
                button.CancelForeGroundImg1();
        });
    // All cells load the same section and so start on the same spot; OnSchemeLoaded spreads them
    // over the grid.
    for (int i = 0; i < kCells; ++i) {
        AddControl(BackImg[i], "BackImg");
        AddControl(TxtShopRank[i], "TxtShopRank");
    }
    AddControl(RoundImg, "RoundImg");
    for (int i = 0; i < kWorkshops; ++i) {
        AddButton(Workshop[i], "Workshop", [this, i] { OnWorkshop(i); });
        On(WND_N_BUTTON_HOVER, Workshop[i], [this, i](intptr_t) { OnHover(i); });
    }
    AddControl(EffectImg, "SelImage");
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnDialogResult(uParam, nParam); });
}

void VUiWorkshop::OnSchemeLoaded(const KIniFile& ini)
{
    for (int i = 0; i < 3; ++i) {
        SubPageBtn[i].Enable(false);
        SubPageBtn[i].CheckButton(i == 0);
    }
    for (int i = 0; i < kWorkshops; ++i) {
        TxtShopRank[i].SetText(TongStr("LevelZero"));
        m_szContent[i].clear();
    }
    int dx = 0;
    int dy = 0;
    ini.GetInteger2("Workshop", "OffSet", dx, dy);
    const tagPOINT back = BackImg[0].GetPosition();
    const tagPOINT shop = Workshop[0].GetPosition();
    const tagPOINT rank = TxtShopRank[0].GetPosition();
    // Cell 0 keeps its place from the scheme and the others are offset from it, four to a row.
    // Cell 6 is column 2, row 1, so it moves by 2*dx and dy. Cells 7 to 11 have a background but
    // no workshop, and their level text is hidden.
    for (int j = 1; j < kCells; ++j) {
        const int x = (j % 4) * dx;
        const int y = (j / 4) * dy;
        BackImg[j].SetPosition(back.x + x, back.y + y, true);
        TxtShopRank[j].SetPosition(rank.x + x, rank.y + y, true);
        if (j < kWorkshops)
            Workshop[j].SetPosition(shop.x + x, shop.y + y, true);
        else
            TxtShopRank[j].Hide();
    }
    RoundImg.Hide();
    EffectImg.Hide();
    for (int j = 0; j < kWorkshops; ++j) {
        // Key "WGImg_3_2" is workshop 3, picture 2. Picture 2 is also the one kPictureOfState
        // gives for state 0, so it serves until a message arrives.
        for (int k = 0; k < 3; ++k)
            m_szWSImg[j][k] = ini.GetString("Workshop", FormatText("WGImg_%d_%d", j, k), {}, 128);
        // A scheme that names no picture for a state leaves the button the one it has.
        if (!m_szWSImg[j][2].empty())
            Workshop[j].SetImage(m_szWSImg[j][2]);
    }
    const char* const effects[] = {"Open", "Close", "Upgrade"};
    for (int k = 0; k < 3; ++k)
        m_szEffect[k] = ini.GetString("WorkshopEffect", effects[k], {}, 128);
    m_szSelFG = ini.GetString("SelImage", "Image", {}, 128);
    m_szHoverFG = ini.GetString("HLImage", "Image", {}, 128);
}

void VUiWorkshop::Refresh()
{
    // A zero id means there is no guild to ask about, and no request is sent.
    if (const uint32_t dwId = TongOwnId())
        g_pCoreShell->TongOperation(GTOI_REQUEST_WORKSHOP, dwId, 0);
}

// Takes down the tip and the hover pictures before new data comes in, since the tip may show a
// description that is about to be replaced.
void VUiWorkshop::DropHover()
{
    g_MouseOver.CancelMouseHoverInfo();
    for (KWndButton& button : Workshop)
        button.CancelForeGroundImg2();
}

void VUiWorkshop::WorkShopHeadArrive(const VTWorkShopHead& head)
{
    DropHover();
    WorkshopNum.value.SetLabel(FormatTextLimited(63, "%d / %d", head.btCount, head.btMaxCount));
    MaxRank.value.SetLabel(FormatTextLimited(63, "%d", head.btMaxRank));
    ServiceFee.value.SetLabel(FormatTextLimited(63, TongStr("MoneyVan"), static_cast<int64_t>(head.dwServiceFee)));
}

void VUiWorkshop::OneWorkShopArrive(ByteSpan message)
{
    DropHover();
    // A message that cannot be read is dropped, and so is an index of 7 or more, which would run
    // past the arrays below.
    const auto workshop = ReadTongWorkshop(message);
    if (!workshop || workshop->fixed.btIndex >= kWorkshops)
        return;
    const VTOneWorkShopFixed& w = workshop->fixed;
    const int d = w.btIndex;
    TxtShopRank[d].SetText(FormatTextLimited(31, TongStr("LevelN"), w.btLevel));
    // Maps the state to the picture's index: state 0 takes picture 2, state 1 picture 0 and state
    // 2 picture 1. A higher state, or a picture the scheme leaves out, keeps the current image.
    constexpr int kPictureOfState[] = {2, 0, 1};
    if (w.btState < 3 && !m_szWSImg[d][kPictureOfState[w.btState]].empty())
        Workshop[d].SetImage(m_szWSImg[d][kPictureOfState[w.btState]]);
    // Effects count from 1, so effect 1 uses entry 0. Any other value leaves EffectImg as it is,
    // perhaps still playing for another workshop, because one image serves all seven.
    if (w.btEffect >= 1 && w.btEffect <= 3) {
        // Each effect has its own offset from the workshop's corner: effect 2 on a workshop at
        // (200, 150) is placed at (152, 102).
        constexpr tagPOINT kEffectOffset[] = {{-113, -113}, {-48, -48}, {-4, -27}};
        EffectImg.SetImage(m_szEffect[w.btEffect - 1]);
        EffectImg.SetFrame(0);
        const tagPOINT at = Workshop[d].GetPosition();
        EffectImg.SetPosition(at.x + kEffectOffset[w.btEffect - 1].x, at.y + kEffectOffset[w.btEffect - 1].y);
        EffectImg.Show();
    }
    m_szContent[d] = std::string(workshop->description);
}

void VUiWorkshop::Breathe()
{
    // The effect plays through once: NextFrame reports the end of the run and the image is hidden
    // until the next message starts it from frame 0.
    if (EffectImg.IsVisible() && EffectImg.NextFrame())
        EffectImg.Hide();
    // The page gets no notice here that the cursor has left a workshop, so the hover picture is
    // taken off once the tip is gone.
    if (!g_MouseOver.IsMoseHoverWndObj(this, 0))
        for (KWndButton& button : Workshop)
            button.CancelForeGroundImg2();
}

// Tells the player why when it returns false, so callers just stop. The figure is tested before
// the selection; only 3 and 4 pass.
bool VUiWorkshop::CheckRightAndSelection() const
{
    const int nFigure = TongOwnFigure();
    if (nFigure != 3 && nFigure != 4) {
        TongNoRight();
        return false;
    }
    if (m_nSelect < 0) {
        TongRefuse(TongStr("StrWorkShopNoSel"));
        return false;
    }
    return true;
}

void VUiWorkshop::Ask(std::string_view key, uintptr_t uParam)
{
    if (CheckRightAndSelection())
        UIMessageBox(TongStr(key), this, "Xác nhận"_tcvn, "Hủy bỏ"_tcvn, uParam);
}

void VUiWorkshop::OnWorkshop(int nIndex)
{
    // Stored first, as every order button acts on this index until another workshop is tapped or
    // Initialize resets it to -1.
    m_nSelect = nIndex;
    const tagPOINT at = Workshop[nIndex].GetPosition();
    RoundImg.SetPosition(at.x - 5, at.y - 4);
    RoundImg.Show();
    Workshop[nIndex].SetForeGroundImg1(m_szSelFG);
    // A tap also brings up the description, unless this page's tip is already showing. Here it is
    // placed at the workshop, in OnHover at the cursor.
    if (!m_szContent[nIndex].empty() && !g_MouseOver.IsMoseHoverWndObj(this, 0)) {
        const tagPOINT abs = Workshop[nIndex].GetAbsolutePos();
        SetMouseHoverObjectDesc(this, 0, m_szContent[nIndex], abs.x, abs.y, false);
    }
    for (int i = 0; i < kWorkshops; ++i)
        if (i != nIndex)
            Workshop[i].CancelForeGroundImg1();
}

void VUiWorkshop::OnHover(int nIndex)
{
    if (m_szContent[nIndex].empty() || g_MouseOver.IsMoseHoverWndObj(this, 0))
        return;
    const tagPOINT cursor = Wnd_GetCursorPos();
    SetMouseHoverObjectDesc(this, 0, m_szContent[nIndex], cursor.x, cursor.y, false);
    Workshop[nIndex].SetForeGroundImg2(m_szHoverFG);
}

void VUiWorkshop::OnDialogResult(uintptr_t uParam, intptr_t nParam)
{
    if (uParam < RESULT_T_WSLEARN || uParam > RESULT_T_WSDELETE || nParam != 0)
        return;
    if (m_nSelect < 0)
        return TongRefuse(TongStr("StrWorkShopNoSel"));
    // The five result ids must stay consecutive and in the order learn, open, close, upgrade,
    // delete, because the difference is the index: RESULT_T_WSDELETE is entry 4 and sends 9.
    constexpr uint32_t kSubCodes[] = {4, 5, 6, 7, 9};
    SendWorkshop(m_nSelect, kSubCodes[uParam - RESULT_T_WSLEARN]);
}
