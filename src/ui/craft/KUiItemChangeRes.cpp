/*
 * Lets the player choose a new look for a piece of equipment and sends the choice to the server.
 * The active tab governs everything: which list is shown, which preview part a row changes and
 * which bag items the picker offers, so switching tabs drops the picker and the chosen item. An
 * item is chosen in two steps: a tap on a candidate only marks it as pending, and
 * ConfirmPendingPick then lays it into the item box and remembers its bag cell. The request
 * combines the tab, that cell and the resource id of the selected row.
 */
#include "ui/craft/KUiItemChangeRes.h"

#include "base/text/FixedField.h"
#include "core/item/KItem.h"
#include "core/shell/CoreShell.h"
#include "host/render/RenderTexture.h"
#include "host/scene/DrawNode.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/object/KMouseOver.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kResListFile = R"(\Settings\UiItemChangeResList.ini)";
// Indexed by tab. The button arrays, OnResItemSelected and MatchTabItemDetail rely on the same
// order.
constexpr std::array<std::string_view, KUiItemChangeRes::kTabCount> kSections = {"Weapon", "Armor", "Helm", "Horse"};
/// The rows that an empty list gets; the horse list gets none.
constexpr std::array<std::string_view, 3> kDefaultPrefixes = {"Vu khi", "Ao", "Mu"};
constexpr int kDefaultRows = 12;
constexpr int kHorseTab = 3;

// The candidates' borders: the item box's own, and the pending candidate's.
constexpr int kItemBoxBorder = 2;
constexpr int kPendingBorder = 1;

// The picker: four cells to a row under the item box.
constexpr int kPickerColumns = 4;
constexpr int kFallbackCell = 48;
constexpr int kCellGap = 14;
constexpr int kPickerMargin = 12;
constexpr int kPickerBelowBox = 10;
constexpr int kPickerOrder = 50;
constexpr host::Color kPickerColor{16, 22, 34, 230};
constexpr std::string_view kPickerFrameName = "PICKER_FRAME";

// The prefix "Ao" gives the rows "Ao 0" to "Ao 11", with the number as resource id. Earlier
// contents are replaced.
void BuildDefaultResList(std::vector<KUiChangeResItem>& list, std::string_view prefix)
{
    list.clear();
    for (int n = 0; n < kDefaultRows; ++n) {
        KUiChangeResItem& item = list.emplace_back();
        SetField(item.szName, fmt::format("{} {}", prefix, n));
        item.nResId = n;
    }
}

} // namespace

KUiItemChangeRes::KUiItemChangeRes() : KGameWindow({.file = "UiItemChangeRes.ini"})
{
    const std::array<KWndButton*, kTabCount> tabs = {&m_BtnWeapon, &m_BtnArmor, &m_BtnHelm, &m_BtnHorse};
    const std::array<std::string_view, kTabCount> tabSections = {"BtnWeapon", "BtnArmor", "BtnHelm", "BtnHorse"};
    for (int nTab = 0; nTab < kTabCount; ++nTab)
        AddButton(*tabs[nTab], tabSections[nTab], [this, nTab] { SelectTab(nTab); });
    AddControl(m_ResList, "ResList");
    AddControl(m_PreviewArea, "Preview");
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(true); });
    AddButton(m_BtnDeath, "BtnDeath", [this] { SetPreviewAction(cdo_death); });
    AddButton(m_BtnSkill, "BtnSkill", [this] { SetPreviewAction(cdo_attack); });
    AddButton(m_Done, "BtnDone", [this] { SendChangeRequest(); });
    AddButton(m_Cancel, "BtnCancel", [this] { RevertPreviewToPlayer(); });
    AddButton(m_Man, "Man", [this] { SetPreviewSex(true); });
    AddButton(m_Woman, "WoMan", [this] { SetPreviewSex(false); });
    AddControl(m_ItemBox, "ItemBox");
    // All candidates are built from the item box's own section and so start on top of it;
    // LayoutItemPicker moves them to their cells.
    for (KWndObjectBox& box : m_CandBox)
        AddControl(box, "ItemBox");

    // A pick in the list can arrive as either message. Both get the same handler, so receiving
    // both merely repeats the selection.
    for (const uint32_t uMsg : {WND_N_LIST_SELECT, WND_N_MSGLIST_CLICK}) {
        On(uMsg, m_ResList, [this](intptr_t nParam) {
            if (nParam < 0)
                return;
            m_ResList.SetSelect(static_cast<int>(nParam));
            OnResItemSelected(static_cast<int>(nParam));
        });
    }
    // A second tap within the double-tap time comes as WND_N_OBJECT_ACTIVATE, which goes on to the base.
    On(WND_N_OBJECT_OPERATE, [this](uintptr_t, intptr_t nParam, int) {
        OnObjectOperate(FromParam<const KWndObjectBox>(static_cast<uintptr_t>(nParam)));
    });

    const auto setUp = [](KWndObjectBox& box) {
        // The boxes only display bag items; picking up and putting down is switched off for them.
        box.SetObjectGenre(CGOG_ITEM);
        box.SetContainerId(UOC_ORTHER);
        box.EnablePickPut(false);
    };
    setUp(m_ItemBox);
    for (KWndObjectBox& box : m_CandBox) {
        setUp(box);
        box.Hide();
    }
}

