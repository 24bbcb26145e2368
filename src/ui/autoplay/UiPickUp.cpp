/*
 * Turns the state of the page's controls into request blocks for the core on each tick, and
 * carries the same state to and from the settings file and the server. The filter and the refused
 * names are held twice, as list lines and as arrays indexed by line number, so adding, deleting,
 * clearing and loading change both together with the count. SBreathe reads the controls and these
 * arrays afresh whenever it sends a block. The plain controls are named once in the table from
 * Rows, which loading, saving, syncing and resetting walk; the mode, the filter and the names are
 * handled beside it.
 */
#include "ui/autoplay/UiPickUp.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "core/player/KPlayer.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"

#include <fmt/format.h>

#include <cstring>

using namespace autoplay;

namespace {

constexpr int kSyncGroup = 2;
constexpr int kModeMenu = 1;
constexpr int kNameMenu = 3;
constexpr size_t kNameBytes = 80;
constexpr int kLineBytes = 31;

/// The 16-bit words of the block take numbers of 0 to 32,767; the file and the server keep what was typed.
int16_t Word(int nValue)
{
    // The clamp comes before the cast: 40,000 becomes 32,767 and -5 becomes 0, where a bare cast
    // would turn 40,000 into -25,536.
    return static_cast<int16_t>(std::clamp(nValue, 0, int{INT16_MAX}));
}

// Gives the index of the first sample with this attribute, or -1 if none offers it.
// AppendFilterLine relies on the -1 to refuse an entry.
int SampleOf(int nMagic)
{
    for (int i = 0; i < kFilterSamples; ++i) {
        if (MAFilterSample[i].nKind == nMagic)
            return i;
    }
    return -1;
}

std::string FilterLine(int nSample, int nValue)
{
    const std::string_view name = MAFilterSample[nSample].pName;
    // One sample has no number to show, so its line is the bare name.
    std::string line = nSample == kValuelessSample ? std::string(name) : fmt::format("{} {}", name, nValue);
    // The min lets resize cut a long line but never lengthen a short one, which would pad it with
    // zero bytes. The cut counts bytes, not characters.
    line.resize(std::min<size_t>(line.size(), kLineBytes));
    return line;
}

} // namespace

UiPickUp::UiPickUp()
{
    LoadAutoTables();
    AddControl(m_PickChecker, "PickChecker");
    AddControl(m_PickShadow, "PickShadow");
    AddControl(m_PickEdit, "PickEdit");
    AddButton(m_PickPopupBtn, "PickPopupBtn", [this] { PopUp_PickSel(); });
    AddControl(m_FolPickChecker, "FolPickCK");
    AddControl(m_FolPickEdit, "FolPickEdit");
    AddControl(m_FilterChecker, "FilterChecker");
    AddControl(m_FilterShadow, "FilterShadow");
    AddControl(m_FilterEdit, "FilterEdit");
    AddButton(m_FilterPopupBtn, "FilterPopupBtn", [this] {
        m_PickIndex.Show();
        m_PickIndex.BringToTop();
    });
    AddControl(m_FilterNum, "FilterNum");
    AddButton(m_FilterAddBtn, "FilterAddBtn", [this] { AddFilterSample(); });
    AddButton(m_FilterDelBtn, "FilterDelBtn", [this] { DelFilterSample(); });
    AddButton(m_FilterDelAllBtn, "FilterDelAll", [this] { ClearFilter(); });
    AddControl(m_FilterListSdw, "FilterListSdw");
    AddControl(m_FilterList, "FilterL");
    AddControl(m_SaveChecker, "SaveChecker");
    AddControl(m_SavePrice, "SavePrice");
    AddControl(m_SaveRingCK, "SaveRingCK");
    AddControl(m_SaveLevelChecker, "SaveLevelCK");
    AddControl(m_SaveLevel, "SaveLevel");
    AddControl(m_NoPickCK, "NoPickCK");
    AddControl(m_NoPickShadow, "NoPickShadow");
    AddControl(m_NoPickEdit, "NoPickEdit");
    AddButton(m_NoPickPopupBtn, "NoPkPopupBtn", [this] { PopUp_NoPick(); });
    AddControl(m_NoPickListSdw, "NoPkListSdw");
    AddControl(m_NoPickList, "NoPkList");
    AddButton(m_NoPickAddBtn, "NoPkAddBtn", [this] { AddNoPickName(); });
    AddButton(m_NoPickDelBtn, "NoPkDelBtn", [this] { DelNoPickName(); });
    AddButton(m_NoPickDelAllBtn, "NoPkDelAllBtn", [this] { ClearNoPick(); });
    AddControl(m_ArangeCK, "ArangeCK");
    AddControl(m_ArangeBoxCK, "ArangeBoxCK");
    AddControl(m_PickInCityCK, "PickInCityCK");
    AddControl(m_PickIndex, "PickIndex");

    On(WND_N_LIST_SELECT, m_FilterList, [this](intptr_t nParam) { m_FilterList.SetSelect(static_cast<int>(nParam)); });
    On(WND_N_LIST_SELECT, m_NoPickList, [this](intptr_t nParam) { m_NoPickList.SetSelect(static_cast<int>(nParam)); });
    // Its lines are buttons, which report their tag.
    for (const uint32_t uMsg : {WND_N_LIST_SELECT, WND_N_MSGLIST_CLICK}) {
        // The tag is the sample index that OnSchemeLoaded gave the line, so it can index the
        // sample table once it is in range. The list is hidden even for a tag outside the range.
        On(uMsg, m_PickIndex, [this](intptr_t nParam) {
            const int nTag = static_cast<int>(nParam);
            if (nTag >= 0 && nTag < kFilterSamples)
                SelectSample(nTag);
            m_PickIndex.Hide();
        });
    }
    // Both popup menus of the page answer through this one notification. They are told apart by
    // the menu number passed to MenuItem, and an entry outside the menu's range is ignored.
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        if (const int nMode = MenuItem(nParam, kModeMenu); nMode >= 0 && nMode < kPickModes)
            SelectMode(nMode);
        if (const int nName = MenuItem(nParam, kNameMenu); nName >= 0 && nName < AUTO_NEAR_PLAYERS)
            m_NoPickEdit.SetText(FieldText(m_szNoPick.szName[nName]));
    });
}

