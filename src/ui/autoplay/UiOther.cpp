/*
 * Answers team invitations and, on every 48th breath, takes one team action: the errand quests'
 * team goes first, then inviting, then accepting. AddTeamInviteList and SBreathe meet in
 * m_nTeamIndex, where the first leaves an invitation's index and the second uses it up. m_Names is
 * the party list and m_PTList shows it row by row, so each edit has to change both alike. The two
 * menus of nearby players share m_NearName.
 */
#include "ui/autoplay/UiOther.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"

#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

constexpr int kSyncGroup = 5;
constexpr int kNamesGroup = 11;
constexpr uint32_t kBeat = 48;
constexpr int kInviteMenu = 1;
constexpr int kNearMenu = 2;
constexpr int kJoinMenu = 3;
constexpr int kMenuRight = 150;
// One less than the 32 bytes of m_szInTeamName, which leaves room for the closing zero.
constexpr size_t kNameBytes = 31;

/// A line for a name; an empty name still takes its row.
std::string_view Line(const std::string& name)
{
    return name.empty() ? std::string_view(" ") : std::string_view(name);
}

} // namespace

UiOther::UiOther()
{
    LoadAutoTables();
    AddControl(m_PTChecker, "PTChecker");
    AddControl(m_PTShadow, "PTShadow");
    AddControl(m_PTEdit, "PTEdit");
    AddButton(m_PTPopupBtn, "PTPopupBtn", [this] { PopUp_Team(); });
    AddControl(m_NearShadow, "PTNearShadow");
    AddControl(m_NearEdit, "PTNearEdit");
    AddButton(m_NearPopupBtn, "PTNearBtn", [this] { PopUp_TeamNearList(); });
    AddControl(m_PTLShadow, "PTLShadow");
    AddControl(m_PTList, "PTList");
    AddButton(m_PTAddBtn, "PTAddBtn", [this] { AddPTName(); });
    AddButton(m_PTUpBtn, "PTUpBtn", [this] { UpPTName(); });
    AddButton(m_PTDownBtn, "PTDownBtn", [this] { DownPTName(); });
    AddButton(m_PTDelBtn, "PTDelBtn", [this] { DelPTName(); });
    AddButton(m_PTDelAllBtn, "PTDelAllBtn", [this] {
        m_Names.clear();
        m_PTList.Clear();
    });
    AddControl(m_PTInChecker, "PTInChecker");
    AddControl(m_PTInShadow, "PTInShadow");
    AddControl(m_PTInEdit, "PTInEdit");
    AddButton(m_PTInPopupBtn, "PTInPopupBtn", [this] { PopUp_InTeamList(); });
    AddControl(m_DTShadow, "DTShadow");
    // The click reaches the errand code at once; the two team boxes are only read at the next beat
    // or invitation.
    AddButton(m_DTChecker, "DTChecker", [] { KUiAutoPlay::InitBeginDTTask(0, 0, 0); });
    AddButton(m_DTSettingBtn, "DTSettingBtn", [this] {
        // The errand window opens at the parent's corner, so without a parent there is no place to
        // open it.
        KWndWindow* pParent = GetParentWnd();
        if (!pParent)
            return;
        pParent->Hide();
        UiAutoDTask::OpenWindow(pParent->m_Left, pParent->m_Top, false);
    });
    On(WND_N_LIST_SELECT, m_PTList, [this](intptr_t nParam) { m_PTList.SetSelect(static_cast<int>(nParam)); });
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) { OnMenuChoice(nParam); });
}

void UiOther::OnSchemeLoaded(const KIniFile&)
{
    LoadAutoTables();
}

// Stores exactly 1 or 0, together with the matching text. LoadConfig sets this flag without it, to
// keep the byte as saved.
void UiOther::SetTeamAll(bool bAll)
{
    m_bTeamAll = bAll ? 1 : 0;
    m_PTEdit.SetText(AutoStr(bAll ? "InviteAll" : "InviteList"));
}

// Switching to a single inviter leaves the old text standing; the caller must then show the name,
// as the join menu does.
void UiOther::SetInTeamAll(bool bAll)
{
    m_bInTeamAll = bAll ? 1 : 0;
    if (bAll)
        m_PTInEdit.SetText(AutoStr("JoinAll"));
}

void UiOther::OnMenuChoice(intptr_t nParam)
{
    const KPopupMenuChoice menu(nParam);
    // The cast makes an id whose low 16 bits are 0xFFFF into -1, which the next test drops.
    const int nItem = static_cast<int16_t>(menu.uID);
    if (nItem < 0)
        return;
    switch (menu.uCallerParam) {
    case kInviteMenu:
        if (nItem <= 1)
            SetTeamAll(nItem == 0);
        break;
    case kNearMenu:
        if (nItem < AUTO_NEAR_PLAYERS)
            m_NearEdit.SetText(FieldText(m_NearName[nItem].szName));
        break;
    case kJoinMenu:
        // Row 0 is the entry for everyone, so the players are shifted by one: row 3 is
        // m_NearName[2], and the last valid row equals AUTO_NEAR_PLAYERS.
        if (nItem == 0) {
            SetInTeamAll(true);
        } else if (nItem <= AUTO_NEAR_PLAYERS) {
            SetInTeamAll(false);
            SetField(m_szInTeamName, FieldText(m_NearName[nItem - 1].szName));
            m_PTInEdit.SetText(FieldText(m_szInTeamName));
        }
        break;
    }
}