void KUiItemChangeRes::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // The candidates share the item box's section, and stay hidden until the picker shows them.
    if (m_bItemPickerOpen)
        HideItemPicker();
    for (KWndObjectBox& box : m_CandBox)
        box.Hide();
    // The border takes its size from the box, which the scheme may just have changed.
    RefreshItemBoxGoldBorder();
}

void KUiItemChangeRes::OnDestroy()
{
    // The picker closes first, while its background and boxes still exist; the base class comes
    // last.
    HideItemPicker();
    if (m_pItemPickerBg)
        m_pItemPickerBg->RemoveFromParent();
    // The frame is a child of the background, so both pointers are cleared together.
    // LayoutItemPicker builds the two anew only when the background pointer is null.
    m_pItemPickerBg = nullptr;
    m_pPickerFrame = nullptr;
    ShutdownPreview();
    for (std::vector<KUiChangeResItem>& list : m_vLists)
        list = {};
    KGameWindow::OnDestroy();
}

KUiItemChangeRes* KUiItemChangeRes::OpenWindow(int nTabIdx)
{
    KUiItemChangeRes* pSelf = Create();
    if (!pSelf)
        return nullptr;
    g_UiBase.SetStatus(UIS_S_OTHER);
    Wnd_Shell().PlayWindowSound();
    // The order matters: SelectTab fills the visible list from the loaded lists and then checks
    // the preview, so both must be ready before it.
    pSelf->LoadAllResConfig();
    pSelf->InitPreviewFromPlayer();
    pSelf->SelectTab(nTabIdx);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiItemChangeRes::CloseWindow(bool bDestroy)
{
    KUiItemChangeRes* pSelf = m_pSelf;
    if (!pSelf)
        return;
    g_MouseOver.CancelMouseHoverInfo();
    pSelf->HideItemPicker();
    pSelf->ClearItemBox();
    g_UiBase.SetStatus(UIS_S_IDLE);
    if (bDestroy) {
        // Cleared before the teardown, so that a CloseWindow reached from within it finds no
        // window and returns. The local copy carries the rest.
        m_pSelf = nullptr;
        pSelf->ShutdownPreview();
        pSelf->Destroy();
    } else {
        // A window that is only hidden keeps its lists and its preview.
        pSelf->Hide();
    }
}

int KUiItemChangeRes::ConfirmPendingPick()
{
    // Returns 1 after handing the pending candidate to ConfirmCandidate, and 0 when the window is
    // not visible or no candidate is marked.
    KUiItemChangeRes* pSelf = GetIfVisible();
    if (!pSelf || pSelf->m_nPendingCandSel < 0)
        return 0;
    pSelf->ConfirmCandidate(pSelf->m_nPendingCandSel);
    return 1;
}

const std::vector<KUiChangeResItem>& KUiItemChangeRes::GetList(int nTab) const
{
    // Throws std::out_of_range for a bad tab; a negative one becomes a huge index through the cast
    // and is caught as well.
    return m_vLists.at(static_cast<size_t>(nTab));
}

std::vector<KUiChangeResItem>& KUiItemChangeRes::ListOf(int nTab)
{
    return m_vLists.at(static_cast<size_t>(nTab));
}

// ---- The lists and the tabs

void KUiItemChangeRes::LoadAllResConfig()
{
    // If the file can't be loaded, the lists keep what they hold, and only the empty ones get
    // default rows below.
    if (KIniFile ini; ini.Load(kResListFile)) {
        for (int nTab = 0; nTab < kTabCount; ++nTab)
            LoadResSection(ini, kSections[nTab], ListOf(nTab));
    }
    for (size_t nTab = 0; nTab < kDefaultPrefixes.size(); ++nTab) {
        if (m_vLists[nTab].empty())
            BuildDefaultResList(m_vLists[nTab], kDefaultPrefixes[nTab]);
    }
}

void KUiItemChangeRes::LoadResSection(const KIniFile& ini, std::string_view section, std::vector<KUiChangeResItem>& out)
{
    out.clear();
    const int nCount = ini.GetInteger(section, "Count", 0);
    // The keys count from 1 and entries without a name are left out, so a row can differ from its
    // key number: with Count 3 and no Name2, row 1 holds Name3 and ResId3.
    for (int n = 1; n <= nCount; ++n) {
        KUiChangeResItem item;
        ini.GetString(section, fmt::format("Name{}", n), {}, std::span(item.szName));
        item.nResId = ini.GetInteger(section, fmt::format("ResId{}", n), 0);
        if (!FieldText(item.szName).empty())
            out.push_back(item);
    }
}

void KUiItemChangeRes::SelectTab(int nTab)
{
    // An index out of range falls back to the weapon tab.
    m_nActiveTab = nTab >= 0 && nTab < kTabCount ? nTab : 0;
    // The candidates and the chosen item were filtered for the previous tab, so neither may
    // survive the switch.
    HideItemPicker();
    ClearItemBox();
    const std::array<KWndButton*, kTabCount> tabs = {&m_BtnWeapon, &m_BtnArmor, &m_BtnHelm, &m_BtnHorse};
    for (int i = 0; i < kTabCount; ++i)
        tabs[i]->CheckButton(i == m_nActiveTab);
    FillResList();
    UpdatePreviewResValid();
}

void KUiItemChangeRes::FillResList()
{
    m_ResList.Clear();
    const std::vector<KUiChangeResItem>& list = ListOf(m_nActiveTab);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const std::string_view name = FieldText(list[i].szName);
        // If no label button can be added, the name goes in as a plain message. The entries must
        // stay in list order, because the selected row later serves as index into the same list.
        if (!m_ResList.AddLabelBtn(name, i, {.nNormalFrame = -1, .uTextColor = 0}))
            m_ResList.AddOneMessage(name);
    }
    m_ResList.JumpTop();
}