// Can run again when a scheme is loaded: the selected mode is kept and its text set anew, while
// the filter sample goes back to the first. The sample list is emptied before it is filled, so its
// lines do not double.
void UiPickUp::OnSchemeLoaded(const KIniFile&)
{
    LoadAutoTables();
    SelectSample(0);
    SelectMode(m_PickSel);
    m_PickIndex.Clear();
    for (int i = 0; i < kFilterSamples; ++i)
        m_PickIndex.AddLabelBtn(MAFilterSample[i].pName, i);
    m_PickIndex.Hide();
}

// Indexes the text table unchecked, so nMode must lie within 0..kPickModes - 1. The callers check
// the value, or pass 0 or the mode already selected.
void UiPickUp::SelectMode(int nMode)
{
    m_PickSel = static_cast<int16_t>(nMode);
    m_PickEdit.SetText(g_MenuPickSelection[nMode].View());
}

// As with SelectMode, the index must already be in range. This changes the choice offered for
// adding, not the filter itself.
void UiPickUp::SelectSample(int nSample)
{
    m_FilterSel = static_cast<int16_t>(nSample);
    m_FilterEdit.SetText(MAFilterSample[nSample].pName);
}

void UiPickUp::ClearFilter()
{
    m_FilterList.Clear();
    m_FCount = 0;
    // Clears the filter part of the block; the entries from AUTO_FILTERS on keep their values.
    std::fill_n(m_MagicList.begin(), AUTO_FILTERS, TeskAutoFilterList{});
    m_FilterTyped.fill(0);
}

void UiPickUp::ClearNoPick()
{
    m_NoPickList.Clear();
    m_NoPkCount = 0;
    m_NoPickListID.fill(0);
}

void UiPickUp::PopUp_PickSel()
{
    constexpr int kRight = 100;
    std::array<std::string_view, kPickModes> texts;
    for (int i = 0; i < kPickModes; ++i)
        texts[i] = g_MenuPickSelection[i].View();
    PopupTexts(texts, this, kModeMenu, MenuX(m_PickShadow, kRight), MenuY(m_PickShadow));
}

