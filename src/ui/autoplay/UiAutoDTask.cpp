/*
 * Holds the errand settings: the prize and after-stop choices, the place and item box ticks, and
 * one ordered option list per type. A list lives in its Panel, where values[row] is the option id
 * shown in that row and boxes[row] is its tick. One box past the rows belongs to the cancel option
 * and follows it around. Buttons reorder rows through SwapRows, and UpdateChildList redraws the
 * list and moves the boxes and price edit to match. PriLoadConfig and PriSaveSetting move all of
 * it to and from the settings file, while Pri_IsSettingActive answers what a row holds.
 */
#include "ui/autoplay/UiAutoDTask.h"

#include "base/text/Literals.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/shell/UiSound.h"
#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

// The menu ids let the one popup handler tell which of the two menus a selection came from.
constexpr int kAfterStopMenu = 1;
constexpr int kPrizeMenu = 2;

const std::array<std::string, 3> g_MenuPrizeTypeStr = {"Ngẫu nhiên"_tcvn, "Kinh nghiệm"_tcvn, "Ngân lượng"_tcvn};
const std::array<std::string, 3> g_MenuAfterStopStr = {"Đứng im"_tcvn, "Thoát trò chơi"_tcvn, "Đi luyện công"_tcvn};

const std::string kToken = "Lão Tẩu Phục mệnh thư"_tcvn;
const std::string kGem = "Tinh Hồng Bảo Thạch"_tcvn;
const std::string kCancel = "Hủy bỏ SHXT   Thủy Tinh"_tcvn;
const std::string kTrain = "Luyện công đánh quái"_tcvn;

/// The option texts of each type, by option id. The runs of blanks are where the crystal box or the price edit sits.
const std::array<std::vector<std::string>, UiAutoDTask::kTypes> g_ChildList = {{
    {"Đánh quái trên bản đồ"_tcvn, kToken, "Tinh Hồng Bảo Thạch    "_tcvn, kCancel},
    {"Lấy đồ từ túi và rương"_tcvn, kToken, kGem, "Tìm mua tối đa     vạn"_tcvn, "Luyện công tìm vật phẩm"_tcvn,
     kCancel},
    {"Cắn các vật phẩm KN"_tcvn, kToken, kGem, kTrain, kCancel},
    {"Cắn Danh Vọng lộ"_tcvn, kToken, kGem, "Mua DVL tối đa     vạn"_tcvn, kCancel},
    {"Cắn Phúc Duyên lộ"_tcvn, kToken, kGem, "Mua PDL tối đa     vạn"_tcvn, kCancel},
    {kToken, kGem, kCancel},
    {"Cắn Mảnh Sơn Hà Xã Tắc"_tcvn, kToken, kGem, kTrain, "Mua Mảnh tối đa     vạn"_tcvn, kCancel},
}};

/// The buy option of each type and the price edit in its row; -1 for none.
constexpr std::array<int, UiAutoDTask::kTypes> kBuyOption = {-1, 3, -1, 3, 3, -1, 4};
// Indexes m_PriceEdit, and is -1 exactly where kBuyOption is -1. Type 4, for example, offers
// buying as option 3 and uses price edit 2.
constexpr std::array<int, UiAutoDTask::kTypes> kPriceEdit = {-1, 0, -1, 1, 2, -1, 3};

// The cancel option closes every list in g_ChildList, so its id is the option count minus one: 5
// for type 1 with its six texts. A new option has to go in before it.
int CancelOption(int nType)
{
    return UiAutoDTask::kOptionCount[nType] - 1;
}

// Each type owns two key numbers, an even one for ticks and the odd one after it for the order.
// Type 0 uses DT8 and DT9, type 6 uses DT20 and DT21. That leaves DT0 to DT7 and DT22 for the
// other settings, so an eighth type would collide with DT22.
std::string CheckKey(int nType, int nRow)
{
    return fmt::format("DT{}_{}", 8 + 2 * nType, nRow);
}

std::string OrderKey(int nType, int nRow)
{
    return fmt::format("DT{}_{}", 9 + 2 * nType, nRow);
}

} // namespace