void KUiItemChangeRes::OnResItemSelected(int nIndex)
{
    const std::vector<KUiChangeResItem>& list = ListOf(m_nActiveTab);
    if (nIndex < 0 || nIndex >= static_cast<int>(list.size()))
        return;
    const int nResId = list[nIndex].nResId;
    // Only the active tab's part changes. Parts tried on under other tabs stay, so a weapon and an
    // armor can be viewed together.
    switch (m_nActiveTab) {
    case 0: m_PreviewWeapon = nResId; break;
    case 1: m_PreviewArmor = nResId; break;
    case 2: m_PreviewHelm = nResId; break;
    // The horse tab: SelectTab keeps the index between 0 and 3. Riding is switched on as well, so
    // that the preview applies the horse together with the riding state.
    default:
        m_PreviewHorse = nResId;
        m_bPreviewRideHorse = true;
        break;
    }
    ApplyPreviewParts();
}

void KUiItemChangeRes::SendChangeRequest()
{
    if (!g_pCoreShell)
        return;
    const std::vector<KUiChangeResItem>& list = ListOf(m_nActiveTab);
    const int nRow = m_ResList.GetCurSel();
    // A missing choice travels as -1: here when no valid row is selected, and in both bag
    // coordinates when the item box is empty. On tab 1, an item from cell (3, 2) and a row with id
    // 7 send 1, 3, 2, 7 and a closing 0.
    const int nResId = nRow >= 0 && nRow < static_cast<int>(list.size()) ? list[nRow].nResId : -1;
    g_pCoreShell->Send4Dword2Server(kChangeRequest, m_nActiveTab, m_ItemBagX, m_ItemBagY, nResId, 0);
}