void UiPickUp::PopUp_NoPick()
{
    constexpr int kRight = 70;
    TeskPickName names{};
    // The answer is the number of names filled in. It is clamped because it bounds the reads from
    // the fixed array below.
    const int nCount = std::clamp(static_cast<int>(StepWith(AUTO_LIST_BAG_NAMES, &names)), 0, AUTO_NEAR_PLAYERS);
    if (nCount == 0)
        return;
    // The names must outlive this call: the selection arrives later as an index, and the handler
    // in the constructor looks it up in m_szNoPick. With no names the member keeps its former
    // content and no menu opens.
    m_szNoPick = names;
    std::vector<std::string_view> texts;
    for (int i = 0; i < nCount; ++i)
        texts.push_back(FieldText(m_szNoPick.szName[i]));
    PopupTexts(texts, this, kNameMenu, MenuX(m_NoPickShadow, kRight), MenuY(m_NoPickShadow));
}

// Adds just the visible line. The caller must store the entry in the arrays and raise m_FCount
// when this returns true, or line numbers and slots drift apart.
bool UiPickUp::AppendFilterLine(int nMagic, int nValue)
{
    const int nSample = SampleOf(nMagic);
    if (nSample < 0)
        return false;
    m_FilterList.AddOneMessage(FilterLine(nSample, nValue));
    return true;
}

void UiPickUp::AddFilterSample()
{
    if (m_FilterSel < 0 || m_FilterSel >= kFilterSamples)
        return;
    const int nMagic = MAFilterSample[m_FilterSel].nKind;
    int nSlot = m_FCount;
    for (int i = 0; i < m_FCount; ++i) {
        // An attribute can stand in the filter once. Adding it again with another number changes
        // nothing; the old entry has to be deleted first.
        if (m_MagicList[i].nMagic == nMagic)
            return;
        if (m_MagicList[i].nMagic == 0) {
            nSlot = i;
            break;
        }
    }
    if (nSlot >= AUTO_FILTERS)
        return;
    // The number is stored twice: as typed for the file and the server, and clamped for the core.
    // Typing 50,000 keeps 50,000 here and puts 32,767 into the block.
    m_FilterTyped[nSlot] = m_FilterNum.GetIntNumber();
    m_MagicList[nSlot] = {static_cast<int16_t>(nMagic), Word(m_FilterTyped[nSlot])};
    m_FilterList.AddOneMessage(FilterLine(m_FilterSel, m_FilterTyped[nSlot]));
    ++m_FCount;
}

void UiPickUp::DelFilterSample()
{
    // The selected line doubles as the slot number. A negative value means that there is no usable
    // selection.
    const int s = m_FilterList.GetCurSel();
    if (s < 0 || s >= m_FCount || s >= AUTO_FILTERS)
        return;
    m_FilterList.RemoveAMessage(s);
    std::copy(m_MagicList.begin() + s + 1, m_MagicList.begin() + AUTO_FILTERS, m_MagicList.begin() + s);
    m_MagicList[AUTO_FILTERS - 1] = {};
    std::copy(m_FilterTyped.begin() + s + 1, m_FilterTyped.end(), m_FilterTyped.begin() + s);
    m_FilterTyped.back() = 0;
    --m_FCount;
}

void UiPickUp::AddNoPickName()
{
    if (m_NoPkCount >= AUTO_FILTERS)
        return;
    // The name is cut before its id is taken, so the id belongs to the text that is listed and
    // later saved.
    const std::string_view name = std::string_view(m_NoPickEdit.GetText()).substr(0, kNameBytes);
    if (name.empty())
        return;
    const uint64_t uId = g_FileName2Id(name);
    // Duplicates are found by id, and the search stops at m_NoPkCount because the slots behind it
    // hold 0 and are not entries.
    if (std::find(m_NoPickListID.begin(), m_NoPickListID.begin() + m_NoPkCount, uId) !=
        m_NoPickListID.begin() + m_NoPkCount)
        return;
    m_NoPickListID[m_NoPkCount++] = uId;
    m_NoPickList.AddOneMessage(name);
}

void UiPickUp::DelNoPickName()
{
    const int s = m_NoPickList.GetCurSel();
    if (s < 0 || s >= m_NoPkCount || s >= AUTO_FILTERS)
        return;
    m_NoPickList.RemoveAMessage(s);
    // Closes the gap so that line numbers and ids still match; the last slot is then a leftover
    // copy and is zeroed.
    std::copy(m_NoPickListID.begin() + s + 1, m_NoPickListID.end(), m_NoPickListID.begin() + s);
    m_NoPickListID.back() = 0;
    --m_NoPkCount;
}