UiAutoDTask::UiAutoDTask() : KGameWindow({.file = "AutoDTTask.ini"})
{
    AddControl(m_Shadow, "DTaskShadow");
    AddControl(m_TitleShadow, "DTitleShadow");
    AddControl(m_TitleText, "DTitleText");
    // Closing only hides this window, so its choices live on and GetSelf still finds them; the
    // auto-play window is then shown again.
    AddButton(m_CloseBtn, "CloseDTaskBtn", [] {
        CloseWindow(false);
        KUiAutoPlay::OpenWindow(false);
    });
    for (int t = 0; t < kTypes; ++t) {
        AddControl(m_TypeShadow[t], fmt::format("DTypeShadow{}", t + 1));
        AddControl(m_TypeText[t], fmt::format("DTypeText{}", t + 1));
        AddButton(m_TypeBtn[t], fmt::format("DTypeBtn{}", t + 1), [this, t] {
            // Only one option list may be open at a time, so a click on a type is ignored while
            // any panel is showing.
            if (!IsPanelOpen())
                ShowSettings(t);
        });
    }
    AddControl(m_PTDTrainCK, "PTDTrainCK");
    AddControl(m_PTDTrainTxt, "PTDTrainTxt");
    AddControl(m_DGoWhereText, "DGoWhereText");
    for (int k = 0; k < kPlaces; ++k) {
        AddControl(m_DGoPlaceText[k], fmt::format("GoPlaceTxt{}", k));
        AddControl(m_DGoPlaceCK[k], fmt::format("GoPlaceCK{}", k));
    }
    AddControl(m_ItemBoxText, "ItemBoxText");
    for (int n = 0; n < kBoxes; ++n) {
        AddControl(m_ItemBoxCK[n], fmt::format("ItemBoxCK{}", n + 1));
        AddControl(m_ItemBoxTxt[n], fmt::format("ItemBoxTxt{}", n + 1));
    }
    AddControl(m_PrizeTypeText, "PrizeTypeText");
    AddControl(m_PrizeTypeShadow, "PrizeTypeShadow");
    AddControl(m_PrizeTypeEdit, "PrizeTypeEdit");
    AddButton(m_PrizeTypePopupBtn, "PrizeTypePopupBtn", [this] { PopUpMenuPrizeType(); });
    AddControl(m_AfterStopText, "AfterStopText");
    AddControl(m_AfterStopShadow, "AfterStopShadow");
    AddControl(m_AfterStopEdit, "AfterStopEdit");
    AddButton(m_AfterStopPopupBtn, "AfterStopPopupBtn", [this] { PopUpMenuAfterStop(); });
    for (int t = 0; t < kTypes; ++t) {
        Panel& panel = m_Panels[t];
        AddControl(panel.shadow, fmt::format("DChildSdw{}", t + 1));
        AddControl(panel.text, fmt::format("DChildText{}", t + 1));
        AddButton(panel.done, fmt::format("DChildDoneBtn{}", t + 1), [this, t] { HideSettings(t); });
        AddControl(panel.list, "DChList_List");
        AddButton(panel.up, "UpChildBtn", [this, t] { UpSelMsg(t); });
        AddButton(panel.down, "DownChildBtn", [this, t] { DownSelMsg(t); });
        On(WND_N_LIST_SELECT, panel.list,
           [&panel](intptr_t nParam) { panel.list.SetSelect(static_cast<int>(nParam)); });
        // Points into this window's own m_PriceEdit array, so nothing has to be freed; null means
        // the type has no buy option, and users of pPrice check for that.
        panel.pPrice = kPriceEdit[t] >= 0 ? &m_PriceEdit[kPriceEdit[t]] : nullptr;
    }
    for (int t = 0; t < kTypes; ++t) {
        // Note the <=: a type has one box per option plus the extra one at index kOptionCount[t].
        for (int k = 0; k <= kOptionCount[t]; ++k)
            AddControl(m_Panels[t].boxes[k], "DProcListCK");
    }
    for (KWndEdit32& edit : m_PriceEdit)
        AddControl(edit, "DFindItemEdit");
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        // The range check matters because SetPrizeType and SetAfterStop index three-entry text
        // arrays without checking.
        if (const int nItem = MenuItem(nParam, kPrizeMenu); nItem >= 0 && nItem < 3)
            SetPrizeType(nItem);
        if (const int nItem = MenuItem(nParam, kAfterStopMenu); nItem >= 0 && nItem < 3)
            SetAfterStop(nItem);
    });
}