void UiOther::PopUp_Team()
{
    // The order matters: OnMenuChoice takes row 0 as inviting all and row 1 as inviting from the
    // list.
    const std::array<std::string_view, 2> texts = {AutoStr("InviteAll"), AutoStr("InviteList")};
    PopupTexts(texts, this, kInviteMenu, MenuX(m_PTShadow, kMenuRight), MenuY(m_PTShadow));
}

// Refills m_NearName, which the join menu also uses, so its rows are good only for the menu opened
// last.
void UiOther::PopUp_TeamNearList()
{
    if (PlayersHidden())
        return;
    const int nCount =
        std::clamp(static_cast<int>(StepWith(AUTO_LIST_NEAR_PLAYERS, m_NearName.data())), 0, AUTO_NEAR_PLAYERS);
    if (nCount == 0)
        return;
    std::vector<std::string_view> names;
    for (int i = 0; i < nCount; ++i)
        names.push_back(FieldText(m_NearName[i].szName));
    PopupTexts(names, this, kNearMenu, MenuX(m_NearShadow, kMenuRight), MenuY(m_NearShadow));
}

void UiOther::PopUp_InTeamList()
{
    const int nCount =
        std::clamp(static_cast<int>(StepWith(AUTO_LIST_NEAR_PLAYERS, m_NearName.data())), 0, AUTO_NEAR_PLAYERS);
    // This entry is there even with nobody near, so the menu opens on a count of 0 too.
    std::vector<std::string_view> names = {AutoStr("JoinAll")};
    for (int i = 0; i < nCount; ++i)
        names.push_back(FieldText(m_NearName[i].szName));
    PopupTexts(names, this, kJoinMenu, MenuX(m_PTInShadow, kMenuRight), MenuY(m_PTInShadow));
}

// A negative nSelect sets no selection, as after loading.
void UiOther::RefillList(int nSelect)
{
    m_PTList.Clear();
    for (const std::string& name : m_Names)
        m_PTList.AddOneMessage(Line(name));
    if (nSelect >= 0)
        m_PTList.SetCurSel(nSelect);
}

// The name is cut to 31 bytes before the search, so it is compared in the form in which it would
// be stored. An eleventh name, an empty one or a duplicate is ignored.
void UiOther::AddPTName()
{
    const std::string name(std::string_view(m_NearEdit.GetText()).substr(0, kNameBytes));
    if (NameCount() >= kMaxNames || name.empty() || std::ranges::find(m_Names, name) != m_Names.end())
        return;
    m_Names.push_back(name);
    m_PTList.AddOneMessage(name);
}

// The selection moves along with the name, so repeated clicks carry it to the top. The order
// counts: SBreathe hands the names to the core in it.
void UiOther::UpPTName()
{
    const int s = m_PTList.GetCurSel();
    if (s < 1 || s > kMaxNames - 1 || s >= NameCount())
        return;
    std::swap(m_Names[s - 1], m_Names[s]);
    RefillList(s - 1);
}

void UiOther::DownPTName()
{
    const int s = m_PTList.GetCurSel();
    // The last name stays put: with 4 names, row 3 gives 3 + 1 >= 4.
    if (s < 0 || s > kMaxNames - 2 || s + 1 >= NameCount())
        return;
    std::swap(m_Names[s], m_Names[s + 1]);
    RefillList(s + 1);
}

void UiOther::DelPTName()
{
    const int s = m_PTList.GetCurSel();
    if (s < 0 || s >= NameCount())
        return;
    // One index serves both removals because an empty name has a row as well.
    m_Names.erase(m_Names.begin() + s);
    m_PTList.RemoveAMessage(s);
}

// ---- The team step

bool UiOther::KeepsErrandTeam() const
{
    // Either window may be absent, so each pointer is tested before it is read; && stops at the
    // first false.
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    return pWnd && m_DTChecker.IsButtonChecked() && !pWnd->m_bDTStop && pTask && pTask->m_PTDTrainCK.IsButtonChecked();
}

void UiOther::SBreathe()
{
    // Breaths without a core are not counted, as || skips the increment; the steps fall on counts
    // 48, 96 and so on.
    if (!g_pCoreShell || ++m_uLoop % kBeat != 0)
        return;
    if (KeepsErrandTeam()) {
        Step(AUTO_KEEP_TEAM, m_nTeamIndex);
        // The index has been handed over with the step, so it is cleared to keep the next beat
        // from passing the same invitation again.
        if (m_nTeamIndex > 0)
            m_nTeamIndex = 0;
        return;
    }
    if (m_PTChecker.IsButtonChecked()) {
        if (m_bTeamAll)
            return static_cast<void>(Step(AUTO_FORM_TEAM, 0));
        std::array<TeskNearNpcData, AUTO_NEAR_PLAYERS> names{};
        // In the first entry Dist carries the number of names, not a distance: three names give 3
        // here and fill entries 0 to 2. The array must have room for kMaxNames.
        names[0].Dist = NameCount();
        for (int i = 0; i < NameCount(); ++i)
            SetField(names[i].szName, m_Names[i]);
        StepWith(AUTO_FORM_TEAM, names.data());
        return;
    }
    // Only accepting from everyone passes through the stored index; a single named inviter is
    // answered in AddTeamInviteList. An index of 0 means none is waiting.
    if (m_PTInChecker.IsButtonChecked() && m_bInTeamAll && m_nTeamIndex > 0) {
        Step(AUTO_ACCEPT_INVITE, m_nTeamIndex);
        m_nTeamIndex = 0;
    }
}