// ---- The tick

void UiPickUp::SendPickRequest(int nTGX, int nTGY, int bDTProc)
{
    using P = TeskPickStruct;
    TeskPickStruct pick;
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    pick.nParam[P::shType] = m_PickSel;
    pick.nParam[P::bSpace] = pWnd ? KUiAutoPlay::IsSpace() : 0;
    // An unchecked box is sent as a range of 0, whatever number the edit still shows.
    pick.nParam[P::nVision] = m_FolPickChecker.IsButtonChecked() ? m_FolPickEdit.GetIntNumber() : 0;
    pick.nParam[P::nX] = nTGX ? nTGX : KUiAutoPlay::GetCurCoordX();
    // This tests nTGX, not nTGY, so that both coordinates come from the same source. A target of
    // (0, 50) counts as no target and gives the current position, while (50, 0) is taken as it is.
    pick.nParam[P::nY] = nTGX ? nTGY : KUiAutoPlay::GetCurCoordY();
    const bool bFollow = pWnd && pWnd->m_MovePad.IsFollow();
    pick.nParam[P::bFollow] = bFollow ? 1 : 0;
    if (bFollow)
        SetField(pick.szName, pWnd->m_MovePad.GetFollowName());
    // With the box unchecked the count is 0 and no ids are copied, though the list stays filled on
    // the page.
    const int nNames = m_NoPickCK.IsButtonChecked() ? std::clamp<int>(m_NoPkCount, 0, AUTO_FILTERS) : 0;
    pick.nParam[P::nNoPickCount] = nNames;
    std::copy_n(m_NoPickListID.begin(), nNames, pick.dwName);
    pick.nParam[P::bPickInCity] = Checked(m_PickInCityCK);
    pick.nParam[P::bDTProc] = bDTProc;
    StepWith(AUTO_PICK_UP, &pick);
}

void UiPickUp::SendKeepRules()
{
    KAutoKeepRules rules;
    std::copy_n(m_MagicList.begin(), AUTO_FILTERS, rules.aFilter);
    rules.bCheckPrice = static_cast<int16_t>(Checked(m_SaveChecker));
    rules.nPriceLimit = Word(m_SavePrice.GetIntNumber());
    rules.bCheckLevel = static_cast<int16_t>(Checked(m_SaveLevelChecker));
    rules.nLevelLimit = Word(m_SaveLevel.GetIntNumber());
    rules.bKeepJewellery = static_cast<int16_t>(Checked(m_SaveRingCK));
    if (const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf()) {
        const VAuto_DTStruct& quest = pWnd->m_sDTInfo;
        // Quest values are narrowed without the clamp of Word, so a negative one such as -1 stays
        // negative.
        const auto cut = [](int nValue) { return static_cast<int16_t>(nValue); };
        // Type 3 asks for an attribute with a range of values, type 2 for a certain item,
        // optionally narrowed by attribute fields. For other types the quest fields of the rules
        // keep their initial values.
        if (quest.m_nType == 3) {
            rules.nGenre = KAutoKeepRules::kAttributeWanted;
            rules.nMagic = cut(quest.m_nValue1);
            rules.nMagicMin = cut(quest.m_nValue2);
            rules.nMagicMax = cut(quest.m_nValue3);
        } else if (quest.m_nType == 2) {
            rules.nGenre = cut(quest.m_nValue1);
            rules.nDetail = cut(quest.m_nValue2);
            rules.nParticular = cut(quest.m_nValue3);
            rules.nLevel = cut(quest.m_nValue4);
            rules.nSeries = cut(quest.m_nValue5);
            rules.nCount = cut(quest.m_nValue6);
            rules.nMagic = cut(quest.m_nValue7);
            rules.nMagicMin = cut(quest.m_nValue8);
            rules.nMagicMax = cut(quest.m_nValue9);
        }
    }
    StepWith(AUTO_JUDGE_PICKED, &rules);
}