void UiAutoDTask::Initialize()
{
    m_Blocker.Attach(*this);
    m_AfterStopSel = m_PrizeTypeSel = 0;
}

// Puts every list back in option order and every price at 1, and hides the panel parts until
// ShowSettings. Stored settings therefore have to be loaded after the layout, as
// KUiAutoPlay::LoadConfig does by opening the window before it calls PriLoadConfig.
void UiAutoDTask::OnSchemeLoaded(const KIniFile& ini)
{
    for (int t = 0; t < kTypes; ++t) {
        Panel& panel = m_Panels[t];
        for (int k = 0; k <= kOptionCount[t]; ++k) {
            panel.boxes[k].Hide();
            panel.values[k] = static_cast<uint8_t>(k);
        }
        const std::string text = fmt::format("DChildText{}", t + 1);
        panel.nOffsetX = ini.GetInteger(text, "OffsetX_ThuyTinh");
        panel.nOffsetY = ini.GetInteger(text, "OffsetY");
        panel.nOffsetXBuy = ini.GetInteger(text, "OffsetX_TimMua");
        panel.nOffsetYBuy = ini.GetInteger(text, "OffsetY_TimMua");
        for (KWndWindow* pWnd : {static_cast<KWndWindow*>(&panel.shadow), static_cast<KWndWindow*>(&panel.text),
                                 static_cast<KWndWindow*>(&panel.done), static_cast<KWndWindow*>(&panel.list),
                                 static_cast<KWndWindow*>(&panel.up), static_cast<KWndWindow*>(&panel.down)})
            pWnd->Hide();
    }
    for (KWndEdit32& edit : m_PriceEdit) {
        edit.SetIntText(1);
        edit.Hide();
    }
    // UpdateChildList returns early until this is set, because it places everything relative to
    // boxes[0] and the offsets read above.
    m_bLaidOut = true;
    for (int t = 0; t < kTypes; ++t)
        UpdateChildList(t);
    // The displays show the choices that hold, so that a new layout never shows one that is not in force.
    SetAfterStop(m_AfterStopSel);
    SetPrizeType(m_PrizeTypeSel);
}

UiAutoDTask* UiAutoDTask::OpenWindow(int nLeft, int nTop, bool bHide)
{
    UiAutoDTask* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    // Show runs even when the window is to stay hidden; Hide then gives up the exclusive state and
    // the blocker that Show took.
    pSelf->Show(nLeft, nTop);
    if (bHide)
        pSelf->Hide();
    return pSelf;
}

void UiAutoDTask::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    if (bDestroy)
        return m_pSelf->Destroy();
    // An open panel has to go through HideSettings: ShowSettings disabled the main controls, and
    // they would still be disabled the next time the window is shown.
    for (int t = 0; t < kTypes; ++t) {
        if (m_pSelf->m_Panels[t].shadow.IsVisible())
            m_pSelf->HideSettings(t);
    }
    m_pSelf->Hide();
}

void UiAutoDTask::Show(int nLeft, int nTop)
{
    SetPosition(nLeft, nTop);
    KWndMovingImage::Show();
    Wnd_SetExclusive(this);
    m_Blocker.Cover(*this, true);
}

void UiAutoDTask::Hide()
{
    Wnd_ReleaseExclusive(this);
    m_Blocker.Cover(*this, false);
    KWndMovingImage::Hide();
}

void UiAutoDTask::PaintWindow()
{
    KWndMovingImage::PaintWindow();
    if (IsVisible())
        m_Blocker.Cover(*this, true);
}

// nSel must be 0 to 2, as it indexes the text array directly; the menu handler and PriLoadConfig
// both see to that.
void UiAutoDTask::SetPrizeType(int nSel)
{
    m_PrizeTypeSel = static_cast<int16_t>(nSel);
    m_PrizeTypeEdit.SetText(g_MenuPrizeTypeStr[nSel]);
}

void UiAutoDTask::SetAfterStop(int nSel)
{
    m_AfterStopSel = static_cast<int16_t>(nSel);
    m_AfterStopEdit.SetText(g_MenuAfterStopStr[nSel]);
}