// Tests the modes in the order SBreathe does, so an index is stored only where a later beat will
// look for it. A newer invitation replaces one still waiting.
int UiOther::AddTeamInviteList(int nIndex, std::string_view name)
{
    if (KeepsErrandTeam()) {
        m_nTeamIndex = nIndex;
        return 1;
    }
    // While the page itself invites, the invitation counts as handled but is not stored, so no
    // accept follows from it.
    if (m_PTChecker.IsButtonChecked())
        return 1;
    if (!m_PTInChecker.IsButtonChecked())
        return 0;
    if (m_bInTeamAll) {
        m_nTeamIndex = nIndex;
        return 1;
    }
    // The name must match in full, and the core's result becomes the answer.
    if (name == FieldText(m_szInTeamName))
        return static_cast<int>(Step(AUTO_ACCEPT_INVITE, nIndex));
    return 0;
}

// ---- Settings

void UiOther::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    LoadCheck(m_PTChecker, *pFile, "O0", 0);
    // The flag keeps the low byte as it was saved; it is saved and sent back the same.
    m_bTeamAll = static_cast<uint8_t>(pFile->GetInteger(kSection, "O1", 1));
    m_PTEdit.SetText(AutoStr(m_bTeamAll ? "InviteAll" : "InviteList"));
    LoadCheck(m_PTInChecker, *pFile, "O2", 0);
    m_bInTeamAll = static_cast<uint8_t>(pFile->GetInteger(kSection, "O3", 1));
    // With everyone accepted the single inviter is cleared, so O4 is not read and is saved empty
    // until a name is chosen.
    if (m_bInTeamAll) {
        SetInTeamAll(true);
        m_szInTeamName.fill(0);
    } else {
        SetField(m_szInTeamName, pFile->GetString(kSection, "O4", {}, m_szInTeamName.size()));
        m_PTInEdit.SetText(FieldText(m_szInTeamName));
    }
    m_Names.clear();
    // A count of 25 reads ten names; a negative one reads none, as the loop never starts.
    const int nCount = std::min(pFile->GetInteger(kSection, "O5"), kMaxNames);
    for (int n = 0; n < nCount; ++n)
        m_Names.push_back(pFile->GetString(kSection, fmt::format("O6_{}", n), {}, kNameBytes + 1));
    RefillList(-1);
    LoadCheck(m_DTChecker, *pFile, "O7", 0);
}

void UiOther::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    SaveCheck(m_PTChecker, *pFile, "O0");
    pFile->WriteInteger(kSection, "O1", m_bTeamAll);
    SaveCheck(m_PTInChecker, *pFile, "O2");
    pFile->WriteInteger(kSection, "O3", m_bInTeamAll);
    pFile->WriteString(kSection, "O4", FieldText(m_szInTeamName));
    pFile->WriteInteger(kSection, "O5", NameCount());
    // Keys of a longer, older list may stay behind, but O5 keeps LoadConfig from reading past the
    // present count.
    for (int n = 0; n < NameCount(); ++n)
        pFile->WriteString(kSection, fmt::format("O6_{}", n), m_Names[n]);
    SaveCheck(m_DTChecker, *pFile, "O7");
}

void UiOther::SyncSetting() const
{
    Sync(kSyncGroup, 0, Checked(m_PTChecker));
    Sync(kSyncGroup, 1, m_bTeamAll);
    Sync(kSyncGroup, 2, Checked(m_PTInChecker));
    Sync(kSyncGroup, 3, m_bInTeamAll);
    Sync(kSyncGroup, 4, g_FileName2Id(FieldText(m_szInTeamName)));
    // The names have a group of their own, indexed by list position, and go out as ids.
    for (int n = 0; n < NameCount(); ++n)
        Sync(kNamesGroup, n, g_FileName2Id(m_Names[n]));
    Sync(kSyncGroup, 7, Checked(m_DTChecker));
}

void UiOther::ResetDefaultSettings()
{
    m_PTChecker.CheckButton(false);
    SetTeamAll(true);
    m_NearEdit.SetText({});
    m_PTInChecker.CheckButton(false);
    SetInTeamAll(true);
    m_szInTeamName.fill(0);
    // Forgets a waiting invitation, so that a later beat cannot accept it after the reset.
    m_nTeamIndex = 0;
    m_DTChecker.CheckButton(false);
    m_Names.clear();
    m_PTList.Clear();
}