void UiPickUp::SBreathe(int nTGX, int nTGY, int bDTProc)
{
    if (!g_pCoreShell)
        return;
    ++m_uLoop;
    // The mode is checked again here because it goes into the request as it is.
    if (m_PickChecker.IsButtonChecked() && !LocalPlayer().m_sAutoPlayer.bPendingSupportBuff && m_PickSel >= 0 &&
        m_PickSel < kPickModes)
        SendPickRequest(nTGX, nTGY, bDTProc);
    // Every twelfth tick one of two things happens to what was picked up: with the filter on, the
    // rules judge it, otherwise it is discarded as long as picking is on. With both boxes
    // unchecked nothing is sent.
    if (m_uLoop % 12 == 0) {
        if (m_FilterChecker.IsButtonChecked())
            SendKeepRules();
        else if (m_PickChecker.IsButtonChecked())
            Step(AUTO_DISCARD_PICKED);
    }
    if (m_uLoop % 200 == 0 && m_ArangeCK.IsButtonChecked())
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 0);
}

// Uses the same filter and jewellery check as SendKeepRules, but leaves the price and level limits
// and the quest fields at their initial values.
KAutoSortRules UiPickUp::SortRules(uint32_t dwSparedId) const
{
    KAutoSortRules rules;
    std::copy_n(m_MagicList.begin(), AUTO_FILTERS, rules.aFilter);
    rules.dwSparedID = dwSparedId;
    rules.bKeepJewellery = static_cast<int16_t>(Checked(m_SaveRingCK));
    return rules;
}

// ---- Settings

namespace {

// A filled row has exactly one of pBox and pEdit; an empty key marks a row with neither. nSync is
// the setting's number for the server, which differs from the key for P17 and P18.
struct PickRow {
    std::string_view key;
    KWndButton* pBox;
    KWndEdit* pEdit;
    int nDefault;
    int nSync;
};

std::array<PickRow, 15> Rows(UiPickUp& page)
{
    return {{
        {"P0", &page.m_PickChecker, nullptr, 0, 0},
        {"P2", &page.m_FolPickChecker, nullptr, 0, 2},
        {"P3", nullptr, &page.m_FolPickEdit, 800, 3},
        {"P4", &page.m_FilterChecker, nullptr, 0, 4},
        {"P5", &page.m_SaveChecker, nullptr, 0, 5},
        {"P6", nullptr, &page.m_SavePrice, 0, 6},
        {"P7", &page.m_SaveRingCK, nullptr, 0, 7},
        {"P8", &page.m_SaveLevelChecker, nullptr, 0, 8},
        {"P9", nullptr, &page.m_SaveLevel, 0, 9},
        {"P10", &page.m_NoPickCK, nullptr, 0, 10},
        {"P11", &page.m_ArangeCK, nullptr, 0, 11},
        {"P17", &page.m_ArangeBoxCK, nullptr, 0, 14},
        {"P18", &page.m_PickInCityCK, nullptr, 0, 15},
        {}, // the mode, P1, and the two counts are not plain rows
        {},
    }};
}

// Must not be called for an empty row: without a box the edit is used unchecked.
int RowValue(const PickRow& row)
{
    return row.pBox ? Checked(*row.pBox) : row.pEdit->GetIntNumber();
}

} // namespace

void UiPickUp::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    for (const PickRow& row : Rows(*this)) {
        if (row.key.empty())
            continue;
        const int nValue = pFile->GetInteger(kSection, row.key, row.nDefault);
        row.pBox ? row.pBox->CheckButton(nValue != 0) : row.pEdit->SetIntText(nValue);
    }
    // The cast lets one comparison reject negative values too: -1 becomes 65,535, which is no
    // mode, and mode 0 is selected.
    const int nMode = static_cast<uint16_t>(pFile->GetInteger(kSection, "P1"));
    SelectMode(nMode < kPickModes ? nMode : 0);

    // Entries without an attribute that is offered would hide the rest of the filter from the core: they are dropped.
    ClearFilter();
    const int nFilters = std::clamp(pFile->GetInteger(kSection, "P12"), 0, AUTO_FILTERS);
    for (int i = 0; i < nFilters; ++i) {
        const int nMagic = static_cast<int16_t>(pFile->GetInteger(kSection, fmt::format("P14_{}", i)));
        const int nValue = pFile->GetInteger(kSection, fmt::format("P15_{}", i));
        if (nMagic == 0 || !AppendFilterLine(nMagic, nValue))
            continue;
        // The typed value goes first because the next line raises m_FCount. Accepted entries close
        // up: if the second of three is dropped, the third lands in slot 1, and the count ends at
        // 2.
        m_FilterTyped[m_FCount] = nValue;
        m_MagicList[m_FCount++] = {static_cast<int16_t>(nMagic), Word(nValue)};
    }
    ClearNoPick();
    const int nNames = std::clamp(pFile->GetInteger(kSection, "P13"), 0, AUTO_FILTERS);
    for (int i = 0; i < nNames; ++i) {
        const std::string name = pFile->GetString(kSection, fmt::format("P16_{}", i), {}, kNameBytes + 1);
        m_NoPickListID[m_NoPkCount++] = g_FileName2Id(name);
        m_NoPickList.AddOneMessage(name);
    }
}