void UiAutoDTask::PopUpMenuPrizeType()
{
    const std::array<std::string_view, 3> texts = {g_MenuPrizeTypeStr[0], g_MenuPrizeTypeStr[1], g_MenuPrizeTypeStr[2]};
    PopupTexts(texts, this, kPrizeMenu, m_PrizeTypeShadow.m_Left + m_Left, m_Height + m_Top - m_PrizeTypeShadow.m_Top);
}

void UiAutoDTask::PopUpMenuAfterStop()
{
    constexpr int kRight = 12;
    const std::array<std::string_view, 3> texts = {g_MenuAfterStopStr[0], g_MenuAfterStopStr[1], g_MenuAfterStopStr[2]};
    PopupTexts(texts, this, kAfterStopMenu, m_AfterStopPopupBtn.m_Left + m_Left + kRight,
               m_Height + m_Top - m_AfterStopPopupBtn.m_Top);
}

// ---- The option lists

bool UiAutoDTask::IsPanelOpen() const
{
    return std::ranges::any_of(m_Panels, [](const Panel& panel) { return panel.shadow.IsVisible(); });
}

// Returns the option id in the given row when it is ticked, otherwise -1, also for a type or row
// out of range. With values 2, 0, 1 and row 0 ticked the answer is 2. Option 0 is a valid answer,
// so compare with -1 and do not test for zero. Row kOptionCount[nType] is accepted too and stands
// for the extra box.
int UiAutoDTask::Pri_IsSettingActive(int nType, int nListNumber) const
{
    if (nType < 0 || nType >= kTypes || nListNumber < 0 || nListNumber > kOptionCount[nType])
        return -1;
    const Panel& panel = m_Panels[nType];
    return panel.boxes[nListNumber].IsButtonChecked() ? panel.values[nListNumber] : -1;
}

// Rebuilds the rows from values and moves whatever belongs to a row. The list is cleared, so the
// selection is lost and callers that need one set it again afterwards.
void UiAutoDTask::UpdateChildList(int nType)
{
    if (nType < 0 || nType >= kTypes || !m_bLaidOut)
        return;
    Panel& panel = m_Panels[nType];
    panel.list.Clear();
    // The first box is the anchor for all others and is never moved itself.
    const int nLeft = panel.boxes[0].m_Left;
    const int nTop = panel.boxes[0].m_Top;
    const int n = kOptionCount[nType];
    for (int k = 0; k < n; ++k) {
        const int nOption = panel.values[k];
        panel.list.AddOneMessage(fmt::format("{}.{}", k + 1, g_ChildList[nType][nOption]));
        if (k > 0)
            panel.boxes[k].SetPosition(nLeft, nTop + k * panel.nOffsetY, true);
        // The extra box goes beside the row that holds the cancel option at the moment. For type 1
        // in option order that is k = 5, so box 6 lands five row steps below the anchor; once
        // cancel moves up to k = 4, the box follows to four.
        if (nOption == CancelOption(nType))
            panel.boxes[n].SetPosition(nLeft + panel.nOffsetX, nTop + k * panel.nOffsetY, true);
        // The price edit follows the buy option in the same way, but with its own offsets. For
        // type 1 in option order the buy option is at k = 3, shown as number 4.
        if (nOption == kBuyOption[nType] && panel.pPrice)
            panel.pPrice->SetPosition(nLeft + panel.nOffsetXBuy, nTop + k * panel.nOffsetYBuy, true);
    }
}

// Switches the controls outside the panels as a group, so that they cannot be used while an option
// list is open. A new control on the main part belongs in here as well.
void UiAutoDTask::EnableMain(bool bEnable)
{
    for (KWndButton& button : m_TypeBtn)
        button.Enable(bEnable);
    for (KWndButton& box : m_DGoPlaceCK)
        box.Enable(bEnable);
    m_PrizeTypePopupBtn.Enable(bEnable);
    m_AfterStopPopupBtn.Enable(bEnable);
    for (KWndButton& box : m_ItemBoxCK)
        box.Enable(bEnable);
    m_PTDTrainCK.Enable(bEnable);
}