void KUiItemChangeRes::ClearItemBox()
{
    // -1 stands for no item, and must go together with emptying the box, because the request reads
    // the coordinates and not the box.
    m_ItemBagX = m_ItemBagY = -1;
    m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    RefreshItemBoxGoldBorder();
}

void KUiItemChangeRes::RefreshItemBoxGoldBorder()
{
    // The color layer does not exist for every box state, so it is tested before it is fitted to
    // the box.
    if (m_ItemBox.m_cColor)
        m_ItemBox.m_cColor->SetContentSize(host::Size(m_ItemBox.GetSize().cx, m_ItemBox.GetSize().cy));
    m_ItemBox.SetBlinkBorder(kItemBoxBorder);
}

// ---- The bag picker

void KUiItemChangeRes::OnObjectOperate(const KWndObjectBox* pBox)
{
    // Boxes are told apart by address. A tap on one that is neither the item box nor a candidate
    // gives index -1 and is ignored.
    if (pBox == &m_ItemBox) {
        ShowItemPicker();
        return;
    }
    if (const int nIndex = FindCandidateBoxIndex(pBox); nIndex >= 0)
        OnCandidateBoxClick(nIndex);
}

void KUiItemChangeRes::ShowItemPicker()
{
    // A second tap on the item box closes the picker again.
    if (m_bItemPickerOpen) {
        HideItemPicker();
        return;
    }
    CollectBagCandidates();
    // Without a matching item the picker stays closed and its flag unset.
    if (m_vItemBoxCandidates.empty())
        return;
    // Must come before the background is used at the end, since the first call creates it.
    LayoutItemPicker();
    m_nPendingCandSel = -1;
    m_bItemPickerOpen = true;
    for (int i = 0; i < kCandidateCount; ++i) {
        KWndObjectBox& box = m_CandBox[i];
        // The boxes are reused from one opening to the next, so old borders are removed, and boxes
        // beyond the last candidate are emptied and hidden.
        box.ClearBlinkBorder();
        if (i < static_cast<int>(m_vItemBoxCandidates.size())) {
            const KUiChangeResBagItem& candidate = m_vItemBoxCandidates[i];
            box.HoldObject(CGOG_ITEM, candidate.uId, candidate.DataW, candidate.DataH);
            box.Show();
            box.BringToTop();
        } else {
            box.HoldObject(CGOG_NOTHING, 0);
            box.Hide();
        }
    }
    m_pItemPickerBg->SetZOrder(kPickerOrder);
}

// Also called while the picker is closed, and before it was ever opened, hence the test for the
// background. It empties the candidate vector, so a caller that needs an entry afterwards has to
// copy it first.
void KUiItemChangeRes::HideItemPicker()
{
    KUiButtonDesc::CloseWindow(false);
    g_MouseOver.CancelMouseHoverInfo();
    m_vItemBoxCandidates.clear();
    m_nPendingCandSel = -1;
    m_bItemPickerOpen = false;
    if (m_pItemPickerBg)
        m_pItemPickerBg->SetVisible(false);
    for (KWndObjectBox& box : m_CandBox) {
        box.ClearBlinkBorder();
        box.HoldObject(CGOG_NOTHING, 0);
        box.Hide();
    }
}