void UiPickUp::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    // Rows hands out pointers that can change the controls, hence the const_cast; here they are
    // only read.
    const auto rows = Rows(const_cast<UiPickUp&>(*this));
    for (const PickRow& row : rows) {
        if (!row.key.empty() && row.key != "P17" && row.key != "P18")
            pFile->WriteInteger(kSection, row.key, RowValue(row));
        // The mode and the two counts are written right after P0 and P11, which keeps the keys in
        // numeric order.
        if (row.key == "P0")
            pFile->WriteInteger(kSection, "P1", m_PickSel);
        if (row.key == "P11") {
            pFile->WriteInteger(kSection, "P12", m_FCount);
            pFile->WriteInteger(kSection, "P13", m_NoPkCount);
        }
    }
    pFile->WriteInteger(kSection, "P17", Checked(m_ArangeBoxCK));
    pFile->WriteInteger(kSection, "P18", Checked(m_PickInCityCK));
    for (int i = 0; i < m_FCount; ++i) {
        pFile->WriteInteger(kSection, fmt::format("P14_{}", i), m_MagicList[i].nMagic);
        pFile->WriteInteger(kSection, fmt::format("P15_{}", i), m_FilterTyped[i]);
    }
    // The names are taken from the list lines, since the page otherwise holds just their ids.
    for (int i = 0; i < m_NoPkCount; ++i) {
        const std::string line = m_NoPickList.GetOneMessage(i, true).value_or("");
        pFile->WriteString(kSection, fmt::format("P16_{}", i), std::string_view(line).substr(0, kNameBytes));
    }
}

void UiPickUp::SyncSetting() const
{
    // P0 to P13 use their own number as index. P17 and P18 follow at 14 and 15, so the sixteen
    // values have no gap.
    std::array<int, 16> values{};
    for (const PickRow& row : Rows(const_cast<UiPickUp&>(*this))) {
        if (!row.key.empty())
            values[row.nSync] = RowValue(row);
    }
    values[1] = m_PickSel;
    values[12] = m_FCount;
    values[13] = m_NoPkCount;
    for (int n = 0; n < std::ssize(values); ++n)
        Sync(kSyncGroup, n, values[n]);
    // The entries go out under group numbers 14, 15 and 16, with the line number as index. These
    // groups are separate from indexes 14 and 15 of kSyncGroup above.
    for (int i = 0; i < m_FCount; ++i) {
        Sync(14, i, m_MagicList[i].nMagic);
        Sync(15, i, m_FilterTyped[i]);
    }
    for (int i = 0; i < m_NoPkCount; ++i)
        Sync(16, i, g_FileName2Id(m_NoPickList.GetOneMessage(i, true).value_or("")));
}

void UiPickUp::ResetDefaultSettings()
{
    // The row defaults are for missing keys and play no part here: boxes are unchecked and edits
    // set to 0. The two empty rows fall through both tests.
    for (const PickRow& row : Rows(*this)) {
        if (row.pBox)
            row.pBox->CheckButton(false);
        else if (row.pEdit)
            row.pEdit->SetIntText(0);
    }
    SelectMode(0);
    // Must follow the loop, which has just set this edit to 0.
    m_FolPickEdit.SetIntText(800);
    SelectSample(0);
    m_FilterNum.SetIntText(0);
    m_NoPickEdit.SetText({});
    ClearFilter();
    ClearNoPick();
    // ClearFilter stops at AUTO_FILTERS; this also zeroes the remaining entries of the block.
    m_MagicList.fill({});
    m_szNoPick = {};
    m_PickIndex.Hide();
}