void UiAutoDTask::ShowSettings(int nType)
{
    if (nType < 0 || nType >= kTypes)
        return;
    EnableMain(false);
    Panel& panel = m_Panels[nType];
    panel.shadow.Show();
    panel.text.Show();
    panel.done.Show();
    panel.list.Show();
    panel.list.RelayoutMessages(true);
    panel.list.JumpTop();
    panel.up.Show();
    panel.down.Show();
    // The boxes and the price edit are raised after the list is shown, because they sit over its
    // rows.
    for (int k = 0; k <= kOptionCount[nType]; ++k) {
        panel.boxes[k].Show();
        panel.boxes[k].BringToTop();
    }
    if (panel.pPrice) {
        panel.pPrice->Show();
        panel.pPrice->BringToTop();
    }
}

void UiAutoDTask::HideSettings(int nType)
{
    if (nType < 0 || nType >= kTypes)
        return;
    EnableMain(true);
    Panel& panel = m_Panels[nType];
    for (KWndWindow* pWnd : {static_cast<KWndWindow*>(&panel.shadow), static_cast<KWndWindow*>(&panel.text),
                             static_cast<KWndWindow*>(&panel.done), static_cast<KWndWindow*>(&panel.list),
                             static_cast<KWndWindow*>(&panel.up), static_cast<KWndWindow*>(&panel.down)})
        pWnd->Hide();
    for (int k = 0; k <= kOptionCount[nType]; ++k)
        panel.boxes[k].Hide();
    if (panel.pPrice)
        panel.pPrice->Hide();
}

// Needs nRow + 1 to be a real option row, below kOptionCount[nType]; both callers check this. The
// extra box at the end takes no part in a swap.
void UiAutoDTask::SwapRows(int nType, int nRow)
{
    Panel& panel = m_Panels[nType];
    std::swap(panel.values[nRow], panel.values[nRow + 1]);
    // Ticks belong to options, not to rows, so they swap along with the values. Without this,
    // moving an option would hand its tick to its neighbour.
    const bool bFirst = panel.boxes[nRow].IsButtonChecked();
    panel.boxes[nRow].CheckButton(panel.boxes[nRow + 1].IsButtonChecked());
    panel.boxes[nRow + 1].CheckButton(bFirst);
    UpdateChildList(nType);
}

void UiAutoDTask::UpSelMsg(int nType)
{
    if (nType < 0 || nType >= kTypes)
        return;
    // The selection is read before the swap because the redraw clears the list. Moving row 2 up
    // swaps rows 1 and 2, and row 1 is then selected, so repeated clicks carry the same option
    // further. Row 0 has nowhere to go.
    const int nSel = m_Panels[nType].list.GetCurSel();
    if (nSel <= 0 || nSel >= kOptionCount[nType])
        return;
    SwapRows(nType, nSel - 1);
    m_Panels[nType].list.SetCurSel(nSel - 1);
}

void UiAutoDTask::DownSelMsg(int nType)
{
    if (nType < 0 || nType >= kTypes)
        return;
    const int nSel = m_Panels[nType].list.GetCurSel();
    // The last option row cannot move down: with 5 options the highest row accepted is 3, which
    // swaps with row 4.
    if (nSel < 0 || nSel > kOptionCount[nType] - 2)
        return;
    SwapRows(nType, nSel);
    m_Panels[nType].list.SetCurSel(nSel + 1);
}

// ---- Settings

void UiAutoDTask::DefaultType(int nType)
{
    // Changes only the data and the ticks; callers follow with UpdateChildList to redraw the rows.
    Panel& panel = m_Panels[nType];
    for (int k = 0; k <= kOptionCount[nType]; ++k) {
        panel.boxes[k].CheckButton(true);
        panel.values[k] = static_cast<uint8_t>(k);
    }
}