void KUiItemChangeRes::CollectBagCandidates()
{
    m_vItemBoxCandidates.clear();
    for (const KUiObjAtRegion& record : trade::ListRoom(GDI_ITEM_TAKEN_WITH)) {
        const uint32_t uId = record.Obj.uId;
        // The id is checked against the bounds before it indexes Item; id 0 is rejected too. Only
        // then are the genre and the active tab's kind of equipment compared.
        if (uId < 1 || uId >= MAX_ITEM || Item[uId].GetGenre() != item_equip ||
            !MatchTabItemDetail(Item[uId].GetDetailType()))
            continue;
        m_vItemBoxCandidates.push_back(
            {uId, record.Region.h, record.Region.v, record.Region.Width, record.Region.Height});
        // Stops when every candidate box has an item; further matches in the bag are not offered.
        if (m_vItemBoxCandidates.size() == kCandidateCount)
            break;
    }
}

bool KUiItemChangeRes::MatchTabItemDetail(int nDetail) const
{
    switch (m_nActiveTab) {
    // The weapon tab takes both melee and ranged weapons, while each other tab takes a single
    // kind.
    case 0: return nDetail == equip_meleeweapon || nDetail == equip_rangeweapon;
    case 1: return nDetail == equip_armor;
    case 2: return nDetail == equip_helm;
    case 3: return nDetail == equip_horse;
    default: return false;
    }
}

void KUiItemChangeRes::LayoutItemPicker()
{
    const auto [x, y] = m_ItemBox.GetPosition();
    // A box without a size would collapse the grid, so 48 stands in for either missing dimension.
    const int bw = m_ItemBox.GetSize().cx > 0 ? m_ItemBox.GetSize().cx : kFallbackCell;
    const int bh = m_ItemBox.GetSize().cy > 0 ? m_ItemBox.GetSize().cy : kFallbackCell;
    const int n = static_cast<int>(m_vItemBoxCandidates.size());
    // Rounds up: 4 candidates need (4 + 3) / 4 = 1 row, 5 need (5 + 3) / 4 = 2.
    const int nRows = n < 1 ? 1 : (n + kPickerColumns - 1) / kPickerColumns;
    // The 66 is three gaps of 14 plus two margins of 12. With cells of 48 the width is 4 * 48 + 66
    // = 258, and two rows are 2 * 62 + 10 = 134 high, which again leaves 12 at the top and bottom.
    const int W = kPickerColumns * bw + 66;
    const int H = nRows * (bh + kCellGap) + 10;

    // Created on first use and kept; later openings only resize and move it.
    if (!m_pItemPickerBg) {
        m_pItemPickerBg = host::MakeRef<host::ColorLayer>(kPickerColor, host::Size(W, H));
        m_pItemPickerBg->SetAnchor({});
        AttachChild(m_pItemPickerBg, kPickerOrder);
        m_pPickerFrame = m_pItemPickerBg->CreateChild<host::DrawNode>(2.0f);
        m_pPickerFrame->SetName(kPickerFrameName);
        m_pPickerFrame->SetZOrder(1);
    }
    m_pItemPickerBg->SetContentSize(host::Size(W, H));
    // Window rows count down from the top; the node's y counts up from the bottom.
    const int nTopEdge = y + bh + kPickerBelowBox;
    // In a window 600 high, a box at y = 100 with height 48 puts the top edge at 158. A picker 134
    // high then gets y = 600 - 158 - 134 = 308, its bottom edge.
    m_pItemPickerBg->SetPosition({static_cast<float>(x), static_cast<float>(m_Height - nTopEdge - H)});
    m_pItemPickerBg->SetVisible(true);
    m_pItemPickerBg->SetZOrder(kPickerOrder);
    // The number of rows can change between openings, so the old rectangle is removed before the
    // new one is drawn.
    m_pPickerFrame->Clear();
    m_pPickerFrame->DrawRect({1, 1}, {static_cast<float>(W - 2), static_cast<float>(H - 2)},
                             host::Color::FromFloats(0.95f, 0.82f, 0.25f, 0.9f));

    for (int i = 0; i < kCandidateCount; ++i) {
        KWndObjectBox& box = m_CandBox[i];
        box.SetSize(bw, bh);
        if (box.m_cColor)
            box.m_cColor->SetContentSize(host::Size(bw, bh));
        // With cells of 48, i = 5 is column 1, row 1: x + 12 + 62 and y + 48 + 22 + 62. The 22 is
        // the distance of 10 below the item box plus the margin of 12.
        box.SetPosition(x + kPickerMargin + i % kPickerColumns * (bw + kCellGap),
                        y + bh + 22 + i / kPickerColumns * (bh + kCellGap));
    }
}