void UiAutoDTask::PriLoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    const auto choice = [&](std::string_view key) {
        // The cast turns a negative value into a large one, -1 into 65535, so the single
        // comparison with 2 catches both ends and the choice falls back to 0.
        const int nValue = static_cast<uint16_t>(pFile->GetInteger(kSection, key));
        return nValue <= 2 ? nValue : 0;
    };
    SetPrizeType(choice("DT0"));
    SetAfterStop(choice("DT1"));
    // These defaults, like the first two places and the price of 1 below, have to agree with
    // PriResetDefault, or a restored setup would differ from a fresh one.
    constexpr std::array<bool, kBoxes> kBoxDefaults = {true, false, false, true};
    for (int n = 0; n < kBoxes; ++n)
        LoadCheck(m_ItemBoxCK[n], *pFile, fmt::format("DT2_{}", n), kBoxDefaults[n]);
    for (int n = 0; n < kPlaces; ++n)
        LoadCheck(m_DGoPlaceCK[n], *pFile, fmt::format("DT3_{}", n), n < 2);
    for (int n = 0; n < 4; ++n)
        m_PriceEdit[n].SetIntText(pFile->GetInteger(kSection, fmt::format("DT{}", 4 + n), 1));
    for (int t = 0; t < kTypes; ++t) {
        const int n = kOptionCount[t];
        std::array<int, kMaxRows> order{};
        std::array<bool, kMaxRows> checks{};
        // Reads one entry more than there are options, for the extra box. Missing keys count as
        // ticked and in option order, which equals what DefaultType sets.
        for (int k = 0; k <= n; ++k) {
            checks[k] = pFile->GetInteger(kSection, CheckKey(t, k), 1) != 0;
            order[k] = pFile->GetInteger(kSection, OrderKey(t, k), k);
        }
        // Order values index the option texts: a list that is no arrangement of the options loads as new.
        std::array<bool, kMaxRows> seen{};
        // The extra box never changes its place, so its stored value must still be n. The loop
        // then wants each option exactly once: for n = 3 the order 0, 2, 2 fails at k = 2 because
        // 2 was already seen. A duplicate would show one option twice and lose another.
        bool bValid = order[n] == n;
        for (int k = 0; k < n && bValid; ++k) {
            bValid = order[k] >= 0 && order[k] < n && !seen[order[k]];
            if (bValid)
                seen[order[k]] = true;
        }
        if (!bValid) {
            // A broken order also drops the ticks read with it, since they were stored by row and
            // no longer say which option they meant.
            DefaultType(t);
        } else {
            for (int k = 0; k <= n; ++k) {
                m_Panels[t].boxes[k].CheckButton(checks[k]);
                m_Panels[t].values[k] = static_cast<uint8_t>(order[k]);
            }
        }
        UpdateChildList(t);
    }
    LoadCheck(m_PTDTrainCK, *pFile, "DT22", 0);
}

void UiAutoDTask::PriSaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    pFile->WriteInteger(kSection, "DT0", m_PrizeTypeSel);
    pFile->WriteInteger(kSection, "DT1", m_AfterStopSel);
    for (int n = 0; n < kBoxes; ++n)
        SaveCheck(m_ItemBoxCK[n], *pFile, fmt::format("DT2_{}", n));
    for (int n = 0; n < kPlaces; ++n)
        SaveCheck(m_DGoPlaceCK[n], *pFile, fmt::format("DT3_{}", n));
    for (int n = 0; n < 4; ++n)
        pFile->WriteInteger(kSection, fmt::format("DT{}", 4 + n), m_PriceEdit[n].GetIntNumber());
    // Ticks and order are both written by row, including the extra box, and PriLoadConfig pairs
    // them again by the same row number.
    for (int t = 0; t < kTypes; ++t) {
        for (int k = 0; k <= kOptionCount[t]; ++k) {
            SaveCheck(m_Panels[t].boxes[k], *pFile, CheckKey(t, k));
            pFile->WriteInteger(kSection, OrderKey(t, k), m_Panels[t].values[k]);
        }
    }
    SaveCheck(m_PTDTrainCK, *pFile, "DT22");
}

// Resets the controls only and leaves the file alone; KUiAutoPlay::RestoreDefaultSettings erases
// the stored section itself before calling this.
void UiAutoDTask::PriResetDefault()
{
    SetPrizeType(0);
    SetAfterStop(0);
    for (int n = 0; n < kBoxes; ++n)
        m_ItemBoxCK[n].CheckButton(n == 0 || n == 3);
    for (int n = 0; n < kPlaces; ++n)
        m_DGoPlaceCK[n].CheckButton(n < 2);
    for (KWndEdit32& edit : m_PriceEdit)
        edit.SetIntText(1);
    m_PTDTrainCK.CheckButton(false);
    for (int t = 0; t < kTypes; ++t) {
        DefaultType(t);
        UpdateChildList(t);
    }
}