int KUiItemChangeRes::FindCandidateBoxIndex(const KWndObjectBox* pBox) const
{
    for (int i = 0; i < kCandidateCount; ++i) {
        if (pBox == &m_CandBox[i])
            return i;
    }
    return -1;
}

void KUiItemChangeRes::OnCandidateBoxClick(int nIndex)
{
    // Only the upper bound is tested, because OnObjectOperate passes no negative index.
    if (!m_bItemPickerOpen || nIndex >= static_cast<int>(m_vItemBoxCandidates.size()))
        return;
    // At most one candidate carries the pending border, so the previous one loses it unless the
    // same box was tapped again.
    if (m_nPendingCandSel >= 0 && m_nPendingCandSel < kCandidateCount && m_nPendingCandSel != nIndex)
        m_CandBox[m_nPendingCandSel].ClearBlinkBorder();
    m_nPendingCandSel = nIndex;
    m_CandBox[nIndex].SetBlinkBorder(kPendingBorder);
    ShowCandidateDesc(nIndex);
}

void KUiItemChangeRes::ShowCandidateDesc(int nIndex)
{
    KWndObjectBox& box = m_CandBox[nIndex];
    KUiDraggedObject object;
    if (!box.GetObject(object))
        return;
    // The box knows only its own display, so position and size are overwritten with those of the
    // item in the bag.
    const KUiChangeResBagItem& candidate = m_vItemBoxCandidates[nIndex];
    object.DataX = candidate.DataX;
    object.DataY = candidate.DataY;
    object.DataW = candidate.DataW;
    object.DataH = candidate.DataH;
    KUiButtonDesc::OpenWindow(this, object, UOC_ORTHER);
    const auto [nLeft, nTop] = box.GetPosition();
    // The description is anchored at the middle of the box: left edge 74 and width 48 give 98.
    const int cx = nLeft + box.GetSize().cx / 2;
    const int cy = nTop + box.GetSize().cy / 2;
    SetMouseHoverObjectDesc(this, nIndex, {object.uGenre, object.uId, UOC_ORTHER, 0}, cx, cy, true);
    g_MouseOver.PaintMouseHoverInfo();
}

void KUiItemChangeRes::ConfirmCandidate(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vItemBoxCandidates.size()))
        return;
    // Copied by value, because HideItemPicker below empties the vector it comes from.
    const KUiChangeResBagItem candidate = m_vItemBoxCandidates[nIndex];
    // The bag cell is what SendChangeRequest later sends to name the item.
    m_ItemBagX = candidate.DataX;
    m_ItemBagY = candidate.DataY;
    m_ItemBox.HoldObject(CGOG_ITEM, candidate.uId, candidate.DataW, candidate.DataH);
    KUiButtonDesc::CloseWindow(false);
    g_MouseOver.CancelMouseHoverInfo();
    HideItemPicker();
    RefreshItemBoxGoldBorder();
}
